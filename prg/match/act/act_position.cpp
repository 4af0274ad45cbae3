// Position classes: the player's position code or the role byte of the
// active strategy reduced to three classes (0 back, 1 middle, 2 front), and
// single entries of the per-player strategy setting bytes.
#include "prg/match/strike/act_kick.h"
#include "prg/motion/actor.h"

uint8_t actPositionCode(const PlayerObject *player) { return player->positionCode; }

uint8_t actPositionClass(const PlayerObject *player)
{
    switch (player->positionCode) {
    case 1: case 2: case 8: return 0;
    case 4: case 5: case 6: return 2;
    default: return 1;   // 3, 7, and 0 or any code above 8
    }
}

uint8_t actPositionClassOrTactic(const PlayerObject *player, int32_t useTactic)
{
    if ((useTactic & 0xff) == 0)
        return actPositionClass(player);
    uint8_t r = player->tacticRole;
    return r == 0 || r == 2 ? r : 1;
}

int32_t actPlayerFlagSet(const PlayerObject *player, int32_t n)
{
    uint32_t k = static_cast<uint32_t>(n) & 0xffu;
    return k < 9 && player->tacticSettings[k] != 0 ? 1 : 0;
}
