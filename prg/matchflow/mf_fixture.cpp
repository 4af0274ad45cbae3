// The fixture's set-up: both squads, their tactics, the match engine's
// set-up, the stored plans, the players' form, the ball and the officials;
// and the ball table.
#include "prg/matchflow/matchflow.h"

#include "prg/match/act/act.h"
#include "prg/match/core/preplay.h"
#include "prg/match/core/records.h"
#include "prg/match/people/looks.h"
#include "prg/match/people/match_setup.h"
#include "prg/motion/actor.h"

const uint32_t mflBallFiles[MFL_BALL_KINDS][2] = {
    {0x10005, 0x10006}, {0x10007, 0x10008}, {0x10009, 0x1000A}, {0x1000B, 0x1000C},
    {0x1000D, 0x1000E}, {0x10000, 0x10001}, {0x10003, 0x10004},
};

void (*mflFixturePlans)();

namespace {

// Until the team tactics from the database and the officials' choice are
// merged in (branch s11_113b): the match engine's set-up still fills the
// tactic rows, and the officials stay as the fixture holds them.
void tacticsFromDbLocal(int32_t, uint16_t) {}
void officialsChooseLocal() {}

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
    for (int32_t side = 0; side < 2; side++)
        tacticsFromDbLocal(side, matchSetup.teamId[side]);
    if (!mtMatchSetup(opt))
        return 0;
    if (mflFixturePlans)
        mflFixturePlans();
    mflRollPlayerConditions();
    // Competitions (match types 1, 2 and 4) give the stamina in their own
    // hand-over, which the period start keeps; until they exist the
    // fixture gives them the stamina of a fresh match.
    if (opt.matchType == 1 || opt.matchType == 2 || opt.matchType == 4)
        mtStaminaInitAll();
    mflSetBallKind(matchSetup.ballKind);
    officialsChooseLocal();
    // The players' cached ratings from their abilities of the day.
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        actRatingsCache(&motPlayers[id]);
    return 1;
}
