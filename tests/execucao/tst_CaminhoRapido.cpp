// The fast path (batches, one existence test per batch, one transaction per batch) against the
// row-by-row copy on the same pair: the same destination, table by table and value by value with
// SQLite's storage classes, the same counts (with --pular-iguais, the rows left alone counted as
// "iguais" instead of updated), the same clean-ups and the same rows shown, on both backends.

#include "apoio/EstadoProcesso.h"
#include "apoio/Gravadores.h"
#include "apoio/ParDemo.h"
#include "core/Falhas.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "plan/EntradasPlano.h"
#include "plan/MontarListaTabelas.h"
#include "replication/uReplicacaoLogica.h"

#include <QTest>

#include <functional>

using namespace zuk;

namespace {

// Every table of a file, each as its rows sorted, every value with its storage class.
QMap<QString, QStringList> Tudo(const QString& arquivo) {
    QMap<QString, QStringList> tabelas;
    for (const QVariantList& t : teste::Linhas(
             arquivo, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                     "name NOT LIKE 'sqlite~_%' ESCAPE '~' ORDER BY name"))) {
        const QString tabela = t.value(0).toString();
        QStringList colunas;
        for (const QVariantList& c : teste::Linhas(
                 arquivo, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabela)))
            colunas
                << QStringLiteral("typeof(\"%1\")||':'||quote(\"%1\")").arg(c.value(0).toString());
        QStringList linhas;
        for (const QVariantList& l :
             teste::Linhas(arquivo, QStringLiteral("SELECT %1 FROM \"%2\"")
                                        .arg(colunas.join(QStringLiteral("||'|'||")), tabela)))
            linhas << (l.value(0).typeId() == QMetaType::QByteArray
                           ? QString::fromLatin1(l.value(0).toByteArray().toHex())
                           : l.value(0).toString());
        std::sort(linhas.begin(), linhas.end());
        tabelas.insert(tabela, linhas);
    }
    return tabelas;
}

// What one run left: the destination, the counts, the clean-ups, the rows shown, the refused
// rows as the history hears of them (sorted: the fast path tells a batch's updates before its
// inserts), how it ended.
struct Fim {
    QMap<QString, QStringList> destino;
    std::vector<ContagemTabela> tabelas;
    QStringList limpezas;
    QStringList rotulos;
    QStringList recusadas;
    QString erro;
};

// Keeps what the run tells whoever records it, each refused row as one line.
class Ouvinte : public ObservadorReplicacao {
public:
    QStringList recusadas;

    void tabelaIniciada(const QString&, bool) override {}
    void tabelaTerminada(const ContagemTabela&, bool) override {}
    void linhaRecusada(const LinhaRecusada& linha) override {
        QStringList chave;
        for (const ValorChave& v : linha.chave)
            chave << v.coluna + QLatin1Char('=') + v.valor.toString();
        recusadas << QStringList{linha.NomeTabela, linha.operacao, chave.join(QLatin1Char(',')),
                                 linha.mensagem}
                         .join(QLatin1Char('|'));
    }
};

// Bends the fresh pair for a case and sets the plan (ListaTabelas); returns its clean-ups.
using Preparo = std::function<Limpezas(const teste::ParDemo&)>;

// The demo's plan with every switch on, clean-ups included: the inbound invoices' items bring
// rows the destination retains.
Limpezas PlanoDemo(const teste::ParDemo&) {
    EntradasPlano e;
    for (const ControlePlano& c : kControlesPlano)
        e.*c.membro = true;
    e.EmpresaContingencia = QStringLiteral("002");
    return MontarListaTabelas(e).limpezas;
}

// ... and the destination refuses some customers' inserts and updates.
Limpezas PlanoDemoComRecusas(const teste::ParDemo& par) {
    teste::Executar(par.contingencia(),
                    QStringLiteral("CREATE TRIGGER RECUSA_INSERT BEFORE INSERT ON TBUNICLIFOR "
                                   "WHEN NEW.CODIGO % 7 = 0 BEGIN SELECT RAISE(ABORT, "
                                   "'recusado'); END; CREATE TRIGGER RECUSA_UPDATE BEFORE UPDATE "
                                   "ON TBUNICLIFOR WHEN NEW.CODIGO % 7 = 1 BEGIN SELECT "
                                   "RAISE(ABORT, 'recusado'); END;"));
    return PlanoDemo(par);
}

