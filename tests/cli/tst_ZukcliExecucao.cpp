// zukcli runs that do not go to plan, as an operator meets them: a signal, a kill, a second run
// on the same destination, a user who copies nothing back, an output that cannot be written.
// After each: both databases whole, the trigger option on (or switched on by the next login,
// which says so) and no rule row missing that the run did not fully copy back.

#include "apoio/EstadoProcesso.h"
#include "cli/ApoioZukcli.h"

#include <QJsonArray>
#include <QtTest>

#include <csignal>

using namespace zuk::teste;

namespace {

const QStringList kReplicar{QStringLiteral("replicar"),   QStringLiteral("--usuario"),
                            QStringLiteral("ZUKGERENTE"), QStringLiteral("--json"),
                            QStringLiteral("--data"),     QString()};

// The tables the clean-ups empty, in their order.
const QStringList kTabelasLimpas{
    "TBESTLIGCONDICAO",       "TBVENREGRACOMERCIALALM", "TBVENREGRACOMERCIALCPG",
    "TBVENREGRACOMERCIALNAT", "TBVENREGRACOMERCIALTAB", "TBVENREGRACOMERCIALCOM",
};

QMap<QString, QStringList> Regras(const QString& arquivo) {
    Sqlite db(arquivo);
    QMap<QString, QStringList> regras;
    for (const QString& t : kTabelasLimpas)
        regras.insert(t, db.conteudo(t));
    return regras;
}

QString OpcaoTriggers(const QString& destino) {
    return Sqlite(destino).valor(QStringLiteral(
        "SELECT VALOR FROM ZUK_OPCOES_LOGIN WHERE LOGIN = 'GRELMO' AND OPCAO = 'FIRE_TRIGGERS'"));
}

QString Travas(const QString& destino) {
    return Sqlite(destino).valor(QStringLiteral("SELECT count(*) FROM TBZUKTRAVA"));
}

// Both files pass SQLite's own check.
void Integros(const ParCli& par) {
    QCOMPARE(Sqlite(par.origem()).valor(QStringLiteral("PRAGMA integrity_check")),
             QStringLiteral("ok"));
    QCOMPARE(Sqlite(par.destino()).valor(QStringLiteral("PRAGMA integrity_check")),
             QStringLiteral("ok"));
}

// The JSON of a run that did not complete still has every key of a complete one.
void ChavesCompletas(const QJsonObject& json) {
    for (const char* chave :
         {"tabelas", "lidas", "inseridas", "atualizadas", "falhas", "segundos", "limpezas",
          "status", "erro", "codigoSaida", "inicio", "fim", "usuario", "data", "versao"})
        QVERIFY2(json.contains(QLatin1String(chave)), chave);
    QVERIFY(QDateTime::fromString(json.value("inicio").toString(), Qt::ISODateWithMs).isValid());
    QVERIFY(json.value("fim").toString() >= json.value("inicio").toString());
    QCOMPARE(json.value("usuario").toString(), QStringLiteral("ZUKGERENTE"));
}

void EnviarSinal(QProcess& processo, int sinal) {
    // A process already gone has id 0, and kill(0) would signal the whole group: this test too.
    QVERIFY(processo.state() == QProcess::Running && processo.processId() > 0);
    QVERIFY(::kill(static_cast<pid_t>(processo.processId()), sinal) == 0);
}

} // namespace

class TstZukcliExecucao : public QObject {
    Q_OBJECT

private slots:
    void init() { zuk::teste::ReiniciarEstado(); }
    void cleanup() { zuk::teste::ReiniciarEstado(); }
    void semInsercaoNaoLimpa();
    void sinalParaNaProximaLinha_data();
    void sinalParaNaProximaLinha();
    void segundoSinalEncerraJa();
    void morteSubita_data();
    void morteSubita();
    void duasExecucoes();
    void esperarPelaOutra();
    void saidaQueNaoSeGrava_data();
    void saidaQueNaoSeGrava();
    void pipeFechado();
};

// A user whose general REPLICAR is off (every new user) with both clean-up boxes on (the
// default): nothing would copy the rule tables back, so nothing of them is deleted, and the
// plan says why.
void TstZukcliExecucao::semInsercaoNaoLimpa() {
    ParCli par;
    const auto antes = Regras(par.destino());
    const QStringList comoUsuario{QStringLiteral("--usuario"), QStringLiteral("ZUKUSUARIO")};
    const Execucao e =
        par.rodar(QStringList{QStringLiteral("replicar"), QStringLiteral("--json")} + comoUsuario,
                  kSenhaUsuario);
    QVERIFY2(e.codigo == 0 || e.codigo == 4, qPrintable(e.textoErros()));
    QCOMPARE(Regras(par.destino()), antes);
    const QJsonArray limpezas = e.json().value("limpezas").toArray();
    QCOMPARE(limpezas.size(), 6);
    for (const QJsonValue& l : limpezas)
        QVERIFY(!l.toObject().value("executada").toBool());

    const Execucao plano =
        par.rodar(QStringList{QStringLiteral("plano")} + comoUsuario, kSenhaUsuario);
    QCOMPARE(plano.codigo, 0);
    QCOMPARE(plano.textoSaida().count(QStringLiteral("ignorada: o plano não insere")), 6);
}

