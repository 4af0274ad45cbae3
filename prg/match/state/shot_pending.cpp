// Stand-ins for the kicking states' shared checks, kick-flight solvers and
// small shared tests, which are built beside the shot and the cross: the
// shared kicking-state checks and flight routines replace every one of
// them; delete this file then.
#include "prg/match/state/st_shot.h"

#include "prg/motion/actor.h"

// Never breaks off, no leg contact, no feint.
int32_t actMayBreakToBall(PlayerObject *) { return 0; }
int32_t actKickBodyContact(PlayerObject *) { return 0; }
int32_t actKickFeintCheck(PlayerObject *, int32_t) { return 0; }
// Lift 2 below 2048 units, else one per base units, at most 28.
int32_t actKickLiftForDistance(PlayerObject *, int32_t distance, int32_t base)
{
    if (distance < 0x800)
        return 2;
    int32_t l = distance / (base > 0x80 ? base : 0x80) + 2;
    return l > 28 ? 28 : l;
}
// A speed that grows with the distance above the arrival speed.
int32_t actKickSpeedForDistance(PlayerObject *, int32_t distance, int32_t arrivalSpeed, int32_t)
{
    int32_t v = arrivalSpeed + 256 + 2 * distance;
    return v < 0xff00 ? v : 0xff00;
}
// Every pair of team-mates rates 50.
int32_t actTeammatePairValue(const PlayerObject *a, const PlayerObject *b)
{
    return a == b || a->team > 1 || a->team != b->team ? 0 : 50;
}
// Nobody runs on after a kick.
int32_t actRunOnAfterKick(PlayerObject *) { return 0; }
