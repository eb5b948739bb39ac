#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (window tests under a virtual display).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1400x24" ctest --preset default "$@"
fi
exec ctest --preset default "$@"
