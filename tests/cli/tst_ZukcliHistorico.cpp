// The history a run leaves in the contingency database, read back as an operator reads it:
// `zukcli historico` against each run's own summary (complete, with refusals, failed, stopped,
// killed), `zukcli falhas` with every key column of the demo's refused invoice items, the date
// `--desde-ultima` chooses, the pruning of old runs, and a history that cannot be written, which
// must never change a run's outcome.

#include "apoio/EstadoProcesso.h"
#include "cli/ApoioZukcli.h"

#include <QJsonArray>
#include <QSettings>
#include <QtTest>

#include <csignal>

using namespace zuk::teste;

namespace {

const QStringList kReplicar{QStringLiteral("replicar"), QStringLiteral("--usuario"),
                            QStringLiteral("ZUKGERENTE"), QStringLiteral("--json")};
const QStringList kTabelasHistorico{QStringLiteral("TBZUKEXECUCAO"),
                                    QStringLiteral("TBZUKEXECUCAOTABELA"),
                                    QStringLiteral("TBZUKEXECUCAOFALHA")};

// A short run: the NCM register alone (the inbound invoices, on by default, off).
void SoNcm(const ParCli& par) {
    par.ligar(QStringLiteral("CadastrosGerais_NCMReplicar"), QStringLiteral("Entrada_Replicar"));
}

// The history's commands need no password.
Execucao Ler(const ParCli& par, const QStringList& argumentos) {
    return par.rodar(argumentos, QString());
}

QJsonArray Historico(const ParCli& par) {
    const Execucao e = Ler(par, {QStringLiteral("historico"), QStringLiteral("--json")});
    if (e.codigo != 0)
        qWarning() << e.textoErros();
    return e.json().value("execucoes").toArray();
}

QJsonObject DesdeUltimaDoPlano(const ParCli& par) {
    const Execucao e = par.rodar({QStringLiteral("plano"), QStringLiteral("--usuario"),
                                  QStringLiteral("ZUKGERENTE"), QStringLiteral("--desde-ultima"),
                                  QStringLiteral("--json")});
    if (e.codigo != 0)
        qWarning() << e.textoErros();
    return e.json();
}

// The filter date that catches up after a run started at `inicio` (ISO 8601): the day before.
QString VesperaDe(const QString& inicio) {
    return QDateTime::fromString(inicio, Qt::ISODateWithMs)
        .date()
        .addDays(-1)
        .toString(Qt::ISODate);
}

// Moves a run's start `dias` days back, as if it had run then.
void Recuar(const ParCli& par, qint64 id, int dias) {
    Sqlite d(par.destino());
    const QString inicio =
        d.valor(QStringLiteral("SELECT INICIO FROM TBZUKEXECUCAO WHERE ID = %1").arg(id));
    const QString antes =
        QDateTime::fromString(inicio, Qt::ISODateWithMs).addDays(-dias).toString(Qt::ISODateWithMs);
    d.executar(QStringLiteral("UPDATE TBZUKEXECUCAO SET INICIO = '%1', INICIOUTC = INICIOUTC - %2 "
                              "WHERE ID = %3")
                   .arg(antes)
                   .arg(qint64(dias) * 86400)
                   .arg(id));
}

// What the history says of a run is what the run's own summary said.
void MesmaExecucao(const QJsonObject& historico, const QJsonObject& run) {
    for (const char* chave :
         {"execucao", "status", "inicio", "fim", "usuario", "data", "lidas", "inseridas",
          "atualizadas", "falhas", "retidas", "iguais", "erro", "versao"})
        QVERIFY2(historico.value(QLatin1String(chave)) == run.value(QLatin1String(chave)), chave);
    const QJsonArray a = historico.value("tabelas").toArray();
    const QJsonArray b = run.value("tabelas").toArray();
    QCOMPARE(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        for (const char* chave :
             {"NomeTabela", "lidas", "inseridas", "atualizadas", "falhas", "retidas", "iguais"})
            QVERIFY2(a[i].toObject().value(QLatin1String(chave)) ==
                         b[i].toObject().value(QLatin1String(chave)),
                     qPrintable(QStringLiteral("%1 %2").arg(i).arg(QLatin1String(chave))));
}

// Away from a terminal every line on stderr starts with its moment.
void Carimbadas(const Execucao& e) {
    const QStringList linhas = e.textoErros().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!linhas.isEmpty());
    for (const QString& linha : linhas)
        QVERIFY2(QDateTime::fromString(linha.section(QLatin1Char(' '), 0, 0), Qt::ISODateWithMs)
                     .isValid(),
                 qPrintable(linha));
}

} // namespace

