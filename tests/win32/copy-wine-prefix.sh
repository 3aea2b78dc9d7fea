#!/usr/bin/env bash
# Makes DEST a fresh private copy of the Wine prefix TEMPLATE, so that tests
# can each run Wine in a prefix of their own at the same time. Wine's
# libraries, programs and tables, which it only reads, become hard links into
# the template (a full copy is some 600 MB); every other file, the registry
# and the .ini files among them, is copied, since Wine rewrites those.
#   copy-wine-prefix.sh TEMPLATE DEST
set -eu
template=$1
dest=$2
read_only=(-name '*.dll' -o -name '*.exe' -o -name '*.drv' -o -name '*.sys' -o -name '*.nls'
           -o -name '*.ocx' -o -name '*.acm' -o -name '*.cpl' -o -name '*.tlb' -o -name '*.ax'
           -o -name '*.vxd' -o -name '*.ds' -o -name '*.mod' -o -name '*.com')
rm -rf "$dest"
mkdir -p "$dest"
(cd "$template" && find . ! -type d ! \( "${read_only[@]}" \) -print0 | tar --null -T - -cf -) | tar -C "$dest" -xf -
# Links for what is left; the copies made above stay.
cp -a --link --no-clobber "$template/." "$dest/"
