#!/usr/bin/env bash
# Builds the release files again from this tree's tracked sources, in
# another directory, at another time, with the same SOURCE_DATE_EPOCH:
#   rebuild.sh DIRECTORY
# Leaves the .deb files in DIRECTORY/build-deb and the Windows files in
# DIRECTORY/build-windows. The Windows programs are built as they are
# released, without the tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/source-date-epoch
target=$1
rm -rf "$target"
mkdir -p "$target"
git ls-files -z | tar --null -T - -c | tar -x -C "$target"
cd "$target"
export RUVALO_WINDOWS_TESTS=OFF
scripts/package >package.log 2>&1 || { tail -20 package.log; exit 1; }
scripts/package arm64 >package-arm64.log 2>&1 || { tail -20 package-arm64.log; exit 1; }
scripts/installer >installer.log 2>&1 || { tail -20 installer.log; exit 1; }
