// zukcli as a nightly job or a person at a terminal uses it: every command on a demo pair, every
// exit code, the JSON of the plan and of a replication, and the password's way in.

#include "apoio/EstadoProcesso.h"
#include "cli/ApoioZukcli.h"

#include <QJsonArray>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace zuk::teste;

namespace {

QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstZukcli : public QObject {
    Q_OBJECT

private slots:
    void init() { zuk::teste::ReiniciarEstado(); }
    void cleanup() { zuk::teste::ReiniciarEstado(); }
    void usoErrado_data();
    void usoErrado();
    void ajuda();
    void senhaSemTerminalNemAmbiente();
    void senhaPedidaNoTerminalSemEco_data();
    void senhaPedidaNoTerminalSemEco();
    void verificar_data();
    void verificar();
    void verificarJson();
    void login_data();
    void login();
    void loginComBancosDiferentes();
    void planoJson_data();
    void planoJson();
    void planoTexto();
    void parametros();
    void configuracao_data();
    void configuracao();
    void replicarJsonESegundaRun();
    void replicarGravaFiltro();
    void replicarFalhasDeLinha();
};

void TstZukcli::usoErrado_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("mensagem");
    const QString u = QStringLiteral("--usuario");
    QTest::newRow("sem comando") << QStringList{} << "Informe o comando";
    QTest::newRow("comando desconhecido") << QStringList{"copiar"} << "Comando desconhecido";
    QTest::newRow("plano sem usuario") << QStringList{"plano"} << "precisa de --usuario";
    QTest::newRow("--senha") << QStringList{"plano", u, "ZUKGERENTE", "--senha", "hv3r@KK"}
                             << "ZUK_SENHA";
    QTest::newRow("--password=") << QStringList{"replicar", u, "ZUKGERENTE", "--password=hv3r@KK"}
                                 << "ZUK_SENHA";
    QTest::newRow("senha solta") << QStringList{"plano", u, "ZUKGERENTE", "hv3r@KK"}
                                 << "Argumento inesperado";
    QTest::newRow("opcao desconhecida")
        << QStringList{"plano", u, "X", "--veloz"} << "Opção desconhecida: --veloz";
    QTest::newRow("opcao de outro comando")
        << QStringList{"parametros", u, "X", "--json"} << "não se aplica ao comando parametros";
    QTest::newRow("filtro 10") << QStringList{"plano", u, "X", "--filtro", "10"} << "de 0 a 9";
    QTest::newRow("filtro texto") << QStringList{"plano", u, "X", "--filtro", "Hoje"} << "de 0 a 9";
    QTest::newRow("filtro e data")
        << QStringList{"plano", u, "X", "--filtro", "1", "--data", "2024-01-01"} << "não os dois";
    QTest::newRow("data invalida")
        << QStringList{"plano", u, "X", "--data", "2024-13-01"} << "AAAA-MM-DD";
    QTest::newRow("data sem valor")
        << QStringList{"plano", u, "X", "--data"} << "precisa de um valor";
    QTest::newRow("coluna desconhecida")
        << QStringList{"parametros", u, "X", "--ligar", "Clientes_Replicar,Inexistente"}
        << "Coluna desconhecida de TBZUKPARAMETROS: Inexistente";
    QTest::newRow("coluna de parametro na configuracao")
        << QStringList{"configuracao", u, "X", "--ligar", "Clientes_Replicar"}
        << "Coluna desconhecida de TBZUKCONFIG: Clientes_Replicar";
    QTest::newRow("ligar e desligar a mesma")
        << QStringList{"parametros",    u, "X", "--ligar", "Preco_Replicar", "--desligar",
                       "preco_replicar"}
        << "ao mesmo tempo";
    QTest::newRow("coluna vazia") << QStringList{"parametros", u, "X", "--ligar", "A,,B"}
                                  << "nome de coluna vazio";
    QTest::newRow("desde-ultima e data")
        << QStringList{"replicar", u, "X", "--desde-ultima", "--data", "2024-01-01"}
        << "não os dois";
    QTest::newRow("desde-ultima no historico")
        << QStringList{"historico", "--desde-ultima"} << "não se aplica ao comando historico";
    QTest::newRow("limite zero") << QStringList{"historico", "--limite", "0"} << "de 1 a 100000";
    QTest::newRow("execucao texto")
        << QStringList{"falhas", "--execucao", "ultima"} << "o número de uma execução";
}

// Wrong usage ends with 2 and a message before anything is opened: no database is even there.
void TstZukcli::usoErrado() {
    QFETCH(QStringList, argumentos);
    QFETCH(QString, mensagem);
    ParCli par(false);
    const Execucao e = par.rodarSemEnderecos(argumentos, par.ambiente());
    QCOMPARE(e.codigo, 2);
    QVERIFY2(e.textoErros().contains(mensagem), qPrintable(e.textoErros()));
    QVERIFY(!e.textoErros().contains(QStringLiteral("hv3r@KK")));
    QVERIFY(e.saida.isEmpty());
}

