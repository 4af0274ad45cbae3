// Short run moves of a dribbling holder in the attacking half: a burst
// along his play direction, a diagonal toward the touchline or the middle,
// a turn back, a run at goal, a sprint along his facing.  The move lives in
// the side's holdCounter: a start code, raised by one every frame by the
// dispatcher; while the value lies in the move's window the move goes on.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached.
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"

namespace {

// Picks a run for the holder and turns it into an input direction with a dash flag. cpuCutInWanted
// takes one Move snapshot, asks cpuCutInKind for a kind from 0 to 6, and the matching start writes
// the side's counter and the first direction. When no kind starts, continuation reads the counter
// left by an earlier frame and steers by its window. The kinds are tried before the continuation,
// so a new match replaces a move in progress. A result of 1 means the input was written.
struct Move {
    PlayerObject *p;
    const PlayerObject *o;   // the opponents' player nearest the ball
    const PlayerObject *k;   // their keeper
    int32_t c;               // facing against play direction
    int32_t top;
};

Move moveOf(PlayerObject *p)
{
    Move m;
    m.p = p;
    m.o = aiPlayerOr1(aiNearestToBall(aiSide(p) ^ 1));
    m.k = &motPlayers[cpuFirstOfOther(p)];
    m.c = mtAngleDiff8(p->facing, p->aimDir);
    m.top = cpuTopSpeed(p);
    return m;
}

// The two sideways directions lie half a turn apart: 0x4000 runs toward negative z, 0xC000 toward
// positive z. Exactly z = 0 counts as the positive side.
int32_t inward(const PlayerObject *p) { return p->posZ >= 0.0f ? 0x4000 : 0xC000; }
int32_t outward(const PlayerObject *p) { return p->posZ >= 0.0f ? 0xC000 : 0x4000; }
int32_t toPlay(const PlayerObject *p, int32_t a) { return mtAngleTurnToward(p->aimDir, a, 0x2000) & 0xffff; }
bool within(const PlayerObject *p, int32_t d) { return cpuOpponentWithin(p, d) != 0; }
void in(PlayerObject *p, int32_t a, int32_t dash) { aiInputSetDirection(p, a & 0xffff, dash); }
uint8_t &counter(const PlayerObject *p) { return aiScratch.holdCounter[aiSide(p)]; }

// The unsquared length that must be free for a burst; a larger value makes the rule stricter. With
// the keeper inside 4096 (0x1000000 is its square) a random cut applies. Otherwise f shortens the
// base, and an opponent facing much the same way takes off 256 more: 3328 - 256 = 3072.
int32_t laneLength(const Move &m, bool f)
{
    PlayerObject *p = m.p;
    int32_t run = aiS(p, 5, 0, 40);
    int32_t d;
    if (p->playerDistSq[m.k->id] < 0x1000000u) {
        d = 4096 - mtRandom(2 * run);
    } else {
        d = f ? 3328 : 3840;
        if (mtAngleDiff8(m.o->facing, p->facing) < 48)
            d -= 256;
    }
    return d;
}

// Rule 6, the straight burst: 1, 0 none, -1 go on to rule 7 at once.
int32_t straightBurst(const Move &m, int32_t d, bool f)
{
    PlayerObject *p = m.p;
    int32_t side = aiSide(p);
    uint32_t dd = cpuSq(d);
    int32_t pace = aiS(p, 1, 0, 40);
    // Passes with c up to 16 anywhere, or up to 32 while |z| is below 7705: c = 24 goes on at z =
    // 5000 and stops at z = 8000.
    if (!(m.c <= 32 && aiAbsTrunc(p->posZ) < 7705) && !(m.c <= 16))
        return 0;
    if (p->actState == ACT_ST_DASH && cpuPlayInAttackBand1(p) && cpuSides.holderUnpressed[side]) {
        if (cpuLane(p, p->aimDir, 28, dd) && cpuLane(p, p->attackGoalAngle, 28, dd) &&
            cpuLane(p, cpuBallGoalAngle(p), 48, 0x240000) && !within(p, (128 - pace) * 2))
            return 1;
        return -1;
    }
    if (cpuPlayDepthBand(p->id) == 5)
        return 0;
    // Far from goal under f the lanes narrow, so a burst starts more readily: 24, 40 and 56 become
    // 20, 34 and 48.
    int32_t g = p->attackGoalDistSq >= 0x2400000u && f ? 1 : 0;
    if (cpuLane(p, p->aimDir, 24 - 4 * g, dd) && cpuLane(p, p->aimDir, 40 - 6 * g, 0x900000) &&
        cpuLane(p, p->aimDir, 56 - 8 * g, 0x240000)) {
        if (!within(p, (152 - pace) * 2))
            return 1;
        if (p->speed > m.top && aiAbsTrunc(p->posZ) > 7705)
            return 1;
        if (cpuSides.holderUnpressed[side] && aiAbsTrunc(p->posX) < 7705 && m.o->speed < p->speed)
            return 1;
    }
    return 0;
}

// Returns kind 4, 3 or 0. cpuCutInKind has already refused |x| above 10265, so the rule acts
// between 9241 and 10265. The turn back is tested first and wins where both would fit.
int32_t endLineMove(const Move &m)
{
    PlayerObject *p = m.p;
    if (cpuSides.holderUnpressed[aiSide(p)] || aiAbsTrunc(p->posX) <= 9241 || aiAbsTrunc(p->posZ) <= 4136 ||
        p->actState != ACT_ST_DASH || p->facing != p->aimDir)
        return 0;
    if (!cpuLane(p, p->aimDir + 0x8000, 32, 0x240000) && aiAbsTrunc(p->posX) < 12057 && within(p, 768) &&
        m.o->speed > p->speed) {
        // The draw is made even when the flag already decides.
        bool bold = aiF(p, 3, 31) != 0;
        if (mtRandom(aiS(p, 1, 21, 40) / 20) != 0 || bold)
            return 4;
    }
    if (aiAbsTrunc(p->posX) < 10521 && (!cpuLane(p, cpuBallGoalAngle(p), 56, 0x240000) || within(p, 1024)))
        return 3;
    return 0;
}

// Judges lanes along the facing, because a continued sprint holds the facing. An opponent inside
// 512 calls for four fixed lanes; otherwise two of the three grow with planLevel, reaching 1856
// and 2960 at level 3.
int32_t sprintOn(const Move &m)
{
    PlayerObject *p = m.p;
    if (!((aiAbsTrunc(p->posZ) < 5160 || m.c < 16 || mtAngleDiff8(p->attackGoalAngle, p->facing) < 16) &&
          cpuPlayInOpponentHalf(p) && !aiScratch.deepAttackFlag[aiSide(p)] && m.c <= 32))
        return 0;
    int32_t f = p->facing;
    if (within(p, 512))
        return cpuLane(p, f, 64, 0x40000) && cpuLane(p, f, 48, 0x190000) && cpuLane(p, f, 32, 0x790000) &&
                       cpuLane(p, f, 20, 0xE10000)
                   ? 5
                   : 0;
    int32_t level = aiScratch.planLevel;
    return cpuLane(p, f, 53, cpuSq(192 * level + 1280)) && cpuLane(p, f, 32, cpuSq(48 * level + 2816)) &&
                   cpuLane(p, f, 20, 0xC40000)
               ? 5
               : 0;
}

}  // namespace

