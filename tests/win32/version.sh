#!/usr/bin/env bash
# The executable's version record carries the texts of res/Version.h:
#   version.sh RUVALO_EXE
set -euo pipefail
record=$(strings -el "$1")
for pair in "FileDescription=Ruvalo MFC Application" "FileVersion=1, 0, 0, 1" \
    "InternalName=Ruvalo" "OriginalFilename=Ruvalo.EXE" "ProductName=Ruvalo Application" \
    "ProductVersion=1, 0, 0, 1"; do
    name=${pair%%=*}
    value=${pair#*=}
    actual=$(grep -A1 -x "$name" <<<"$record" | sed -n 2p)
    [ "$actual" = "$value" ] || { echo "FAIL: $name is '$actual', expected '$value'" >&2; exit 1; }
done
grep -qx "040704b0" <<<"$record" || { echo "FAIL: no German (Germany), UTF-16 string table" >&2; exit 1; }
echo "version record: passed"
