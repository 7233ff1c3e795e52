#pragma once

#include <QString>

#include <optional>

namespace zuk {

// At login: a run that died without switching the destination's triggers back on (killed,
// power lost) left its lock row behind. Its triggers are switched on again and its row removed;
// the returned text tells the user so. Nothing when no such run is found, or its holder still
// runs.
std::optional<QString> RecuperarExecucaoInterrompida();

// For a check that writes nothing: the destination's lock as it stands, in words (a run in
// progress, or one that died leaving the triggers off); nothing when it is free.
std::optional<QString> DescreverTravaDestino();

} // namespace zuk
