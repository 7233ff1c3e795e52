// The generator's promises: the same options give the same contents, other options other
// contents, existing files are kept unless replacing is asked for, bad options are refused
// without leaving files behind, and the size follows the scale.
#include "apoio/EstadoProcesso.h"
#include "apoio/ParDemo.h"

#include <QtTest>

using namespace zuk;

namespace {

// Table -> digest of its rows in storage order, every value with its SQLite type.
QMap<QString, QByteArray> Conteudo(const QString& arquivo) {
    // Every table listed in sqlite_schema gets one SHA-256. The map is keyed and ordered by table
    // name, so two maps compare equal regardless of the order in which the schema lists the
    // tables.
    QMap<QString, QByteArray> tabelas;
    for (const auto& t :
         teste::Linhas(arquivo, "SELECT name FROM sqlite_schema WHERE type = 'table'")) {
        const QString tabela = t.first().toString();
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const auto& linha : teste::Linhas(arquivo, "SELECT * FROM " + tabela)) {
            for (const QVariant& v : linha) {
                // The type id goes in before each value, and NULL takes -1. This keeps a NULL
                // apart from an empty text and an integer 1 apart from the text "1", even though
                // both pairs render the same.
                h.addData(QByteArray::number(v.isNull() ? -1 : v.typeId()));
                // Blobs go in as their raw bytes. Every other type goes in as its text form in
                // UTF-8, so a change of type is caught by the prefix above, not by the bytes here.
                h.addData(v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                              : v.toString().toUtf8());
                // The 0x1f byte ends each value, so the boundary between neighbours counts: the
                // values "ab","c" and "a","bc" hash differently.
                h.addData(QByteArrayView("\x1f", 1));
            }
            // The 0x1e byte ends each row, so moving a value into the next row, or adding an empty
            // row, changes the digest.
            h.addData(QByteArrayView("\x1e", 1));
        }
        tabelas.insert(tabela, h.result());
    }
    return tabelas;
}

// With no arguments this gives the baseline: kEscalaDemo, seed 7 and kHojeDemo, with substituir
// left at its default. Each test changes only the argument it is about.
demo::OpcoesDemo Opcoes(double escala = teste::kEscalaDemo, quint64 semente = 7,
                        QDate hoje = teste::kHojeDemo) {
    demo::OpcoesDemo o;
    o.escala = escala;
    o.semente = semente;
    o.hoje = hoje;
    return o;
}

// Sums the per-table row counts into one number; an empty map gives 0.
qint64 Total(const std::map<QString, qint64>& linhas) {
    qint64 n = 0;
    for (const auto& [tabela, k] : linhas)
        n += k;
    return n;
}

} // namespace

