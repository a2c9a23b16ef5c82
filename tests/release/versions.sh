#!/usr/bin/env bash
# Every release file states the version of res/Version.h:
#   versions.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "FAIL: $*" >&2; exit 1; }
version=$(scripts/version)
commas=${version//./, }
deb=build-deb/ruvalo_"$version"_amd64.deb
[ -f "$deb" ] || fail "no package file named after $version"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package says $(dpkg-deb -f "$deb" Version)"
for platform in x64 x86; do
    msi=build-windows/ruvalo-$version-$platform.msi
    actual=$(msiinfo export "$msi" Property | sed -n 's/^ProductVersion\t\(.*\)\r\?$/\1/p' | tr -d '\r')
    [ "$actual" = "$version" ] || fail "$msi says ProductVersion $actual"
done
for arch in x86_64 i686; do
    record=$(strings -el "build-windows/$arch/Ruvalo.exe")
    for name in FileVersion ProductVersion; do
        actual=$(grep -A1 -x "$name" <<<"$record" | sed -n 2p)
        [ "$actual" = "$commas" ] || fail "$arch Ruvalo.exe: $name is '$actual'"
    done
    # The About box's line, from the same record.
    grep -q "Version $version" < <(strings -el "build-windows/$arch/Ruvalo.exe"; strings "build-windows/$arch/Ruvalo.exe") ||
        fail "$arch Ruvalo.exe: no About text 'Version $version'"
done
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dpkg-deb -x "$deb" "$stage"
strings "$stage/usr/lib/ruvalo/Ruvalo" | grep -x "Version $version" >/dev/null || fail "the Linux program's About text"
grep -q "version=\"$version\"" "$stage"/usr/share/metainfo/*.metainfo.xml || fail "the metainfo's release"
zcat "$stage/usr/share/doc/ruvalo/changelog.gz" | sed -n 1p | grep "($version)" >/dev/null || fail "the changelog's version"
echo "versions ($version): passed"
