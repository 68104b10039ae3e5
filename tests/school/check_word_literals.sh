#!/usr/bin/env bash
# Lists every string literal of the school analysis's sources that is a
# lower-case Spanish word or words (comments left out), as file and text,
# and fails on each that the allow-list does not name. The allow-list holds
# one entry a line: the file, a tab, the text (or * for every text of the
# file), a tab, and why the text is no fact about words.
set -euo pipefail

src="${1:?usage: check_word_literals.sh SRC_SCHOOL_DIR ALLOW_LIST}"
allowed="${2:?usage: check_word_literals.sh SRC_SCHOOL_DIR ALLOW_LIST}"

literals() {
  perl -CSD -Mutf8 -ne '
    my $line = $_;
    while ($line =~ /\G(?:"((?:[^"\\]|\\.)*)"|(\/\/.*)|\x27(?:[^\x27\\]|\\.)*\x27|.)/gcs) {
      last if defined $2;
      my $text = $1;
      print "$ARGV\t$text\n" if defined $text && $text =~ /^[a-záéíóúüñ]+(?: [a-záéíóúüñ]+)*$/;
    }' "$@"
}

shopt -s nullglob
status=0
while IFS=$'\t' read -r file text; do
  name="$(basename "$file")"
  if ! awk -F'\t' -v f="$name" -v t="$text" \
      '!/^#/ && $1 == f && ($2 == t || $2 == "*") && $3 != "" { found = 1 } END { exit !found }' "$allowed"; then
    echo "$name: \"$text\" tests a word in code; make it a record of the knowledge file" >&2
    status=1
  fi
done < <(literals "$src"/*.cpp "$src"/*.h | sort -u)
exit "$status"
