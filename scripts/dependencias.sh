#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, once: packages already
# present are left alone, so running it again is cheap.
set -euo pipefail

PACOTES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc qt6-qpa-plugins
  libgl-dev libsqlite3-dev sqlite3 fonts-dejavu-core
  unixodbc odbcinst libsqliteodbc
)

faltando=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltando+=("$p")
done
[ ${#faltando[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Instalando: ${faltando[*]}" >&2
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}" >&2
