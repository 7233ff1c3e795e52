/*
 * Tests GravarRegistro and LerRegistro against an INI settings file found under XDG_CONFIG_HOME,
 * which ctest sets. Each test deletes that file before and after it runs, and every read goes back
 * to the file, so a change made outside the program shows at once. Values must come back as the
 * exact text written. A missing key or value reads as an empty string, and reading never creates
 * the file or its folder. A value the store would read as a list or another type throws
 * std::runtime_error, and a failed write is silent.
 */
#include "apoio/EstadoProcesso.h"
#include "core/uGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <stdexcept>

using namespace zuk;

namespace {

// The folder holding the settings file; the tests treat its existence as the key existing.
QString PastaOrganizacao() {
    return QFileInfo(teste::ArquivoConfiguracoes()).absolutePath();
}

// Writes raw bytes past QSettings to stand for an edit by hand; the folder is made first because
// init deletes the configuration.
void GravarArquivo(const QByteArray& conteudo) {
    QDir().mkpath(PastaOrganizacao());
    QFile f(teste::ArquivoConfiguracoes());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

} // namespace

class TstRegistro : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Never the developer's own settings.
        QVERIFY2(!qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"), "run under ctest");
        // The settings path must lie under that variable, so a run outside ctest cannot touch a
        // real user's file.
        QVERIFY(teste::ArquivoConfiguracoes().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    }
    void init() {
        teste::ReiniciarEstado();
        teste::ApagarConfiguracoes();
    }
    void cleanup() {
        teste::ApagarConfiguracoes();
        teste::ReiniciarEstado();
    }

    void idaEVolta_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("valor");
        QTest::newRow("origin name") << "an"
                                     << "OFICIAL";
        QTest::newRow("host as an address") << "ah"
                                            << "192.168.0.10";
        QTest::newRow("empty text") << "bn"
                                    << "";
        QTest::newRow("comma and blank") << "bh"
                                         << "SRV, 2";
        // The store gives a leading @ a special meaning, yet the written text must still come back
        // unchanged.
        QTest::newRow("store's own markers") << "User"
                                             << "@ByteArray(x) @Variant(y) @@z";
        QTest::newRow("backslashes and quotes") << "an"
                                                << "C:\\dados\\\"x\" 'y'";
        QTest::newRow("equals and semicolons") << "an"
                                               << "a=b;c=[d]";
        QTest::newRow("blanks kept") << "an"
                                     << "  ESPAÇO  ";
        QTest::newRow("non-ASCII") << "User"
                                   << "JOÃO ÇÉÜ ñ 日本";
        QTest::newRow("line breaks") << "User"
                                     << "l1\nl2\r\nl3";
        QTest::newRow("long text") << "an" << QString(5000, QLatin1Char('Z'));
    }
    void idaEVolta() {
        QFETCH(QString, nome);
        QFETCH(QString, valor);
        GravarRegistro(nome, valor);
        QVERIFY(QFileInfo::exists(teste::ArquivoConfiguracoes()));
        // For example, "SRV, 2" must return as one string, not as the two-item list that an
        // unquoted comma gives in QSettings.
        QCOMPARE(LerRegistro(kChaveRegistro, nome), valor);
        // Another program reading the same store sees the same text.
        QCOMPARE(
            QSettings(teste::ArquivoConfiguracoes(), QSettings::IniFormat).value(nome).toString(),
            valor);
    }

    void valoresIndependentes() {
        GravarRegistro(QStringLiteral("an"), QStringLiteral("A"));
        GravarRegistro(QStringLiteral("ah"), QStringLiteral("B"));
        // Rewriting one value replaces it without disturbing the other.
        GravarRegistro(QStringLiteral("an"), QStringLiteral("C"));
        QCOMPARE(LerRegistro(kChaveRegistro, QStringLiteral("an")), QStringLiteral("C"));
        QCOMPARE(LerRegistro(kChaveRegistro, QStringLiteral("ah")), QStringLiteral("B"));
        // Value names are distinct as written.
        QCOMPARE(LerRegistro(kChaveRegistro, QStringLiteral("bn")), QString());
    }

    void semChaveNemValor_data() {
        QTest::addColumn<bool>("chaveExiste");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("nome");
        QTest::newRow("first start") << false << kChaveRegistro << "an";
        QTest::newRow("first start, user") << false << kChaveRegistro << "User";
        QTest::newRow("value missing") << true << kChaveRegistro << "bh";
        // A key other than kChaveRegistro reads as empty even when the file exists.
        QTest::newRow("another key") << true << "\\Software\\Orvane\\OUTRO"
                                     << "an";
    }
    void semChaveNemValor() {
        QFETCH(bool, chaveExiste);
        QFETCH(QString, chave);
        QFETCH(QString, nome);
        if (chaveExiste)
            GravarRegistro(QStringLiteral("an"), QStringLiteral("X"));
        QCOMPARE(LerRegistro(chave, nome), QString());
        // Reading never creates the key.
        QCOMPARE(QFileInfo::exists(teste::ArquivoConfiguracoes()), chaveExiste);
        QCOMPARE(QFileInfo::exists(PastaOrganizacao()), chaveExiste);
    }

    void nadaEmCache() {
        GravarRegistro(QStringLiteral("an"), QStringLiteral("ANTES"));
        QCOMPARE(LerRegistro(kChaveRegistro, QStringLiteral("an")), QStringLiteral("ANTES"));
        // Changed behind the program's back (by hand, or by another copy of the program).
        GravarArquivo("[General]\nan=DEPOIS DA MUDANCA\n");
        QCOMPARE(LerRegistro(kChaveRegistro, QStringLiteral("an")),
                 QStringLiteral("DEPOIS DA MUDANCA"));
        // Deleting the file must also show at once, as an empty read.
        teste::ApagarConfiguracoes();
        QCOMPARE(LerRegistro(kChaveRegistro, QStringLiteral("an")), QString());
    }

    void valorQueNaoETexto_data() {
        QTest::addColumn<QByteArray>("conteudo");
        // Each row is valid INI that QSettings reads as a list, a byte array or a rectangle
        // instead of a string, so LerRegistro must throw rather than convert.
        QTest::newRow("list") << QByteArray("[General]\nan=SRV, 2\n");
        QTest::newRow("bytes") << QByteArray("[General]\nan=@ByteArray(\\x1\\x2)\n");
        QTest::newRow("other type") << QByteArray("[General]\nan=@Rect(0 0 1 1)\n");
    }
    void valorQueNaoETexto() {
        QFETCH(QByteArray, conteudo);
        GravarArquivo(conteudo);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, LerRegistro(kChaveRegistro, "an"));
        // The other values of the key still read.
        GravarRegistro(QStringLiteral("ah"), QStringLiteral("HOST"));
        QCOMPARE(LerRegistro(kChaveRegistro, QStringLiteral("ah")), QStringLiteral("HOST"));
    }

    void gravacaoImpossivelESilenciosa() {
        // A plain file where the key's folder should be: the key cannot be created.
        QDir().mkpath(QFileInfo(PastaOrganizacao()).absolutePath());
        QFile bloqueio(PastaOrganizacao());
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();

        // No exception is expected here; the value is lost, and the read below finds nothing.
        GravarRegistro(QStringLiteral("an"), QStringLiteral("PERDIDO"));
        QCOMPARE(LerRegistro(kChaveRegistro, QStringLiteral("an")), QString());
        QVERIFY(QFileInfo(PastaOrganizacao()).isFile());
    }
};

QTEST_GUILESS_MAIN(TstRegistro)
#include "tst_Registro.moc"
