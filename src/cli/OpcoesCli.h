#pragma once

#include "core/Falhas.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zuk::cli {

// A command line zukcli cannot follow; ends the program with exit code 2.
class ErroUso : public ErroZuk {
public:
    explicit ErroUso(const QString& mensagem) : ErroZuk(mensagem) {}
};

// conferir lists this many rows per table and kind unless --mostrar says otherwise.
inline constexpr int kMostrarPadrao = 10;

enum class Comando {
    Ajuda,
    Versao,
    Verificar,
    Plano,
    Replicar,
    Conferir,
    Parametros,
    Configuracao,
    Historico,
    Falhas
};

// How much zukcli tells on stderr besides errors, warnings and the result.
enum class Verbosidade {
    Silenciosa, // --quiet: no progress
    Normal,     // a progress line on a terminal, a line per table otherwise
    Detalhada,  // --verbose: a line per table also on a terminal, besides the bar
};

// The command line, checked for shape only: names of switches and company codes are checked
// by the command that uses them.
struct OpcoesCli {
    Comando comando = Comando::Ajuda;
    std::optional<QString> ajudaDe; // Ajuda: the command whose help was asked for
    Verbosidade verbosidade = Verbosidade::Normal;
    // Database addresses; unset ones come from the settings, as for the window.
    std::optional<QString> origem, origemHost, destino, destinoHost;

    QString usuario;                     // as typed; the login upper-cases it
    std::optional<QString> senhaArquivo; // the password's file, instead of ZUK_SENHA
    std::optional<int> filtro;           // 0..9, the position of the date filter
    std::optional<QString> data;         // "" or yyyy-mm-dd: the date text itself
    bool desdeUltima = false;            // the date from the destination's history
    int esperarSegundos = 0;             // replicar: how long to wait for another run to end
    std::optional<QString> tabela;       // conferir, falhas: only this table
    int mostrar = kMostrarPadrao;        // conferir: rows listed per table and kind
    bool registrar = false;              // conferir: the check recorded in the history
    bool json = false;
    bool log = false;
    bool debug = false;
    bool rapido = false;         // replicar: the fast path
    bool pularIguais = false;    // replicar, with rapido: equal rows left alone
    QStringList ligar, desligar; // column names, as typed
    std::optional<QString> empresaOficial, empresaContingencia;
    int limite = 20;                // historico: how many runs
    std::optional<qint64> execucao; // falhas: which run (default: the last with refusals)
    bool retidas = false;           // falhas: the retained rows instead of the failures
};

// Reads the arguments (without the program name). Throws ErroUso.
OpcoesCli LerOpcoes(const QStringList& argumentos);

} // namespace zuk::cli
