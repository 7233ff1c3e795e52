#!/usr/bin/env bash
# Redraws the pictures of the window's screens in docs/telas, where the README shows them: builds
# the screens test and runs it on a demo pair, offscreen, with settings of its own. A picture is
# rewritten only when its screen looks different (the clock and the run's times aside).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZUK_BUILD:-$raiz/build}"
bash "$raiz/scripts/dependencias.sh"
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target tst_ImagensTelas

casa="$(mktemp -d)"
trap 'rm -rf "$casa"' EXIT
cd "$casa"
env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$casa/config" HOME="$casa" ZUK_DRIVER=SQLITE \
  ZUK_DADOS= LC_ALL=C.UTF-8 ZUK_TELAS_SAIDA="$raiz/docs/telas" \
  "$build/tests/ui/tst_ImagensTelas"
git -C "$raiz" status --short -- docs/telas 2>/dev/null || true
