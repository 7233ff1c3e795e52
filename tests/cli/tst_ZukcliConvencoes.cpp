// zukcli's command-line conventions as a terminal user and a job writer meet them: the help of
// each command, the version, "--", suggestions for a word typed wrong, the password from a
// file, and how much goes to stderr (--quiet, --verbose).

#include "apoio/EstadoProcesso.h"
#include "cli/ApoioZukcli.h"

#include <QtTest>

using namespace zuk::teste;

// Runs the zukcli binary through ParCli and judges each convention only by exit code, stdout and
// stderr. The help, version and usage-error slots call rodarSemEnderecos on a ParCli built with
// false, while the password-file and quiet slots use a full pair. Each _data function feeds its
// slot row by row through the QTest columns it declares, and init and cleanup call ReiniciarEstado
// around every slot. The exit codes checked are 0 for success, help and version, 2 for wrong usage
// or an unsafe password file, and 3 for a refused login.
class TstZukcliConvencoes : public QObject {
    Q_OBJECT

private slots:
    void init() { ReiniciarEstado(); }
    void cleanup() { ReiniciarEstado(); }
    void ajudaDoComando_data();
    void ajudaDoComando();
    void versao();
    void usoErrado_data();
    void usoErrado();
    void senhaDeArquivo_data();
    void senhaDeArquivo();
    void quietSoOResultado();
};

void TstZukcliConvencoes::ajudaDoComando_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QStringList>("tem");
    QTest::addColumn<QStringList>("naoTem");
    // The filter table that help prints for commands taking --filtro; the "--help numa linha
    // errada" row expects it absent, since parametros shows neither "Hoje" nor "--filtro".
    const QStringList filtros{"0  Hoje", "1  Ontem", "5  1 Mês", "9  Geral"};
    QTest::newRow("replicar --help")
        << QStringList{"replicar", "--help"}
        << QStringList{"replicar --usuario U", "--esperar SEGUNDOS", "--senha-arquivo ARQUIVO",
                       "--origem NOME", "--quiet"} +
               filtros
        << QStringList{"--ligar", "--empresa-oficial", "Comandos:"};
    QTest::newRow("help plano") << QStringList{"help", "plano"}
                                << QStringList{"plano --usuario U", "--json"} + filtros
                                << QStringList{"--esperar", "--log"};
    // --help wins over the misspelled --usuaro: this line ends with 0 and the help, not with usage
    // error 2.
    QTest::newRow("--help numa linha errada")
        << QStringList{"parametros", "--usuaro", "X", "--help"}
        << QStringList{"parametros --usuario U", "--ligar C1,C2,..."}
        << QStringList{"Hoje", "--filtro"};
    QTest::newRow("help") << QStringList{"help"}
                          << QStringList{"Comandos:", "verificar", "configuracao", "--version"}
                          << QStringList{};
    // A word after "--" is still read as the command, so "help" there gives the general help.
    QTest::newRow("-- help") << QStringList{"--", "help"} << QStringList{"Comandos:"}
                             << QStringList{};
}

// The help goes to stdout with exit 0, without any database, even on a line that is wrong
// otherwise.
void TstZukcliConvencoes::ajudaDoComando() {
    QFETCH(QStringList, argumentos);
    QFETCH(QStringList, tem);
    QFETCH(QStringList, naoTem);
    ParCli par(false);
    const Execucao e = par.rodarSemEnderecos(argumentos, par.ambiente());
    QCOMPARE(e.codigo, 0);
    // Help writes nothing at all to stderr.
    QVERIFY(e.erros.isEmpty());
    for (const QString& t : tem)
        QVERIFY2(e.textoSaida().contains(t),
                 qPrintable(t + QStringLiteral(" em\n") + e.textoSaida()));
    for (const QString& t : naoTem)
        QVERIFY2(!e.textoSaida().contains(t), qPrintable(t));
    // Every help text checked, general or per command, lists exit code 143.
    QVERIFY(e.textoSaida().contains(QStringLiteral("143  interrompido")));
}

