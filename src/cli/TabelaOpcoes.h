#pragma once

#include "OpcoesCli.h"

#include <QLatin1StringView>
#include <QStringList>

#include <span>
#include <vector>

namespace zuk::cli {

// How an option takes part in a command line.
enum class Papel {
    Global,      // how zukcli talks (--quiet, --verbose): every command accepts it
    Endereco,    // a database address: every command accepts it
    Obrigatoria, // every command that accepts it needs it
    Opcional,
};

// One option of zukcli. The parser, the help texts and the manual page all read this table, so
// an option cannot be accepted without being explained, nor explained without being accepted.
struct DefinicaoOpcao {
    QLatin1StringView nome;
    QLatin1StringView marcador; // placeholder of its value in the usage text; empty: no value
    Papel papel;
    const char* ajuda; // its line in the usage text

    bool recebeValor() const { return !marcador.isEmpty(); }
};

struct DefinicaoComando {
    QLatin1StringView nome;
    Comando comando;
    // The options it accepts besides the global ones, in the order of its synopsis; the
    // options of one group exclude each other.
    std::vector<QStringList> grupos;
    const char* ajuda; // its line in the usage text
};

// An exit code as the help and the manual page explain it.
struct DefinicaoCodigoSaida {
    int codigo;
    const char* texto;
};

// In the order the help lists them.
std::span<const DefinicaoOpcao> Opcoes();
const std::vector<DefinicaoComando>& Comandos();
std::span<const DefinicaoCodigoSaida> CodigosDocumentados();

const DefinicaoOpcao* AcharOpcao(const QString& nome);
const DefinicaoOpcao& Opcao(const QString& nome); // a name of the table
const DefinicaoComando* AcharComando(const QString& nome);
bool Aceita(const DefinicaoComando& comando, const QString& opcao);
// The command takes --filtro: its help lists the filter's positions by name.
bool UsaFiltro(const DefinicaoComando& comando);

// What the environment gives zukcli, for the help and the manual page.
struct DefinicaoVariavel {
    const char* nome;
    const char* texto;
};
std::span<const DefinicaoVariavel> VariaveisAmbiente();

} // namespace zuk::cli
