#!/usr/bin/env bash
# Configures and builds into build/ (or $ZUK_BUILD). Extra arguments go to CMake's configure.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZUK_BUILD:-$raiz/build}"
bash "$raiz/scripts/dependencias.sh"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