void TstZukcliConvencoes::versao() {
    ParCli par(false);
    for (const QStringList& argumentos :
         {QStringList{"--version"}, QStringList{"replicar", "--usuario", "X", "--version"}}) {
        const Execucao e = par.rodarSemEnderecos(argumentos, par.ambiente());
        QCOMPARE(e.codigo, 0);
        // Anchored at both ends: exactly one line, four dot-separated numbers, a final newline.
        // The second list shows --version also wins after a command and its options.
        QVERIFY2(QRegularExpression(QStringLiteral("^zukcli \\d+\\.\\d+\\.\\d+\\.\\d+\\n$"))
                     .match(e.textoSaida())
                     .hasMatch(),
                 qPrintable(e.textoSaida()));
    }
}

void TstZukcliConvencoes::usoErrado_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("comando com letras trocadas")
        << QStringList{"replciar"}
        << "Comando desconhecido: replciar (você quis dizer \"replicar\"?)";
    QTest::newRow("comando com letra a menos")
        << QStringList{"verifcar"} << "(você quis dizer \"verificar\"?)";
    QTest::newRow("começo de um comando")
        << QStringList{"config"} << "(você quis dizer \"configuracao\"?)";
    // With no near command there is no suggestion: the expected text ends with the newline right
    // after the word, so nothing in parentheses may follow.
    QTest::newRow("nada parecido") << QStringList{"xyz"} << "Comando desconhecido: xyz\n";
    QTest::newRow("opção com letra a menos")
        << QStringList{"plano", "--usuaro", "X"}
        << "Opção desconhecida: --usuaro (você quis dizer \"--usuario\"?)";
    QTest::newRow("help de um comando errado")
        << QStringList{"help", "replicr"} << "(você quis dizer \"replicar\"?)";
    // After "--" an option is a plain argument; counting from 1 (plano 1, --usuario 2, X 3, -- 4),
    // --json is at position 5.
    QTest::newRow("opção depois de --") << QStringList{"plano", "--usuario", "X", "--", "--json"}
                                        << "Argumento inesperado na posição 5";
    QTest::newRow("quiet e verbose")
        << QStringList{"plano", "--usuario", "X", "--quiet", "--verbose"} << "não os dois";
    // An empty value given with "=" is refused as usage, not taken as no option.
    QTest::newRow("senha-arquivo vazio")
        << QStringList{"plano", "--usuario", "X", "--senha-arquivo="} << "--senha-arquivo precisa";
}

void TstZukcliConvencoes::usoErrado() {
    QFETCH(QStringList, argumentos);
    QFETCH(QString, mensagem);
    ParCli par(false);
    const Execucao e = par.rodarSemEnderecos(argumentos, par.ambiente());
    QCOMPARE(e.codigo, 2);
    QVERIFY2(e.textoErros().contains(mensagem), qPrintable(e.textoErros()));
    // A usage error prints nothing on stdout, so a job parsing stdout gets no partial result.
    QVERIFY(e.saida.isEmpty());
}

void TstZukcliConvencoes::senhaDeArquivo_data() {
    // Rows with permissoes 0 skip the file creation below, so the path given does not exist.
    QTest::addColumn<QByteArray>("conteudo"); // empty with permissoes 0: no file at all
    QTest::addColumn<int>("permissoes");      // QFile::Permissions
    QTest::addColumn<QString>("ambiente");    // ZUK_SENHA
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    const int dono = int(QFile::ReadOwner | QFile::WriteOwner);
    QTest::newRow("0600 com fim de linha")
        << QByteArray("hv3r@KK\n") << dono << QString() << 0 << QString();
    // Only the first line counts: "\r\n" is cut and "resto" is ignored, and the login still
    // succeeds.
    QTest::newRow("fim de linha do Windows")
        << QByteArray("hv3r@KK\r\nresto") << dono << QString() << 0 << QString();
    // ZUK_SENHA holds a wrong password, so success proves the file's password is the one used.
    QTest::newRow("vale mais que ZUK_SENHA")
        << QByteArray("hv3r@KK") << dono << "errada" << 0 << QString();
    // A trailing space is kept as part of the password, so the login is refused with 3 rather than
    // trimmed.
    QTest::newRow("senha errada no arquivo")
        << QByteArray("hv3r@KK ") << dono << QString() << 3 << "Usuário ou senha inválidos";
    // A file others can read is refused as usage (2) even though its password is right.
    QTest::newRow("legível pelo grupo")
        << QByteArray("hv3r@KK") << int(dono | QFile::ReadGroup) << QString() << 2
        << "pode ser lido por outros usuários: deixe-o só para o dono (chmod 600";
    QTest::newRow("legível por todos")
        << QByteArray("hv3r@KK") << int(dono | QFile::ReadOther) << QString() << 2 << "chmod 600";
    QTest::newRow("arquivo que não existe")
        << QByteArray() << 0 << QString() << 2 << "não existe ou não é um arquivo";
}

