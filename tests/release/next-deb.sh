#!/usr/bin/env bash
# The Debian package of the next version for the upgrade test: the same
# files and maintainer scripts under a higher version (the upgrade depends
# on the package's version and scripts, not on the program's bytes):
#   next-deb.sh PACKAGE VERSION OUTPUT
set -euo pipefail
package=$1
version=$2
output=$3
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb --raw-extract "$package" "$tree/root"
sed -i "s/^Version: .*/Version: $version/" "$tree/root/DEBIAN/control"
dpkg-deb --root-owner-group --build "$tree/root" "$output" >/dev/null
[ "$(dpkg-deb --field "$output" Version)" = "$version" ] || {
    echo "next-deb.sh: $output is not version $version" >&2
    exit 1
}
