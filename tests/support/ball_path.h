// A ball path for the keeper and ball tests: the 224 entries of the ball's
// predicted path filled as a straight or a ballistic flight from the ball's
// position, with the ball's own speed and direction to match, and the touch
// facts the keeper rules read (touch counter, contact kind and the one
// before it, last toucher).
#pragma once

#include <cmath>
#include <cstdint>

#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"

struct BallPath {
    float x = 0.0f, y = 0.0f, z = 0.0f;     // where the ball is now (y negative up)
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;  // PitchUnits per frame
    float gravity = 0.0f;                    // added to vy every frame (positive pulls down)
    int32_t speed = -1;                      // BallObject.speed; -1: from the velocity
};

// Fills the ball and its predicted path: entry i is the ball i + 1 frames on.
inline void ballPathSet(const BallPath &p)
{
    BallObject &b = ballObject;
    b.posX = p.x;
    b.posY = p.y;
    b.posZ = p.z;
    int32_t speed = p.speed >= 0 ? p.speed : static_cast<int32_t>(std::sqrt(p.vx * p.vx + p.vz * p.vz) * 256.0f);
    b.speed = speed;
    b.direction = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, p.vx * 64.0f, p.vz * 64.0f));
    b.prevDirection = b.direction;
    b.vertSpeed = p.vy * 256.0f;
    float x = p.x, y = p.y, z = p.z, vy = p.vy;
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        x += p.vx;
        vy += p.gravity;
        y += vy;
        if (y > 0.0f)
            y = 0.0f;
        z += p.vz;
        b.predX[i] = x;
        b.predY[i] = y;
        b.predZ[i] = z;
        b.predSpeed[i] = speed;
        b.predDirection[i] = b.direction;
        b.predVert[i] = static_cast<int32_t>(vy * 256.0f);
    }
}

// The touch facts: frames since the touch, the contact kind and the one
// before it, the last toucher (255 none) and the one before him.
inline void ballPathTouch(int16_t touchCounter, uint16_t kind, uint16_t prevKind, uint8_t lastToucher,
                          uint8_t prevToucher = 255)
{
    matchState.touchCount = touchCounter;
    ballObject.contactKind = kind;
    for (uint16_t &k : ballObject.contactKindHistory)
        k = 255;
    ballObject.contactKindHistory[0] = prevKind;
    for (uint8_t &id : matchState.lastTouchers)
        id = 255;
    matchState.lastTouchers[0] = lastToucher;
    matchState.lastTouchers[1] = prevToucher;
}