TItemTabela Item(const char* nome) {
    TItemTabela item;
    item.NomeTabela = QLatin1String(nome);
    item.ApenasInserir = true;
    item.ApenasAtualizar = true;
    return item;
}

// Every column kind, NULLs, blobs with zero bytes, texts outside the Basic Multilingual Plane, a
// text with a byte-order mark; rows new to the destination, a row there with other values and a
// row there as it is. Keys that the destination compares otherwise than the origin: texts
// without regard to case (two origin rows the destination takes for one, which the row-by-row
// copy inserts and then updates), and a text key of the origin in an integer key of the
// destination.
const char* const kTipos =
    "CREATE TABLE TBTIPOS (QUANDO TIMESTAMP NOT NULL, ID INTEGER NOT NULL, TEXTO VARCHAR(100),"
    " MEMO LONG VARCHAR, FIXO CHAR(3), INTEIRO INTEGER, PEQUENO SMALLINT, GRANDE BIGINT,"
    " REAL_ DOUBLE, NUMERICO NUMERIC(15,2), BIT_ BIT, DATA DATE, HORA TIME, MOMENTO TIMESTAMP,"
    " BINARIO LONG BINARY, PRIMARY KEY (QUANDO, ID));";
const char* const kTiposOrigem =
    "INSERT INTO TBTIPOS VALUES ('2018-11-04 00:00:00', 1, 'ação 😀 𝄞 \"x\"; --', 'uma\nlinha',"
    " 'ab ', 2147483647, -32768, 9007199254740993, 1234.5, 12.34, 1, '2018-11-04',"
    " '12:34:56.789012', '1999-10-03 00:00:00', X'00FF00');"
    "INSERT INTO TBTIPOS (QUANDO, ID) VALUES ('2018-11-04 00:30:00.123456', 2);"
    "INSERT INTO TBTIPOS VALUES ('1999-10-03 00:00:00.5', 3, CAST(X'EFBBBF616263' AS TEXT), '',"
    " '', -1, 0, -9007199254740993, -0.01, 0, 0, '1999-10-03', '23:59:59.5',"
    " '2018-11-04 00:00:00.000001', X'');"
    "INSERT INTO TBTIPOS VALUES ('2024-02-29 12:00:00', 4, 'quatro', NULL, NULL, 4, 4, 4, 4.25,"
    " 4, 0, '2024-02-29', '00:00:00', '2024-02-29 23:59:59', X'04');"
    "INSERT INTO TBTIPOS VALUES ('2018-11-04 00:00:00', 5, 'nova', 'nova', 'nov', 5, 5, 5, 5.5,"
    " 5.5, 1, '2018-11-04', '00:00:00', '2018-11-04 00:00:00', X'0500');"
    "INSERT INTO TBTIPOS VALUES ('2020-01-01 10:00:00', 6, 'igual', 'igual', 'igu', 6, 6, 6, 6.5,"
    " 6.5, 1, '2020-01-01', '10:00:00', '2020-01-01 10:00:00', X'06');"
    "CREATE TABLE TBCHAVES (K VARCHAR(10) NOT NULL PRIMARY KEY, V INTEGER);"
    "INSERT INTO TBCHAVES VALUES ('abc', 1), ('ABC', 2), ('Xyz', 3), ('ação', 4), ('novo', 5);"
    "CREATE TABLE TBSOLTA (K VARCHAR(10) NOT NULL PRIMARY KEY, V INTEGER);"
    "INSERT INTO TBSOLTA VALUES ('05', 1), ('6', 2);";
