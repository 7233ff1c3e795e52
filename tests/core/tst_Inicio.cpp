/*
 * Tests the start-up helpers. LerArgumentos turns a command line into four flags, CriarPastaLogs
 * makes the "logs" folder in the working directory, and VersaoArquivo returns a dotted version
 * string. Each test begins and ends with reset process state and no "logs" entry beside the
 * executable, so a leftover folder from one row cannot make the next row pass. The folder tests
 * switch into a temporary folder through NaPasta, and that scope closes before any check.
 */
#include "apoio/EstadoProcesso.h"
#include "core/uGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zuk;

namespace {

// Beside the executable: where the folder is no longer made.
QString CaminhoPastaLogs() {
    // Resolved from the running test binary, so this path differs from the working-directory
    // "logs" that the folder tests expect.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/logs");
}

// The working directory changed for a scope.
class NaPasta {
public:
    // The previous directory is captured in the initialiser list, before setCurrent runs, so the
    // destructor can return to it.
    explicit NaPasta(const QString& pasta) : m_antes(QDir::currentPath()) {
        QDir::setCurrent(pasta);
    }
    // Runs on every exit from the scope, including one caused by an exception, so later tests
    // start from the original directory.
    ~NaPasta() { QDir::setCurrent(m_antes); }

private:
    QString m_antes;
};

// Handles either kind of entry at that path: a folder is removed with its contents, and a plain
// file is removed on its own.
void ApagarPastaLogs() {
    const QFileInfo info(CaminhoPastaLogs());
    if (info.isDir())
        QDir(CaminhoPastaLogs()).removeRecursively();
    else if (info.exists())
        QFile::remove(CaminhoPastaLogs());
}

} // namespace

class TstInicio : public QObject {
    Q_OBJECT

private slots:
    // Cleared on both sides of each test so that a folder from an earlier run or row cannot
    // satisfy the final check of pastaLogs.
    void init() {
        teste::ReiniciarEstado();
        ApagarPastaLogs();
    }
    void cleanup() {
        ApagarPastaLogs();
        teste::ReiniciarEstado();
    }

    // Each row gives a command line and the four expected flags. DEBUG counts only as the first
    // item and LOG only as the second. The "Exato" flags need the exact upper-case word, and the
    // "Maiusculo" flags compare after upper-casing, without trimming blanks. For example,
    // {"debug", "LOG"} gives debugExato false, debugMaiusculo true, and both log flags true.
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
        QTest::newRow("Debug log") << QStringList{"Debug", "log"} << false << true << false << true;
        QTest::newRow("logs alone") << QStringList{"X", "LOG"} << false << false << true << true;
        QTest::newRow("empty first, Log")
            << QStringList{"", "Log"} << false << false << false << true;
        QTest::newRow("LOG first means nothing")
            << QStringList{"LOG"} << false << false << false << false;
        QTest::newRow("blanks are not folded")
            << QStringList{" DEBUG", "LOG "} << false << false << false << false;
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

    // The folder goes where the log files are written: "logs" of the working directory, even
    // when the program was started from another folder (nothing beside the executable). Any
    // letter case of "LOG" writes log files, so any makes the folder.
    void pastaLogs_data() {
        // segundo is the second command-line item; the first is fixed at "X" so it never counts as
        // DEBUG.
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<bool>("criada");
        QTest::newRow("LOG") << "LOG" << true;
        QTest::newRow("log") << "log" << true;
        QTest::newRow("Log") << "Log" << true;
        QTest::newRow("LOGS") << "LOGS" << false;
        QTest::newRow("none") << "" << false;
    }
    void pastaLogs() {
        QFETCH(QString, segundo);
        QFETCH(bool, criada);
        // QTemporaryDir removes itself when the test ends, taking any folder made inside it.
        QTemporaryDir trabalho;
        QVERIFY(trabalho.isValid());
        {
            NaPasta pasta(trabalho.path());
            // The scope ends right after this call, so the working directory is restored before
            // the checks below resolve their paths.
            CriarPastaLogs(Argumentos{QStringLiteral("X"), segundo});
        }
        QCOMPARE(QFileInfo(trabalho.filePath(QStringLiteral("logs"))).isDir(), criada);
        // The :: qualifier selects the helper in this file's unnamed namespace; this proves
        // nothing was made beside the executable.
        QVERIFY(!QFileInfo::exists(::CaminhoPastaLogs()));
    }

    void pastaLogsExistenteIntocada() {
        QTemporaryDir trabalho;
        QVERIFY(trabalho.isValid());
        // An existing folder holding a file must keep that file's bytes after CriarPastaLogs runs
        // with LOG.
        QVERIFY(QDir(trabalho.path()).mkpath(QStringLiteral("logs")));
        QFile antigo(trabalho.filePath(QStringLiteral("logs/antigo.txt")));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("antes");
        antigo.close();
        {
            NaPasta pasta(trabalho.path());
            CriarPastaLogs(Argumentos{QString(), QStringLiteral("LOG")});
        }
        QVERIFY(antigo.open(QIODevice::ReadOnly));
        QCOMPARE(antigo.readAll(), QByteArray("antes"));
    }

    // Making the folder reports nothing; the check that follows it at start-up tells why.
    void pastaLogsImpossivelESilenciosa() {
        QTemporaryDir trabalho;
        QVERIFY(trabalho.isValid());
        // A plain file named "logs" occupies the path, so no folder can be made there; the call
        // must return without throwing and leave the file as it was.
        QFile bloqueio(trabalho.filePath(QStringLiteral("logs")));
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        {
            NaPasta pasta(trabalho.path());
            CriarPastaLogs(Argumentos{QString(), QStringLiteral("LOG")});
        }
        QVERIFY(QFileInfo(trabalho.filePath(QStringLiteral("logs"))).isFile());
    }

    void versaoArquivo() {
        const QString versao = VersaoArquivo();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                     .match(versao)
                     .hasMatch(),
                 qPrintable(versao));
        QVERIFY2(versao.startsWith(QStringLiteral(ZUK_VERSAO_PROJETO)), qPrintable(versao));
    }
};

QTEST_GUILESS_MAIN(TstInicio)
#include "tst_Inicio.moc"
