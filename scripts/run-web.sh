#!/usr/bin/env bash
# Builds the browser version when it is missing or older than the sources (scripts/build-web.sh)
# and serves build/web on 127.0.0.1 with the cross-origin-isolation headers, printing the
# address: scripts/run-web.sh [PORT] [--no-isolation] (default port 8080; 0 takes a free one).
set -euo pipefail
cd "$(dirname "$0")/.."
stamp=build/web/commando.wasm
if [[ ! -f $stamp || -n $(find app engine kits game render data web cmake CMakeLists.txt \
  scripts/build-web.sh -newer "$stamp" -type f -print -quit 2>/dev/null) ]]; then
  scripts/build-web.sh >&2
fi
exec python3 -u web/serve.py "$@"
