#!/usr/bin/env bash
# Builds Gralon with AddressSanitizer and UBSan and runs every test. The test labelled
# fuzz runs the object-file fuzzer of the fuzz preset (clang, libFuzzer) for a minute, and
# e2e_debian_package packages the optimised program of the package preset; both are built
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
ctest --preset asan
