#!/usr/bin/env bash
# Installs what is missing, builds and starts the program on the embedded database.
# ./run.sh [programkatalog]   (default ~/.local/share/brisko)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/paket.sh
installera_paket
# Only the program itself: the tests and benchmarks are built by test.sh.
bygg brisko
katalog="${1:-${BRISKO_KATALOG:-$HOME/.local/share/brisko}}"
mkdir -p "$katalog"
echo "Programkatalog: $katalog"
exec ./build/app/brisko --katalog "$katalog"
