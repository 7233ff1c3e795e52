/*
 * Checks the built program from outside, as an installed tree and as a Debian package. Rodar runs
 * each external tool (cmake, groff, cpack, dpkg-deb, lintian, the packaged zukcli) with its output
 * merged and a time limit. Arquivos turns an install prefix into a sorted list of relative paths.
 * All installs share one QTemporaryDir that lives as long as the test object, and each install
 * goes to its own subfolder. instalacaoCompleta installs everything once per process through a
 * function-local static, then checks each data row against that one listing.
 */
#include "apoio/ParDemo.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Outcome of one external run. codigo stays -1 unless the process exited normally, so a crash or a
// timeout reads as a failure, the same as a nonzero exit.
struct Saida {
    int codigo = -1;
    QString texto; // stdout and stderr together
};

// Waits up to 300000 ms, that is five minutes. On timeout, or when the program cannot start, it
// returns -1 with a message naming the program and Qt's error string. An empty pasta keeps the
// test's own working directory.
Saida Rodar(const QString& programa, const QStringList& argumentos,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
            const QString& pasta = {}) {
    QProcess p;
    // Both streams go into one channel, so readAll returns them interleaved in one text, which the
    // callers print when an assertion fails.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(env);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, argumentos);
    if (!p.waitForFinished(300000))
        return {-1, QStringLiteral("%1 não terminou: %2").arg(programa, p.errorString())};
    // A crashed process counts as -1 whatever exitCode would report.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll())};
}

// Every regular file under raiz, in subdirectories too, as a path relative to raiz such as
// "bin/zuk".
QStringList Arquivos(const QString& raiz) {
    QStringList nomes;
    const QDir base(raiz);
    QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        nomes << base.relativeFilePath(it.next());
    // Sorting makes the result independent of directory iteration order, which lets componentes
    // compare it with a fixed QStringList.
    nomes.sort();
    return nomes;
}

} // namespace

class tst_Pacote : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString caminho(const QString& nome) const { return m_dir.filePath(nome); }

    // Runs cmake --install from the build tree into a subfolder of the temporary directory, and
    // extra can narrow it, e.g. to one component. If cmake fails, its output goes to the warning
    // log and an empty list is returned, so the callers' contains checks fail instead of reading a
    // half-made tree.
    QStringList instalar(const QString& prefixo, const QStringList& extra = {}) {
        const Saida s =
            Rodar(QStringLiteral(CMAKE_PROGRAMA),
                  QStringList{"--install", ZUK_PASTA_BUILD, "--prefix", caminho(prefixo)} + extra);
        if (s.codigo != 0)
            qWarning().noquote() << s.texto;
        return s.codigo == 0 ? Arquivos(caminho(prefixo)) : QStringList{};
    }

