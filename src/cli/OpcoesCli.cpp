/*
 * Holds the tables that both the parser and the help read, and turns the argument list into
 * OpcoesCli. LerOpcoes scans for help and version first, then splits the line into options, one
 * command word and any extras. It resolves the command, checks each option against that command's
 * groups and converts the values with their ranges. Every refusal is an ErroUso.
 */
#include "OpcoesCli.h"

#include "CodigosSaida.h"
#include "SugestaoNome.h"
#include "TabelaOpcoes.h"

#include <QDate>

#include <algorithm>
#include <vector>

namespace zuk::cli {

namespace {

using L = QLatin1StringView;

// In the order the usage text lists them.
const DefinicaoOpcao kOpcoes[] = {
    {L("origem"), L("NOME"), Papel::Endereco, "nome do banco de origem (o oficial)"},
    {L("origem-host"), L("HOST"), Papel::Endereco, "servidor do banco de origem"},
    {L("destino"), L("NOME"), Papel::Endereco, "nome do banco de destino (o de contingência)"},
    {L("destino-host"), L("HOST"), Papel::Endereco, "servidor do banco de destino"},
    {L("quiet"), L(), Papel::Global, "sem progresso: só os erros, os avisos e o resultado"},
    {L("verbose"), L(), Papel::Global,
     "uma linha por tabela terminada também no terminal, além da barra"},
    {L("usuario"), L("U"), Papel::Obrigatoria, "usuário do ERP que entra no ZUK"},
    {L("senha-arquivo"), L("ARQUIVO"), Papel::Opcional,
     "a senha na 1ª linha do ARQUIVO, que só o dono pode ler (chmod 600)"},
    {L("filtro"), L("0..9"), Papel::Opcional,
     "posição do filtro de data, de 0 (Hoje) a 9 (Geral); replicar a grava"},
    {L("data"), L("AAAA-MM-DD"), Papel::Opcional,
     "só as linhas alteradas desde essa data; --data \"\": sem filtro de data"},
    {L("desde-ultima"), L(), Papel::Opcional,
     "a data que cobre tudo desde a última replicação completa de cada tabela (histórico)"},
    {L("json"), L(), Papel::Opcional, "o resultado num único objeto JSON"},
    {L("log"), L(), Papel::Opcional, "grava os arquivos de log"},
    {L("debug"), L(), Papel::Opcional, "mostra o relatório de cada linha recusada"},
    {L("esperar"), L("SEGUNDOS"), Papel::Opcional,
     "aguarda até SEGUNDOS que outra replicação no mesmo destino termine"},
    {L("rapido"), L(), Papel::Opcional,
     "caminho rápido: lotes de linhas, uma transação por lote; o mesmo resultado"},
    {L("pular-iguais"), L(), Papel::Opcional,
     "com --rapido, não regrava as linhas já iguais às da origem (contadas em iguais)"},
    {L("tabela"), L("T"), Papel::Opcional, "só a tabela T (DBA. opcional)"},
    {L("registrar"), L(), Papel::Opcional,
     "grava a conferência no histórico do destino (a única escrita; sem ela, nada é gravado)"},
    {L("mostrar"), L("N"), Papel::Opcional,
     "lista até N chaves por tabela e tipo de diferença (padrão 10)"},
    {L("ligar"), L("C1,C2,..."), Papel::Opcional, "colunas a ligar, separadas por vírgula"},
    {L("desligar"), L("C1,C2,..."), Papel::Opcional, "colunas a desligar, separadas por vírgula"},
    {L("empresa-oficial"), L("X"), Papel::Opcional, "código da empresa oficial"},
    {L("empresa-contingencia"), L("Y"), Papel::Opcional, "código da empresa de contingência"},
    {L("limite"), L("N"), Papel::Opcional, "quantas execuções mostrar (padrão: 20)"},
    {L("execucao"), L("ID"), Papel::Opcional,
     "o número da execução no histórico (padrão: a última com falhas)"},
    {L("retidas"), L(), Papel::Opcional,
     "as linhas retidas (itens de notas ainda abertas no destino), não as falhas"},
};

// Listed in this order in the manual page's exit codes.
const DefinicaoCodigoSaida kCodigos[] = {
    {SaidaConcluida, "concluído"},
    {SaidaFalhou, "falhou (o que já foi gravado continua gravado)"},
    {SaidaUsoErrado, "uso errado da linha de comando"},
    {SaidaAcessoRecusado, "acesso recusado, ou os bancos não são do mesmo sistema"},
    {SaidaConcluidaComFalhas, "concluído com falhas de gravação"},
    {SaidaDestinoOcupado, "destino ocupado por outra replicação; nada foi feito"},
    {SaidaComDiferencas, "conferir: linhas ausentes ou diferentes no destino"},
    {SaidaInterrompidaSigint, "interrompido por Ctrl-C (SIGINT), terminado em ordem"},
    {SaidaInterrompidaSigterm, "interrompido por SIGTERM ou SIGHUP, terminado em ordem"},
};

// Listed in the manual page's environment section.
const DefinicaoVariavel kVariaveis[] = {
    {"ZUK_SENHA", "a senha do usuário, quando não há --senha-arquivo (mesmo vazia)"},
    {"ZUK_DRIVER",
     "SQLITE (padrão) usa o banco embutido de demonstração; ODBC, os servidores de produção"},
    {"ZUK_ODBC_DRIVER", "o nome do driver ODBC em odbcinst.ini (padrão: \"SQL Anywhere 12\")"},
    {"ZUK_DADOS",
     "com o banco embutido, a pasta dos bancos (o banco N é o arquivo N ou N.db); sem ela, a "
     "pasta de trabalho"},
};

} // namespace

// The spans view static arrays, so they stay valid for the whole run.
std::span<const DefinicaoOpcao> Opcoes() {
    return kOpcoes;
}

std::span<const DefinicaoCodigoSaida> CodigosDocumentados() {
    return kCodigos;
}

std::span<const DefinicaoVariavel> VariaveisAmbiente() {
    return kVariaveis;
}

// Built once, on first use. Each inner list is a group: a group of several options lets only one
// be given, and a lone Obrigatoria option is required.
const std::vector<DefinicaoComando>& Comandos() {
    static const std::vector<DefinicaoComando> comandos = {
        {L("verificar"),
         Comando::Verificar,
         {{"json"}},
         "abre os dois bancos e confere versão, empresas, o ZUK na origem e a trava do destino, "
         "sem gravar nada"},
        {L("plano"),
         Comando::Plano,
         {{"usuario"}, {"senha-arquivo"}, {"filtro", "data", "desde-ultima"}, {"json"}},
         "mostra o plano de replicação sem executar nada"},
        {L("replicar"),
         Comando::Replicar,
         {{"usuario"},
          {"senha-arquivo"},
          {"filtro", "data", "desde-ultima"},
          {"log"},
          {"debug"},
          {"json"},
          {"esperar"},
          {"rapido"},
          {"pular-iguais"}},
         "replica da origem para o destino"},
        {L("conferir"),
         Comando::Conferir,
         {{"usuario"},
          {"senha-arquivo"},
          {"filtro", "data", "desde-ultima"},
          {"tabela"},
          {"json"},
          {"mostrar"},
          {"registrar"}},
         "compara a origem com o destino pelo plano, sem gravar nada"},
        {L("parametros"),
         Comando::Parametros,
         {{"usuario"}, {"senha-arquivo"}, {"ligar"}, {"desligar"}},
         "liga ou desliga os parâmetros do usuário (colunas de TBZUKPARAMETROS)"},
        {L("configuracao"),
         Comando::Configuracao,
         {{"usuario"},
          {"senha-arquivo"},
          {"ligar"},
          {"desligar"},
          {"empresa-oficial"},
          {"empresa-contingencia"}},
         "muda a configuração do sistema (colunas de TBZUKCONFIG); só gerentes"},
        {L("historico"),
         Comando::Historico,
         {{"limite"}, {"json"}},
         "as últimas execuções registradas no banco de destino, da mais nova à mais antiga"},
        {L("falhas"),
         Comando::Falhas,
         {{"execucao"}, {"tabela"}, {"retidas"}, {"json"}},
         "as linhas recusadas de uma execução, com todas as colunas da chave e o motivo"},
    };
    return comandos;
}

// Exact, case-sensitive search of the option table.
const DefinicaoOpcao* AcharOpcao(const QString& nome) {
    for (const DefinicaoOpcao& d : kOpcoes)
        if (nome == d.nome)
            return &d;
    return nullptr;
}

// For names that are already known to be in the table; unknown names go through AcharOpcao or
// OpcaoConhecida.
const DefinicaoOpcao& Opcao(const QString& nome) {
    const DefinicaoOpcao* d = AcharOpcao(nome);
    Q_ASSERT(d); // the commands name only options of the table
    return *d;
}

const DefinicaoComando* AcharComando(const QString& nome) {
    for (const DefinicaoComando& d : Comandos())
        if (nome == d.nome)
            return &d;
    return nullptr;
}

// Address and global options are accepted by every command; any other option must appear in one of
// the command's groups.
bool Aceita(const DefinicaoComando& comando, const QString& nome) {
    const Papel papel = Opcao(nome).papel;
    if (papel == Papel::Endereco || papel == Papel::Global)
        return true;
    for (const QStringList& grupo : comando.grupos)
        if (grupo.contains(nome))
            return true;
    return false;
}

// True for commands with a date-filter group, such as plano, replicar and conferir.
bool UsaFiltro(const DefinicaoComando& comando) {
    return std::any_of(comando.grupos.begin(), comando.grupos.end(),
                       [](const QStringList& g) { return g.contains(QStringLiteral("filtro")); });
}

namespace {

// ---- Reading the arguments

// An option as typed: its name and, for those that take one, its value.
using OpcaoLida = QPair<QString, QString>;

struct LinhaLida {
    std::optional<QString> comando;
    // Counted from 1.
    qsizetype posicaoComando = 0;
    QList<OpcaoLida> opcoes;
    // Arguments after the command, with their positions (counted from 1): only "help" has one.
    QList<QPair<qsizetype, QString>> resto;
};

// Any of "-h", "--help" or "--ajuda".
bool PedeAjuda(const QString& arg) {
    return arg == QLatin1String("-h") || arg == QLatin1String("--help") ||
           arg == QLatin1String("--ajuda");
}

bool PedeVersao(const QString& arg) {
    return arg == QLatin1String("--version") || arg == QLatin1String("--versao");
}

bool EhComandoAjuda(const QString& arg) {
    return arg == QLatin1String("help") || arg == QLatin1String("ajuda");
}

bool EhOpcao(const QString& arg) {
    // A lone "-" is not an option and is taken as a word; a single-dash "-nome" is an option, and
    // LerOpcao strips one dash from it.
    return arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-");
}

// Words that say "here is my password": refused outright, so that nobody gets used to typing
// a password where `ps` and the shell history can read it.
bool PareceSenha(const QString& nome) {
    // Compared in lower case, so "--Senha", "--PWD" and "-p" are all refused.
    static const QStringList nomes = {"senha", "password", "passwd", "pass", "pwd", "p"};
    return nomes.contains(nome.toLower());
}

const DefinicaoOpcao& OpcaoConhecida(const QString& nome) {
    // Checked before the table lookup, so these names are refused even if an option of that name
    // existed.
    if (PareceSenha(nome))
        throw ErroUso(QStringLiteral(
            "A senha não é aceita na linha de comando, onde outros usuários poderiam lê-la: "
            "use --senha-arquivo, defina a variável de ambiente ZUK_SENHA ou digite-a quando for "
            "pedida"));
    const DefinicaoOpcao* d = AcharOpcao(nome);
    if (!d) {
        // help and version are added to the candidates for the suggestion, since they live outside
        // the table.
        QStringList nomes{QStringLiteral("help"), QStringLiteral("version")};
        for (const DefinicaoOpcao& o : Opcoes())
            nomes << o.nome;
        throw ErroUso(QStringLiteral("Opção desconhecida: --%1%2")
                          .arg(nome, SugestaoNome(nome, nomes, QStringLiteral("--"))));
    }
    return *d;
}

// Reads the option at argumentos[i] ("--nome", "--nome=valor" or "--nome valor"), moving i
// past its value when the value is the next argument.
OpcaoLida LerOpcao(const QStringList& argumentos, int& i) {
    const QString& arg = argumentos.at(i);
    // For "--filtro=3", nome is "filtro" and valor is "3"; for "--data=", valor is empty text,
    // which is still a value.
    QString nome = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
    std::optional<QString> valor;
    if (const qsizetype igual = nome.indexOf(QLatin1Char('=')); igual >= 0) {
        valor = nome.mid(igual + 1);
        nome = nome.left(igual);
    }
    // A flag given with "=", even "--json=", is refused.
    if (!OpcaoConhecida(nome).recebeValor()) {
        if (valor)
            throw ErroUso(QStringLiteral("A opção --%1 não recebe valor").arg(nome));
        return {nome, QString()};
    }
    if (!valor) {
        // The next argument is taken as the value whatever it looks like: in "--usuario --json",
        // the user is "--json".
        if (i + 1 >= argumentos.size())
            throw ErroUso(QStringLiteral("A opção --%1 precisa de um valor").arg(nome));
        // The pre-increment makes the caller's loop skip the value.
        valor = argumentos.at(++i);
    }
    return {nome, *valor};
}

// Options end at "--": what follows is never read as one.
LinhaLida SepararArgumentos(const QStringList& argumentos) {
    LinhaLida lida;
    bool fimDasOpcoes = false;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& arg = argumentos.at(i);
        // Only the first "--" ends the options; a later one is an ordinary word.
        if (!fimDasOpcoes && arg == QLatin1String("--")) {
            fimDasOpcoes = true;
            continue;
        }
        if (!fimDasOpcoes && EhOpcao(arg)) {
            lida.opcoes.append(LerOpcao(argumentos, i));
            continue;
        }
        // The first word that is not an option is the command wherever it stands, so options may
        // come before or after it.
        if (!lida.comando) {
            lida.comando = arg;
            lida.posicaoComando = i + 1;
        } else {
            // Only positions are kept for error messages, and the text is never echoed.
            lida.resto.append({i + 1, arg});
        }
    }
    return lida;
}

QString NomeComando(const QString& nome) {
    if (AcharComando(nome))
        return nome;
    QStringList nomes{QStringLiteral("help")};
    for (const DefinicaoComando& c : Comandos())
        nomes << c.nome;
    throw ErroUso(
        QStringLiteral("Comando desconhecido: %1%2").arg(nome, SugestaoNome(nome, nomes)));
}

// --help anywhere before "--" asks for help, even on a line that is wrong otherwise: the help of
// the first word that names a command, else the general one.
std::optional<OpcoesCli> AjudaOuVersao(const QStringList& argumentos) {
    // Only arguments before the first "--" count, so "zukcli -- --help" is not a help request.
    const qsizetype fim = argumentos.indexOf(QStringLiteral("--"));
    const QStringList antes = fim < 0 ? argumentos : argumentos.first(fim);
    OpcoesCli o;
    // Help takes precedence when both help and version are asked for.
    if (std::any_of(antes.begin(), antes.end(), PedeAjuda)) {
        o.comando = Comando::Ajuda;
        for (const QString& arg : antes)
            if (AcharComando(arg)) {
                o.ajudaDe = arg;
                break;
            }
        return o;
    }
    if (std::any_of(antes.begin(), antes.end(), PedeVersao)) {
        o.comando = Comando::Versao;
        return o;
    }
    return std::nullopt;
}

// "zukcli help" and "zukcli help COMANDO".
OpcoesCli AjudaPedida(const LinhaLida& lida) {
    if (!lida.opcoes.isEmpty())
        throw ErroUso(QStringLiteral("O comando help não recebe opções"));
    // The second extra word is reported by its position, counted from 1.
    if (lida.resto.size() > 1)
        throw ErroUso(QStringLiteral("Argumento inesperado na posição %1 (help recebe um "
                                     "comando só)")
                          .arg(lida.resto.at(1).first));
    OpcoesCli o;
    o.comando = Comando::Ajuda;
    if (!lida.resto.isEmpty())
        o.ajudaDe = NomeComando(lida.resto.first().second);
    return o;
}

// ---- Checking them against the command

int Quantas(const QList<OpcaoLida>& opcoes, const QString& nome) {
    // The number of times the option was typed.
    return static_cast<int>(std::count_if(opcoes.begin(), opcoes.end(),
                                          [&](const OpcaoLida& o) { return o.first == nome; }));
}

void ConferirOpcoesDoComando(const DefinicaoComando& comando, const QList<OpcaoLida>& opcoes) {
    for (const OpcaoLida& o : opcoes)
        if (!Aceita(comando, o.first))
            throw ErroUso(QStringLiteral("A opção --%1 não se aplica ao comando %2")
                              .arg(o.first, comando.nome));
    for (const QStringList& grupo : comando.grupos) {
        // Only a group of one can be required: replicar without --usuario gives "O comando
        // replicar precisa de --usuario".
        if (grupo.size() == 1 && Opcao(grupo.first()).papel == Papel::Obrigatoria &&
            !Quantas(opcoes, grupo.first()))
            throw ErroUso(
                QStringLiteral("O comando %1 precisa de --%2").arg(comando.nome, grupo.first()));
        int informadas = 0;
        for (const QString& nome : grupo)
            informadas += Quantas(opcoes, nome) > 0;
        if (informadas > 1)
            throw ErroUso(
                QStringLiteral("Use --%1, não os dois").arg(grupo.join(QStringLiteral(" ou --"))));
    }
}

// ---- Their values

std::optional<QString> ValorUnico(const QList<OpcaoLida>& opcoes, const QString& nome) {
    std::optional<QString> valor;
    for (const auto& [n, v] : opcoes) {
        if (n != nome)
            continue;
        // A second occurrence is refused even when its value is the same.
        if (valor)
            throw ErroUso(QStringLiteral("A opção --%1 foi informada mais de uma vez").arg(nome));
        valor = v;
    }
    return valor;
}

QStringList ListaColunas(const QString& valor, const QString& opcao) {
    QStringList nomes;
    // "A, B" gives A and B; "A,,B", a trailing comma or an empty value is refused.
    for (const QString& parte : valor.split(QLatin1Char(','))) {
        const QString nome = parte.trimmed();
        if (nome.isEmpty())
            throw ErroUso(QStringLiteral("--%1: nome de coluna vazio em \"%2\"").arg(opcao, valor));
        nomes << nome;
    }
    return nomes;
}

// Every column of every --ligar (or --desligar): the option may be repeated.
QStringList Colunas(const QList<OpcaoLida>& opcoes, const QString& nome) {
    QStringList colunas;
    for (const auto& [n, v] : opcoes)
        if (n == nome)
            colunas << ListaColunas(v, nome);
    return colunas;
}

std::optional<int> Posicao(const std::optional<QString>& filtro) {
    if (!filtro)
        return std::nullopt;
    bool ok = false;
    const int posicao = filtro->toInt(&ok);
    // Only whole numbers from 0 to 9 pass; "10" and "x" are refused.
    if (!ok || posicao < 0 || posicao > 9)
        throw ErroUso(
            QStringLiteral("--filtro espera uma posição de 0 a 9, não \"%1\"").arg(*filtro));
    return posicao;
}

// A whole number from 0 to `maximo`, `padrao` when the option is absent; `erro` words the
// refusal of anything else (its %1 is the value typed).
int NumeroAte(const std::optional<QString>& valor, int padrao, int maximo, const QString& erro) {
    // With --esperar: absent gives 0, "90" gives 90 and "86401" is refused.
    if (!valor)
        return padrao;
    bool ok = false;
    const int n = valor->toInt(&ok);
    if (!ok || n < 0 || n > maximo)
        throw ErroUso(erro.arg(*valor));
    return n;
}

int Limite(const std::optional<QString>& limite) {
    // The default comes from OpcoesCli itself, so both always agree; unlike NumeroAte, 0 is
    // refused.
    if (!limite)
        return OpcoesCli().limite;
    bool ok = false;
    const int n = limite->toInt(&ok);
    if (!ok || n < 1 || n > 100000)
        throw ErroUso(
            QStringLiteral("--limite espera um número de 1 a 100000, não \"%1\"").arg(*limite));
    return n;
}

std::optional<qint64> Execucao(const std::optional<QString>& execucao) {
    if (!execucao)
        return std::nullopt;
    bool ok = false;
    const qint64 n = execucao->toLongLong(&ok);
    // Zero and negative numbers are refused; when absent, no run is chosen here.
    if (!ok || n < 1)
        throw ErroUso(QStringLiteral("--execucao espera o número de uma execução do histórico, "
                                     "não \"%1\"")
                          .arg(*execucao));
    return n;
}

void ConferirData(const std::optional<QString>& data) {
    // Empty text is allowed and means no date filter; otherwise the format is strictly yyyy-MM-dd,
    // and an impossible calendar day is refused.
    if (data && !data->isEmpty() &&
        !QDate::fromString(*data, QStringLiteral("yyyy-MM-dd")).isValid())
        throw ErroUso(
            QStringLiteral("--data espera uma data AAAA-MM-DD (ou \"\"), não \"%1\"").arg(*data));
}

void ConferirLigarDesligar(const QStringList& ligar, const QStringList& desligar) {
    // Compared without case; a name repeated within one list is allowed.
    for (const QString& nome : ligar)
        if (desligar.contains(nome, Qt::CaseInsensitive))
            throw ErroUso(
                QStringLiteral("%1 está em --ligar e em --desligar ao mesmo tempo").arg(nome));
}

Verbosidade VerbosidadePedida(const QList<OpcaoLida>& lidas) {
    const bool quieto = Quantas(lidas, QStringLiteral("quiet")) > 0;
    const bool detalhado = Quantas(lidas, QStringLiteral("verbose")) > 0;
    if (quieto && detalhado)
        throw ErroUso(QStringLiteral("Use --quiet ou --verbose, não os dois"));
    // Normal unless exactly one of --quiet or --verbose was given.
    return quieto      ? Verbosidade::Silenciosa
           : detalhado ? Verbosidade::Detalhada
                       : Verbosidade::Normal;
}

OpcoesCli Preencher(Comando comando, const QList<OpcaoLida>& lidas) {
    // Every option is read for any command: inapplicable ones were refused earlier, so absent ones
    // simply take their defaults.
    OpcoesCli o;
    o.comando = comando;
    const auto valor = [&](const char* nome) { return ValorUnico(lidas, QLatin1String(nome)); };
    o.origem = valor("origem");
    o.origemHost = valor("origem-host");
    o.destino = valor("destino");
    o.destinoHost = valor("destino-host");
    // Empty text when absent, as for commands that have no --usuario.
    o.usuario = valor("usuario").value_or(QString());
    o.filtro = Posicao(valor("filtro"));
    o.esperarSegundos = NumeroAte(
        valor("esperar"), 0, 86400,
        QStringLiteral("--esperar espera um número de segundos de 0 a 86400, não \"%1\""));
    o.tabela = valor("tabela");
    // 0 is allowed here; the default is kMostrarPadrao.
    o.mostrar = NumeroAte(valor("mostrar"), kMostrarPadrao, 1000000,
                          QStringLiteral("--mostrar espera um número de 0 a 1000000, não \"%1\""));
    o.data = valor("data");
    ConferirData(o.data);
    // Kept as text; configuracao later has the origin check both codes.
    o.empresaOficial = valor("empresa-oficial");
    o.empresaContingencia = valor("empresa-contingencia");
    o.ligar = Colunas(lidas, QStringLiteral("ligar"));
    o.desligar = Colunas(lidas, QStringLiteral("desligar"));
    ConferirLigarDesligar(o.ligar, o.desligar);
    o.senhaArquivo = valor("senha-arquivo");
    // "--senha-arquivo=" or an empty next argument is refused rather than taken as no file.
    if (o.senhaArquivo && o.senhaArquivo->isEmpty())
        throw ErroUso(QStringLiteral("--senha-arquivo precisa do caminho de um arquivo"));
    o.verbosidade = VerbosidadePedida(lidas);
    o.limite = Limite(valor("limite"));
    o.execucao = Execucao(valor("execucao"));
    o.desdeUltima = Quantas(lidas, QStringLiteral("desde-ultima")) > 0;
    o.registrar = Quantas(lidas, QStringLiteral("registrar")) > 0;
    o.retidas = Quantas(lidas, QStringLiteral("retidas")) > 0;
    o.json = Quantas(lidas, QStringLiteral("json")) > 0;
    o.log = Quantas(lidas, QStringLiteral("log")) > 0;
    o.debug = Quantas(lidas, QStringLiteral("debug")) > 0;
    o.rapido = Quantas(lidas, QStringLiteral("rapido")) > 0;
    o.pularIguais = Quantas(lidas, QStringLiteral("pular-iguais")) > 0;
    // --pular-iguais is accepted only together with --rapido.
    if (o.pularIguais && !o.rapido)
        throw ErroUso(
            QStringLiteral("--pular-iguais só vale no caminho rápido: use também --rapido"));
    return o;
}

} // namespace

OpcoesCli LerOpcoes(const QStringList& argumentos) {
    // Runs before any other check, so a line that is wrong in other ways still gets its help.
    if (std::optional<OpcoesCli> o = AjudaOuVersao(argumentos))
        return *o;
    const LinhaLida lida = SepararArgumentos(argumentos);
    if (!lida.comando)
        throw ErroUso(QStringLiteral("Informe o comando"));
    // "help" or "ajuda" in the command's place.
    if (EhComandoAjuda(*lida.comando))
        return AjudaPedida(lida);
    // NomeComando throws for unknown names, so the pointer from AcharComando is never null here.
    const DefinicaoComando& comando = *AcharComando(NomeComando(*lida.comando));
    if (!lida.resto.isEmpty())
        // The text itself is left out: a stray argument is often a password.
        throw ErroUso(QStringLiteral("Argumento inesperado na posição %1 (o comando já é \"%2\")")
                          .arg(lida.resto.first().first)
                          .arg(comando.nome));
    // Applicability, required options and exclusive groups are checked before any value is
    // converted.
    ConferirOpcoesDoComando(comando, lida.opcoes);
    return Preencher(comando.comando, lida.opcoes);
}

} // namespace zuk::cli