class TstGeradorDemo : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function, so each test starts and ends
    // with teste::ReiniciarEstado.
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    // Two separate runs into two temporary folders with the baseline options must report the same
    // row counts and produce identical per-table digests in both files. The count of 103 also pins
    // how many tables the origin has.
    void mesmasOpcoesMesmoConteudo() {
        QTemporaryDir a, b;
        const auto ra = demo::CriarParDemo(a.path(), Opcoes());
        const auto rb = demo::CriarParDemo(b.path(), Opcoes());
        QCOMPARE(ra.linhasOrigem, rb.linhasOrigem);
        QCOMPARE(ra.linhasContingencia, rb.linhasContingencia);
        const auto origemA = Conteudo(ra.origem);
        QCOMPARE(origemA.size(), 103);
        QCOMPARE(Conteudo(rb.origem), origemA);
        QCOMPARE(Conteudo(rb.contingencia), Conteudo(ra.contingencia));
    }

    // Each row changes exactly one option from the baseline: the seed becomes 8, or the day moves
    // forward by one.
    void outrasOpcoesOutroConteudo_data() {
        QTest::addColumn<quint64>("semente");
        QTest::addColumn<QDate>("hoje");
        QTest::newRow("outra semente") << quint64(8) << teste::kHojeDemo;
        QTest::newRow("outro dia") << quint64(7) << teste::kHojeDemo.addDays(1);
    }
    void outrasOpcoesOutroConteudo() {
        QFETCH(quint64, semente);
        QFETCH(QDate, hoje);
        QTemporaryDir a, b;
        const auto ra = demo::CriarParDemo(a.path(), Opcoes());
        const auto rb = demo::CriarParDemo(b.path(), Opcoes(teste::kEscalaDemo, semente, hoje));
        const auto ca = Conteudo(ra.origem), cb = Conteudo(rb.origem);
        // Customers and products must come out different when only the seed or the day changes.
        QVERIFY(ca.value("TBUNICLIFOR") != cb.value("TBUNICLIFOR"));
        QVERIFY(ca.value("TBESTPRODUTO") != cb.value("TBESTPRODUTO"));
        // the companies and the version are facts of the installation, whatever the options
        const QString empresas = "SELECT group_concat(CODIGO || CGC, ';') FROM TBGEREMPRESA";
        QCOMPARE(teste::LinhaComoTexto(rb.origem, empresas),
                 teste::LinhaComoTexto(ra.origem, empresas));
        const QString versoes = "SELECT group_concat(VERSAO_APLICATIVO || TIPO_SCRIPT, ';') "
                                "FROM TBGERSCRIPT";
        QCOMPARE(teste::LinhaComoTexto(rb.origem, versoes),
                 teste::LinhaComoTexto(ra.origem, versoes));
        // and the same rows exist
        QCOMPARE(ra.linhasOrigem, rb.linhasOrigem);
    }

    // A marker row in the audit table shows whether a later run touched the existing origin file.
    void naoSobrescreveSemPedir() {
        QTemporaryDir dir;
        const auto r = demo::CriarParDemo(dir.path(), Opcoes());
        teste::Executar(r.origem, "INSERT INTO TBGERLOGAUDITORIA (TABELA, OPERACAO) "
                                  "VALUES ('marca', 'I')");
        // Without substituir, a second run into the same folder must throw. The marker count of 1
        // then proves the file was not rebuilt.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, demo::CriarParDemo(dir.path(), Opcoes()));
        QCOMPARE(teste::Contar(r.origem, "TBGERLOGAUDITORIA"), 1); // left alone

        // With substituir set, the same path is reused and the file is regenerated. The marker is
        // gone (0), and the customer count is back to what the first run reported.
        auto substituir = Opcoes();
        substituir.substituir = true;
        const auto r2 = demo::CriarParDemo(dir.path(), substituir);
        QCOMPARE(r2.origem, r.origem);
        QCOMPARE(teste::Contar(r.origem, "TBGERLOGAUDITORIA"), 0);
        QCOMPARE(teste::Contar(r.origem, "TBUNICLIFOR"), r.linhasOrigem.at("TBUNICLIFOR"));
    }

    // Four bad scales (zero, negative, NaN, infinity), and a null date paired with a valid scale
    // of 0.02, so the date alone causes the refusal.
    void recusaOpcoesInvalidas_data() {
        QTest::addColumn<double>("escala");
        QTest::addColumn<QDate>("hoje");
        QTest::newRow("escala zero") << 0.0 << teste::kHojeDemo;
        QTest::newRow("escala negativa") << -1.0 << teste::kHojeDemo;
        QTest::newRow("escala não numérica") << std::nan("") << teste::kHojeDemo;
        QTest::newRow("escala infinita") << HUGE_VAL << teste::kHojeDemo;
        QTest::newRow("data inválida") << 0.02 << QDate();
    }
    void recusaOpcoesInvalidas() {
        QFETCH(double, escala);
        QFETCH(QDate, hoje);
        QTemporaryDir dir;
        // The target is a subfolder that does not exist yet. Finding no file there afterwards
        // shows the refusal comes before anything is written.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 demo::CriarParDemo(dir.path() + "/novo", Opcoes(escala, 7, hoje)));
        QVERIFY(!QFile::exists(dir.path() + "/novo/ORIGEM.db"));
        QVERIFY(!QFile::exists(dir.path() + "/novo/CONTINGENCIA.db"));
    }

    void criaAPastaQueFalta() {
        QTemporaryDir dir;
        // Two levels of missing folders, a and b, must be created, and the origin file must land
        // inside them with customers in it.
        const auto r = demo::CriarParDemo(dir.path() + "/a/b", Opcoes());
        QCOMPARE(QFileInfo(r.origem).absolutePath(), QDir(dir.path() + "/a/b").absolutePath());
        QVERIFY(teste::Contar(r.origem, "TBUNICLIFOR") > 0);
    }

    // Twice the scale, twice the rows; scale 1 is about 50,000 origin rows.
    void tamanhoSegueAEscala() {
        QTemporaryDir a, b;
        // At 0.2 the origin should hold about 0.2 × 50,000 = 10,000 rows, and 9,000 to 11,500 is
        // accepted. For example, 10,000 rows against 5,000 at scale 0.1 gives a ratio of 2.0,
        // inside the accepted 1.8 to 2.1.
        const qint64 dez = Total(demo::CriarParDemo(a.path(), Opcoes(0.1)).linhasOrigem);
        const qint64 vinte = Total(demo::CriarParDemo(b.path(), Opcoes(0.2)).linhasOrigem);
        QVERIFY2(vinte > 9000 && vinte < 11500, qPrintable(QString::number(vinte)));
        const double razao = double(vinte) / double(dez);
        QVERIFY2(razao > 1.8 && razao < 2.1, qPrintable(QString::number(razao)));
    }
};

// Runs the tests under a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TstGeradorDemo)
#include "tst_GeradorDemo.moc"
