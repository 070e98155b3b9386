#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root) and builds into build/.
# HMS_WERROR=ON (set by the CI run) makes every compiler warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev libsqlite3-dev
          libsodium-dev libbenchmark-dev clang clang-format git fonts-liberation2 poppler-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHMS_WERROR="${HMS_WERROR:-OFF}"
cmake --build build
