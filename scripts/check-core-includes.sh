#!/usr/bin/env bash
# Fails when a core source (anything under src/ or app/ outside a ui/ folder, and the admin tool)
# includes a Qt Widgets header or a header of a ui/ folder.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
widgets_dir=$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' | head -n 1)
[ -n "$widgets_dir" ] || { echo "No encuentro las cabeceras de Qt Widgets" >&2; exit 2; }
pattern="#include *<(QtWidgets/)?($(ls "$widgets_dir" | grep -E '^Q[A-Za-z]+$' | paste -sd '|'))>|#include *\"([a-z]+/)*ui/"
found=$(cd "$root" && find src app/admin -name '*.h' -o -name '*.cpp' | grep -v '/ui/' \
        | xargs grep -nE "$pattern" || true)
if [ -n "$found" ]; then
  echo "Código de núcleo que incluye cabeceras de ventanas:" >&2
  echo "$found" >&2
  exit 1
fi
