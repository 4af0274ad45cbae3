// Reach plans and the ball-reach search.
//
// The search walks the ball's 224-frame prediction from the present frame
// with a stride that shrinks as the player gets close and accepts the first
// frame he can reach at the given speed with the ball low enough to play.
// It leaves the frame in BallObject reachFrame and the point in the
// prediction's scratch position (the reach point).  A reach plan keeps that
// answer per player, stamped with the match frame, so that the following
// frames (and other players) need not search again.
#include <cstdlib>
#include <cstring>

#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"

static int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
static int32_t tI(float v) { return static_cast<int32_t>(v); }

// ---------------------------------------------------------------------------
// Reach point.

float actReachX() { return ballObject.scratch.posX; }
float actReachY() { return ballObject.scratch.posY; }
float actReachZ() { return ballObject.scratch.posZ; }

void actReachPointSet(float x, float y, float z)
{
    ballObject.scratch.posX = x;
    ballObject.scratch.posY = y;
    ballObject.scratch.posZ = z;
}

// ---------------------------------------------------------------------------
// Reach plans.

ReachPlan *actReachPlanOf(const PlayerObject *player)
{
    int32_t col = player->id - (player->id >= 12 ? 12 : 1);
    if (col < 0 || col > 10)
        col = 0;
    return &matchState.reachPlans[player->team & 1][col];
}

static void pointOut(float out[3])
{
    out[0] = ballObject.scratch.posX;
    out[1] = ballObject.scratch.posY;
    out[2] = ballObject.scratch.posZ;
}

int32_t actStoreReachPlan(PlayerObject *player)
{
    ReachPlan *r = actReachPlanOf(player);
    r->claim = 0;
    pointOut(r->ownPoint);
    pointOut(r->sharedPoint);
    r->stamp = static_cast<int32_t>(gameSettings.matchFrame);
    r->ownFrame = r->sharedFrame = ballObject.reachFrame;
    return 1;
}

void actStampReachPlan(PlayerObject *player)
{
    ReachPlan *r = actReachPlanOf(player);
    r->claim = 0;
    r->stamp = static_cast<int32_t>(gameSettings.matchFrame);
    r->ownFrame = ballObject.reachFrame;
}

void actSetSharedReachPoint(PlayerObject *player, float x, float y, float z, uint16_t frame)
{
    ReachPlan *r = actReachPlanOf(player);
    r->claim = 0;
    r->sharedPoint[0] = x;
    r->sharedPoint[1] = y;
    r->sharedPoint[2] = z;
    r->sharedFrame = frame;
}

void actClearReachPlan(PlayerObject *player)
{
    ReachPlan *r = actReachPlanOf(player);
    r->claim = 255;
    r->reachLatch = 255;
}

// At kick-off nobody has a plan: every point reads x 0x7fff ("none saved"),
// so the first fresh point is always taken instead of the centre spot a
// zeroed record would hold.
void actReachPlansReset()
{
    for (auto &side : matchState.reachPlans)
        for (ReachPlan &r : side) {
            r = ReachPlan{};
            r.claim = 255;
            r.reachLatch = 255;
            r.ownPoint[0] = r.sharedPoint[0] = 0x7fff;
        }
}

void actClearCountdowns(PlayerObject *player)
{
    player->act.reachMark = 0;
    player->runGaitFrames = 0;
}

static uint8_t agedFrame(int32_t f)
{
    if (f <= 0)
        return 1;
    if (f >= 224)
        return 223;
    return static_cast<uint8_t>(f);
}

