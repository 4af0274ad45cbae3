// The entrance director: which ceremony the fixture gets, its playlist of
// cut codes, the sequencer, the cut timer and its skips, and the frame-rate
// switches.  The motion style streamer is in ent_stream.cpp.
#include "prg/entrance/ent_work.h"

#include <cstring>

#include "core/random.h"
#include "gfx/gfx.h"
#include "input/pad.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/scene/scene.h"
#include "shell/shell_modes.h"

// State shared by the whole ceremony. playlist and parameters run in parallel, position is the
// slot being played, and pending holds one bit per cut code (code 1 is bit 0, code 23 is bit 22),
// so a cut counts as running while its bit is set.
EntranceWork entWork;

// By cut code 1-23 (row 0 unused).  Codes 5 and 6 have no handler and no
// template plays them.
const EntranceCut entCutTable[ENT_CUT_CODES + 1] = {
    {0, 0},
    {1, 6},   {1, 18},  {2, 12},  {2, 12},  {3, 10},  {4, 6},   {5, 8},   {6, 8},
    {7, 30},  {7, 30},  {8, 10},  {8, 10},  {9, 8},   {9, 8},   {9, 6},   {10, 6},
    {10, 6},  {11, 6},  {11, 6},  {12, 18}, {13, 4},  {14, 4},  {14, 4},
};

