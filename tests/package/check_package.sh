#!/usr/bin/env bash
# Checks the Debian package: its files, then the package installed by dpkg
# into a throw-away root (not the system's), where the installed program
# fills a new folder (--init), analyses a sentence there and draws its
# tree as a PNG, and its bash completion offers its options; then removed
# by dpkg, leaving none of its files.
#   check_package.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "check_package: $*" >&2; exit 1; }

expected="./usr/bin/querval
./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/querval/querval-cairo.so
./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/querval/querval-servidor.so
./usr/share/bash-completion/completions/querval
./usr/share/doc/querval/README.md.gz
./usr/share/doc/querval/changelog.gz
./usr/share/doc/querval/copyright
./usr/share/lintian/overrides/querval
./usr/share/man/es/man1/querval.1.gz
./usr/share/man/man1/querval.1.gz
./usr/share/querval/analisis.esc
./usr/share/querval/analisis.hlp
./usr/share/querval/analisis.len
./usr/share/querval/analisis.nota
./usr/share/querval/analisis.pru
./usr/share/querval/analisis.tut
./usr/share/querval/frases-ejemplo.txt
./usr/share/querval/frases-no-reconocidas.txt
./usr/share/querval/frases-reconocidas.txt
./usr/share/querval/pagina/estilo.css
./usr/share/querval/pagina/index.html
./usr/share/querval/pagina/pagina.js
./usr/share/querval/terminos-convenciones.ter
./usr/share/querval/terminos-funcionalista.ter
./usr/share/querval/terminos-rae.ter
./usr/share/querval/terminos-tradicional.ter"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
[[ $files == "$expected" ]] || fail "the package holds:"$'\n'"$files"$'\n'"instead of:"$'\n'"$expected"
[[ $(dpkg-deb -f "$deb" Package) == querval ]] || fail "not the querval package"
[[ $(dpkg-deb -f "$deb" Depends) == *libncursesw6* ]] || fail "no dependency on ncurses"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
# The libraries it depends on are the system's, not the empty root's.
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$root/dpkg.log" 2>&1 ||
    fail "dpkg -i failed: $(cat "$root/dpkg.log")"
[[ $(dpkg --root="$root" -s querval) == *"Status: install ok installed"* ]] || fail "not installed"

work="$root/home/nueva"
mkdir -p "$work"
(cd "$work" && "$root/usr/bin/querval" --init >/dev/null) || fail "--init failed"
for file in analisis.len analisis.esc analisis.tut analisis.hlp frases-ejemplo.txt frases-reconocidas.txt \
    frases-no-reconocidas.txt terminos-convenciones.ter terminos-rae.ter terminos-tradicional.ter \
    terminos-funcionalista.ter; do
    cmp -s "$work/$file" "$root/usr/share/querval/$file" || fail "--init did not copy $file"
done
analysis=$(cd "$work" && "$root/usr/bin/querval" 'mi abuelo coge el abrigo') || fail "the analysis failed"
[[ $analysis == *"[O [SN [MODIF mi] [NÚCL abuelo]] [SV [VERBO coge] [COMPL [MODIF el] [SUST abrigo]]]]"* ]] ||
    fail "the analysis was:"$'\n'"$analysis"
(cd "$work" && "$root/usr/bin/querval" -f frases-reconocidas.txt >/dev/null) || fail "the example sentences failed"
# The PNG and PDF writer is the module installed beside the program.
(cd "$work" && "$root/usr/bin/querval" --png=arbol.png 'mi abuelo coge el abrigo' >/dev/null) ||
    fail "the PNG picture failed"
[[ $(head -c 4 "$work/arbol.png") == $'\x89PNG' ]] || fail "arbol.png is no PNG"
school=$(cd "$work" && "$root/usr/bin/querval" --escolar 'mi abuelo coge el abrigo') || fail "the school analysis failed"
[[ $school == *"[O [Suj:SN [Det mi] [N abuelo]] [PV:SV [N coge] [CD:SN [Det el] [N abrigo]]]]"* ]] ||
    fail "the school analysis was:"$'\n'"$school"
offered=$(bash "$here/../app/complete.sh" "$root/usr/share/bash-completion/completions/querval" \
    "$root/usr/bin/querval" --col)
[[ $offered == "--color="$'\n'"nospace" ]] || fail "the completion offered: $offered"
man_page=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/querval.1.gz" 2>&1) || fail "man failed"
[[ $man_page == *"DESCRIPTION"* ]] || fail "the manual page does not format"
man_page=$(MANWIDTH=80 man -l "$root/usr/share/man/es/man1/querval.1.gz" 2>&1) || fail "man failed in Spanish"
[[ $man_page == *"DESCRIPCIÓN"* ]] || fail "the Spanish manual page does not format"

dpkg --root="$root" --force-not-root --log=/dev/null -r querval >/dev/null
left=$(find "$root" ! -type d ! -path "$root/var/*" ! -path "$root/home/*" ! -name dpkg.log)
[[ -z $left ]] || fail "removed, it left: $left"
echo "check_package: $(basename "$deb"): files, install, --init, analysis, PNG, completion, manual page, removal: ok"
