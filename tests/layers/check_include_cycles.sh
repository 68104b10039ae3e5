#!/usr/bin/env bash
# Fails when the units of a folder of src/ use each other in a cycle. A unit
# is a header with its source file (name.h and name.cpp); it uses another
# unit of its folder when one of its two files includes that unit's header,
# straight or through headers of the folder that have no source file of
# their own. The units of a folder must stand in an order, each using only
# those before it, as the folders do.
set -euo pipefail

src="${1:?usage: check_include_cycles.sh SRC_DIR}"

# The headers of the folder $1 that the file $2 includes.
included() { sed -n "s|^#include \"$1/\([^\"]*\)\.h\".*|\1|p" "$2"; }

status=0
for path in "$src"/*/; do
  folder="$(basename "$path")"
  # The units a header stands for: itself when it has a source file, else
  # the units it includes ($2: the headers already on the way).
  resolve() {
    local header="$1" seen="${2:-}" next
    [[ " $seen " == *" $header "* ]] && return
    if [[ -e "$path$header.cpp" ]]; then
      echo "$header"
    elif [[ -e "$path$header.h" ]]; then
      for next in $(included "$folder" "$path$header.h"); do resolve "$next" "$seen $header"; done
    fi
  }
  pairs=""
  for source in "$path"*.cpp; do
    [[ -e "$source" ]] || continue
    unit="$(basename "${source%.cpp}")"
    pairs+="$unit $unit"$'\n'
    for file in "$source" "${source%.cpp}.h"; do
      [[ -e "$file" ]] || continue
      for header in $(included "$folder" "$file"); do
        for used in $(resolve "$header"); do pairs+="$unit $used"$'\n'; done
      done
    done
  done
  if ! loop="$(tsort <<<"$pairs" 2>&1 >/dev/null)" || [[ -n "$loop" ]]; then
    echo "src/$folder: units that use each other:" >&2
    grep -v 'input contains a loop' <<<"$loop" | sed 's/^tsort: /  /' >&2
    status=1
  fi
done
exit "$status"
