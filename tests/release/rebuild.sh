#!/usr/bin/env bash
# Builds the release files again from this tree's tracked sources, in
# another directory, at another time, with the same SOURCE_DATE_EPOCH:
#   rebuild.sh DIRECTORY [PATCH_NUMBER]
# With PATCH_NUMBER the copy's version record carries it (a newer version of
# the same sources, for the MSI upgrade test: Windows Installer compares only
# the first three parts of a version, so the build number would not do, and
# the test checks the installed program's own version), and only the x64
# MSI is built. Leaves the .deb files in DIRECTORY/build-deb and the Windows
# files in DIRECTORY/build-windows. The Windows programs are built as they
# are released, without the tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/source-date-epoch
target=$1
rm -rf "$target"
mkdir -p "$target"
git ls-files -z | tar --null -T - -c | tar -x -C "$target"
if [ -n "${2:-}" ]; then
    sed -i "s/^#define RUVALO_VERSION_PATCH [0-9]*$/#define RUVALO_VERSION_PATCH $2/" "$target/res/Version.h"
fi
cd "$target"
export RUVALO_WINDOWS_TESTS=OFF
if [ -n "${2:-}" ]; then
    scripts/installer x64 >installer.log 2>&1 || { tail -20 installer.log; exit 1; }
    exit 0
fi
scripts/package >package.log 2>&1 || { tail -20 package.log; exit 1; }
scripts/package arm64 >package-arm64.log 2>&1 || { tail -20 package-arm64.log; exit 1; }
scripts/installer >installer.log 2>&1 || { tail -20 installer.log; exit 1; }
