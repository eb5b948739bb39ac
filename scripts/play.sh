#!/usr/bin/env bash
# Installs what is missing, builds the program and its assets (no tests), and starts the game
# in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh --target pelmora
exec ./build/pelmora "$@"
