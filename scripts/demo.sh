#!/bin/sh
# Installs what is missing, builds only what the demo runs (in build-demo/, apart from the test build),
# prepares a demo installation folder in demo/ and runs Orvik in it (under a virtual display when there
# is none).
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instala-dependencias.sh"
build="$raiz/build-demo"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_BUILD_TESTS=OFF \
    -DORVIK_BUILD_BENCH=OFF ${ORVIK_CMAKE_ARGS:-}
cmake --build "$build" --target Orvik orvik-admin orvik-devserver orvik-imagens-demo

demo="$raiz/demo"
mkdir -p "$demo/db"
cp -f "$build/src/Orvik" "$build/src/OrvikNavegador.so" "$demo/"
[ -f "$demo/db/config.txt" ] || printf 'Brenal Distribuidora\r\n' > "$demo/db/config.txt"
# The demo installation talks to the substitute servers below; the file is the owner's alone.
if [ ! -f "$demo/Instalacao.ini" ]; then
    (umask 077 && cat > "$demo/Instalacao.ini" <<'FIM'
[Central]
Endereco=http://127.0.0.1:40001
Usuario=Torvane
Senha=demo-central
[ServidorPedidos]
Usuario=Torvane
Senha=demo-api
FIM
    )
fi
# The product pictures come from the substitute server's catalogue image path.
if ! grep -q '^\[Imagens\]' "$demo/Instalacao.ini"; then
    printf '[Imagens]\nEndereco=http://127.0.0.1:40001/files/images/4f9c2a7e1b8d3c6a5e0f9b2d7c4a1e8b3f6d0c5a/produto/\n' \
        >> "$demo/Instalacao.ini"
fi
if [ ! -f "$demo/DB_NOVO.FBD" ]; then
    "$build/tools/orvik-admin/orvik-admin" cria-banco "$demo/DB_NOVO.FBD"
fi
# What the server hands out besides the data: banners (general and promotional), the logo among the
# required files and the product pictures, drawn once.
servidor="$demo/servidor"
if [ ! -f "$servidor/arquivos/logo/logo.png" ] || [ ! -f "$servidor/imagens-produtos/10001.png" ]; then
    "$build/devserver/imagens/orvik-imagens-demo" "$servidor/banners" "$servidor/banners-promocionais" \
        "$servidor/arquivos" "$servidor/imagens-produtos"
fi

# The substitute order server and central directory service, with the default demo data set.
"$build/devserver/orvik-devserver" --porta 40001 --pasta-banners "$servidor/banners" \
    --pasta-banners-promocionais "$servidor/banners-promocionais" --pasta-arquivos "$servidor/arquivos" \
    --pasta-imagens-produtos "$servidor/imagens-produtos" \
    > "$demo/devserver.log" 2>&1 &
processoServidor=$!
trap 'kill $processoServidor 2>/dev/null' EXIT INT TERM
echo "orvik-devserver em http://127.0.0.1:40001 (registro em demo/devserver.log)"
echo "Na configuração inicial, informe o usuário 1001 ou o CNPJ 11.222.333/0001-81."

# After writing downloaded files (the logo among them) Orvik starts itself again and ends: the server
# stays up while a program of this folder still runs.
executa='./Orvik || true
programa="$(pwd -P)/Orvik"
while :; do
    aberto=""
    for processo in /proc/[0-9]*; do
        [ "$(readlink "$processo/exe" 2>/dev/null)" = "$programa" ] && aberto=1
    done
    [ -n "$aberto" ] || break
    sleep 2
done'

cd "$demo"
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox"; fi
if [ -n "${DISPLAY:-}" ]; then
    sh -c "$executa"
else
    xvfb-run -a -s "-screen 0 1366x768x24" sh -c "$executa"
fi
