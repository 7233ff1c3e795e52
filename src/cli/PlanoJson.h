#pragma once

#include "plan/PlanoReplicacao.h"

#include <QByteArray>
#include <QString>

namespace zuk::cli {

// A plan as zukcli prints it, with the date text it was built for, the two company codes and,
// per entry, the count statement the run would send to the origin for it (whether or not the
// entry's flags are set).
struct PlanoImpresso {
    QString data;
    QString empresaOficial;
    QString empresaContingencia;
    Plano plano;
};

QByteArray JsonPlano(const PlanoImpresso& p);
QString TextoPlano(const PlanoImpresso& p);

} // namespace zuk::cli