const char* const kTiposDestino =
    "INSERT INTO TBTIPOS (QUANDO, ID, TEXTO, BIT_) VALUES ('2018-11-04 00:00:00', 5, 'velha', 0);"
    "INSERT INTO TBTIPOS VALUES ('2020-01-01 10:00:00', 6, 'igual', 'igual', 'igu', 6, 6, 6, 6.5,"
    " 6.5, 1, '2020-01-01', '10:00:00', '2020-01-01 10:00:00', X'06');"
    "CREATE TABLE TBCHAVES (K VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY, V INTEGER);"
    "INSERT INTO TBCHAVES VALUES ('XYZ', 0), ('acao', 0);"
    "CREATE TABLE TBSOLTA (K INTEGER NOT NULL PRIMARY KEY, V INTEGER);"
    "INSERT INTO TBSOLTA VALUES (5, 0);";

Limpezas Tipos(const teste::ParDemo& par) {
    teste::Executar(par.origem(), QString::fromUtf8(kTipos) + QString::fromUtf8(kTiposOrigem));
    teste::Executar(par.contingencia(), QString::fromUtf8(kTipos).section(QLatin1Char(';'), 0, 0) +
                                            QLatin1Char(';') + QString::fromUtf8(kTiposDestino));
    ListaTabelas() = {Item("DBA.TBTIPOS"), Item("DBA.TBCHAVES"), Item("DBA.TBSOLTA")};
    return {};
}

Fim Rodar(const QByteArray& backend, const OpcoesCopia& copia, const Preparo& preparo,
          bool desabilitaTriggers = true) {
    teste::ReiniciarEstado();
    qputenv("ZUK_DRIVER", backend);
    qputenv("ZUK_ODBC_DRIVER", "SQLite3");
    teste::ParDemo par;
    G().EmpresaOficial = QStringLiteral("001");
    G().EmpresaContingencia = QStringLiteral("002");
    const Limpezas limpezas = preparo(par);
    teste::Gravadores g;
    CriarConexao(SlotConexao::Origem, teste::ParDemo::nomeOrigem(), QString());
    CriarConexao(SlotConexao::Destino, teste::ParDemo::nomeContingencia(), QString());
    AmbienteReplicacao ambiente = g.ambiente(QStringLiteral("1900-01-01"), desabilitaTriggers);
    ambiente.limpezas = limpezas;
    ambiente.copia = copia;
    Ouvinte ouvinte;
    ambiente.observador = &ouvinte;
    Fim fim;
    try {
        ProcessarReplicacao(ambiente);
    } catch (const std::exception&) {
        fim.erro = MensagemDaFalha(std::current_exception());
    }
    LiberarConexoes();
    fim.destino = Tudo(par.contingencia());
    fim.tabelas = ambiente.resultado.tabelas;
    fim.recusadas = ouvinte.recusadas;
    fim.recusadas.sort();
    for (const Limpeza& l : ambiente.resultado.limpezas)
        fim.limpezas << QStringLiteral("%1 %2 %3 %4")
                            .arg(l.NomeTabela)
                            .arg(l.executada)
                            .arg(l.linhas)
                            .arg(l.erro);
    for (const auto& linha : g.progresso.linhas)
        fim.rotulos << linha.tabela + QLatin1Char(' ') + linha.atual;
    return fim;
}

OpcoesCopia Rapido(bool pularIguais, int lote) {
    OpcoesCopia c;
    c.rapido = true;
    c.pularIguais = pularIguais;
    c.tamanhoLote = lote;
    return c;
}

void CompararDestinos(const Fim& rapido, const Fim& linhaALinha) {
    QCOMPARE(rapido.destino.keys(), linhaALinha.destino.keys());
    for (auto it = linhaALinha.destino.cbegin(); it != linhaALinha.destino.cend(); ++it)
        QVERIFY2(rapido.destino.value(it.key()) == it.value(), qPrintable(it.key()));
}

