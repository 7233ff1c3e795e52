// zukdemo as people run it: what it prints, what it refuses, and its exit codes.
#include "apoio/EstadoProcesso.h"
#include "apoio/ParDemo.h"

#include <QProcess>
#include <QtTest>

namespace {

// Outcome of one run. codigo stays -1 when the process did not finish within the wait or did not
// end normally. saida and erros hold standard output and standard error, decoded as UTF-8.
struct Execucao {
    int codigo = -1;
    QString saida, erros;
};

// Starts the program at ZUKDEMO_EXE with these arguments and waits up to 60 s. On a timeout it
// returns at once with codigo -1 and empty texts, without reading any output.
Execucao Executar(const QStringList& argumentos) {
    QProcess p;
    p.start(QStringLiteral(ZUKDEMO_EXE), argumentos);
    Execucao e;
    if (!p.waitForFinished(60000))
        return e;
    // A crash maps to -1, so it can never pass for an expected exit code of 0, 1 or 2.
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}

} // namespace

class TstProgramaDemo : public QObject {
    Q_OBJECT

private slots:
    // Every test starts and ends with teste::ReiniciarEstado(), so no test depends on what the one
    // before it left.
    void init() { zuk::teste::ReiniciarEstado(); }
    void cleanup() { zuk::teste::ReiniciarEstado(); }
    // Fixed seed and date make the run repeatable. At scale 0.02 the output must name both files
    // and report 100 rows in TBUNICLIFOR. It must have exactly two TOTAL lines and a time with two
    // decimals.
    void criaEImprimeOQueFez() {
        QTemporaryDir dir;
        const QStringList args = {"criar",     "--pasta", dir.path(), "--escala",  "0.02",
                                  "--semente", "5",       "--hoje",   "2026-06-15"};
        const Execucao e = Executar(args);
        QCOMPARE(e.codigo, 0);
        QVERIFY(e.saida.contains(dir.path() + "/ORIGEM.db"));
        QVERIFY(e.saida.contains(dir.path() + "/CONTINGENCIA.db"));
        QVERIFY(e.saida.contains(QRegularExpression("TBUNICLIFOR +100\\n")));
        QCOMPARE(e.saida.count(QRegularExpression("TOTAL +\\d+\\n")), 2);
        QVERIFY(e.saida.contains(QRegularExpression("Tempo: \\d+\\.\\d\\d s")));
        // The count is read from the file itself, not only from what was printed.
        QCOMPARE(zuk::teste::Contar(dir.path() + "/ORIGEM.db", "TBUNICLIFOR"), 100);

        // a second run keeps the files, unless told to replace them
        zuk::teste::Executar(dir.path() + "/ORIGEM.db", "DELETE FROM TBUNICLIFOR");
        // The table was emptied just before, so a rerun that rewrote the file would show 100
        // again. A refusal must exit 1 and leave the count at 0.
        const Execucao recusa = Executar(args);
        QCOMPARE(recusa.codigo, 1);
        QVERIFY(recusa.erros.contains("já existe"));
        QCOMPARE(zuk::teste::Contar(dir.path() + "/ORIGEM.db", "TBUNICLIFOR"), 0);
        // With --substituir the files are recreated, and the count returns to 100.
        QCOMPARE(Executar(args + QStringList{"--substituir"}).codigo, 0);
        QCOMPARE(zuk::teste::Contar(dir.path() + "/ORIGEM.db", "TBUNICLIFOR"), 100);
    }

    // Each row pairs arguments with a fragment that must appear on standard error.
    void recusaArgumentosErrados_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem comando") << QStringList{} << "comando desconhecido";
        QTest::newRow("outro comando")
            << QStringList{"apagar", "--pasta", "x"} << "comando desconhecido";
        QTest::newRow("sem pasta") << QStringList{"criar", "--escala", "1"} << "informe --pasta";
        QTest::newRow("opção desconhecida") << QStringList{"criar", "--pasta", "x", "--rapido", "1"}
                                            << "opção desconhecida: --rapido";
        QTest::newRow("escala não numérica")
            << QStringList{"criar", "--pasta", "x", "--escala", "um"}
            << "valor inválido para --escala: um";
        QTest::newRow("data inválida")
            << QStringList{"criar", "--pasta", "x", "--hoje", "2026-02-30"}
            << "valor inválido para --hoje: 2026-02-30";
        QTest::newRow("valor faltando")
            << QStringList{"criar", "--pasta"} << "falta o valor de --pasta";
    }
    void recusaArgumentosErrados() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        QTemporaryDir dir;
        QProcess p;
        // The working directory is a fresh temporary one. A relative --pasta such as "x" would
        // land there, so the last check proves that refused arguments create nothing.
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(ZUKDEMO_EXE), argumentos);
        QVERIFY(p.waitForFinished(60000));
        // Argument errors exit with 2, apart from the 1 used for refusals after parsing, such as
        // an existing file or a zero scale.
        QCOMPARE(p.exitCode(), 2);
        const QString erros = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(erros.contains(mensagem), qPrintable(erros));
        // The usage line is printed with every argument error, whatever the specific message.
        QVERIFY(erros.contains("Uso: zukdemo criar --pasta DIR"));
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    // "0" is numeric, so it gets past parsing. It is then refused with exit code 1 and its own
    // message, and ORIGEM.db is never written.
    void escalaZeroERecusadaComMensagem() {
        QTemporaryDir dir;
        const Execucao e = Executar({"criar", "--pasta", dir.path(), "--escala", "0"});
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erros.contains("A escala deve ser um número maior que zero."),
                 qPrintable(e.erros));
        QVERIFY(!QFile::exists(dir.path() + "/ORIGEM.db"));
    }
};

QTEST_GUILESS_MAIN(TstProgramaDemo)
#include "tst_ProgramaDemo.moc"
