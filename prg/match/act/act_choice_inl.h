// The shared terms of the next-action chooser's contexts: the kick codes and
// the entered codes a choice can answer, and the button choice with the
// player's interception decision.
#pragma once

#include <cstdint>

#include "prg/match/act/act.h"

namespace actc {

// States a kick button asks for.
inline bool isKickCode(int32_t r) { return r == 4 || r == 5 || r == 6 || r == 8 || r == 9 || r == 10; }
// States the choice or the reception chooser has already entered.
inline bool isEnteredCode(int32_t r)
{
    switch (r) {
    case 12: case 13: case 30: case 31: case 32: case 33: case 34: case 36: case 37:
    case 38: case 39: case 40: case 41: case 42: case 55: case 66: case 68:
        return true;
    default:
        return false;
    }
}
inline int32_t choice(PlayerObject *p) { return actButtonActionChoice(p, actShouldIntercept(p)); }

}  // namespace actc
