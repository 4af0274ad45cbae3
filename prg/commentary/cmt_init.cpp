// The INIT and HALFINIT phases, and the competition scorer table the
// commentary copies at INIT and writes back at the session's end.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/data/team_sheet.h"
#include "prg/match/core/match.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"

#include <cstring>

namespace {

// Match start wipes the commentary context and then picks the phase play begins in. A new half
// resets little more than the times, lanes and histories in the shared timesClear, so goal
// minutes, shot counts and the frame clock run on. Separately, cmtScorerTableTake rebuilds the
// competition's table in the context for the one human side, and cmtScorerTableUpdate adds the
// scorers and copies it back. Take has to come first and succeed: it sets scorerValid, without
// which Update changes nothing.
enum : int32_t {
    // Bit 4 is the one cmtIpHalfwayCheck waits on and clears.
    FLAGS_AT_INIT = 1 << 3 | 1 << 11 | 1 << 12 | 1 << 4 | 1 << 6,
    LANE_NONE = 3,
    ORDER_SWAPS = 4,
    LEVEL_GOALS = 10,
};

// The human-side setting as the two sideHuman bytes; other values leave them.
void sideHumanFromSetting(CommentaryContext &c)
{
    // Bit 0 of the setting stands for side 0 and bit 1 for side 1: a setting of 2 gives {0, 1},
    // only side 1 human.
    static const uint8_t s_rows[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    uint8_t h = matchState.controlSides;
    if (h < 4)
        std::memcpy(c.sideHuman, s_rows[h], 2);
}

void historiesClear(void)
{
    cmtOwnerHistoryClear();
    cmtOwnerSideHistoryClear();
    cmtTouchKindHistoryClear();
}

// The times both INIT and the half reset set to never.
void timesClear(CommentaryContext &c)
{
    for (int32_t s = 0; s < 2; s++) {
        for (int32_t &t : c.shotFrames[s])
            t = CMT_NEVER;
        c.cornerMinute[s] = CMT_NONE;
        c.lastCrossFrame[s] = CMT_NEVER;
        c.goalFrameRemarkTime[s] = CMT_NEVER;
        c.keeperRemarkFrame[s] = CMT_NEVER;
        c.dangerTime[s][0] = c.dangerTime[s][1] = CMT_NEVER;
    }
    c.throwInMark = CMT_NEVER;
    c.foulTime[0] = CMT_NEVER;
    c.foulLastSide = CMT_NONE;
    c.runLane = c.runLanePrev = c.runLanePrev2 = LANE_NONE;
    historiesClear();
}

// Unlike halfReset, this also restarts playFrame, so any stored frame number has to be reset along
// with it.
void matchReset(CommentaryContext &c)
{
    timesClear(c);
    for (int32_t s = 0; s < 2; s++) {
        c.goalMinute[s] = CMT_NONE;
        c.sideGroup[s] = CMT_GROUP_NONE;
        c.firstScorer[s] = CMT_NONE;
        c.shotCount[s] = 0;
    }
    // Or-ed in: flags already set outside this mask survive the reset.
    c.flags |= FLAGS_AT_INIT;
    if (gameSettings.matchType == CMT_MODE_TRAINING)
        c.lead[0] = c.lead[1] = 0;
    c.lastGoalSide = c.equaliserSide = c.turnaroundSide = CMT_NONE;
    c.ownGoalRun[0] = c.ownGoalRun[1] = 0;
    c.tieState[0] = c.tieState[1] = 0;
    c.abandoned = c.levelCount = 0;
    sideHumanFromSetting(c);
    c.playFrame = 0;
    c.possessionFrames = 0;
    c.work4 = 0;
    c.scratchFrames[0] = c.scratchFrames[1] = c.scratchFrames[2] = 0;
    c.subjectSide = CMT_NONE;
    c.moveRemarkCount = 0;
    for (int32_t i = 0; i < 4; i++)
        c.remarkOrder[i] = uint8_t(i);
    // Each swap exchanges two random places, which may be the same one, so remarkOrder stays a
    // permutation of 0 to 3 whatever is drawn.
    for (int32_t k = 0; k < ORDER_SWAPS; k++) {
        int32_t a = cmtRandom(4), b = cmtRandom(4);
        uint8_t t = c.remarkOrder[a];
        c.remarkOrder[a] = c.remarkOrder[b];
        c.remarkOrder[b] = t;
    }
    c.timedIndex = 0;
}

void halfReset(CommentaryContext &c)
{
    timesClear(c);
    // The smallest int32_t, so every real frame number compares as later.
    c.chanceStartFrame = int32_t(0x80000000u);
    // The scratch index reaches one word past the three frames: the
    // countdown that follows them.
    if (c.minuteMark < 3)
        c.scratchFrames[c.minuteMark] = c.playFrame;
    else if (c.minuteMark == 3)
        c.timedCountdown = c.playFrame;
}

// Entries are found by byte offset behind the header; i is not checked, so callers keep it below
// CMT_SCORER_ENTRIES.
uint8_t *entryAt(uint8_t *table, int32_t i) { return table + CMT_SCORER_HEADER + i * CMT_SCORER_ENTRY; }
// The table's words are little-endian whatever the host: bytes 0x34, 0x12 read as 0x1234.
uint16_t get16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }
// Keeps the low 16 bits, so a count of 65535 plus one is stored as 0.
void put16(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// A lineup slot outside the squad gives id 0 instead of reading past the records.
uint16_t playerIdAt(int32_t side, int32_t position)
{
    uint8_t slot = g_teamSheet[side].lineup[position];
    return slot < CMT_SQUAD ? mtPlayerRecords[side][slot].dbPlayerId : 0;
}

// The user side of the session's end: side 0 unless only side 1 is human.
int32_t userSideAtEnd(const CommentaryContext &c) { return !c.sideHuman[0] && c.sideHuman[1] ? 1 : 0; }

}  // namespace

int32_t cmtPhaseInit(void)
{
    CommentaryContext &c = *cmtGetContext();
    cmtQueueClear();
    // Either row function may be absent, hence the tests before the calls.
    if (c.rowFns[CMT_ROW_GROUPS_RESET])
        c.rowFns[CMT_ROW_GROUPS_RESET]();
    if (c.rowFns[CMT_ROW_TIMED_RESET])
        c.rowFns[CMT_ROW_TIMED_RESET]();
    matchReset(c);
    cmtLeagueFacts();
    cmtFormationCodes();
    if (gameSettings.matchType == CMT_MODE_SHOOTOUT) {
        cmtStateSet(0, CMT_PH_PK_MATCH);
    } else if (gameSettings.matchType == CMT_MODE_TRAINING && cmtServices().trainingSubModeFour() &&
               gameSettings.trainingKind != CMT_TRAINING_KIND_4) {
        // No kick-off is awaited here, so this branch starts the phase watcher and chooser itself,
        // as cmtPhaseKickOff otherwise does at the first touch.
        cmtIpPhaseWatchStart();
        cmtInPlayChooserStart(1);
        cmtStateSet(0, CMT_PH_INPLAY);
    } else {
        cmtStateSet(0, CMT_PH_KICKOFF);
    }
    return 0;
}

int32_t cmtPhaseHalfInit(void)
{
    CommentaryContext &c = *cmtGetContext();
    // Tested before the kick-off so that a pending shootout wins when both conditions hold. If
    // neither holds, nothing is reset and the state stays as it is.
    if (matchState.pendingRestart == CMT_RESTART_SHOOTOUT) {
        halfReset(c);
        cmtStateSet(0, CMT_PH_PK_MATCH);
    } else if (gameSettings.restartPrompt || mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_KICKOFF) {
        // The match's kick-off waits in its own phase and never raises the
        // restart wait: its phase counts as the wait.
        halfReset(c);
        cmtStateSet(0, CMT_PH_KICKOFF);
    }
    return 0;
}

void cmtScorerTableTake(void)
{
    CommentaryContext &c = *cmtGetContext();
    uint8_t h = matchState.controlSides;
    uint8_t *comp = cmtServices().scorerTable();
    // Just settings 1 and 2 pass, those with exactly one human side; h - 1 below is then that
    // side.
    if ((h != 1 && h != 2) || c.compType == 0 || c.compType == CMT_COMP_TYPE_CLASS_3 || !comp)
        return;
    int32_t side = h - 1;
    bool firstRound = (c.compType == 2 || c.compType == 3) && cmtServices().currentEntryRound() == 0;
    uint8_t fresh[CMT_SCORER_ENTRIES][CMT_SCORER_ENTRY] = {};
    for (int32_t i = 0; i < CMT_SCORER_ENTRIES; i++) {
        // Entries follow today's lineup order, while a player's old figures are looked up by id,
        // so a changed position loses nothing.
        uint16_t id = playerIdAt(side, i);
        put16(fresh[i], id);
        for (int32_t k = 0; k < CMT_SCORER_ENTRIES; k++) {
            const uint8_t *e = entryAt(comp, k);
            if (get16(e) != id)
                continue;
            // The word at offset 2 restarts in a first round but byte 4 is carried over. With 7
            // stored, the increment below makes it 8, or 1 in a first round; a player not in the
            // table also starts at 1.
            put16(fresh[i] + 2, firstRound ? 0 : get16(e + 2));
            fresh[i][4] = e[4];
            break;
        }
        put16(fresh[i] + 2, get16(fresh[i] + 2) + 1u);
        fresh[i][5] = uint8_t(i);
    }
    // The full copy brings the header and whatever follows the entries. It must precede the second
    // copy, or the old entries would overwrite the rebuilt ones.
    std::memcpy(c.scorerTable, comp, CMT_SCORER_BYTES);
    std::memcpy(entryAt(c.scorerTable, 0), fresh, sizeof fresh);
    c.scorerValid = 1;
    c.summarySide = uint8_t(side);
}

// The additions go into the session's copy and scorerValid stays set, so a second call without a
// new Take would count the same scorers twice.
void cmtScorerTableUpdate(void)
{
    CommentaryContext &c = *cmtGetContext();
    uint8_t *comp = cmtServices().scorerTable();
    if (!c.scorerValid || c.compType == 0 || c.compType == CMT_COMP_TYPE_CLASS_3 || !comp)
        return;
    int32_t side = userSideAtEnd(c);
    // The next kick-off reads byte 2 back through lastFormation to tell a changed formation from a
    // kept one.
    c.scorerTable[2] = c.formationCode[side];
    for (int32_t i = 0; i < CMT_SQUAD; i++) {
        uint8_t slot = g_teamSheet[side].lineup[i];
        // The range test comes first because the slot is passed on to the statistics query.
        if (slot >= CMT_SQUAD || mtStatQueryPair(side, slot, 0, LEVEL_GOALS, 0) == 0)
            continue;
        uint16_t id = mtPlayerRecords[side][slot].dbPlayerId;
        for (int32_t k = 0; k < CMT_SCORER_ENTRIES; k++)
            if (get16(entryAt(c.scorerTable, k)) == id)
                entryAt(c.scorerTable, k)[4]++;
    }
    std::memcpy(comp, c.scorerTable, CMT_SCORER_BYTES);
}
