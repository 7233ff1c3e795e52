// zukcli replicar --rapido and --pular-iguais as an operator uses them: the options and their
// summary, and a batch that cannot be finished (the destination's file gone, a stop asked for):
// the open batch is rolled back, the run ends as such runs end, and the next run leaves the
// destination as one uninterrupted run leaves it. The run is held inside a batch by the
// progress display's test hook; the settings give batches of ten rows.

#include "apoio/EstadoProcesso.h"
#include "cli/ApoioZukcli.h"

#include <QJsonArray>
#include <QtTest>

#include <csignal>
#include <optional>
#include <unistd.h>

using namespace zuk::teste;

namespace {

const QStringList kReplicar{QStringLiteral("replicar"),   QStringLiteral("--usuario"),
                            QStringLiteral("ZUKGERENTE"), QStringLiteral("--json"),
                            QStringLiteral("--data"),     QString()};
const QStringList kRapido = kReplicar + QStringList{QStringLiteral("--rapido")};

// Batches of ten rows on this pair's machine.
void LotesDeDez(const ParCli& par) {
    const QString pasta = par.pasta() + QStringLiteral("/config/Orvane");
    QVERIFY(QDir().mkpath(pasta));
    QFile f(pasta + QStringLiteral("/ZUK.conf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[General]\nTamanhoLote=10\n");
}

QJsonObject Tabela(const QJsonObject& json, const QString& nome) {
    for (const QJsonValue& t : json.value("tabelas").toArray())
        if (t.toObject().value("NomeTabela").toString() == nome)
            return t.toObject();
    return {};
}

QString OpcaoTriggers(const QString& destino) {
    return Sqlite(destino).valor(QStringLiteral(
        "SELECT VALOR FROM ZUK_OPCOES_LOGIN WHERE LOGIN = 'GRELMO' AND OPCAO = 'FIRE_TRIGGERS'"));
}

// Every table of the destination as an uninterrupted run leaves it (but the history, which
// tells of each run).
void MesmoDestino(const ParCli& par, const ParCli& referencia) {
    const auto semHistorico = [](auto tabelas) {
        tabelas.removeIf([](const auto& t) { return t.key().startsWith("TBZUKEXECUCAO"); });
        return tabelas;
    };
    const auto fim = semHistorico(Sqlite(par.destino()).tudo());
    const auto esperado = semHistorico(Sqlite(referencia.destino()).tudo());
    QCOMPARE(fim.keys(), esperado.keys());
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        QVERIFY2(fim.value(it.key()) == it.value(), qPrintable(it.key()));
}

void Backends() {
    QTest::addColumn<bool>("odbc");
    QTest::newRow("embutido") << false;
    QTest::newRow("ODBC") << true;
}

const QString kClientes = QStringLiteral("DBA.TBUNICLIFOR");

// The customers of two batches written, the third, with `lidas` of its rows read, rolled back:
// the destination has what the summary counts.
void DoisLotesGravados(const ParCli& par, const QJsonObject& json, qint64 antes, int lidas) {
    const QJsonObject clientes = Tabela(json, kClientes);
    QCOMPARE(clientes.value("lidas").toInteger(), lidas);
    QCOMPARE(clientes.value("inseridas").toInteger() + clientes.value("atualizadas").toInteger() +
                 clientes.value("falhas").toInteger(),
             20);
    QCOMPARE(Contar(par.destino(), QStringLiteral("TBUNICLIFOR")),
             antes + clientes.value("inseridas").toInteger());
    QCOMPARE(Sqlite(par.destino()).valor(QStringLiteral("PRAGMA integrity_check")),
             QStringLiteral("ok"));
}

// A second fast run leaves the destination as one uninterrupted run of the reference pair.
void SegundaRunComoUmaSo(const ParCli& par, const ParCli& referencia) {
    const Execucao segunda = par.rodar(kRapido);
    const Execucao inteira = referencia.rodar(kReplicar);
    QCOMPARE(segunda.codigo, inteira.codigo);
    MesmoDestino(par, referencia);
}

// A run held inside the third batch of the customers (rows 21 to 30), beside a pair for the
// uninterrupted run to compare with.
struct ClientesNoMeioDeUmLote {
    ParCli par;
    ParCli referencia;
    qint64 antes = 0; // the destination's customers before the run
    std::optional<RunPausado> run;

    explicit ClientesNoMeioDeUmLote(bool odbc) {
        if (odbc) {
            par.usarOdbc();
            referencia.usarOdbc();
        }
        par.ligar();
        referencia.ligar();
        LotesDeDez(par);
        antes = Contar(par.destino(), QStringLiteral("TBUNICLIFOR"));
        run.emplace(par, kRapido, 25, kClientes);
    }
};

} // namespace

class TstZukcliRapido : public QObject {
    Q_OBJECT

private slots:
    void init() { ReiniciarEstado(); }
    void cleanup() { ReiniciarEstado(); }
    void pularIguaisPedeRapido();
    void resumoComIguais();
    void arquivoDoDestinoSomeNoMeioDeUmLote_data() { Backends(); }
    void arquivoDoDestinoSomeNoMeioDeUmLote();
    void paradaNoMeioDeUmLote();
};

void TstZukcliRapido::pularIguaisPedeRapido() {
    ParCli par(false);
    const Execucao e =
        par.rodar(kReplicar + QStringList{QStringLiteral("--pular-iguais")}, kSenhaGerente);
    QCOMPARE(e.codigo, 2);
    QVERIFY2(e.textoErros().contains(QStringLiteral("--pular-iguais só vale no caminho rápido")),
             qPrintable(e.textoErros()));
}

// The same run with and without the fast path: the same exit code and destination; the summary
// counts the rows left alone as "iguais", in the text and in the JSON, table by table.
void TstZukcliRapido::resumoComIguais() {
    ParCli par, referencia;
    par.ligar();
    referencia.ligar();
    const Execucao linhaALinha = referencia.rodar(kReplicar);
    const Execucao rapido = par.rodar(kRapido + QStringList{QStringLiteral("--pular-iguais")});
    QCOMPARE(rapido.codigo, linhaALinha.codigo);
    MesmoDestino(par, referencia);
    const QJsonObject r = rapido.json(), l = linhaALinha.json();
    QVERIFY(r.value("iguais").toInteger() > 0);
    QCOMPARE(l.value("iguais").toInteger(), 0);
    QCOMPARE(r.value("atualizadas").toInteger() + r.value("iguais").toInteger(),
             l.value("atualizadas").toInteger());
    QCOMPARE(Tabela(r, kClientes).value("atualizadas").toInteger() +
                 Tabela(r, kClientes).value("iguais").toInteger(),
             Tabela(l, kClientes).value("atualizadas").toInteger());
    // the history tells how each run copied, and the rows left alone
    const auto ultima = [](const ParCli& p) {
        return p.rodar({QStringLiteral("historico"), QStringLiteral("--json")}, QString())
            .json()
            .value("execucoes")
            .toArray()
            .first()
            .toObject();
    };
    const QJsonObject h = ultima(par);
    QCOMPARE(h.value("modo").toString(), QStringLiteral("rapido_pular_iguais"));
    QCOMPARE(h.value("iguais"), r.value("iguais"));
    QCOMPARE(Tabela(h, kClientes).value("iguais"), Tabela(r, kClientes).value("iguais"));
    QCOMPARE(ultima(referencia).value("modo").toString(), QStringLiteral("linha_a_linha"));

    ParCli texto;
    texto.ligar();
    QStringList semJson = kRapido + QStringList{QStringLiteral("--pular-iguais")};
    semJson.removeAll(QStringLiteral("--json"));
    const Execucao t = texto.rodar(semJson);
    QCOMPARE(t.codigo, rapido.codigo);
    const QString cabecalho = t.textoSaida().section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(cabecalho.endsWith(QStringLiteral("Falhas Retidas  Iguais")), qPrintable(cabecalho));
    const QString total = t.textoSaida().section(QStringLiteral("\nTotal "), 1).section('\n', 0, 0);
    QVERIFY2(total.simplified().endsWith(QString::number(r.value("iguais").toInteger())),
             qPrintable(total));
}

// The destination's files removed (their contents kept under other names) while a batch of
// the customers is written and not yet committed: the run fails at the batch's next statement,
// the batch is rolled back, so the destination holds exactly what the summary counts; with the
// files back, a second run ends as one uninterrupted run.
void TstZukcliRapido::arquivoDoDestinoSomeNoMeioDeUmLote() {
    QFETCH(bool, odbc);
    ClientesNoMeioDeUmLote lote(odbc);
    const ParCli& par = lote.par;
    QVERIFY(lote.run->aguardarPausa());
    const QStringList sufixos{QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};
    for (const QString& s : sufixos) {
        QFile::remove(par.destino() + s + QStringLiteral(".guardado"));
        // a second name for the same file: what the run writes on stays in it
        QVERIFY(::link(QFile::encodeName(par.destino() + s).constData(),
                       QFile::encodeName(par.destino() + s + QStringLiteral(".guardado"))
                           .constData()) == 0);
        QVERIFY(QFile::remove(par.destino() + s));
    }
    const Execucao e = lote.run->continuar();
    QCOMPARE(e.codigo, 1);
    QCOMPARE(e.json().value("status").toString(), QStringLiteral("falhou"));
    QVERIFY2(e.json().value("erro").toString().contains(QStringLiteral("removido")),
             qPrintable(e.textoErros()));
    for (const QString& s : sufixos)
        QVERIFY(QFile::rename(par.destino() + s + QStringLiteral(".guardado"), par.destino() + s));

    // the third batch was read and shown whole before its commit failed
    DoisLotesGravados(par, e.json(), lote.antes, 30);
    SegundaRunComoUmaSo(par, lote.referencia);
}

// SIGINT while a batch is written: the run stops at the batch's next row, the batch is rolled
// back, the run ends as an interrupted run ends (triggers on again), and the next run completes.
void TstZukcliRapido::paradaNoMeioDeUmLote() {
    ClientesNoMeioDeUmLote lote(false);
    const ParCli& par = lote.par;
    QVERIFY(lote.run->aguardarPausa());
    QVERIFY(lote.run->processo().processId() > 0);
    QVERIFY(::kill(static_cast<pid_t>(lote.run->processo().processId()), SIGINT) == 0);
    const Execucao e = lote.run->continuar();
    QCOMPARE(e.codigo, 130);
    QCOMPARE(e.json().value("status").toString(), QStringLiteral("interrompida"));
    DoisLotesGravados(par, e.json(), lote.antes, 25);
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("ON"));
    SegundaRunComoUmaSo(par, lote.referencia);
}

QTEST_GUILESS_MAIN(TstZukcliRapido)
#include "tst_ZukcliRapido.moc"