namespace {

// The codes scnPlaylistBuild swaps or drops while it copies a template; the other codes go through
// unchanged.
enum : uint8_t {
    CODE_STADIUM = 1, CODE_STADIUM_LONG = 2, CODE_PHOTO_HOME = 16, CODE_PHOTO_AWAY = 17,
    CODE_HUDDLE_HOME = 18, CODE_HUDDLE_AWAY = 19,
};
enum : int32_t {
    VENUE_LIGHT_BYTE = 8, VENUE_LIGHT_DARK = 8,
    KIND_SHORT_ALWAYS = 5, KIND_NEVER_SHORT = 4, KIND_AUTO_MAX = 10,
    TIMER_SLACK = 12,
    PAD_PORTS_MAX = 8,
};
constexpr uint32_t PAD_DECIDE = 0x20000, PAD_START = 0x10000;

// One template entry: cut code and its four parameter bytes.
struct Entry {
    uint8_t code;
    // The playlist keeps pointers to these bytes rather than copies, so the templates must have
    // static storage.
    uint8_t p[4];
};

// The templates of kinds 0-10, each ended by code 0.
const Entry kKind0[] = {{3, {0, 0, 0, 0}},  {1, {3, 8, 0, 0}},  {4, {0, 0, 0, 0}},  {7, {3, 12, 1, 0}},
                        {22, {3, 0, 2, 0}}, {11, {1, 12, 0, 0}}, {12, {2, 12, 0, 0}}, {16, {1, 0, 0, 0}},
                        {17, {2, 0, 0, 0}}, {20, {3, 0, 0, 0}}, {21, {3, 12, 0, 0}}, {0, {}}};
const Entry kKind1[] = {{3, {0, 0, 0, 0}},  {1, {3, 8, 0, 0}},   {4, {0, 0, 0, 0}},   {7, {3, 12, 13, 0}},
                        {22, {3, 0, 2, 0}}, {11, {1, 12, 1, 0}}, {12, {2, 12, 1, 0}}, {14, {1, 0, 1, 0}},
                        {16, {1, 0, 0, 0}}, {17, {2, 0, 0, 0}},  {20, {3, 0, 0, 0}},  {21, {3, 12, 0, 0}},
                        {0, {}}};
const Entry kKind2[] = {{3, {0, 0, 0, 0}},  {1, {3, 4, 0, 0}},  {4, {0, 0, 0, 0}},  {7, {3, 0, 3, 0}},
                        {22, {3, 0, 2, 0}}, {14, {1, 0, 2, 0}}, {16, {1, 0, 0, 0}}, {17, {2, 0, 0, 0}},
                        {20, {3, 0, 0, 0}}, {21, {3, 12, 0, 0}}, {0, {}}};
const Entry kKind4[] = {{3, {0, 0, 0, 0}},  {1, {1, 0, 0, 0}},  {4, {2, 0, 0, 0}},  {7, {1, 0, 2, 0}},
                        {22, {3, 0, 2, 0}}, {14, {1, 0, 3, 0}}, {16, {1, 0, 0, 0}}, {20, {3, 0, 0, 0}},
                        {21, {3, 12, 0, 0}}, {0, {}}};
const Entry kKind5[] = {{3, {0, 0, 0, 0}},  {1, {3, 0, 0, 0}},  {4, {0, 0, 0, 0}},  {8, {3, 0, 6, 0}},
                        {22, {3, 0, 1, 0}}, {20, {3, 0, 0, 0}}, {21, {3, 12, 0, 0}}, {0, {}}};
const Entry kKind6[] = {{3, {0, 0, 0, 0}},  {1, {3, 4, 0, 0}},  {4, {0, 0, 0, 0}},  {7, {3, 0, 3, 0}},
                        {22, {3, 0, 2, 0}}, {14, {1, 0, 4, 0}}, {16, {1, 0, 0, 0}}, {17, {2, 0, 0, 0}},
                        {20, {3, 0, 0, 0}}, {21, {3, 12, 0, 0}}, {0, {}}};
const Entry kKind8[] = {{3, {0, 0, 0, 0}},  {1, {3, 4, 0, 0}},   {4, {0, 0, 0, 0}},   {7, {3, 0, 15, 0}},
                        {22, {3, 0, 2, 0}}, {11, {1, 12, 2, 0}}, {12, {2, 12, 2, 0}}, {16, {1, 0, 0, 0}},
                        {17, {2, 0, 0, 0}}, {20, {3, 0, 0, 0}},  {21, {3, 12, 0, 0}}, {0, {}}};
const Entry kKind9[] = {{3, {0, 0, 0, 0}},  {1, {3, 0, 0, 0}},  {4, {0, 0, 0, 0}},  {10, {2, 0, 10, 0}},
                        {15, {2, 0, 0, 0}}, {9, {1, 0, 6, 0}},  {14, {1, 0, 5, 0}}, {16, {1, 0, 0, 0}},
                        {17, {2, 0, 0, 0}}, {20, {3, 0, 0, 0}}, {21, {3, 12, 0, 0}}, {0, {}}};
// Requests above 10 are clamped to this template. It lists both 17 and 19, which is why the
// builder has to guard against playing 19 twice.
const Entry kKind10[] = {{3, {0, 0, 0, 0}},  {1, {3, 0, 0, 0}},   {4, {0, 0, 0, 0}},  {7, {0, 0, 0, 0}},
                         {8, {3, 0, 14, 0}}, {9, {0, 0, 0, 0}},   {10, {0, 0, 0, 0}}, {22, {3, 0, 1, 0}},
                         {11, {1, 12, 0, 0}}, {12, {2, 12, 0, 0}}, {14, {1, 0, 5, 0}}, {15, {2, 0, 0, 0}},
                         {16, {1, 0, 0, 0}}, {17, {2, 0, 0, 0}},  {18, {1, 0, 0, 0}}, {19, {2, 0, 0, 0}},
                         {20, {3, 0, 0, 0}}, {21, {3, 12, 0, 0}}, {0, {}}};

// Indexed by kind; kinds 2 and 3 share a template, as do 6 and 7.
const Entry *const kPlaylists[ENT_KINDS] = {kKind0, kKind1, kKind2, kKind2, kKind4, kKind5,
                                             kKind6, kKind6, kKind8, kKind9, kKind10};

bool competitionPlay(uint32_t gameMode) { return gameMode == 1 || gameMode == 2 || gameMode == 4; }

// Sets byTeams when the competition has no ceremony of its own, and the caller then ignores the
// returned 0. Kinds 22 and 26 end up there.
uint16_t kindOfCompetition(const EntranceCompetition &c, bool *byTeams)
{
    *byTeams = false;
    switch (c.kind) {
    case 20: case 24: case 30: return 8;
    case 27: case 28: case 29: return 1;
    case 19: case 21: case 23: case 25: {
        // Indexed by round: kind 19 in round 2 gives ceremony 6, while round 4 or later gives 8.
        static const uint8_t byRound[4] = {2, 4, 6, 5};
        return c.round < 4 ? byRound[c.round] : 8;
    }
    default:
        *byTeams = true;
        return 0;
    }
}

// The away team matters only in the first test; after that the home id alone picks the band. Home
// 90 against any away team gives 7, and a home id outside the bands, such as 180, gives 8.
uint16_t kindOfTeams(uint32_t home, uint32_t away)
{
    if (home < ENT_NATIONAL_TEAMS && away < ENT_NATIONAL_TEAMS)
        return 0;
    struct Band {
        uint16_t first, last, kind;
    };
    static const Band bands[] = {{64, 83, 5}, {84, 103, 7}, {104, 121, 2}, {122, 141, 6}, {142, 159, 3},
                                 {160, 179, 4}};
    for (const Band &b : bands)
        if (home >= b.first && home <= b.last)
            return b.kind;
    return 8;
}

// By venue, byte 0 sets the lighting flag alone, byte 8 sets both flags and any other value clears
// both. Rules 0 and 1 force the lighting flag and leave the byte-8 flag as it was.
void lighting(uint8_t venueByte)
{
    uint32_t &f = entWork.flags;
    switch (entWork.lightingRule) {
    case ENT_LIGHT_BY_VENUE:
        if (venueByte == 0)
            f = (f | ENT_F_LIGHTING) & ~ENT_F_VENUE_BYTE8;
        else if (venueByte == VENUE_LIGHT_DARK)
            f |= ENT_F_LIGHTING | ENT_F_VENUE_BYTE8;
        else
            f &= ~(ENT_F_LIGHTING | ENT_F_VENUE_BYTE8);
        return;
    case 0: f |= ENT_F_LIGHTING; return;
    case 1: f &= ~ENT_F_LIGHTING; return;
    default: return;
    }
}

bool huddleForAway()
{
    uint32_t away = matchSetup.teamId[1];
    // The range test must come first because it guards the table index. Bits 2-3 of the word must
    // be zero: 0x13 passes, 0x04 does not.
    return away < ENT_NATIONAL_TEAMS && ((entTeamWords[away] >> 2) & 3) == 0;
}

// Runs on a cut's first frame, from cutRuns. A code beyond the table falls back to row 0, with
// type 0 and no seconds.
void cutBegin(uint8_t code)
{
    EntranceWork &w = entWork;
    const EntranceCut &c = entCutTable[code <= ENT_CUT_CODES ? code : 0];
    w.cutType = c.type;
    w.cutSeconds = c.seconds;
    const uint8_t *p = w.parameters[w.position];
    if (p)
        std::memcpy(w.params, p, 4);
    else
        std::memset(w.params, 0, 4);
    int16_t secs = 0;
    scnCutPeekNext(w.position + 1, &w.nextCutType, &secs);
    // The peek yields type 0 for a position past the array, so testing the type first also keeps
    // the parameters index in range. With no next cut, nextParams keeps its old bytes.
    if (w.nextCutType && w.parameters[w.position + 1])
        std::memcpy(w.nextParams, w.parameters[w.position + 1], 4);
    w.cutStarted = 1;
}

// Step 2 of the sequencer: the running cut's frame.
bool cutRuns()
{
    EntranceWork &w = entWork;
    uint8_t code = w.playlist[w.position];
    // An empty slot is tested first, since code 0 would shift by -1. The bit goes out when
    // scnCutFinish is called or the rest is skipped.
    if (!code || !(w.pending & (1u << (code - 1))))
        return false;
    if (!w.cutStarted)
        cutBegin(code);
    // The first frame counts too, so cutFrames is 1 after the call that begins the cut.
    w.cutFrames++;
    return true;
}

bool portPressed(int32_t port, uint32_t mask) { return padTestPressed(port, mask) != 0; }

// The buttons of every controller slot with a port 0-7, or port 0.
bool anyPressed(uint32_t mask)
{
    bool any = false, pressed = false;
    for (const PadSlot &s : mtPadSlots)
        if (s.port < PAD_PORTS_MAX) {
            any = true;
            pressed = pressed || portPressed(s.port, mask);
        }
    // Port 0 is read only when no slot has a usable port, not when the usable ones are merely
    // unpressed.
    return any ? pressed : portPressed(0, mask);
}

}  // namespace

