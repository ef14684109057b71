#!/usr/bin/env bash
# The Debian package as a user's machine meets it: cpack makes it from the
# build, dpkg-deb lists and unpacks it, the desktop entry and the metainfo
# pass their validators, and the program from the unpacked package (no
# --resources, no PELMORA_RESOURCES) plays level 0 headless.
#   check_package.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1 source=$2 work=$3
rm -rf "$work"
mkdir -p "$work/run" "$work/data"
fail() { echo "check_package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $work/out"
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files.txt"
id=com.verolith.pelmora
for f in ./usr/bin/pelmora ./usr/share/pelmora/Resources.zip ./usr/share/pelmora/fonts/tc.ttf \
         ./usr/share/pelmora/fonts/tc.ttf.copyright ./usr/share/applications/$id.desktop \
         ./usr/share/metainfo/$id.metainfo.xml; do
  grep -qx -- "$f" "$work/files.txt" || fail "the package lacks $f"
done
for side in 32 48 64 128 256; do
  grep -qx -- "./usr/share/icons/hicolor/${side}x${side}/apps/$id.png" "$work/files.txt" || fail "no ${side}x${side} icon"
done
# Only the game: nothing of the build tree, the tests or the tools.
if grep -vE '^\./(usr/?|usr/(bin|share)(/.*)?)$' "$work/files.txt" | grep -q .; then fail "unexpected files"; fi
grep -qE '^\./usr/bin/pelmora-' "$work/files.txt" && fail "the tools are not part of the game's package"

# dpkg-shlibdeps found the libraries the program links.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2 libsdl2-mixer libsdl2-ttf libsdl2-image libsqlcipher libc6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/unpacked/usr/share/metainfo/$id.metainfo.xml"

(cd "$work/run" && env -u PELMORA_RESOURCES "$work/unpacked/usr/bin/pelmora" --headless --size 700x1150 \
   --data-dir "$work/data" --level 0 --script "$source/tests/game/play_level0.script") >"$work/play.log" 2>&1 ||
  { cat "$work/play.log" >&2; fail "the packaged program did not play level 0"; }
[ -s "$work/run/level0_solved.png" ] || fail "no level0_solved.png"
grep -q 'Level 2' "$work/run/level1.txt" || fail "level 0 was not solved: level 1 is not shown"
echo "check_package: $(basename "$deb") passes"
