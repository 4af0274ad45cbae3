// Stand-ins for operations the set-piece decisions call that the on-ball AI,
// the team AI and the player actions build (each says what replaces it).
#include "prg/match/ball.h"
#include "prg/match/match.h"
#include "prg/match/setpiece_local.h"
#include "prg/motion/actor.h"

// Replaced by aiFindChasers(side, ball, facing, 48, 16777216): here the
// side's nearest player to the ball other than the taker (the chasers found
// last by aiNearestTwoToPoint).
uint8_t spFindChaserFirst(const PlayerObject *taker)
{
    const uint8_t *c = matchState.sideChasers[taker->side ? 1 : 0];
    for (int i = 0; i < 2; i++)
        if (spValidId(c[i]) && c[i] != taker->id)
            return c[i];
    return MT_NO_ACTOR;
}

// Replaced by the team's TeamTactics set-piece pass tendency byte, which the
// record does not carry yet: a middling tendency.
int32_t spSetPiecePassTendency(int32_t) { return 50; }

// Replaced by cpuReceiverOfKind(team, 6): the first of the two players
// aiNearestTwoToPoint found.
uint8_t spReceiverOfKind(const PlayerObject *taker, int32_t)
{
    uint8_t r = matchState.sideChasers[taker->side ? 1 : 0][0];
    return spValidId(r) && r != taker->id ? r : 0;
}

// Replaced by actKickSpinDefault(player, aim, 0) of the player actions: no
// curl.
void spKickSpinDefault(PlayerObject *, int32_t, int32_t)
{
    ballObject.curveCount = 0;
}
