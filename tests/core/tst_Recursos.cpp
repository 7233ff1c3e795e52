/*
 * Tests ExtrairRecurso, which copies a Qt resource to a file path only when that file is missing,
 * and ExtrairBibliotecas, which places the build's bundled files the same way. Each test gets a
 * fresh temporary folder and reset state in init. cleanup returns to the starting directory and
 * gives the owner full rights on the folder before deleting it. Failures are expected as
 * std::runtime_error, with no file left at the target.
 */
#include "apoio/EstadoProcesso.h"
#include "core/uGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace zuk;

namespace {

// A missing or unreadable file reads as an empty array, which looks the same as an empty file;
// gravaQuandoFalta checks isFile first for that reason.
QByteArray LerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY or QCOMPARE here returns only from this helper, so the failure is recorded but
// the calling test keeps running.
void Gravar(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(dados), dados.size());
}

} // namespace

class TstRecursos : public QObject {
    Q_OBJECT

    QString m_inicial;
    // Held by pointer so that init can make a new folder for each test and cleanup can delete it,
    // instead of one folder serving the whole class.
    std::unique_ptr<QTemporaryDir> m_pasta;

    QString caminho(const QString& nome) const { return m_pasta->filePath(nome); }

private slots:
    void initTestCase() { m_inicial = QDir::currentPath(); }
    void init() {
        teste::ReiniciarEstado();
        m_pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pasta->isValid());
    }
    void cleanup() {
        // Leaves the temporary folder before it is removed below, since some tests make it the
        // working directory.
        QDir::setCurrent(m_inicial);
        // Restores owner rights on the temporary folder itself so that it can be deleted.
        QFile::setPermissions(m_pasta->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_pasta.reset();
        teste::ReiniciarEstado();
    }

    void gravaQuandoFalta_data() {
        QTest::addColumn<QString>("recurso");
        QTest::addColumn<qint64>("tamanho");
        // The sizes must match the test resources exactly; the empty row checks that a zero-byte
        // resource still produces a file.
        QTest::newRow("more than two blocks") << "rc_teste_grande" << qint64(42980 * 62);
        QTest::newRow("less than a block") << "rc_teste_pequeno" << qint64(17);
        QTest::newRow("empty") << "rc_teste_vazio" << qint64(0);
    }
    void gravaQuandoFalta() {
        QFETCH(QString, recurso);
        QFETCH(qint64, tamanho);
        const QString arquivo = caminho(QStringLiteral("dblgen12.dll"));
        ExtrairRecurso(recurso, arquivo);
        QVERIFY(QFileInfo(arquivo).isFile());
        const QByteArray escrito = LerArquivo(arquivo);
        QCOMPARE(escrito.size(), tamanho);
        // Compared byte for byte with the resource itself, read through the ":/" prefix.
        QCOMPARE(escrito, LerArquivo(QStringLiteral(":/") + recurso));
    }

    void relativoAoDiretorioDeTrabalho() {
        QVERIFY(QDir::setCurrent(m_pasta->path()));
        // A relative target resolves against the working directory, which here is the temporary
        // folder.
        ExtrairRecurso(QStringLiteral("rc_teste_pequeno"), QStringLiteral("dbodbc12.dll"));
        QCOMPARE(LerArquivo(caminho(QStringLiteral("dbodbc12.dll"))),
                 QByteArray("cliente de teste\n"));
    }

    void arquivoExistenteIntocado_data() {
        QTest::addColumn<QByteArray>("existente");
        QTest::newRow("damaged, shorter") << QByteArray("\x4d\x5a\x00", 3);
        QTest::newRow("empty") << QByteArray();
        // 3 * 1048576 = 3145728 bytes, longer than rc_teste_grande (42980 * 62 = 2664760). The
        // file must be kept anyway, so a size mismatch never triggers a rewrite.
        QTest::newRow("longer, newer client") << QByteArray(3 * 1048576, 'n');
    }
    void arquivoExistenteIntocado() {
        QFETCH(QByteArray, existente);
        const QString arquivo = caminho(QStringLiteral("dblgen12.dll"));
        Gravar(arquivo, existente);
        // The modification time shows the file was not rewritten, not even with identical bytes.
        const QDateTime quando = QFileInfo(arquivo).lastModified();
        ExtrairRecurso(QStringLiteral("rc_teste_grande"), arquivo);
        QCOMPARE(LerArquivo(arquivo), existente);
        QCOMPARE(QFileInfo(arquivo).lastModified(), quando);
    }

    void recursoInexistente_data() {
        QTest::addColumn<bool>("arquivoExiste");
        QTest::newRow("file missing") << false;
        QTest::newRow("file present") << true;
    }
    void recursoInexistente() {
        QFETCH(bool, arquivoExiste);
        const QString arquivo = caminho(QStringLiteral("dblgen12.dll"));
        if (arquivoExiste)
            Gravar(arquivo, "antigo");
        // A missing resource throws, and an existing file at the target keeps its content.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 ExtrairRecurso(QStringLiteral("rc_nao_existe"), arquivo));
        QCOMPARE(QFileInfo::exists(arquivo), arquivoExiste);
        if (arquivoExiste)
            QCOMPARE(LerArquivo(arquivo), QByteArray("antigo"));
    }

    void pastaSemEscrita_data() {
        QTest::addColumn<QString>("situacao");
        QTest::newRow("folder missing") << "faltando";
        QTest::newRow("a file where the folder should be") << "arquivo";
        QTest::newRow("read-only folder") << "somenteLeitura";
    }
    void pastaSemEscrita() {
        QFETCH(QString, situacao);
        const QString pasta = caminho(QStringLiteral("pasta"));
        if (situacao == QLatin1String("arquivo")) {
            Gravar(pasta, "x");
        } else if (situacao == QLatin1String("somenteLeitura")) {
#ifdef Q_OS_UNIX
            // Permission bits do not stop the superuser, so the read-only row could not fail under
            // that user.
            if (geteuid() == 0)
                QSKIP("the superuser writes into read-only folders");
#endif
            QVERIFY(QDir().mkpath(pasta));
            QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QString arquivo = pasta + QStringLiteral("/dblgen12.dll");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 ExtrairRecurso(QStringLiteral("rc_teste_pequeno"), arquivo));
        QVERIFY(!QFileInfo::exists(arquivo));
        // The "pasta" subfolder needs its own restore; cleanup only resets the temporary folder
        // itself.
        if (situacao == QLatin1String("somenteLeitura"))
            QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Without the vendor's files in the build there is nothing to place; with them, each file
    // is placed only when missing.
    void bibliotecas() {
        QVERIFY(QDir::setCurrent(m_pasta->path()));
        // A file already present must be left as it is, even when its content matches no resource.
        Gravar(caminho(QStringLiteral("dbodbc12.dll")), "colocado a mao");
        ExtrairBibliotecas();
        QCOMPARE(LerArquivo(caminho(QStringLiteral("dbodbc12.dll"))), QByteArray("colocado a mao"));
        // Whether the bundled resource exists depends on the build, so the test checks whichever
        // case applies.
        if (QFile::exists(QStringLiteral(":/rc_dblgen"))) {
            QCOMPARE(LerArquivo(caminho(QStringLiteral("dblgen12.dll"))),
                     LerArquivo(QStringLiteral(":/rc_dblgen")));
        } else {
            QCOMPARE(QDir(m_pasta->path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("dbodbc12.dll")});
        }
    }
};

QTEST_GUILESS_MAIN(TstRecursos)
#include "tst_Recursos.moc"
