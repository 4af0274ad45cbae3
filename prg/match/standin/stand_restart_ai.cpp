// The restart placement the match uses without the team AI (the table
// defaults of MtTeamAiService's restart entries): a corner crowds the
// attacked penalty area, a goal kick clears the kicking team's area, a
// penalty puts everybody outside the area, a free kick gets a wall of up to
// five in a line 2342 units from the ball; the other entries do nothing.
#include <cmath>

#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/restart/restart_phases_local.h"
#include "prg/match/restart/setpiece_local.h"
#include "prg/match/standin/stand_states.h"
#include "prg/motion/actor.h"


static float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }


// At a corner
// both sides' outfield players crowd the attacked penalty area, the
// defending keeper on his line, the attacking keeper in his own half; at a
// goal kick everybody stays where he is.
void standRestartPlaceAll()
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_CORNER)
        return;
    const PlayerObject *t = rpTaker();
    float gx = sgn(matchState.stoppageX) * 13465.0f;
    float in = -sgn(gx);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (id == t->id || p->actState == ACT_ST_OFF_PITCH)
            continue;
        if (p->outfield == 0) {
            bool defending = (p->side & 1) != (t->side & 1);
            p->targetX = defending ? gx + in * 128.0f : -gx * 0.7f;
            p->targetZ = 0.0f;
            continue;
        }
        int k = (id - 1) % 11;
        p->targetX = gx + in * float(1400 + (k % 4) * 900);
        p->targetZ = float((k % 5) - 2) * 1400.0f + (p->side ? 350.0f : -350.0f);
    }
}


// At a goal kick everybody in the kicking team's penalty area leaves it
// toward the halfway line.
void standGoalKickPlaceAll()
{
    float s = sgn(matchState.stoppageX);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (id == matchState.kickerId || p->actState == ACT_ST_OFF_PITCH)
            continue;
        p->targetX = p->posX;
        p->targetZ = p->posZ;
        if (p->outfield == 0 && (p->side ? -1.0f : 1.0f) == -s) {
            p->targetX = s * 12800.0f;
            p->targetZ = 0.0f;
        } else if (s * p->posX > 8800.0f) {
            p->targetX = s * 8800.0f;
        }
    }
}

// At a penalty the keepers on their goal
// lines, everybody else outside the area and 1000 units from the spot.
void standPenaltyPlaceAll()
{
    float gx = sgn(ballObject.posX) * 13465.0f;
    float s = sgn(gx);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (id == matchState.kickerId || p->actState == ACT_ST_OFF_PITCH)
            continue;
        if (p->outfield == 0) {
            p->targetX = (p->side ? 1.0f : -1.0f) * 13337.0f;
            p->targetX = std::fabs(p->targetX - gx) < 1000.0f ? gx - s * 128.0f : p->targetX;
            p->targetZ = 0.0f;
            continue;
        }
        int k = (id - 1) % 11;
        p->targetX = s * (8600.0f - float(k % 3) * 400.0f);
        p->targetZ = float(k - 5) * 700.0f;
    }
}

// Wall size by the distance of the spot from the goal it faces.
static int standWallSize(float d)
{
    if (d < 6144.0f)
        return 5;
    if (d < 8192.0f)
        return 4;
    return d < 10240.0f ? 3 : 0;
}

// Outside r of the spot, along the line from the spot through him.
static void standKeepClear(PlayerObject *p, float sx, float sz, float r)
{
    float d2 = mtDistSqF(p->targetX, p->targetZ, sx, sz);
    if (d2 >= r * r)
        return;
    int32_t dir = mtAngleTo(sx, sz, p->targetX, p->targetZ);
    p->targetX = sx + float(mtCosMul(dir, int32_t(r) + 64));
    p->targetZ = sz + float(mtSinMul(dir, int32_t(r) + 64));
}

void standFreeKickPlaceAll()
{
    uint8_t kid = matchState.kickerId;
    const PlayerObject *t = &motPlayers[spValidId(kid) ? kid : 1];
    float sx = matchState.stoppageX, sz = matchState.stoppageZ;
    float gx = spGoalX(t);
    int32_t dir = mtAngleTo(sx, sz, gx, 0.0f);
    float wx = sx + float(mtCosMul(dir, 2342));
    float wz = sz + float(mtSinMul(dir, 2342));
    int n = standWallSize(std::sqrt(mtDistSqF(sx, sz, gx, 0.0f)));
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
            if (taken || q->actState == ACT_ST_OFF_PITCH || !q->motion->live)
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
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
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
            p->actState = ACT_ST_WALL;
            p->actSub = 0;
            continue;
        }
        if (p->actState == ACT_ST_WALL)
            p->actState = ACT_ST_RUN_TO_TARGET;
        p->targetX = p->posX;
        p->targetZ = p->posZ;
        standKeepClear(p, sx, sz, p->side == t->side ? 384.0f : 2560.0f);
    }
}
