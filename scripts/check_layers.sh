#!/usr/bin/env bash
# Checks that every #include "folder/..." of src/ and prg/ points to the
# file's own layer or one below it.  Prints each offending FILE:LINE and
# fails; passes silently.  Usage: check_layers.sh [ROOT] (default: this
# checkout).
#
# The layers, lowest first:
#   0  plat, gd       (gd may include plat: the GL device runs in plat's window)
#   1  core
#   2  fs
#   3  gfx, snd, input  (none includes another of the three, except that
#                        input rests on gfx: the chat draws its lines into
#                        textures and the mouse maps to the display size)
#   4  shell
#   5  prg/*          (prg subsystems include each other's public headers)
# Nothing under src/ includes prg/.  A new folder under src/ must be given a
# layer here before it may be used.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

cd "$root" || exit 2
find src prg -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.inc' \) -print0 | sort -z |
    xargs -0 awk '
BEGIN {
    split("plat:0 gd:0 core:1 fs:2 gfx:3 snd:3 input:3 shell:4 prg:5", pairs, " ")
    for (i in pairs) { split(pairs[i], kv, ":"); rank[kv[1]] = kv[2] + 0 }
    # Includes across one layer that are allowed, as "from>to".
    sideways["gd>plat"] = 1
    sideways["input>gfx"] = 1
    bad = 0
}
FNR == 1 {
    n = split(FILENAME, parts, "/")
    own = parts[1] == "src" ? parts[2] : parts[1]
    if (!(own in rank)) {
        printf "%s: folder %s has no layer in scripts/check_layers.sh\n", FILENAME, own > "/dev/stderr"
        bad = 1
        nextfile
    }
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*/, "", target)
    to = target
    sub(/\/.*/, "", to)
    if (!(to in rank) || to == own || rank[to] < rank[own] || ((own ">" to) in sideways))
        next
    printf "%s:%d: %s includes \"%s\" of layer %s, which is not below it\n", FILENAME, FNR, own, target, to > "/dev/stderr"
    bad = 1
}
END { exit bad }' || exit 1