uint16_t scnTeamWord(uint32_t teamId) { return teamId < ENT_NATIONAL_TEAMS ? entTeamWords[teamId] : 0; }

// Clears everything except the requested kind and the lighting rule, which are inputs to the
// playlist build and must outlive the reset.
void scnEntranceWorkReset()
{
    int32_t kind = entWork.requestedKind;
    uint8_t rule = entWork.lightingRule;
    entWork = EntranceWork{};
    entWork.requestedKind = kind;
    entWork.lightingRule = rule;
    EntranceShot &s = entWork.shot;
    s.shot = -1;
    s.preset = 29;
    s.forcedVariant = 255;
    s.randomBit = uint8_t(sysRandomBelow(2));
}

// Besides returning a kind, this sets the opening, last round, lighting, short and no-stadium
// flags. Most are only ever switched on here, so stale ones must be cleared beforehand.
uint16_t scnEntranceKindChoose()
{
    uint32_t home = matchSetup.teamId[0], away = matchSetup.teamId[1];
    const VenueEnv *env = objVenueEnv();
    uint8_t venueByte = env ? env->bytes[VENUE_LIGHT_BYTE] : 0;
    // Kind 255 lies outside 19-30, so a match that is not a competition falls through to the
    // choice by teams.
    EntranceCompetition comp{255, 0, 0, 0, 255};
    if (competitionPlay(gameSettings.matchType)) {
        comp = scnEntranceCompetition();
        if (comp.openingRound)
            entWork.flags |= ENT_F_OPENING_ROUND;
        if (comp.lastRound)
            entWork.flags |= ENT_F_LAST_ROUND;
    }
    bool byTeams = true;
    uint16_t kind = 0;
    if (comp.kind >= 19 && comp.kind <= 30)
        kind = kindOfCompetition(comp, &byTeams);
    if (byTeams)
        kind = kindOfTeams(home, away);
    lighting(venueByte);
    uint16_t draw = sysRandomBelow(1000);
    // An odd draw shortens the ceremony; kind 5 is shortened whatever the draw and kind 4 is not
    // shortened even by an odd one.
    if (((draw & 1) || kind == KIND_SHORT_ALWAYS) && kind != KIND_NEVER_SHORT)
        entWork.flags |= ENT_F_SHORT;
    // Stadium 0 overrides whatever kind was chosen above.
    if (matchSetup.stadium == 0) {
        entWork.flags |= ENT_F_NO_STADIUM;
        return KIND_SHORT_ALWAYS;
    }
    return kind;
}

