#!/usr/bin/env bash
# Frame times of the sandbox at 1280 × 720 at each graphics quality level, on a virtual X
# server with Mesa's software GL (or on the real display with --display).
#   bench/render_frames.sh [BUILD_DIR] [--display]
# Prints one JSON report per quality level: median and 99th-percentile frame and draw times.
set -euo pipefail
build="${1:-build/release}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
velmora="$build/velmora"
[ -x "$velmora" ] || { echo "render_frames.sh: no $velmora (build it first)" >&2; exit 2; }
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
run=(xvfb-run -a -s "-screen 0 1600x900x24 -nolisten tcp")
[ "${2:-}" = "--display" ] && run=()
for q in 0 1 2; do
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "${run[@]}" "$velmora" --scene sandbox --autoplay \
    --quality "$q" --benchmark-frames 600 --save-dir "$save" --data-dir "$here/data" 2>/dev/null
done
