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
        ./usr/lib/systemd/system/kestrin.service ./usr/share/kestrin/KESTRIN.DBT \
        ./usr/share/kestrin/kestrin.conf ./usr/share/doc/kestrin/README.md \
        ./usr/share/doc/kestrin/CHANGELOG.md ./usr/share/doc/kestrin/copyright; do
    grep -q " $file\$" <<<"$CONTENTS" || fail "$file is not in the package"
done
dpkg-deb -e "$DEB" "$WORK/control"
[ -x "$WORK/control/postinst" ] || fail "no postinst to make the service's user"

dpkg-deb -x "$DEB" "$WORK/root"
UNIT="$WORK/root/usr/lib/systemd/system/kestrin.service"
grep -q '^ExecStart=/usr/bin/kestrin run$' "$UNIT" || fail "the unit does not start kestrin run"
grep -q '^UMask=0007$' "$UNIT" || fail "the unit's files are not kept from other users"
grep -q '^StateDirectoryMode=2770$' "$UNIT" || fail "the working folder is not the group's"
grep -q '^WorkDir=/var/lib/kestrin$' "$WORK/root/usr/share/kestrin/kestrin.conf" ||
    fail "the configuration does not name the hotel's working folder"
grep -q 'cp /usr/share/kestrin/kestrin.conf /etc/kestrin/kestrin.conf' "$WORK/control/postinst" ||
    fail "postinst does not make /etc/kestrin/kestrin.conf"
grep -q 'chmod 2770 /var/lib/kestrin' "$WORK/control/postinst" ||
    fail "postinst does not make the working folder the group's"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
    "$WORK/root/usr/share/doc/kestrin/copyright" ||
    fail "the copyright file is not in the Debian copyright format"
grep -q "^## $VERSION " "$WORK/root/usr/share/doc/kestrin/CHANGELOG.md" ||
    fail "the changelog has no section for $VERSION"
grep -q '^Exec=kestrin$' "$WORK/root/usr/share/applications/kestrin.desktop" ||
    fail "the desktop entry does not start kestrin"
# No display, as on the server the service runs on.
OUTPUT="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$WORK/root/usr/bin/kestrin" --version)"
echo "packaged kestrin --version: $OUTPUT"
[ "$OUTPUT" = "kestrin $VERSION" ] || fail "expected 'kestrin $VERSION'"
echo "the package is complete"
