// The window as a person drives it, on a real X server with a window manager: zuk started as a
// program, the login typed, F9 pressed five times in a burst, the boxes answered with the
// keyboard. Whatever the burst, exactly one run is recorded in the destination's history.

#include "apoio/ParDemo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>
#include <signal.h>

namespace {

// An X server of our own (Xvfb) with openbox, on a display the server finds free itself.
class ServidorX {
public:
    // A server and a window manager that do not get ready in time are stopped and started
    // again: on a loaded machine a start has been seen never to show a window.
    ServidorX() {
        for (int tentativa = 1; tentativa <= 3 && !iniciar(); ++tentativa) {
            m_relato += QStringLiteral("attempt %1: %2\n").arg(tentativa).arg(estado());
            parar();
            m_display.clear();
        }
        if (pronto() && !m_relato.isEmpty()) // started, but not at once: the log keeps why
            qWarning().noquote() << relato();
    }
    ~ServidorX() { parar(); }

    bool pronto() const { return !m_display.isEmpty() && m_wm.state() == QProcess::Running; }

    // The attempts to start, how the last one stands, and what the two programs printed, for a
    // failure's message.
    QString relato() const {
        QString texto = m_relato + estado();
        for (const char* nome : {"Xvfb.log", "openbox.log"}) {
            QFile f(m_registros.filePath(QLatin1String(nome)));
            if (f.open(QIODevice::ReadOnly))
                texto += QStringLiteral("\n%1: %2")
                             .arg(QLatin1String(nome), QString::fromUtf8(f.readAll().right(3000)));
        }
        return texto;
    }

    QProcessEnvironment ambiente() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        return env;
    }

