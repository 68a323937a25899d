#!/usr/bin/env bash
# Builds the optimised program in the package preset (quick when it is up to date), makes the
# Debian package with CPack, and checks it without installing it: its dependencies found from
# the binary, every file under /usr, no trace of the source or build tree in the program;
# then unpacks it and checks the unpacked tree as an installed program (installed.sh).
set -euo pipefail

source_dir=${1:?usage: debian_package.sh SOURCE_DIR}
source_dir=$(cd "$source_dir" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "$*"; exit 1; }
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT

cd "$source_dir"
cmake --preset package >/dev/null
cmake --build --preset package
rm -f build/package/gralon_*.deb
cpack --preset deb >"$unpacked/cpack.log" 2>&1 || { cat "$unpacked/cpack.log"; exit 1; }
debs=(build/package/gralon_*.deb)
[[ -f ${debs[0]} ]] || fail "cpack made no gralon_*.deb"
deb=${debs[0]}
echo "made $deb"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo; do
    [[ ", $depends" == *", $library ("* ]] || fail "no dependency on $library"
done
outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '^\./usr/' || true)
[[ -z $outside ]] || fail "files outside /usr: $outside"

dpkg-deb -x "$deb" "$unpacked/root"
if grep -qaF "$source_dir" "$unpacked/root/usr/bin/gralon"; then
    fail "the packaged program refers to $source_dir"
fi
"$here/installed.sh" "$unpacked/root/usr"
