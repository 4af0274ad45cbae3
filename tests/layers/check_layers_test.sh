#!/usr/bin/env bash
# Runs scripts/check_layers.sh on the tree, then on a temporary copy with one
# include planted at a time: each bad include must fail the check and be
# named by file and line; each allowed one must pass.
set -uo pipefail
src=${1:?usage: check_layers_test.sh SOURCE_ROOT}
tmp=$(mktemp -d /tmp/tl_layers_XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/scripts"
cp -r "$src/src" "$src/prg" "$tmp/"
cp "$src/scripts/check_layers.sh" "$tmp/scripts/"

failures=0
check() {   # name, expected status, what the output must hold, command...
    local name=$1 want=$2 needle=$3
    shift 3
    local out status
    out=$("$@" 2>&1)
    status=$?
    if [ "$status" -ne "$want" ] || { [ -n "$needle" ] && [[ "$out" != *"$needle"* ]]; }; then
        echo "FAIL $name: status $status (want $want)"
        [ -n "$needle" ] && echo "  expected output to hold: $needle"
        echo "$out" | sed 's/^/  | /'
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

check "the tree" 0 "" bash "$src/scripts/check_layers.sh" "$src"
check "the copy" 0 "" bash "$tmp/scripts/check_layers.sh" "$tmp"

# file | planted include | expected status
cases=(
    'src/core/heap.cpp|#include "shell/shell_main.h"|1'
    'src/core/heap.h|  #  include "fs/loader.h"|1'
    'src/fs/loader.cpp|#include "gfx/gfx.h"|1'
    'src/gfx/gfx_frame.cpp|#include "prg/game/wiring.h"|1'
    'src/shell/shell_main.cpp|#include "prg/game/wiring.h"|1'
    'src/snd/snd_cue.cpp|#include "input/pad.h"|1'
    'src/gfx/tex_edit.cpp|#include "snd/snd.h"|1'
    'src/gfx/gfx_frame.cpp|#include "input/pad.h"|1'
    'src/plat/plat.h|#include "core/heap.h"|1'
    'src/input/mouse.cpp|#include "gfx/gfx.h"|0'
    'src/shell/shell_main.cpp|#include "snd/snd.h"|0'
    'src/fs/loader.cpp|#include "core/heap.h"|0'
    'prg/game/wiring.h|#include "shell/shell_main.h"|0'
    'src/core/heap.cpp|// #include "shell/shell_main.h" in a comment|0'
)
for c in "${cases[@]}"; do
    IFS='|' read -r file line want <<<"$c"
    if [ ! -f "$tmp/$file" ]; then
        echo "FAIL no file $file to plant into"
        failures=$((failures + 1))
        continue
    fi
    cp "$tmp/$file" "$tmp/keep"
    echo "$line" >>"$tmp/$file"
    where=""
    [ "$want" -ne 0 ] && where="$file:$(wc -l <"$tmp/$file"):"
    check "$file + $line" "$want" "$where" bash "$tmp/scripts/check_layers.sh" "$tmp"
    mv "$tmp/keep" "$tmp/$file"
done

# A folder under src/ without a layer is refused until it is given one.
mkdir "$tmp/src/newfamily"
echo '#include "core/heap.h"' >"$tmp/src/newfamily/new.h"
check "a folder without a layer" 1 "src/newfamily/new.h: folder newfamily has no layer" \
    bash "$tmp/scripts/check_layers.sh" "$tmp"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