void TstZukcliExecucao::sinalParaNaProximaLinha_data() {
    QTest::addColumn<int>("sinal");
    QTest::addColumn<int>("codigo");
    QTest::newRow("SIGINT") << int(SIGINT) << 130;
    QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
    QTest::newRow("SIGHUP") << int(SIGHUP) << 143;
}

// The first signal stops the run at its next row; it then ends as a failed run ends: the
// summary and the JSON say what was done, the triggers fire again, the lock is gone.
void TstZukcliExecucao::sinalParaNaProximaLinha() {
    QFETCH(int, sinal);
    QFETCH(int, codigo);
    ParCli par;
    par.ligar();
    RunPausado run(par, kReplicar, 3);
    QVERIFY(run.aguardarPausa());
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("OFF"));
    EnviarSinal(run.processo(), sinal);
    const Execucao e = run.continuar();

    QCOMPARE(e.codigo, codigo);
    const QJsonObject json = e.json();
    ChavesCompletas(json);
    QCOMPARE(json.value("status").toString(), QStringLiteral("interrompida"));
    QCOMPARE(json.value("codigoSaida").toInt(), codigo);
    QCOMPARE(json.value("lidas").toInt(), 3);
    QVERIFY(!json.value("erro").toString().isEmpty());
    QVERIFY(e.textoErros().contains(QStringLiteral("interrompida")));
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("ON"));
    QCOMPARE(Travas(par.destino()), QStringLiteral("0"));
    Integros(par);
}

// A second signal ends the process at once: the option is left off, and the next login finds
// the run dead, switches the triggers on and says so.
void TstZukcliExecucao::segundoSinalEncerraJa() {
    ParCli par;
    par.ligar();
    RunPausado run(par, kReplicar, 3);
    QVERIFY(run.aguardarPausa());
    EnviarSinal(run.processo(), SIGTERM);
    QTest::qWait(500); // two signals of a kind sent at once may arrive as one
    EnviarSinal(run.processo(), SIGTERM);
    QVERIFY(run.processo().waitForFinished(10000));
    QCOMPARE(run.processo().exitStatus(), QProcess::CrashExit);
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("OFF"));

    // The check tells, and leaves the repair to a login.
    const Execucao verificar = par.rodar({QStringLiteral("verificar")});
    QCOMPARE(verificar.codigo, 0);
    QVERIFY2(
        verificar.textoSaida().contains(QStringLiteral("deixou os gatilhos do destino desligados")),
        qPrintable(verificar.textoSaida()));
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("OFF"));

    const Execucao plano = par.rodar(
        {QStringLiteral("plano"), QStringLiteral("--usuario"), QStringLiteral("ZUKGERENTE")});
    QCOMPARE(plano.codigo, 0);
    QVERIFY2(plano.textoErros().contains(QStringLiteral("Os gatilhos foram religados")),
             qPrintable(plano.textoErros()));
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("ON"));
    QCOMPARE(Travas(par.destino()), QStringLiteral("0"));
    Integros(par);
}

void TstZukcliExecucao::morteSubita_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("linhas");
    QTest::newRow("during a cleaned table's copy") << "DBA.TBESTLIGCONDICAO" << 2;
    QTest::newRow("during another table's copy") << "" << 5;
    QTest::newRow("in the last cleaned table") << "DBA.TBVENREGRACOMERCIALCOM" << 1;
}

// SIGKILL cannot be caught: whatever the moment, the rule tables are either as they were or
// fully copied, both files are whole, and the next login switches the triggers back on.
void TstZukcliExecucao::morteSubita() {
    QFETCH(QString, tabela);
    QFETCH(int, linhas);
    ParCli par;
    par.ligar();
    const auto antes = Regras(par.destino());
    RunPausado run(par, kReplicar, linhas, tabela);
    QVERIFY(run.aguardarPausa());
    run.matar();
    Integros(par);
    const auto depois = Regras(par.destino());
    const auto origem = Regras(par.origem());
    for (const QString& t : kTabelasLimpas) {
        if (depois.value(t) == antes.value(t))
            continue;
        // Changed: only by a complete copy, which leaves every origin row in place.
        for (const QString& linha : origem.value(t))
            QVERIFY2(depois.value(t).contains(linha), qPrintable(t));
    }
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("OFF"));

    const Execucao e = par.rodar(kReplicar);
    QVERIFY2(e.codigo == 0 || e.codigo == 4, qPrintable(e.textoErros()));
    QVERIFY(e.textoErros().contains(QStringLiteral("Os gatilhos foram religados")));
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("ON"));
    QCOMPARE(Travas(par.destino()), QStringLiteral("0"));
}