    // Runs xdotool on this display; its output, or nothing when it failed.
    std::optional<QString> xdotool(const QStringList& argumentos) const {
        return xdotool(m_display, argumentos);
    }

private:
    bool iniciar() {
        // What the server and the window manager print goes to files: a pipe nobody reads
        // would fill up and stop the program in its write.
        m_xvfb.setStandardErrorFile(m_registros.filePath(QStringLiteral("Xvfb.log")),
                                    QIODevice::Append);
        m_wm.setStandardOutputFile(m_registros.filePath(QStringLiteral("openbox.log")),
                                   QIODevice::Append);
        m_wm.setStandardErrorFile(m_registros.filePath(QStringLiteral("openbox.log")),
                                  QIODevice::Append);
        // on a display the server finds free itself, written once it listens
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!m_xvfb.waitForStarted(10000))
            return false;
        QByteArray numero;
        for (int i = 0; i < 150 && !numero.contains('\n') && m_xvfb.state() == QProcess::Running;
             ++i) {
            m_xvfb.waitForReadyRead(100);
            numero += m_xvfb.readAllStandardOutput();
        }
        if (numero.trimmed().isEmpty())
            return false;
        const QString display = QLatin1Char(':') + QString::fromLatin1(numero.trimmed());
        for (int i = 0; i < 100 && m_xvfb.state() == QProcess::Running; ++i) {
            if (xdotool(display, {"getdisplaygeometry"}).has_value()) {
                m_display = display;
                break;
            }
            QThread::msleep(100);
        }
        if (m_display.isEmpty())
            return false;
        m_wm.setProcessEnvironment(ambiente());
        m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--debug")});
        if (!m_wm.waitForStarted(10000))
            return false;
        // managing windows once it tells the desktops
        for (int i = 0; i < 150 && m_wm.state() == QProcess::Running; ++i) {
            if (xdotool({"get_num_desktops"}).value_or(QString()).toInt() > 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    void parar() {
        for (QProcess* p : {&m_wm, &m_xvfb}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    QString estado() const {
        return QStringLiteral("display '%1', Xvfb %2, openbox %3")
            .arg(m_display)
            .arg(m_xvfb.state() == QProcess::Running ? "running" : "stopped")
            .arg(m_wm.state() == QProcess::Running ? "running" : "stopped");
    }

    static std::optional<QString> xdotool(const QString& display, const QStringList& argumentos) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), argumentos);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir m_registros;
    QProcess m_xvfb, m_wm;
    QString m_display;
    QString m_relato;
};

// The first visible window with this exact title, waiting up to `segundos`.
std::optional<QString> Janela(const ServidorX& x, const QString& titulo, int segundos) {
    for (int i = 0; i < segundos * 4; ++i) {
        const std::optional<QString> ids = x.xdotool(
            {"search", "--onlyvisible", "--name", QLatin1Char('^') + titulo + QLatin1Char('$')});
        if (ids && !ids->isEmpty())
            return ids->split(QLatin1Char('\n')).first();
        QThread::msleep(250);
    }
    return std::nullopt;
}

} // namespace

class TstJanelaX11 : public QObject {
    Q_OBJECT

private slots:
    void f9SeguidosFazemUmaReplicacao();
};

void TstJanelaX11::f9SeguidosFazemUmaReplicacao() {
    ServidorX x;
    QVERIFY2(x.pronto(), qPrintable(x.relato()));
    zuk::teste::ParDemo par;
    QTemporaryDir casa;
    QVERIFY(QDir(casa.path()).mkpath(QStringLiteral("config/Orvane")));
    {
        // The connection screen's two names, as a first visit leaves them.
        QFile ajustes(casa.filePath(QStringLiteral("config/Orvane/ZUK.conf")));
        QVERIFY(ajustes.open(QIODevice::WriteOnly));
        ajustes.write("[General]\nan=ORIGEM\nbn=CONTINGENCIA\n");
    }
    QProcessEnvironment env = x.ambiente();
    env.insert(QStringLiteral("ZUK_DRIVER"), QStringLiteral("SQLITE"));
    env.insert(QStringLiteral("ZUK_DADOS"), par.pasta());
    env.insert(QStringLiteral("HOME"), casa.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
    QProcess zuk;
    zuk.setProcessEnvironment(env);
    zuk.setWorkingDirectory(casa.path());
    zuk.setProcessChannelMode(QProcess::ForwardedChannels);
    zuk.start(QStringLiteral(ZUK_PROGRAMA), {});
    QVERIFY(zuk.waitForStarted(10000));

    // The login screen, typed as a person types: user, Tab, password, Tab to "Acessar", Enter.
    const std::optional<QString> janela = Janela(x, QStringLiteral("S"), 90);
    QVERIFY2(janela,
             qPrintable(QStringLiteral("windows shown: ") +
                        x.xdotool({"search", "--onlyvisible", "--name", ".", "getwindowname", "%@"})
                            .value_or(QStringLiteral("(none)")) +
                        QLatin1Char('\n') + x.relato()));
    QVERIFY(x.xdotool({"windowactivate", "--sync", *janela}));
    QVERIFY(x.xdotool({"type", "--delay", "20", "ZUKGERENTE"}));
    QVERIFY(x.xdotool({"key", "Tab"}));
    QVERIFY(x.xdotool({"type", "--delay", "20", "hv3r@KK"}));
    QVERIFY(x.xdotool({"key", "Tab", "Return"}));
    QTest::qWait(1500); // the replication screen; nothing shows it to xdotool but a picture

    // Five F9 in a burst on the replication screen, then every box answered until none is left.
    // The program is held still while the keys go in, so that all five wait in its queue as they
    // would behind a busy window (here a run's preparation takes only milliseconds).
    QVERIFY(x.xdotool({"windowactivate", "--sync", *janela}));
    const auto pid = static_cast<pid_t>(zuk.processId());
    QCOMPARE(kill(pid, SIGSTOP), 0);
    const bool teclas =
        x.xdotool({"key", "--delay", "5", "F9", "F9", "F9", "F9", "F9"}).has_value();
    QTest::qWait(300);
    QCOMPARE(kill(pid, SIGCONT), 0);
    QVERIFY(teclas);
    // The closing message is a box titled "ZUK"; after a run with refused rows their dialog
    // follows, closed with Esc.
    int caixas = 0;
    for (int ocioso = 0; ocioso < 2 && caixas < 10;) {
        // the first box comes at the end of the run; any further one right after the one before
        if (const std::optional<QString> caixa =
                Janela(x, QStringLiteral("ZUK"), caixas ? 3 : 120)) {
            ++caixas;
            ocioso = 0;
            x.xdotool({"windowactivate", "--sync", *caixa, "key", "Return"});
        } else if (const std::optional<QString> dialogo =
                       Janela(x, QStringLiteral("ZUK - falhas da replicação"), 1)) {
            ocioso = 0;
            x.xdotool({"windowactivate", "--sync", *dialogo, "key", "Escape"});
        } else {
            ++ocioso;
        }
        QTest::qWait(500);
    }
    QCOMPARE(caixas, 1); // one closing message: one run

    zuk.terminate();
    QVERIFY(zuk.waitForFinished(10000));
    QCOMPARE(zuk::teste::LinhaComoTexto(
                 par.contingencia(), "SELECT count(*) FROM TBZUKEXECUCAO WHERE TIPO = 'replicacao'")
                 .value(0),
             QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TstJanelaX11)
#include "tst_JanelaX11.moc"
