// Who goes for the ball and who is nearest a point.  Per side the match
// keeps the chaser pair (padFocusId: first and second man to the ball), the
// pair of the last nearest-player search (sideChasers, read back by the
// caller at once), the near-ball pair (nearBallGroup) and the goal-lane flag
// of a defending side (noChaserFound).  The searches walk a side in id order
// and keep the two lowest scores; unless a rule says otherwise a lower or
// equal score takes a slot, so of two equal players the later wins.
#include "prg/ai/team/nearest.h"

#include <climits>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"

static const uint8_t kNone = MT_NO_ACTOR;

// ---------------------------------------------------------------------------
// Candidates.

static bool active(const PlayerObject *p) { return aiMotionLive(p); }
static bool training() { return gameSettings.matchType == 5; }

// In training a player in state 255 (left out of the drill) is no candidate
// unless the whole range is inactive or in state 255.
static bool rangeAllOut(int32_t first, int32_t n)
{
    for (int id = first; id < first + n; id++)
        if (active(&motPlayers[id]) && motPlayers[id].actState != ACT_ST_OFF_PITCH)
            return false;
    return true;
}

struct Range {
    int32_t first, count;
    bool    allOut;
};

static Range rangeOf(int32_t side, int32_t withKeeper)
{
    int32_t f = aiFirstIdOfSide(side);
    Range r = {withKeeper ? f : f + 1, withKeeper ? 11 : 10, false};
    r.allOut = training() && rangeAllOut(r.first, r.count);
    return r;
}

static bool candidate(const Range &r, const PlayerObject *p)
{
    if (!active(p))
        return false;
    return !(training() && p->actState == ACT_ST_OFF_PITCH && !r.allOut);
}

// A slot whose player is inactive or not drawn with a full player model is
// emptied; a dropped first takes the second's value.
static void trainingPairCheck(int32_t side)
{
    if (!training())
        return;
    uint8_t *pair = matchState.sideChasers[side];
    auto dead = [](uint8_t id) {
        return id >= 1 && id <= 22 && (!active(&motPlayers[id]) || !mtFlow.actorFullModel(&motPlayers[id]));
    };
    if (dead(pair[1]))
        pair[1] = kNone;
    if (dead(pair[0]))
        pair[0] = pair[1];
}

static int64_t distSqTo(float px, float pz, float x, float z)
{
    return mtDistSq(static_cast<int32_t>(px), static_cast<int32_t>(pz), static_cast<int32_t>(x),
                    static_cast<int32_t>(z));
}
static int64_t distAhead(const PlayerObject *p, int32_t n, float x, float z)
{
    return distSqTo(p->posX + static_cast<float>(n) * p->velX, p->posZ + static_cast<float>(n) * p->velZ, x, z);
}

// The pair of a search: the two lowest scores, lower or equal taking a slot.
struct Pair {
    uint8_t a, b;
    int64_t va, vb;
    void offer(uint8_t id, int64_t v)
    {
        if (v <= va) {
            b = a;
            vb = va;
            a = id;
            va = v;
        } else if (v <= vb) {
            b = id;
            vb = v;
        }
    }
};

static void pairStore(int32_t side, const Pair &p)
{
    matchState.sideChasers[side][0] = p.a;
    matchState.sideChasers[side][1] = p.b;
    trainingPairCheck(side);
}

// Slots start as the first player of the range with the worst score.
static Pair pairStart(const Range &r)
{
    return {static_cast<uint8_t>(r.first), static_cast<uint8_t>(r.first), LLONG_MAX, LLONG_MAX};
}

// ---------------------------------------------------------------------------
// The nearest-pair family.

void aiNearestTwoPlain(int32_t side, float x, float z, int32_t withKeeper, int32_t usePosition)
{
    side = side ? 1 : 0;
    Range r = rangeOf(side, withKeeper);
    Pair pr = pairStart(r);
    for (int id = r.first; id < r.first + r.count; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!active(p))
            continue;
        pr.offer(static_cast<uint8_t>(id),
                 usePosition ? distSqTo(p->posX, p->posZ, x, z) : distSqTo(p->targetX, p->targetZ, x, z));
    }
    pairStore(side, pr);
}

void aiNearestTwoPredicted(int32_t side, float x, float z, int32_t withKeeper)
{
    side = side ? 1 : 0;
    Range r = rangeOf(side, withKeeper);
    Pair pr = pairStart(r);
    for (int id = r.first; id < r.first + r.count; id++)
        if (candidate(r, &motPlayers[id]))
            pr.offer(static_cast<uint8_t>(id), distAhead(&motPlayers[id], 16, x, z));
    pairStore(side, pr);
}

// States in which a player cannot turn to a ball point (44, 70, 53 unless
// sub-state 48).
static bool busyForPoint(const PlayerObject *p)
{
    return p->actState == ACT_ST_THROW_IN || p->actState == ACT_ST_INJURED ||
           (p->actState == ACT_ST_WALL && p->actSub != 48);
}

void aiNearestTwoFiltered(int32_t side, float x, float z, int32_t withKeeper, int32_t type)
{
    side = side ? 1 : 0;
    Range r = rangeOf(side, withKeeper);
    Pair pr = pairStart(r);
    for (int id = r.first; id < r.first + r.count; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!candidate(r, p) || busyForPoint(p) || (p->actState == ACT_ST_TACKLED && (type == 1 || type == 2)))
            continue;
        int64_t v = distAhead(p, 16, x, z);
        uint8_t f = p->outfield;
        if (f == 1 || f == 3 || f == 4 || f == 5 || f == 7) {
            if (type == 3)
                continue;
            if (type == 2)
                v *= 2;
        }
        pr.offer(static_cast<uint8_t>(id), v);
    }
    pairStore(side, pr);
}

