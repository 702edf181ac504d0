#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL server on loopback and runs every test
# on SQLite and on PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/paket.sh
installera_paket
bygg
odr_kontroll

pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)
pgdir=$(mktemp -d /tmp/brisko-pg.XXXXXX)
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' 2>/dev/null || echo 55433)
som_pg=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$pgdir"
  som_pg=(runuser -u postgres --)
fi
stoppa_pg() {
  "${som_pg[@]}" "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$pgdir"
}
trap stoppa_pg EXIT
"${som_pg[@]}" "$pgbin/initdb" -D "$pgdir/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null
"${som_pg[@]}" "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/log" -w start \
  -o "-p $port -k $pgdir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" >/dev/null
export BRISKO_TEST_PG="127.0.0.1:$port"

# The EDIFACT invoice file's test reads the file back with the npm package "edifact"; without it that part
# of the test is skipped.
if command -v npm >/dev/null 2>&1 && [ ! -d build/npm/node_modules/edifact ]; then
  timeout 300 npm install --silent --no-audit --no-fund --prefix build/npm edifact@1.2.12 >/dev/null 2>&1 ||
    echo "npm-paketet edifact kunde inte installeras: EDIFACT-filens läsprov hoppas över."
fi
export NODE_PATH="$PWD/build/npm/node_modules"
export QT_QPA_PLATFORM=offscreen
echo "PostgreSQL för testerna: $BRISKO_TEST_PG"

cd build
ctest --output-on-failure -j "$(nproc)" "$@"
