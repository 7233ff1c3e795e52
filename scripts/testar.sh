#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZUK_BUILD:-$raiz/build}"
bash "$raiz/scripts/compilar.sh" "$@"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
