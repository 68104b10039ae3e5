#!/usr/bin/env bash
# Completes a command line as bash does with bash-completion loaded:
#   complete.sh COMPLETION_FILE PROGRAM WORD... CURRENT_WORD
# where each WORD is as typed ("--color=al"; "" for a new word after a blank);
# prints each completion offered on a line of its own, then "nospace" when
# no blank is to follow.
set -u
completion_file=$1
shift
source /usr/share/bash-completion/bash_completion || exit 3
source "$completion_file" || exit 3
# What bash gives a completion function: the line, and its words split at
# blanks and at bash's word breaks ("--color=al" is "--color" "=" "al").
COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
COMP_WORDS=()
for word in "$@"; do
    if [[ $word == *=* ]]; then
        COMP_WORDS+=("${word%%=*}" "=")
        [[ ${word#*=} ]] && COMP_WORDS+=("${word#*=}")
    else
        COMP_WORDS+=("$word")
    fi
done
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
# compopt only works inside a completion that bash runs; here it records.
nospace=""
compopt() { [[ $* == "-o nospace" ]] && nospace=yes; return 0; }
_querval
printf '%s\n' "${COMPREPLY[@]}"
[[ $nospace ]] && echo nospace
exit 0
