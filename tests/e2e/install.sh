#!/usr/bin/env bash
# Installs into a temporary prefix and starts the installed program through
# its link in bin/: its help file must be found beside the real executable.
#   install.sh BUILD_DIR SETTINGS_DIR
set -euo pipefail
source "$(dirname "$0")/xsession.sh"
build=$1
settings="$2/Ruvalo.INI"
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
[ -L "$prefix/bin/Ruvalo" ] || fail "no link bin/Ruvalo"
for file in lib/ruvalo/Ruvalo lib/ruvalo/Ruvalo.HLP lib/ruvalo/modules/ruvalo-network.so \
    share/applications/org.example.ruvalo.desktop \
    share/metainfo/org.example.ruvalo.metainfo.xml share/icons/hicolor/scalable/apps/org.example.ruvalo.svg; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
# The icon in every size of the theme, each a picture of that size.
for size in 16 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x$size/apps/org.example.ruvalo.png"
    [ "$(identify -format %wx%h "$png" 2>/dev/null)" = "${size}x$size" ] || fail "icon of $size pixels: $png"
done
# The help tells Linux users the Linux way to the About entry.
if ! grep -q 'Umschalt+F10' "$prefix/lib/ruvalo/Ruvalo.HLP" || grep -q 'Alt+Leertaste' "$prefix/lib/ruvalo/Ruvalo.HLP"; then
    fail "the help page is not the Linux one"
fi
grep -q '^Name=Kursrechner$' "$prefix/share/applications/org.example.ruvalo.desktop" || fail "desktop entry name"
grep -q 'version="1.0.0.1"' "$prefix/share/metainfo/org.example.ruvalo.metainfo.xml" || fail "metadata version"

rm -f "$settings"
start_x
start_program "$prefix/bin/Ruvalo"
keys F1
timeout 10 xdotool search --sync --onlyvisible --name 'Hilfe' >/dev/null ||
    fail "the installed program found no help file"
xdotool windowfocus --sync "$window"
keys Escape
wait_program_end
[ -f "$settings" ] || fail "the installed program wrote no settings"

# A copy under another name uses that name: no help file of its own (the
# message box is captioned with the name) and a settings file of its own.
copy_settings="$(dirname "$settings")/Zweitrechner.INI"
rm -f "$copy_settings"
cp "$prefix/lib/ruvalo/Ruvalo" "$prefix/lib/ruvalo/Zweitrechner"
start_program "$prefix/lib/ruvalo/Zweitrechner"
keys F1
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Zweitrechner$' | head -1) ||
    fail "no message box captioned with the copy's name"
xdotool windowfocus --sync "$box"
keys Return
xdotool windowfocus --sync "$window"
keys Escape
wait_program_end
[ -f "$copy_settings" ] || fail "the copy wrote no settings file of its own"
rm -f "$copy_settings"
echo "install: passed"
