#!/usr/bin/env bash
# The x64 MSI of the next version for the upgrade test, made in the tree
# of a second build (tests/release/rebuild.sh DIRECTORY/sources): its version
# record raised, the Windows program built again as far as that changes it
# (the installed program's own version is what the test checks), and
# packaged: DIRECTORY/sources/build-windows/ruvalo-VERSION-x64.msi.
#   next-msi.sh DIRECTORY VERSION
set -euo pipefail
tree="$1/sources"
IFS=. read -r major minor patch build <<<"$2"
sed -i -e "s/^#define RUVALO_VERSION_MAJOR [0-9]*$/#define RUVALO_VERSION_MAJOR $major/" \
    -e "s/^#define RUVALO_VERSION_MINOR [0-9]*$/#define RUVALO_VERSION_MINOR $minor/" \
    -e "s/^#define RUVALO_VERSION_PATCH [0-9]*$/#define RUVALO_VERSION_PATCH $patch/" \
    -e "s/^#define RUVALO_VERSION_BUILD [0-9]*$/#define RUVALO_VERSION_BUILD $build/" \
    "$tree/res/Version.h"
cd "$tree"
[ "$(scripts/version)" = "$2" ] || { echo "next-msi.sh: the version did not change to $2" >&2; exit 1; }
RUVALO_WINDOWS_TESTS=OFF scripts/installer x64 >installer-next.log 2>&1 ||
    { tail -20 installer-next.log; exit 1; }