int32_t actLoadReachPlan(PlayerObject *owner, PlayerObject *asker)
{
    ReachPlan *r = actReachPlanOf(owner);
    bool self = owner == asker;
    int32_t limit = 10;
    if (self) {
        if (matchState.ballOwnerId == owner->id)
            limit = 3;
        else {
            uint32_t d = static_cast<uint32_t>(
                mtDistSq(tI(owner->posX), tI(owner->posZ), tI(ballObject.predX[0]), tI(ballObject.predZ[0])));
            limit = d < 0x90000u ? 3 : 6;
        }
    }
    int32_t age = std::abs(static_cast<int32_t>(gameSettings.matchFrame) - r->stamp);
    const float *pt = self ? r->ownPoint : r->sharedPoint;
    actReachPointSet(pt[0], pt[1], pt[2]);
    if (age <= limit && r->claim != 255) {
        ballObject.reachFrame = agedFrame((self ? r->ownFrame : r->sharedFrame) - age);
        return 1;
    }
    ballObject.reachFrame = agedFrame(r->sharedFrame - age);
    return 0;
}

// ---------------------------------------------------------------------------
// Ball-reach search.

enum : int32_t { LAST_FRAME = 223 };

struct ReachSearch {
    PlayerObject *p;
    int32_t kind, latched, len, minHeight, e, t;
    int32_t f, x, y, z, G, E, w, I, dsq;
    int32_t extraReach;     // reach added to the run's length at each frame
    int32_t lowest;         // the highest point (most negative y) he plays the ball at
    int32_t overHead;       // over his head: skipped when the ball comes from behind
    int32_t result;         // the first frame within reach, 0 while none
    bool kind0Latched;      // kind 0 once latched ignores where the ball comes from
};


// Ends the search at the player's arrival frame at the examined point.
static int32_t arrivalExit(ReachSearch &s)
{
    if (ballObject.reachHeight == 0)
        ballObject.reachHeight = s.y;
    int32_t dist = static_cast<int32_t>(mtSqrt(static_cast<float>(s.dsq)));
    int32_t n = dist / s.len;
    if (n > LAST_FRAME)
        n = LAST_FRAME;
    ballObject.reachFrame = static_cast<uint8_t>(n);
    return n;
}

// Frame filters of kinds 6 and above: 1 evaluates, 0 skips.
static bool kind6Rule(const ReachSearch &s, int32_t g, int32_t a)
{
    int32_t bc = ballObject.kindCountdown;
    if (bc > s.f + 32)
        return false;
    if (bc <= s.f + g)
        return true;
    return d8(s.p->aimDir, a) < 4;
}

static bool frameFilter(const ReachSearch &s, int32_t g, float px, float pz)
{
    const PlayerObject *p = s.p;
    int32_t a = mtAngleTo(p->posX, p->posZ, px, pz);
    switch (s.kind) {
    case 6: return kind6Rule(s, g, a);
    case 10:
        if (d8(ballObject.direction, a) <= 32)
            return true;
        return !(ballObject.kindCountdown > s.f + g);
    case 11:
        if (d8(p->aimDir, a) < 96)
            return d8(p->facing, a) < 32;
        return true;
    case 32: {
        int32_t w = ballObject.predSpeed[s.f];
        if (w > p->topSpeed)
            return false;
        if (s.f >= 32 && w < 5376)
            return true;
        if (tI(ballObject.predY[s.f]) < actScaleByHeight(p, -160) && ballObject.predVert[s.f] < 0)
            return false;
        if (matchState.sideDefending[p->team & 1] == 1)
            return true;
        return kind6Rule(s, g, a);
    }
    default: return true;
    }
}

// The kind-2 rules (also the tail of kinds 3 and 8).  1 returns, 0 skips.
static bool kind2Rules(const ReachSearch &s, bool slow, bool behind)
{
    int32_t tc = matchState.touchCount;
    if (s.G > 9561) {
        if (s.w <= 8192)
            return true;
        if (static_cast<int64_t>(s.e) < static_cast<int64_t>(s.dsq) + 262144 && tc >= 40 && s.w <= 12288)
            return true;
    }
    int32_t k = actFramesForSpeed(25 - actAbility(s.p, 7, 14, 20) / 20);
    // The ball 16 frames on, clamped to the last entry of the prediction.
    if (tc >= k && ballObject.predY[ballPredIndex(s.f + 16)] + 16.0f < matchState.contactPointY)
        return true;
    return behind || slow || s.w <= 5120;
}

