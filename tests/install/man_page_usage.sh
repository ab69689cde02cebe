#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The man page tells the command line as the program's --help does: the same forms in its synopsis,
# line for line, and an entry under OPTIONS for every option that --help explains.
#   usage: man_page_usage.sh PROGRAM MAN_PAGE
set -u
program="$1" page="$2"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The page as a reader sees it, in plain text on long lines.
shown="$(groff -man -Tascii -rLL=250n -P-c -P-b -P-o -P-u "$page" 2>&1)" || { echo "groff cannot read $page"; exit 1; }
section() { sed -n "/^$1\$/,/^[A-Z][A-Z ]*\$/p" <<<"$shown" | sed '1d;$d'; }

help="$("$program" --help)" || { echo "--help failed"; exit 1; }
# --help's forms: the lines from "Usage:" to the first blank one, without "Usage:".
forms="$(sed -n '/^Usage: /,/^$/p' <<<"$help" | sed '/^$/d; s/^Usage: //; s/^ *//')"
synopsis="$(section SYNOPSIS | sed '/^ *$/d; s/^ *//')"
[[ -n "$forms" ]] || fail "--help shows no forms"
[[ "$synopsis" == "$forms" ]] || fail "the synopsis differs from --help:
--- man page
$synopsis
--- --help
$forms"

options="$(section OPTIONS)"
for option in $(grep -o '^  --[a-z-]*' <<<"$help"); do
  grep -q -- "^       $option\b" <<<"$options" || fail "OPTIONS has no entry for $option"
done
# And the page names no option that the program does not know.
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$shown" | sort -u); do
  grep -q -- "$option\b" <<<"$help" || fail "the man page names $option, which --help does not"
done

[[ $failures -eq 0 ]] && echo "man_page_usage: the man page and --help agree"
exit $((failures > 0))
