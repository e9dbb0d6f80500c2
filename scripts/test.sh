#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and the address and undefined-behaviour
# sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLMARK_WERROR=ON -DPELLMARK_SANITIZE=ON
# As many jobs as CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL say, else as many as Ninja
# starts and as many tests as there are processors.
cmake --build build-test
ctest --test-dir build-test --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