void TstZukcli::ajuda() {
    ParCli par(false);
    const Execucao e = par.rodarSemEnderecos({QStringLiteral("--ajuda")}, par.ambiente());
    QCOMPARE(e.codigo, 0);
    for (const char* comando : {"verificar", "plano", "replicar", "parametros", "configuracao"})
        QVERIFY(e.textoSaida().contains(QLatin1String(comando)));
    // every option with its placeholder, and the exit codes to the last one
    for (const char* opcao : {"--origem NOME", "--destino-host HOST", "--usuario U",
                              "--filtro 0..9", "--data AAAA-MM-DD", "--esperar SEGUNDOS", "--json",
                              "--log", "--debug", "--ligar C1,C2,...", "--empresa-contingencia Y",
                              "130  interrompido", "143  interrompido"})
        QVERIFY2(e.textoSaida().contains(QString::fromUtf8(opcao)), opcao);
}

// A job without ZUK_SENHA and without a terminal to ask on fails at once, telling how to give
// the password, and logs nobody in.
void TstZukcli::senhaSemTerminalNemAmbiente() {
    ParCli par;
    const Execucao e = par.rodar(
        {QStringLiteral("plano"), QStringLiteral("--usuario"), QStringLiteral("ZUKGERENTE")},
        QString());
    QCOMPARE(e.codigo, 2);
    QVERIFY2(e.textoErros().contains(QStringLiteral("ZUK_SENHA")), qPrintable(e.textoErros()));
    Sqlite origem(par.origem());
    QCOMPARE(origem.valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                         "'TBZUKPARAMETROS'")),
             QStringLiteral("0"));
}

void TstZukcli::senhaPedidaNoTerminalSemEco_data() {
    QTest::addColumn<QByteArray>("resposta"); // typed at the prompt
    QTest::addColumn<int>("sinal");           // sent to zukcli at the prompt, or 0
    QTest::newRow("senha digitada") << QByteArray("hv3r@KK\n") << 0;
    QTest::newRow("Ctrl-C") << QByteArray("\x03") << 0;
    QTest::newRow("SIGTERM") << QByteArray() << int(SIGTERM);
}

