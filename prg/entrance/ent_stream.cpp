// The entrance's motion style sets: which set a cut's walkers need, and the
// streamer that loads the next cut's set into bank 6 while the current cut
// plays and moves it into bank 5 when the sequencer moves on.
#include "prg/entrance/ent_work.h"

#include "core/random.h"
#include "fs/loader.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/motion/motion.h"

namespace {

// Maps a cut's type and parameters to a motion set file and steps the loading of that file through
// a state machine, one state a call. States 1 to 6 stage the next cut's set, wait for
// ENT_F_NEW_CUT and commit it; states 7 to 9 load the current cut's set straight into its own bank
// when none was loaded yet. loadedStyle names the set last fetched, activeStyle the one in use,
// which the walk code reads for its loop points and speeds.
enum : uint32_t {
    STYLE_ROW = 65653, STYLE_PHOTO_A = 65654, STYLE_PHOTO_B = 65655, STYLE_PHOTO_C = 65656,
    STYLE_HUDDLE = 65657, STYLE_WALK = 65658, STYLE_KEY = 65659, STYLE_KICK_OFF = 65660,
    STYLE_ROW_LIVELY = 65661, STYLE_LINE_UP_A = 65662, STYLE_LINE_UP_B = 65663, STYLE_FORMATION = 65664,
    STYLE_STADIUM = 65665,
};
enum : int32_t { BANK_STYLE = 5, BANK_STAGED = 6, HEIGHT_SPREAD = 30, SIDE_PLAYERS = 11 };

uint32_t teamOfSide(uint8_t sideByte) { return matchSetup.teamId[sideByte == 2 ? 1 : 0]; }

uint32_t rowStyle(uint8_t sideByte)
{
    uint32_t team = teamOfSide(sideByte);
    if (team >= ENT_NATIONAL_TEAMS)
        return STYLE_ROW_LIVELY;
    uint16_t word = entTeamWords[team];
    if (word & 0x8000)
        return 0;
    // The top bit is already ruled out, so this is 0 to 7, and the listed cases are those with bit
    // 0x2000 set: 0x3000 is lively, 0x5000 is not.
    switch (word >> 12) {
    case 2: case 3: case 6: case 7: return STYLE_ROW_LIVELY;
    default: return STYLE_ROW;
    }
}

// The spread of the side's eleven heights (148 + the top six bits).
int32_t sideHeightSpread(int32_t side)
{
    // Heights run from 148 to 211, so the first player replaces both start values. Codes 20 and 55
    // give 168 and 203, a spread of 35.
    int32_t lo = 1000, hi = 0;
    for (int32_t i = 0; i < SIDE_PLAYERS; i++) {
        uint8_t slot = g_teamSheet[side].lineup[i] & (MT_SQUAD_SLOTS - 1);
        int32_t h = 148 + int32_t(mtPlayerRecords[side][slot].heightCode >> 26);
        lo = h < lo ? h : lo;
        hi = h > hi ? h : hi;
    }
    return hi - lo;
}

uint32_t photoStyle(uint8_t sideByte)
{
    uint32_t team = teamOfSide(sideByte);
    uint32_t pose = team < ENT_NATIONAL_TEAMS ? uint32_t((entTeamWords[team] >> 4) & 0xf) : sysRandomBelow(1000) % 3;
    switch (pose) {
    case 0:
        // A spread of 30 or more settles on set B without using up a random draw.
        if (sideHeightSpread(sideByte == 2 ? 1 : 0) >= HEIGHT_SPREAD)
            return STYLE_PHOTO_B;
        return sysRandomBelow(2) ? STYLE_PHOTO_B : STYLE_PHOTO_A;
    case 1: return STYLE_PHOTO_B;
    case 2: return STYLE_PHOTO_A;
    case 3: return STYLE_PHOTO_C;
    default: return 0;
    }
}

}  // namespace

uint32_t scnCutMotionStyle(uint16_t type, const uint8_t *p)
{
    static const uint8_t none[4] = {};
    // Missing parameters count as zeros: type 9 then gives STYLE_LINE_UP_B and type 2 no set.
    if (!p)
        p = none;
    switch (type) {
    case 1: return STYLE_STADIUM;
    case 2: return p[0] == 1 || p[0] == 2 ? uint32_t(STYLE_FORMATION) : 0u;
    case 3: case 4: case 5: case 6: case 7: return STYLE_WALK;
    case 8: return rowStyle(p[0]);
    case 9: return p[2] == 1 || p[2] == 2 ? STYLE_LINE_UP_A : STYLE_LINE_UP_B;
    case 10: return photoStyle(p[0]);
    case 11: return STYLE_HUDDLE;
    case 12: return STYLE_FORMATION;
    case 13: return STYLE_KICK_OFF;
    case 14: return STYLE_KEY;
    default: return 0;
    }
}

void scnCutMotionStream()
{
    EntranceWork &w = entWork;
    // A new-cut mark is dropped while a set loads, so state 4 reacts only to one raised after
    // state 3 has ended the load.
    if (w.flags & ENT_F_STYLE_LOADING)
        w.flags &= ~ENT_F_NEW_CUT;
    switch (w.streamState) {
    case 0: {
        w.flags &= ~ENT_F_NEW_CUT;
        if (w.cutStep == 0 || (w.flags & ENT_F_BUILDING))
            return;
        w.nextStyle = w.nextCutType ? scnCutMotionStyle(w.nextCutType, w.nextParams) : 0;
        // The current cut's set is asked for only while none was loaded:
        // the choice of some sets draws from the random channel.
        uint32_t current = w.loadedStyle ? 0 : scnCutMotionStyle(w.cutType, w.params);
        if (current) {
            // nextStyle carries the current cut's set through states 7 to 9; the next cut's own is
            // worked out again once state 0 returns.
            w.nextStyle = w.loadedStyle = current;
            w.flags |= ENT_F_STYLE_LOADING | ENT_F_NEW_CUT;
            w.streamState = 7;
        } else if (w.nextStyle && w.nextStyle != w.loadedStyle) {
            // Cuts that share a set need no load: types 3 to 7 all use STYLE_WALK.
            w.flags |= ENT_F_STYLE_LOADING;
            w.streamState = 1;
        }
        return;
    }
    case 1:
        motSetBankFile(BANK_STAGED, w.nextStyle);
        motLoadBank(BANK_STAGED);
        w.streamState = 2;
        return;
    case 2:
        if (fsLoadAllIdle())
            w.streamState = 3;
        return;
    case 3:
        w.loadedStyle = w.nextStyle;
        w.flags &= ~ENT_F_STYLE_LOADING;
        w.streamState = 4;
        return;
    case 4:
        if (!(w.flags & ENT_F_NEW_CUT))
            return;
        motCommitStagedStyle();
        w.streamState = 5;
        return;
    case 5:
        if (fsLoadAllIdle())
            w.streamState = 6;
        return;
    case 6:
        w.flags &= ~ENT_F_NEW_CUT;
        // Changed only when the loader is idle after the commit, so the old clips keep their own
        // loop points and speeds until then.
        w.activeStyle = w.loadedStyle;
        w.streamState = 0;
        return;
    case 7:
        motSetBankFile(BANK_STYLE, w.nextStyle);
        motLoadBank(BANK_STYLE);
        w.streamState = 8;
        return;
    case 8:
        if (fsLoadAllIdle())
            w.streamState = 9;
        return;
    default:
        w.loadedStyle = w.activeStyle = w.nextStyle;
        w.flags &= ~(ENT_F_STYLE_LOADING | ENT_F_NEW_CUT);
        w.streamState = 0;
        return;
    }
}
