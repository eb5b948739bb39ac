#!/usr/bin/env bash
# Configures and builds the default preset (build/): everything, or the targets named
# (./scripts/build.sh --target pelmora). PELMORA_WARNINGS_AS_ERRORS=ON (as CI sets it) fails the
# build on any compiler warning; PELMORA_JOBS caps the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
options=()
if [ -n "${PELMORA_WARNINGS_AS_ERRORS:-}" ]; then
  options+=("-DPELMORA_WARNINGS_AS_ERRORS=${PELMORA_WARNINGS_AS_ERRORS}")
fi
cmake --preset default "${options[@]}" >/dev/null
cmake --build build -j "${PELMORA_JOBS:-$(nproc)}" "$@"
