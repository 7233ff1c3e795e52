#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZUK_BUILD:-$raiz/build}"
bash "$raiz/scripts/compilar.sh"
exec "$build/src/app/zuk" "$@"
