// The actor update's view of the ball object.
#include "prg/match/actors_ball.h"

#include "prg/match/ball.h"

static_assert(int32_t(MT_BALL_PRED_FRAMES) == int32_t(BALL_PRED_FRAMES));

float   mtBallX() { return ballObject.posX; }
float   mtBallZ() { return ballObject.posZ; }
int32_t mtBallDirection() { return ballObject.direction; }
int32_t mtBallGoalAngle() { return ballObject.goalAngle; }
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
