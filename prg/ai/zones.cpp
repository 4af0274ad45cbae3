// Zone, band, count and lane tests of the play.
#include "prg/ai/zones.h"

#include "prg/ai/ai_local.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/act_states.h"

// ---------------------------------------------------------------------------
// Zones.

int32_t cpuInAttackZone(const PlayerObject *p) { return aiSign(p) * p->posX > 8985.0f && aiAbsTrunc(p->posZ) < 4904; }

int32_t cpuInDefenceZone(const PlayerObject *p) { return aiSign(p) * p->posX < -8985.0f && aiAbsTrunc(p->posZ) < 4392; }

// The end is a fixed side of the pitch, so the player's own side plays no part. A |z| of exactly
// 5160 still passes, while an x of exactly 9241 does not.
int32_t cpuInPenaltyAreaOf(const PlayerObject *p, int32_t end)
{
    if (aiAbsTrunc(p->posZ) > 5160)
        return 0;
    return end == 0 ? p->posX > 9241.0f : p->posX < -9241.0f;
}

// Own goal lies at negative side-signed x, and either the player or the ball can satisfy each
// depth test. With the player at a = -9000 and the ball at b = -10000 the result is 1, because the
// ball alone passes -9433. Only the player's z is checked.
int32_t cpuOwnBoxDanger(const PlayerObject *p)
{
    float a = aiSign(p) * p->posX;
    float b = aiSign(p) * ballObject.posX;
    return aiAbsTrunc(p->posZ) < 5160 && (a <= -9433.0f || b <= -9433.0f) && (a >= -13593.0f || b >= -13465.0f);
}

// ---------------------------------------------------------------------------
// The play reference point, halves and bands.

static float whole16(float v) { return static_cast<float>(static_cast<int16_t>(static_cast<int32_t>(v))); }
// Both overloads narrow to 16 bits, so a value outside -32768..32767 wraps: 40000 becomes -25536.
static float whole16(int32_t v) { return static_cast<float>(static_cast<int16_t>(v)); }

// Sources are tried in order: the restart aim, then the published landing point, then entry 10 of
// the ball's stored prediction. The result depends on p only in the restart case.
void cpuPlayRefPoint(const PlayerObject *p, float *x, float *z)
{
    if (ballObject.contactKind == 1) {
        *x = whole16(matchState.restartAimX);
        *z = whole16(matchState.restartAimZ);
        // The shift goes toward the player's own goal. An aim x of 5000 becomes 3464 for side 0
        // and 6536 for side 1.
        if (aiOutOfPossession(p) == 0)
            *x -= aiSign(p) * 1536.0f;
        return;
    }
    // 0x7fff in the x field means that no landing is published; z is not tested separately.
    if (static_cast<int16_t>(matchState.landingPubX) != 0x7fff) {
        *x = whole16(matchState.landingPubX);
        *z = whole16(matchState.landingPubZ);
        return;
    }
    *x = whole16(ballObject.predX[10]);
    *z = whole16(ballObject.predZ[10]);
}

static float refX(const PlayerObject *p)
{
    float x, z;
    cpuPlayRefPoint(p, &x, &z);
    return x;
}

// Twice the midpoint of the reference and the ball: its sign is the half.
static float midTwice(const PlayerObject *p) { return refX(p) + ballObject.posX; }

// Side 1 attacks toward -x, so its signs are swapped. With the reference at 2000 and the ball at
// -3000 the sum is -1000, which is side 0's own half. A sum of exactly 0 belongs to neither half.
int32_t cpuPlayInOwnHalf(const PlayerObject *p) { return p->side ? midTwice(p) > 0.0f : midTwice(p) < 0.0f; }
int32_t cpuPlayInOpponentHalf(const PlayerObject *p) { return p->side ? midTwice(p) < 0.0f : midTwice(p) > 0.0f; }

