// The actor update's view of the ball object.
#include "prg/match/core/actors_ball.h"

#include "prg/match/ball/ball.h"

static_assert(int32_t(MT_BALL_PRED_FRAMES) == int32_t(BALL_PRED_FRAMES));

float   mtBallX() { return ballObject.posX; }
float   mtBallZ() { return ballObject.posZ; }
int32_t mtBallDirection() { return ballObject.direction; }
int32_t mtBallGoalAngle() { return ballObject.goalAngle; }
// The ball step keeps, beside the goal angle for the side of the player who
// touched the ball last (or of the ball's holder when nobody is), the angle from the
// same point toward the goal each side attacks.  A player about to play a
// ball the other side touched last reads "toward goal" as the goal his own
// side attacks.  Sides swap ends at half time, so the side alone names the
// end it attacks.
int32_t mtBallGoalAngleFor(int32_t side) { return ballObject.sideGoalAngle[side != 0 ? 1 : 0]; }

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
