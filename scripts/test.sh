#!/usr/bin/env bash
# Builds Gralon with AddressSanitizer and UBSan and runs every test. Three tests use other
# presets: the one labelled fuzz runs the object-file fuzzer of the fuzz preset (clang,
# libFuzzer) for a minute, e2e_debian_package packages the optimised program of the package
# preset, and the low-memory test runs from the dev preset (no sanitizers). They are built
# here first so that a build failure shows as one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target ObjectFileFuzz
cmake --preset package >/dev/null
cmake --build --preset package
cmake --preset dev >/dev/null
cmake --build --preset dev --target editor_tst_lowmemory
ctest --preset asan
