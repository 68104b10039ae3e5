#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above its own.
# The folders of src/, lowest first; each may include only itself and the
# folders before it.
set -euo pipefail

layers=(system console widgets vocabulary analysis syntax school checker pictures shell server app)
src="${1:?usage: check_include_order.sh SRC_DIR}"

rank() {
  local i
  for i in "${!layers[@]}"; do
    [[ "${layers[$i]}" == "$1" ]] && { echo "$i"; return; }
  done
  echo -1
}

status=0
for folder in "$src"/*/; do
  folder="$(basename "$folder")"
  own="$(rank "$folder")"
  if (( own < 0 )); then
    echo "src/$folder: a folder that has no place in the layer order" >&2
    status=1
    continue
  fi
  while IFS=: read -r file line include; do
    used="${include#*\"}"
    used="${used%%/*}"
    if (( $(rank "$used") < 0 || $(rank "$used") > own )); then
      echo "${file#"$src"/}:$line: src/$folder may not include $used/ (${include#\#include })" >&2
      status=1
    fi
  done < <(grep -Hn '^#include "' "$src/$folder" -r --include='*.h' --include='*.cpp' || true)
done
exit "$status"
