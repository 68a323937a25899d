#!/usr/bin/env bash
# Installs the build in BUILD_DIR into a fresh prefix with `cmake --install` and checks the
# installed program there (installed.sh).
set -euo pipefail

build=${1:?usage: install.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
"$(dirname "$0")/installed.sh" "$prefix"
