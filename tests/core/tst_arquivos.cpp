/*
 * Tests GravarArquivoTexto, which replaces a file's whole content with text encoded as UTF-8
 * without a byte-order mark. The rows cover a new file, a longer file cut down, empty text and
 * characters outside the basic plane. A target in a missing folder must throw db::DbError naming
 * the path, with class name "EFCreateError", and must create nothing.
 */
#include "core/arquivos.h"
#include "db/db_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zuk;

namespace {

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstArquivos : public QObject {
    Q_OBJECT

private slots:
    void textoEmUtf8SemMarca_data() {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("bytes");
        // QuebraLinha supplies the line break, which the expected bytes show as "\r\n"; each
        // accented letter becomes two UTF-8 bytes.
        QTest::newRow("new file") << QString()
                                  << QStringLiteral("UPDATE T SET A = 'ação'") + QuebraLinha
                                  << QByteArray("UPDATE T SET A = 'a\xc3\xa7\xc3\xa3o'\r\n");
        QTest::newRow("longer file replaced")
            << QString(500, QLatin1Char('x')) << QStringLiteral("curto") << QByteArray("curto");
        // Empty text must leave a zero-length file, not the old content.
        QTest::newRow("empty text") << QStringLiteral("antigo") << QString() << QByteArray();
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
        // A null QString marks rows with no previous file; an empty one would still write a file.
        if (!anterior.isNull())
            GravarArquivoTexto(arquivo, anterior);
        GravarArquivoTexto(arquivo, texto);
        QCOMPARE(lerArquivo(arquivo), bytes);
    }

    void pastaFaltandoFalha() {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("logs/log.txt"));
        try {
            GravarArquivoTexto(arquivo, QStringLiteral("x"));
            // QFAIL returns from the test, so reaching this line means no exception was thrown.
            QFAIL("a file in a missing folder was reported as written");
        } catch (const db::DbError& e) {
            QVERIFY2(e.message().contains(arquivo), qPrintable(e.message()));
            QCOMPARE(e.className(), QStringLiteral("EFCreateError"));
        }
        QVERIFY(!QFile::exists(arquivo));
    }
};

QTEST_GUILESS_MAIN(TstArquivos)
#include "tst_arquivos.moc"
