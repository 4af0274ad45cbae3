// The match set-up.
#include "prg/match/people/match_setup.h"

#include <cstring>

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
    // Record 0 is also the referee's strictness as the foul judgement reads
    // it: a referee of middling strictness in every byte until the match
    // flow dresses the record as the fixture's referee.
    std::memset(mtLookRecords[0].head, MT_REFEREE_MIDDLING, sizeof mtLookRecords[0].head);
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
