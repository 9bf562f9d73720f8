#!/bin/sh
# Installs the Debian 12 packages that build, run and test Orvik, when they are missing.
set -eu

PACOTES="cmake ninja-build g++ ccache pkg-config
qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-translations-l10n libqt6svg6 libgl-dev
libqt6sql6-ibase libqt6sql6-sqlite libsqlite3-dev rapidjson-dev
firebird3.0-server-core libfbclient2 firebird-dev firebird3.0-utils
zlib1g-dev libzip-dev libxlsxwriter-dev libcpp-httplib-dev libsodium-dev
googletest libgtest-dev libgmock-dev libbenchmark-dev
xvfb xauth x11-utils breeze-icon-theme poppler-utils openssl"

faltando=""
for pacote in $PACOTES; do
    if ! dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q "install ok installed"; then
        faltando="$faltando $pacote"
    fi
done
[ -z "$faltando" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then como_root=""; else como_root="sudo"; fi
echo "Instalando:$faltando"
$como_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$como_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $faltando
