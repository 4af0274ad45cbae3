// Stand-in for the team AI's places at a free kick, until the team AI's
// set-piece positioning is built (it replaces aiFreeKickPositions): a wall
// of at most five defenders in a line 2342 units from the ball toward the
// goal, and everybody else at his place, outside the ball's clear circle.
#include <cmath>

#include "prg/match/ball.h"
#include "prg/match/geometry.h"
#include "prg/match/match.h"
#include "prg/match/setpiece.h"
#include "prg/match/setpiece_local.h"
#include "prg/motion/actor.h"

enum : uint8_t { STATE_WALL = 53, STATE_OFF_PITCH = 255 };

// Wall size by the distance of the spot from the goal it faces.
static int wallSize(float d)
{
    if (d < 6144.0f)
        return 5;
    if (d < 8192.0f)
        return 4;
    return d < 10240.0f ? 3 : 0;
}

// Outside r of the spot, along the line from the spot through him.
static void keepClear(PlayerObject *p, float sx, float sz, float r)
{
    float d2 = mtDistSqF(p->targetX, p->targetZ, sx, sz);
    if (d2 >= r * r)
        return;
    int32_t dir = mtAngleTo(sx, sz, p->targetX, p->targetZ);
    p->targetX = sx + float(mtCosMul(dir, int32_t(r) + 64));
    p->targetZ = sz + float(mtSinMul(dir, int32_t(r) + 64));
}

void aiFreeKickPositions()
{
    uint8_t kid = matchState.kickerId;
    const PlayerObject *t = &motPlayers[spValidId(kid) ? kid : 1];
    float sx = matchState.stoppageX, sz = matchState.stoppageZ;
    float gx = spGoalX(t);
    int32_t dir = mtAngleTo(sx, sz, gx, 0.0f);
    float wx = sx + float(mtCosMul(dir, 2342));
    float wz = sz + float(mtSinMul(dir, 2342));
    int n = wallSize(std::sqrt(mtDistSqF(sx, sz, gx, 0.0f)));
    int defFirst = t->side ? 1 : 12;
    // The n outfield defenders nearest the wall's centre form it.
    uint8_t wall[5];
    int count = 0;
    for (int k = 0; k < n; k++) {
        int best = -1;
        float bestD = 0.0f;
        for (int id = defFirst + 1; id < defFirst + 11; id++) {
            const PlayerObject *q = &motPlayers[id];
            bool taken = false;
            for (int j = 0; j < count; j++)
                taken |= wall[j] == id;
            if (taken || q->actState == STATE_OFF_PITCH || !q->motion->live)
                continue;
            float d = mtDistSqF(q->posX, q->posZ, wx, wz);
            if (best < 0 || d < bestD) {
                best = id;
                bestD = d;
            }
        }
        if (best < 0)
            break;
        wall[count++] = uint8_t(best);
    }
    int32_t across = dir + 0x4000;
    for (int id = 1; id <= 22; id++) {
        PlayerObject *p = &motPlayers[id];
        if (id == t->id)
            continue;
        int slot = -1;
        for (int j = 0; j < count; j++)
            if (wall[j] == id)
                slot = j;
        if (slot >= 0) {
            int32_t off = (2 * slot - (count - 1)) * 80;
            p->targetX = wx + float(mtCosMul(across, off));
            p->targetZ = wz + float(mtSinMul(across, off));
            p->actState = STATE_WALL;
            p->actSub = 0;
            continue;
        }
        if (p->actState == STATE_WALL)
            p->actState = 7;
        p->targetX = p->posX;
        p->targetZ = p->posZ;
        keepClear(p, sx, sz, p->side == t->side ? 384.0f : 2560.0f);
    }
}
