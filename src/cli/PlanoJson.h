#pragma once

#include "execucao/DesdeUltima.h"
#include "plan/PlanoReplicacao.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zuk::cli {

// A plan as zukcli prints it, with the date text it was built for, the two company codes and,
// per entry, the count statement the run would send to the origin for it (whether or not the
// entry's flags are set).
struct PlanoImpresso {
    QString data;
    QString empresaOficial;
    QString empresaContingencia;
    Plano plano;
    std::optional<DesdeUltima> desdeUltima; // how `data` was chosen, with --desde-ultima
};

// With --desde-ultima, "desdeUltima" tells why the date is what it is: "data", "motivo", the
// deciding "NomeTabela" with its "execucao" and "inicio", and per table of the plan the same.
QByteArray JsonPlano(const PlanoImpresso& p);
QString TextoPlano(const PlanoImpresso& p);

} // namespace zuk::cli
