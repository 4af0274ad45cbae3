// Stand-in for the ball object and the set-piece context as the actor update
// reads them (see actors_ball.h).  Deleted when those records are built.
#include "prg/match/actors_ball.h"

MtBallStandin mtBallStandin;

static int32_t predIndex(int32_t k) { return k < 0 ? 0 : k >= MT_BALL_PRED_FRAMES ? MT_BALL_PRED_FRAMES - 1 : k; }

float   mtBallX() { return mtBallStandin.posX; }
float   mtBallZ() { return mtBallStandin.posZ; }
int32_t mtBallDirection() { return mtBallStandin.direction; }
int32_t mtBallGoalAngle() { return mtBallStandin.goalAngle; }
int32_t mtBallContactKind() { return mtBallStandin.contactKind; }
int32_t mtBallKindCountdown() { return mtBallStandin.kindCountdown; }
float   mtBallVertSpeed() { return mtBallStandin.vertSpeed; }
int32_t mtKickPromptActive() { return mtBallStandin.kickPrompt; }

void mtBallPredPoint(int32_t k, float *x, float *y, float *z)
{
    int32_t i = predIndex(k);
    *x = mtBallStandin.predX[i];
    *y = mtBallStandin.predY[i];
    *z = mtBallStandin.predZ[i];
}

void mtBallStandinPlace(float x, float z)
{
    mtBallStandin.posX = x;
    mtBallStandin.posZ = z;
    for (int32_t i = 0; i < MT_BALL_PRED_FRAMES; i++) {
        mtBallStandin.predX[i] = x;
        mtBallStandin.predY[i] = -28.0f;
        mtBallStandin.predZ[i] = z;
    }
}