void scnPlaylistBuild()
{
    EntranceWork &w = entWork;
    // Called even when a kind was requested, because the filtering below relies on the flags it
    // sets.
    uint16_t chosen = scnEntranceKindChoose();
    if (w.requestedKind == ENT_KIND_AUTO)
        w.requestedKind = chosen;
    // Keeps the index inside kPlaylists: -3 becomes 0 and 14 becomes 10.
    uint16_t kind = uint16_t(w.requestedKind < 0 ? 0 : w.requestedKind > KIND_AUTO_MAX ? KIND_AUTO_MAX
                                                                                       : w.requestedKind);
    w.kind = kind;
    int32_t n = 0;
    for (const Entry *e = kPlaylists[kind]; e->code && n < ENT_PLAYLIST_MAX; e++) {
        uint8_t code = e->code;
        // The short form plays the stadium cut as code 2 (18 seconds instead of 6) and drops the
        // photos and huddles. Kind 2's 3, 1, 4, 7, 22, 14, 16, 17, 20, 21 becomes 3, 2, 4, 7, 22,
        // 14, 20, 21.
        if (w.flags & ENT_F_SHORT) {
            if (code == CODE_STADIUM)
                code = CODE_STADIUM_LONG;
            if (code == CODE_PHOTO_HOME || code == CODE_PHOTO_AWAY || code == CODE_HUDDLE_HOME)
                continue;
        } else if (code == CODE_PHOTO_AWAY && huddleForAway()) {
            code = CODE_HUDDLE_AWAY;
            w.flags |= ENT_F_AWAY_HUDDLE;
        }
        // Tests the template's code, not the swapped one: a 17 turned into 19 stays, while the
        // template's own 19 is dropped. Two entries with one code would share a single pending
        // bit.
        if (e->code == CODE_HUDDLE_AWAY && (w.flags & (ENT_F_AWAY_HUDDLE | ENT_F_SHORT)))
            continue;
        w.playlist[n] = code;
        w.parameters[n] = e->p;
        n++;
    }
    for (int32_t i = n; i < ENT_PLAYLIST_MAX; i++)
        w.playlist[i] = 0, w.parameters[i] = nullptr;
    w.position = 0;
    w.count = 0;
    w.pending = 0;
    for (int32_t i = 0; i < ENT_PLAYLIST_MAX; i++)
        if (w.playlist[i]) {
            w.pending |= 1u << (w.playlist[i] - 1);
            w.count++;
        }
}

// Meant to be called once a frame: it either runs the current cut for a frame or, once that cut's
// bit is out, moves to the next slot.
void scnPlaylistRun()
{
    EntranceWork &w = entWork;
    if (w.position >= w.count) {
        w.pending = 0, w.cutFrames = 0, w.cutStarted = 0;
        return;
    }
    if (cutRuns())
        return;
    // The cut has finished (an empty slot counts as finished too); a style
    // set still loading holds the sequencer either way.
    uint8_t code = w.playlist[w.position];
    if (w.flags & ENT_F_STYLE_LOADING)
        return;
    // Clearing pending finishes every remaining cut at once, but position stays put. Later calls
    // then step over one slot each until position reaches count.
    if (code && (w.flags & ENT_F_SKIP_REST)) {
        w.pending = 0, w.cutFrames = 0;
        w.flags &= ~ENT_F_SKIP_REST;
        return;
    }
    w.cutStarted = 0, w.cutStep = 0, w.cutFrames = 0;
    w.position++;
    // The next cut starts in this same call, so no frame passes without a cut.
    if (w.position < w.count)
        cutRuns();
    w.flags |= ENT_F_NEW_CUT;
}

