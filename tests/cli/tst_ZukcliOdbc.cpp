// zukcli through the ODBC backend, on the demo pair reached as two SQLite data sources of
// unixODBC's SQLite driver: login, configuration, parameters, the pre-flight checks, the plan and
// a whole replication end exactly as on the embedded backend.

#include "apoio/EstadoProcesso.h"
#include "cli/ApoioZukcli.h"

#include <QJsonArray>
#include <QtTest>

using namespace zuk::teste;

namespace {

const QStringList kGerente{QStringLiteral("--usuario"), QStringLiteral("ZUKGERENTE")};

// SQLite's ODBC driver reads a REAL through SQLite's text of it, 15 significant digits, so a
// double beyond them would arrive rounded: both origins hold their REALs to 15 digits, and
// every other value as generated.
void RealComQuinzeDigitos(const QString& arquivo) {
    Sqlite banco(arquivo);
    for (const QString& tabela : banco.tabelas())
        for (const QString& coluna : banco.colunas(tabela))
            banco.executar(QStringLiteral("UPDATE \"%1\" SET \"%2\" = CAST(printf('%.15g', \"%2\")"
                                          " AS REAL) WHERE typeof(\"%2\") = 'real'")
                               .arg(tabela, coluna));
}

// A demo pair ready for zukcli on one backend: every group switched on through that backend.
void Preparar(ParCli& par, bool odbc) {
    if (odbc)
        par.usarOdbc();
    RealComQuinzeDigitos(par.origem());
    par.ligar();
}

// The progress on stderr without its speed.
QString SemVelocidade(QString texto) {
    static const QRegularExpression velocidade(QStringLiteral(", [0-9]+ linhas/s"));
    return texto.remove(velocidade);
}

// The JSON of a command without what depends on the clock.
QJsonObject SemRelogio(QJsonObject json) {
    for (const char* campo : {"segundos", "inicio", "fim"})
        json.remove(QLatin1String(campo));
    return json;
}

} // namespace

class TstZukcliOdbc : public QObject {
    Q_OBJECT

private slots:
    void init() { ReiniciarEstado(); }
    void cleanup() { ReiniciarEstado(); }
    void comandosComoNoEmbutido_data();
    void comandosComoNoEmbutido();
};

void TstZukcliOdbc::comandosComoNoEmbutido_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::newRow("verificar") << QStringList{QStringLiteral("verificar")} << 0;
    QTest::newRow("plano") << QStringList{QStringLiteral("plano")} + kGerente +
                                  QStringList{QStringLiteral("--json")}
                           << 0;
    // every group on, "Geral", the clean-ups the configuration asks for; the demo's invoice
    // items under headers still open in the contingency are retained (the key-only question
    // asked through each backend), not failures: exit 0
    QTest::newRow("replicar") << QStringList{QStringLiteral("replicar")} + kGerente +
                                     QStringList{QStringLiteral("--json"),
                                                 QStringLiteral("--filtro"), QStringLiteral("9")}
                              << 0;
}

// The same command on two identical demo pairs, one through each backend: the same exit code,
// the same output, the same databases afterwards, table by table and value by value (each
// value with its storage class: quote() tells an integer, a real, a text and a blob apart).
void TstZukcliOdbc::comandosComoNoEmbutido() {
    QFETCH(QStringList, argumentos);
    QFETCH(int, codigo);
    ParCli embutido, odbc;
    Preparar(embutido, false);
    Preparar(odbc, true);
    const Execucao e = embutido.rodar(argumentos);
    const Execucao o = odbc.rodar(argumentos);
    QVERIFY2(e.codigo == codigo, qPrintable(e.textoErros()));
    QVERIFY2(o.codigo == codigo, qPrintable(o.textoErros()));
    QCOMPARE(SemVelocidade(o.textoErrosSemCarimbo()), SemVelocidade(e.textoErrosSemCarimbo()));
    if (argumentos.contains(QStringLiteral("--json"))) {
        QCOMPARE(SemRelogio(o.json()), SemRelogio(e.json()));
        QVERIFY(e.json().value("tabelas").toArray().size() > 1 ||
                !argumentos.contains(QStringLiteral("replicar")));
    } else {
        QCOMPARE(o.textoSaida(), e.textoSaida());
    }
    // The history's moments, process and lock token differ between two runs by nature, and
    // a refused row's message carries the SQLSTATE only through ODBC.
    const QMap<QString, QStringList> variam{
        {QStringLiteral("TBZUKEXECUCAO"), {"INICIO", "INICIOUTC", "FIM", "PROCESSO", "TRAVA"}},
        {QStringLiteral("TBZUKEXECUCAOFALHA"), {"MENSAGEM"}}};
    for (const auto& [a, b] : {std::pair{odbc.origem(), embutido.origem()},
                               std::pair{odbc.destino(), embutido.destino()}}) {
        Sqlite fim(a), esperado(b);
        QCOMPARE(fim.tabelas(), esperado.tabelas());
        for (const QString& tabela : esperado.tabelas())
            QVERIFY2(fim.conteudo(tabela, variam.value(tabela)) ==
                         esperado.conteudo(tabela, variam.value(tabela)),
                     qPrintable(tabela));
    }
}

QTEST_GUILESS_MAIN(TstZukcliOdbc)
#include "tst_ZukcliOdbc.moc"
