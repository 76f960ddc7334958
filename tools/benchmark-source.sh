#!/usr/bin/env bash
# `make bench`: Debian's source of the Google Benchmark that the system's
# libbenchmark-dev holds, unpacked into FOLDER (nothing is done when it is
# there already), so that the bench tree builds the library optimised. The
# library Debian ships is built without NDEBUG: every benchmark linked with
# it warns "Library was built as DEBUG" and runs its harness with its checks
# on.
#
# The source comes through apt-get from Debian's archive, checked against
# the archive's signed index like any package; the package lists it needs are
# kept beside FOLDER, not in the system's.
#
#   benchmark-source.sh FOLDER
set -euo pipefail
folder="$1"
[ -f "$folder/CMakeLists.txt" ] && exit 0

package=$(dpkg-query -W -f='${source:Package}' libbenchmark-dev)
version=$(dpkg-query -W -f='${source:Version}' libbenchmark-dev)
. /etc/os-release
apt_dir="$folder.apt"
rm -rf "$apt_dir" "$folder"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/get"
cat >"$apt_dir/sources/debian-source.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt() {
  apt-get -q -o Dir::Etc::SourceList="$apt_dir/none.list" -o Dir::Etc::SourceParts="$apt_dir/sources" \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root "$@"
}
echo "Fetching Debian's source of Google Benchmark $version, to build the library optimised for the benchmarks."
if ! { apt update && (cd "$apt_dir/get" && apt source "$package=$version"); } >"$apt_dir/log" 2>&1; then
  echo "Debian's source of $package $version could not be fetched:" >&2
  tail -5 "$apt_dir/log" >&2
  exit 1
fi
unpacked=$(find "$apt_dir/get" -mindepth 1 -maxdepth 1 -type d | head -1)
[ -f "$unpacked/CMakeLists.txt" ] || { echo "The source of $package $version holds no CMakeLists.txt" >&2; exit 1; }
mv "$unpacked" "$folder"
rm -rf "$apt_dir"
