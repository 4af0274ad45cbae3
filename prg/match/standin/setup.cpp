// Stand-in of the match flow's set-up.
#include "prg/match/standin/setup.h"

#include <cstring>

#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"
#include "prg/match/look.h"
#include "prg/match/period_end.h"
#include "prg/match/records.h"
#include "prg/match/rules.h"
#include "prg/match/scenes.h"
#include "prg/match/squad.h"
#include "prg/match/stand_states.h"
#include "prg/scene/scene.h"

StandinSetupOptions standinSetupDefaults()
{
    StandinSetupOptions o = {};
    o.team[0] = 0;
    o.team[1] = 1;
    o.refereeLeniency = 50;
    o.refereeSpread = 50;
    o.presentation = 4;
    return o;
}

static uint32_t field(const uint32_t attr[18], DbField f)
{
    return (attr[f.word] >> f.shift) & ((1u << f.width) - 1);
}

void standinAbilityWords(const uint32_t attr[18], uint32_t out[12])
{
    for (int w = 0; w < 9; w++)
        out[w] = attr[w];
    out[9] = (field(attr, DB_F_FOOT) & 1) | (field(attr, DB_F_ACROBATICS) << 10);
    out[10] = (field(attr, DB_F_BODY_CHARGE) << 7) | (field(attr, DB_F_AGE) << 21) | (field(attr, DB_F_HEIGHT) << 26);
    out[11] = field(attr, DB_F_CATCHING);
}

static void sideSetup(int side, int team)
{
    g_matchTeamIds[side] = static_cast<uint16_t>(team);
    for (int m = 0; m < 32; m++)
        g_matchSquadIds[side][m] = static_cast<uint16_t>(dbSquadPlayerId(team, m, 0));
    // The import fills the plan's fields only: the live team-level copy and
    // the team AI's work cells of the last match must not carry over.
    g_teamTactics[side] = TeamTactics{};
    static TeamPlanRecord plan;
    tpPlanRecordFromDb(&plan, team);
    dbTeamPlanImport(side, &plan.body, 1);

    for (int m = 0; m < 32; m++) {
        MatchPlayerRecord &r = mtPlayerRecords[side][m];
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
        standinAbilityWords(b->w, r.baseAbilityWords);
        std::memcpy(r.abilityWords, r.baseAbilityWords, sizeof r.abilityWords);
        for (int w = 0; w < 9; w++)
            r.lookWords[w] = b->w[9 + w];
        r.heightCode = dbFieldGet(b, DB_F_HEIGHT) << 26;
        r.weightWord = dbFieldGet(b, DB_F_WEIGHT) << 3;
        r.celebrations = (dbFieldGet(b, DB_F_CELEB1) << 4) | (dbFieldGet(b, DB_F_CELEB2) << 11);
    }
}

int32_t standinMatchSetup(const StandinSetupOptions &opt)
{
    mtMatchRulesReset();
    std::memset(&mtReplaySpeed, 0, sizeof mtReplaySpeed);
    matchSetup.matchLength = opt.matchLength;
    matchSetup.extraTimeOn = opt.extraTimeOn;
    matchSetup.shootoutOn = opt.shootoutOn;
    matchSetup.goalRuleExtraTime = opt.goalRuleExtraTime;
    gameSettings.matchType = opt.matchType;
    gameSettings.presentationSetting = opt.presentation;
    gameSettings.sideController[0] = gameSettings.sideController[1] = 255;
    // The match flow's result presentation is not built: nothing waits at the
    // period end's hand-over (a training set-up's routines never carry over).
    mtPeriodEndCallbacksSet(nullptr, nullptr);

    for (int side = 0; side < 2; side++)
        sideSetup(side, opt.team[side]);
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

    // The match phases subsystem fills the phase and top-state slots at
    // every set-up; none of its handlers exists yet: the goal and the end
    // of a period get their stand-ins, every other slot stays empty (phase
    // slots run the common tail, top states stand still).
    for (int i = 0; i < MT_PHASE_SLOTS; i++)
        matchHandlers.phaseSlots[i] = nullptr;
    for (int i = 0; i < MT_TOP_SLOTS; i++)
        matchHandlers.topStateSlots[i] = nullptr;
    mtStandPhaseSlotsInstall();
    return 1;
}
