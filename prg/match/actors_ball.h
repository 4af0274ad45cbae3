// The ball and set-piece values the actor update reads.  The ball object and
// the set-piece context are built elsewhere in the match engine; until they
// are, actors_ball_pending.cpp answers from MtBallStandin, which tests fill.
// When the ball lands, its file defines these functions over the ball object
// and the pending file goes.
#pragma once

#include <cstdint>

enum : int32_t { MT_BALL_PRED_FRAMES = 224 };

float    mtBallX();
float    mtBallZ();
int32_t  mtBallDirection();         // Angle16 of travel
int32_t  mtBallGoalAngle();         // from the next predicted point to the goal attacked
int32_t  mtBallContactKind();
int32_t  mtBallKindCountdown();
float    mtBallVertSpeed();
// Predicted point k + 1 frames ahead (k 0-223, clamped).
void     mtBallPredPoint(int32_t k, float *x, float *y, float *z);
// The free kick's kick prompt is active (set-piece context).
int32_t  mtKickPromptActive();

struct MtBallStandin {
    float   posX, posZ;
    int32_t direction;
    int32_t goalAngle;
    int32_t contactKind;
    int32_t kindCountdown;
    float   vertSpeed;
    float   predX[MT_BALL_PRED_FRAMES], predY[MT_BALL_PRED_FRAMES], predZ[MT_BALL_PRED_FRAMES];
    int32_t kickPrompt;
};
extern MtBallStandin mtBallStandin;
// A ball at rest at (x, z): every predicted point there, on the ground.
void mtBallStandinPlace(float x, float z);
