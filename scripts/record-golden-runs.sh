#!/usr/bin/env bash
# Re-records the stored runs under tests/fixtures/runs/ from the game as it is now. Run it after
# changing on purpose what the player sees; then look at the new screenshots
# (tests/fixtures/runs/*/screenshot_*.png) and commit them with the change.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh --target pelmora test_golden >/dev/null
PELMORA_RECORD_GOLDEN=1 ctest --test-dir build -R '^Stored/GoldenStoredRunTest\.' --output-on-failure
git status --short tests/fixtures/runs
