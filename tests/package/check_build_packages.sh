#!/usr/bin/env bash
# Checks what the Makefile's commands install on a machine that has none of
# their packages: "make run" and "make install" only what building and
# running need, no TeX, lint or test tool; "make check" those tools too.
# dpkg and id are stood in for, so that every package looks missing and the
# user looks unprivileged: the Makefile then prints the install command and
# stops before it builds anything.
#   check_build_packages.sh SOURCE_FOLDER
set -euo pipefail
source_folder=$1
fail() { echo "check_build_packages: $*" >&2; exit 1; }

fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\nexit 1\n' >"$fake/dpkg"
printf '#!/bin/sh\necho 1000\n' >"$fake/id"
chmod +x "$fake/dpkg" "$fake/id"

# The packages a target would install, one a line.
packages_of() {
    local output
    # A make of its own, not a part of one that runs the tests.
    output=$(PATH="$fake:$PATH" env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -s -C "$source_folder" "$1" 2>&1) &&
        fail "make $1 went on with no package installed"
    grep -o 'apt-get install -y .*' <<<"$output" | cut -d' ' -f4- | tr ' ' '\n' | LC_ALL=C sort -u ||
        fail "make $1 printed no install command:"$'\n'"$output"
}

# Packages of TeX, of lint and of tests: none may come with running.
not_for_running='^(texlive-.*|lintian|debhelper|dpkg-dev|fakeroot|libgtest-dev|libbenchmark-dev|tmux|python3-nltk|'
not_for_running+='groff-base|man-db|libxml2-utils|librsvg2-bin|poppler-utils|clang|clang-format|libclang-rt-.*|'
not_for_running+='bash-completion|locales)$'

check=$(packages_of check)
for target in run install; do
    packages=$(packages_of "$target")
    for needed in g++ cmake make libncurses-dev libcairo2-dev fonts-dejavu-core; do
        grep -qx -- "$needed" <<<"$packages" || fail "make $target does not install $needed"
    done
    extra=$(grep -E -- "$not_for_running" <<<"$packages" || true)
    [[ -z $extra ]] || fail "make $target installs what only tests or packaging need: "$extra
    beyond=$(LC_ALL=C comm -23 <(echo "$packages") <(echo "$check"))
    [[ -z $beyond ]] || fail "make $target installs what make check does not: "$beyond
done
for needed in texlive-latex-extra lintian libgtest-dev tmux python3-nltk clang-format; do
    grep -qx -- "$needed" <<<"$check" || fail "make check does not install $needed"
done
echo "check_build_packages: make run and make install: building and running only; make check: the tools too"
