// Stand-ins of player-action services the on-ball decisions read; the
// action states will build them in prg/match/act under these names, and
// this file goes then.
#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball_pending.h"
#include "prg/match/match_random.h"

// Replaced by the action states' technique check: the flag or a high skill
// passes, else one draw.
int32_t actTechniqueCheck(const PlayerObject *p)
{
    int32_t a = aiA(p, 10, 0), b = aiA(p, 9, 17);
    if (aiF(p, 7, 29) || a >= 90 || b >= 90)
        return 1;
    return mtRandomPercent(static_cast<int16_t>((a > b ? a : b) - 40));
}

// Replaced by the motion tables' hold set.
int32_t actMotionInHoldSet(const PlayerObject *p)
{
    switch (p->motion->motionId) {
    case 43:
    case 56:
    case 57:
    case 58:
    case 70:
    case 74: return 1;
    default: return 0;
    }
}
