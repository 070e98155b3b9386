#!/usr/bin/env bash
# Builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Needs what scripts/setup.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
# Unoptimised: the build is most of the run's time, and the tests are not speed bound.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHMS_SANITIZE=ON \
    -DHMS_WERROR="${HMS_WERROR:-OFF}"
cmake --build build-asan
export ASAN_OPTIONS="detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Leak checking stays on: Qt and fontconfig leave no report in these tests, so none is hidden.
# The sweep of bad input over every box of every window (the parts of app/tst_badInput) runs in
# the main test run only: the windows it opens are run under the sanitizers by their own tests.
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E '^app/tst_badInput/'

