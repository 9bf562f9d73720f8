#!/bin/bash
# Cold start of Orvik to its home window: the time from starting the program until the X server maps its
# home window (a MapNotify under the root window of a virtual display, the window whose title names the
# company), for a program folder with its database and company present. The program runs pinned to the
# given cores. By hand, never from CTest.
#   bench/inicio-programa.sh <build folder> [runs, default 5] [cores, default 6,7]
# The build folder holds src/Orvik (and src/OrvikNavegador.so when the program has one) and
# tools/orvik-admin/orvik-admin. Prints each run and the median, in milliseconds.
set -eu
build=$(cd "$1" && pwd)
execucoes=${2:-5}
nucleos=${3:-6,7}
# The home window's title names the company.
empresa="BRENAL DISTRIBUIDORA"

pasta=$(mktemp -d)
trap 'kill $leitor $servidorX 2>/dev/null; rm -rf "$pasta"' EXIT
mkdir -p "$pasta/programa/db"
cp "$build/src/Orvik" "$pasta/programa/"
[ -f "$build/src/OrvikNavegador.so" ] && cp "$build/src/OrvikNavegador.so" "$pasta/programa/"
printf 'Brenal Distribuidora\r\n' > "$pasta/programa/db/config.txt"
"$build/tools/orvik-admin/orvik-admin" cria-banco "$pasta/programa/db/DB.FBD" > /dev/null

# A display of our own, and a reader of the windows mapped on it.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3> "$pasta/tela" 2> /dev/null &
servidorX=$!
while [ ! -s "$pasta/tela" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$pasta/tela")"
mkfifo "$pasta/eventos"
stdbuf -oL xev -root -event substructure > "$pasta/eventos" &
leitor=$!
exec 4< "$pasta/eventos"

agora() { date +%s%N; }
tempos=()
# One start more than asked: the first only fills the page cache and is not counted.
for ((i = 0; i <= execucoes; i++)); do
    cd "$pasta/programa"
    inicio=$(agora)
    QT_QPA_PLATFORM=xcb taskset -c "$nucleos" ./Orvik > /dev/null 2>&1 &
    programa=$!
    fim=""
    while [ -z "$fim" ] && read -r -t 60 linha <&4; do
        case $linha in
        MapNotify*)
            instante=$(agora)
            read -r -t 5 detalhe <&4 || break
            janela=$(sed -n 's/.*window \(0x[0-9a-f]*\).*/\1/p' <<< "$detalhe")
            if xprop -id "$janela" WM_NAME 2> /dev/null | grep -qiF "$empresa"; then fim=$instante; fi
            ;;
        esac
    done
    kill -TERM "$programa" 2> /dev/null || true
    wait "$programa" 2> /dev/null || true
    [ -n "$fim" ] || { echo "a janela principal não apareceu" >&2; exit 1; }
    ms=$(((fim - inicio) / 1000000))
    if [ "$i" -eq 0 ]; then echo "aquecimento: $ms ms"; else echo "execução $i: $ms ms"; tempos+=("$ms"); fi
done
mediana=$(printf '%s\n' "${tempos[@]}" | sort -n | sed -n "$(((execucoes + 1) / 2))p")
echo "mediana de $execucoes: $mediana ms"