class TstZukcliHistorico : public QObject {
    Q_OBJECT

private slots:
    void init() { ReiniciarEstado(); }
    void cleanup() { ReiniciarEstado(); }
    void duasExecucoes_data();
    void duasExecucoes();
    void retidasDaDemo_data();
    void retidasDaDemo();
    void falhasDaUltimaComFalhas();
    void falhasDeUmaTabelaDesfeita();
    void desdeUltima_data();
    void desdeUltima();
    void retencao_data();
    void retencao();
    void historicoQueNaoSeGrava_data();
    void historicoQueNaoSeGrava();
};

void TstZukcliHistorico::duasExecucoes_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("codigo");
    QTest::newRow("complete") << "concluida"
                              << "concluida" << 0;
    QTest::newRow("refused rows") << "com falhas"
                                  << "concluida_com_falhas" << 4;
    QTest::newRow("failed (a table gone from the origin)") << "falhou"
                                                           << "falhou" << 1;
    QTest::newRow("stopped by SIGINT") << "interrompida"
                                       << "interrompida" << 130;
    QTest::newRow("killed") << "morta"
                            << "interrompida" << -1;
}

// Two runs, then `historico --json`: newest first, each with the status, counts, tables, start
// and end of its own summary. A killed run, which could not write its end, is shown interrupted
// at once and recorded so by the next login.
void TstZukcliHistorico::duasExecucoes() {
    QFETCH(QString, caso);
    QFETCH(QString, status);
    QFETCH(int, codigo);
    ParCli par;
    SoNcm(par);
    const Execucao primeira = par.rodar(kReplicar);
    QCOMPARE(primeira.codigo, 0);
    Carimbadas(primeira);

    Execucao segunda;
    if (caso == QLatin1String("concluida")) {
        segunda = par.rodar(kReplicar);
    } else if (caso == QLatin1String("com falhas")) {
        // The destination refuses to update the NCM rows the first run wrote.
        Sqlite(par.destino())
            .executar(QStringLiteral("CREATE TRIGGER RECUSA_NCM BEFORE UPDATE ON "
                                     "TBESTCORREL_NBM_NCM BEGIN SELECT RAISE(ABORT, 'recusado'); "
                                     "END"));
        par.ligar();
        segunda = par.rodar(kReplicar);
    } else if (caso == QLatin1String("falhou")) {
        par.ligar(QStringLiteral("CadastrosGerais_Replicar,CadastrosGerais_Atualizar"));
        RunPausado run(par, kReplicar, 1);
        QVERIFY(run.aguardarPausa());
        Sqlite(par.origem()).executar(QStringLiteral("DROP TABLE TBESTMARCA"));
        segunda = run.continuar();
    } else {
        par.ligar();
        RunPausado run(par, kReplicar, 3);
        QVERIFY(run.aguardarPausa());
        if (caso == QLatin1String("morta")) {
            segunda = run.matar();
        } else {
            QVERIFY(::kill(static_cast<pid_t>(run.processo().processId()), SIGINT) == 0);
            segunda = run.continuar();
        }
    }
    QCOMPARE(segunda.codigo, codigo);

    QJsonArray historico = Historico(par);
    QCOMPARE(historico.size(), 2);
    const QJsonObject nova = historico[0].toObject();
    QCOMPARE(nova.value("status").toString(), status);
    QCOMPARE(nova.value("programa").toString(), QStringLiteral("zukcli"));
    QVERIFY(nova.value("execucao").toInteger() >
            historico[1].toObject().value("execucao").toInteger());
    MesmaExecucao(historico[1].toObject(), primeira.json());
    if (caso == QLatin1String("morta")) {
        // Shown interrupted while its dead holder's lock is still there, not yet recorded so.
        const QString id = QString::number(nova.value("execucao").toInteger());
        const QString registro =
            QStringLiteral("SELECT STATUS FROM TBZUKEXECUCAO WHERE ID = ") + id;
        QCOMPARE(Sqlite(par.destino()).valor(registro), QStringLiteral("em_andamento"));
        QVERIFY(nova.value("fim").isNull());
        QVERIFY(!nova.value("erro").toString().isEmpty());
        // The next login removes the lock and records the run as interrupted.
        QCOMPARE(par.rodar({QStringLiteral("plano"), QStringLiteral("--usuario"),
                            QStringLiteral("ZUKGERENTE")})
                     .codigo,
                 0);
        QCOMPARE(Sqlite(par.destino()).valor(registro), QStringLiteral("interrompida"));
        QCOMPARE(Historico(par)[0].toObject().value("status").toString(), status);
    } else {
        MesmaExecucao(nova, segunda.json());
        QCOMPARE(segunda.json().value("execucao"), nova.value("execucao"));
        Carimbadas(segunda);
    }

    // --limite: the newest only; the text form names the run and its status.
    const Execucao uma = Ler(par, {QStringLiteral("historico"), QStringLiteral("--limite"),
                                   QStringLiteral("1"), QStringLiteral("--json")});
    QCOMPARE(uma.json().value("execucoes").toArray().size(), 1);
    const Execucao texto = Ler(par, {QStringLiteral("historico")});
    QCOMPARE(texto.codigo, 0);
    QCOMPARE(texto.textoSaida().count(QStringLiteral("ZUKGERENTE (zukcli, ")), 2);
}

