#include "OpcoesCli.h"

#include <QDate>
#include <QSet>

namespace zuk::cli {

namespace {

struct DefinicaoComando {
    const char* nome;
    Comando comando;
    QStringList opcoes; // the options it accepts besides the addresses
};

const QList<DefinicaoComando>& Comandos() {
    static const QList<DefinicaoComando> comandos = {
        {"verificar", Comando::Verificar, {}},
        {"plano", Comando::Plano, {"usuario", "filtro", "data", "json"}},
        {"replicar",
         Comando::Replicar,
         {"usuario", "filtro", "data", "json", "log", "debug", "esperar"}},
        {"parametros", Comando::Parametros, {"usuario", "ligar", "desligar"}},
        {"configuracao",
         Comando::Configuracao,
         {"usuario", "ligar", "desligar", "empresa-oficial", "empresa-contingencia"}},
    };
    return comandos;
}

const QStringList OpcoesEndereco = {"origem", "origem-host", "destino", "destino-host"};
const QStringList OpcoesComValor = {
    "origem", "origem-host", "destino", "destino-host", "usuario",         "filtro",
    "data",   "esperar",     "ligar",   "desligar",     "empresa-oficial", "empresa-contingencia"};
const QStringList OpcoesSemValor = {"json", "log", "debug"};

// Words that say "here is my password": refused outright, so that nobody gets used to typing
// a password where `ps` and the shell history can read it.
bool PareceSenha(const QString& nome) {
    static const QStringList nomes = {"senha", "password", "passwd", "pass", "pwd", "p"};
    return nomes.contains(nome.toLower());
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

void Atribuir(std::optional<QString>& destino, const QString& valor, const QString& opcao) {
    if (destino)
        throw ErroUso(QStringLiteral("A opção --%1 foi informada mais de uma vez").arg(opcao));
    destino = valor;
}

} // namespace

OpcoesCli LerOpcoes(const QStringList& argumentos) {
    OpcoesCli o;
    std::optional<QString> nomeComando;
    QList<QPair<QString, QString>> lidas; // option name, value (checked against the command)

    for (int i = 0; i < argumentos.size(); ++i) {
        const QString arg = argumentos.at(i);
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help") ||
            arg == QLatin1String("--ajuda")) {
            o.comando = Comando::Ajuda;
            return o;
        }
        if (!arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            if (nomeComando)
                // The text itself is left out: a stray argument is often a password.
                throw ErroUso(
                    QStringLiteral("Argumento inesperado na posição %1 (o comando já é \"%2\")")
                        .arg(i + 1)
                        .arg(*nomeComando));
            nomeComando = arg;
            continue;
        }
        QString nome = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        std::optional<QString> valor;
        if (const qsizetype igual = nome.indexOf(QLatin1Char('=')); igual >= 0) {
            valor = nome.mid(igual + 1);
            nome = nome.left(igual);
        }
        if (PareceSenha(nome))
            throw ErroUso(QStringLiteral(
                "A senha não é aceita na linha de comando, onde outros usuários poderiam lê-la: "
                "defina a variável de ambiente ZUK_SENHA ou digite-a quando for pedida"));
        if (OpcoesSemValor.contains(nome)) {
            if (valor)
                throw ErroUso(QStringLiteral("A opção --%1 não recebe valor").arg(nome));
            lidas.append({nome, QString()});
            continue;
        }
        if (!OpcoesComValor.contains(nome))
            throw ErroUso(QStringLiteral("Opção desconhecida: --%1").arg(nome));
        if (!valor) {
            if (i + 1 >= argumentos.size())
                throw ErroUso(QStringLiteral("A opção --%1 precisa de um valor").arg(nome));
            valor = argumentos.at(++i);
        }
        lidas.append({nome, *valor});
    }

    if (!nomeComando)
        throw ErroUso(QStringLiteral("Informe o comando"));
    const DefinicaoComando* definicao = nullptr;
    for (const DefinicaoComando& d : Comandos())
        if (*nomeComando == QLatin1String(d.nome))
            definicao = &d;
    if (!definicao)
        throw ErroUso(QStringLiteral("Comando desconhecido: %1").arg(*nomeComando));
    o.comando = definicao->comando;

