#!/bin/bash
# Cold start of Orvik to its home window: the time from starting the program until the X server maps its
# home window (a MapNotify under the root window of a virtual display, for the window whose title names
# the company), for a program folder with its database and company present. The program runs pinned to
# the cores in ORVIK_BENCH_NUCLEOS (default 6,7). By hand, never from CTest.
#   bench/inicio-programa.sh [runs, default 5] <build folder>...
# Each build folder holds src/Orvik (and src/OrvikNavegador.so when the program has one) and
# tools/orvik-admin/orvik-admin. With several builds the runs take turns, so that a machine busy with
# other work weighs on all of them alike. Prints each run and each build's median, in milliseconds.
set -eu
execucoes=5
if [[ ${1:-} =~ ^[0-9]+$ ]]; then execucoes=$1; shift; fi
[ $# -gt 0 ] || { echo "uso: $0 [execuções] <pasta de build>..." >&2; exit 2; }
nucleos=${ORVIK_BENCH_NUCLEOS:-6,7}
# A company of its own: another program of the same company on this machine would hold the title.
empresa="Bench Inicio $$"

pasta=$(mktemp -d)
leitor=""
servidorX=""
trap 'kill $leitor $servidorX 2>/dev/null; rm -rf "$pasta"' EXIT
builds=()
for ((b = 1; b <= $#; b++)); do
    build=$(cd "${!b}" && pwd)
    builds+=("$build")
    programa="$pasta/programa$b"
    mkdir -p "$programa/db"
    cp "$build/src/Orvik" "$programa/"
    if [ -f "$build/src/OrvikNavegador.so" ]; then cp "$build/src/OrvikNavegador.so" "$programa/"; fi
    printf '%s\r\n' "$empresa" > "$programa/db/config.txt"
    "$build/tools/orvik-admin/orvik-admin" cria-banco "$programa/db/DB.FBD" > /dev/null
done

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
# Milliseconds from the start to the home window's mapping.
mede() {
    cd "$1"
    local inicio fim="" instante detalhe janela linha programa
    inicio=$(agora)
    QT_QPA_PLATFORM=xcb taskset -c "$nucleos" ./Orvik > /dev/null 2>&1 &
    programa=$!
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
    [ -n "$fim" ] || { echo "a janela principal não apareceu ($1)" >&2; exit 1; }
    echo $(((fim - inicio) / 1000000))
}

declare -A tempos
# One turn more than asked: the first only fills the page cache and is not counted.
for ((i = 0; i <= execucoes; i++)); do
    for ((b = 1; b <= ${#builds[@]}; b++)); do
        ms=$(mede "$pasta/programa$b")
        [ "$i" -eq 0 ] || tempos[$b]="${tempos[$b]:-} $ms"
    done
done
for ((b = 1; b <= ${#builds[@]}; b++)); do
    mediana=$(printf '%s\n' ${tempos[$b]} | sort -n | sed -n "$(((execucoes + 1) / 2))p")
    echo "${builds[$((b - 1))]}: mediana de $execucoes: $mediana ms (${tempos[$b]# })"
done
