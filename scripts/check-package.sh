#!/usr/bin/env bash
# Builds the Debian package from a Release build, installs it on this machine with apt-get, uses
# the installed programs from their installed paths as a user would (without a display: the
# scripted demo runs under a virtual X server), then removes the package and checks that its
# files went with it. CI runs it after the test runs; it needs root or sudo.
#
# The package build goes to $DIMCHAIN_PACKAGE_BUILD_DIR, by default build/package. A package of
# the same name already installed is replaced and, at the end, removed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DIMCHAIN_PACKAGE_BUILD_DIR:-$root/build/package}"
package=dimchain

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

fail() {
    echo "check-package: $*" >&2
    exit 1
}

step() {
    echo "== $*"
}

step "Release build and package in $build"
# Only what is installed is built; the tests and benchmarks have their own runs.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" --target dimchain_installed
rm -f "$build"/${package}_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/${package}_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package in $build"
deb="${debs[0]}"
dpkg-deb --info "$deb"

step "No run path of the package leads into the build"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked" "${demo_out:-}"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
elf_files=0
while IFS= read -r -d '' file; do
    if [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
        elf_files=$((elf_files + 1))
        paths="$(readelf -d "$file" | sed -n 's/.*(R\(UN\)\?PATH).*\[\(.*\)\]/\2/p')"
        for entry in ${paths//:/ }; do
            case "$entry" in
                '$ORIGIN'*) ;;
                *) fail "${file#"$unpacked"}: run path $entry" ;;
            esac
        done
    fi
done < <(find "$unpacked" -type f -print0)
# The host, its automation library and the library at least.
[ "$elf_files" -ge 3 ] || fail "only $elf_files programs and libraries in the package"

step "Install $deb"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --reinstall "$deb"
mapfile -t installed_files < <(dpkg-query -L "$package")

step "nimbor fit H7 25"
[ "$(command -v nimbor)" = /usr/bin/nimbor ] || fail "nimbor is not /usr/bin/nimbor"
[ "$(nimbor fit H7 25)" = "0.021 0" ] || fail "nimbor fit H7 25 gave: $(nimbor fit H7 25)"

step "The scripted demo from the installed paths"
examples=/usr/share/doc/$package/examples
demo_out="$(mktemp -d)"
(
    unset DISPLAY
    export DEMO_OUT="$demo_out" XDG_CONFIG_HOME="$demo_out/config"
    mkdir -p "$XDG_CONFIG_HOME"
    cd "$demo_out"
    xvfb-run -a -s "-screen 0 1280x1024x24" nimbor --script "$examples/demo.script"
)
for written in chain-maxmin.txt chain-probabilistic.txt report.txt stepped_shaft-result.dxf \
    stepped_shaft.clc; do
    [ -s "$demo_out/$written" ] || fail "the demo did not write $written"
done

step "dimchain calc on the demo's drawing and calculation"
command -v dimchain >/dev/null || fail "the package has no dimchain command"
calc_out="$(dimchain calc "$demo_out/stepped_shaft-result.dxf" "$demo_out/stepped_shaft.clc" \
    --method maxmin)" || fail "dimchain calc failed on the demo"
echo "$calc_out"
# The demo's chain by the worst case: 200 +0.321/-0.353.
grep -q "^A7: Номинал = 200.000.*es = 0.321.*ei = -0.353" <<<"$calc_out" ||
    fail "dimchain calc did not give the demo's closing link"

step "The desktop files"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate /usr/share/applications/nimbor.desktop
else
    echo "desktop-file-validate is not installed: skipped"
fi
# shared-mime-info's trigger has rebuilt the database with the package's type.
if [ -f /usr/share/mime/globs2 ]; then
    grep -q ':application/x-dimchain-calc:\*\.clc$' /usr/share/mime/globs2 ||
        fail "the type of .clc files is not in the MIME database"
fi

step "Remove the package"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y "$package"
left=()
for file in "${installed_files[@]}"; do
    if [ -L "$file" ] || { [ -e "$file" ] && [ ! -d "$file" ]; }; then
        left+=("$file")
    fi
done
[ -e /usr/lib/nimbor ] && left+=(/usr/lib/nimbor)
[ ${#left[@]} -eq 0 ] || fail "left after removal: ${left[*]}"
if [ -f /usr/share/mime/globs2 ] && grep -q 'application/x-dimchain-calc' /usr/share/mime/globs2; then
    fail "the type of .clc files is still in the MIME database"
fi
# CPack's maintainer scripts (ldconfig) keep the package's record until it is purged.
"${as_root[@]}" dpkg --purge "$package" >/dev/null
echo "check-package: $deb installed, used and removed"
