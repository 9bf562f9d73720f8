#!/bin/sh
# Installs what is missing, builds, prepares a demo installation folder in demo/ and runs Orvik in it
# (under a virtual display when there is none).
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instala-dependencias.sh"
"$raiz/scripts/compila.sh"

demo="$raiz/demo"
mkdir -p "$demo/db"
cp -f "$raiz/build/src/Orvik" "$demo/Orvik"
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
if [ ! -f "$demo/DB_NOVO.FBD" ]; then
    "$raiz/build/tools/orvik-admin/orvik-admin" cria-banco "$demo/DB_NOVO.FBD"
fi

# The substitute order server and central directory service, with the default demo data set.
"$raiz/build/devserver/orvik-devserver" --porta 40001 > "$demo/devserver.log" 2>&1 &
servidor=$!
trap 'kill $servidor 2>/dev/null' EXIT INT TERM
echo "orvik-devserver em http://127.0.0.1:40001 (registro em demo/devserver.log)"
echo "Na configuração inicial, informe o usuário 1001 ou o CNPJ 11.222.333/0001-81."

cd "$demo"
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox"; fi
if [ -n "${DISPLAY:-}" ]; then
    ./Orvik
else
    xvfb-run -a -s "-screen 0 1366x768x24" ./Orvik
fi
