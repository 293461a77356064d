#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs the game.
# Arguments go to the game (for example --headless --seconds 5 --trace t.jsonl).
# COMMANDO_JOBS sets the number of build jobs (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target commando -j "${COMMANDO_JOBS:-$(nproc)}"
exec build/release/app/commando "$@"
