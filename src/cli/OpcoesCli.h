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

enum class Comando {
    Ajuda,
    Verificar,
    Plano,
    Replicar,
    Parametros,
    Configuracao,
    Historico,
    Falhas
};

// The command line, checked for shape only: names of switches and company codes are checked
// by the command that uses them.
struct OpcoesCli {
    Comando comando = Comando::Ajuda;
    // Database addresses; unset ones come from the settings, as for the window.
    std::optional<QString> origem, origemHost, destino, destinoHost;

    QString usuario;             // as typed; the login upper-cases it
    std::optional<int> filtro;   // 0..9, the position of the date filter
    std::optional<QString> data; // "" or yyyy-mm-dd: the date text itself
    bool desdeUltima = false;    // the date from the destination's history
    int esperarSegundos = 0;     // replicar: how long to wait for another run to end
    bool json = false;
    bool log = false;
    bool debug = false;
    QStringList ligar, desligar; // column names, as typed
    std::optional<QString> empresaOficial, empresaContingencia;
    int limite = 20;                // historico: how many runs
    std::optional<qint64> execucao; // falhas: which run (default: the last with refusals)
    QString tabela;                 // falhas: only this table's
};

// Reads the arguments (without the program name). Throws ErroUso.
OpcoesCli LerOpcoes(const QStringList& argumentos);

// The usage text printed by --ajuda and after a usage error.
QString TextoUso();

} // namespace zuk::cli