// The nightly job's way in: the password from a file only its owner can read, never echoed.
void TstZukcliConvencoes::senhaDeArquivo() {
    QFETCH(QByteArray, conteudo);
    QFETCH(int, permissoes);
    QFETCH(QString, ambiente);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    ParCli par;
    const QString arquivo = QDir(par.pasta()).filePath(QStringLiteral("senha"));
    if (permissoes) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        // Permissions are set after writing, so each row's mode is exactly the one under test
        // whatever mode the file was created with.
        QVERIFY(f.setPermissions(QFile::Permissions(permissoes)));
    }
    const Execucao e = par.rodar({QStringLiteral("plano"), QStringLiteral("--usuario"),
                                  QStringLiteral("ZUKGERENTE"), QStringLiteral("--senha-arquivo"),
                                  arquivo, QStringLiteral("--json")},
                                 ambiente);
    QCOMPARE(e.codigo, codigo);
    QVERIFY2(e.textoErros().contains(mensagem), qPrintable(e.textoErros()));
    // empresaOficial in the JSON shows plano really ran after the login.
    if (codigo == 0)
        QVERIFY2(e.json().contains(QStringLiteral("empresaOficial")), e.saida.constData());
    // Checked for every row, failing ones included: the password never shows on stderr.
    QVERIFY(!e.textoErros().contains(QStringLiteral("hv3r@KK")));
}

// --quiet leaves stderr to errors, warnings and the closing message: no line per table, the
// same result on stdout.
void TstZukcliConvencoes::quietSoOResultado() {
    ParCli par;
    par.ligar(QStringLiteral("CadastrosGerais_Replicar,CadastrosGerais_Atualizar"),
              QStringLiteral("Entrada_Replicar"));
    const QStringList replicar{"replicar", "--usuario", "ZUKGERENTE", "--filtro", "9", "--json"};
    // With --quiet, stderr must match the closing message exactly, once the stamp is stripped by
    // textoErrosSemCarimbo.
    const Execucao quieto = par.rodar(replicar + QStringList{"--quiet"});
    QCOMPARE(quieto.codigo, 0);
    // Only the closing message, which tells how the run ended.
    QCOMPARE(quieto.textoErrosSemCarimbo(), QStringLiteral("Replicação concluída com sucesso!\n"));
    const QJsonObject resumo = quieto.json();
    // A positive count shows the quiet run copied rows, so its silent stderr is not just an empty
    // run.
    QVERIFY(resumo.value(QStringLiteral("lidas")).toInt() > 0);
    // The same run again, without --quiet: a line per table on stderr (not a terminal).
    const Execucao normal = par.rodar(replicar);
    QCOMPARE(normal.codigo, 0);
    // " lidas, " is the text each per-table line carries; it proves those lines come back without
    // --quiet.
    QVERIFY2(normal.textoErros().contains(QStringLiteral(" lidas, ")), normal.erros.constData());
    // The JSON totals agree between the two runs: --quiet changes only what goes to stderr.
    QCOMPARE(normal.json().value(QStringLiteral("lidas")), resumo.value(QStringLiteral("lidas")));
}

QTEST_GUILESS_MAIN(TstZukcliConvencoes)
#include "tst_ZukcliConvencoes.moc"
