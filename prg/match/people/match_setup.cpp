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
#include "prg/match/people/ability_words.h"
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

static uint32_t field(const uint32_t attr[18], DbField f)
{
    return (attr[f.word] >> f.shift) & ((1u << f.width) - 1);
}

void mtAbilityWordsFromDb(const uint32_t attr[18], uint32_t out[12])
{
    for (int w = 0; w < 9; w++)
        out[w] = attr[w];
    out[9] = (field(attr, DB_F_FOOT) & 1) | (field(attr, DB_F_ACROBATICS) << 10);
    out[10] = (field(attr, DB_F_BODY_CHARGE) << 7) | (field(attr, DB_F_AGE) << 21) | (field(attr, DB_F_HEIGHT) << 26);
    out[11] = field(attr, DB_F_CATCHING);
}

// The team's AI values: the database's 36-byte tactic row as the match
// holds it, read by the computer's attack modes, plan choice and key-player
// draws.  The strategy buttons (bytes 12-15) came with the team plan.
static void tacticRowFromDb(int side, int team)
{
    uint8_t *v = g_teamTactics[side].tacticRow;
    uint8_t buttons[4];
    std::memcpy(buttons, v + 12, 4);
    if (dbTacticRowForMatch(team, v))
        std::memcpy(v + 12, buttons, 4);
}

static void sideSetup(int side, int team)
{
    g_matchTeamIds[side] = static_cast<uint16_t>(team);
    for (int m = 0; m < 32; m++)
        g_matchSquadIds[side][m] = static_cast<uint16_t>(dbSquadPlayerId(team, m, 0));
    // The import fills the plan's fields only: the live team-level copy and
    // the team AI's work cells of the last match must not carry over.
    // The team's stored plan (line-up, strategies, takers) is applied
    // after the set-up by the team plan's set-up step (tpMatchSetupPlans),
    // which also puts the active slot's team-level bytes into the live copy.
    g_teamTactics[side] = TeamTactics{};
    tacticRowFromDb(side, team);

    for (int m = 0; m < 32; m++) {
        MatchPlayerRecord &r = mtPlayerRecords[side][m];
        // Cleared with the rest: nobody is out of action, restricted or
        // kept on the bench at the start of a single match (the
        // competitions that carry these over are not part of it).
        std::memset(&r, 0, sizeof r);
        uint16_t id = g_matchSquadIds[side][m];
        r.dbPlayerId = id;
        r.condition = 2;
        // Present: every registered member can play, on the pitch
        // or, from the bench, by a substitution.
        r.onPitch = id != 0;
        std::memset(r.markMinute, 255, sizeof r.markMinute);
        const PlayerAttrBlock *b = id ? dbPlayerAttrBlock(id) : nullptr;
        if (!b)
            continue;
        mtAbilityWordsFromDb(b->w, r.baseAbilityWords);
        std::memcpy(r.abilityWords, r.baseAbilityWords, sizeof r.abilityWords);
        for (int w = 0; w < 9; w++)
            r.lookWords[w] = b->w[9 + w];
        r.heightCode = dbFieldGet(b, DB_F_HEIGHT) << 26;
        r.weightWord = dbFieldGet(b, DB_F_WEIGHT) << 3;
        r.celebrations = (dbFieldGet(b, DB_F_CELEB1) << 4) | (dbFieldGet(b, DB_F_CELEB2) << 11);
    }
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
        sideSetup(side, opt.team[side]);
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
    for (int side = 0; side < 2; side++)
        for (int m = 0; m < 32; m++)
            mtPlayerAbilitiesForMatch(0, 0, 0, 0, side, m);
    // Match types 1, 2 and 4 come from modes that set the stamina
    // themselves (the period start keeps it); this set-up stands in for
    // them with the stamina of a fresh match.
    if (opt.matchType == 1 || opt.matchType == 2 || opt.matchType == 4)
        mtStaminaInitAll();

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