uint8_t aiNearestTwoToPoint(int32_t side, float x, float z, int32_t withKeeper)
{
    aiNearestTwoFiltered(side, x, z, withKeeper, 1);
    return matchState.sideChasers[side ? 1 : 0][0];
}

// His own ball reach point: the point the reach search of the actions
// leaves behind, where it finds him meeting the ball.  The frame the search
// returns is not that point: it is the first frame after frame 0 that
// passed the height test, often long before the meeting.
static void reachPoint(PlayerObject *p, float *x, float *z)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    int32_t h = rec ? static_cast<int32_t>(rec->heightCode >> 26) : 32;
    actBallReachFrame(p, p, p->speed, 0, 128, -420 * (148 + h) / 183);
    *x = actReachX();
    *z = actReachZ();
}

void aiNearestTwoToReach(int32_t side, int32_t withKeeper)
{
    side = side ? 1 : 0;
    Range r = rangeOf(side, withKeeper);
    Pair pr = pairStart(r);
    for (int id = r.first; id < r.first + r.count; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!candidate(r, p) || p->actState == ACT_ST_TACKLED || p->actState == ACT_ST_WALL)
            continue;
        float x, z;
        reachPoint(p, &x, &z);
        pr.offer(static_cast<uint8_t>(id), distSqTo(p->posX, p->posZ, x, z));
    }
    pairStore(side, pr);
}

void aiNearestTwoFacing(const PlayerObject *excluded, int32_t side, float x, float z, int32_t withKeeper)
{
    side = side ? 1 : 0;
    Range r = rangeOf(side, withKeeper);
    Pair pr = pairStart(r);
    for (int id = r.first; id < r.first + r.count; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!candidate(r, p) || p->actState == ACT_ST_TACKLED || p->actState == ACT_ST_WALL || p == excluded ||
            (p->aiBehaviour == 1 && id == aiScratch.cornerPostDefenderId))
            continue;
        int64_t d = 128 - mtAngleDiff8(ballObject.direction, mtAngleTo(p->posX, p->posZ, x, z));
        int64_t v = distAhead(p, 16, x, z) + 256 * d * d;
        // Only a new best reaches the pair; it pushes the old best down.
        if (v <= pr.va) {
            pr.b = pr.a;
            pr.vb = pr.va;
            pr.a = static_cast<uint8_t>(id);
            pr.va = v;
        }
    }
    pairStore(side, pr);
}

uint8_t aiFindChasers(int32_t side, float x, float z, int32_t dir, int32_t tolerance, uint32_t limitSq)
{
    side = side ? 1 : 0;
    Range r = rangeOf(side, 1);
    Pair pr = {kNone, kNone, LLONG_MAX, LLONG_MAX};
    for (int id = r.first; id < r.first + r.count; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!candidate(r, p) || id == matchState.ballOwnerId)
            continue;
        int64_t d = distSqTo(p->posX, p->posZ, x, z);
        if (d >= static_cast<int64_t>(limitSq))
            continue;
        int32_t bearing = mtAngleTo(x, z, p->posX + 4.0f * p->velX, p->posZ + 4.0f * p->velZ);
        int32_t diff = mtAngleDiff8(bearing, dir);
        bool placed = (d < 65536 && diff < 40) || (d < 262144 && diff < 24) || (d < 589824 && diff < 12) ||
                      diff <= tolerance;
        if (placed)
            pr.offer(static_cast<uint8_t>(id), d);
    }
    pairStore(side, pr);
    return matchState.sideChasers[side][0];
}

void aiFindNearestOfSide(const PlayerObject *player, float x, float z, int32_t withKeeper, int32_t mode)
{
    int32_t side = aiSide(player);
    Range r = rangeOf(side, withKeeper);
    Pair pr = {kNone, kNone, LLONG_MAX, LLONG_MAX};
    for (int id = r.first; id < r.first + r.count; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!candidate(r, p) || p->actState == ACT_ST_TACKLED || p->actState == ACT_ST_WALL)
            continue;
        if ((mode == 0 || mode == 3) && p == player)
            continue;
        if (mode == 2 && id != aiSecondToBall(side) &&
            !((p->actState == ACT_ST_RUN_TO_TARGET || p->actState == ACT_ST_RUN_IN) && p != player &&
              id != aiNearestToBall(side)))
            continue;
        if (mode == 3 && distSqTo(p->posX, p->posZ, ballObject.predX[8], ballObject.predZ[8]) >= 262144 &&
            aiChaseGrade(p, 0) == 0)
            continue;
        pr.offer(static_cast<uint8_t>(id), mode == 4 ? distSqTo(p->posX, p->posZ, x, z) : distAhead(p, 16, x, z));
    }
    pairStore(side, pr);
}

// ---------------------------------------------------------------------------
// The near-ball pair.

void aiNearBallUpdate(int32_t firstId)
{
    int32_t side = aiSide(&motPlayers[firstId]);
    uint8_t *g = matchState.nearBallGroup[side];
    g[0] = g[1] = kNone;
    for (int id = firstId; id < firstId + 10; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!active(p) || id == aiNearestToBall(side) || id == aiSecondToBall(side))
            continue;
        int64_t d64 = distSqTo(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]);
        uint32_t d = static_cast<uint32_t>(d64 > 0xffffffffLL ? 0xffffffffLL : d64);
        p->ballDistSq = d;
        if (d >= 262144u)
            continue;
        if (g[0] == kNone || d < motPlayers[g[0]].ballDistSq) {
            g[1] = g[0];
            g[0] = static_cast<uint8_t>(id);
        } else if (g[1] == kNone || d < motPlayers[g[1]].ballDistSq) {
            g[1] = static_cast<uint8_t>(id);
        }
    }
}
