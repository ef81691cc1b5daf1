#!/usr/bin/env bash
# The man page: groff formats it without a warning (for a terminal and for
# print), it carries the program's version, and it documents every option that
# --help lists. Without groff the test is skipped (status 77).
set -euo pipefail
page="$1"
binary="$2"

if ! command -v groff >/dev/null 2>&1; then
  echo "SKIPPED: groff is not installed, the man page was not checked (apt-get install groff-base)"
  exit 77
fi

failed=0
for device in utf8 ps; do
  warnings="$(LC_ALL=C.UTF-8 groff -man -ww -z -T"$device" "$page" 2>&1)"
  if [[ -n "$warnings" ]]; then
    echo "groff -T$device warns:" >&2
    echo "$warnings" >&2
    failed=1
  fi
done

version="$("$binary" --version </dev/null)"
version="${version##* }"
if ! grep -q "^\.TH NUMIRA 1 .*\"Numira $version\"" "$page"; then
  echo "the man page's .TH line does not name Numira $version" >&2
  failed=1
fi

text="$(groff -man -Tascii -P-cbou "$page" 2>/dev/null)"
options="$("$binary" --help </dev/null | { grep -oE -- '--[a-z][a-z-]*' || true; } | sort -u)"
for option in $options; do
  if ! grep -qF -- "$option" <<<"$text"; then
    echo "--help lists $option, the man page does not" >&2
    failed=1
  fi
done
exit "$failed"
