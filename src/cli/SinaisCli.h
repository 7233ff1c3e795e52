#pragma once

namespace zuk::cli {

// A closed pipe never ends zukcli: a write to it fails and is handled where it happens.
void IgnorarPipeFechado();

// From here on, SIGINT, SIGTERM and SIGHUP ask the run to stop at its next row, so it ends as a
// failed run ends (triggers back on, summary printed); a second one ends the process at once.
void PararNoSinal();

} // namespace zuk::cli
