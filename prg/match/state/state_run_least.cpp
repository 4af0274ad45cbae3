// The least of the player actions' services that the running and dribbling
// states ask for and that no routine of the player actions provides: each
// does only what these states need of it.  Beside them, the AI-target and
// pitch-return helpers and the latch of the second dash bit.
#include <cstdlib>

#include "prg/match/state/st_ball.h"
#include "prg/match/core/act_states.h"

using namespace stb;

int32_t actAutoRunToBall(PlayerObject *player, int32_t angle)
{
    PlayerObject *p = player;
    if (owns(p))
        return 1;
    // A loose ball he is his side's first to, while the stick (if any)
    // points within an eighth of a turn of the reach point.
    if (matchState.ballOwnerId != 0 || matchState.padFocusId[p->side & 1][0] != p->id)
        return 0;
    return !stick() || d8(stickAngle(p), angle) <= 32 ? 1 : 0;
}

int32_t actMoveEndCheck(PlayerObject *player)
{
    if (owns(player) || !finished(player))
        return 0;
    return actGoForLooseBall(player) != 0 ? 1 : 0;
}

void actDribbleSessionReset(PlayerObject *player)
{
    player->act.looseBallChase = 0;
    player->act.kickBonus = 0;
}

namespace {
float clampF(float v, float limit) { return v < -limit ? -limit : (v > limit ? limit : v); }
}  // namespace

float actTargetAheadClamped(PlayerObject *player)
{
    float x = player->posX + 32.0f * player->velX;
    float z = player->posZ + 32.0f * player->velZ;
    x = clampF(x, 13449.0f);
    z = clampF(z, 8713.0f);
    player->targetX = x;
    player->targetZ = z;
    return x;
}

void actReturnToPitch(PlayerObject *player)
{
    PlayerObject *p = player;
    bool wide = std::abs(p->posZ) >= 8985.0f;
    if ((!wide && std::abs(p->posX) < 13721.0f) || owns(p) || (p->actState == ACT_ST_FREE_RUN && p->actSub == 48) ||
        (p->actState == ACT_ST_SCENE_WALK && p->actSub == 30))
        return;
    int32_t a = wide ? angleTo(p, p->posX, 0.0f) : angleTo(p, 0.0f, p->posZ);
    if (d8(p->heading, a) > 64)
        enter(p, ACT_ST_SCENE_WALK, 30);
}

void actHoldSprintButton(PlayerObject *player)
{
    PlayerObject *p = player;
    if (p->inputPressed & ACT_IN_MOD_B) {
        p->act.sprintHoldFrames = 6;
        return;
    }
    if ((p->inputHeld & ACT_IN_MOD_B) && (gameSettings.matchFrame & 1u))
        p->act.sprintHoldFrames += 1;
    if (p->act.sprintHoldFrames != 0) {
        p->inputHeld |= ACT_IN_MOD_B;
        if (d8(mtPlayerFacingOctant(p), p->facing) < 14)
            p->act.sprintHoldFrames -= 1;
    }
}
