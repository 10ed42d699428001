#!/usr/bin/env bash
# Builds tamberly and its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build-essential cmake ninja-build qtbase5-dev qtbase5-dev-tools
cmake --preset dev
cmake --build --preset dev
ctest --preset dev
