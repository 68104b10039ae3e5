#!/usr/bin/env bash
# Times the command-line analysis of this tree against the program built
# from another commit, on the same corpus, in one run:
#
#   bench/compare_speed.sh BASE [LINES] [ROUNDS]
#
# BASE is any commit (e.g. the one before a speed change). Both programs are
# built in Release in a temporary folder (BASE from a temporary git
# worktree, this tree as it is on disk, uncommitted changes included), then
# each analyses the example sentences of share/ repeated to LINES lines
# (default 100,000) ROUNDS times (default 5), the two taking turns; the best
# time of each is kept. Their standard outputs and exit statuses must be the
# same, byte for byte, or the script fails.
set -euo pipefail

base=${1:?usage: bench/compare_speed.sh BASE [LINES] [ROUNDS]}
lines=${2:-100000}
rounds=${3:-5}
jobs=${JOBS:-6}
top=$(git rev-parse --show-toplevel)
work=$(mktemp -d)
cleanup() {
  git -C "$top" worktree remove --force "$work/base" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

build() {  # source folder, build folder
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DQUERVAL_TESTS=OFF >/dev/null
  cmake --build "$2" -j"$jobs" --target querval >/dev/null
}
git -C "$top" worktree add --detach "$work/base" "$base" >/dev/null 2>&1
echo "Building $(git -C "$top" rev-parse --short "$base") and this tree..." >&2
build "$work/base" "$work/base-build"
build "$top" "$work/this-build"

corpus="$work/corpus.txt"
: >"$corpus"
while [ "$(wc -l <"$corpus")" -lt "$lines" ]; do
  cat "$top"/share/frases-*.txt >>"$corpus"
done
head -n "$lines" "$corpus" >"$work/lines.txt"

# Seconds (with nanoseconds) that one analysis of the corpus takes; its
# output goes to $2 and its status to $2.status.
run() {
  local start end status=0
  start=$(date +%s%N)
  "$1" -l "$top/share/analisis.len" -f "$work/lines.txt" >"$2" 2>"$2.errors" || status=$?
  end=$(date +%s%N)
  echo "$status" >"$2.status"
  echo $(((end - start) / 1000))
}

best_base="" best_this=""
for ((round = 0; round < rounds; ++round)); do
  t=$(run "$work/base-build/querval" "$work/base.out")
  [ -z "$best_base" ] || [ "$t" -lt "$best_base" ] && best_base=$t
  t=$(run "$work/this-build/querval" "$work/this.out")
  [ -z "$best_this" ] || [ "$t" -lt "$best_this" ] && best_this=$t
done

cmp -s "$work/base.out" "$work/this.out" || { echo "the standard outputs differ" >&2; exit 1; }
cmp -s "$work/base.out.errors" "$work/this.out.errors" || { echo "the standard errors differ" >&2; exit 1; }
cmp -s "$work/base.out.status" "$work/this.out.status" || { echo "the exit statuses differ" >&2; exit 1; }

awk -v lines="$lines" -v base="$best_base" -v now="$best_this" -v cores="$(nproc)" 'BEGIN {
  printf "%d sentences, best of the runs, one process (%d cores here)\n", lines, cores
  printf "  base: %.3f s, %.0f sentences/s\n", base / 1e6, lines / (base / 1e6)
  printf "  this: %.3f s, %.0f sentences/s\n", now / 1e6, lines / (now / 1e6)
  printf "  speed-up: %.2fx; outputs, errors and statuses identical\n", base / now
}'