// A second run on a destination another run holds is refused before anything is written,
// naming the holder (exit 5); once the holder is gone, a run goes ahead.
void TstZukcliExecucao::duasExecucoes() {
    ParCli par;
    par.ligar();
    RunPausado primeira(par, kReplicar, 3);
    QVERIFY(primeira.aguardarPausa());
    const auto destinoAntes = Sqlite(par.destino()).tudo({QStringLiteral("TBZUKTRAVA")});

    const Execucao segunda = par.rodar(kReplicar);
    QCOMPARE(segunda.codigo, 5);
    QVERIFY2(segunda.textoErros().contains(QStringLiteral("usuário ZUKGERENTE")),
             qPrintable(segunda.textoErros()));
    QVERIFY(segunda.textoErros().contains(QSysInfo::machineHostName()));
    QVERIFY(segunda.saida.isEmpty());
    QCOMPARE(Sqlite(par.destino()).tudo({QStringLiteral("TBZUKTRAVA")}), destinoAntes);
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("OFF")); // still the first's

    const Execucao fim = primeira.continuar();
    QVERIFY2(fim.codigo == 0 || fim.codigo == 4, qPrintable(fim.textoErros()));
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("ON"));

    const Execucao depois = par.rodar(kReplicar);
    QVERIFY2(depois.codigo == 0 || depois.codigo == 4, qPrintable(depois.textoErros()));
    QCOMPARE(Travas(par.destino()), QStringLiteral("0"));
}

// --esperar waits for the holder to end, then runs.
void TstZukcliExecucao::esperarPelaOutra() {
    ParCli par;
    par.ligar(QStringLiteral("CadastrosGerais_NCMReplicar"), QStringLiteral("Entrada_Replicar"));
    RunPausado primeira(par, kReplicar, 1);
    QVERIFY(primeira.aguardarPausa());
    QProcess segunda;
    par.preparar(segunda,
                 ParCli::comEnderecos(
                     kReplicar + QStringList{QStringLiteral("--esperar"), QStringLiteral("120")}),
                 par.ambiente());
    segunda.start();
    QVERIFY(!segunda.waitForFinished(3000)); // it waits
    primeira.continuar();
    QVERIFY(segunda.waitForFinished(120000));
    QVERIFY2(segunda.exitCode() == 0 || segunda.exitCode() == 4,
             segunda.readAllStandardError().constData());
    QCOMPARE(Travas(par.destino()), QStringLiteral("0"));
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("ON"));
}

void TstZukcliExecucao::saidaQueNaoSeGrava_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("replicar --json") << kReplicar;
    QTest::newRow("plano") << QStringList{"plano", "--usuario", "ZUKGERENTE"};
    QTest::newRow("verificar") << QStringList{"verificar"};
}

// A result that cannot be written (a full disk) is a failure, told on stderr, exit 1; a run
// still ends cleanly.
void TstZukcliExecucao::saidaQueNaoSeGrava() {
    QFETCH(QStringList, argumentos);
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    ParCli par;
    par.ligar(QStringLiteral("CadastrosGerais_NCMReplicar"), QStringLiteral("Entrada_Replicar"));
    QProcess p;
    par.preparar(p, ParCli::comEnderecos(argumentos), par.ambiente());
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start();
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(QString::fromUtf8(p.readAllStandardError())
                .contains(QStringLiteral("Não foi possível escrever a saída padrão")));
    if (argumentos.first() == QLatin1String("replicar")) {
        QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("ON"));
        QCOMPARE(Travas(par.destino()), QStringLiteral("0"));
    }
}

// `zukcli replicar 2>&1 | head`: the pipe closes under the run (here at once), which goes on
// to its clean end instead of dying of SIGPIPE with the triggers off.
void TstZukcliExecucao::pipeFechado() {
    ParCli par;
    par.ligar();
    QProcess p;
    par.preparar(p, {}, par.ambiente());
    p.setProgram(QStringLiteral("bash"));
    const QStringList shell{QStringLiteral("-c"),
                            QStringLiteral("\"$0\" \"$@\" 2>&1 | true; echo \"${PIPESTATUS[0]}\""),
                            QStringLiteral(ZUKCLI)};
    p.setArguments(shell + ParCli::comEnderecos(kReplicar));
    p.start();
    QVERIFY(p.waitForFinished(300000));
    const int codigo = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
    QCOMPARE(codigo, 1); // the summary could not be written
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("ON"));
    QCOMPARE(Travas(par.destino()), QStringLiteral("0"));
    Integros(par);
}

QTEST_GUILESS_MAIN(TstZukcliExecucao)
#include "tst_ZukcliExecucao.moc"
