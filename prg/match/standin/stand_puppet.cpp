// The puppet shared by the stand-in action states, and their call record.
#include "prg/match/core/actors_ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/standin/stand_states.h"
#include "prg/motion/actor.h"

MtStandCalls mtStandCalls;

void mtStandCallsClear() { mtStandCalls = MtStandCalls{}; }

void mtStandNote(MtStandFamily family, const char *name, const PlayerObject *player)
{
    // An out-of-range family is counted under MT_FAMILY_NONE, so the index stays inside the array.
    mtStandCalls.calls[family < MT_FAMILY_COUNT ? family : MT_FAMILY_NONE] += 1;
    mtStandCalls.lastFamily = family;
    mtStandCalls.lastCode = player->actState;
    mtStandCalls.lastActor = player->id;
    mtStandCalls.lastName = name;
}

// A jog: 20 units a frame at the 60 Hz divisor.
static const float kPuppetSpeed = 5120.0f;

void mtPuppetStep(PlayerObject *player)
{
    player->facing = static_cast<uint16_t>(mtAngleTo(player->posX, player->posZ, mtBallX(), mtBallZ()));
    float d2 = mtDistSqF(player->posX, player->posZ, player->targetX, player->targetZ);
    // Within 64 units he counts as arrived; he stops but still gets his move step.
    if (d2 < 64.0f * 64.0f) {
        player->speed = 0;
        mtPlayerMoveStep(player);
        return;
    }
    float divisor = gameSettings.speedDivisor > 0.0f ? gameSettings.speedDivisor : 256.0f;
    // The speed that would cover the remaining distance in one frame. At divisor 256 it is at
    // least 64 * 256 = 16384, so the 5120 jog applies; it can limit him only below divisor 80.
    float reach = mtSqrt(d2) * divisor;
    player->heading = static_cast<uint16_t>(mtAngleTo(player->posX, player->posZ, player->targetX, player->targetZ));
    player->speed = static_cast<int32_t>(reach < kPuppetSpeed ? reach : kPuppetSpeed);
    mtPlayerMoveStep(player);
}