namespace {

// The items' header in the destination, matched on its four key columns.
const QString kCabecalhoFechado = QStringLiteral(
    "EXISTS (SELECT 1 FROM TBESTENTRADA h WHERE h.EMPRESA = d.EMPRESA AND h.FORNECEDOR = "
    "d.FORNECEDOR AND h.SERIE = d.SERIE AND h.NUMERO_NF = d.NUMERO_NF AND h.STATUS = 'C')");

} // namespace

void TstZukcliHistorico::retidasDaDemo_data() {
    QTest::addColumn<bool>("gatilho"); // the destination refuses every new invoice item
    QTest::newRow("the demo as it is") << false;
    QTest::newRow("new items refused by a trigger") << true;
}

// The demo's invoice items the destination holds under headers it has not closed: every run
// refuses their insert, as the plan means it to. They are retained, not failures: with nothing
// else refused the run ends with success (exit 0), and `falhas --retidas` lists them, each
// with every key column, naming a row the destination holds. An item refused for another
// reason (a trigger) is still a failure (exit 4, listed by `falhas`). The classification
// changes neither the rows read, inserted and updated nor the destination.
void TstZukcliHistorico::retidasDaDemo() {
    QFETCH(bool, gatilho);
    ParCli par;
    par.ligar();
    Sqlite destino(par.destino());
    destino.executar(QStringLiteral("ATTACH DATABASE '%1' AS o").arg(par.origem()));
    QStringList chave; // the items' key, in order
    for (const QStringList& c : destino.linhas(QStringLiteral(
             "SELECT name FROM pragma_table_info('TBESTITENSENTRADA') WHERE pk > 0 ORDER BY pk")))
        chave << c.value(0);
    QVERIFY(chave.size() > 1);
    QStringList mesmaChave;
    for (const QString& c : chave)
        mesmaChave << QStringLiteral("d.%1 = i.%1").arg(c);
    const QString naOrigem =
        QStringLiteral("SELECT count(*) FROM o.TBESTITENSENTRADA i WHERE %1 EXISTS (SELECT 1 FROM "
                       "main.TBESTITENSENTRADA d WHERE %2%3)")
            .arg(QStringLiteral("%1"), mesmaChave.join(QStringLiteral(" AND ")),
                 QStringLiteral("%2"));
    // The keys the destination holds before the run; origin items it lacks.
    destino.executar(
        QStringLiteral("CREATE TEMP TABLE ANTES AS SELECT %1 FROM main.TBESTITENSENTRADA")
            .arg(chave.join(QLatin1Char(','))));
    const qint64 novas = destino.valor(naOrigem.arg(QStringLiteral("NOT"), QString())).toLongLong();
    QVERIFY(novas > 0);
    const QStringList itensAntes = destino.conteudo(QStringLiteral("TBESTITENSENTRADA"));
    if (gatilho)
        destino.executar(QStringLiteral("CREATE TRIGGER RECUSA_ITEM BEFORE INSERT ON "
                                        "TBESTITENSENTRADA BEGIN SELECT RAISE(ABORT, 'item "
                                        "recusado'); END"));

    const Execucao run = par.rodar(kReplicar + QStringList{QStringLiteral("--data"), QString()});
    QCOMPARE(run.codigo, gatilho ? 4 : 0);
    const QJsonObject resumo = run.json();
    // Origin items the destination held before, outside a closed header once the run has copied
    // the headers (a header it lacked comes in closed).
    QStringList antes;
    for (const QString& c : chave)
        antes << QStringLiteral("a.%1 = d.%1").arg(c);
    const qint64 esperadas =
        destino
            .valor(QStringLiteral("SELECT count(*) FROM o.TBESTITENSENTRADA d WHERE EXISTS "
                                  "(SELECT 1 FROM temp.ANTES a WHERE %1) AND NOT %2")
                       .arg(antes.join(QStringLiteral(" AND ")), kCabecalhoFechado))
            .toLongLong();
    QVERIFY(esperadas > 0);
    QCOMPARE(resumo.value("status").toString(),
             gatilho ? QStringLiteral("concluida_com_falhas") : QStringLiteral("concluida"));
    QCOMPARE(resumo.value("retidas").toInteger(), esperadas);
    QCOMPARE(resumo.value("falhas").toInteger(), gatilho ? novas : 0);
    QJsonObject itens;
    for (const QJsonValue& t : resumo.value("tabelas").toArray())
        if (t.toObject().value("NomeTabela").toString() == QLatin1String("DBA.TBESTITENSENTRADA"))
            itens = t.toObject();
    QCOMPARE(
        itens.value("lidas").toInteger(),
        destino.valor(QStringLiteral("SELECT count(*) FROM o.TBESTITENSENTRADA")).toLongLong());
    QCOMPARE(itens.value("retidas").toInteger(), esperadas);
    QCOMPARE(itens.value("falhas").toInteger(), gatilho ? novas : 0);
    QCOMPARE(itens.value("inseridas").toInteger(), gatilho ? 0 : novas);
    QCOMPARE(itens.value("atualizadas").toInteger(), 0);
    // Only the new items were written; every item already there is as it was.
    const QStringList itensDepois = destino.conteudo(QStringLiteral("TBESTITENSENTRADA"));
    QCOMPARE(itensDepois.size(), itensAntes.size() + itens.value("inseridas").toInteger());
    for (const QString& item : itensAntes)
        QVERIFY(itensDepois.contains(item));

    // The history: the counts of the run and of its table, and the retained rows apart.
    const QJsonObject registrada = Historico(par)[0].toObject();
    QCOMPARE(registrada.value("retidas").toInteger(), esperadas);
    QCOMPARE(registrada.value("falhas").toInteger(), gatilho ? novas : 0);
    for (const QJsonValue& t : registrada.value("tabelas").toArray())
        if (t.toObject().value("NomeTabela").toString() == QLatin1String("DBA.TBESTITENSENTRADA"))
            QCOMPARE(t.toObject().value("retidas").toInteger(), esperadas);
    const QJsonObject falhas = Ler(par, {"falhas", "--json"}).json();
    if (gatilho) {
        QCOMPARE(falhas.value("execucao"), resumo.value("execucao"));
        const QJsonArray lista = falhas.value("falhas").toArray();
        QCOMPARE(lista.size(), novas);
        for (const QJsonValue& f : lista)
            QCOMPARE(f.toObject().value("operacao").toString(), QStringLiteral("insert"));
    } else {
        QVERIFY(falhas.value("execucao").isNull()); // no run with failures
    }

    const Execucao e = Ler(par, {"falhas", "--retidas", "--json"});
    QCOMPARE(e.codigo, 0);
    QCOMPARE(e.json().value("execucao"), resumo.value("execucao"));
    const QJsonArray retidas = e.json().value("retidas").toArray();
    QCOMPARE(retidas.size(), esperadas);
    QSet<QString> vistas;
    for (const QJsonValue& v : retidas) {
        const QJsonObject f = v.toObject();
        QCOMPARE(f.value("NomeTabela").toString(), QStringLiteral("DBA.TBESTITENSENTRADA"));
        QCOMPARE(f.value("operacao").toString(), QStringLiteral("retida"));
        QVERIFY(!f.value("mensagem").toString().isEmpty());
        QStringList nomes, valores, condicoes;
        for (const QJsonValue& c : f.value("chave").toArray()) {
            nomes << c.toObject().value("coluna").toString();
            valores << c.toObject().value("valor").toString();
            condicoes << QStringLiteral("d.") + nomes.last() + QStringLiteral(" = ?");
        }
        QCOMPARE(nomes, chave);
        // a row the destination holds, under a header it has not closed
        QCOMPARE(destino.valor(QStringLiteral("SELECT count(*) FROM TBESTITENSENTRADA d WHERE ") +
                                   condicoes.join(QStringLiteral(" AND ")) +
                                   QStringLiteral(" AND NOT ") + kCabecalhoFechado,
                               valores),
                 QStringLiteral("1"));
        vistas.insert(valores.join(QLatin1Char('|')));
    }
    QCOMPARE(vistas.size(), retidas.size()); // one record per row

    // One table's, in any spelling; another table has none; the text names the operation.
    QCOMPARE(Ler(par, {"falhas", "--retidas", "--tabela", "tbestitensentrada", "--json"})
                 .json()
                 .value("retidas")
                 .toArray()
                 .size(),
             retidas.size());
    QCOMPARE(Ler(par, {"falhas", "--retidas", "--tabela", "DBA.TBESTPRODUTO", "--json"})
                 .json()
                 .value("retidas")
                 .toArray()
                 .size(),
             0);
    const Execucao texto = Ler(par, {"falhas", "--retidas"});
    QVERIFY2(texto.textoSaida().contains(QStringLiteral("DBA.TBESTITENSENTRADA retida: ") +
                                         chave.first() + QLatin1Char('=')),
             qPrintable(texto.textoSaida().left(400)));
    QVERIFY2(texto.textoSaida().contains(QStringLiteral("%1 linha(s) retida(s)").arg(esperadas)),
             qPrintable(texto.textoSaida().left(400)));
}

