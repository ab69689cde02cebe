#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's commands do what they say: `cmake --install BUILD --prefix DIR` lays out the
# program, its updater and its files; scripts/planner-picture.sh, when it cannot take its picture,
# says so and exits non-zero instead of claiming to have written it.
#   readme_commands.sh SOURCE_FOLDER BUILD_FOLDER
set -uo pipefail
top="$1" build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
for file in bin/quillmark bin/quillmark-updater lib/quillmark/quillmark-window.so share/quillmark/Help/index.html share/quillmark/History.rtf \
            share/applications/quillmark.desktop share/lintian/overrides/quillmark; do
  [[ -f "$work/prefix/$file" ]] || fail "cmake --install did not lay out $file"
done

# A machine without a virtual display: only the shell's own tools are on the path.
mkdir "$work/bin"
for tool in bash dirname mktemp rm cat sed; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
picture="$top/docs/planner-window.png"
before="$(stat -c %Y "$picture" 2>/dev/null || echo none)"
output="$(PATH="$work/bin" "$top/scripts/planner-picture.sh" 2>&1)" && fail "planner-picture.sh exited 0 without a display: $output"
grep -q "wrote" <<<"$output" && fail "planner-picture.sh claims a picture: $output"
grep -q "xvfb-run is missing" <<<"$output" || fail "planner-picture.sh does not say what is missing: $output"
[[ "$(stat -c %Y "$picture" 2>/dev/null || echo none)" == "$before" ]] || fail "the picture was changed"
echo "readme_commands: cmake --install lays out the program; planner-picture.sh tells what it lacks"
