#!/usr/bin/env bash
# The toolkit's layers, lowest first, as toolkit/CMakeLists.txt links them: a toolkit file
# includes the toolkit headers of its own layer and of the layers below it, and nothing of the
# folders above the toolkit. Every source file lies in a layer folder, and only the ncurses
# driver includes the curses headers. Prints each fault with its file and line.
set -euo pipefail
toolkit="$1/toolkit"
layers=(text platform screen terminal controls forms)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
curses='<(ncursesw?/[a-z]+|n?curses|term)\.h>'

faults=0
fault() {
  echo "$1" >&2
  faults=$((faults + 1))
}

while IFS= read -r -d '' file; do
  name="toolkit/${file#"$toolkit"/}"
  layer="${name#toolkit/}"
  layer="${layer%%/*}"
  if [[ $name != toolkit/*/* || -z ${rank[$layer]+set} ]]; then
    fault "$name: not in a layer folder (toolkit/{$(IFS=,; echo "${layers[*]}")})"
    continue
  fi
  while IFS=: read -r number line; do
    if [[ $line =~ \"([^\"]+)\" ]]; then
      header="${BASH_REMATCH[1]}"
      included="${header#toolkit/}"
      included="${included%%/*}"
      if [[ $header != toolkit/*/* || -z ${rank[$included]+set} ]]; then
        fault "$name:$number: includes $header, which is not in a layer of the toolkit"
      elif ((rank[$included] > rank[$layer])); then
        fault "$name:$number: includes $header of the $included layer, above $layer"
      fi
    elif [[ $line =~ $curses && $name != toolkit/terminal/ncurses_driver.cpp ]]; then
      fault "$name:$number: includes a curses header; only the ncurses driver may"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find "$toolkit" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if ((faults > 0)); then
  echo "$faults fault(s) against the toolkit's layers (${layers[*]}, lowest first)" >&2
  exit 1
fi
echo "every toolkit include points to its own layer or one below (${layers[*]})"
