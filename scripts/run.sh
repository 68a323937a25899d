#!/usr/bin/env bash
# Builds Gralon (optimised) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target gralon
exec build/release/viewer/gralon "$@"