// Returns the first rule that matches, in the order 1, 2, 4 or 3, 5, 6, else 0. It writes neither
// counter nor input, but it draws random numbers, so an extra call would shift later draws.
int32_t cpuCutInKind(PlayerObject *p)
{
    Move m = moveOf(p);
    int32_t side = aiSide(p);
    int32_t run = aiS(p, 5, 0, 40);
    bool f = aiScratch.deepAttackFlag[side] != 0;
    uint8_t mode = aiScratch.attackMode[side];
    if (mode == 3 || mode == 13) {
        int32_t draw = mtRandom(100);
        // The raised f affects the lane length and the straight burst; the later rules read
        // deepAttackFlag itself and do not see it.
        if (draw < run || aiF(p, 3, 31))
            f = true;
    }
    int32_t d = laneLength(m, f);
    if (aiScratch.planLevel >= 3) {
        d += 320 * matchSetup.cpuLevel;
        if (aiAbsTrunc(p->posZ) > 7193 && m.c > 16 && mtAngleDiff8(cpuBallGoalAngle(p), p->facing) > 32)
            return 0;
    }
    if (cpuPlayInOwnHalf(p))
        d += 1024;
    else
        d -= 4 * run;
    int32_t a = aiS(p, 1, 21, 40);
    // Low skill lengthens the lane in steps: 34 adds (9 - 3) * 128 = 768, 49 adds 640, 50 adds
    // nothing.
    if (a < 50)
        d += (9 - a / 10) * 128;
    if (aiAbsTrunc(p->posX) > 10265)
        return 0;
    int32_t burst = straightBurst(m, d, f);
    if (burst > 0)
        return 1;
    // A second way to kind 1, for a pressed holder. aiSign makes the attacking direction positive,
    // so he may stand up to 2048 inside his own half.
    if (aiScratch.planLevel < 4 && !cpuSides.holderUnpressed[side] && aiAbsTrunc(p->posX) < 7193 &&
        aiSign(p) * p->posX > -2048.0f && m.c < 28 && aiGridCountAhead(p) == 0 &&
        cpuLane(p, p->aimDir, 24 - run / 10, cpuSq(d)))
        return 1;
    int32_t draw = mtRandomPercent(static_cast<int16_t>(run - 10));
    if (cpuLane(p, p->aimDir, 24, 0x900000) && cpuLane(p, p->aimDir, 56, 0x40000) && aiAbsTrunc(p->posZ) > 5160 &&
        (aiScratch.deepAttackFlag[side] || p->actState == ACT_ST_DASH || p->speed > m.top) && m.c <= 32 && draw &&
        (aiScratch.alertLatch || aiS(p, 1, 0, 40) > aiS(m.o, 1, 0, 40)))
        return 2;
    int32_t end = endLineMove(m);
    if (end)
        return end;
    if (sprintOn(m))
        return 5;
    if (aiAbsTrunc(p->posZ) > 4136 && aiAbsTrunc(p->posX) < 8217 && cpuPlayInAttackBand1(p) &&
        aiScratch.deepAttackFlag[side] && !aiScratch.holderFacingAway[side] &&
        mtAngleDiff8(p->attackGoalAngle, p->facing) > 32 && cpuLane(p, p->attackGoalAngle, 32, 0x790000) &&
        !cpuLane(p, p->facing, 32, 0x100000))
        return 6;
    return 0;
}