// The same counts, table by table; the fast path's "iguais" are the row-by-row copy's updates
// it left alone, refused ones among them (a row left alone is refused nothing). Returns the
// iguais of the run.
qint64 CompararContagens(const Fim& rapido, const Fim& linhaALinha) {
    qint64 iguais = 0;
    [&] {
        QCOMPARE(rapido.tabelas.size(), linhaALinha.tabelas.size());
        for (size_t i = 0; i < rapido.tabelas.size(); ++i) {
            const ContagemTabela& r = rapido.tabelas[i];
            const ContagemTabela& l = linhaALinha.tabelas[i];
            QCOMPARE(r.nomeTabela, l.nomeTabela);
            QCOMPARE(r.lidas, l.lidas);
            QCOMPARE(r.inseridas, l.inseridas);
            QVERIFY(r.falhas <= l.falhas);
            QCOMPARE(r.retidas, l.retidas);
            QCOMPARE(r.atualizadas + r.iguais + r.falhas, l.atualizadas + l.falhas);
            if (r.iguais == 0)
                QCOMPARE(r.falhas, l.falhas);
            QCOMPARE(l.iguais, qint64(0));
            iguais += r.iguais;
        }
    }();
    return iguais;
}

} // namespace

class TstCaminhoRapido : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() {
        qputenv("ZUK_DRIVER", "SQLITE");
        qunsetenv("ZUK_ODBC_DRIVER");
        teste::ReiniciarEstado();
    }
    void mesmoFimQueLinhaALinha_data();
    void mesmoFimQueLinhaALinha();
    void iguaisNaoDisparamGatilhos();
    void transacaoDesfeitaPeloDestinoFalhaARun();
};

void TstCaminhoRapido::mesmoFimQueLinhaALinha_data() {
    QTest::addColumn<QByteArray>("backend");
    QTest::addColumn<bool>("demo"); // the demo plan, else the kinds and keys
    QTest::addColumn<bool>("pularIguais");
    QTest::addColumn<int>("lote");
    QTest::newRow("demo, embutido") << QByteArray("SQLITE") << true << false << 500;
    QTest::newRow("demo, embutido, lotes de 7") << QByteArray("SQLITE") << true << false << 7;
    QTest::newRow("demo, embutido, pulando iguais") << QByteArray("SQLITE") << true << true << 7;
    // Not the demo through ODBC with --pular-iguais: SQLite's ODBC driver writes a double with
    // 15 significant digits, so the demo's doubles that the row-by-row copy rewrites lose their
    // last digits, and those a row left alone keeps do not.
    QTest::newRow("demo, ODBC, lotes de 7") << QByteArray("ODBC") << true << false << 7;
    QTest::newRow("tipos e chaves, embutido") << QByteArray("SQLITE") << false << false << 2;
    QTest::newRow("tipos e chaves, embutido, pulando iguais")
        << QByteArray("SQLITE") << false << true << 500;
    QTest::newRow("tipos e chaves, ODBC") << QByteArray("ODBC") << false << false << 2;
    QTest::newRow("tipos e chaves, ODBC, pulando iguais")
        << QByteArray("ODBC") << false << true << 500;
}

void TstCaminhoRapido::mesmoFimQueLinhaALinha() {
    QFETCH(QByteArray, backend);
    QFETCH(bool, demo);
    QFETCH(bool, pularIguais);
    QFETCH(int, lote);
    const Preparo preparo = demo ? Preparo(PlanoDemoComRecusas) : Preparo(Tipos);
    const Fim linhaALinha = Rodar(backend, OpcoesCopia{}, preparo);
    const Fim rapido = Rodar(backend, Rapido(pularIguais, lote), preparo);
    QCOMPARE(linhaALinha.erro, QString());
    QCOMPARE(rapido.erro, QString());
    CompararDestinos(rapido, linhaALinha);
    const qint64 iguais = CompararContagens(rapido, linhaALinha);
    QCOMPARE(iguais > 0, pularIguais);
    QCOMPARE(rapido.limpezas, linhaALinha.limpezas);
    QCOMPARE(rapido.rotulos, linhaALinha.rotulos);
    if (pularIguais) {
        for (const QString& r : rapido.recusadas)
            QVERIFY2(linhaALinha.recusadas.contains(r), qPrintable(r));
    } else {
        QCOMPARE(rapido.recusadas, linhaALinha.recusadas);
    }
    // the cases are there: refused and retained rows and clean-ups in the demo; the key the
    // destination takes for another's, and the key only the destination can match, among the
    // kinds
    qint64 falhas = 0, retidas = 0;
    for (const ContagemTabela& t : rapido.tabelas) {
        falhas += t.falhas;
        retidas += t.retidas;
    }
    QCOMPARE(qint64(rapido.recusadas.size()), falhas + retidas);
    if (demo) {
        QVERIFY(falhas > 0);
        QVERIFY(retidas > 0);
        QVERIFY(rapido.limpezas.join(QString()).contains(QStringLiteral(" 1 ")));
    } else {
        QCOMPARE(
            rapido.destino.value(QStringLiteral("TBCHAVES")),
            (QStringList{"text:'XYZ'|integer:3", "text:'abc'|integer:2", "text:'acao'|integer:0",
                         "text:'ação'|integer:4", "text:'novo'|integer:5"}));
        QCOMPARE(rapido.destino.value(QStringLiteral("TBSOLTA")),
                 (QStringList{"integer:5|integer:1", "integer:6|integer:2"}));
    }
}

