#pragma once

#include <QString>
#include <QStringList>

namespace zuk::cli {

// " (você quis dizer \"replicar\"?)" for a name typed wrong, naming the closest of the known
// names (one or two letters off, two swapped, or the start of a name), each written with the
// prefix; empty when none is close enough.
QString SugestaoNome(const QString& digitado, const QStringList& nomes,
                     const QString& prefixo = {});

} // namespace zuk::cli