// On a terminal without ZUK_SENHA the password is asked, read with the echo off (it never shows
// on the terminal), and used for the login. Ended at the prompt by Ctrl-C or a kill, zukcli
// dies of that signal and leaves the terminal's echo on as it found it.
void TstZukcli::senhaPedidaNoTerminalSemEco() {
    QFETCH(QByteArray, resposta);
    QFETCH(int, sinal);
    const bool digitada = resposta.endsWith('\n');
    ParCli par;
    const QStringList argumentos =
        ParCli::comEnderecos({QStringLiteral("plano"), QStringLiteral("--usuario"),
                              QStringLiteral("ZUKGERENTE"), QStringLiteral("--json")});
    // Everything the child needs is built before fork().
    std::vector<QByteArray> textos{QByteArray(ZUKCLI)};
    for (const QString& a : argumentos)
        textos.push_back(a.toUtf8());
    const auto quantosArgs = textos.size();
    for (const QString& v : par.ambiente(QString()).toStringList())
        textos.push_back(v.toUtf8());
    std::vector<char*> argv, envp;
    for (size_t i = 0; i < textos.size(); ++i)
        (i < quantosArgs ? argv : envp).push_back(textos[i].data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const QByteArray pasta = par.trabalho().toUtf8();

    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    QVERIFY(pid >= 0);
    if (pid == 0) {
        if (chdir(pasta.constData()) == 0)
            execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The terminal's own side stays open here, so its settings can be read after zukcli ends.
    const int lado = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    QVERIFY(lado >= 0);
    termios inicial{};
    QCOMPARE(tcgetattr(lado, &inicial), 0);
    QVERIFY(inicial.c_lflag & ECHO);
    QByteArray tela;
    bool respondeu = false;
    int estado = 0;
    bool terminou = false;
    // The terminal stays open on this side, so its end is told by zukcli's exit, not by EIO.
    for (int esperas = 0; esperas < 3000 && !terminou; ++esperas) { // a guard, not a timing
        pollfd pfd{terminal, POLLIN, 0};
        if (poll(&pfd, 1, 100) <= 0) {
            terminou = waitpid(pid, &estado, WNOHANG) == pid;
            continue;
        }
        char buf[4096];
        const ssize_t n = read(terminal, buf, sizeof buf);
        if (n <= 0)
            break;
        tela.append(buf, n);
        if (!respondeu && tela.contains("Senha: ")) {
            // The prompt is up: the echo is off.
            termios noPrompt{};
            QCOMPARE(tcgetattr(lado, &noPrompt), 0);
            QVERIFY(!(noPrompt.c_lflag & ECHO));
            if (!resposta.isEmpty())
                QCOMPARE(write(terminal, resposta.constData(), size_t(resposta.size())),
                         ssize_t(resposta.size()));
            if (sinal)
                QCOMPARE(kill(pid, sinal), 0);
            respondeu = true;
        }
    }
    if (!terminou)
        QCOMPARE(waitpid(pid, &estado, 0), pid);
    termios depois{};
    QCOMPARE(tcgetattr(lado, &depois), 0);
    close(lado);
    close(terminal);
    QVERIFY(respondeu);
    QVERIFY2(depois.c_lflag & ECHO, tela.constData());
    if (digitada) {
        QVERIFY(WIFEXITED(estado));
        QCOMPARE(WEXITSTATUS(estado), 0);
        QVERIFY2(tela.contains("\"empresaOficial\""), tela.constData());
        QVERIFY2(!tela.contains("hv3r@KK"), tela.constData());
    } else {
        QVERIFY(WIFSIGNALED(estado));
        QCOMPARE(WTERMSIG(estado), sinal ? sinal : SIGINT);
        QVERIFY2(!tela.contains("\"empresaOficial\""), tela.constData());
    }
}

void TstZukcli::verificar_data() {
    QTest::addColumn<QString>("sqlDestino");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("pares iguais") << QString() << 0 << QString();
    QTest::newRow("versao diferente")
        << "UPDATE TBGERSCRIPT SET VERSAO_APLICATIVO = VERSAO_APLICATIVO || ' '" << 3
        << "As versões dos bancos de dados origem e destino não coincidem. O sistema será "
           "encerrado.";
    QTest::newRow("empresa a mais")
        << "INSERT INTO TBGEREMPRESA (CODIGO, CGC, RAZAO_SOCIAL) SELECT '999', '99', 'X'" << 3
        << "Os bancos de dados origem e destino não possuem as mesmas empresas. O sistema será "
           "encerrado.";
}

void TstZukcli::verificar() {
    QFETCH(QString, sqlDestino);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    ParCli par;
    if (!sqlDestino.isEmpty())
        Sqlite(par.destino()).executar(sqlDestino);
    const QByteArray origem = Conteudo(par.origem()), destino = Conteudo(par.destino());
    const Execucao e = par.rodar({QStringLiteral("verificar")}, QString());
    QCOMPARE(e.codigo, codigo);
    QVERIFY2(e.textoErros().contains(mensagem), qPrintable(e.textoErros()));
    QVERIFY2(e.textoSaida().contains(QStringLiteral("12.4.1.077")), qPrintable(e.textoSaida()));
    // A probe that writes nothing: ZUK's missing tables are told, and left to the login.
    QVERIFY2(e.textoSaida().contains(QStringLiteral("Faltam na origem (o primeiro login os "
                                                    "cria): tabela TBZUKPARAMETROS")),
             qPrintable(e.textoSaida()));
    QVERIFY(Conteudo(par.origem()) == origem);
    QVERIFY(Conteudo(par.destino()) == destino);
}

// For a monitor: one JSON object, after a login has settled ZUK in the origin and with a run
// holding the destination.
void TstZukcli::verificarJson() {
    ParCli par;
    QCOMPARE(par.rodar({QStringLiteral("plano"), QStringLiteral("--usuario"),
                        QStringLiteral("ZUKGERENTE")})
                 .codigo,
             0);
    const QByteArray origem = Conteudo(par.origem());
    const Execucao e = par.rodar({QStringLiteral("verificar"), QStringLiteral("--json")});
    QCOMPARE(e.codigo, 0);
    const QJsonObject json = e.json();
    QCOMPARE(json.value(QStringLiteral("compativeis")).toBool(), true);
    QCOMPARE(json.value(QStringLiteral("codigoSaida")).toInt(), 0);
    QVERIFY(json.value(QStringLiteral("trava")).isNull());
    QCOMPARE(json.value(QStringLiteral("origem"))[QStringLiteral("versao")].toString(),
             QStringLiteral("12.4.1.077"));
    QCOMPARE(json.value(QStringLiteral("destino"))[QStringLiteral("empresas")].toArray().size(), 2);
    const QJsonObject preparacao = json.value(QStringLiteral("preparacao")).toObject();
    QCOMPARE(preparacao.size(), 8);
    for (const QString& item : preparacao.keys())
        QVERIFY2(preparacao.value(item).toBool(), qPrintable(item));
    QVERIFY(Conteudo(par.origem()) == origem);
    QVERIFY(json.value(QStringLiteral("ultimaReplicacao")).isNull());

    // After a run, the check tells it from the destination's history.
    par.ligar(QStringLiteral("CadastrosGerais_Replicar"), QStringLiteral("Entrada_Replicar"));
    const Execucao run = par.rodar({QStringLiteral("replicar"), QStringLiteral("--usuario"),
                                    QStringLiteral("ZUKGERENTE"), QStringLiteral("--json")});
    QCOMPARE(run.codigo, 0);
    const QByteArray destino = Conteudo(par.destino());
    const QJsonObject depois =
        par.rodar({QStringLiteral("verificar"), QStringLiteral("--json")}).json();
    const QJsonObject ultima = depois.value(QStringLiteral("ultimaReplicacao")).toObject();
    QCOMPARE(ultima.value(QStringLiteral("execucao")),
             run.json().value(QStringLiteral("execucao")));
    QCOMPARE(ultima.value(QStringLiteral("status")).toString(), QStringLiteral("concluida"));
    QCOMPARE(ultima.value(QStringLiteral("lidas")), run.json().value(QStringLiteral("lidas")));
    QVERIFY(Conteudo(par.destino()) == destino);
}

void TstZukcli::login_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    const QString invalido = QStringLiteral("Usuário ou senha inválidos");
    QTest::newRow("gerente") << "ZUKGERENTE" << kSenhaGerente << 0 << QString();
    QTest::newRow("nome em minusculas") << "zukgerente" << kSenhaGerente << 0 << QString();
    QTest::newRow("usuario comum") << "ZUKUSUARIO" << kSenhaUsuario << 0 << QString();
    QTest::newRow("senha errada") << "ZUKGERENTE"
                                  << "hv3r@kk" << 3 << invalido;
    QTest::newRow("senha vazia") << "ZUKGERENTE"
                                 << "" << 3 << invalido;
    QTest::newRow("sem acesso") << "OPERADOR"
                                << "Operador@2024" << 3
                                << "Acesso negado. Usuário não tem permissão para acessar o "
                                   "programa.";
    QTest::newRow("nome com aspas e comentario")
        << "ZUKGERENTE' OR '1'='1' --" << kSenhaGerente << 3 << invalido;
    QTest::newRow("nome com ponto e virgula")
        << "X'; DROP TABLE TBGERSENHA; --" << kSenhaGerente << 3 << invalido;
    QTest::newRow("nome nao ASCII") << "JOÃO/*ç*/" << kSenhaGerente << 3 << invalido;
    QTest::newRow("senha com aspas") << "ZUKGERENTE"
                                     << "' OR ''='" << 3 << invalido;
    QTest::newRow("senha com comentario") << "ZUKGERENTE"
                                          << "hv3r@KK'; --" << 3 << invalido;
    QTest::newRow("senha nao ASCII") << "ZUKGERENTE"
                                     << "hv3r@KKç" << 3 << invalido;
}

// The login of the window: the same checks and messages, the name in capital letters, and no
// text typed in either field reaching the statements.
void TstZukcli::login() {
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    ParCli par;
    // ZUK's tables and users, as an earlier login leaves them.
    QCOMPARE(par.rodar({QStringLiteral("plano"), QStringLiteral("--usuario"),
                        QStringLiteral("ZUKGERENTE")})
                 .codigo,
             0);
    const auto antes = Sqlite(par.origem()).tudo();
    const Execucao e =
        par.rodar({QStringLiteral("plano"), QStringLiteral("--usuario"), usuario}, senha);
    QCOMPARE(e.codigo, codigo);
    if (codigo != 0) {
        QCOMPARE(e.textoErrosSemCarimbo().trimmed(), mensagem);
        QVERIFY(e.saida.isEmpty());
        QCOMPARE(Sqlite(par.origem()).tudo(), antes);
    } else {
        // The user's parameters row is created under the upper-cased name.
        Sqlite origem(par.origem());
        QCOMPARE(origem.valor(QStringLiteral("SELECT count(*) FROM TBZUKPARAMETROS WHERE "
                                             "Usuario = ?"),
                              {usuario.toUpper()}),
                 QStringLiteral("1"));
    }
}

// The pre-flight checks run at every login, before the password is looked at: a mismatch is
// told in the system's words and ends with 3, before anything is printed or stored.
void TstZukcli::loginComBancosDiferentes() {
    ParCli par;
    Sqlite(par.destino())
        .executar(QStringLiteral("UPDATE TBGERSCRIPT SET VERSAO_APLICATIVO = 'x'"));
    const Execucao e =
        par.rodar({QStringLiteral("replicar"), QStringLiteral("--usuario"),
                   QStringLiteral("ZUKGERENTE"), QStringLiteral("--filtro"), QStringLiteral("2")},
                  QStringLiteral("senha errada"));
    QCOMPARE(e.codigo, 3);
    QCOMPARE(e.textoErrosSemCarimbo().trimmed(),
             QStringLiteral("As versões dos bancos de dados origem e destino não coincidem. O "
                            "sistema será encerrado."));
    QVERIFY(e.saida.isEmpty());
    QCOMPARE(Sqlite(par.origem()).valor(QStringLiteral("SELECT count(*) FROM TBZUKPARAMETROS")),
             QStringLiteral("0"));
}

void TstZukcli::planoJson_data() {
    QTest::addColumn<QStringList>("filtro");
    QTest::addColumn<QString>("data");
    QTest::newRow("data vazia") << QStringList{"--data", ""} << QString();
    QTest::newRow("data dada") << QStringList{"--data", "2025-02-03"} << "2025-02-03";
    QTest::newRow("filtro Hoje") << QStringList{"--filtro", "0"}
                                 << QDate::currentDate().toString(Qt::ISODate);
    QTest::newRow("filtro 7 Dias")
        << QStringList{"--filtro", "3"} << QDate::currentDate().addDays(-7).toString(Qt::ISODate);
    QTest::newRow("posicao guardada (Geral)") << QStringList{} << "1900-01-01";
}

// The plan as the run would take it: 97 entries with their fields, the clean-ups, and per entry
// the count statement with its change filter, flags set or not.
void TstZukcli::planoJson() {
    QFETCH(QStringList, filtro);
    QFETCH(QString, data);
    ParCli par;
    par.ligar(QStringLiteral("Produtos_Replicar,Entrada_Replicar"));
    const Execucao e =
        par.rodar(QStringList{QStringLiteral("plano"), QStringLiteral("--usuario"),
                              QStringLiteral("ZUKGERENTE"), QStringLiteral("--json")} +
                  filtro);
    QCOMPARE(e.codigo, 0);
    const QJsonObject plano = e.json();
    QCOMPARE(plano.value("data").toString(), data);
    QCOMPARE(plano.value("empresaOficial").toString(), QStringLiteral("001"));
    QCOMPARE(plano.value("empresaContingencia").toString(), QStringLiteral("001"));
    // The general REPLICAR is off: nothing would copy the rule tables back, so every clean-up
    // is listed as skipped, with its reason, and none is among the statements to run.
    QCOMPARE(plano.value("limpeza").toArray(), QJsonArray());
    const QJsonArray limpezas = plano.value("limpezas").toArray();
    QCOMPARE(limpezas.size(), 6);
    QCOMPARE(limpezas.first().toObject().value("sql").toString(),
             QStringLiteral("DELETE FROM  DBA.TBESTLIGCONDICAO WHERE EMPRESA = '001'"));
    QCOMPARE(limpezas.last().toObject().value("sql").toString(),
             QStringLiteral("DELETE FROM  DBA.TBVENREGRACOMERCIALCOM WHERE EMPRESA = '001'"));
    for (const QJsonValue& l : limpezas) {
        QCOMPARE(l.toObject().value("executar").toBool(), false);
        QVERIFY(l.toObject().value("motivo").toString().contains(
            l.toObject().value("NomeTabela").toString()));
    }

    const QJsonArray tabelas = plano.value("tabelas").toArray();
    QCOMPARE(tabelas.size(), 97);
    const QStringList chaves{"pos",
                             "NomeTabela",
                             "ApenasInserir",
                             "ApenasAtualizar",
                             "CamposOriginais",
                             "CamposAtualizados",
                             "ChavePrimaria",
                             "CamposIgnorar",
                             "SQLContagem"};
    for (int i = 0; i < tabelas.size(); ++i) {
        const QJsonObject t = tabelas[i].toObject();
        QStringList presentes = t.keys();
        presentes.sort();
        QStringList esperadas = chaves;
        esperadas.sort();
        QCOMPARE(presentes, esperadas);
        QCOMPARE(t.value("pos").toInt(), i + 1);
        QVERIFY(t.value("ApenasInserir").isBool() && t.value("ApenasAtualizar").isBool());
        QVERIFY(t.value("SQLContagem")
                    .toString()
                    .startsWith(QStringLiteral("SELECT COUNT(*) AS Total FROM %1  WHERE 1=1 ")
                                    .arg(t.value("NomeTabela").toString())));
    }
    const QJsonObject senha = tabelas[2].toObject();
    QCOMPARE(senha.value("NomeTabela").toString(), QStringLiteral("DBA.TBGERSENHA"));
    QCOMPARE(senha.value("ChavePrimaria").toString(), QStringLiteral("NOME"));
    QVERIFY(senha.value("CamposOriginais")
                .toString()
                .startsWith(QStringLiteral("NIVEL,NOME, NOMECOMPLETO,")));
    const QJsonObject produto = tabelas[90].toObject();
    QCOMPARE(produto.value("NomeTabela").toString(), QStringLiteral("DBA.TBESTPRODUTO"));
    QCOMPARE(produto.value("ApenasInserir").toBool(), true);
    QCOMPARE(produto.value("ApenasAtualizar").toBool(), false);
    QCOMPARE(produto.value("CamposIgnorar").toString(),
             QStringLiteral("IDPRODUTO, PRECO_REPOSICAO, CUSTO_PRODUTO"));
    QCOMPARE(tabelas[0].toObject().value("ApenasInserir").toBool(), false);
    QCOMPARE(tabelas[96].toObject().value("ApenasInserir").toBool(), true);

    // A general register is read whole; the product's count carries the company and the date
    // (with no date its filter reads the table whole as well).
    QCOMPARE(tabelas[0].toObject().value("SQLContagem").toString(),
             QStringLiteral("SELECT COUNT(*) AS Total FROM DBA.TBGERSENHA_GRUPO  WHERE 1=1    "));
    const QString contagemProduto = produto.value("SQLContagem").toString();
    if (data.isEmpty()) {
        QCOMPARE(contagemProduto,
                 QStringLiteral("SELECT COUNT(*) AS Total FROM DBA.TBESTPRODUTO  WHERE 1=1    "));
    } else {
        QVERIFY2(contagemProduto.contains(QStringLiteral("'%1'").arg(data)),
                 qPrintable(contagemProduto));
        QVERIFY2(contagemProduto.contains(QStringLiteral("EMPRESA = '001'")),
                 qPrintable(contagemProduto));
    }
    QVERIFY(contagemProduto.endsWith(QStringLiteral("  ")));
}

void TstZukcli::planoTexto() {
    ParCli par;
    const Execucao e = par.rodar(
        {QStringLiteral("plano"), QStringLiteral("--usuario"), QStringLiteral("ZUKGERENTE")});
    QCOMPARE(e.codigo, 0);
    QVERIFY(e.textoSaida().contains(QStringLiteral("Tabelas (97)")));
    QVERIFY(e.textoSaida().contains(QStringLiteral("DBA.TBESTITENSENTRADA")));
    // A first login keeps the screen's initial switches: only the inbound invoices are on.
    QVERIFY(
        e.textoSaida().contains(QStringLiteral(" 97  sim      não        DBA.TBESTITENSENTRADA")));
}

// The parameters screen from the command line: load, switch, "Gravar", and the stored row.
void TstZukcli::parametros() {
    ParCli par;
    Execucao e = par.rodar({QStringLiteral("parametros"), QStringLiteral("--usuario"),
                            QStringLiteral("zukusuario"), QStringLiteral("--ligar"),
                            QStringLiteral("Clientes_Replicar, precos_x")},
                           kSenhaUsuario);
    QCOMPARE(e.codigo, 2); // an unknown name changes nothing
    e = par.rodar({QStringLiteral("parametros"), QStringLiteral("--usuario"),
                   QStringLiteral("zukusuario"), QStringLiteral("--ligar"),
                   QStringLiteral("Clientes_Replicar,produtos_almox"), QStringLiteral("--desligar"),
                   QStringLiteral("Entrada_Replicar")},
                  kSenhaUsuario);
    QCOMPARE(e.codigo, 0);
    QVERIFY2(e.textoErros().contains(QStringLiteral("Parâmetros salvos com sucesso.")),
             qPrintable(e.textoErros()));
    QVERIFY(e.textoSaida().contains(QStringLiteral("Clientes_Replicar")));
    Sqlite origem(par.origem());
    QCOMPARE(origem.linhas(QStringLiteral(
                 "SELECT Usuario, Clientes_Replicar, Produtos_Almox, Entrada_Replicar, "
                 "Clientes_Atualizar, ComboBoxID FROM TBZUKPARAMETROS")),
             (QList<QStringList>{{"ZUKUSUARIO", "1", "1", "0", "0", "9"}}));

    // Without --ligar/--desligar the stored switches are only shown.
    e = par.rodar(
        {QStringLiteral("parametros"), QStringLiteral("--usuario"), QStringLiteral("ZUKUSUARIO")},
        kSenhaUsuario);
    QCOMPARE(e.codigo, 0);
    QVERIFY(!e.textoErros().contains(QStringLiteral("salvos")));
    QVERIFY2(e.textoSaida().contains(QRegularExpression(QStringLiteral("Produtos_Almox += 1\n"))),
             qPrintable(e.textoSaida()));
}

void TstZukcli::configuracao_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QStringList>("opcoes");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("oficial");
    QTest::addColumn<QString>("almox");
    QTest::newRow("gerente liga e troca a empresa")
        << "ZUKGERENTE" << kSenhaGerente
        << QStringList{"--ligar", "config_almox", "--empresa-contingencia", "002"} << 0
        << "Configurações salvas com sucesso."
        << "001"
        << "1";
    QTest::newRow("usuario comum") << "ZUKUSUARIO" << kSenhaUsuario
                                   << QStringList{"--ligar", "Config_Almox"} << 3 << "Acesso Negado"
                                   << "001"
                                   << "0";
    QTest::newRow("empresa com aspas")
        << "ZUKGERENTE" << kSenhaGerente
        << QStringList{"--ligar", "Config_Almox", "--empresa-oficial", "0'1"} << 2
        << "Informe a empresa corretamente"
        << "001"
        << "0";
    QTest::newRow("empresa com comentario e ponto e virgula")
        << "ZUKGERENTE" << kSenhaGerente
        << QStringList{"--empresa-contingencia", "1';DELETE FROM TBZUKCONFIG;--"} << 2
        << "Informe a empresa corretamente"
        << "001"
        << "0";
    QTest::newRow("empresa nao ASCII")
        << "ZUKGERENTE" << kSenhaGerente << QStringList{"--empresa-oficial", "ção"} << 2
        << "Informe a empresa corretamente"
        << "001"
        << "0";
}

