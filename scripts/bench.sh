#!/bin/sh
# Builds and runs the benchmarks (by hand, never from CTest) against the substitute data set: the table
# merge ("mescla"), the product search ("pesquisa"), the order import ("importacao") and the order refresh
# with its totals and save ("totais"); all when none is named.
# ORVIK_BENCH_PRODUTOS / ORVIK_BENCH_CLIENTES change the scale (default 30000 / 500).
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instala-dependencias.sh"
"$raiz/scripts/compila.sh"
echo "núcleos: $(nproc)"
nomes=${1:-"mescla pesquisa importacao totais"}
for nome in $nomes; do
    "$raiz/build/bench/bench_$nome"
done
