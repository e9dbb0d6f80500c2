#!/usr/bin/env bash
# scripts/package.sh [BUILD_DIR [CMAKE_OPTION...]]: builds Pellmark for /usr the way Debian builds
# its packages (a Release build with dpkg-buildflags' hardening flags), makes the Debian package
# with CPack and checks it: its menu entry with desktop-file-validate, its metainfo with
# appstreamcli, the package with lintian, which must report no error. The package is left in
# BUILD_DIR (build-package unless given) and its path printed last. CMake options given after the
# folder are added to the configuration (CI builds the benchmarks in the same tree).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
(($#)) && shift
scripts/install-deps.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLMARK_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" "$@"
# As many jobs as CMAKE_BUILD_PARALLEL_LEVEL says, else the build tool's own default.
cmake --build "$build"
rm -f "$build"/pellmark_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/pellmark_*.deb)
# The menu entry and the AppStream metainfo as the package holds them, then the package itself.
staged=$(mktemp -d)
trap 'rm -rf "$staged"' EXIT
dpkg-deb -x "$deb" "$staged"
desktop-file-validate "$staged"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$staged"/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error --info "$deb"
echo "$deb"
