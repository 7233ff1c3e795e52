#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zuk {

// The ten entries of the date filter, in the order of their positions (0 "Hoje" .. 9 "Geral").
const QStringList& EntradasFiltroData();
inline constexpr int kPosicaoFiltroGeral = 9;

// The start date of the change window for an entry's text, as "yyyy-MM-dd": `agora` minus the
// entry's fixed number of days (months are 30 days, a year 365), "Geral" 1900-01-01, and a
// text that is none of the ten `agora` itself.
QString DataFiltro(const QString& entrada, const QDateTime& agora);

// The same for a position of the list; a position outside it has no text and gives `agora`.
QString DataFiltroPosicao(int posicao, const QDateTime& agora);

} // namespace zuk
