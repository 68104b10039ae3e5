#!/usr/bin/env bash
# The speed of this tree's program against a release, side by side in one
# run:
#
#   bench/release_comparison.sh [REFERENCE]
#
# - one process on the example sentences of share/ repeated to 200,000
#   lines, read literally (--literal) and as written (the default), against
#   the release's one reading;
# - the school analysis (--escolar) of 10,000 long lines, each of eight
#   sentences of the school test set, with --jobs 1, 2, 4, 8 and every core:
#   time and peak memory;
# - short calls, as a shell loop makes them: --help and one sentence, with
#   the libraries each program loads and its page faults.
#
# RELEASE (default a999104) is the release; REFERENCE, the argument, is the
# commit whose outputs the default reading and --escolar must keep: by
# default the merge base of this branch and main, the commit before the
# work in hand (the outputs of those readings change from time to time,
# words as written and capitals for one). Both are built once
# in Release and kept in build-release-comparison/ (a commit's program does
# not change), this tree as it is on disk, uncommitted changes included.
# Timed runs take turns and the best of ROUNDS (default 3) is kept; short
# calls take turns call by call, CALLS of each (default 200), and the median
# call is kept (a loop in bash rather than hyperfine, which runs all the
# calls of one program before those of the other). The standard
# outputs, standard errors and exit statuses must be byte for byte those of
# the release for --literal, and those of REFERENCE for the default reading
# and for --escolar with every number of jobs, or the script fails. It needs
# GNU time (/usr/bin/time) for the peak memory and the page faults.
set -euo pipefail