// With the triggers firing, a row --pular-iguais leaves alone fires none: the demo's audit trail
// gets one row less per such row of its audited tables, and nothing else differs.
void TstCaminhoRapido::iguaisNaoDisparamGatilhos() {
    const Fim todas = Rodar("SQLITE", Rapido(false, 500), PlanoDemo, false);
    const Fim pulando = Rodar("SQLITE", Rapido(true, 500), PlanoDemo, false);
    qint64 iguaisAuditadas = 0;
    for (const ContagemTabela& t : pulando.tabelas)
        if (t.nomeTabela == QLatin1String("DBA.TBUNICLIFOR") ||
            t.nomeTabela == QLatin1String("DBA.TBESTPRODUTO") ||
            t.nomeTabela == QLatin1String("DBA.TBESTENTRADA"))
            iguaisAuditadas += t.iguais;
    QVERIFY(iguaisAuditadas > 0);
    const QString auditoria = QStringLiteral("TBGERLOGAUDITORIA");
    QCOMPARE(pulando.destino.value(auditoria).size() + iguaisAuditadas,
             todas.destino.value(auditoria).size());
    for (auto it = todas.destino.cbegin(); it != todas.destino.cend(); ++it)
        if (it.key() != auditoria)
            QVERIFY2(pulando.destino.value(it.key()) == it.value(), qPrintable(it.key()));
}

// A destination that undoes the whole transaction when it refuses a row (a trigger's
// RAISE(ROLLBACK)) would take the batch's earlier rows with it: the run fails, saying so,
// instead of counting rows that are not there; what the batches before it wrote stays.
void TstCaminhoRapido::transacaoDesfeitaPeloDestinoFalhaARun() {
    const Preparo preparo = [](const teste::ParDemo& par) {
        Tipos(par);
        teste::Executar(par.contingencia(),
                        QStringLiteral("CREATE TRIGGER DESFAZ BEFORE INSERT ON TBTIPOS WHEN "
                                       "NEW.ID = 4 BEGIN SELECT RAISE(ROLLBACK, 'desfeita'); "
                                       "END;"));
        return Limpezas{};
    };
    const Fim fim = Rodar("SQLITE", Rapido(false, 500), preparo);
    QVERIFY2(fim.erro.contains(QStringLiteral("desfez a transação do lote")), qPrintable(fim.erro));
    QCOMPARE(fim.tabelas.size(), size_t(1));
    QCOMPARE(fim.tabelas.front().inseridas, qint64(0));
    QCOMPARE(fim.tabelas.front().atualizadas, qint64(0));
    // rows 1 to 3 were written before row 4 undid them: the destination has its row 5 only,
    // as it was, and row 6
    QCOMPARE(fim.destino.value(QStringLiteral("TBTIPOS")).size(), 2);
}

QTEST_GUILESS_MAIN(TstCaminhoRapido)
#include "tst_CaminhoRapido.moc"
