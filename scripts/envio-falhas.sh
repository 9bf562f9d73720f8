#!/bin/sh
# Uploads 1,000 orders (or the count given) while the substitute server fails at random, and checks that
# each order reaches it exactly once. Run by hand from the repository, after building testes_sync:
#   scripts/envio-falhas.sh [pedidos] [pasta de build]
set -e
pedidos=${1:-1000}
build=${2:-build}
ORVIK_PEDIDOS_FALHAS=$pedidos QT_QPA_PLATFORM=offscreen \
    "$build/tests/testes_sync" --gtest_filter='EnvioComFalhas.*'
