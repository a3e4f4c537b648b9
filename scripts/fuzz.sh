#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang, AddressSanitizer and UndefinedBehaviorSanitizer, replays the regression
# corpus through them (fuzz_regression_tests, sanitized), and fuzzes each harness for a while.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
#
# SECONDS per harness (default 60); harnesses: formula xlsx_package xlsx_part session_script (default all).
# The corpus of each harness grows in $FUZZ_BUILD_DIR/corpus/HARNESS (default build-fuzz/) across runs; every run
# adds the seeds (fuzz/seeds, the workbooks and scripts of tests/fixtures and examples, the parts inside those
# workbooks) and the regression inputs (fuzz/regressions/HARNESS). FUZZ_JOBS runs that many fuzzing processes per
# harness at once; FUZZ_PARALLEL harnesses run side by side (default 2, one per core). A crash, leak, timeout or
# running out of memory found by the fuzzing is kept in $FUZZ_BUILD_DIR/findings/HARNESS/ and makes the exit status
# 1: add the input to fuzz/regressions/HARNESS once it is mended. A build that fails or a regression input that
# fails again exits with 2, so callers can tell a known fault come back from a new finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(formula xlsx_package xlsx_part session_script)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-1}
parallel=${FUZZ_PARALLEL:-2}

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing (scripts/install-deps.sh installs it)" >&2; exit 77; }
# Configured as scripts/test.sh configures it, so that the two share one build.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLEX_FUZZ=ON \
  >/dev/null || exit 2
targets=(fuzz_regression_tests)
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$build" -j "${JOBS:-2}" --target "${targets[@]}" || exit 2

# The regression corpus, sanitized.
"$build/tests/fuzz_regression_tests" --gtest_brief=1 || exit 2

# Seeds: one file per line of a seed list, with the harness mode's byte before it.
seed_lines() {  # LIST MODE_BYTE DIR
  local n=0
  while IFS= read -r line; do
    case "$line" in '#'*|'') continue ;; esac
    n=$((n + 1))
    { printf "\\$(printf '%03o' "$2")"; printf '%s' "$line"; } > "$3/seed-$2-$n"
  done < "$1"
}
workbooks() { find "$root/tests/fixtures" "$root/examples" -name '*.xlsx' -size -2M; }

fuzz_one() {  # HARNESS: seeds its corpus, fuzzes it, writes one summary line; fails on a finding
  local h=$1 corpus="$build/corpus/$1" findings="$build/findings/$1" dict=""
  mkdir -p "$corpus" "$findings"
  case "$h" in
  formula)
    seed_lines "$root/fuzz/seeds/formulas.txt" 0 "$corpus"
    seed_lines "$root/fuzz/seeds/number_formats.txt" 4 "$corpus"
    dict="$root/fuzz/dictionaries/formula.dict" ;;
  xlsx_package)
    while IFS= read -r f; do cp "$f" "$corpus/seed-$(basename "$f")"; done < <(workbooks) ;;
  xlsx_part)
    while IFS= read -r f; do
      base=$(basename "$f" .xlsx)
      unzip -Z1 "$f" | grep -E '\.(xml|vml)$' | while IFS= read -r part; do
        # unzip reads [ ] * ? in names as patterns
        unzip -p "$f" "$(printf '%s' "$part" | sed 's/[][*?]/\\&/g')" > "$corpus/seed-$base-$(echo "$part" | tr '/[]' '___')" || true
      done
    done < <(workbooks)
    dict="$root/fuzz/dictionaries/xlsx_part.dict" ;;
  session_script)
    find "$root/tests" "$root/examples" -name '*.qxs' -exec cp {} "$corpus/" \;
    dict="$root/fuzz/dictionaries/session_script.dict" ;;
  *) echo "fuzz.sh: no harness $h" >&2; return 1 ;;
  esac
  # Regression inputs join the corpus, except big ones (a zip bomb of half a megabyte): libFuzzer takes its
  # longest input as the size to mutate up to, which would slow every run; the regression test replays them all.
  find "$root/fuzz/regressions/$h" -type f -size -100k -exec cp {} "$corpus/" \; 2>/dev/null || true

  local log="$build/findings/$h.log" found=0
  local args=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1
              -artifact_prefix="$findings/")
  [ -n "$dict" ] && args+=(-dict="$dict")
  [ "$jobs" -gt 1 ] && args+=(-jobs="$jobs" -workers="$jobs")
  rm -f "$findings"/fuzz-*.log
  (cd "$findings" && "$build/fuzz/fuzz_$h" "${args[@]}" "$corpus" >"$log" 2>&1) || found=1
  local runs
  runs=$( { grep -h 'stat::number_of_executed_units' "$log" "$findings"/fuzz-*.log 2>/dev/null || true; } |
         awk '{s += $2} END {print s + 0}')
  local line="$h: ${seconds}s, $runs executions, corpus $(ls "$corpus" | wc -l) inputs"
  if [ $found = 1 ]; then
    line+=", FAULT (see $log and $findings/)"
    grep -h -m 3 -E "ERROR:|runtime error:|SUMMARY:" "$log" "$findings"/fuzz-*.log 2>/dev/null >&2 || true
  fi
  echo "$line" > "$build/findings/$h.summary"
  return $found
}

echo "fuzzing ${harnesses[*]} for ${seconds}s each, $parallel at a time..."
status=0
pids=()
for h in "${harnesses[@]}"; do
  fuzz_one "$h" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
for h in "${harnesses[@]}"; do cat "$build/findings/$h.summary"; done
exit $status
