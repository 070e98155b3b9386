#!/usr/bin/env bash
# Sets up and runs every test (offscreen, no display needed).
# With --ci (what .ci/run passes) it also: fails on any compiler warning, checks the formatting and
# the include rules, builds every target with Clang in build-clang/ (compile only: both compilers
# must stay warning-free), and runs every test again built with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
ci=false
if [ "${1:-}" = "--ci" ]; then
    ci=true
    export HMS_WERROR=ON
fi
scripts/setup.sh
if $ci; then
    scripts/check-sources.sh
    CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DHMS_WERROR=ON
    cmake --build build-clang
fi
ctest --test-dir build --output-on-failure -j "$(nproc)"
if $ci; then
    scripts/test-sanitizers.sh
fi
