#include "OpcoesCli.h"

#include <QDate>

#include <algorithm>
#include <vector>

namespace zuk::cli {

namespace {

using L = QLatin1StringView;

// How an option takes part in a command line.
enum class Papel {
    Endereco,    // a database address: every command accepts it
    Obrigatoria, // every command that accepts it needs it
    Opcional,
};

// One option of zukcli. The parser and the usage text both read this table, so an option
// cannot be accepted without being explained, nor explained without being accepted.
struct DefinicaoOpcao {
    L nome;
    L marcador; // placeholder of its value in the usage text; empty: it takes no value
    Papel papel;
    const char* ajuda; // its line in the usage text

    bool recebeValor() const { return !marcador.isEmpty(); }
};

// In the order the usage text lists them.
const DefinicaoOpcao kOpcoes[] = {
    {L("origem"), L("NOME"), Papel::Endereco, "nome do banco de origem (o oficial)"},
    {L("origem-host"), L("HOST"), Papel::Endereco, "servidor do banco de origem"},
    {L("destino"), L("NOME"), Papel::Endereco, "nome do banco de destino (o de contingência)"},
    {L("destino-host"), L("HOST"), Papel::Endereco, "servidor do banco de destino"},
    {L("usuario"), L("U"), Papel::Obrigatoria, "usuário do ERP que entra no ZUK"},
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
    {L("ligar"), L("C1,C2,..."), Papel::Opcional, "colunas a ligar, separadas por vírgula"},
    {L("desligar"), L("C1,C2,..."), Papel::Opcional, "colunas a desligar, separadas por vírgula"},
    {L("empresa-oficial"), L("X"), Papel::Opcional, "código da empresa oficial"},
    {L("empresa-contingencia"), L("Y"), Papel::Opcional, "código da empresa de contingência"},
    {L("limite"), L("N"), Papel::Opcional, "quantas execuções mostrar (padrão: 20)"},
    {L("execucao"), L("ID"), Papel::Opcional,
     "o número da execução no histórico (padrão: a última com falhas)"},
    {L("tabela"), L("T"), Papel::Opcional, "só as falhas dessa tabela"},
};

struct DefinicaoComando {
    L nome;
    Comando comando;
    // The options it accepts besides the addresses, in the order of its synopsis; the options
    // of one group exclude each other.
    std::vector<QStringList> grupos;
    const char* ajuda; // its line in the usage text
};

const std::vector<DefinicaoComando>& Comandos() {
    static const std::vector<DefinicaoComando> comandos = {
        {L("verificar"),
         Comando::Verificar,
         {},
         "abre os dois bancos, prepara as tabelas do ZUK e confere versão e empresas"},
        {L("plano"),
         Comando::Plano,
         {{"usuario"}, {"filtro", "data", "desde-ultima"}, {"json"}},
         "mostra o plano de replicação sem executar nada"},
        {L("replicar"),
         Comando::Replicar,
         {{"usuario"},
          {"filtro", "data", "desde-ultima"},
          {"log"},
          {"debug"},
          {"json"},
          {"esperar"}},
         "replica da origem para o destino"},
        {L("parametros"),
         Comando::Parametros,
         {{"usuario"}, {"ligar"}, {"desligar"}},
         "liga ou desliga os parâmetros do usuário (colunas de TBZUKPARAMETROS)"},
        {L("configuracao"),
         Comando::Configuracao,
         {{"usuario"}, {"ligar"}, {"desligar"}, {"empresa-oficial"}, {"empresa-contingencia"}},
         "muda a configuração do sistema (colunas de TBZUKCONFIG); só gerentes"},
        {L("historico"),
         Comando::Historico,
         {{"limite"}, {"json"}},
         "as últimas execuções registradas no banco de destino, da mais nova à mais antiga"},
        {L("falhas"),
         Comando::Falhas,
         {{"execucao"}, {"tabela"}, {"json"}},
         "as linhas recusadas de uma execução, com todas as colunas da chave e o motivo"},
    };
    return comandos;
}

const DefinicaoOpcao* AcharOpcao(const QString& nome) {
    for (const DefinicaoOpcao& d : kOpcoes)
        if (nome == d.nome)
            return &d;
    return nullptr;
}

const DefinicaoOpcao& Opcao(const QString& nome) {
    const DefinicaoOpcao* d = AcharOpcao(nome);
    Q_ASSERT(d); // the commands name only options of the table
    return *d;
}

const DefinicaoComando& AcharComando(const QString& nome) {
    for (const DefinicaoComando& d : Comandos())
        if (nome == d.nome)
            return d;
    throw ErroUso(QStringLiteral("Comando desconhecido: %1").arg(nome));
}

bool Aceita(const DefinicaoComando& comando, const QString& nome) {
    if (Opcao(nome).papel == Papel::Endereco)
        return true;
    for (const QStringList& grupo : comando.grupos)
        if (grupo.contains(nome))
            return true;
    return false;
}

// ---- Reading the arguments

// An option as typed: its name and, for those that take one, its value.
using OpcaoLida = QPair<QString, QString>;

struct LinhaLida {
    bool ajuda = false;
    std::optional<QString> comando;
    QList<OpcaoLida> opcoes;
};

bool PedeAjuda(const QString& arg) {
    return arg == QLatin1String("-h") || arg == QLatin1String("--help") ||
           arg == QLatin1String("--ajuda");
}

bool EhOpcao(const QString& arg) {
    return arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-");
}

// Words that say "here is my password": refused outright, so that nobody gets used to typing
// a password where `ps` and the shell history can read it.
bool PareceSenha(const QString& nome) {
    static const QStringList nomes = {"senha", "password", "passwd", "pass", "pwd", "p"};
    return nomes.contains(nome.toLower());
}

const DefinicaoOpcao& OpcaoConhecida(const QString& nome) {
    if (PareceSenha(nome))
        throw ErroUso(QStringLiteral(
            "A senha não é aceita na linha de comando, onde outros usuários poderiam lê-la: "
            "defina a variável de ambiente ZUK_SENHA ou digite-a quando for pedida"));
    const DefinicaoOpcao* d = AcharOpcao(nome);
    if (!d)
        throw ErroUso(QStringLiteral("Opção desconhecida: --%1").arg(nome));
    return *d;
}

// Reads the option at argumentos[i] ("--nome", "--nome=valor" or "--nome valor"), moving i
// past its value when the value is the next argument.
OpcaoLida LerOpcao(const QStringList& argumentos, int& i) {
    const QString& arg = argumentos.at(i);
    QString nome = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
    std::optional<QString> valor;
    if (const qsizetype igual = nome.indexOf(QLatin1Char('=')); igual >= 0) {
        valor = nome.mid(igual + 1);
        nome = nome.left(igual);
    }
    if (!OpcaoConhecida(nome).recebeValor()) {
        if (valor)
            throw ErroUso(QStringLiteral("A opção --%1 não recebe valor").arg(nome));
        return {nome, QString()};
    }
    if (!valor) {
        if (i + 1 >= argumentos.size())
            throw ErroUso(QStringLiteral("A opção --%1 precisa de um valor").arg(nome));
        valor = argumentos.at(++i);
    }
    return {nome, *valor};
}

LinhaLida SepararArgumentos(const QStringList& argumentos) {
    LinhaLida lida;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& arg = argumentos.at(i);
        if (PedeAjuda(arg)) {
            lida.ajuda = true;
            return lida;
        }
        if (EhOpcao(arg)) {
            lida.opcoes.append(LerOpcao(argumentos, i));
            continue;
        }
        if (lida.comando)
            // The text itself is left out: a stray argument is often a password.
            throw ErroUso(
                QStringLiteral("Argumento inesperado na posição %1 (o comando já é \"%2\")")
                    .arg(i + 1)
                    .arg(*lida.comando));
        lida.comando = arg;
    }
    return lida;
}

// ---- Checking them against the command

int Quantas(const QList<OpcaoLida>& opcoes, const QString& nome) {
    return static_cast<int>(std::count_if(opcoes.begin(), opcoes.end(),
                                          [&](const OpcaoLida& o) { return o.first == nome; }));
}

void ConferirOpcoesDoComando(const DefinicaoComando& comando, const QList<OpcaoLida>& opcoes) {
    for (const OpcaoLida& o : opcoes)
        if (!Aceita(comando, o.first))
            throw ErroUso(QStringLiteral("A opção --%1 não se aplica ao comando %2")
                              .arg(o.first, comando.nome));
    for (const QStringList& grupo : comando.grupos) {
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
        if (valor)
            throw ErroUso(QStringLiteral("A opção --%1 foi informada mais de uma vez").arg(nome));
        valor = v;
    }
    return valor;
}

QStringList ListaColunas(const QString& valor, const QString& opcao) {
    QStringList nomes;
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
    if (!ok || posicao < 0 || posicao > 9)
        throw ErroUso(
            QStringLiteral("--filtro espera uma posição de 0 a 9, não \"%1\"").arg(*filtro));
    return posicao;
}

int Segundos(const std::optional<QString>& esperar) {
    if (!esperar)
        return 0;
    bool ok = false;
    const int segundos = esperar->toInt(&ok);
    if (!ok || segundos < 0 || segundos > 86400)
        throw ErroUso(QStringLiteral("--esperar espera um número de segundos de 0 a 86400, "
                                     "não \"%1\"")
                          .arg(*esperar));
    return segundos;
}

int Limite(const std::optional<QString>& limite) {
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
    if (!ok || n < 1)
        throw ErroUso(QStringLiteral("--execucao espera o número de uma execução do histórico, "
                                     "não \"%1\"")
                          .arg(*execucao));
    return n;
}

void ConferirData(const std::optional<QString>& data) {
    if (data && !data->isEmpty() &&
        !QDate::fromString(*data, QStringLiteral("yyyy-MM-dd")).isValid())
        throw ErroUso(
            QStringLiteral("--data espera uma data AAAA-MM-DD (ou \"\"), não \"%1\"").arg(*data));
}

void ConferirLigarDesligar(const QStringList& ligar, const QStringList& desligar) {
    for (const QString& nome : ligar)
        if (desligar.contains(nome, Qt::CaseInsensitive))
            throw ErroUso(
                QStringLiteral("%1 está em --ligar e em --desligar ao mesmo tempo").arg(nome));
}

OpcoesCli Preencher(Comando comando, const QList<OpcaoLida>& lidas) {
    OpcoesCli o;
    o.comando = comando;
    const auto valor = [&](const char* nome) { return ValorUnico(lidas, QLatin1String(nome)); };
    o.origem = valor("origem");
    o.origemHost = valor("origem-host");
    o.destino = valor("destino");
    o.destinoHost = valor("destino-host");
    o.usuario = valor("usuario").value_or(QString());
    o.filtro = Posicao(valor("filtro"));
    o.esperarSegundos = Segundos(valor("esperar"));
    o.data = valor("data");
    ConferirData(o.data);
    o.empresaOficial = valor("empresa-oficial");
    o.empresaContingencia = valor("empresa-contingencia");
    o.ligar = Colunas(lidas, QStringLiteral("ligar"));
    o.desligar = Colunas(lidas, QStringLiteral("desligar"));
    ConferirLigarDesligar(o.ligar, o.desligar);
    o.limite = Limite(valor("limite"));
    o.execucao = Execucao(valor("execucao"));
    o.tabela = valor("tabela").value_or(QString()).trimmed();
    o.desdeUltima = Quantas(lidas, QStringLiteral("desde-ultima")) > 0;
    o.json = Quantas(lidas, QStringLiteral("json")) > 0;
    o.log = Quantas(lidas, QStringLiteral("log")) > 0;
    o.debug = Quantas(lidas, QStringLiteral("debug")) > 0;
    return o;
}

// ---- The usage text

constexpr int kLarguraUso = 92;
constexpr int kColunaAjudaComando = 17;

QString Sinopse(const DefinicaoOpcao& d) {
    QString s = QStringLiteral("--") + d.nome;
    if (d.recebeValor())
        s += QLatin1Char(' ') + d.marcador;
    return s;
}

// "--usuario U", "[--json]", "[--filtro 0..9 | --data AAAA-MM-DD]"
QString SinopseGrupo(const QStringList& grupo) {
    QStringList partes;
    for (const QString& nome : grupo)
        partes << Sinopse(Opcao(nome));
    const QString texto = partes.join(QStringLiteral(" | "));
    const bool obrigatoria = grupo.size() == 1 && Opcao(grupo.first()).papel == Papel::Obrigatoria;
    return obrigatoria ? texto : QLatin1Char('[') + texto + QLatin1Char(']');
}

// The pieces joined by spaces into lines of at most `largura` characters.
QStringList Quebrar(const QStringList& pecas, qsizetype largura) {
    QStringList linhas;
    QString linha;
    for (const QString& peca : pecas) {
        if (!linha.isEmpty() && linha.size() + 1 + peca.size() > largura) {
            linhas << linha;
            linha.clear();
        }
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) + peca;
    }
    if (!linha.isEmpty())
        linhas << linha;
    return linhas;
}

