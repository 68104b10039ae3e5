#!/usr/bin/env bash
# Runs one fuzz target for a while: run_fuzzer.sh TARGET SEEDS BUILD SECONDS.
#
# The short run of the tests (no FUZZ_SECONDS in the environment) starts from
# the committed seeds alone, with a fresh working corpus, so that it takes
# the same time every time. A run of `make fuzz` (FUZZ_SECONDS set, in place
# of SECONDS) also starts from, and adds to, the corpus that earlier runs
# kept in BUILD/corpus/<name>. A crash, a sanitizer report, a leak, an input
# that hangs for more than ten seconds or runs out of memory is a finding:
# it is kept in BUILD/findings/<name>/ and the run fails.
set -euo pipefail

target="$1" seeds="$2" build="$3" seconds="${FUZZ_SECONDS:-$4}"
name="$(basename "$target")"
corpus="$build/corpus/$name"
findings="$build/findings/$name"
if [ -z "${FUZZ_SECONDS:-}" ]; then
  corpus="$build/check-corpus/$name"
  rm -rf "$corpus"
fi
mkdir -p "$corpus" "$findings"

"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$findings/" "$corpus" "$seeds"
