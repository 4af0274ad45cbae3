#!/usr/bin/env bash
# Runs scripts/check_motion_numbers.py on the tree, then on a planted file for
# each form it must catch and each it must let pass.
set -uo pipefail
src=${1:?usage: check_motion_numbers_test.sh SOURCE_ROOT}
check=$src/scripts/check_motion_numbers.py
tmp=$(mktemp -d /tmp/tl_motion_numbers_XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/prg/motion" "$tmp/prg/match/x"
cp "$src"/prg/motion/motion_record.h "$src"/prg/motion/motion_ids*.h "$tmp/prg/motion/"

failures=0
# The check runs once a case: the interpreter is found once (a version
# manager's launcher can take longer than the check of a planted file).
py=$(python3 -c 'import sys; print(sys.executable)')
plant() {   # name, expected status, file, line
    local name=$1 want=$2 file=$3 line=$4 status
    printf '%s\n' "$line" > "$tmp/$file"
    "$py" "$check" "$tmp" "$file" > /dev/null
    status=$?
    if [ "$status" -ne "$want" ]; then
        echo "FAIL $name: status $status (want $want) for: $line"
        failures=$((failures + 1))
    fi
    rm -f "$tmp/$file"
}

"$py" "$check" "$src" || { echo "FAIL the tree has raw motion ids"; failures=$((failures + 1)); }

f=prg/match/x/a.cpp
printf 'void contactPoint(const PlayerObject *k, uint16_t motion, int32_t half);\n' > "$tmp/prg/match/x/x_local.h"
plant start        1 $f '    motStart(mi, 614, 0.0f);'
plant blend        1 $f '    actMotBlendToFlip(p, 619, 0.0f, 8);'
plant choice       1 $f '    motStart(mi(p), wide ? 624 : 623, t);'
plant field        1 $f '    if (mi->motionId == 542) {'
plant accessor     1 $f '    if (motionOf(p) != 808)'
plant assign       1 $f '    p->keeper.diveMotion = 270;'
plant copied       1 $f $'uint16_t m = mi->motionId;\nif (m == 615) {\n}'
plant case         1 $f $'switch (mi->motionId) {\ncase 618: break;\n}'
plant readLocal    1 $f $'uint16_t m = motionOf(p);\nif (m == 191) {\n}'
plant readCase     1 $f $'uint16_t m = mid(p);\nswitch (m) {\ncase 194: break;\n}'
plant readCast     1 $f $'int32_t cur = static_cast<int32_t>(motionOf(p));\nif (cur != 183) {\n}'
plant readFirst    1 $f $'uint16_t cur = motionOf(p), m;\nif (cur == 283) {\n}'
plant castPassed   1 $f $'int32_t P = 0;\nP = 821;\nmotStart(mi, static_cast<uint16_t>(P), 0.0f);'
plant inList       1 $f $'uint16_t m = motionOf(p);\nif (IN_LIST(m, 1, 2, 3)) {\n}'
plant inListCall   1 $f '    return IN_LIST(motionOf(player), 41, 601, 605) ? 0 : 1;'
plant loopList     1 $f $'bool f(uint16_t motion) {\n    for (uint16_t s : {247, 248, 614})\n        if (motion == s)'
plant localHelper  1 $f $'static void play(PlayerObject *p, uint16_t motion) {\n}\nvoid f() { play(p, 626); }'
plant helperList   1 $f 'bool longSlide(uint16_t m) { return kindIn(m, {619, 620, MOT_ID_GET_UP}); }'
plant fieldList    1 $f '    if (!motionIn(mi->motionId, {106, 109}))'
plant nested       1 $f '    motStart(mi, m == MOT_ID_GET_UP ? 515 : wide ? 931 : 450, 0.0f);'
plant paramM       1 $f $'void startAt(PlayerObject *p, uint16_t m, int32_t f) {\n}\nvoid g() { startAt(p, 618, 2); }'
plant headerHelper 1 $f $'#include "prg/match/x/x_local.h"\nvoid f() { contactPoint(k, 386, 12); }'
plant returnNamed  1 $f $'uint16_t carryMotion(const PlayerObject *p) {\n    return p ? 857 : 847;\n}'
plant returnHanded 1 $f $'uint16_t pick(int32_t c) {\n    return 808;\n}\nvoid f() { motStart(mi, pick(1), 0.0f); }'
plant returnTested 1 $f $'uint16_t expected(int32_t c) {\n    return c ? 813 : 0xffff;\n}\nbool ok() { uint16_t e = expected(1); return motionOf(p) == e; }'
plant syncEnd      1 $f '    actMotStart(p, MOT_ID_STEP_AWAY, syncEndOf(282));'
plant noteField    1 $f '    mi->mirror = k->motionNote == 185 || k->motionNote == 599;'
plant followLocal  1 $f $'uint16_t follow = p->motion->record.followId;\nif (follow != 540)'
plant amongList    1 $f '    if (among(m->motionId, {489, 690, 744}))'
plant nestedRead   1 $f $'uint16_t mm = mid(mateNearest(p));\nif (mm == 623) {\n}'
plant testedChoice 1 $f $'int32_t fam = r.fam;\nfam = fam == 731 ? 695 : 736;\nmotStart(mi, static_cast<uint16_t>(fam), 0.0f);'
plant declChoice   1 $f $'uint16_t id = c ? 798 : 794;\nactMotStart(p, id, 0.0f);'
plant namedArm     1 $f '    uint16_t walk = c ? MOT_ID_SUB_WALK : 808;'
plant named        0 $f '    motStart(mi, MOT_ID_GET_UP, 0.0f);'
plant unnamed      0 $f '    motStart(mi, 1, 0.0f);'
plant noMotion     0 $f '    if (w->goActionMotion != 0)'
plant range        0 $f '    if (m >= 1007 && m <= 1433)'
plant otherField   0 $f '    if (p->actSub == 614) {'
plant comment      0 $f '    // motStart(mi, 614, 0.0f) is the old form'
plant otherList    0 $f $'uint8_t s = p->actState;\nif (IN_LIST(s, 12, 191, 614)) {\n}'
plant otherLoop    0 $f $'for (int32_t k : {191, 614})\n    if (p->actState == k)'
plant readOutScope 0 $f $'void f() { uint16_t m = motionOf(p); }\nvoid g() { int32_t m = 2; if (m == 615) {} }'
plant otherHelper  0 $f $'uint16_t m = motionOf(p);\nfadeIn(m, 614);'
plant condition    0 $f '    motStart(mi, k == 614 ? MOT_ID_GET_UP : m, 0.0f);'
plant notPicker    0 $f $'uint16_t frames(int32_t c) {\n    return 614;\n}'
plant passedAfar   0 $f $'void f() { int32_t m = p->runGait; if (m == 615) {} }\nvoid g(uint16_t w) { motStart(mi, m, 0.0f); }'
plant outOfScope   0 $f $'void f() { uint16_t m = mi->motionId; }\nvoid g() { int32_t m = 2; if (m == 615) {} }'
plant callInChoice 0 $f $'uint16_t m = c ? pick(s ? 19 : 24) : mi->motionId;\nmotStart(mi, m, 0.0f);'
plant plainChoice  0 $f '    int32_t n = c ? 540 : 808;'
plant namedTest    0 $f '    int32_t k = m == MOT_ID_STAND ? 540 : 808;'

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "motion id checks passed"