// Lines after the first one start at the column where the first one's text starts.
QString Recuado(const QString& inicio, const QStringList& linhas) {
    const QString recuo(inicio.size(), QLatin1Char(' '));
    QString texto;
    for (qsizetype k = 0; k < linhas.size(); ++k)
        texto += (k ? recuo : inicio) + linhas.at(k) + QLatin1Char('\n');
    return texto;
}

QString UsoGeral() {
    QStringList pecas;
    for (const DefinicaoOpcao& d : kOpcoes)
        if (d.papel == Papel::Endereco)
            pecas << QLatin1Char('[') + Sinopse(d) + QLatin1Char(']');
    pecas << QStringLiteral("COMANDO [opções]");
    const QString inicio = QStringLiteral("Uso: zukcli ");
    return Recuado(inicio, Quebrar(pecas, kLarguraUso - inicio.size()));
}

QString UsoComando(const DefinicaoComando& c) {
    QStringList pecas;
    for (const QStringList& grupo : c.grupos)
        pecas << SinopseGrupo(grupo);
    QStringList linhas = Quebrar(pecas, kLarguraUso - kColunaAjudaComando);
    linhas << QString::fromUtf8(c.ajuda);
    const QString inicio =
        (QStringLiteral("  ") + c.nome).leftJustified(kColunaAjudaComando, QLatin1Char(' '), true);
    return Recuado(inicio, linhas);
}

