/*
 * Tests GravarArquivoTexto, the log writer: text goes out as UTF-8 with no byte order mark and
 * fully replaces any earlier content. A path in a missing folder or a path that is already a link
 * must raise ErroArquivo of class "EFCreateError", with the path in its message, and must leave
 * nothing behind. The written file must end up readable only by its owner. Each test works in its
 * own QTemporaryDir, and init and cleanup reset process state through teste::ReiniciarEstado so
 * one test's global settings never reach the next.
 */
#include "apoio/EstadoProcesso.h"
#include "core/Arquivos.h"
#include "core/Falhas.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace zuk;

namespace {

// Returns an empty array when the file cannot be opened, so a file that was never created compares
// equal to empty content; the dangling-link row relies on this.
QByteArray LerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstArquivos : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    void textoEmUtf8SemMarca_data() {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("bytes");
        // The expected bytes show kQuebraLinha written as CR LF and the accented letters as
        // two-byte UTF-8 sequences.
        QTest::newRow("new file") << QString()
                                  << QStringLiteral("UPDATE T SET A = 'ação'") + kQuebraLinha
                                  << QByteArray("UPDATE T SET A = 'a\xc3\xa7\xc3\xa3o'\r\n");
        // A 500-character file replaced by five bytes must shrink to exactly "curto", so the
        // writer must truncate and not overwrite in place, which would leave trailing x's.
        QTest::newRow("longer file replaced")
            << QString(500, QLatin1Char('x')) << QStringLiteral("curto") << QByteArray("curto");
        // Writing an empty text over "antigo" must leave a zero-byte file, not the old content.
        QTest::newRow("empty text") << QStringLiteral("antigo") << QString() << QByteArray();
        // A character beyond the basic plane is a surrogate pair inside QString and must come out
        // as one four-byte UTF-8 sequence, not as two encoded halves.
        QTest::newRow("beyond the basic plane")
            << QString() << QString::fromUtf8("\xf0\x9f\x98\x80 \xe6\x97\xa5")
            << QByteArray("\xf0\x9f\x98\x80 \xe6\x97\xa5");
    }
    void textoEmUtf8SemMarca() {
        QFETCH(QString, anterior);
        QFETCH(QString, texto);
        QFETCH(QByteArray, bytes);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("log.txt"));
        // A null anterior means no earlier file; in the "empty text" row the null value is in
        // texto instead, and that text is still written.
        if (!anterior.isNull())
            GravarArquivoTexto(arquivo, anterior);
        GravarArquivoTexto(arquivo, texto);
        QCOMPARE(LerArquivo(arquivo), bytes);
    }

    void pastaFaltandoFalha() {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        // The "logs" subfolder is never created, and the writer is expected not to create it.
        const QString arquivo = pasta.filePath(QStringLiteral("logs/log.txt"));
        try {
            GravarArquivoTexto(arquivo, QStringLiteral("x"));
            QFAIL("a file in a missing folder was reported as written");
        } catch (const ErroArquivo& e) {
            QVERIFY2(e.mensagem().contains(arquivo), qPrintable(e.mensagem()));
            QCOMPARE(e.classe(), QStringLiteral("EFCreateError"));
        }
        QVERIFY(!QFile::exists(arquivo));
    }

    // A link planted where a log file goes (a shared working folder) must not make the run
    // write through it: the link is an error, and what it leads to stays as it was.
    void ligacaoNaoESeguida_data() {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("symbolic link to a file") << "simbolica";
        QTest::newRow("symbolic link to nothing yet") << "pendente";
        QTest::newRow("hard link") << "fisica";
    }
    void ligacaoNaoESeguida() {
#ifndef Q_OS_UNIX
        QSKIP("links are made with POSIX calls");
#else
        QFETCH(QString, tipo);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString alvo = pasta.filePath(QStringLiteral("alvo.txt"));
        const QString arquivo = pasta.filePath(QStringLiteral("logErro_UP_DBA.T_1.txt"));
        // In the dangling case alvo is never created, so the writer must not create it by
        // following the link.
        if (tipo != QLatin1String("pendente")) {
            QFile f(alvo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("precioso");
        }
        const QByteArray de = QFile::encodeName(alvo);
        const QByteArray para = QFile::encodeName(arquivo);
        // For the hard link, the log path and alvo are two names for one file, so any write would
        // change alvo's bytes.
        QCOMPARE(tipo == QLatin1String("fisica") ? ::link(de, para) : ::symlink(de, para), 0);
        try {
            GravarArquivoTexto(arquivo, QStringLiteral("relatório"));
            QFAIL("the log was written through a link");
        } catch (const ErroArquivo& e) {
            QVERIFY2(e.mensagem().contains(arquivo), qPrintable(e.mensagem()));
            QVERIFY2(e.mensagem().contains(QStringLiteral("ligação")), qPrintable(e.mensagem()));
            QCOMPARE(e.classe(), QStringLiteral("EFCreateError"));
        }
        // Whatever alvo held must be unchanged: "precioso" for the two kinds of link to a file,
        // and still absent for the dangling link.
        QCOMPARE(LerArquivo(alvo),
                 tipo == QLatin1String("pendente") ? QByteArray() : QByteArray("precioso"));
        QCOMPARE(QFile::exists(alvo), tipo != QLatin1String("pendente"));
#endif
    }

    // Logs carry the rows' data: only the user who ran ZUK reads them, a replaced file too.
    void somenteODonoLe_data() {
        QTest::addColumn<bool>("existia");
        QTest::newRow("new file") << false;
        QTest::newRow("file readable by all replaced") << true;
    }
    void somenteODonoLe() {
#ifndef Q_OS_UNIX
        QSKIP("POSIX permissions");
#else
        QFETCH(bool, existia);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("log.txt"));
        if (existia) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antigo e mais longo");
            f.close();
            // Mode 0644 makes the old file readable by everyone, so the test shows whether
            // replacing it narrows the mode.
            QVERIFY(::chmod(QFile::encodeName(arquivo), 0644) == 0);
        }
        // Clearing the umask means a 0600 result cannot come from the process mask removing bits;
        // the old mask is restored right after so later tests are unaffected.
        const mode_t antes = ::umask(0);
        GravarArquivoTexto(arquivo, QStringLiteral("novo"));
        ::umask(antes);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(arquivo), &st), 0);
        // Only the owner's read and write bits may remain, both for a new file and for a replaced
        // one.
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QCOMPARE(LerArquivo(arquivo), QByteArray("novo"));
#endif
    }
};

QTEST_GUILESS_MAIN(TstArquivos)
#include "tst_Arquivos.moc"
