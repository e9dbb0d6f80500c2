#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and the address and undefined-behaviour
# sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLMARK_WERROR=ON -DPELLMARK_SANITIZE=ON
cmake --build build-test --parallel
ctest --test-dir build-test --output-on-failure --parallel "$(nproc)"