QString UsoOpcoes() {
    qsizetype coluna = 0;
    for (const DefinicaoOpcao& d : kOpcoes)
        coluna = std::max(coluna, Sinopse(d).size());
    QString texto;
    for (const DefinicaoOpcao& d : kOpcoes)
        texto += QStringLiteral("  ") + Sinopse(d).leftJustified(coluna + 2) +
                 QString::fromUtf8(d.ajuda) + QLatin1Char('\n');
    return texto;
}

} // namespace

OpcoesCli LerOpcoes(const QStringList& argumentos) {
    const LinhaLida lida = SepararArgumentos(argumentos);
    if (lida.ajuda)
        return OpcoesCli{};
    if (!lida.comando)
        throw ErroUso(QStringLiteral("Informe o comando"));
    const DefinicaoComando& comando = AcharComando(*lida.comando);
    ConferirOpcoesDoComando(comando, lida.opcoes);
    return Preencher(comando.comando, lida.opcoes);
}

QString TextoUso() {
    QString texto = UsoGeral() + QStringLiteral("\nComandos:\n");
    for (const DefinicaoComando& c : Comandos())
        texto += UsoComando(c);
    texto += QStringLiteral("\nOpções:\n") + UsoOpcoes();
    return texto +
           QStringLiteral(
               "\n"
               "Sem --origem/--destino valem os endereços gravados pela janela. A senha vem da "
               "variável\n"
               "ZUK_SENHA ou é pedida no terminal; nunca da linha de comando.\n"
               "Saída: 0 concluído, 1 falhou, 2 uso errado, 3 acesso recusado ou bancos "
               "diferentes,\n"
               "4 concluído com falhas de gravação, 5 destino ocupado por outra replicação,\n"
               "130 interrompido por Ctrl-C (SIGINT), 143 interrompido por SIGTERM ou SIGHUP.\n");
}

} // namespace zuk::cli