// A run with refused rows: `falhas --json` reads the last run with refusals unless told which
// run, and a later run without them leaves it there.
void TstZukcliHistorico::falhasDaUltimaComFalhas() {
    ParCli par;
    par.ligar(QStringLiteral("CadastrosGerais_NCMReplicar"), QStringLiteral("Entrada_Replicar"));
    Sqlite(par.destino())
        .executar(QStringLiteral("CREATE TRIGGER RECUSA_NCM BEFORE INSERT ON TBESTCORREL_NBM_NCM "
                                 "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    const Execucao run = par.rodar(kReplicar);
    QCOMPARE(run.codigo, 4);
    const qint64 recusadas = run.json().value("falhas").toInteger();
    QVERIFY(recusadas > 0);
    QCOMPARE(Ler(par, {"falhas", "--json"}).json().value("falhas").toArray().size(), recusadas);
    QVERIFY(Ler(par, {"falhas", "--retidas", "--json"}).json().value("execucao").isNull());
    QVERIFY(Ler(par, {"falhas", "--retidas"})
                .textoSaida()
                .contains(QStringLiteral("Nenhuma linha retida registrada")));

    // A later run without refusals: the default stays on the run that had them.
    Sqlite(par.destino()).executar(QStringLiteral("DROP TRIGGER RECUSA_NCM"));
    const Execucao limpa = par.rodar(kReplicar);
    QCOMPARE(limpa.codigo, 0);
    QCOMPARE(
        Ler(par, {QStringLiteral("falhas"), QStringLiteral("--json")}).json().value("execucao"),
        run.json().value("execucao"));
    const QString idLimpa = QString::number(limpa.json().value("execucao").toInteger());
    const Execucao nenhuma = Ler(par, {"falhas", "--execucao", idLimpa, "--json"});
    QCOMPARE(nenhuma.codigo, 0);
    QCOMPARE(nenhuma.json().value("falhas").toArray().size(), 0);
    const Execucao inexistente = Ler(par, {"falhas", "--execucao", "9999"});
    QCOMPARE(inexistente.codigo, 2);
    QVERIFY(inexistente.textoErros().contains(QStringLiteral("não está no histórico")));
}

// Refused rows of a cleaned table whose copy is then undone (the run stopped in the middle of
// it): the table is as it was, and the records of what the database refused are kept, written
// outside the table's transaction, with the table shown not copied to its end.
void TstZukcliHistorico::falhasDeUmaTabelaDesfeita() {
    ParCli par;
    par.ligar(QStringLiteral("Clientes_Replicar,Clientes_Atualizar,CadastrosGerais_Replicar,"
                             "CadastrosGerais_Atualizar"),
              QStringLiteral("Entrada_Replicar"));
    Sqlite(par.destino())
        .executar(QStringLiteral("CREATE TRIGGER RECUSA_IN BEFORE INSERT ON TBESTLIGCONDICAO BEGIN "
                                 "SELECT RAISE(ABORT, 'inclusão recusada'); END;"
                                 "CREATE TRIGGER RECUSA_UP BEFORE UPDATE ON TBESTLIGCONDICAO BEGIN "
                                 "SELECT RAISE(ABORT, 'alteração recusada'); END;"));
    const QStringList antes = Sqlite(par.destino()).conteudo(QStringLiteral("TBESTLIGCONDICAO"));
    RunPausado run(par, kReplicar, 2, QStringLiteral("DBA.TBESTLIGCONDICAO"));
    QVERIFY(run.aguardarPausa());
    QVERIFY(::kill(static_cast<pid_t>(run.processo().processId()), SIGINT) == 0);
    const Execucao e = run.continuar();
    QCOMPARE(e.codigo, 130);
    QCOMPARE(Sqlite(par.destino()).conteudo(QStringLiteral("TBESTLIGCONDICAO")), antes);

    const QJsonObject execucao = Historico(par)[0].toObject();
    QCOMPARE(execucao.value("status").toString(), QStringLiteral("interrompida"));
    const QJsonObject tabela = execucao.value("tabelas").toArray().last().toObject();
    QCOMPARE(tabela.value("NomeTabela").toString(), QStringLiteral("DBA.TBESTLIGCONDICAO"));
    QCOMPARE(tabela.value("completa").toBool(), false);
    QCOMPARE(tabela.value("falhas").toInteger(), 2);
    const QJsonArray falhas = Ler(par, {"falhas", "--tabela", "TBESTLIGCONDICAO", "--json"})
                                  .json()
                                  .value("falhas")
                                  .toArray();
    QCOMPARE(falhas.size(), 2);
    for (const QJsonValue& f : falhas)
        QVERIFY(f.toObject().value("mensagem").toString().endsWith(QStringLiteral("recusada")));
}

void TstZukcliHistorico::desdeUltima_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("no history: no date") << "sem historico";
    QTest::newRow("after a complete run") << "completa";
    QTest::newRow("after a failed run: not past the failure") << "falhou";
    QTest::newRow("a table never copied: no date") << "nunca copiada";
    QTest::newRow("a narrower run left a gap: not past it") << "lacuna";
}

// `plano --desde-ultima --json` shows the date and why; `replicar --desde-ultima` runs with it.
void TstZukcliHistorico::desdeUltima() {
    QFETCH(QString, caso);
    ParCli par;
    SoNcm(par);
    qint64 decisiva = 0; // the run expected to decide
    QString tabela;      // the table expected to decide, when it matters
    bool semData = false;
    if (caso == QLatin1String("sem historico")) {
        semData = true;
    } else if (caso == QLatin1String("completa")) {
        decisiva = par.rodar(kReplicar).json().value("execucao").toInteger();
    } else if (caso == QLatin1String("falhou")) {
        par.ligar(QStringLiteral("CadastrosGerais_Replicar,CadastrosGerais_Atualizar"));
        decisiva = par.rodar(kReplicar).json().value("execucao").toInteger();
        Recuar(par, decisiva, 5);
        RunPausado run(par, kReplicar, 1);
        QVERIFY(run.aguardarPausa());
        Sqlite(par.origem()).executar(QStringLiteral("DROP TABLE TBESTMARCA"));
        QCOMPARE(run.continuar().codigo, 1);
        tabela = QStringLiteral("DBA.TBESTMARCA");
    } else if (caso == QLatin1String("nunca copiada")) {
        par.rodar(kReplicar);
        par.ligar(QStringLiteral("Clientes_Replicar"));
        semData = true;
    } else {
        decisiva = par.rodar(kReplicar).json().value("execucao").toInteger();
        Recuar(par, decisiva, 5);
        const QString hoje = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(par.rodar(kReplicar + QStringList{QStringLiteral("--data"), hoje}).codigo, 0);
    }

    const QJsonObject plano = DesdeUltimaDoPlano(par);
    const QJsonObject d = plano.value("desdeUltima").toObject();
    QVERIFY2(!d.value("motivo").toString().isEmpty(), qPrintable(QJsonDocument(d).toJson()));
    QVERIFY(!d.value("tabelas").toArray().isEmpty());
    QString esperada;
    if (semData) {
        QVERIFY(d.value("data").isNull());
        QVERIFY(d.value("motivo").toString().contains(QStringLiteral("nunca foi copiada")));
        QVERIFY(d.value("execucao").isNull());
    } else {
        const QString inicio =
            Sqlite(par.destino())
                .valor(
                    QStringLiteral("SELECT INICIO FROM TBZUKEXECUCAO WHERE ID = %1").arg(decisiva));
        esperada = VesperaDe(inicio);
        QCOMPARE(d.value("data").toString(), esperada);
        QCOMPARE(d.value("execucao").toInteger(), decisiva);
        QCOMPARE(d.value("inicio").toString(), inicio);
    }
    QCOMPARE(plano.value("data").toString(), esperada);
    if (!tabela.isEmpty())
        QCOMPARE(d.value("NomeTabela").toString(), tabela);
    if (caso == QLatin1String("nunca copiada"))
        QVERIFY(d.value("NomeTabela").toString().contains(QStringLiteral("TBUNICLIFOR")));

    if (caso == QLatin1String("completa")) {
        const Execucao e = par.rodar(kReplicar + QStringList{QStringLiteral("--desde-ultima")});
        QCOMPARE(e.codigo, 0);
        QCOMPARE(e.json().value("data").toString(), esperada);
        QCOMPARE(Historico(par)[0].toObject().value("data").toString(), esperada);
    }
}

void TstZukcliHistorico::retencao_data() {
    QTest::addColumn<QString>("dias"); // the setting; null: unset
    QTest::addColumn<int>("idade");    // days since an old run started
    QTest::addColumn<bool>("apagada");
    QTest::addColumn<bool>("aviso");
    QTest::newRow("default: 91 days go") << QString() << 91 << true << false;
    QTest::newRow("default: 89 days stay") << QString() << 89 << false << false;
    QTest::newRow("7 days: 8 go") << "7" << 8 << true << false;
    QTest::newRow("7 days: 6 stay") << "7" << 6 << false << false;
    QTest::newRow("0 keeps everything") << "0" << 400 << false << false;
    QTest::newRow("not a number: the default, and a warning") << "noventa" << 91 << true << true;
}

// Runs that started longer ago than the setting "DiasHistorico" (90 days unless set) go, with
// their tables and refused rows, when a run starts; the others stay.
void TstZukcliHistorico::retencao() {
    QFETCH(QString, dias);
    QFETCH(int, idade);
    QFETCH(bool, apagada);
    QFETCH(bool, aviso);
    ParCli par;
    SoNcm(par);
    QCOMPARE(par.rodar(kReplicar).codigo, 0);
    const qint64 inicio = QDateTime::currentSecsSinceEpoch() - qint64(idade) * 86400 - 3600;
    Sqlite(par.destino())
        .executar(QStringLiteral(
                      "INSERT INTO TBZUKEXECUCAO (ID, TIPO, INICIO, INICIOUTC, STATUS) VALUES "
                      "(100, 'replicacao', '%1', %2, 'concluida');"
                      "INSERT INTO TBZUKEXECUCAOTABELA (EXECUCAO, POSICAO, NOMETABELA, COMPLETA) "
                      "VALUES (100, 1, 'DBA.TBESTCORREL_NBM_NCM', 'S');"
                      "INSERT INTO TBZUKEXECUCAOFALHA (EXECUCAO, SEQUENCIA, NOMETABELA, OPERACAO) "
                      "VALUES (100, 1, 'DBA.TBESTCORREL_NBM_NCM', 'insert');")
                      .arg(QDateTime::fromSecsSinceEpoch(inicio).toString(Qt::ISODateWithMs))
                      .arg(inicio));
    if (!dias.isNull()) {
        QSettings ajustes(par.pasta() + QStringLiteral("/config/Orvane/ZUK.conf"),
                          QSettings::IniFormat);
        ajustes.setValue(QStringLiteral("DiasHistorico"), dias);
    }
    const Execucao e = par.rodar(kReplicar);
    QCOMPARE(e.codigo, 0);
    Sqlite destino(par.destino());
    for (const QString& t : kTabelasHistorico) {
        const QString coluna =
            t == kTabelasHistorico.first() ? QStringLiteral("ID") : QStringLiteral("EXECUCAO");
        QCOMPARE(
            destino.valor(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 100").arg(t, coluna)),
            apagada ? QStringLiteral("0") : QStringLiteral("1"));
    }
    QCOMPARE(destino.valor(QStringLiteral("SELECT count(*) FROM TBZUKEXECUCAO WHERE ID <> 100")),
             QStringLiteral("2"));
    QCOMPARE(e.json().value("avisos").toArray().size(), aviso ? 1 : 0);
    QCOMPARE(e.textoErros().contains(QStringLiteral("DiasHistorico")), aviso);
}

void TstZukcliHistorico::historicoQueNaoSeGrava_data() {
    QTest::addColumn<QString>("quebra"); // on the destination, after a first run
    QTest::addColumn<bool>("registrada");
    QTest::newRow("a table of runs of another shape")
        << "DROP TABLE TBZUKEXECUCAO; CREATE TABLE TBZUKEXECUCAO (X INTEGER)" << false;
    QTest::newRow("tables' rows refused")
        << "CREATE TRIGGER RECUSA BEFORE INSERT ON TBZUKEXECUCAOTABELA BEGIN "
           "SELECT RAISE(ABORT, 'sem histórico'); END"
        << true;
}

// A history that cannot be written changes nothing of the run (copied, exit code, status) and is
// told: a warning on stderr and in "avisos".
void TstZukcliHistorico::historicoQueNaoSeGrava() {
    QFETCH(QString, quebra);
    QFETCH(bool, registrada);
    ParCli par;
    SoNcm(par);
    QCOMPARE(par.rodar(kReplicar).codigo, 0);
    Sqlite(par.origem())
        .executar(QStringLiteral("DELETE FROM TBESTCORREL_NBM_NCM WHERE 1 = 1; "
                                 "INSERT INTO TBESTCORREL_NBM_NCM (NBM, NCM, "
                                 "DESCRICAO) VALUES ('N1', '1', 'um')"));
    Sqlite(par.destino()).executar(quebra);
    const Execucao e = par.rodar(kReplicar);
    QCOMPARE(e.codigo, 0);
    QCOMPARE(e.json().value("status").toString(), QStringLiteral("concluida"));
    QCOMPARE(e.json().value("inseridas").toInteger(), 1);
    QVERIFY(Sqlite(par.destino())
                .conteudo(QStringLiteral("TBESTCORREL_NBM_NCM"))
                .contains(
                    Sqlite(par.origem()).conteudo(QStringLiteral("TBESTCORREL_NBM_NCM")).first()));
    QCOMPARE(e.json().value("avisos").toArray().size(), 1);
    QVERIFY2(e.textoErros().contains(
                 QStringLiteral("Aviso: O histórico desta execução não pôde ser gravado")),
             qPrintable(e.textoErros()));
    QCOMPARE(e.json().value("execucao").isNull(), !registrada);
    if (registrada) // the end is still recorded, as the summary has it
        QCOMPARE(Historico(par)[0].toObject().value("status").toString(),
                 QStringLiteral("concluida"));
}

QTEST_GUILESS_MAIN(TstZukcliHistorico)
#include "tst_ZukcliHistorico.moc"
