#!/usr/bin/env bash
# We cannot run Windows here: the Windows-only sources (the terminal and stop requests of
# zukcli) are at least compiled, syntax and types, with MinGW-w64, warnings as errors. They use
# no Qt, so no Windows Qt is needed.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
for fonte in "$raiz"/src/cli/plataforma/*Windows.cpp; do
  x86_64-w64-mingw32-g++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror "$fonte"
done
# The version resource with the icon, as CMake fills it in on Windows.
rc="$(mktemp --suffix=.rc)"
trap 'rm -f "$rc" "$rc.res"' EXIT
sed -e "s|@ZUK_ICONE@|$raiz/resources/icones/zuk.ico|" -e 's/@ZUK_VERSAO_ALVO@/zuk/' \
  -e 's/@ZUK_VERSAO_ARQUIVO@/0.0.0.0/' -e 's/@ZUK_VERSAO_[A-Z]*@/0/g' \
  "$raiz/cmake/versao.rc.in" > "$rc"
x86_64-w64-mingw32-windres "$rc" -O coff -o "$rc.res"
