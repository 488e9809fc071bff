#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl1-mesa-dev
  libsodium-dev libpugixml-dev libxlsxwriter-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  postgresql-15 postgresql-client-15
  qt6-translations-l10n fonts-dejavu-core poppler-utils
  adwaita-icon-theme
  xvfb xauth locales
)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando paquetes: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The Spanish locale: number formatting must not depend on the workstation's locale, and the
# tests prove it under a comma-decimal one.
if ! locale -a 2>/dev/null | grep -qix 'es_ES.utf8'; then
  "${sudo_cmd[@]}" localedef -i es_ES -f UTF-8 es_ES.UTF-8
fi