void scnCutPeekNext(int32_t position, uint16_t *type, int16_t *seconds)
{
    *type = 0, *seconds = 0;
    if (position < 0 || position >= ENT_PLAYLIST_MAX)
        return;
    uint8_t code = entWork.playlist[position];
    // A cut whose bit is already out is reported as none, so nothing is announced after the rest
    // has been skipped.
    if (!code || code > ENT_CUT_CODES || !(entWork.pending & (1u << (code - 1))))
        return;
    *type = entCutTable[code].type;
    *seconds = entCutTable[code].seconds;
}

// At a frameRate of 60, a 6-second cut gives 360 - 12 = 348 frames, or 180 - 12 = 168 at half
// rate. Zero seconds gives a negative limit, which the timer treats as already reached.
int32_t scnCutFrameLimit()
{
    int32_t limit = int32_t(gameSettings.frameRate) * entWork.cutSeconds;
    if (entWork.flags & ENT_F_HALF_RATE)
        limit /= 2;
    return limit - TIMER_SLACK;
}

// True means the cut should end, but its pending bit is left alone; scnCutFinish is what releases
// the sequencer. Running out of time is checked before the buttons and drops a leftover skip-cut
// flag.
bool scnCutTimer()
{
    EntranceWork &w = entWork;
    if (w.cutFrames >= scnCutFrameLimit()) {
        w.flags &= ~ENT_F_SKIP_CUT;
        return true;
    }
    if (anyPressed(PAD_DECIDE)) {
        // In entrance mode this button skips just the current cut; in other modes it skips the
        // rest, as start does.
        w.flags |= sysModeGet(0) == SYS_MODE_ENTRANCE ? ENT_F_SKIP_CUT : ENT_F_SKIP_REST;
        return true;
    }
    if (anyPressed(PAD_START)) {
        w.flags |= ENT_F_SKIP_REST;
        return true;
    }
    return false;
}

// Reads the same buttons as scnCutTimer without touching the flags: 1 for decide, 2 for start, 0
// for neither. Decide wins when both are pressed.
int32_t scnSkipButtons()
{
    if (anyPressed(PAD_DECIDE))
        return 1;
    return anyPressed(PAD_START) ? 2 : 0;
}

uint8_t scnCurrentCode()
{
    return entWork.position < ENT_PLAYLIST_MAX ? entWork.playlist[entWork.position] : 0;
}

// Only puts out the bit; position moves on at the next scnPlaylistRun, unless a style set is still
// loading.
void scnCutFinish()
{
    uint8_t code = scnCurrentCode();
    if (code)
        entWork.pending &= ~(1u << (code - 1));
}

// The current settings must be saved before the new ones are written. A second call without a
// restore between would save the ceremony's own values.
void scnFrameRateCeremony()
{
    entWork.savedIntervalRequest = uint8_t(gfxGetFrameIntervalRequest());
    entWork.savedInterval = uint8_t(gfxGetFrameInterval());
    gfxSetFrameIntervalRequest(2);
    gfxSetFrameInterval(1);
    entWork.flags &= ~ENT_F_HALF_RATE;
}

// The flag makes scnCutFrameLimit halve its count to match the doubled interval.
void scnFrameRateHalf()
{
    gfxSetFrameIntervalRequest(2);
    gfxSetFrameInterval(2);
    entWork.flags |= ENT_F_HALF_RATE;
}

// Sets the same rate as scnFrameRateCeremony but leaves the saved values alone, so a later restore
// still works.
void scnFrameRateNormal()
{
    gfxSetFrameIntervalRequest(2);
    gfxSetFrameInterval(1);
    entWork.flags &= ~ENT_F_HALF_RATE;
}

// Needs an earlier scnFrameRateCeremony, whose saved values it writes back; scnEntranceWorkReset
// in between would zero them.
void scnFrameRateRestore()
{
    gfxSetFrameIntervalRequest(entWork.savedIntervalRequest);
    gfxSetFrameInterval(entWork.savedInterval);
    entWork.flags &= ~ENT_F_HALF_RATE;
}
