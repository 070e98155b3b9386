#!/usr/bin/env bash
# Sets up, creates the database on first start, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ ! -f build/kvr.mdb ]; then
    echo "First start: creating the database build/kvr.mdb and its first Administrator account."
    build/kvr-create build/kvr.mdb
    echo "Sign in with that user name and password."
fi
exec build/hms
