#!/usr/bin/env bash
# The Debian package as a Debian user meets it:
#   package.sh DEB
# lintian and the desktop-entry and metainfo validators pass; installed with
# apt into a fresh Debian 12 root, the program starts there as an ordinary
# user, writes its settings into /var/lib/ruvalo, and removing the package
# leaves them; purging removes the directory only when it is empty.
set -euo pipefail
source "$(dirname "$0")/xsession.sh"
deb=$(realpath "$1")
next_deb=${2:+$(realpath "$2")} # a newer version: the upgrade is tested too
root="$work/root"

unmount_root() {
    umount "$root/proc" 2>/dev/null || true
    cleanup
}
trap unmount_root EXIT

# A fresh root knows no locale but C.UTF-8, whatever this machine runs under.
in_root() { chroot "$root" env -u LC_ALL -u LANG "$@"; }
as_user_in_root() { chroot --userspec=65534:65534 "$root" env -u LC_ALL -u LANG HOME=/tmp "$@"; }

lintian --allow-root --fail-on error,warning "$deb" || fail "lintian"
stage="$work/stage"
dpkg-deb -x "$deb" "$stage"
desktop-file-validate "$stage/usr/share/applications/org.example.ruvalo.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml || fail "metainfo"

# The machine's own package mirror.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" ||
    fail "debootstrap: $(tail -3 "$work/debootstrap.log")"
mount -t proc proc "$root/proc"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "/tmp/$(basename "$deb")" >"$work/apt.log" || fail "apt-get install: $(tail -5 "$work/apt.log")"
[ "$(stat -c %a "$root/var/lib/ruvalo")" = 777 ] || fail "settings directory is not writable for all"

# The X server's abstract socket reaches into the root without a mount.
start_x
start_program as_user_in_root /usr/bin/Ruvalo
keys Escape
wait_program_end
expect_bytes "$root/var/lib/ruvalo/Ruvalo.INI" '[Rechnen]\r\nNKBasis=2\r\nNKWert=2\r\nKBKurs=1,9595500\r\n' \
    "settings written by the installed program"

if [ -n "$next_deb" ]; then
    # A preset saved with version N stays through the upgrade to N+1.
    start_program as_user_in_root /usr/bin/Ruvalo
    sleep 1 # an Alt chord right after the window maps can be lost
    keys alt+s
    for _ in $(seq $((patience * 10))); do
        grep -q '^\[Kurs1\]' "$root/var/lib/ruvalo/Ruvalo.INI" && break
        sleep 0.1
    done
    grep -q '^\[Kurs1\]' "$root/var/lib/ruvalo/Ruvalo.INI" || fail "no preset saved"
    keys Escape
    wait_program_end
    saved=$(od -An -c "$root/var/lib/ruvalo/Ruvalo.INI")
    cp "$next_deb" "$root/tmp/"
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "/tmp/$(basename "$next_deb")" >"$work/apt.log" || fail "upgrade: $(tail -5 "$work/apt.log")"
    [ "$(od -An -c "$root/var/lib/ruvalo/Ruvalo.INI")" = "$saved" ] || fail "the upgrade changed the settings"
    next_version=$(dpkg-deb -f "$next_deb" Version)
    # shellcheck disable=SC2016 # dpkg-query's own field syntax
    [ "$(in_root dpkg-query -W -f='${Version}' ruvalo)" = "$next_version" ] || fail "not upgraded"
    [ "$(in_root dpkg -l | grep -c '^ii  ruvalo ')" = 1 ] || fail "more than one version installed"
    start_program as_user_in_root /usr/bin/Ruvalo
    keys Escape
    wait_program_end
    [ "$(od -An -c "$root/var/lib/ruvalo/Ruvalo.INI")" = "$saved" ] ||
        fail "the upgraded program did not find the preset and the last rate"
fi

# The reference rates from the installed program: its network module loads
# and fetches from a local server (the root shares this machine's network).
[ -f "$root/usr/lib/ruvalo/modules/ruvalo-network.so" ] || fail "no network module installed"
python3 "$(dirname "$0")/../rates/rates_server.py" --port-file "$work/port" --lifetime 120 &
helper_pids="$helper_pids $!"
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
printf '[Quelle]\r\nTageskurse=http://127.0.0.1:%s/daily.xml\r\nVerlauf=http://127.0.0.1:%s/hist-90d.xml\r\n' \
    "$(cat "$work/port")" "$(cat "$work/port")" \
    >"$root/var/lib/ruvalo/Ruvalo.INI"
start_program as_user_in_root /usr/bin/Ruvalo
keys shift+F10
wait_named_window org.example.ruvalo || fail "no menu"
sleep 0.3
keys e
for _ in $(seq $((patience * 10))); do
    [ -s "$root/tmp/.cache/ruvalo/eurofxref-daily.xml" ] && break
    sleep 0.1
done
[ -s "$root/tmp/.cache/ruvalo/eurofxref-daily.xml" ] || fail "the installed program fetched no rates"
keys Escape
xdotool windowfocus --sync "$window"
keys Escape
wait_program_end

# A list converted by the installed command line program, as an ordinary
# user, with its manual page beside it.
[ -f "$root/usr/share/man/man1/ruvalo-liste.1.gz" ] || fail "no manual page of ruvalo-liste"
cp "$(dirname "$0")/../list/fixtures/card.csv" "$root/tmp/card.csv"
chmod 644 "$root/tmp/card.csv"
printf '[Quelle]\r\nZeitreihen=http://127.0.0.1:%s/series/ok/\r\n' "$(cat "$work/port")" \
    >"$root/var/lib/ruvalo/Ruvalo.INI"
as_user_in_root /usr/bin/ruvalo-liste /tmp/card.csv 2>"$work/list" ||
    fail "ruvalo-liste in the root: $(cat "$work/list")"
grep -q '4 Zeilen umgerechnet, 1 Anfrage, Ausgabe: card-EUR.csv' "$work/list" ||
    fail "ruvalo-liste said: $(cat "$work/list")"
grep -q 'EZB-Referenzkurs vom' "$root/tmp/card-EUR.csv" || fail "ruvalo-liste wrote no rates"

in_root apt-get remove -y -qq ruvalo >/dev/null
[ ! -e "$root/usr/bin/Ruvalo" ] || fail "the program is still there after removal"
[ -f "$root/var/lib/ruvalo/Ruvalo.INI" ] || fail "removal took the settings"
in_root dpkg --purge ruvalo >/dev/null 2>&1
[ -f "$root/var/lib/ruvalo/Ruvalo.INI" ] || fail "purging took the settings"

# Without settings, purging leaves nothing behind.
rm "$root/var/lib/ruvalo/Ruvalo.INI"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
in_root dpkg --purge ruvalo >/dev/null 2>&1
[ ! -e "$root/var/lib/ruvalo" ] || fail "purging left an empty settings directory"
echo "package: passed ($(du -k "$deb" | cut -f1) KB)"
