#!/usr/bin/env bash
# Installs what is missing, builds the program, installs it for this user and starts it the way
# the desktop entry does, in the data directory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLMARK_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$HOME/.local"
cmake --build build --parallel
cmake --install build
data="${XDG_DATA_HOME:-$HOME/.local/share}/pellmark"
mkdir -p "$data"
cd "$data"
exec "$HOME/.local/bin/pellmark" "$@"