// The bands built on this are nested, not exclusive: a side-signed reference x of 7000 is in
// attack bands 1 and 2 but not in 3. Callers wanting the deepest band must test from 3 downward.
static int32_t beyondAhead(const PlayerObject *p, float line) { return aiSign(p) * refX(p) > line; }
static int32_t beyondBehind(const PlayerObject *p, float line) { return aiSign(p) * refX(p) < -line; }

int32_t cpuPlayInAttackBand1(const PlayerObject *p) { return beyondAhead(p, 3008.0f); }
int32_t cpuPlayInAttackBand2(const PlayerObject *p) { return beyondAhead(p, 6016.0f); }
int32_t cpuPlayInAttackBand3(const PlayerObject *p) { return beyondAhead(p, 8729.0f); }
int32_t cpuPlayInDefenceBand1(const PlayerObject *p) { return beyondBehind(p, 3008.0f); }
int32_t cpuPlayInDefenceBand2(const PlayerObject *p) { return beyondBehind(p, 6016.0f); }
int32_t cpuPlayInDefenceBand3(const PlayerObject *p) { return beyondBehind(p, 8729.0f); }

// Turns a team number into the side it now plays on, by the low bit of the team of player 2, who
// belongs to side 0. The argument must be 0 or 1.
static int32_t sideOfTeam(int32_t team) { return (motPlayers[2].team & 1) == team ? 0 : 1; }

PlayerObject *aiSideFirstPlayer(int32_t which)
{
    int32_t side;
    // sideDefending is indexed by team, not by side, which is why the result goes through
    // sideOfTeam. Equal flags name no attacker, and the ball's half decides instead.
    if (matchState.sideDefending[0] != matchState.sideDefending[1]) {
        int32_t attacking = sideOfTeam(matchState.sideDefending[0] == 0 ? 0 : 1);
        side = which == 0 ? attacking : 1 - attacking;
    } else {
        // Side 0 attacks +x, so a ball at x >= 0 puts side 0 ahead; the centre line itself counts
        // for side 0.
        int32_t ahead = ballObject.posX >= 0.0f ? 0 : 1;
        side = which == 0 ? ahead : 1 - ahead;
    }
    return &motPlayers[side ? 13 : 2];
}

// First picks the player q whose view is used, then grades the reference point's distance from the
// halfway line. q matters for the half test and for the restart shift in cpuPlayRefPoint.
int32_t cpuPlayDepthBand(int32_t id)
{
    const PlayerObject *q = aiSideFirstPlayer(1);
    // Without a ball owner, or with an id outside 1 to 22, q stays the first player of the side
    // not in possession. The same holds for behaviours outside 8 to 54.
    if (matchState.ballOwnerId != 0 && id >= 1 && id <= 22) {
        const PlayerObject *p = &motPlayers[id];
        if (p->aiBehaviour >= 36 && p->aiBehaviour <= 54)
            q = p;
        else if (p->aiBehaviour >= 8 && p->aiBehaviour <= 35)
            q = &motPlayers[mtOtherTeamFirstId(static_cast<uint32_t>(id))];
    }
    float fx, fz;
    cpuPlayRefPoint(q, &fx, &fz);
    int32_t x = aiAbsTrunc(fx);
    // The half comes from the midpoint of reference and ball, while x is the reference alone. At
    // exactly 2304 this test wins over band 1 if the play is in the opponent's half.
    if (x >= 2304 && cpuPlayInOpponentHalf(q))
        return 0;
    if (x <= 2304)
        return 1;
    // The wide band must be tested before the depth limits below, which would otherwise claim it.
    // At x = 8000, z = 4500 gives band 4 but z = 1000 gives band 3; x = 9000 with z = 1000 gives
    // 5.
    if (aiAbsTrunc(fz) >= 4392 && x >= 7705)
        return 4;
    if (x <= 5745)
        return 2;
    return x <= 8217 ? 3 : 5;
}

// ---------------------------------------------------------------------------
// Counts.

static int32_t firstOfSide(int32_t side) { return side ? 12 : 1; }
static int32_t otherSideOf(const PlayerObject *p) { return 1 - aiSide(p); }

