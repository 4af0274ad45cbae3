// Test helper: the ball at rest at (x, z), at height y (the ground: -28),
// with every predicted point there.
#pragma once

#include "prg/match/ball/ball.h"

inline void ballTestPlace(float x, float z, float y = -28.0f)
{
    ballObject.posX = ballObject.prevPosX = x;
    ballObject.posY = ballObject.prevPosY = y;
    ballObject.posZ = ballObject.prevPosZ = z;
    ballObject.state = BALL_REST;
    ballObject.speed = 0;
    ballObject.vertSpeed = 0.0f;
    for (int32_t i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = x;
        ballObject.predY[i] = y;
        ballObject.predZ[i] = z;
        ballObject.predSpeed[i] = 0;
    }
}

// The ball rolling on the ground along x from (x0, z) by dx a frame, its
// prediction on the same line.
inline void ballTestRoll(float x0, float z, float dx)
{
    uint16_t dir = dx < 0 ? 0x8000 : 0;
    for (int32_t f = 0; f < BALL_PRED_FRAMES; f++) {
        ballObject.predX[f] = x0 + dx * static_cast<float>(f + 1);
        ballObject.predY[f] = -28.0f;
        ballObject.predZ[f] = z;
        ballObject.predSpeed[f] = 2048;
        ballObject.predDirection[f] = dir;
        ballObject.predVert[f] = 0;
    }
    ballObject.posX = x0;
    ballObject.posZ = z;
    ballObject.posY = -28.0f;
    ballObject.direction = dir;
    ballObject.speed = 2048;
    ballObject.vertSpeed = 0.0f;
}
