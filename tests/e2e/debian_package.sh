#!/usr/bin/env bash
# Builds the optimised program in the package preset (quick when it is up to date), makes the
# Debian package with CPack, and checks it without installing it: lintian finds no error and
# no warning, its dependencies are found from the binary, every file lies under /usr, the
# program is hardened and holds no trace of the source or build tree; then unpacks it and
# checks the unpacked tree as an installed program (installed.sh).
set -euo pipefail
for tool in lintian hardening-check readelf; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh"; exit 1; }
done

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

# Every tag at every level is shown; an error or a warning fails.
lintian_ok=1
lintian --display-info --pedantic --fail-on error,warning "$deb" >"$unpacked/lintian.log" \
    2>"$unpacked/lintian.err" || lintian_ok=0
echo "lintian: $(grep -c '^E:' "$unpacked/lintian.log") errors," \
    "$(grep -c '^W:' "$unpacked/lintian.log") warnings; its tags:"
sed 's/^/  /' "$unpacked/lintian.log"
[[ -s $unpacked/lintian.log ]] || echo "  none"
((lintian_ok)) || { cat "$unpacked/lintian.err"; fail "lintian fails on $deb"; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo; do
    [[ ", $depends" == *", $library ("* ]] || fail "no dependency on $library"
done
# Without Qt's translations its dialogs turn English.
[[ ", $depends," == *", qt6-translations-l10n,"* ]] || fail "no dependency on qt6-translations-l10n"
[[ $(dpkg-deb -f "$deb" Maintainer) == *" <"*"@"*">" ]] || fail "the Maintainer has no address"
outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '^\./usr/' || true)
[[ -z $outside ]] || fail "files outside /usr: $outside"

dpkg-deb -x "$deb" "$unpacked/root"
program=$unpacked/root/usr/bin/gralon
if grep -qaF "$source_dir" "$program"; then
    fail "the packaged program refers to $source_dir"
fi
# PIE, stack protector, fortified functions, RELRO and BIND_NOW, as dpkg-buildflags gives
# them; control flow protection is not among Debian 12's flags.
hardening-check --nocfprotection "$program" || fail "the packaged program is not hardened"
if readelf -SW "$program" | grep -qF ' .comment '; then
    fail "the packaged program keeps its .comment section"
fi
for file in copyright changelog.gz README.md.gz; do
    [[ -f $unpacked/root/usr/share/doc/gralon/$file ]] || fail "no /usr/share/doc/gralon/$file"
done
"$here/installed.sh" "$unpacked/root/usr"
