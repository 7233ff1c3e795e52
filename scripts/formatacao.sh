#!/usr/bin/env bash
# Checks that every C++ file of the repository (or the files named) is laid out as
# .clang-format says; nothing is changed. With --corrigir the files are rewritten instead.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cd "$raiz"

modo=(--dry-run --Werror)
if [ "${1:-}" = "--corrigir" ]; then
  modo=(-i)
  shift
fi

if [ $# -gt 0 ]; then
  arquivos=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t arquivos < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t arquivos < <(find src tests demo bench -name '*.cpp' -o -name '*.h' | sort)
fi
[ ${#arquivos[@]} -eq 0 ] && exit 0

if ! clang-format "${modo[@]}" "${arquivos[@]}"; then
  echo "Formatting differs from .clang-format: run bash scripts/formatacao.sh --corrigir" >&2
  exit 1
fi
