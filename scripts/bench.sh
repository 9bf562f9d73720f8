#!/bin/sh
# Builds and runs the benchmarks (by hand, never from CTest): the table merge against the substitute data
# set. ORVIK_BENCH_PRODUTOS / ORVIK_BENCH_CLIENTES change the scale (default 30000 / 500).
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instala-dependencias.sh"
"$raiz/scripts/compila.sh"
echo "núcleos: $(nproc)"
exec "$raiz/build/bench/bench_mescla" "$@"