// The configuration screen from the command line: managers only; the company check and the
// save of "Gravar"; nothing stored when a code is refused.
void TstZukcli::configuracao() {
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(QStringList, opcoes);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    QFETCH(QString, oficial);
    QFETCH(QString, almox);
    ParCli par;
    const Execucao e = par.rodar(
        QStringList{QStringLiteral("configuracao"), QStringLiteral("--usuario"), usuario} + opcoes,
        senha);
    QCOMPARE(e.codigo, codigo);
    QVERIFY2(e.textoErros().contains(mensagem), qPrintable(e.textoErros()));
    Sqlite origem(par.origem());
    QCOMPARE(origem.linhas(QStringLiteral(
                 "SELECT Config_EmpOficial, Config_Almox, count(*) FROM TBZUKCONFIG")),
             (QList<QStringList>{{oficial, almox, "1"}}));
    if (codigo == 0) {
        QCOMPARE(origem.valor(QStringLiteral("SELECT Config_EmpContingencia FROM TBZUKCONFIG")),
                 QStringLiteral("002"));
        QVERIFY(e.textoSaida().contains(QStringLiteral("Config_EmpContingencia")));
    }
}

// A whole replication: progress on stderr, the JSON summary on stdout adding up, the rows in the
// destination; a second run over the same data inserts nothing more.
void TstZukcli::replicarJsonESegundaRun() {
    ParCli par;
    par.ligar();
    const QStringList args{QStringLiteral("replicar"), QStringLiteral("--usuario"),
                           QStringLiteral("ZUKGERENTE"), QStringLiteral("--json")};
    const Execucao e = par.rodar(args);
    QVERIFY2(e.codigo == 0 || e.codigo == 4, qPrintable(e.textoErros()));
    const QJsonObject r = e.json();
    const QJsonArray tabelas = r.value("tabelas").toArray();
    QVERIFY(tabelas.size() > 50);
    qint64 lidas = 0, inseridas = 0, atualizadas = 0, falhas = 0;
    for (const QJsonValue& v : tabelas) {
        const QJsonObject t = v.toObject();
        QVERIFY(t.value("NomeTabela").toString().startsWith(QStringLiteral("DBA.")));
        lidas += t.value("lidas").toInteger();
        inseridas += t.value("inseridas").toInteger();
        atualizadas += t.value("atualizadas").toInteger();
        falhas += t.value("falhas").toInteger();
    }
    QCOMPARE(r.value("lidas").toInteger(), lidas);
    QCOMPARE(r.value("inseridas").toInteger(), inseridas);
    QCOMPARE(r.value("atualizadas").toInteger(), atualizadas);
    QCOMPARE(r.value("falhas").toInteger(), falhas);
    QCOMPARE(e.codigo, falhas > 0 ? 4 : 0);
    QVERIFY(inseridas > 0 && atualizadas > 0);
    QVERIFY(r.value("segundos").toDouble() > 0);
    // Progress went to stderr, a line per table when it is no terminal.
    QVERIFY2(e.textoErros().contains(QStringLiteral("TBESTMARCA: ")), qPrintable(e.textoErros()));

    // What the origin has, the destination now has (a register copied whole).
    Sqlite origem(par.origem()), destino(par.destino());
    const QStringList marcas = origem.conteudo(QStringLiteral("TBESTMARCA"), {"LOGOTIPO"});
    for (const QString& linha : marcas)
        QVERIFY2(destino.conteudo(QStringLiteral("TBESTMARCA"), {"LOGOTIPO"}).contains(linha),
                 qPrintable(linha));
    // The destination's triggers fire again after the run.
    QVERIFY(destino.valor(QStringLiteral("SELECT VALOR FROM ZUK_OPCOES_LOGIN WHERE OPCAO = "
                                         "'FIRE_TRIGGERS'")) != QStringLiteral("OFF"));

    // The second run finds every row: it only updates, except in the tables that the
    // configured clean-ups emptied again before it.
    const Execucao segunda = par.rodar(args);
    QCOMPARE(segunda.json().value("lidas").toInteger(), lidas);
    const QStringList limpas{"DBA.TBESTLIGCONDICAO",       "DBA.TBVENREGRACOMERCIALALM",
                             "DBA.TBVENREGRACOMERCIALCPG", "DBA.TBVENREGRACOMERCIALNAT",
                             "DBA.TBVENREGRACOMERCIALTAB", "DBA.TBVENREGRACOMERCIALCOM"};
    for (const QJsonValue& v : segunda.json().value("tabelas").toArray()) {
        const QJsonObject t = v.toObject();
        if (!limpas.contains(t.value("NomeTabela").toString()))
            QVERIFY2(t.value("inseridas").toInteger() == 0,
                     qPrintable(t.value("NomeTabela").toString()));
    }

    // The text summary ends with the totals and the speed.
    const Execucao texto = par.rodar(args.mid(0, 3));
    QVERIFY(texto.textoSaida().contains(QStringLiteral("Total")));
    QVERIFY(texto.textoSaida().contains(QStringLiteral("linhas por segundo")));
}

