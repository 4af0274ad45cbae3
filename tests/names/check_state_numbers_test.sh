#!/usr/bin/env bash
# Runs scripts/check_state_numbers.py on the tree, then on a planted file for
# each form it must catch and each it must let pass.
set -uo pipefail
src=${1:?usage: check_state_numbers_test.sh SOURCE_ROOT}
check=$src/scripts/check_state_numbers.py
tmp=$(mktemp -d /tmp/tl_state_numbers_XXXXXX)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/prg/match/core" "$tmp/prg/match/x" "$tmp/tests" "$tmp/prg/ai/onball" "$tmp/prg/scenes/celebration"
mkdir -p "$tmp/prg/match/present" "$tmp/prg/match/people" "$tmp/prg/keeper" "$tmp/tools"
cp "$src/prg/match/core/act_states.h" "$src/prg/match/core/match.h" "$tmp/prg/match/core/"
cp "$src/prg/match/present/camera.h" "$tmp/prg/match/present/"
cp "$src/prg/match/people/people.h" "$tmp/prg/match/people/"
cp "$src/prg/scenes/scene_kinds.h" "$tmp/prg/scenes/"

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

"$py" "$check" "$src" || { echo "FAIL the tree has raw numbers where names exist"; failures=$((failures + 1)); }

plant compare      1 prg/match/x/a.cpp '    if (p->actState == 7) {'
plant assign       1 prg/match/x/a.cpp '    k->actState = 130;'
plant pending      1 prg/match/x/a.cpp '    p->actPending = 4;'
plant entry        1 prg/match/x/a.cpp '        enter(w, 18, 0);'
plant install      1 prg/match/x/a.cpp '    mtActionStateSet(44, actStateThrowIn);'
plant case         1 prg/match/x/a.cpp $'switch (p->actState) {\ncase 27: break;\n}'
plant fieldList    1 prg/match/x/a.cpp '    return IN_LIST(player->actState, 46, ACT_ST_WATCH);'
plant copyList     1 prg/match/x/a.cpp $'    uint8_t s = p->actState;\n    if (IN_LIST(s, 12,\n                13))'
plant helperList   1 prg/match/x/a.cpp '    if (kindIn(p->actState, {ACT_ST_WATCH, 44}))'
plant choice       1 prg/match/x/a.cpp '    enter(k, phase() == MT_PHASE_GOAL ? 51 : 130, 0);'
plant nested       1 prg/match/x/a.cpp '    p->actState = a ? ACT_ST_WATCH : b ? 7 : ACT_ST_STAND;'
plant subList      0 prg/match/x/a.cpp '    if (IN_LIST(p->actSub, 12, 13))'
plant otherCopy    0 prg/match/x/a.cpp $'    void f() { uint8_t s = p->actState; }\n    void g(int s) { if (IN_LIST(s, 12, 13)) {} }'
plant operand      0 prg/match/x/a.cpp '    p->actPending = x * (p->side ? -1 : 1) > 4096 ? ACT_ST_CROSS : ACT_ST_FIRST_TIME;'
plant named        0 prg/match/x/a.cpp '    if (p->actState == ACT_ST_RUN_TO_TARGET) {'
plant unnamed      0 prg/match/x/a.cpp '    p->actState = 200;'
plant keeperTest   0 prg/match/x/a.cpp '    if (k->actState < 128)'
plant subState     0 prg/match/x/a.cpp '    if (p->actSub == 7) {'
plant comment      0 prg/match/x/a.cpp '    // enter(w, 18, 0) is the old form'
plant planStep     0 prg/ai/onball/a.cpp '    enter(p, 7, 0);'
plant celebration  0 prg/scenes/celebration/a.cpp '    p->actPending = 146;'
plant celebState   1 prg/scenes/celebration/a.cpp '    p->actState = 51;'
plant camRequest   1 prg/scenes/a.cpp '    mtCameraModeRequest(15);'
plant camSet       1 prg/match/x/a.cpp '    mtCameraModeSet(0);'
plant camTest      1 prg/scenes/a.cpp '    if (mtCameraModeGet() != 22 || c < 3)'
plant camService   1 prg/match/x/a.cpp '    bool skip = mtCam.modeGet() == 9;'
plant camNamed     0 prg/scenes/a.cpp '    mtCameraModeRequest(MT_CAM_MODE_MATCH);'
plant camVariable  0 prg/scenes/a.cpp '    mtCameraModeRequest(c.mode);'
plant phaseLevel   1 prg/match/x/a.cpp '    bool inPlay = mtPhaseGet(1) == MT_PHASE_IN_PLAY;'
plant sceneCode    1 tests/a.cpp '    mtPhaseSet(MT_LEVEL_SCENE, 5);'
plant phaseCode    1 prg/match/x/a.cpp '    if (mtPhaseGet(MT_LEVEL_PHASE) != 1)'
plant stepNumber   0 prg/match/x/a.cpp '    if (mtPhaseGet(MT_LEVEL_STEP) == 5)'
plant noSuchLevel  0 tests/a.cpp '    mtPhaseSet(3, 9);'
plant celebKind    1 prg/scenes/celebration/a.cpp '    if (phsRecords.celebState.kind == 25 && own)'
plant celebScript  0 prg/scenes/celebration/a.cpp '    if (st.kind == 52) {'
plant foulScene    1 prg/scenes/a.cpp '    if (phsFoulKind() == 3)'
plant foulOutcome  1 prg/match/x/a.cpp '        outcomeSet(0);'
plant phaseCopy    1 prg/match/x/a.cpp $'    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);\n    if (ph == 9)'
plant helperCopy   1 prg/scenes/a.cpp $'    int32_t ph = phase();\n    bool line = ph != 3;'
plant helperTest   1 prg/keeper/a.cpp '    if (phase() != 1)'
plant phaseSwitch  1 prg/match/x/a.cpp $'    uint8_t p = phase();\n    switch (p) {\n    case 4: break;\n    }'
plant phaseList    1 prg/match/x/a.cpp '    if (phaseIn({2, 3, MT_PHASE_CORNER}))'
plant copyNamed    0 prg/match/x/a.cpp $'    uint8_t ph = phase();\n    if (ph == MT_PHASE_GOAL_KICK || ph == 18)'
plant otherPhase   0 prg/scenes/a.cpp $'    uint8_t ph = phsCelebPhaseGet(a);\n    if (ph == 2)'
plant memberPhase  0 prg/match/x/a.cpp '    if (clip.phase() == 1)'
plant sceneSteps   0 prg/match/core/preplay.cpp $'    switch (mtPhaseGet(MT_LEVEL_PHASE)) {\n    case 1: break;\n    }'

