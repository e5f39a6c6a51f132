#!/usr/bin/env bash
# The attack suite, outside the test run. Usage:
#   scripts/checks.sh killtest [KILLS]        the automatic player killed at random moments (default 1000)
#   scripts/checks.sh fuzz [SECONDS]          each fuzz target for SECONDS (default 60), on the fuzz build
#   scripts/checks.sh storm [FRAMES] [JOBS]   random input over every screen on the asan build (default 1000000 over 4)
#   scripts/checks.sh soak                    the automatic player over levels 1-160 at skills 1 and 0.5, asan build
#   scripts/checks.sh determinism             the same automatic-player run twice: byte-identical reports
# Each prints its figures and exits non-zero on a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-}
shift || true
jobs=${TVQ_JOBS:-4}  # parallel builds and runs (CI gives it every core)

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs" ${2:+--target $2}
}

case "$what" in
  killtest)
    build release torvanelquix
    python3 scripts/killtest.py --exe build/release/torvanelquix --kills "${1:-1000}" --jobs "$jobs"
    ;;
  fuzz)
    seconds=${1:-60}
    scripts/bootstrap.sh --fuzz
    build fuzz fuzz_all
    total=0
    for target in record_reader store_image script_parser command_line; do
      work=$(mktemp -d)
      cp -r "fuzz/corpus/$target/." "$work/"
      log=$(mktemp)
      # Inputs as big as a small store file; the findings stay in the work folder.
      if ! build/fuzz/fuzz_"$target" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
          -print_final_stats=1 -artifact_prefix="$work/" "$work" >"$log" 2>&1; then
        tail -40 "$log"
        echo "fuzz: $target found a crash; inputs in $work"
        exit 1
      fi
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
      echo "fuzz: $target: $runs executions in $seconds s, no crash"
      total=$((total + runs))
      rm -rf "$work" "$log"
    done
    echo "fuzz: $total executions in all"
    ;;
  storm)
    frames=${1:-1000000}
    shards=${2:-$jobs}
    build asan tvq_input_storm
    pids=()
    for ((i = 1; i <= shards; i++)); do
      SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen build/asan/tvq_input_storm --frames $((frames / shards)) --seed "$i" &
      pids+=($!)
    done
    status=0
    for p in "${pids[@]}"; do wait "$p" || status=1; done
    [ $status -eq 0 ] && echo "storm: $frames frames over $shards seeds, every check held"
    exit $status
    ;;
  soak)
    build asan torvanelquix
    dir=$(mktemp -d)
    pids=()
    for skill in 1 0.5; do
      ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        build/asan/torvanelquix --headless --autoplay 1-160 --skill "$skill" --seed 3 --save "$dir/s$skill.db" \
        --report "$dir/r$skill.json" >"$dir/out$skill.txt" 2>&1 &
      pids+=($!)
    done
    status=0
    for p in "${pids[@]}"; do wait "$p" || status=1; done
    for skill in 1 0.5; do
      if grep -q "Sanitizer\|runtime error" "$dir/out$skill.txt"; then status=1; grep -m5 "Sanitizer\|runtime error" "$dir/out$skill.txt"; fi
      python3 -c "import json,sys; r=json.load(open(sys.argv[1])); l=r['levels']; print('soak: skill %s: %d levels played, %d won, last %d%s' % (sys.argv[2], len(l), sum(x['result']=='won' for x in l), l[-1]['level'] if l else 0, ', ' + r['stopped'] if r.get('stopped') else ''))" "$dir/r$skill.json" "$skill" || status=1
    done
    [ $status -eq 0 ] && echo "soak: no sanitizer report, no leak"
    rm -rf "$dir"
    exit $status
    ;;
  determinism)
    build release torvanelquix
    dir=$(mktemp -d)
    for run in a b; do
      build/release/torvanelquix --headless --autoplay 1-6 --skill 0.5 --seed 7 --save "$dir/$run.db" \
        --report "$dir/$run.json" >/dev/null
    done
    if cmp "$dir/a.json" "$dir/b.json"; then echo "determinism: two runs, byte-identical reports"; else exit 1; fi
    rm -rf "$dir"
    ;;
  *)
    sed -n '2,9p' "$0"
    exit 2
    ;;
esac
