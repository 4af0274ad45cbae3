// The match set-up.
#include "prg/match/people/match_setup.h"

#include <cstring>

#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"
#include "prg/match/present/look.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/core/records.h"
#include "prg/match/core/set_piece_bytes.h"
#include "prg/match/rules/rules.h"
#include "prg/match/core/preplay.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"
#include "prg/scene/scene.h"

MatchSetPieceBytes mtSetPieceBytes;

MatchSetupOptions mtMatchSetupDefaults()
{
    MatchSetupOptions o = {};
    o.team[0] = 0;
    o.team[1] = 1;
    o.refereeLeniency = 50;
    o.refereeSpread = 50;
    o.presentation = 4;
    o.cpuLevel = 2;
    o.refereeOn = 1;
    o.injuriesOn = 1;
    return o;
}

// A club side short of key players borrows them from the tactic rows of
// every team: a squad member with a real player id (below 5000) who is not
// in the club's second squad takes the kind and share of his best entry in
// any row (a later entry only with a higher share).  The best candidates
// then fill the free entries, one per kind the side does not hold yet.
struct KeyCandidate {
    uint8_t slot, kind, share;
};

static void keyPlayersFromOtherRows(int team, uint8_t *v)
{
    KeyCandidate cand[32];
    int n = 0;
    for (int j = 0; j < 32; j++) {
        int q = dbSquadPlayerId(team, j, 0);
        if (q == 0 || q >= 5000)
            continue;
        bool second = false;
        for (int s = 0; s < 32 && !second; s++)
            second = dbSquadPlayerId(team, s, 1) == q;
        if (second)
            continue;
        bool found = false;
        KeyCandidate c = {static_cast<uint8_t>(j), 0, 0};
        for (int t = 0; t <= 201; t++) {
            const TacticRow *r = dbTacticRow(t);
            if (!r)
                continue;
            for (int k = 0; k < 3; k++) {
                int id = r->b[16 + 2 * k] | (r->b[17 + 2 * k] << 8);
                if (id != q || (found && r->b[25 + k] <= c.share))
                    continue;
                c.kind = r->b[22 + k];
                c.share = r->b[25 + k];
                found = true;
            }
        }
        if (found)
            cand[n++] = c;
    }
    for (int round = 0; round < n; round++) {
        int best = -1;
        for (int i = 0; i < n; i++)
            if (cand[i].slot != 255 && (best < 0 || cand[i].share > cand[best].share))
                best = i;
        if (best < 0)
            return;
        KeyCandidate c = cand[best];
        cand[best].slot = 255;   // used up
        bool held = false;
        for (int k = 0; k < 3; k++)
            held = held || (v[16 + 2 * k] != 255 && v[22 + k] == c.kind);
        if (held)
            continue;
        for (int k = 0; k < 3; k++) {
            if (v[16 + 2 * k] != 255)
                continue;
            v[16 + 2 * k] = c.slot;
            v[22 + k] = c.kind;
            v[25 + k] = c.share;
            break;
        }
    }
}

// The team's AI values: the database's 36-byte tactic row, read by the
// computer's attack modes, plan choice and key-player draws.  A zero among
// bytes 0-2 and 4-9 becomes 1; the key players' database ids become their
// squad slots (255 when absent), a club short of them borrows more, and
// their shares are scaled to at most 100 together.  The strategy buttons (bytes 12-15) came with the team plan.
static void tacticRowFromDb(int side, int team)
{
    const TacticRow *row = dbTacticRow(team);
    if (!row)
        return;
    uint8_t *v = g_teamTactics[side].tacticRow;
    uint8_t buttons[4];
    std::memcpy(buttons, v + 12, 4);
    std::memcpy(v, row->b, sizeof row->b);
    std::memcpy(v + 12, buttons, 4);
    for (int i = 0; i < 10; i++)
        if (i != 3 && v[i] == 0)
            v[i] = 1;
    int valid = 0;
    for (int k = 0; k < 3; k++) {
        int id = row->b[16 + 2 * k] | (row->b[17 + 2 * k] << 8);
        int slot = dbSquadSlotOf(id, team) & 0xff;
        v[16 + 2 * k] = static_cast<uint8_t>(slot);
        v[17 + 2 * k] = 0;
        valid += slot != 255;
    }
    if (valid < 3 && team >= 64 && team <= 201)
        keyPlayersFromOtherRows(team, v);
    int sum = v[25] + v[26] + v[27];
    if (sum > 100)
        for (int k = 25; k < 28; k++)
            v[k] = static_cast<uint8_t>(v[k] * 100 / sum);
}