static bool kind3Rules(const ReachSearch &s, bool slow, bool behind)
{
    if (s.p->act.contactZ1 > 3072.0f || s.e < 4194304)
        return true;
    return kind2Rules(s, slow, behind);
}

// The latched rules by kind at a reachable frame: 1 returns, 0 skips.
static bool latchedAccept(const ReachSearch &s, bool slow, bool behind)
{
    int32_t vs = ballObject.predVert[s.f];
    switch (s.kind) {
    case 1: {
        int32_t dist = static_cast<int32_t>(mtSqrt(static_cast<float>(s.dsq)));
        int32_t v = static_cast<int32_t>(static_cast<float>(dist) * gameSettings.speedDivisor) / (s.f + 1);
        if (s.w < 4096 || (v < 4352 - 12 * s.t && s.w < 9216))
            return true;
        if (std::abs(vs) > 12032)
            return true;
        return slow || behind;
    }
    case 2: return kind2Rules(s, slow, behind);
    case 3: return kind3Rules(s, slow, behind);
    case 5:
        if (slow || behind)
            return true;
        if (matchState.touchCount < 96)
            return false;
        if (s.dsq > 147456 && s.y >= actScaleByHeight(s.p, -336))
            return true;
        return s.w < 4096 && s.y >= -384;
    case 8:
        if (s.G < 9561)
            return false;
        return kind3Rules(s, slow, behind);
    case 9:
        if (s.G < 9561)
            return false;
        return s.w < 8192 || std::abs(vs) > 12032 || slow || behind;
    default: return true;   // 4, 6 and every kind above 9
    }
}

// A frame within reach: the search ends here when the ball is slow and low
// enough to meet, or when the kind's rules take this frame.
static bool reachAccepted(const ReachSearch &s)
{
    BallObject &b = ballObject;
    if (b.reachHeight == 0)
        b.reachHeight = s.y;
    if (matchState.ballOwnerId == 0) {
        if (s.kind != 8 && s.w <= 2048 && s.y >= -56 && b.predVert[s.f] < 1504)
            return true;
        if (!s.latched && s.I > 64 && matchState.landingX != BALL_NO_LANDING && matchState.touchCount <= 24)
            return false;
    }
    int32_t ws = s.w / 256;
    bool slow = static_cast<int64_t>(s.dsq) < static_cast<int64_t>(ws) * ws;
    bool behind = s.I <= 64;
    return s.latched ? latchedAccept(s, slow, behind) : (slow || behind);
}