namespace {

// Later frames steer by the counter, not by w: 1 follows the play direction, 17 slants outward, 49
// heads for goal. A branch that picks a new heading therefore changes the code with it, or the
// next frame would fall back to the play direction.
int32_t startBurst(const Move &m)
{
    PlayerObject *p = m.p;
    int32_t level = aiScratch.planLevel;
    counter(p) = 1;
    int32_t dash = 1, w = p->aimDir;
    int32_t bg = cpuBallGoalAngle(p);
    if (cpuPlayInAttackBand1(p) && !within(p, 384) && cpuLane(p, bg, 72, 0x790000) && cpuLane(p, bg, 40, 0xA90000)) {
        w = bg;
        counter(p) = 49;
    } else if (!cpuLane(p, p->facing, level + 32, 0x900000) ||
               (level >= 4 && aiAbsTrunc(p->posZ) < 8029 && !cpuLane(p, p->facing, 40, 0x900000))) {
        if (aiAbsTrunc(p->posZ) < 7193) {
            int32_t diag = aiSide(p) == 0 ? (p->posZ < 0.0f ? 0x2000 : 0xE000) : (p->posZ < 0.0f ? 0x6000 : 0xA000);
            if (cpuLane(p, diag, 48, 0x510000)) {
                w = diag;
                counter(p) = 17;
            }
        }
    }
    if (aiAbsTrunc(p->posZ) > 7193 && m.c > 24)
        dash = 0;
    else if (level >= 4 && p->actState != ACT_ST_DASH && !cpuLane(p, w, 56, 0x240000))
        w = p->facing;
    in(p, w, dash);
    return 1;
}

// Kinds 2 and 3, past the nearest opponent on the outside: -1 when kind 3
// finds him not wider (the continuation decides).
int32_t startOutside(const Move &m, int32_t kind)
{
    PlayerObject *p = m.p;
    const PlayerObject *o = m.o;
    float s = aiSign(p);
    int32_t pace = aiS(p, 1, 0, 40);
    // Written before the kind 3 test, so that a -1 leaves a live value: continuation finds 1 in
    // the same frame and can run him along his play direction.
    counter(p) = 1;
    int32_t pz = aiAbsTrunc(p->posZ), oz = aiAbsTrunc(o->posZ);
    int32_t dz = aiAbsTrunc(p->posZ - o->posZ);
    // Multiplying by s makes forward positive: with s = -1, x = -9500 against -9300 becomes 9372 >
    // 9300, so he counts as past.
    bool past = s * p->posX - 128.0f > s * o->posX;
    if (kind == 2) {
        int32_t dash = p->actState == ACT_ST_DRIBBLE ? 0 : 1;
        // Wider by more than 32, he runs straight on when past the opponent, well apart from him
        // or already far out; otherwise he slants outward. With pace 30 the last limit is 6937 -
        // 90 = 6847.
        if (pz - 32 > oz) {
            if (past || dz > 1536 || (p->actState == ACT_ST_DASH && pz > 6425) || pz > 6937 - 3 * pace) {
                in(p, p->aimDir, dash);
                return 1;
            }
            in(p, toPlay(p, outward(p)), 1);
            counter(p) = 17;
            return 1;
        }
        in(p, toPlay(p, inward(p)), 1);
        counter(p) = 33;
        return 1;
    }
    if (!(pz > oz))
        return -1;
    if (past || dz > 768 || pz > 7193 - 3 * pace) {
        in(p, p->aimDir, 1);
        return 1;
    }
    in(p, toPlay(p, outward(p)), 1);
    counter(p) = 17;
    return 1;
}

int32_t startSprint(const Move &m)
{
    PlayerObject *p = m.p;
    counter(p) = 129;
    int32_t v = p->facing, g = p->attackGoalAngle;
    if (aiScratch.alertLatch && cpuLane(p, p->aimDir, 32, 0x900000) && cpuLane(p, p->aimDir, 48, 0x100000)) {
        if (cpuLane(p, g, 32, 0x900000) && cpuLane(p, g, 48, 0x240000))
            v = mtAngleTurnToward(g, p->facing, 0x2000) & 0xffff;
        else
            v = mtAngleTurnToward(p->aimDir, p->facing, 0x2000) & 0xffff;
    }
    in(p, v, p->actState == ACT_ST_DASH || mtAngleDiff8(p->facing, v) <= 24 ? 1 : 0);
    return 1;
}

// The move in progress by its window; -1 when the value lies outside every
// window.  clear is set where the move ends on this frame.
int32_t windowDirection(const PlayerObject *p, int32_t v, bool *clear)
{
    *clear = false;
    // After start code 1 the next frames read 2 to 5, and 5 gives one last direction before the
    // clear. Codes 17, 33 and 49 sit just below their windows, last three more frames, and end
    // when 21, 37 or 53 matches no window.
    if (v >= 1 && v <= 17) {
        *clear = v >= 5;
        return p->aimDir;
    }
    if (v >= 18 && v <= 20)
        return toPlay(p, outward(p));
    if (v >= 34 && v <= 36)
        return toPlay(p, inward(p));
    if (v >= 50 && v <= 52)
        return p->attackGoalAngle;
    // A turn back is cleared at 69 and never counts past it, while a sprint
    // started by the continuation below runs in the same frame from its
    // start code 129: that value belongs to the sprint, not to the turn
    // back (which would turn him round and drop the sprint at once).
    if (v >= 66 && v <= 128) {
        *clear = v >= 69;
        return p->aimDir + 0x8000;
    }
    if (v >= 129 && v <= 132)
        return p->facing;
    return -1;
}

// The sprint check stands before the zero check, so it can start a move from nothing or replace
// one in progress. The abort tests then apply to both.
int32_t continuation(const Move &m)
{
    PlayerObject *p = m.p;
    int32_t level = aiScratch.planLevel;
    int32_t r = level <= 1 ? 2048 : level == 2 ? 2816 : level == 3 ? 3328 : 4096;
    bool across = mtAngleDiff8(p->facing, 0x4000) <= 8 || mtAngleDiff8(p->facing, 0xC000) <= 8;
    if (aiAbsTrunc(p->posZ) < 2344 && m.o->speed < m.top && across && cpuLane(p, p->facing, 48, cpuSq(r)) &&
        within(p, 512))
        counter(p) = 129;
    if (counter(p) == 0)
        return 0;
    // The keeper limit here is 5120, wider than a start asks for: with him at 4500 a move can
    // begin, yet the next frame drops it unless a rule matches again or he has moved off.
    if ((!cpuSides.holderUnpressed[aiSide(p)] && !cpuLane(p, p->aimDir, 32, 0xC40000)) ||
        cpuDistSqPlayers(p, m.k) < 0x1900000u || aiAbsTrunc(p->posX) > 10393) {
        counter(p) = 0;
        return 0;
    }
    int32_t v = counter(p);
    bool clear;
    int32_t dir = windowDirection(p, v, &clear);
    if (dir < 0 || (v >= 129 && aiAbsTrunc(p->posZ) > 7193)) {
        counter(p) = 0;
        return 0;
    }
    in(p, dir, 1);
    if (clear)
        counter(p) = 0;
    return 1;
}

}  // namespace

// When the keeper or the end line is too near for a new kind, continuation still runs, and its own
// stricter limits clear a live counter. The early return below leaves the counter as it is.
int32_t cpuCutInWanted(PlayerObject *p)
{
    if (aiScratch.planLevel <= 1 || matchState.ballOwnerId == 0)
        return 0;
    Move m = moveOf(p);
    uint32_t keeperRoom = m.k->speed != 0 ? 0x1000000u : 0xC40000u;
    if (cpuDistSqPlayers(p, m.k) > keeperRoom && aiAbsTrunc(p->posX) < 10777 && cpuPlayInDefenceBand1(p) == 0) {
        switch (cpuCutInKind(p)) {
        case 1: return startBurst(m);
        case 2: return startOutside(m, 2);
        case 3:
            if (startOutside(m, 3) == 1)
                return 1;
            break;
        case 4:
            counter(p) = 65;
            in(p, p->aimDir + 0x8000, 0);
            return 1;
        case 5: return startSprint(m);
        case 6:
            counter(p) = 49;
            in(p, p->attackGoalAngle, mtAngleDiff8(p->facing, p->attackGoalAngle) < 25 ? 1 : 0);
            return 1;
        default: break;
        }
    }
    return continuation(m);
}
