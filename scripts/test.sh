#!/usr/bin/env bash
# Installs what the tests need, builds everything with warnings as errors, and runs
# the whole test suite.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev
build_preset ci
ctest --preset ci -j "$(nproc)"
