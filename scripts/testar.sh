#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as errors and runs every
# test; then builds again under the address and undefined-behaviour sanitizers (build-san/ next
# to the build folder, or $ZUK_BUILD_SAN) and runs every test there. Extra arguments go to both
# CMake configures. This is what CI runs.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZUK_BUILD:-$raiz/build}"
build_san="${ZUK_BUILD_SAN:-$build-san}"
# A clone elsewhere on the machine reuses the compiler cache of this one (ccache, when present).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$raiz}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

bash "$raiz/scripts/dependencias.sh"
echo "== formatting" >&2
bash "$raiz/scripts/formatacao.sh"
echo "== Windows sources (MinGW-w64)" >&2
bash "$raiz/scripts/windows.sh"

echo "== build and tests" >&2
ZUK_BUILD="$build" bash "$raiz/scripts/compilar.sh" -DZUK_WERROR=ON -DZUK_SANITIZE=OFF "$@"
(cd "$build" && ctest --output-on-failure -j"$(nproc)")

echo "== build and tests under the sanitizers" >&2
ZUK_BUILD="$build_san" bash "$raiz/scripts/compilar.sh" -DZUK_WERROR=ON -DZUK_SANITIZE=ON "$@"
(cd "$build_san" && ctest --output-on-failure -j"$(nproc)")