# Helpers of the file or of its folder's own header that take a state.
react=$'static void react(PlayerObject *a, uint16_t motion, uint8_t state, uint16_t sub = 0);\n'
getUp=$'void getUp(PlayerObject *k, uint16_t m, int32_t fade, int32_t state)\n{}\n'
plant stateParam   1 prg/keeper/a.cpp "$react"'void f() { react(a, 463, 16, 62); }'
plant stateChoice  1 prg/keeper/a.cpp "$getUp"$'void f()\n{\n    getUp(k, 1, 2,\n          low ? 158 : X);\n}'
printf '%s\n' 'void getUp(PlayerObject *k, uint16_t motion, uint8_t state);' > "$tmp/prg/keeper/gk_local.h"
plant stateHeader  1 prg/keeper/a.cpp $'#include "prg/keeper/gk_local.h"\nvoid f() { getUp(k, 1, 131); }'
plant otherFolder  0 prg/match/x/a.cpp $'#include "prg/keeper/gk_local.h"\nvoid f() { getUp(k, 1, 131); }'
rm -f "$tmp/prg/keeper/gk_local.h"
plant stateNamed   0 prg/keeper/a.cpp "$react"'void f() { react(a, 463, ACT_ST_KNOCKED, 62); }'
plant noStateName  0 prg/keeper/a.cpp "$react"'void f() { react(a, 463, 19, 16); }'
plant notAState    0 prg/keeper/a.cpp $'void react(PlayerObject *a, uint8_t kind);\nvoid f() { react(a, 16); }'

# Tables a loop tests a state field against, or installs handlers for.
kinds=$'    static const uint8_t kinds[] = {0, 5, ACT_ST_LOFT};\n'
plant tableTested  1 prg/match/x/a.cpp "$kinds"$'    for (uint8_t s : kinds)\n        if (h->actState == s && !m)'
plant tableSlots   1 prg/match/x/a.cpp $'    static const uint8_t codes[] = {ACT_ST_WATCH,\n        225};\n'\
$'    for (uint8_t code : codes)\n        s_states[code] = slot;'
plant tableBraced  1 prg/match/x/a.cpp $'    for (uint8_t s : {12, 13})\n        if (p->actState == s)'
plant tableOther   0 prg/match/x/a.cpp "$kinds"$'    for (uint8_t s : kinds)\n        if (p->id == s)'
plant tableNamed   0 prg/match/x/a.cpp $'    static const uint8_t kinds[] = {ACT_ST_STAND, ACT_ST_KICK};\n'\
$'    for (uint8_t s : kinds)\n        if (h->actState == s)'

# The phase bytes of the network sync.
plant syncSwitch   1 prg/match/x/a.cpp $'switch (netMatch.sync.localPhase) {\ncase MT_PHASE_CORNER: case 7: break;\n}'
plant syncTest     1 prg/match/x/a.cpp '    case MT_PHASE_FOUL: return s.peerPhase == 6 || ok;'
plant syncStore    1 tests/a.cpp '    netMatch.sync.localPhase = 8;'
plant phaseAdopt   1 tools/a.cpp '        mtNet.phaseAdopt(0);'
plant pendingNone  0 prg/match/x/a.cpp $'    if (s.pendingPhase != 0)\n        s.pendingPhase = 0;'
plant syncStep     0 prg/match/x/a.cpp '    if (s.peerStep == 3 && s.peerPhase == MT_PHASE_GOAL)'

# Switches on the celebration kind, and a copy of the kind in its block.
celebSwitch=$'    switch (phsRecords.celebState.kind) {\n    case 57: return 300;\n'
plant celebSwitch  1 prg/scenes/celebration/a.cpp "$celebSwitch"$'    case 72: return 40;\n    }'
plant celebCopy    1 prg/scenes/a.cpp $'{\n    uint8_t k = phsRecords.celebState.kind;\n    if (k == 25)\n}'
copy=$'{\n    uint8_t kind = phsRecords.celebState.kind;\n'
plant copySwitch   1 prg/scenes/a.cpp "$copy"$'    switch (kind) {\n    case 84: return 0;\n    }\n}'
plant celebNoName  0 prg/scenes/a.cpp "$celebSwitch"$'    case 65: return 200;\n    }'
plant otherK       0 prg/scenes/a.cpp $'void f() { int k = r.celebState.kind; }\nbool g(int k) { return k != 25; }'

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "named number checks passed"
