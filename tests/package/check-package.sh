#!/usr/bin/env bash
# Makes the .deb from the build folder, unpacks it into a temporary folder and runs the
# packaged program; checks that the package carries what a hotel installs it for.
# Usage: check-package.sh BUILD_DIR VERSION. Exit 77 (skipped) without dpkg-deb.
set -euo pipefail
BUILD="$1"
VERSION="$2"
if ! command -v dpkg-deb >/dev/null; then
    echo "dpkg-deb is not installed: the package cannot be checked here (skipped)"
    exit 77
fi
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
(cd "$BUILD" && cpack -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1) || {
    cat "$WORK/cpack.log"; exit 1; }
DEB="$(ls "$WORK"/out/kestrin_*.deb)"
echo "package: $(basename "$DEB")"
fail() { echo "FAILED: $*"; exit 1; }

DEPENDS="$(dpkg-deb -f "$DEB" Depends)"
echo "Depends: $DEPENDS"
for dependency in libqt6core6 libqt6sql6 libqt6network6 libqt6sql6-sqlite libqt6sql6-psql; do
    grep -Eq "(^|, )$dependency( |,|$)" <<<"$DEPENDS" || fail "no dependency on $dependency"
done
CONTENTS="$(dpkg-deb -c "$DEB")"
for file in ./usr/bin/kestrin ./usr/share/applications/kestrin.desktop \
        ./usr/share/icons/hicolor/scalable/apps/kestrin.svg \
        ./usr/lib/systemd/system/kestrin.service ./usr/share/kestrin/KESTRIN.DBT; do
    grep -q " $file\$" <<<"$CONTENTS" || fail "$file is not in the package"
done
dpkg-deb -e "$DEB" "$WORK/control"
[ -x "$WORK/control/postinst" ] || fail "no postinst to make the service's user"

dpkg-deb -x "$DEB" "$WORK/root"
grep -q '^ExecStart=/usr/bin/kestrin run ' "$WORK/root/usr/lib/systemd/system/kestrin.service" ||
    fail "the unit does not start kestrin run"
grep -q '^UMask=0007$' "$WORK/root/usr/lib/systemd/system/kestrin.service" ||
    fail "the unit leaves what the service writes open to other users"
grep -q '^Exec=kestrin$' "$WORK/root/usr/share/applications/kestrin.desktop" ||
    fail "the desktop entry does not start kestrin"
# No display, as on the server the service runs on.
OUTPUT="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$WORK/root/usr/bin/kestrin" --version)"
echo "packaged kestrin --version: $OUTPUT"
[ "$OUTPUT" = "kestrin $VERSION" ] || fail "expected 'kestrin $VERSION'"
echo "the package is complete"
