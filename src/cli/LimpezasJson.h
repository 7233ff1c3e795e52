#pragma once

#include "replication/Limpeza.h"

#include <QJsonArray>
#include <QString>

namespace zuk::cli {

// Each clean-up as one JSON object: "NomeTabela", "sql", "executar" and "motivo" (skipped by
// the plan), and, after a run, "executada", "linhas" and "erro" (null when it did not fail).
QJsonArray JsonLimpezas(const Limpezas& limpezas, bool comResultado);

// One line per clean-up for people: the statement, then what the plan or the run did with it.
QString TextoLimpezas(const Limpezas& limpezas, bool comResultado);

} // namespace zuk::cli
