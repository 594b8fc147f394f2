#!/usr/bin/env bash
# Runs the libFuzzer targets over their seed corpora.
#
#   fuzz/run-fuzzers.sh BUILD_DIR [--runs N | --time SECONDS] [TARGET...]
#
# BUILD_DIR is a build configured with clang and -DGUNSIM_FUZZ=ON. By default every target runs
# N=4000 inputs, its seeds first and then mutations of them, from a fixed seed; --time runs
# each for that many seconds instead. Targets run side by side. New inputs go to a scratch
# folder, never into fuzz/corpus/.
# A finding stops its target and fails the run; the crashing input is kept in the scratch
# folder, whose path is printed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:?usage: run-fuzzers.sh BUILD_DIR [--runs N | --time SECONDS] [TARGET...]}"; shift
build="$(cd "$build" && pwd)"
# A fixed seed makes the short run the same on every machine; a timed run explores afresh.
limit=(-runs=4000 -seed=1)
if [ "${1:-}" = "--runs" ]; then limit=(-runs="$2" -seed=1); shift 2
elif [ "${1:-}" = "--time" ]; then limit=(-max_total_time="$2"); shift 2
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(ls "$here/corpus")

scratch="$(mktemp -d "${TMPDIR:-/tmp}/gunsim-fuzz.XXXXXX")"
pids=()
for name in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$name"
  [ -x "$exe" ] || { echo "run-fuzzers: no target $exe" >&2; exit 2; }
  mkdir -p "$scratch/$name/corpus"
  dict=json.dict
  case "$name" in script) dict=script.dict ;; png|save_record) dict="" ;; esac
  extra=()
  [ -n "$dict" ] && extra+=(-dict="$here/$dict")
  # The app's log lines go to standard error; libFuzzer's report is kept in the same log.
  (cd "$scratch/$name" && "$exe" "${limit[@]}" "${extra[@]}" -use_value_profile=1 -max_len=16384 -timeout=20 -rss_limit_mb=2048 \
      -artifact_prefix="$scratch/$name/" -print_final_stats=1 corpus "$here/corpus/$name" \
      >"$scratch/$name/log.txt" 2>&1) &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  name="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(grep -E '^stat::number_of_executed_units' "$scratch/$name/log.txt" | awk '{print $2}')
    echo "fuzz $name: ${runs:-?} runs, no finding"
  else
    failed=1
    echo "fuzz $name: FINDING (input and log in $scratch/$name)"
    grep -E 'ERROR:|SUMMARY:|what\(\)| in (engine|game|platform|hosts|ZELK|LLVMFuzzerTestOneInput)' \
        "$scratch/$name/log.txt" | cut -c1-240 | head -20 || tail -20 "$scratch/$name/log.txt"
  fi
done
if [ "$failed" -eq 0 ]; then rm -rf "$scratch"; fi
exit "$failed"
