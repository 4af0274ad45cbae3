// Stand-ins of the team AI's unbuilt routines (see stand_ai.h): the kick-off
// places, the behaviour table's unbuilt entries, the restart distance, and
// the tests the chasers and the chase engine ask of later layers.  The layer
// that builds an entry deletes it here.
#include "prg/ai/ai.h"
#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/stand_ai.h"
#include "prg/ai/team/team.h"
#include "prg/match/ai_support.h"
#include "prg/match/ball.h"
#include "prg/match/geometry.h"
#include "prg/match/svc_actors.h"

// The 4-4-2 kick-off shape of side 0 (defending -x), by place in the side.
static const int16_t s_kickoff442[11][2] = {
    {-12600, 0},
    {-8000, -5200}, {-8400, -1800}, {-8400, 1800}, {-8000, 5200},
    {-4200, -5600}, {-4600, -1900}, {-4600, 1900}, {-4200, 5600},
    {-1200, -900}, {-1500, 1400},
};

void aiStandKickoffPlace(int32_t id, float *x, float *z)
{
    int32_t k = id >= 12 ? id - 12 : id - 1;
    if (k < 0 || k > 10)
        k = 0;
    float s = id >= 12 ? -1.0f : 1.0f;
    *x = s * s_kickoff442[k][0];
    *z = s * s_kickoff442[k][1];
}

// ---------------------------------------------------------------------------
// Behaviours.

// The behaviours without a turn test run on every frame the dispatcher
// runs them.
static bool runsEveryFrame(uint8_t b) { return b == 0 || b == 3 || b == 12 || b == 14 || b == 32 || b == 33 || b == 34; }

// Work word 5 keeps the frame the stand-in behaviour began.
static void standBehaviour(PlayerObject *player)
{
    uint8_t b = player->aiBehaviour;
    aiCalls.behaviour[b] += 1;
    if (!runsEveryFrame(b) && aiSkipThisFrame(player))
        return;
    if (player->aiStep == 0) {
        player->aiStep = 1;
        player->aiWork[5] = static_cast<int32_t>(gameSettings.matchFrame);
    }
    if (gameSettings.matchFrame - static_cast<uint32_t>(player->aiWork[5]) >= 60) {
        aiBehaviourEnd(player);
        return;
    }
    if (b == 14 || b == 37) {
        aiMoveTarget(player, aiScratch.ballExpectX, aiScratch.ballExpectZ);
        return;
    }
    if (aiOutOfPossession(player) == 1)
        aiDefendingPlace(player, 1);
    else
        aiAttackingPlace(player, 1);
}

void aiStandBehavioursInstall()
{
    for (int b = 1; b < AI_BEHAVIOURS; b++)
        if (!aiBehaviourTable[b] && b != 35 && b != 42 && b != 54 && b != 55)
            aiBehaviourTable[b] = standBehaviour;
}

// ---------------------------------------------------------------------------
// Off-ball services.

void    aiRestartDistance(PlayerObject *) {}

int32_t aiChaserReleaseTest(const PlayerObject *) { return 0; }
int64_t aiDeepBandWeight(int32_t, int32_t r, const PlayerObject *) { return r; }
int32_t aiMarkSituation() { return 0; }
int32_t actLooseBallKickTest(PlayerObject *, float, float) { return 0; }
