#!/usr/bin/env bash
# Runs scripts/check_layers.sh on the tree, then on a temporary copy of the
# sources with one include, layer line or known-list line planted at a time:
# each bad include must fail the check and be named by file and line (an
# include of another folder's private *_local.h among them), each allowed one
# must pass; a circle among the folders fails even when its upward include is
# on the known list, and a known line that no longer holds fails.
#
# The copy holds only the files a case plants into and the files their
# planted includes name, so that each of the sixty runs reads a few dozen
# files instead of the whole tree (the tree itself is checked once, first).
# A line of the known list names files and circles the small copy would not
# hold, so while the list has any, the copy is the whole tree as before.
set -uo pipefail
src=${1:?usage: check_layers_test.sh SOURCE_ROOT}
tmp=$(mktemp -d /tmp/tl_layers_XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/scripts"
cp "$src/scripts/check_layers.sh" "$src/scripts/check_layers.py" "$src/scripts/layers.txt" \
    "$src/scripts/layers_known.txt" "$tmp/scripts/"
known=$tmp/scripts/layers_known.txt
layers=$tmp/scripts/layers.txt
whole=0
grep -v '^#' "$known" | grep -q '[^[:space:]]' && whole=1
if [ "$whole" -eq 1 ]; then
    (cd "$src" && find src prg tools tests bench fuzz -type f \
        \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.inc' \) -print0 |
        tar --null -T - -cf -) | tar -C "$tmp" -xf -
fi
# take FILE [INCLUDE]: copies FILE of the tree into the copy and, for a
# planted include, the file it names where the tree has one (as the
# compiler finds it: beside FILE, under src/, from the root), so the include
# resolves to the same file as in the tree.
take() {
    local file=$1 name=${2:-} cand rel
    for rel in "$file" ${name:+"$(dirname "$file")/$name" "src/$name" "$name"}; do
        cand=$(realpath -m --relative-to="$src" "$src/$rel")
        if [ -f "$src/$cand" ] && [ ! -f "$tmp/$cand" ]; then
            mkdir -p "$tmp/$(dirname "$cand")"
            cp "$src/$cand" "$tmp/$cand"
        fi
    done
}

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
# The copy is checked many times: the interpreter is found once (a version
# manager's launcher can take longer than the check).
py=$(python3 -c 'import sys; print(sys.executable)')
run() { "$py" "$tmp/scripts/check_layers.py" "$@" "$tmp"; }

check "the tree" 0 "" bash "$src/scripts/check_layers.sh" "$src"

# The known list is exactly what breaks the order now, so it can be made
# again from the tree after a move.
want=$(grep -v '^#' "$known" | grep -v '^$')
got=$(bash "$src/scripts/check_layers.sh" --violations "$src")
if [ "$got" != "$want" ]; then
    echo "FAIL --violations differs from scripts/layers_known.txt"
    diff <(echo "$want") <(echo "$got") | sed 's/^/  | /'
    failures=$((failures + 1))
else
    echo "ok   --violations prints the known list"
fi
check "--graph" 0 "prg/ai -> prg/match " bash "$src/scripts/check_layers.sh" --graph "$src"

# file | planted include | expected status
cases=(
    # The engine's layers.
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
    # Between the game's folders: nothing in the match core reaches the AI,
    # the database stays below the toolkit, the AI may read the match.
    'prg/match/ball/ball.cpp|#include "prg/ai/zones.h"|1'
    'prg/data/db_gen.h|#include "prg/ui/sprite/attach_sprite.h"|1'
    'prg/motion/actor.h|#include "prg/match/ball/ball.h"|1'
    'prg/ai/zones.h|#include "prg/match/ball/ball.h"|0'
    'prg/ui/sprite/attach_sprite.h|#include "prg/data/db_gen.h"|0'
    'prg/game/wiring.h|#include "prg/ai/zones.h"|0'
    # The AI below the keeper, the keeper below the scenes, the match below
    # what reads it (camera) and the modes built on it (training).
    'prg/ai/zones.h|#include "prg/keeper/gk_hold_pending.h"|1'
    'prg/keeper/gk_hold_pending.h|#include "prg/scenes/phases.h"|1'
    'prg/match/ball/ball.cpp|#include "prg/camera/replay_follow.h"|1'
    'prg/match/ball/ball.cpp|#include "prg/training/training_play.h"|1'
    'prg/scenes/foul_mates.cpp|#include "prg/keeper/gk_hold_pending.h"|0'
    # Paths that do not name their folder first count where they land.
    'prg/data/db_gen.h|#include "../ui/sprite/attach_sprite.h"|1'
    'prg/ai/onball/onball.h|#include "../../game/wiring.h"|1'
    'src/core/heap.cpp|#include "../shell/shell_main.h"|1'
    'src/core/heap.cpp|#include "../../prg/game/wiring.h"|1'
    'prg/ui/sprite/attach_sprite.h|#include "../../data/db_gen.h"|0'
    'prg/ai/team/team.h|#include "../zones.h"|0'
    'prg/ai/team/team.h|#include "team.h"|0'
    # A file that is not there yet counts for the folder its path names.
    'prg/match/ball/ball.cpp|#include "prg/ai/not_yet_written.h"|1'
    'src/core/heap.cpp|#include "shell/not_yet_written.h"|1'
    # An angled include of the tree counts as the quoted one; a system
    # header is left alone.
    'prg/match/ball/ball.cpp|#include <prg/ai/zones.h>|1'
    'src/core/heap.cpp|#include <shell/shell_main.h>|1'
    'prg/ai/zones.h|#include <prg/match/ball/ball.h>|0'
    'src/core/heap.cpp|#include <sys/types.h>|0'
    # Tools and tests: above the game, the tests above the tools.
    'prg/match/ball/ball.cpp|#include "tests/support/ball_path.h"|1'
    'prg/match/ball/ball.cpp|#include "tools/match_runner/cpu_match.h"|1'
    'src/core/heap.cpp|#include "tools/afs_file.h"|1'
    'tools/match_runner/cpu_match.h|#include "tests/support/ball_path.h"|1'
    'tests/support/ball_path.h|#include "tools/match_runner/cpu_match.h"|0'
    'tools/match_runner/cpu_match.h|#include "prg/ai/zones.h"|0'
    # A *_local.h is private to its folder, even where the layers allow the
    # include; the tests may read it, and the folder's own files at any depth.
    'prg/training/phase13.cpp|#include "prg/match/restart/setpiece_local.h"|1'
    'prg/game/wiring.h|#include "../scenes/foul_local.h"|1'
    'tools/match_runner/cpu_match.h|#include "prg/ai/ai_local.h"|1'
    'tests/support/ball_path.h|#include "prg/ai/ai_local.h"|0'
    'prg/ai/team/team.h|#include "../ai_local.h"|0'
)
if [ "$whole" -eq 0 ]; then
    for c in "${cases[@]}"; do
        IFS='|' read -r file line want <<<"$c"
        name=$(sed -n 's/.*include[[:space:]]*["<]\([^">]*\)[">].*/\1/p' <<<"$line")
        take "$file" "$name"
    done
    # The files the circles' and the known list's cases below plant into.
    take prg/data/db_gen.h prg/ui/sprite/attach_sprite.h
    take prg/ui/sprite/attach_sprite.h prg/data/db_gen.h
    take src/gfx/gfx_frame.cpp input/pad.h
    take src/input/mouse.cpp gfx/gfx.h
    take prg/match/ball/ball.cpp prg/ai/zones.h
fi
check "the copy" 0 "" bash "$tmp/scripts/check_layers.sh" "$tmp"

for c in "${cases[@]}"; do
    [[ "$c" == \#* ]] && continue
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
    check "$file + $line" "$want" "$where" run
    mv "$tmp/keep" "$tmp/$file"
done

# plant FILE LINE: appends LINE to FILE (under the copy) until restore.
planted=()
plant() {
    [ -f "$tmp/$1.keep" ] || { cp "$tmp/$1" "$tmp/$1.keep"; planted+=("$1"); }
    echo "$2" >>"$tmp/$1"
}
restore() {
    local f
    for f in "${planted[@]}"; do mv "$tmp/$f.keep" "$tmp/$f"; done
    planted=()
}

# An upward include on the known list passes, but not the circle it closes
# (with a downward one planted too, whatever the copy's own files include).
plant prg/ui/sprite/attach_sprite.h '#include "prg/data/db_gen.h"'
plant prg/data/db_gen.h '#include "prg/ui/sprite/attach_sprite.h"'
plant scripts/layers_known.txt 'prg/data/db_gen.h -> prg/ui/sprite/attach_sprite.h'
check "a known upward include closing a circle" 1 "the folders prg/data prg/ui include each other round a circle" run
plant scripts/layers_known.txt 'circle prg/data prg/ui'
check "the same circle on the known list" 0 "" run
restore

# Peers that may include each other one way only.
plant scripts/layers.txt 'allow src/gfx > src/input'
plant src/input/mouse.cpp '#include "gfx/gfx.h"'
plant src/gfx/gfx_frame.cpp '#include "input/pad.h"'
check "peers including each other" 1 "the folders src/gfx src/input include each other round a circle" run
restore

# A known line that no longer holds fails, so the list can only shrink.
plant scripts/layers_known.txt 'prg/match/ball/ball.cpp -> prg/ai/zones.h'
check "a stale known include" 1 "\"prg/match/ball/ball.cpp -> prg/ai/zones.h\" no longer holds" run
restore
plant scripts/layers_known.txt 'circle prg/data prg/ui'
check "a stale known circle" 1 "\"circle prg/data prg/ui\" no longer holds" run
restore
first=$(grep -m1 ' -> ' "$known" | sed 's/ -> .*//')
if [ -n "$first" ]; then
    mv "$tmp/$first" "$tmp/moved"
    check "a known file moved away" 1 "no longer holds" run
    mv "$tmp/moved" "$tmp/$first"
    cp "$known" "$tmp/known.keep"
    awk -v f="$first -> " 'index($0, f) == 1 && !done { done = 1; next } { print }' "$tmp/known.keep" >"$known"
    check "a known include taken off the list" 1 "$first:" run
    mv "$tmp/known.keep" "$known"
fi

# A folder without a layer is refused until it is given one.
for dir in src/newfamily prg/newfamily; do
    mkdir "$tmp/$dir"
    echo '#include "core/heap.h"' >"$tmp/$dir/new.h"
    check "$dir without a layer" 1 "$dir/new.h: folder $dir has no layer" run
    rm -r "${tmp:?}/$dir"
done
check "the copy at the end" 0 "" run

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