// --filtro is stored for the user as the window stores it at each replication; the next login
// without --filtro computes its date from that position.
void TstZukcli::replicarGravaFiltro() {
    ParCli par;
    par.ligar(QStringLiteral("Preco_Replicar"));
    const Execucao e =
        par.rodar({QStringLiteral("replicar"), QStringLiteral("--usuario"),
                   QStringLiteral("ZUKGERENTE"), QStringLiteral("--filtro"), QStringLiteral("3")});
    QVERIFY2(e.codigo == 0 || e.codigo == 4, qPrintable(e.textoErros()));
    QCOMPARE(Sqlite(par.origem())
                 .valor(QStringLiteral("SELECT ComboBoxID FROM TBZUKPARAMETROS WHERE Usuario = "
                                       "'ZUKGERENTE'")),
             QStringLiteral("3"));
    const Execucao plano = par.rodar({QStringLiteral("plano"), QStringLiteral("--usuario"),
                                      QStringLiteral("ZUKGERENTE"), QStringLiteral("--json")});
    QCOMPARE(plano.json().value("data").toString(),
             QDate::currentDate().addDays(-7).toString(Qt::ISODate));
    // --data does not move the stored position.
    par.rodar({QStringLiteral("replicar"), QStringLiteral("--usuario"),
               QStringLiteral("ZUKGERENTE"), QStringLiteral("--data"), QStringLiteral("")});
    QCOMPARE(Sqlite(par.origem())
                 .valor(QStringLiteral("SELECT ComboBoxID FROM TBZUKPARAMETROS WHERE Usuario = "
                                       "'ZUKGERENTE'")),
             QStringLiteral("3"));
}

