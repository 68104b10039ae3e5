#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says.
set -euo pipefail
top="${1:?usage: check_format.sh SOURCE_DIR}"
cd "$top"
git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp' |
  grep -v '^tests/layers/fixture_upward/' | xargs clang-format --dry-run --Werror