// The team's tactics start clear: the plan's fields come with the stored
// plan (tpMatchSetupPlans, after the set-up), which also puts the active
// slot's team-level bytes into the live copy; the live copy and the team
// AI's work cells of the last match must not carry over.
static void sideSetup(int side, int team)
{
    g_teamTactics[side] = TeamTactics{};
    tacticRowFromDb(side, team);
}

// Team values no data source names: the match set-up gives every team the
// same.  A computer keeper throws or rolls the ball out instead of kicking
// it on an even chance; a team plays safe from a two-goal lead (lead
// setting 0).
enum : int32_t {
    SETUP_KEEPER_QUICK_RELEASE = 50,
    SETUP_LEAD_SETTING         = 0,
};

static void subsSceneCredit(int32_t when)
{
    if (when == MT_SUBS_SCENE_BEGIN)
        mtStatsCreditMinutes();
}

int32_t mtMatchSetup(const MatchSetupOptions &opt)
{
    mtMatchRulesReset();
    std::memset(&mtReplaySpeed, 0, sizeof mtReplaySpeed);
    mtSetPieceBytes = MatchSetPieceBytes{};
    matchSetup.matchLength = opt.matchLength;
    matchSetup.extraTimeOn = opt.extraTimeOn;
    matchSetup.shootoutOn = opt.shootoutOn;
    matchSetup.goalRuleExtraTime = opt.goalRuleExtraTime;
    // The computer players' level is the game options' level byte.
    matchSetup.cpuLevel = opt.cpuLevel;
    matchSetup.injuriesOn = opt.injuriesOn ? 1 : 0;
    matchState.actor0Active = opt.refereeOn ? 1 : 0;
    gameSettings.matchType = opt.matchType;
    gameSettings.presentationSetting = opt.presentation;
    gameSettings.sideController[0] = gameSettings.sideController[1] = 255;
    // No period-end presentation of an earlier match (or of training)
    // carries over; the match flow installs its own at the scene start.
    // The substitution scene's set-up credits the minutes played so far,
    // before the line-up changes.
    mtPeriodEndCallbacksSet(nullptr, nullptr, subsSceneCredit);

    for (int side = 0; side < 2; side++) {
        sideSetup(side, matchSetup.teamId[side]);
        g_teamTactics[side].keeperQuickRelease = SETUP_KEEPER_QUICK_RELEASE;
        g_teamTactics[side].leadSetting = SETUP_LEAD_SETTING;
    }
    // Every player is open for the keeper's throw: the throw target's own
    // tests (distance, marker, lane, direction) decide among them.
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].keeper.openForPass = 1;
    // The shoot-out order the order panel would set: from the front line
    // back to the keeper.
    for (TeamSheet &sh : g_teamSheet)
        for (int i = 0; i < 11; i++)
            sh.shootOutOrder[i] = uint8_t(10 - i);
    std::memset(mtLookRecords, 0, sizeof mtLookRecords);
    mtLookRecords[0].part2[MT_LOOK_LENIENCY] = opt.refereeLeniency;
    mtLookRecords[0].part2[MT_LOOK_SPREAD] = opt.refereeSpread;

    // The venue of our content (stadium 0, day, dry), installed at every
    // set-up: the ball asks it for the boards, the weather and the pitch.
    objReset();
    if (objVenueInstallDefault() != SCN_OK)
        return 0;

    // The phase and top-state slots start empty: the match phases fill
    // them at the scene start.
    for (int i = 0; i < MT_PHASE_SLOTS; i++)
        matchHandlers.phaseSlots[i] = nullptr;
    for (int i = 0; i < MT_TOP_SLOTS; i++)
        matchHandlers.topStateSlots[i] = nullptr;
    return 1;
}