    std::optional<QString> usuario, filtro, esperar;
    QSet<QString> flags;
    for (const auto& [nome, valor] : lidas) {
        if (!OpcoesEndereco.contains(nome) && !definicao->opcoes.contains(nome))
            throw ErroUso(
                QStringLiteral("A opção --%1 não se aplica ao comando %2").arg(nome, *nomeComando));
        if (nome == QLatin1String("origem"))
            Atribuir(o.origem, valor, nome);
        else if (nome == QLatin1String("origem-host"))
            Atribuir(o.origemHost, valor, nome);
        else if (nome == QLatin1String("destino"))
            Atribuir(o.destino, valor, nome);
        else if (nome == QLatin1String("destino-host"))
            Atribuir(o.destinoHost, valor, nome);
        else if (nome == QLatin1String("usuario"))
            Atribuir(usuario, valor, nome);
        else if (nome == QLatin1String("filtro"))
            Atribuir(filtro, valor, nome);
        else if (nome == QLatin1String("esperar"))
            Atribuir(esperar, valor, nome);
        else if (nome == QLatin1String("data"))
            Atribuir(o.data, valor, nome);
        else if (nome == QLatin1String("empresa-oficial"))
            Atribuir(o.empresaOficial, valor, nome);
        else if (nome == QLatin1String("empresa-contingencia"))
            Atribuir(o.empresaContingencia, valor, nome);
        else if (nome == QLatin1String("ligar"))
            o.ligar << ListaColunas(valor, nome);
        else if (nome == QLatin1String("desligar"))
            o.desligar << ListaColunas(valor, nome);
        else
            flags.insert(nome);
    }
    o.json = flags.contains(QStringLiteral("json"));
    o.log = flags.contains(QStringLiteral("log"));
    o.debug = flags.contains(QStringLiteral("debug"));

    if (definicao->opcoes.contains(QStringLiteral("usuario"))) {
        if (!usuario)
            throw ErroUso(QStringLiteral("O comando %1 precisa de --usuario").arg(*nomeComando));
        o.usuario = *usuario;
    }
    if (filtro && o.data)
        throw ErroUso(QStringLiteral("Use --filtro ou --data, não os dois"));
    if (filtro) {
        bool ok = false;
        const int posicao = filtro->toInt(&ok);
        if (!ok || posicao < 0 || posicao > 9)
            throw ErroUso(
                QStringLiteral("--filtro espera uma posição de 0 a 9, não \"%1\"").arg(*filtro));
        o.filtro = posicao;
    }
    if (esperar) {
        bool ok = false;
        const int segundos = esperar->toInt(&ok);
        if (!ok || segundos < 0 || segundos > 86400)
            throw ErroUso(QStringLiteral("--esperar espera um número de segundos de 0 a 86400, "
                                         "não \"%1\"")
                              .arg(*esperar));
        o.esperarSegundos = segundos;
    }
    if (o.data && !o.data->isEmpty() &&
        !QDate::fromString(*o.data, QStringLiteral("yyyy-MM-dd")).isValid())
        throw ErroUso(
            QStringLiteral("--data espera uma data AAAA-MM-DD (ou \"\"), não \"%1\"").arg(*o.data));
    for (const QString& nome : o.ligar)
        if (o.desligar.contains(nome, Qt::CaseInsensitive))
            throw ErroUso(
                QStringLiteral("%1 está em --ligar e em --desligar ao mesmo tempo").arg(nome));
    return o;
}

QString TextoUso() {
    return QStringLiteral(
        "Uso: zukcli [--origem NOME] [--origem-host HOST] [--destino NOME] [--destino-host HOST]\n"
        "            COMANDO [opções]\n"
        "\n"
        "Comandos:\n"
        "  verificar      abre os dois bancos, prepara as tabelas do ZUK e confere versão e "
        "empresas\n"
        "  plano          --usuario U [--filtro 0..9 | --data AAAA-MM-DD | --data \"\"] [--json]\n"
        "                 mostra o plano de replicação sem executar nada\n"
        "  replicar       --usuario U [--filtro 0..9 | --data ...] [--log] [--debug] [--json]\n"
        "                 [--esperar SEGUNDOS]\n"
        "                 replica da origem para o destino; com --esperar, aguarda até\n"
        "                 SEGUNDOS que outra replicação no mesmo destino termine\n"
        "  parametros     --usuario U [--ligar C1,C2,...] [--desligar C1,...]\n"
        "                 liga ou desliga os parâmetros do usuário (colunas de "
        "TBZUKPARAMETROS)\n"
        "  configuracao   --usuario U [--ligar ...] [--desligar ...] [--empresa-oficial X]\n"
        "                 [--empresa-contingencia Y]   (só gerentes; colunas de TBZUKCONFIG)\n"
        "\n"
        "Sem --origem/--destino valem os endereços gravados pela janela. A senha vem da variável\n"
        "ZUK_SENHA ou é pedida no terminal; nunca da linha de comando.\n"
        "Saída: 0 concluído, 1 falhou, 2 uso errado, 3 acesso recusado ou bancos diferentes,\n"
        "4 concluído com falhas de gravação, 5 destino ocupado por outra replicação,\n"
        "130 interrompido por Ctrl-C (SIGINT), 143 interrompido por SIGTERM ou SIGHUP.\n");
}

} // namespace zuk::cli