// Looks only at the first two entries of the player's list for the other side, so it relies on
// that list putting the nearest first. The id check keeps an out-of-range entry from indexing
// playerDistSq.
int32_t cpuOpponentWithin(const PlayerObject *p, int32_t d)
{
    const uint8_t *list = p->nearList[otherSideOf(p)];
    // Squared in 64 bits: a reach grown with the frames a holder has kept
    // his plan can pass 65535, whose square would wrap in 32 bits.
    uint64_t limit = static_cast<uint64_t>(static_cast<int64_t>(d) * d);
    for (int k = 0; k < 2; k++)
        if (list[k] < MOT_ACTOR_COUNT && p->playerDistSq[list[k]] < limit)
            return 1;
    return 0;
}

// Walks the ten outfield players of a side whose motion is live.
template <typename F> static int32_t countOutfield(int32_t side, F counts)
{
    int32_t n = 0;
    // The first id of each side is left out: side 0 covers 2 to 11 and side 1 covers 13 to 22.
    for (int32_t id = firstOfSide(side) + 1; id <= firstOfSide(side) + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (aiMotionLive(q) && counts(q))
            n++;
    }
    return n;
}

// The area is a square with half-side d, not a circle. With d = 1000, an opponent 900 away on both
// axes counts although he is about 1273 away.
int32_t cpuCountOpponentsNear(const PlayerObject *p, int32_t d)
{
    return countOutfield(otherSideOf(p), [p, d](const PlayerObject *q) {
        return aiAbsTrunc(p->posX - q->posX) < d && aiAbsTrunc(p->posZ - q->posZ) < d;
    });
}

// Here side is an actual side number, not relative to a player, and nobody is excluded, so a
// player standing on the point counts himself.
int32_t cpuCountPlayersNear(int32_t side, float x, float z, int32_t d)
{
    return countOutfield(side, [x, z, d](const PlayerObject *q) {
        return aiAbsTrunc(x - q->posX) < d && aiAbsTrunc(z - q->posZ) < d;
    });
}

// Measures to each player's target point instead of his position, so a player still far away
// counts if his target is in the square.
int32_t cpuCountTargetsNear(int32_t side, float x, float z, int32_t d)
{
    return countOutfield(side, [x, z, d](const PlayerObject *q) {
        return aiAbsTrunc(x - q->targetX) < d && aiAbsTrunc(z - q->targetZ) < d;
    });
}

// A window of 256 or more is taken as a 16-bit angle and cut to its high byte, so 0x1000 becomes
// 16. Smaller values are already in 256ths of a turn.
static int32_t coneWindow(int32_t window) { return window >= 256 ? (window >> 8) & 0xff : window; }
int32_t cpuConeWiden(uint32_t d2) { return d2 < 0x100000 ? 5 : d2 < 0x400000 ? 3 : 0; }

// Works from p's cached distances and angles and, unlike countOutfield, includes the first id of
// the side. With window 16, a player 900 away gets 5 more, so an angle difference of 20 still
// counts.
int32_t cpuCountPlayersInCone(const PlayerObject *p, int32_t dir, int32_t window, uint32_t limitSq, int32_t mode)
{
    window = coneWindow(window);
    int32_t side = mode == 2 ? aiSide(p) : otherSideOf(p);
    int32_t n = 0;
    for (int32_t id = firstOfSide(side); id < firstOfSide(side) + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (q == p || !aiMotionLive(q))
            continue;
        uint32_t d2 = p->playerDistSq[id];
        if (d2 < limitSq && mtAngleDiff8(dir, p->playerAngle[id]) < window + cpuConeWiden(d2))
            n++;
    }
    return n;
}

