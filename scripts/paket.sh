# Installs the Debian packages the program and its tests need (sourced by run.sh and test.sh).
BRISKO_PAKET=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  libsqlite3-dev libsodium-dev libxlsxwriter-dev libzint-dev
  libgtest-dev libbenchmark-dev libcups2-dev libpq-dev qt6-translations-l10n
  postgresql fonts-liberation2 poppler-utils xvfb xauth nodejs python3-openpyxl
)

installera_paket() {
  local saknas=()
  for p in "${BRISKO_PAKET[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || saknas+=("$p")
  done
  [ ${#saknas[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Saknade paket: ${saknas[*]}" >&2
    echo "Installera dem med: sudo apt-get install ${saknas[*]}" >&2
    return 1
  fi
  echo "Installerar: ${saknas[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${saknas[@]}" >/dev/null
}

# bygg [target]: configures and builds everything, or only the target named.
bygg() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)" ${1:+--target "$1"}
}

# The program built once more with link-time optimisation, where two different types of one name in two
# folders fail the link (BRISKO_ODR_KONTROLL in CMakeLists.txt). Without optimisation or debug information
# it costs a fraction of the normal build.
odr_kontroll() {
  cmake -S . -B build-odr -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O0 -g0" \
    -DBRISKO_ODR_KONTROLL=ON >/dev/null
  cmake --build build-odr -j "$(nproc)" --target brisko
}
