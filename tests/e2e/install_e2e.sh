#!/usr/bin/env bash
# An install moved as a whole keeps working: cmake --install into a temporary
# prefix, the prefix renamed, and the moved numira run in a tmux pane from an
# empty folder shows the how-to document installed beside it (marked, so that
# no other copy can pass for it). The program holds no path of the build.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"
source_dir="$2"
build_dir="$3"

prefixes="$(mktemp -d)"
trap 'rm -rf "$prefixes"; e2e_cleanup' EXIT
"${CMAKE_COMMAND:-cmake}" --install "$build_dir" --prefix "$prefixes/first" >/dev/null
mv "$prefixes/first" "$prefixes/moved"
prefix="$prefixes/moved"

for file in bin/numira share/numira/LOTTOUSE.WWO share/numira/SAMPLE.LOT \
  share/man/man1/numira.1.gz share/doc/numira/README.md share/doc/numira/LICENSE; do
  [[ -f "$prefix/$file" ]] || { echo "not installed: $file" >&2; exit 1; }
done
cmp -s "$binary" "$prefix/bin/numira" || { echo "the installed program is not the built one" >&2; exit 1; }
for dir in "$source_dir" "$build_dir"; do
  if grep -qaF -- "$dir" "$prefix/bin/numira"; then
    echo "the program holds the path $dir" >&2
    exit 1
  fi
done

sed -i 's/^USING GRAPHS/USING GRAPHS, from the moved prefix/' "$prefix/share/numira/LOTTOUSE.WWO"
[[ -z "$(ls -A "$E2E_DIR")" ]] || { echo "the start folder is not empty" >&2; exit 1; }

e2e_start "$prefix/bin/numira"
e2e_wait_for "Numira v1.5"
e2e_keys M-u
e2e_wait_for "Table Of Contents"
e2e_keys End Enter
e2e_wait_for "│USING GRAPHS, from the moved prefix"
e2e_keys M-c
e2e_wait_for "Table Of Contents"
e2e_keys M-x
e2e_wait_for "How to Use the Program"
e2e_keys M-x
e2e_wait_for "NUMIRA-EXIT:0"
echo "install e2e passed"
