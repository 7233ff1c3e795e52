/*
 * Tests the start-up helpers: reading the command line into four switches, creating the logs
 * folder, and the file version string. The argument rows show that only the first argument sets
 * the debug switches and only the second sets the log switches. Each switch has an exact form and
 * a form that ignores case, and neither form trims blanks. The logs folder always sits next to the
 * executable. init and cleanup remove whatever is at that path, so a folder made by one row cannot
 * make a later row pass.
 */
#include "core/uGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace zuk;

namespace {

// Resolved from the executable's folder, not the working directory, which is the placement the
// folder test expects.
QString pastaLogs() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/logs");
}

// The blocking test leaves a plain file at this path, so a file has to be removed as well as a
// directory.
void apagarPastaLogs() {
    const QFileInfo info(pastaLogs());
    if (info.isDir())
        QDir(pastaLogs()).removeRecursively();
    else if (info.exists())
        QFile::remove(pastaLogs());
}

} // namespace

class TstInicio : public QObject {
    Q_OBJECT

private slots:
    void init() { apagarPastaLogs(); }
    void cleanup() { apagarPastaLogs(); }

    void argumentos_data() {
        QTest::addColumn<QStringList>("linha");
        QTest::addColumn<bool>("debugExato");
        QTest::addColumn<bool>("debugMaiusculo");
        QTest::addColumn<bool>("logExato");
        QTest::addColumn<bool>("logMaiusculo");
        QTest::newRow("none") << QStringList{} << false << false << false << false;
        QTest::newRow("DEBUG") << QStringList{"DEBUG"} << true << true << false << false;
        QTest::newRow("DEBUG LOG") << QStringList{"DEBUG", "LOG"} << true << true << true << true;
        QTest::newRow("debug LOG") << QStringList{"debug", "LOG"} << false << true << true << true;
        // Traced: "Debug" equals DEBUG only when case is ignored, so only debugMaiusculo is set;
        // "log" gives only logMaiusculo in the same way.
        QTest::newRow("Debug log") << QStringList{"Debug", "log"} << false << true << false << true;
        QTest::newRow("logs alone") << QStringList{"X", "LOG"} << false << false << true << true;
        // An empty first argument sets nothing, and the second argument is still read on its own.
        QTest::newRow("empty first, Log")
            << QStringList{"", "Log"} << false << false << false << true;
        // A LOG in first position counts for nothing, because the log switches look only at the
        // second argument.
        QTest::newRow("LOG first means nothing")
            << QStringList{"LOG"} << false << false << false << false;
        // The leading and trailing blanks make both the exact and the case-blind comparisons fail.
        QTest::newRow("blanks are not folded")
            << QStringList{" DEBUG", "LOG "} << false << false << false << false;
        // Arguments after the second are not read, so the repeated DEBUG here changes nothing.
        QTest::newRow("third and later ignored")
            << QStringList{"DEBUG", "LOG", "DEBUG", "x"} << true << true << true << true;
    }
    void argumentos() {
        QFETCH(QStringList, linha);
        QFETCH(bool, debugExato);
        QFETCH(bool, debugMaiusculo);
        QFETCH(bool, logExato);
        QFETCH(bool, logMaiusculo);
        const Argumentos a = LerArgumentos(linha);
        QCOMPARE(a.debugExato(), debugExato);
        QCOMPARE(a.debugMaiusculo(), debugMaiusculo);
        QCOMPARE(a.logExato(), logExato);
        QCOMPARE(a.logMaiusculo(), logMaiusculo);
    }

    void pastaLogs_data() {
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<bool>("criada");
        // Only the exact LOG creates the folder, even though "log" and "Log" still set
        // logMaiusculo.
        QTest::newRow("LOG") << "LOG" << true;
        QTest::newRow("log") << "log" << false;
        QTest::newRow("Log") << "Log" << false;
        QTest::newRow("none") << "" << false;
    }
    void pastaLogs() {
        QFETCH(QString, segundo);
        QFETCH(bool, criada);
        // From another working directory: the folder goes next to the executable all the same.
        const QString antes = QDir::currentPath();
        // Running from the temporary folder shows that the path is not taken from the working
        // directory.
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        CriarPastaLogs(Argumentos{QStringLiteral("X"), segundo});
        // Restored before the comparison, so a failed check cannot leave later tests in the
        // temporary folder.
        QDir::setCurrent(antes);
        // The slot of the same name hides the free helper, hence the global qualifier.
        QCOMPARE(QFileInfo(::pastaLogs()).isDir(), criada);
    }

    // A folder that already exists is left as it is: its earlier file keeps its content.
    void pastaLogsExistenteIntocada() {
        QVERIFY(QDir().mkpath(::pastaLogs()));
        QFile antigo(::pastaLogs() + QStringLiteral("/antigo.txt"));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("antes");
        antigo.close();
        CriarPastaLogs(Argumentos{QString(), QStringLiteral("LOG")});
        QVERIFY(antigo.open(QIODevice::ReadOnly));
        QCOMPARE(antigo.readAll(), QByteArray("antes"));
    }

    // A plain file in the folder's place makes creation impossible. The call must return without
    // throwing and leave the file as it was.
    void pastaLogsImpossivelESilenciosa() {
        QFile bloqueio(::pastaLogs());
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        CriarPastaLogs(Argumentos{QString(), QStringLiteral("LOG")});
        QVERIFY(QFileInfo(::pastaLogs()).isFile());
    }

    void versaoArquivo() {
        const QString versao = VersaoArquivo();
        // Four dot-separated groups of decimal digits, and nothing else.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                     .match(versao)
                     .hasMatch(),
                 qPrintable(versao));
        // The leading groups must be the project version given at build time.
        QVERIFY2(versao.startsWith(QStringLiteral(ZUK_VERSAO_PROJETO)), qPrintable(versao));
    }
};

// The GUI-less main still creates a QCoreApplication, which applicationDirPath needs.
QTEST_GUILESS_MAIN(TstInicio)
#include "tst_inicio.moc"
