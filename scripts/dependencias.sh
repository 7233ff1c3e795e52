#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the demo need. Packages already
# present are left alone, so a second run installs nothing and changes nothing.
set -euo pipefail

PACOTES=(
  build-essential cmake pkg-config ccache clang-format git
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  qt6-translations-l10n # Qt's own texts (edit menus, box buttons) in Portuguese
  libsqlite3-dev sqlite3 sqlite3-tools # sqldiff: the peer zukbench measures (method P)
  fonts-dejavu-core tzdata
  unixodbc unixodbc-dev odbcinst libsqliteodbc
  xvfb xdotool openbox # the window under a real X server, window manager, mouse and keyboard
  lintian groff-base g++-mingw-w64-x86-64 # the package check, manual pages, Windows sources
)

faltando=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltando+=("$p")
done
[ ${#faltando[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  como_root=()
elif command -v sudo >/dev/null 2>&1; then
  como_root=(sudo)
else
  echo "Missing packages: ${faltando[*]}; run this as root (sudo is not installed)." >&2
  exit 1
fi

echo "Installing: ${faltando[*]}" >&2
"${como_root[@]}" apt-get update
"${como_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${faltando[@]}"
