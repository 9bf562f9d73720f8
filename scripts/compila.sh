#!/bin/sh
# Configures and builds Orvik in build/ (Ninja, ccache when present).
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ORVIK_CMAKE_ARGS:-}
cmake --build "$raiz/build"