// The same count with both p and the others moved on by frames times their velocity. The caches
// describe the present, so distance and angle are worked out afresh here.
int32_t cpuCountPlayersInConeAhead(const PlayerObject *p, int32_t dir, int32_t window, uint32_t limitSq,
                                   int32_t mode, int32_t frames)
{
    window = coneWindow(window);
    float f = static_cast<float>(frames);
    float px = p->posX + f * p->velX, pz = p->posZ + f * p->velZ;
    int32_t side = mode == 2 ? aiSide(p) : otherSideOf(p);
    int32_t n = 0;
    for (int32_t id = firstOfSide(side); id < firstOfSide(side) + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (q == p || !aiMotionLive(q))
            continue;
        float qx = q->posX + f * q->velX, qz = q->posZ + f * q->velZ;
        uint32_t d2 = aiU32(mtDistSq(static_cast<int32_t>(px), static_cast<int32_t>(pz), static_cast<int32_t>(qx),
                                     static_cast<int32_t>(qz)));
        if (d2 < limitSq && mtAngleDiff8(dir, mtAngleTo(px, pz, qx, qz)) < window + cpuConeWiden(d2))
            n++;
    }
    return n;
}

// Writes matching ids to out in ascending order and returns how many. The caller's buffer needs
// room for 11, and nothing marks the end. No close-range widening is applied.
int32_t cpuListPlayersInCone(const PlayerObject *p, int32_t side, int32_t dir, int32_t window, int32_t dist,
                             uint8_t *out)
{
    int32_t walk = side == aiSide(p) ? aiSide(p) : otherSideOf(p);
    // 65536 is a whole turn, more than any angle difference, so the angle test then passes for
    // everyone.
    int32_t limit = window == 0 ? 65536 : window;
    // dist must not exceed 65535, or its square no longer fits in 32 bits.
    uint32_t limitSq = static_cast<uint32_t>(dist) * static_cast<uint32_t>(dist);
    int32_t n = 0;
    for (int32_t id = firstOfSide(walk); id < firstOfSide(walk) + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (q == p || !aiMotionLive(q))
            continue;
        if (p->playerDistSq[id] < limitSq && mtAngleDiff(dir, p->playerAngle[id]) < limit)
            out[n++] = static_cast<uint8_t>(id);
    }
    return n;
}

static bool isChaser(uint8_t id)
{
    for (int side = 0; side < 2; side++)
        if (aiNearestToBall(side) == id || aiSecondToBall(side) == id)
            return true;
    return false;
}

// Modes 1 and 2 leave out the two players of each side closest to the ball. Mode 2 also drops
// those well behind p. Equal distances keep the lower id.
uint8_t cpuNearestOutfield(const PlayerObject *p, int32_t otherSide, int32_t mode)
{
    int32_t side = otherSide ? otherSideOf(p) : aiSide(p);
    float s = aiSign(p);
    uint8_t best = 0;
    uint32_t bestD = 0;
    for (int32_t id = firstOfSide(side) + 1; id <= firstOfSide(side) + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (q == p || !aiMotionLive(q))
            continue;
        if ((mode == 1 || mode == 2) && isChaser(q->id))
            continue;
        // One frame of movement is added first. For side 0 with p at 3000, a player at 1900 moving
        // 50 a frame gives 2974 and is dropped; moving 100 gives 3024 and he stays.
        if (mode == 2 && s * (q->posX + q->velX) + 1024.0f < s * p->posX)
            continue;
        uint32_t d = p->playerDistSq[id];
        if (best == 0 || d < bestD) {
            best = static_cast<uint8_t>(id);
            bestD = d;
        }
    }
    // 0 stands for nobody found. The fallback is the side's first outfield id, which has passed
    // none of the tests and may be p himself.
    return best ? best : static_cast<uint8_t>(firstOfSide(side) + 1);
}