release=${RELEASE:-a999104}
rounds=${ROUNDS:-3}
calls=${CALLS:-200}
build_jobs=${JOBS:-6}
corpus_lines=200000
school_lines=10000
cores=$(nproc)
top=$(git rev-parse --show-toplevel)
reference=$(git -C "$top" rev-parse --short "${1:-$(git -C "$top" merge-base HEAD main)}^{commit}")
builds="$top/build-release-comparison"
work=$(mktemp -d)
cleanup() {  # also the worktree of a build that was interrupted
  local tree
  for tree in "$work"/*/; do git -C "$top" worktree remove --force "$tree" >/dev/null 2>&1 || true; done
  rm -rf "$work"
}
trap cleanup EXIT
[ -x /usr/bin/time ] || { echo "GNU time is needed: apt-get install time" >&2; exit 1; }

fail() { echo "release_comparison: $*" >&2; exit 1; }

build() {  # source folder, build folder
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DQUERVAL_TESTS=OFF >/dev/null
  cmake --build "$2" -j"$build_jobs" --target querval >/dev/null
}

# The program of a commit, built the first time from a temporary worktree.
commit_program() {
  local hash folder
  hash=$(git -C "$top" rev-parse --short "$1^{commit}")
  folder="$builds/$hash"
  if [ ! -x "$folder/querval" ]; then
    echo "Building $hash..." >&2
    git -C "$top" worktree add --detach "$work/$hash" "$hash" >/dev/null 2>&1
    build "$work/$hash" "$folder"
    git -C "$top" worktree remove --force "$work/$hash"
  fi
  echo "$folder/querval"
}

old=$(commit_program "$release")
ref=$(commit_program "$reference")
echo "Building this tree..." >&2
build "$top" "$builds/this"
new="$builds/this/querval"
vocabulary="$top/share/analisis.len"  # analisis.esc is next to it

# The corpora: the examples as the corpus runs take them, and long lines of
# school sentences.
repeat_to() {  # lines, files...
  local lines=$1
  shift
  cat "$@" | awk -v lines="$lines" '{ line[NR] = $0 } END { for (i = 0; i < lines; ++i) print line[i % NR + 1] }'
}
repeat_to "$corpus_lines" "$top"/share/frases-*.txt >"$work/corpus.txt"
cut -f1 "$top/tests/school/own.tsv" | paste -d' ' - - - - - - - - >"$work/eight.txt"
repeat_to "$school_lines" "$work/eight.txt" >"$work/school.txt"

# Microseconds that the command takes; its standard output, errors and
# status go to $1.out, $1.err and $1.status.
timed() {
  local name=$1 start end status=0
  shift
  start=$(date +%s%N)
  "$@" >"$name.out" 2>"$name.err" || status=$?
  end=$(date +%s%N)
  echo "$status" >"$name.status"
  echo $(((end - start) / 1000))
}

same_run() {  # what, run, expected run
  for part in out err status; do
    cmp -s "$2.$part" "$3.$part" || fail "$1: the $part differs from the expected one ($2.$part, $3.$part)"
  done
}

best() {  # the best of the times on standard input
  sort -n | head -n 1
}

# One process on the corpus: the best of the rounds, taking turns.
corpus_times() {  # name, reading options of this tree...
  local name=$1 t
  shift
  for ((round = 0; round < rounds; ++round)); do
    t=$(timed "$work/old" "$old" -l "$vocabulary" -f "$work/corpus.txt")
    echo "old $t"
    t=$(timed "$work/$name" "$new" "$@" -l "$vocabulary" -f "$work/corpus.txt")
    echo "new $t"
  done >"$work/$name.times"
}
corpus_times literal --literal
same_run "--literal" "$work/literal" "$work/old"
corpus_times written
timed "$work/written-reference" "$ref" -l "$vocabulary" -f "$work/corpus.txt" >/dev/null
same_run "the default reading" "$work/written" "$work/written-reference"
literal_old=$(awk '$1 == "old" { print $2 }' "$work/literal.times" "$work/written.times" | best)
literal_new=$(awk '$1 == "new" { print $2 }' "$work/literal.times" | best)
written_new=$(awk '$1 == "new" { print $2 }' "$work/written.times" | best)

# The school lines with so many jobs: time (the best of the rounds) and peak
# memory (of the best run).
timed "$work/school-reference" "$ref" --escolar --jobs=1 -l "$vocabulary" -f "$work/school.txt" >/dev/null
: >"$work/school.rows"
for jobs in 1 2 4 8 "$cores"; do
  best_time="" best_memory=""
  for ((round = 0; round < rounds; ++round)); do
    t=$(timed "$work/school" /usr/bin/time -f %M -o "$work/school.memory" \
      "$new" --escolar --jobs="$jobs" -l "$vocabulary" -f "$work/school.txt")
    same_run "--escolar --jobs=$jobs" "$work/school" "$work/school-reference"
    if [ -z "$best_time" ] || [ "$t" -lt "$best_time" ]; then
      best_time=$t best_memory=$(tail -n 1 "$work/school.memory")  # after "Command exited with..."
    fi
  done
  echo "$jobs $best_time $best_memory" >>"$work/school.rows"
done

# Short calls, as a shell loop makes them: the two programs take turns
# call by call, each call timed on its own (bash's clock, without a
# process of its own), and the median call of each is kept, so that the
# other work of a shared machine weighs on both alike. The page faults are
# the fewest of five calls.
call_times() {  # file for the release's times, file for this tree's, arguments...
  local old_times=$1 new_times=$2 i t0 t1 t2
  shift 2
  : >"$old_times"
  : >"$new_times"
  for ((i = 0; i < calls; ++i)); do
    t0=$EPOCHREALTIME
    "$old" "$@" >/dev/null 2>&1 || true
    t1=$EPOCHREALTIME
    "$new" "$@" >/dev/null 2>&1 || true
    t2=$EPOCHREALTIME
    echo "${t1/./} - ${t0/./}" >>"$old_times"
    echo "${t2/./} - ${t1/./}" >>"$new_times"
  done
}
median() {  # microseconds, from the differences in the file
  awk '{ print $1 - $3 }' "$1" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}
fewest_faults() {  # command...
  local i
  for ((i = 0; i < 5; ++i)); do
    /usr/bin/time -f %R -o "$work/faults" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/faults"
  done | sort -n | head -n 1
}
sentence=(-l "$vocabulary" "mi abuelo coge el abrigo")
timed "$work/one-old" "$old" "${sentence[@]}" >/dev/null
timed "$work/one-ref" "$ref" "${sentence[@]}" >/dev/null
timed "$work/one-new" "$new" "${sentence[@]}" >/dev/null
same_run "one sentence" "$work/one-new" "$work/one-ref"
short_row() {  # label, arguments...
  local label=$1
  shift
  call_times "$work/old.calls" "$work/new.calls" "$@"
  local old_libraries new_libraries
  old_libraries=$(ldd "$old" | wc -l)
  new_libraries=$(ldd "$new" | wc -l)
  echo "$label|$(median "$work/old.calls")|$(median "$work/new.calls")|$old_libraries|$new_libraries|$(
    fewest_faults "$old" "$@")|$(fewest_faults "$new" "$@")"
}
{
  short_row "--help" --help
  short_row "one sentence" "${sentence[@]}"
} >"$work/short.rows"

echo
echo "$(date +%F), $cores cores: this tree ($(git -C "$top" describe --always --dirty)) against $release"
echo
printf '%s lines of examples, one process, best of %d   %-10s %-10s %s\n' \
  "$corpus_lines" "$rounds" "$release" "this" "speed-up"
awk -v old="$literal_old" -v lit="$literal_new" -v wri="$written_new" -v release="$release" -v reference="$reference" '
  BEGIN {
    printf "  --literal (output as %s'\''s)                 %6.3f s    %6.3f s    %.2fx\n", release, old / 1e6, lit / 1e6, old / lit
    printf "  default reading (output as %s'\''s)           %6.3f s    %6.3f s    %.2fx\n", reference, old / 1e6, wri / 1e6, old / wri
  }'
echo
printf -- '--escolar, %s lines of 8 school sentences (outputs as %s'\''s)\n' \
  "$school_lines" "$reference"
printf '  %-8s %10s %10s %14s %16s\n' jobs time speed-up "peak memory" "memory / 1 job"
awk 'NR == 1 { time1 = $2; memory1 = $3 }
  { printf "  %-8s %8.3f s %9.2fx %11.1f MB %15.1fx\n", $1, $2 / 1e6, time1 / $2, $3 / 1024, $3 / memory1 }' \
  "$work/school.rows"
echo
printf 'Short calls, %d of each, taking turns: median call, libraries loaded, page faults\n' "$calls"
printf '  %-34s %9s %9s %9s %11s %13s\n' "" "$release" this "this/old" libraries "page faults"
awk -F'|' '{ printf "  %-34s %6.2f ms %6.2f ms %9.2f %5d / %-4d %5d / %-5d\n", $1, $2 / 1000, $3 / 1000,
             $3 / $2, $4, $5, $6, $7 }' "$work/short.rows"
