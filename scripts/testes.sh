#!/bin/sh
# Installs what is missing, builds with warnings as errors and runs every test.
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instala-dependencias.sh"
ORVIK_CMAKE_ARGS="-DORVIK_WERROR=ON" "$raiz/scripts/compila.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$raiz/build" --output-on-failure -j "$(nproc)" --timeout 600