// Rows the destination refuses: exit 4, counted per table; --debug prints each report, --log
// writes each file under logs/ of the working directory with a name that stays inside it, and
// the run goes on to the end.
void TstZukcli::replicarFalhasDeLinha() {
    ParCli par;
    par.ligar(QStringLiteral("CadastrosGerais_Replicar,CadastrosGerais_Atualizar"));
    Sqlite origem(par.origem()), destino(par.destino());
    origem.executar(QStringLiteral(
        "INSERT INTO TBESTCOR (CODIGO, DESCRICAO) VALUES ('../a/b', 'chave com barras');"
        "INSERT INTO TBESTCOR (CODIGO, DESCRICAO) VALUES ('..', 'so pontos');"));
    destino.executar(QStringLiteral(
        "CREATE TRIGGER RECUSA_COR BEFORE INSERT ON TBESTCOR WHEN NEW.CODIGO LIKE '%..%' "
        "BEGIN SELECT RAISE(ABORT, 'cor recusada'); END;"));
    const int coresAntes = destino.valor(QStringLiteral("SELECT count(*) FROM TBESTCOR")).toInt();

    const Execucao e = par.rodar({QStringLiteral("replicar"), QStringLiteral("--usuario"),
                                  QStringLiteral("ZUKGERENTE"), QStringLiteral("--json"),
                                  QStringLiteral("--debug"), QStringLiteral("--log")});
    QCOMPARE(e.codigo, 4);
    QVERIFY2(e.textoErros().contains(QStringLiteral("Erro no Insert da Tabela: DBA.TBESTCOR")),
             qPrintable(e.textoErros()));
    QVERIFY(e.textoErros().contains(QStringLiteral("ID: ../a/b")));
    const QJsonArray tabelas = e.json().value("tabelas").toArray();
    qint64 falhasCor = 0;
    for (const QJsonValue& v : tabelas)
        if (v.toObject().value("NomeTabela").toString() == QStringLiteral("DBA.TBESTCOR"))
            falhasCor = v.toObject().value("falhas").toInteger();
    QCOMPARE(falhasCor, 2);
    QVERIFY(e.json().value("falhas").toInteger() >= 2);
    // Tables after the colours were copied all the same.
    QVERIFY(destino.valor(QStringLiteral("SELECT count(*) FROM TBESTCOR")).toInt() > coresAntes);
    const QStringList marcas = destino.conteudo(QStringLiteral("TBESTMARCA"), {"LOGOTIPO"});
    for (const QString& linha : origem.conteudo(QStringLiteral("TBESTMARCA"), {"LOGOTIPO"}))
        QVERIFY2(marcas.contains(linha), qPrintable(linha));

    // The log files: inside logs/ of the working directory, nothing written outside it.
    QDir logs(par.trabalho() + QStringLiteral("/logs"));
    const QStringList arquivos = logs.entryList(QDir::Files);
    QVERIFY2(arquivos.size() >= 2, qPrintable(arquivos.join(QLatin1Char(' '))));
    for (const QString& nome : arquivos)
        QVERIFY(!nome.contains(QLatin1Char('/')) && nome.startsWith(QStringLiteral("logErro_IN_")));
    QVERIFY(!QFile::exists(par.trabalho() + QStringLiteral("/a")));
    QCOMPARE(QDir(par.trabalho()).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TstZukcli)
#include "tst_Zukcli.moc"
