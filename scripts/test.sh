#!/usr/bin/env bash
# Builds everything and runs all tests: once in a normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer (any report fails the run). Every build treats a warning as an
# error, and everything is compiled once more with clang.
#   bash scripts/test.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

bash "$root/scripts/setup-deps.sh" --tests
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

echo "== Build und Tests"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZW_WERROR=ON \
      > /dev/null
cmake --build "$root/build-test" -j "$jobs"
ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs"

echo "== Dieselben Tests unter LANG=de_DE.UTF-8 (Dezimalkomma)"
env -u LC_ALL -u LC_NUMERIC LANG=de_DE.UTF-8 \
    ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs"

echo "== Alles noch einmal mit clang übersetzt (ohne Tests): kein Code, den nur GCC annimmt"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-clang" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DZW_WERROR=ON > /dev/null
cmake --build "$root/build-clang" -j "$jobs"

echo "== Build und Tests mit AddressSanitizer und UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZW_SANITIZE=ON \
      -DZW_BUILD_BENCH=OFF -DZW_WERROR=ON > /dev/null
cmake --build "$root/build-asan" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
