// The actor update's view of the ball object.
#include "prg/match/actors_ball.h"

#include "prg/match/ball.h"
#include "prg/match/geometry.h"
#include "prg/match/records.h"
#include "prg/motion/actor.h"

static_assert(int32_t(MT_BALL_PRED_FRAMES) == int32_t(BALL_PRED_FRAMES));

float   mtBallX() { return ballObject.posX; }
float   mtBallZ() { return ballObject.posZ; }
int32_t mtBallDirection() { return ballObject.direction; }
int32_t mtBallGoalAngle() { return ballObject.goalAngle; }
// The ball step keeps the goal angle for the side of the player who touched
// the ball last (or of the keeper holding it).  A player of the other side
// who is about to play the ball reads "toward goal" as the goal his own side
// attacks: when the kept angle is for the other side, it is worked out from
// the same predicted point toward the other end.  Sides swap ends at half
// time, so the side alone names the end it attacks.
int32_t mtBallGoalAngleFor(int32_t side)
{
    uint8_t r = matchState.ballRefPlayerId;
    if (r == 0 || r == MT_NO_ACTOR)
        r = matchState.ballHolderId;
    if (r >= 1 && r < MOT_ACTOR_COUNT && (motPlayers[r].side != 0) == (side != 0))
        return ballObject.goalAngle;
    float gx = side != 0 ? -13465.0f : 13465.0f;
    return mtAngleTo(ballObject.predX[0], ballObject.predZ[0], gx, 0.0f) & 0xffff;
}

int32_t mtBallContactKind() { return ballObject.contactKind; }
int32_t mtBallKindCountdown() { return ballObject.kindCountdown; }
float   mtBallVertSpeed() { return ballObject.vertSpeed; }

void mtBallPredPoint(int32_t k, float *x, float *y, float *z)
{
    int32_t i = ballPredIndex(k);
    *x = ballObject.predX[i];
    *y = ballObject.predY[i];
    *z = ballObject.predZ[i];
}
