#!/usr/bin/env bash
# Runs one fuzz target for a while: run_fuzzer.sh TARGET SEEDS BUILD SECONDS.
# FUZZ_SECONDS in the environment takes the place of SECONDS. The target
# starts from the committed seeds and its own corpus in BUILD/corpus/<name>,
# where it also keeps what it finds new; a crash, a leak, a hang of more than
# ten seconds or an input that runs out of memory is a finding: it is kept in
# BUILD/findings/<name>/ and the run fails.
set -euo pipefail

target="$1" seeds="$2" build="$3" seconds="${FUZZ_SECONDS:-$4}"
name="$(basename "$target")"
corpus="$build/corpus/$name"
findings="$build/findings/$name"
mkdir -p "$corpus" "$findings"

"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$findings/" "$corpus" "$seeds"
