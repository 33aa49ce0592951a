#!/usr/bin/env bash
# Velmora's one entry point: installs what the build needs, builds, then plays or tests.
#   ./velmora.sh play [game arguments]   build Release and start the game (in a window when
#                                        there is a display, else a headless demo run)
#   ./velmora.sh test [ctest arguments]  build with sanitizers and run the whole suite
#   ./velmora.sh bench                   build Release with the benchmarks and run them
#   ./velmora.sh fuzz [seconds]          build the fuzz targets with clang and run each that
#                                        long (default 60) on a copy of its seed corpus
#   ./velmora.sh package                 build Release and make the Debian package
#                                        build/release/velmora_<version>_<arch>.deb
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

packages=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libspdlog-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  libbullet-dev
  librecast-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev libstb-dev libfreetype-dev libpng-dev
  fonts-dejavu-core libgl1-mesa-dri
  xvfb xauth
  dpkg-dev desktop-file-utils appstream groff-base
)

usage() {
  sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
}

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "velmora.sh: installing ${missing[*]}" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "velmora.sh: need root or sudo to install ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() { # build <dir> <cmake args...>
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
}

cmd="${1:-}"
[ $# -gt 0 ] && shift
case "$cmd" in
  play)
    install_missing
    build build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec build/release/velmora "$@"
    fi
    echo "velmora.sh: no display: playing the demo scene headless" >&2
    exec build/release/velmora --headless --scene demo --seconds 15 "$@"
    ;;
  test)
    install_missing
    build build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    cd build/sanitize
    exec ctest --output-on-failure --no-tests=error -j "$(nproc)" "$@"
    ;;
  bench)
    install_missing
    build build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
    for b in build/release/bench_*; do [ -x "$b" ] && "$b" "$@"; done
    bench/render_frames.sh build/release
    ;;
  fuzz)
    seconds="${1:-60}"
    packages+=(clang libclang-rt-14-dev)
    install_missing
    build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    for target in save_format:save scene_loader:scene; do
      name="${target%%:*}" corpus="${target##*:}"
      # The fuzzer adds what it finds to its corpus: the seeds in the tree stay as they are.
      work="build/fuzz/corpus/$corpus"
      mkdir -p "$work" build/fuzz/crashes
      cp -n fuzz/corpus/"$corpus"/* "$work"/
      echo "velmora.sh: fuzzing $name for $seconds s" >&2
      build/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix=build/fuzz/crashes/"$name"- "$work"
    done
    ;;
  package)
    install_missing
    build build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF
    (cd build/release && cpack -G DEB)
    ls build/release/velmora_*.deb
    ;;
  *) usage ;;
esac
