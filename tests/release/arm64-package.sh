#!/usr/bin/env bash
# The arm64 package is the amd64 one built for another processor: the same
# files with the same modes, the same dependencies (from its own binary), a
# hardened aarch64 program, and lintian finds nothing:
#   arm64-package.sh AMD64_DEB ARM64_DEB
set -euo pipefail
amd64=$1
arm64=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(dpkg-deb -f "$arm64" Architecture)" = arm64 ] || fail "Architecture: $(dpkg-deb -f "$arm64" Architecture)"
[ "$(dpkg-deb -f "$arm64" Version)" = "$(dpkg-deb -f "$amd64" Version)" ] || fail "the two packages' versions differ"
[ "$(dpkg-deb -f "$arm64" Depends)" = "$(dpkg-deb -f "$amd64" Depends)" ] ||
    fail "dependencies differ: $(dpkg-deb -f "$arm64" Depends)"
files() { dpkg-deb -c "$1" | awk '{ print $1, $2, $6 }'; }
diff <(files "$amd64") <(files "$arm64") || fail "the packages hold different files"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dpkg-deb -x "$arm64" "$stage"
program=$stage/usr/lib/ruvalo/Ruvalo
file -b "$program" | grep 'ELF 64-bit LSB pie executable, ARM aarch64' >/dev/null || fail "not an arm64 program: $(file -b "$program")"
file -b "$program" | grep ', stripped' >/dev/null || fail "the program is not stripped"
# Debian's hardening: relocations read-only and bound at start, stack protector, fortified calls.
aarch64-linux-gnu-readelf -d "$program" | grep -E 'FLAGS_1\).*NOW PIE' >/dev/null || fail "not bound now"
aarch64-linux-gnu-readelf -lW "$program" | grep GNU_RELRO >/dev/null || fail "no read-only relocations"
aarch64-linux-gnu-nm -D "$program" | grep -w __stack_chk_fail >/dev/null || fail "no stack protector"
aarch64-linux-gnu-nm -D "$program" | grep '_chk@' | grep -v __stack_chk_fail >/dev/null || fail "no fortified calls"
lintian --allow-root --fail-on error,warning "$arm64" || fail "lintian"
echo "arm64 package: passed ($(($(stat -c %s "$arm64") / 1024)) KB)"
