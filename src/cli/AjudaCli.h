#pragma once

#include "TabelaOpcoes.h"

#include <QString>

namespace zuk::cli {

// The general help: every command and option, printed by --help and "zukcli help".
QString TextoUso();

// One command's help: its synopsis, its options, the date filter's positions when it takes
// --filtro, and the exit codes. `nome` names a command of the table.
QString TextoAjudaComando(const QString& nome);

// "zukcli 1.2.0.0".
QString TextoVersao();

// The pieces of a synopsis, shared with the manual page: "--usuario U", "[--json]",
// "[--filtro 0..9 | --data AAAA-MM-DD]".
QString Sinopse(const DefinicaoOpcao& opcao);
QString SinopseGrupo(const QStringList& grupo);

} // namespace zuk::cli
