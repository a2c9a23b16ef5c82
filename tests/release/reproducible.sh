#!/usr/bin/env bash
# The release files of this tree, built by scripts/package and
# scripts/installer, come out byte for byte the same when built again from
# the same sources in another directory at another time: compares the
# files given (every release file when none is) with those of the second
# build in DIRECTORY/sources, which tests/release/rebuild.sh made:
#   reproducible.sh DIRECTORY [FILE...]
set -euo pipefail
cd "$(dirname "$0")/../.."
version=$(scripts/version)
again=$1
shift
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    files=(build-deb/ruvalo_"$version"_amd64.deb build-deb/ruvalo_"$version"_arm64.deb
        build-windows/x86_64/Ruvalo.exe build-windows/i686/Ruvalo.exe
        build-windows/x86_64/Ruvalo.chm build-windows/i686/Ruvalo.chm
        build-windows/ruvalo-"$version"-x64.msi build-windows/ruvalo-"$version"-x86.msi)
fi
failed=0
for file in "${files[@]}"; do
    if cmp -s "$file" "$again/sources/$file"; then
        echo "same bytes: $file"
    else
        echo "FAIL: $file differs from the second build:" >&2
        cmp -l "$file" "$again/sources/$file" | head -5 >&2 || true
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "reproducible: passed"
