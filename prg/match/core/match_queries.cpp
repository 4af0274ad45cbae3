#include "prg/match/core/match_queries.h"

#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"

uint8_t mtOwnTeamFirstId(uint32_t id) { return id < 12 ? 1 : 12; }

uint8_t mtOtherTeamFirstId(uint32_t id) { return id < 12 ? 12 : 1; }

int32_t mtAbilityScale(int32_t v, int32_t floor)
{
    if (v <= floor)
        return 0;
    return (v - floor) * 100 / (100 - floor);
}

int32_t mtPlayerControlLevel(const PlayerObject *player)
{
    uint8_t id = player->id;
    bool inPlay = matchState.ballOwnerId == id || matchState.padFocusId[player->side ? 1 : 0][0] == id;
    if (inPlay && player->cpuCapable == 1)
        return 1;
    uint8_t slot = mtPadSlotDriving(id);
    if (player->cpuCapable == 2 || slot == MT_PAD_NO_SLOT)
        return 0;
    return mtPadSlots[slot].switchStyle == 0 ? 2 : 1;
}

// The action code's durations are written for 60 frames per second and
// scale at 50; the game-speed option (mtGameSpeedGet) is a different thing.
int32_t mtFrameRateMode() { return gameSettings.frameRateMode == 1 ? 1 : 0; }

// The posed bones are not kept with the match records yet; the body's
// facing is what the bone's axis gives for an upright pose.
int32_t mtBoneFacing(const PlayerObject *player, int32_t) { return player->facing; }
