// The fixture's set-up: both squads, their tactics, the match engine's
// set-up, the stored plans, the players' form, the ball and the officials;
// and the ball table.
#include "prg/matchflow/matchflow.h"

#include "prg/data/team_sheet.h"
#include "prg/match/act/act.h"
#include "prg/match/core/preplay.h"
#include "prg/match/core/records.h"
#include "prg/match/people/looks.h"
#include "prg/match/people/match_setup.h"
#include "prg/matchflow/mf_officials.h"
#include "prg/matchflow/mf_tactics.h"
#include "prg/motion/actor.h"

void (*mflFixturePlans)();

namespace {

// Officials for a plain fixture: kind 0 (the front end's), no short list,
// every official drawn.
enum : int32_t { OFFICIALS_KIND = 0 };

}  // namespace

void mflSetBallKind(uint8_t kind)
{
    if (kind >= MFL_BALL_KINDS)
        kind = 0;
    ballKindSet(kind);
    matchSetup.ballKind = kind;
    mtBallLook.filePair[0] = mflBallFiles[kind][0];
    mtBallLook.filePair[1] = mflBallFiles[kind][1];
}

int32_t mflPrepareFixture(const MatchSetupOptions &opt)
{
    matchSetup.teamId[0] = opt.team[0];
    matchSetup.teamId[1] = opt.team[1];
    mflBuildMatchSquads();
    for (int32_t side = 0; side < 2; side++) {
        // The fill writes the plan's fields only: the live team-level copy
        // and the team AI's work cells of the last match must not carry
        // over.
        g_teamTactics[side] = TeamTactics{};
        mflTeamTacticsFromDb(side, matchSetup.teamId[side]);
    }
    if (!mtMatchSetup(opt))
        return 0;
    // A replay saved from this match names its fixture.
    mflReplayFixtureKeep(opt);
    if (mflFixturePlans)
        mflFixturePlans();
    mflRollPlayerConditions();
    // Competitions (match types 1, 2 and 4) give the stamina in their own
    // hand-over, which the period start keeps; until they exist the
    // fixture gives them the stamina of a fresh match.
    if (opt.matchType == 1 || opt.matchType == 2 || opt.matchType == 4)
        mtStaminaInitAll();
    mflSetBallKind(matchSetup.ballKind);
    uint8_t *o = matchSetup.officials;
    mflChooseOfficials(matchSetup.teamId[0], matchSetup.teamId[1], OFFICIALS_KIND, 0, 0, &o[0], &o[1], &o[2], &o[3]);
    // The players' cached ratings from their abilities of the day.
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        actRatingsCache(&motPlayers[id]);
    return 1;
}
