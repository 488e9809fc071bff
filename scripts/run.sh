#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo company on SQLite on the first run and
# starts Zelvorin on it. Data under the XDG data folder, the connection profile under the XDG
# config folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"

data="${XDG_DATA_HOME:-$HOME/.local/share}/zelvorin"
config="${XDG_CONFIG_HOME:-$HOME/.config}/zelvorin"
admin="$root/build/app/zelvorin-admin"

if [ ! -f "$data/demo.db" ]; then
  mkdir -p "$data"
  "$admin" demo "$data/demo.db"
fi
if [ ! -f "$config/conexiones.ini" ]; then
  "$admin" profile "$config/conexiones.ini" "$data/demo.db"
fi
exec "$root/build/app/zelvorin" "$@"