// Examines the prediction frame s.f that passed the kind's filter: true ends
// the search with out; false goes on, gNext set to the step to the next
// frame examined.
static bool reachFrameDecides(ReachSearch &s, int32_t &gNext, int32_t &out)
{
    BallObject &b = ballObject;
    PlayerObject *player = s.p;
    int32_t f = s.f, kind = s.kind;
    s.x = tI(b.predX[f]);
    s.y = tI(b.predY[f]);
    s.z = tI(b.predZ[f]);
    s.G = std::abs(s.x);
    s.E = std::abs(s.z);
    s.w = b.predSpeed[f];
    s.dsq = static_cast<int32_t>(mtDistSq(tI(player->posX), tI(player->posZ), s.x, s.z));
    if ((kind == 2 && s.G >= 13209 && s.E <= 960 && (s.y > -704 || s.G >= 13273)) ||
        (std::abs(b.posX) <= 13433.0f && s.G >= 13465) || (std::abs(b.posZ) <= 8697.0f && s.E >= 8729)) {
        out = arrivalExit(s);
        return true;
    }
    int32_t toPoint = mtAngleTo(player->posX, player->posZ, b.predX[f], b.predZ[f]);
    s.I = s.kind0Latched ? 0 : d8(b.predDirection[f], toPoint);
    int32_t steer = d8(player->act.steerDir, toPoint);
    if (matchState.touchCount <= 32 && matchState.sideDefending[player->team & 1] == 1 &&
        player->speed > 4352 - 12 * s.t && d8(b.direction, player->heading) <= 48 && steer >= 32 && steer <= 64)
        return false;
    gNext = s.dsq < 262144 ? 1 : static_cast<int32_t>(mtSqrt(static_cast<float>(s.dsq))) / 256;
    if (s.y < s.lowest)
        return false;
    int32_t J = s.extraReach + s.len * f;
    int32_t ai = d8(b.predDirection[f], player->aimDir);
    if ((kind == 4 || kind == 7 || kind == 11) && ai >= 40 && ai <= 88 && s.w > 8192 && s.I > 16 && s.I < 60)
        J = s.len * f + 896;
    if (kind == 2 && b.predY[f] < static_cast<float>(s.minHeight + 128) && b.predVert[f] < -3008)
        return false;
    if (s.result == 0)
        s.result = f;
    if (!s.latched && s.I >= 64 && s.y < s.overHead)
        return false;
    if (static_cast<int64_t>(s.dsq) > static_cast<int64_t>(J) * J)
        return false;
    if (kind == 0 || kind == 7 || reachAccepted(s)) {
        out = s.result;
        return true;
    }
    return false;
}

int32_t actBallReachFrame(PlayerObject *player, PlayerObject *, int32_t speed, int32_t kind, int32_t extraReach,
                          int32_t minHeight)
{
    BallObject &b = ballObject;
    ReachSearch s{};
    s.p = player;
    s.kind = kind;
    s.t = player->tiredness;
    s.minHeight = minHeight;
    s.extraReach = extraReach;
    if (speed < 5376 - 12 * s.t)
        speed = 5376 - 12 * s.t;
    s.len = static_cast<int32_t>(static_cast<float>(speed) / gameSettings.speedDivisor);
    b.reachHeight = 0;
    b.reachFrame = 1;
    int32_t g = static_cast<int32_t>(mtSqrt(static_cast<float>(player->ballDistSq))) / 256 + 1;

    ReachPlan *plan = actReachPlanOf(player);
    if (plan->reachLatch == 1 || actReachLatchDue(player)) {
        s.latched = 1;
        plan->reachLatch = 1;
        s.lowest = minHeight;
    } else {
        s.lowest = actAbility(player, 2, 14, 50) - 867;
    }
    s.overHead = actScaleByHeight(player, -384);
    s.e = (kind == 2 || kind == 3 || kind == 8 || kind == 11)
              ? static_cast<int32_t>(actDistSqToOpponentChaser(player)) : 0;
    s.result = 0;
    s.kind0Latched = kind == 0 && s.latched;

    for (s.f = 0; s.f < 224;) {
        int32_t f = s.f;
        b.reachSearchFrame = f;
        actReachPointSet(b.predX[f], b.predY[f], b.predZ[f]);
        int32_t gNext = g;
        int32_t out = 0;
        if (frameFilter(s, g, b.predX[f], b.predZ[f]) && reachFrameDecides(s, gNext, out))
            return out;
        g = gNext;
        s.f = f + g;
        if (s.f > LAST_FRAME) {
            b.reachFrame = LAST_FRAME;
            return s.result;
        }
        b.reachFrame = static_cast<uint8_t>(s.f);
    }
    return s.result;
}

int32_t actOpponentReachFrame(PlayerObject *player)
{
    PlayerObject *q = actPlayerById(matchState.padFocusId[player->side ? 0 : 1][0]);
    if (!actLoadReachPlan(q, player))
        actBallReachFrame(q, player, q->topSpeed, 0, 96, actScaleByHeight(player, -420));
    return ballObject.reachFrame;
}