private slots:
    // One row per expected file, each with whether it must carry the execute bit: three programs
    // in bin, each with a gzipped manual page, the desktop file, eight icon sizes and six
    // documents, 21 rows in all.
    void instalacaoCompleta_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("executavel");
        for (const char* programa : {"zuk", "zukcli", "zukdemo"}) {
            QTest::newRow(programa) << QStringLiteral("bin/%1").arg(programa) << true;
            // The row name is formatted from the program, e.g. "zukcli.1".
            QTest::addRow("%s.1", programa)
                << QStringLiteral("share/man/man1/%1.1.gz").arg(programa) << false;
        }
        QTest::newRow("desktop") << "share/applications/zuk.desktop" << false;
        // Both %1 take the same side, so 48 gives share/icons/hicolor/48x48/apps/zuk.png.
        for (int lado : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("icone %d", lado)
                << QStringLiteral("share/icons/hicolor/%1x%1/apps/zuk.png").arg(lado) << false;
        for (const char* doc : {"README.md", "LICENSE", "copyright", "changelog.gz",
                                "exemplos/zuk-replicar.service", "exemplos/zuk-replicar.timer"})
            QTest::newRow(doc) << QStringLiteral("share/doc/zuk/%1").arg(doc) << false;
    }

    void instalacaoCompleta() {
        QFETCH(QString, arquivo);
        QFETCH(bool, executavel);
        // The static is initialised on the first row only, so the full install runs once for all
        // 21 rows. If that install failed, the list stays empty and every row fails.
        static const QStringList instalados = instalar(QStringLiteral("tudo"));
        // On failure the message prints the whole installed listing, so a misplaced or renamed
        // file can be spotted.
        QVERIFY2(instalados.contains(arquivo), qPrintable(instalados.join(QLatin1Char('\n'))));
        const QFileInfo info(caminho(QStringLiteral("tudo/") + arquivo));
        // A missing file also has size 0, so this rejects both absent and empty files.
        QVERIFY(info.size() > 0);
        // Equality, not just truthiness: programs must be executable, and pages, icons and
        // documents must not be.
        QCOMPARE(info.isExecutable(), executavel);
    }

    // The pages are read from the build tree's pacote folder in their uncompressed .1 form, not
    // the installed .gz.
    void paginasDeManual_data() {
        QTest::addColumn<QString>("pagina");
        for (const char* programa : {"zuk", "zukcli", "zukdemo"})
            QTest::newRow(programa) << QStringLiteral(ZUK_PASTA_BUILD "/pacote/%1.1").arg(programa);
    }

    // Each page reads without a single warning of the formatter (man shows what it can of a
    // broken page, so a fault would otherwise go unseen).
    void paginasDeManual() {
        QFETCH(QString, pagina);
        QProcess groff;
        // -man loads the man macros, -ww turns on every warning, -Tutf8 and -K utf8 set the output
        // device and input encoding, and -z discards the formatted output so only diagnostics
        // remain.
        groff.start(QStringLiteral("groff"), {"-man", "-ww", "-Tutf8", "-K", "utf8", "-z", pagina});
        QVERIFY(groff.waitForFinished(60000));
        QCOMPARE(groff.exitCode(), 0);
        // Comparing with an empty string puts any warning text into the failure message.
        QCOMPARE(QString::fromUtf8(groff.readAllStandardError()), QString());
    }

    // The demo apart from the program: a machine that only replicates needs no generator.
    void componentes() {
        // The programa component must hold zukcli but not zukdemo.
        const QStringList programa =
            instalar(QStringLiteral("programa"), {"--component", "programa"});
        QVERIFY(programa.contains(QStringLiteral("bin/zukcli")));
        QVERIFY(!programa.contains(QStringLiteral("bin/zukdemo")));
        // The demo component must be exactly these two files. The exact comparison relies on
        // Arquivos' sorted order, where "bin/" comes before "share/".
        QCOMPARE(instalar(QStringLiteral("demo"), {"--component", "demo"}),
                 (QStringList{"bin/zukdemo", "share/man/man1/zukdemo.1.gz"}));
    }

    // The package as it would be handed to the IT person: lintian passes it, and the zukcli it
    // holds runs on a demo pair from where dpkg-deb extracted it.
    void pacoteDebian() {
        // cpack runs with the build's own configuration and the DEB generator, writing into the
        // "pacote" subfolder.
        const Saida cpack = Rodar(QStringLiteral(CPACK_PROGRAMA),
                                  {"--config", ZUK_PASTA_BUILD "/CPackConfig.cmake", "-G", "DEB",
                                   "-B", caminho(QStringLiteral("pacote"))});
        QVERIFY2(cpack.codigo == 0, qPrintable(cpack.texto));
        // The expected name combines ZUK_VERSAO with the amd64 architecture, so a mismatch in
        // either shows up as a missing file along with cpack's output.
        const QString deb = caminho(QStringLiteral("pacote/zuk_%1_amd64.deb").arg(ZUK_VERSAO));
        QVERIFY2(QFileInfo::exists(deb), qPrintable(cpack.texto));

        // dpkg-deb -f prints only the Depends field, and each runtime package must appear in it as
        // a substring.
        const Saida depende = Rodar(QStringLiteral("dpkg-deb"), {"-f", deb, "Depends"});
        for (const char* pacote :
             {"libqt6core6", "libqt6widgets6", "libsqlite3-0", "libodbc2", "qt6-qpa-plugins"})
            QVERIFY2(depende.texto.contains(QLatin1String(pacote)), qPrintable(depende.texto));

        // lintian must exit 0 and print no line starting with "E: ". MultilineOption makes ^ match
        // at every line start. Lines with other prefixes do not fail the test.
        const Saida lintian = Rodar(QStringLiteral("lintian"), {deb});
        QVERIFY2(lintian.codigo == 0, qPrintable(lintian.texto));
        QVERIFY2(!lintian.texto.contains(QRegularExpression(QStringLiteral("^E: "),
                                                            QRegularExpression::MultilineOption)),
                 qPrintable(lintian.texto));

        const QString raiz = caminho(QStringLiteral("raiz"));
        // Unpacks the package's files into raiz without installing it, so the binary is run from
        // raiz/usr/bin.
        QCOMPARE(Rodar(QStringLiteral("dpkg-deb"), {"-x", deb, raiz}).codigo, 0);
        const QString zukcli = raiz + QStringLiteral("/usr/bin/zukcli");
        const Saida versao = Rodar(zukcli, {"--version"});
        QCOMPARE(versao.codigo, 0);
        QVERIFY2(versao.texto.contains(QLatin1String(ZUK_VERSAO)), qPrintable(versao.texto));

        // par stays alive until the end of the function, so the folder given as ZUK_DADOS exists
        // while zukcli runs.
        zuk::teste::ParDemo par;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZUK_DADOS"), par.pasta());
        // The working directory is the temporary directory's root, since caminho of an empty name
        // yields its path.
        const Saida verificar =
            Rodar(zukcli, {"--origem", "ORIGEM", "--destino", "CONTINGENCIA", "verificar"}, env,
                  caminho(QString()));
        QVERIFY2(verificar.codigo == 0, qPrintable(verificar.texto));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_Pacote)
#include "tst_Pacote.moc"
