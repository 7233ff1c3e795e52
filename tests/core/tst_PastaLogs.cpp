/*
 * Tests VerificarPastaLogs. It resolves "logs" against the working directory, creates the folder
 * when it is missing and writes a probe file there, throwing ErroArquivo when it cannot. Each row
 * prepares what stands at that path inside a temporary folder, switches into that folder, calls
 * the check and restores the directory before asserting. A usable path must end as a folder
 * holding only the logs that were already there. An unusable path must yield a message that begins
 * with the path in native separators.
 */
#include "apoio/EstadoProcesso.h"
#include "core/Falhas.h"
#include "core/PastaLogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zuk;

// The one check of the log folder: "logs" of the working directory, made when missing, and
// able to take a file; a clear error otherwise, before any log is due.
class TstPastaLogs : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    void verificar_data() {
        QTest::addColumn<QString>("antes"); // what stands at "logs" before
        QTest::addColumn<bool>("usavel");
        QTest::newRow("missing: made") << "nada" << true;
        QTest::newRow("a folder with older logs") << "pasta" << true;
        QTest::newRow("a file in its place") << "arquivo" << false;
        QTest::newRow("a link to nowhere") << "ligacao" << false;
    }
    void verificar() {
        QFETCH(QString, antes);
        QFETCH(bool, usavel);
        QTemporaryDir trabalho;
        QVERIFY(trabalho.isValid());
        const QString logs = trabalho.filePath(QStringLiteral("logs"));
        if (antes == QLatin1String("pasta")) {
            QVERIFY(QDir().mkpath(logs));
            QFile f(logs + QStringLiteral("/logErro_UP_DBA.T_1.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        } else if (antes == QLatin1String("arquivo")) {
            QFile f(logs);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (antes == QLatin1String("ligacao")) {
            // A symbolic link whose target folder does not exist, so the entry exists but is not a
            // directory.
            QVERIFY(QFile::link(trabalho.filePath(QStringLiteral("nenhuma/pasta")), logs));
        }
        const QString anterior = QDir::currentPath();
        QVERIFY(QDir::setCurrent(trabalho.path()));
        QString erro;
        // The error is caught into a string instead of propagating, so the working directory is
        // always restored on the next line.
        try {
            VerificarPastaLogs();
        } catch (const ErroArquivo& e) {
            erro = e.mensagem();
        }
        QDir::setCurrent(anterior);
        if (usavel) {
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
            QVERIFY(QFileInfo(logs).isDir());
            // the test file is gone, older logs stay
            QCOMPARE(QDir(logs).entryList(QDir::Files | QDir::Hidden),
                     antes == QLatin1String("pasta")
                         ? QStringList{QStringLiteral("logErro_UP_DBA.T_1.txt")}
                         : QStringList{});
        } else {
            // Only the opening of the message is matched, with the path in native separators, for
            // example backslashes on Windows.
            QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível usar a pasta de logs \"%1\"")
                                         .arg(QDir::toNativeSeparators(logs))),
                     qPrintable(erro));
            QVERIFY(!QFileInfo(logs).isDir());
        }
    }
};

QTEST_GUILESS_MAIN(TstPastaLogs)
#include "tst_PastaLogs.moc"