// Behind means a smaller x along p's own attacking direction, also when the other side is counted.
// Filter values other than 0, 1 and 3 leave out nobody but p.
int32_t cpuCountBehind(const PlayerObject *p, int32_t filter, int32_t sideSel)
{
    if (aiAbsTrunc(p->posZ) >= 5160)
        return 0;
    int32_t side = sideSel == 2 ? aiSide(p) : otherSideOf(p);
    float s = aiSign(p);
    return countOutfield(side, [p, filter, s](const PlayerObject *q) {
        if (q == p)
            return false;
        if (filter == 0 && (aiNearestToBall(aiSide(p)) == q->id || aiSecondToBall(aiSide(p)) == q->id))
            return false;
        if (filter == 1 && (q->outfield == 8 || q->outfield == 9))
            return false;
        if (filter == 3 && aiAbsTrunc(q->posZ) > 3752)
            return false;
        return s * q->posX < s * p->posX;
    });
}

// The lane is a wedge that starts at the ball, not at p. p supplies only the depth band that sets
// the half-width w and the outer reach c; bands 0 and 1 keep the starting values.
int32_t cpuCountOpponentsInLane(const PlayerObject *p, int32_t dir)
{
    int32_t w = 24, c = 2304;
    switch (cpuPlayDepthBand(p->id)) {
    case 2: w = 28; c = 2048; break;
    case 3: w = 26; c = 1792; break;
    case 4: c = 1536; w = aiAbsTrunc(ballObject.posZ) < 5160 ? 18 : 29; break;
    case 5:
        // The width narrows by the exact fraction of 384 units he stands in
        // from the touchline, truncated once at the end.
        c = 1536;
        // At |z| = 5000 the fraction is 3729 / 384 = 9.71, giving a width of 22; at 8729 it is the
        // full 32.
        w = static_cast<int32_t>(32.0f - static_cast<float>(8729 - aiAbsTrunc(p->posZ)) / 384.0f);
        break;
    default: break;
    }
    uint32_t cc = static_cast<uint32_t>(c) * static_cast<uint32_t>(c);
    int32_t other = otherSideOf(p);
    return countOutfield(other, [dir, w, cc, other](const PlayerObject *q) {
        int32_t band = cpuPlayDepthBand(q->id);
        // Opponents in band 2 are ignored beyond 8192 from the ball, those in band 3 beyond 6144.
        if ((band == 2 && q->ballDistSq > 0x4000000u) || (band == 3 && q->ballDistSq > 0x2400000u))
            return false;
        if (aiNearestToBall(other) == q->id || aiSecondToBall(other) == q->id) {
            uint32_t d = q->ballDistSq;
            // The two opponents closest to the ball cover more of the lane the nearer they are. At
            // a distance of 300 the extra is 24, so a width of 24 becomes 48.
            int32_t extra = d < 0x10000u ? 32 : d < 0x40000u ? 24 : d < 0x100000u ? 16 : d < cc ? 8 : 0;
            int32_t a = mtAngleTo(ballObject.posX, ballObject.posZ, q->posX, q->posZ);
            return mtAngleDiff8(dir, a) < w + extra;
        }
        // ballAngle points from the player to the ball; half a turn reverses it, and the mask
        // wraps it: 0xC000 becomes 0x4000.
        return mtAngleDiff8(dir, (q->ballAngle + 0x8000) & 0xffff) < w;
    });
}

// ---------------------------------------------------------------------------
// State tests.

int32_t cpuPlayerMoveAngle(const PlayerObject *p)
{
    if (p->actState != ACT_ST_DRIBBLE)
        return p->facing;
    static const uint16_t subB[] = {8, 16, 40, 44, 64, 68, 69, 80, 82, 89, 96, 104, 136, 152, 176, 208, 216};
    for (uint16_t s : subB)
        if (p->actSub == s)
            return aiDribbleDirB(p);
    if (p->actSub >= 210 && p->actSub <= 212)
        return aiDribbleDirC(p);
    return aiDribbleDirA(p);
}

int32_t cpuIsDribbling(const PlayerObject *p) { return p->actState == ACT_ST_DRIBBLE; }

int32_t cpuKickBallHigh(const PlayerObject *p)
{
    // Up is negative y, so high means below -128.
    return (p->actState == ACT_ST_FREE_RUN || p->actState == ACT_ST_STRIKE) && ballObject.posY < -128.0f;
}
