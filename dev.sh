#!/usr/bin/env bash
# Set-up, build, run and test on Debian 12.
#   ./dev.sh run    install what is missing, build, start the configurator
#   ./dev.sh test   install what is missing, build, run every test
#   ./dev.sh test STAGE...  only these stages (names as in the table it prints at its end)
#   ./dev.sh build  install what is missing and build only
#   ./dev.sh package  build the Debian package build/sfk-configurator_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
BUILD=${SFK_BUILD_DIR:-$ROOT/build}
JOBS=$(nproc 2>/dev/null || echo 2)

PACKAGES=(
  build-essential g++ cmake ninja-build git pkg-config ca-certificates
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-l10n-tools qt6-translations-l10n qt6-svg-dev
  libgl-dev libvulkan-dev libxkbcommon-dev
  libgif-dev libpng-dev nlohmann-json3-dev libchm-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  socat fp-utils xvfb xauth ccache
  clang libclang-rt-14-dev clang-format
  nodejs chromium
)

# What only the Debian package needs to be made (the PNG icons are rendered from the SVG).
PACKAGE_PACKAGES=(dpkg-dev librsvg2-bin)
# What only the tests need; ./dev.sh run and build do not install these.
TEST_PACKAGES=(lintian desktop-file-utils appstream libglib2.0-bin shared-mime-info sumo)

# A compiler cache makes a second build of the same sources (another tree, another clone of the
# project, a rebuild after switching branches) nearly free; SFK_NO_CCACHE=1 builds without it.
use_ccache() {
  if [[ -z ${SFK_NO_CCACHE:-} ]] && command -v ccache >/dev/null; then
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1
    # The test programs' precompiled header: see docs/testing.md.
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  fi
}

need_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

install_missing() { # packages...
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    need_root apt-get update
    need_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

configure_and_build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

build_main() { configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo; }
# The test run's main build: what the package holds (the programs, Progbox.so, the model
# libraries, the help, the examples, icons and manual pages), not the test programs, which the
# sanitizer tree builds and runs.
build_main_for_package() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD" -j "$JOBS" --target package_files
}

# The package from the main build: its files, then CPack's DEB generator in the build folder.
build_package() {
  cmake --build "$BUILD" -j "$JOBS" --target package_files
  rm -f "$BUILD"/sfk-configurator_*.deb
  (cd "$BUILD" && cpack --config CPackConfig.cmake >/dev/null)
  ls "$BUILD"/sfk-configurator_*.deb
}

# Stages of the test run: each is timed, and the table of times ends the run, also when a
# stage fails (the later ones are then not run). ONLY_STAGES: run just these when not empty.
ONLY_STAGES=()
STAGE_NAMES=()
STAGE_TIMES=()
STAGE_RESULTS=()

run_stage() { # name, command...
  local name=$1 start=$SECONDS status
  shift
  if ((${#ONLY_STAGES[@]})) && [[ " ${ONLY_STAGES[*]} " != *" $name "* ]]; then return 0; fi
  echo "=== $name"
  set +e
  (set -e; "$@")
  status=$?
  set -e
  STAGE_NAMES+=("$name")
  STAGE_TIMES+=($((SECONDS - start)))
  if ((status == 0)); then STAGE_RESULTS+=(ok); else STAGE_RESULTS+=("failed ($status)"); fi
  return $status
}

print_stage_table() {
  local i total=0
  echo
  printf '%-12s %8s  %s\n' stage seconds result
  for i in "${!STAGE_NAMES[@]}"; do
    printf '%-12s %8d  %s\n' "${STAGE_NAMES[$i]}" "${STAGE_TIMES[$i]}" "${STAGE_RESULTS[$i]}"
    total=$((total + STAGE_TIMES[i]))
  done
  printf '%-12s %8d\n' total "$total"
}

test_package() {
  build_package
  "$ROOT/package/check-package.sh" "$BUILD"/sfk-configurator_*.deb
}

# The one tree the tests run in: AddressSanitizer and UndefinedBehaviorSanitizer, the core's
# tests and the Qt parts' alike; it builds only the test programs and what they run (target
# sfk_tests). Each test program is compiled once per run.
ASAN_DIR=$BUILD-asan
build_sanitized() {
  cmake -S "$ROOT" -B "$ASAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSFK_SANITIZE=ON \
    -DSFK_CORE_ONLY=OFF -DSFK_BENCH=OFF >/dev/null
  cmake --build "$ASAN_DIR" -j "$JOBS" --target sfk_tests
}
ctest_sanitized() {
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$ASAN_DIR" --output-on-failure -j "$JOBS" --timeout 900 -E '_NOT_BUILT$'
}

# Each fuzz target for a bounded time over its seeds.
build_fuzz() {
  CC=clang CXX=clang++ configure_and_build "$BUILD-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSFK_FUZZ=ON
}
run_fuzz() { "$ROOT/fuzz/run-all.sh" "$BUILD-fuzz" "${SFK_FUZZ_SECONDS:-20}"; }

run_tests() { # [stage...]
  local known=" install build package test-build tests fuzz-build fuzz " name
  for name in "$@"; do
    [[ $known == *" $name "* ]] || { echo "unknown stage $name; stages:$known" >&2; exit 2; }
  done
  ONLY_STAGES=("$@")
  trap print_stage_table EXIT # a failed stage ends the script (set -e): the table still shows
  run_stage install install_missing "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  run_stage build build_main_for_package
  run_stage package test_package
  run_stage test-build build_sanitized
  run_stage tests ctest_sanitized
  run_stage fuzz-build build_fuzz
  run_stage fuzz run_fuzz
}

use_ccache
cmd=${1:-}
case "$cmd" in
  run)
    install_missing "${PACKAGES[@]}"
    build_main
    shift
    if [[ -x "$BUILD/bin/sfk-configurator" ]]; then
      # Without a file named, open the four-arm example project.
      if [[ $# -eq 0 && -f "$BUILD/bin/examples/four-arm.sfk" ]]; then
        set -- "$BUILD/bin/examples/four-arm.sfk"
      fi
      exec "$BUILD/bin/sfk-configurator" "$@"
    else
      exec "$BUILD/bin/sfkcfg" "${@:---help}"
    fi
    ;;
  test)
    shift
    run_tests "$@"
    ;;
  build)
    install_missing "${PACKAGES[@]}"
    build_main
    ;;
  package)
    install_missing "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    build_main
    build_package
    ;;
  *)
    echo "usage: $0 run|test|build|package" >&2
    exit 2
    ;;
esac
