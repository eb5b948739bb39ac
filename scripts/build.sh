#!/usr/bin/env bash
# Configures and builds the default preset (build/): everything, or the targets named
# (./scripts/build.sh --target pelmora).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build build -j "$(nproc)" "$@"
