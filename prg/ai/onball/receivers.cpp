// To whom the holder can pass: the key players the team tactics name, the
// receiver search (team-mates in a cone around a wanted direction, from
// positions a few frames ahead, the look-ahead grades and each team-mate's
// nearest opponent, then a small score with key players and the target man
// drawn first), and the evaluators of one passer and one team-mate for one
// kind of pass with the release of a planned pass.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, so that the number of draws does not depend on the outcome.
#include <cmath>

#include "prg/ai/counts.h"
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"

// ---------------------------------------------------------------------------
// Key players: three entries per team in the tactic row (line-up slots as
// 16-bit values at bytes 16-21, kinds at 22-24, percentages at 25-27).

static int32_t keySlot(const uint8_t *tv, int i) { return tv[16 + 2 * i] | (tv[17 + 2 * i] << 8); }

// Returns the percentage of the first entry that matches both his line-up slot and the kind. A
// slot is stored low byte first, so bytes 9 and 1 read as 265. Without a match the result is 0,
// which the callers compare with a draw from mtRandom(60).
int32_t cpuKeyPlayerWeight(const PlayerObject *p, int32_t kind)
{
    const uint8_t *tv = cpuTeamValues(p);
    for (int i = 0; i < 3; i++)
        if (keySlot(tv, i) == p->squadSlot && tv[22 + i] == kind)
            return tv[25 + i];
    return 0;
}

// Scans the side's eleven ids, 1 to 11 or 12 to 22, and returns the lowest one that is live and
// holds the kind. 0 means nobody does, which works because player ids start at 1.
uint8_t cpuKeyPlayerOfSide(int32_t side, int32_t kind)
{
    int32_t first = side ? 12 : 1;
    for (int32_t id = first; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!aiMotionLive(q))
            continue;
        const uint8_t *tv = cpuTeamValues(q);
        for (int i = 0; i < 3; i++)
            if (keySlot(tv, i) == q->squadSlot && tv[22 + i] == kind)
                return static_cast<uint8_t>(id);
    }
    return 0;
}

// The side is read from the id alone: below 12 is side 0, from 12 up side 1. The player himself
// does not count as his own team-mate.
int32_t cpuIsTeamMate(const PlayerObject *p, int32_t id)
{
    if (id == p->id)
        return 0;
    return (id < 12 ? 0 : 1) == aiSide(p) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The receiver search.

static uint8_t lastTouchId() { return matchState.lastTouchers[0]; }
static float absOf(float v) { return std::fabs(v); }

// Steps a-g of one team-mate in one pass: true when he goes on to the cone.
static bool receiverQualifies(const PlayerObject *p, const PlayerObject *t, int32_t kind, int32_t pass)
{
    int32_t side = aiSide(p);
    // Angles run 0x10000 to the full turn, so 0x4000 is 90 degrees. A mate moving back against the
    // attack and facing away from his aim is no use for kind 2.
    if (kind == 2 && pass == 0 && aiSign(p) * t->velX < -8.0f && mtAngleDiff(t->facing, t->aimDir) > 0x4000)
        return false;
    // Kind 240 skips every test below, including the marking and the grade. The caller limits it
    // by the cone and a shorter range instead.
    if (kind == 240)
        return true;
    uint32_t d2 = p->playerDistSq[t->id];
    if (kind != 255) {
        // While nobody owns the ball, the last player to touch it is not offered as receiver,
        // except in attack mode 10.
        if (t->id == lastTouchId() && aiScratch.attackMode[side] != 10 && matchState.ballOwnerId == 0)
            return false;
        // A mate sprinting within 90 degrees of the passer's direction is coming to meet him and
        // is left out.
        if (t->actState == ACT_ST_DASH &&
            mtAngleDiff(t->facing, mtAngleTo(t->posX, t->posZ, p->posX, p->posZ)) < 0x4000)
            return false;
        if (cpuPlayInDefenceBand3(p) && d2 < cpuSq(2304))
            return false;
    }
    // An empty or out-of-range list entry becomes the largest distance, so a mate without a listed
    // opponent passes both marking tests below.
    uint8_t o = t->nearList[side ^ 1][0];
    uint32_t od = o < MOT_ACTOR_COUNT ? t->playerDistSq[o] : 0xffffffffu;
    // The clearance falls with each pass: 1024 in the first, 512 in the second, none in the third.
    // Later passes can therefore admit closely marked mates that the first refused.
    if ((pass == 0 && od < cpuSq(1024)) || (pass == 1 && od < cpuSq(512)))
        return false;
    // The look-ahead grade decides which kinds may use him: 0 serves kind 255 alone, 1 to 3 shut
    // out kinds 1 and 2, 4 to 6 shut out kind 2, 7 to 9 suit all, and above 9 nobody gets through.
    int32_t g = t->ai.passGrade;
    if (g > 9)
        return false;
    if (g == 0)
        return kind == 255;
    if (g <= 3)
        return kind != 1 && kind != 2;
    if (g <= 6)
        return kind != 2;
    return true;
}

// Fills receiverCandidates for cpuChooseReceiver, with 255 marking an empty slot. Slot i belongs
// to entry i of the passer's nearList, so the chooser sees the mates in that list's order
// whichever pass admitted them. Passes add candidates and do not remove earlier ones.
void cpuCollectReceivers(PlayerObject *p, int32_t dir, int32_t kind, int32_t tol)
{
    int32_t side = aiSide(p);
    uint32_t limit = kind == 240 ? cpuSq(4096) : matchState.ballOwnerId != 0 ? cpuSq(8192) : cpuSq(6656);
    uint8_t *slots = aiScratch.receiverCandidates;
    for (int i = 0; i < 11; i++)
        slots[i] = 255;
    // The cone starts where the passer will be in two frames, while each mate is projected 2, 4 or
    // 6 frames ahead according to the pass. The range test further down still uses the current
    // squared distance.
    float ppx = p->posX + 2.0f * p->velX, ppz = p->posZ + 2.0f * p->velZ;
    int32_t passes = (kind == 2 || kind == 240) ? 1 : kind == 1 ? 2 : 3;
    for (int32_t j = 0; j < passes; j++) {
        float h = static_cast<float>(2 * (j + 1));
        for (int i = 0; i < 11; i++) {
            uint8_t id = p->nearList[side][i];
            if (id == 255 || id >= MOT_ACTOR_COUNT)
                continue;
            const PlayerObject *t = &motPlayers[id];
            // receiverExclude removes one id from this search. Its resting value 0 matches no
            // player id, so nobody is excluded by it.
            if (t->outfield == 0 || t == p || !aiMotionLive(t) || id == aiScratch.receiverExclude[side])
                continue;
            if (!receiverQualifies(p, t, kind, j))
                continue;
            int32_t a = mtAngleTo(ppx, ppz, t->posX + h * t->velX, t->posZ + h * t->velZ);
            if (mtAngleDiff(a, dir) < tol && p->playerDistSq[id] < limit)
                slots[i] = id;
        }
    }
}

// Every candidate starts at 1, so a scored one always beats the chooser's starting score of 0.
// Mode 1 can reach 5 and mode 2 can reach 4, the free-space bonus at the end included.
static int32_t receiverScore(const PlayerObject *p, const PlayerObject *t, int32_t scoreMode)
{
    int32_t sc = 1;
    switch (scoreMode) {
    case 1:
        if (mtAngleDiff8(t->attackGoalAngle, t->heading) < 64)
            sc = 2;
        if (cpuOpponentWithin(t, 1024) == 0)
            sc += 1;
        // 0x1800 is a width in full-angle units: the lane test takes the
        // high byte of a window above 256, a cone of 24/256 toward the goal.
        if (cpuLane(t, p->attackGoalAngle, 0x1800, cpuSq(2048)))
            sc += 1;
        break;
    case 2:
        if (cpuLane(t, t->attackGoalAngle, 32, cpuSq(2560)))
            sc = 2;
        if (cpuOpponentWithin(t, 1024) == 0)
            sc += 1;
        break;
    // Farther mates score higher here: at 3000 units the division gives 2, so the score is 3
    // before the free-space bonus.
    case 3: sc = static_cast<int32_t>(mtSqrt(static_cast<float>(p->playerDistSq[t->id]))) / 1024 + 1; break;
    default:
        // With the holder facing away, mates nearly level with him in x are preferred. In any
        // other case all candidates keep the score of 1 and the free-space bonus decides.
        if (aiScratch.holderFacingAway[aiSide(p)]) {
            int32_t dx = aiAbsTrunc(p->posX - t->posX);
            sc = dx < 2048 ? 3 : dx < 4096 ? 2 : 1;
        }
        break;
    }
    // This adds to the 1024 bonus of modes 1 and 2, since a mate with nobody inside 3072 has
    // nobody inside 1024 either.
    if (cpuOpponentWithin(t, 3072) == 0)
        sc += 1;
    return sc;
}

// The key-player draws of one candidate: true when he is taken at once.
static bool keyDrawTakes(const PlayerObject *p, const PlayerObject *t)
{
    int32_t band = cpuPlayDepthBand(p->id);
    // The id is tested first, so this draw is consumed for the target man alone, unlike the
    // place-dependent rules below, which draw before they test.
    if (t->id == aiScratch.targetManId[aiTeam(p)] && mtRandom(4) == 0)
        return true;
    if (mtRandom(60) < cpuKeyPlayerWeight(t, 11))
        return true;
    int32_t draw = mtRandom(60);
    if (cpuPlayInAttackBand2(p) && draw < cpuKeyPlayerWeight(t, 12))
        return true;
    draw = mtRandom(60);
    // This rule asks for a mate far out in both x and z, that is near a corner of the pitch.
    // Either end counts, because the absolute values drop the sign.
    if (aiAbsTrunc(t->posX) > 7193 && aiAbsTrunc(t->posZ) > 5160 && draw < cpuKeyPlayerWeight(t, 13))
        return true;
    draw = mtRandom(60);
    if (band == 1 && draw < cpuKeyPlayerWeight(t, 1))
        return true;
    draw = mtRandom(60);
    return band >= 1 && band <= 3 && draw < cpuKeyPlayerWeight(t, 0);
}

// Walks the candidates in slot order and returns the best score, or at once a mate who wins a
// key-player draw. Ties keep the earlier one: scores 2, 3, 3 give the second. 255 is returned when
// there are no candidates at all.
uint8_t cpuChooseReceiver(PlayerObject *p, int32_t zoneMode, int32_t scoreMode)
{
    // Key players are drawn for while the passer's depth band is below 4. Mode 3 ranks by distance
    // and must not be cut short by such a draw.
    int32_t keyDraws = cpuPlayDepthBand(p->id) < 4 ? 1 : 0;
    if (scoreMode == 3)
        keyDraws = 0;
    uint8_t best = 255;
    int32_t bestScore = 0;
    float s = aiSign(p);
    for (int i = 0; i < 11; i++) {
        uint8_t id = aiScratch.receiverCandidates[i];
        if (id == 255 || id >= MOT_ACTOR_COUNT)
            continue;
        const PlayerObject *t = &motPlayers[id];
        // The first candidate is kept as a fallback before the zone test. In zone mode 1 he can
        // therefore be returned from outside the zone if nobody inside it qualifies.
        if (best == 255)
            best = id;
        if (zoneMode == 1 && !(s * t->posX >= 8217.0f && aiAbsTrunc(t->posZ) <= 5160))
            continue;
        int32_t sc = receiverScore(p, t, scoreMode);
        if (sc > bestScore) {
            best = id;
            bestScore = sc;
        }
        if (keyDraws && keyDrawTakes(p, t))
            return id;
    }
    return best;
}

// Collects, chooses, then lets cpuPreferCloserReceiver replace the choice. Collecting must come
// first, because the chooser reads the shared candidate slots and not an argument. 255 means no
// receiver.
uint8_t cpuFindReceiverEx(PlayerObject *p, int32_t dir, int32_t kind, int32_t tol, int32_t zoneMode, int32_t scoreMode)
{
    int32_t side = aiSide(p);
    // A quick-pass hold blocks the search and uses up the exclusion, unless receiverExclude holds
    // 0xff, which lets the search run in spite of the hold.
    if (aiScratch.quickPassHold[side] != 0 && aiScratch.receiverExclude[side] != 0xff) {
        aiScratch.receiverExclude[side] = 0;
        return 255;
    }
    // The search runs for the player named in passEvalId. Any other caller gets 255, and the
    // exclusion stays in place for the next call.
    if (aiScratch.passEvalId[side] != p->id)
        return 255;
    cpuCollectReceivers(p, dir & 0xffff, kind, tol);
    uint8_t r = cpuChooseReceiver(p, zoneMode, scoreMode);
    // The exclusion lasts for one search. Clearing it before the collection above would let the
    // excluded mate back in.
    aiScratch.receiverExclude[side] = 0;
    if (r != 255) {
        uint8_t r2 = cpuPreferCloserReceiver(p, r, 1);
        if (r2 != 0)
            r = r2;
    }
    return r;
}

// Kind 240 takes the distance score, so it favours the farther mates inside its 4096 range and
// skips the key-player draws.
uint8_t cpuFindReceiver(PlayerObject *p, int32_t dir, int32_t kind, int32_t tol)
{
    return cpuFindReceiverEx(p, dir, kind, tol, 0, kind == 240 ? 3 : 0);
}

// Starts a pass in the wanted direction if the holder's posture allows it and a receiver turns up.
// Returns 1 once the pass has been started, otherwise 0 with no pass begun.
int32_t cpuTryDirectedPass(PlayerObject *p, int32_t dir, int32_t kind, int32_t tol)
{
    int32_t side = aiSide(p);
    // The hold is tested before the posture, so a held attempt uses up the exclusion even when the
    // holder could not have kicked.
    if (aiScratch.quickPassHold[side] != 0 && aiScratch.receiverExclude[side] != 0xff) {
        aiScratch.receiverExclude[side] = 0;
        return 0;
    }
    // A dribbler must face within 22.5 degrees of his movement, and the ball's first predicted Y
    // must not be under -256.
    if (p->actState == ACT_ST_DRIBBLE &&
        (mtAngleDiff(p->facing, cpuPlayerMoveAngle(p)) > 0x1000 || ballObject.predY[0] < -256.0f))
        return 0;
    if (mtAngleDiff(p->facing, mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ)) > 0x4000)
        return 0;
    uint8_t r = cpuFindReceiver(p, dir, kind, tol);
    if (r == 255)
        return 0;
    cpuPassStart(p, r, 1, kind);
    return 1;
}

// ---------------------------------------------------------------------------
// The pass evaluators.
//
// A bound on one coordinate compares the coordinate as it is; only the
// differences abs(dx) and abs(dz) of the two players, and the bounds written
// on an int(), are truncated first.

namespace {

// Values the evaluators share. d2 and reach are both squared, so they can be compared without a
// root. Vision 50 gives a reach of 25 * 50 + 4096 = 5346 units.
struct Terms {
    float   s;
    int32_t v;         // passing vision
    uint32_t d2;
    uint32_t reach;    // R
    int32_t dx, dz;    // abs of the truncated differences
};

Terms terms(const PlayerObject *p, const PlayerObject *t)
{
    Terms k;
    k.s = aiSign(p);
    k.v = aiS(p, 2, 7, 30);
    k.d2 = p->playerDistSq[t->id];
    k.reach = cpuSq(25 * k.v + 4096);
    k.dx = aiAbsTrunc(p->posX - t->posX);
    k.dz = aiAbsTrunc(p->posZ - t->posZ);
    return k;
}

// The offside draw: true when the team-mate is rejected.  Always drawn.
bool offsideReject(const PlayerObject *p, const PlayerObject *t)
{
    // With a rating of 50 and neither flag set the chance is 70. Each flag that reads 1 adds
    // another 20.
    int32_t chance = aiS(p, 2, 21, 40) + 20 * (1 + aiF(p, 5, 28) + aiF(p, 5, 27));
    // The draw stands left of the && so that it is made for onside mates as well. Multiplying by
    // the sign lets one comparison serve both attacking directions.
    return mtRandomPercent(static_cast<int16_t>(chance)) &&
           aiSign(p) * t->posX > aiSign(p) * matchState.defenceLineX[aiSide(p) ^ 1];
}

bool dribbleStart(const PlayerObject *p) { return matchState.touchCount < 8 && p->actState == ACT_ST_DRIBBLE; }

bool unavailable(const PlayerObject *p, const PlayerObject *t)
{
    return actIgnoresBallHit(t) == 1 || t == p || !aiMotionLive(t);
}

// Gives the turn allowed for a pass in 1/256 of a circle. Vision 80 and above gives 128, 75 gives
// 104, 65 gives 80, 40 to 59 gives 64, and anything lower 48.
int32_t visionWindow(int32_t v)
{
    switch ((99 - v) / 10) {
    case 0:
    case 1: return 128;
    case 2: return 104;
    case 3: return 80;
    case 4:
    case 5: return 64;
    default: return 48;
    }
}

int32_t angleTo(const PlayerObject *p, float x, float z) { return mtAngleTo(p->posX, p->posZ, x, z); }

// The through ball (forward 0) and the forward pass (forward 1) share one
// test with a few different numbers.
int32_t evalAhead(PlayerObject *p, const PlayerObject *t, bool forward)
{
    if (aiScratch.planLevel == 0)
        return 0;
    // The offside test comes first so that its draw is made even when the dribble has just begun.
    if (offsideReject(p, t) || dribbleStart(p))
        return 0;
    Terms k = terms(p, t);
    int32_t side = aiSide(p);
    int32_t m = cpuPlayerMoveAngle(p);
    int32_t toP = forward ? mtAngleTo(t->posX, t->posZ, p->posX, p->posZ) : t->playerAngle[p->id];
    // A moving mate who faces within about 34 degrees of the passer is coming short, so a ball
    // ahead of him would go behind his run.
    if (t->speed != 0 && mtAngleDiff(t->facing, toP) < 0x1800)
        return 0;
    if (aiScratch.alertLatch && absOf(t->posZ) > 4136.0f)
        return 0;
    if (unavailable(p, t))
        return 0;
    if (absOf(t->posZ) > 8217.0f || absOf(p->posX) > (forward ? 9241.0f : 10265.0f) || absOf(t->posX) > 10265.0f)
        return 0;
    // The sideways limit grows with vision. At 50 it is 5164.5 for the through ball and 3709.67
    // for the forward pass.
    if (static_cast<float>(k.dz) > 16.0f * static_cast<float>(k.v) + (forward ? 2909.67f : 4364.5f) || k.d2 > k.reach)
        return 0;
    if (absOf(t->posX) > (forward ? 9497.0f : 8985.0f) && (k.d2 > cpuSq(2048) || k.dz > 1536))
        return 0;
    if (k.d2 < cpuSq(512) || k.s * t->velX < -24.0f)
        return 0;
    int32_t band = cpuPlayDepthBand(p->id);
    float lead = band >= 3 && band <= 5 ? 512.0f : 1536.0f;
    // A mate who lacks the required lead rules out a forward pass. A through ball can still go to
    // him from band 3 up, with the holder pressed, central and no alert, if his own lane to goal
    // is open. That answer skips all the lane tests below.
    if (k.s * p->posX + lead > k.s * t->posX) {
        if (forward || aiScratch.alertLatch || cpuSides.holderUnpressed[side] || absOf(p->posZ) >= 5160.0f ||
            band < 3)
            return 0;
        return aiLaneToGoalOpen(t);
    }
    // Aims ahead of the mate by half the sideways gap, so a gap of 2000 moves the target 1000
    // units toward the goal.
    int32_t a = angleTo(p, t->posX + k.s * std::fabs(p->posZ - t->posZ) / 2.0f, t->posZ);
    if (forward) {
        if (!cpuLane(p, mtAngleTurnToward(p->aimDir, a, 0x1000), 20 - k.v / 10, k.d2))
            return 0;
        if (!cpuLane(p, a, 32, cpuSq(512)) || !cpuLane(p, a, 24, cpuSq(1024)))
            return 0;
    } else {
        // The more the passer must turn, the wider the lane has to be. A turn of 40 needs 40 / 3 +
        // 2 = 15, but with the mate's way to goal open it counts as 10 and needs 4.
        int32_t u = mtAngleDiff8(m, a);
        if (aiLaneToGoalOpen(t))
            u /= 4;
        int32_t w = u < 24 ? u / 4 + 2 : u < 48 ? u / 3 + 2 : u / 2 + 2;
        if (!cpuLane(p, mtAngleTurnToward(p->aimDir, a, 0x800), w, k.d2))
            return 0;
        int32_t mid = angleTo(p, (k.s * 9241.0f + t->posX) / 2.0f, (2.0f * p->posZ + t->posZ) / 3.0f);
        // The range is given squared, so doubling d2 stretches the lane to about 1.4 times the
        // passing distance.
        if (!cpuLane(p, mid, 16 - k.v / 10, 2 * k.d2) || !cpuLane(p, a, 16, cpuSq(1024)) ||
            !cpuLane(p, a, 32, cpuSq(512)))
            return 0;
    }
    int32_t turn = mtAngleDiff8(a, m);
    if (turn >= visionWindow(k.v))
        return 0;
    if (forward && turn >= 64 && !cpuLane(t, a, 64, cpuSq(512)))
        return 0;
    // b is taken off the widths of the mate's two cones, so a larger b makes the test easier. A
    // mate close in both axes gains most: for a through ball with dx 512 it is 8 - 2 = 6.
    int32_t b = k.d2 < cpuSq(2048) ? (forward ? 10 : 8) - k.dx / 256 : 0;
    if (aiScratch.planLevel == 2 && 99 - k.v >= 30 && mtRandom(12 - (99 - k.v) / 10) == 0)
        b += 6;
    // A wide pass makes b smaller and the cones wider, so the mate needs more room: a gap of 4096
    // takes off 4.
    if (k.dz > 3072)
        b -= k.dz / 1024;
    uint32_t depth = band <= 1 ? cpuSq(2048) : band >= 3 ? cpuSq(768) : cpuSq(1280);
    // A long narrow cone and a shorter one 11 wider must both be free. With vision 50 and b 0 the
    // widths are 23 and 34.
    return cpuLane(t, t->aimDir, 28 - k.v / 10 - b, cpuSq(4096)) && cpuLane(t, t->aimDir, 39 - b - k.v / 10, depth);
}

}  // namespace

int32_t cpuEvalThroughBall(PlayerObject *p, const PlayerObject *t) { return evalAhead(p, t, false); }
int32_t cpuEvalForwardPass(PlayerObject *p, const PlayerObject *t) { return evalAhead(p, t, true); }

// Judges a ball back to a mate who is not ahead of the passer. The offside draw comes last in the
// first test, so it is not made at plan level 0 or at the start of a dribble.
int32_t cpuEvalCutBack(PlayerObject *p, const PlayerObject *t)
{
    if (aiScratch.planLevel == 0 || dribbleStart(p) || offsideReject(p, t))
        return 0;
    Terms k = terms(p, t);
    if (k.s * t->posX > k.s * p->posX || absOf(t->posX) > 9241.0f || unavailable(p, t) ||
        absOf(t->posZ) > 3880.0f || mtAngleDiff8(t->facing, p->aimDir) > 64)
        return 0;
    if (k.dz < 1536 || k.dz > 4096 || k.dx > 4096)
        return 0;
    int32_t c = angleTo(p, t->posX, t->posZ);
    // The lane to a mate far behind widens with the extra depth: dx 3584 asks for 4 and 4096 for
    // 8. Up to 3072 it is not tested here.
    if (k.dx > 3072 && !cpuLane(p, c, (k.dx - 3072) / 128, k.d2))
        return 0;
    if (mtAngleDiff(p->facing, c) > 0x4000) {
        float dz = p->posZ - t->posZ;
        if (!cpuLane(p, mtAngleTurnToward(p->aimDir, c, 0x2000), 16, static_cast<uint32_t>(dz * dz)) ||
            !cpuLane(p, c, 64, cpuSq(1024)) ||
            !cpuLane(p, c, 48, cpuSq(768)))
            return 0;
    }
    if (cpuOpponentWithin(t, 512))
        return 0;
    int32_t dir = p->aimDir;
    // Nested cones from the mate along the passer's aim: the nearer the range, the wider the space
    // that must be free.
    if (!cpuLane(t, dir, 64, cpuSq(768)) || !cpuLane(t, dir, 48, cpuSq(1536)) || !cpuLane(t, dir, 32, cpuSq(2048)) ||
        !cpuLane(t, dir, 18, cpuSq(3072)))
        return 0;
    const PlayerObject *keeper = &motPlayers[cpuFirstOfOther(p)];
    int32_t e = static_cast<int32_t>(p->posX - keeper->posX);
    // The last cone reaches as far as the x gap between the passer and that opponent. The gap may
    // be negative, but squaring drops its sign.
    return cpuLane(t, dir, 16, cpuSq(e));
}

int32_t cpuEvalDiagonalPass(PlayerObject *p, const PlayerObject *t)
{
    if (aiScratch.planLevel == 0 || dribbleStart(p) || aiScratch.alertLatch)
        return 0;
    if (offsideReject(p, t) || unavailable(p, t) || absOf(t->posX) > 9241.0f)
        return 0;
    // This pass is meant for a marked mate: somebody must be within 2048 of him, while an opponent
    // inside 512 rules him out further down.
    if (!cpuOpponentWithin(t, 2048))
        return 0;
    Terms k = terms(p, t);
    if (p->actState == ACT_ST_DASH && k.d2 < cpuSq(1024))
        return 0;
    if (k.d2 > k.reach || k.d2 < cpuSq(512) || absOf(p->posX) > 10649.0f)
        return 0;
    int32_t band = cpuPlayDepthBand(p->id);
    if (band == 4 || band == 5 || k.d2 > (band == 3 ? cpuSq(4608) : cpuSq(3072)))
        return 0;
    float across = std::fabs(p->posZ - t->posZ);
    // The mate may be slightly behind the passer, by up to a quarter of the sideways gap: 500
    // units for a gap of 2000.
    if (k.s * t->posX + across / 4.0f < k.s * p->posX || k.s * t->velX < -8.0f)
        return 0;
    int32_t c = angleTo(p, t->posX + k.s * across * 4.0f / 3.0f, t->posZ);
    if (!cpuLane(p, c, 48, cpuSq(512)) || !cpuLane(t, t->aimDir, 32, cpuSq(4096)))
        return 0;
    int32_t q = (99 - k.v) / 10;
    int32_t window = q <= 1 ? 128 : q <= 3 ? 112 : q <= 5 ? 80 : 64;
    if (cpuOpponentWithin(t, 512))
        return 0;
    return mtAngleDiff8(cpuPlayerMoveAngle(p), angleTo(p, t->posX, t->posZ)) < window &&
           cpuLane(p, c, 32, 3 * k.d2 / 2);
}

int32_t cpuEvalWingPass(PlayerObject *p, const PlayerObject *t)
{
    int32_t c = mtAngleDiff8(p->facing, p->playerAngle[t->id]);
    if (aiScratch.planLevel == 0 || dribbleStart(p) || offsideReject(p, t))
        return 0;
    int32_t side = aiSide(p);
    if (p->actState == ACT_ST_DASH && (aiScratch.alertLatch || cpuSides.holderUnpressed[side]))
        return 0;
    if (unavailable(p, t) || cpuSides.holderUnpressed[side])
        return 0;
    float tz = absOf(t->posZ);
    if (tz < 4392.0f || tz > 7961.0f || absOf(p->posX) > 9241.0f ||
        std::fabs(static_cast<float>(static_cast<int32_t>(p->posZ)) - t->posZ) > 6546.75f)
        return 0;
    if (absOf(t->posX) > 10265.0f || (absOf(t->posX) > 9241.0f && mtAngleDiff(t->aimDir, t->facing) > 0x4000))
        return 0;
    Terms k = terms(p, t);
    if (k.d2 > k.reach || k.d2 < cpuSq(512) || k.s * t->velX < -24.0f)
        return 0;
    int32_t h = k.dz > 512 ? k.dz : 512;
    // q sets how far ahead the mate must be after ten frames. Up to a sideways gap of 1024 he
    // needs a lead of 384, up to 2048 he may trail by 128, and beyond that by 384.
    float q = k.dz <= 1024 ? 256.0f : k.dz <= 2048 ? -256.0f : -512.0f;
    if (k.s * (t->posX + 10.0f * t->velX) - q - 128.0f < k.s * p->posX)
        return 0;
    int32_t i = p->playerAngle[t->id];
    if (k.d2 > cpuSq(1536) && mtAngleDiff(p->facing, i) > 0x4800)
        return 0;
    // The cone's length is the sideways gap, at least 512, and not the full distance. A turn of 64
    // with vision 50 gives a width of 4 - 5 + 16 = 15.
    if (!cpuLane(p, mtAngleTurnToward(p->aimDir, i, 0x1000), c / 16 - k.v / 10 + 16, cpuSq(h)))
        return 0;
    // A marker id of 0 means none. A marker within 67.5 degrees of the mate's aim stands in the
    // way of his run.
    uint8_t marker = t->ai.markedById;
    if (marker != 0 && marker < MOT_ACTOR_COUNT && mtAngleDiff(t->aimDir, t->playerAngle[marker]) < 0x3000)
        return 0;
    float hf = static_cast<float>(h);
    // A longer sideways pass demands a wider free cone for the mate: a gap of 3000 adds 16, which
    // with vision 50 makes 5 + 16 + 24 = 45.
    int32_t a = hf > 4364.5f ? 32 : hf > 2909.67f ? 16 : hf > 2182.25f ? 8 : hf > 1745.8f ? 4 : 0;
    return cpuLane(t, p->aimDir, k.v / 10 + a + 24, 3 * k.d2 / 2 + cpuSq(3072));
}

// Returns 0 for no pass, and 1 or 2 as two grades of acceptance. Beyond 6144 the grade is 1 and
// inside 2048 it is 2. In between, the first successful draw or flag gives 2 and ends the tests.
int32_t cpuEvalLongBall(PlayerObject *p, const PlayerObject *t, int32_t wide)
{
    if (aiScratch.planLevel == 0 || t == p || !aiMotionLive(t))
        return 0;
    if (offsideReject(p, t))
        return 0;
    Terms k = terms(p, t);
    int32_t toT = angleTo(p, t->posX, t->posZ);
    // wide 0 allows a turn of 10240, about 56 degrees, and each further step adds 2048, about 11
    // degrees.
    if (mtAngleDiff(p->facing, toT) > (wide + 5) * 2048)
        return 0;
    if (absOf(t->posZ) > 5160.0f && absOf(t->posX) > 8217.0f)
        return 0;
    float line = k.s * matchState.defenceLineX[aiSide(p) ^ 1];
    // The mate may be at most 2048 short of the defence line, and must lead the passer by a
    // quarter of the sideways gap.
    if (k.s * p->posX > k.s * t->posX || k.s * t->posX < line - 2048.0f ||
        k.s * t->posX - static_cast<float>(k.dz / 4) < k.s * p->posX)
        return 0;
    if (absOf(t->posX) > 10265.0f || k.dx < 1792)
        return 0;
    mtRandom(100);   // drawn, its value unused
    int32_t lane = p->playerAngle[t->id];
    if (!cpuLane(p, lane, 16, cpuSq(2048)) || !cpuLane(p, lane, 40, cpuSq(1024)))
        return 0;
    if (k.d2 > cpuSq(6144))
        return 1;
    if (k.d2 < cpuSq(2048))
        return 2;
    if (mtRandom(100) < k.v)
        return 2;
    if (mtRandom(60) < cpuKeyPlayerWeight(p, k.d2 > cpuSq(4096) ? 1 : 0))
        return 2;
    if (aiF(p, 5, 28))
        return 2;
    if (mtRandomPercent(static_cast<int16_t>(k.v / 2)))
        return 2;
    return 1;
}

// ---------------------------------------------------------------------------
// Releasing a planned pass, with its give-and-go order.

static void orderSet(int32_t side, uint8_t player, uint8_t kind, uint8_t receiver)
{
    // The order goes straight into the side's first queue entry and replaces what stood there.
    uint8_t *e = aiScratch.orderQueue[side][0];
    e[0] = player;
    e[1] = kind;
    e[2] = receiver;
}

// The pass count of a release: 255 no give-and-go is considered.
static int32_t releaseCount(PlayerObject *p, const PlayerObject *q)
{
    // The count bounds a draw in which 0 means give-and-go, so a smaller count makes one likelier.
    // The halvings stack: 20 can fall to 10, 5 and 2 before the position is looked at.
    int32_t side = aiSide(p);
    int32_t run = aiS(p, 5, 0, 40);
    int32_t n = 20;
    if (mtRandom(60) < cpuKeyPlayerWeight(p, 0))
        n = 10;
    if (mtRandom(100) < cpuTeamValues(p)[5])
        n /= 2;
    if (aiScratch.passChainCount[side] > n / 2)
        n /= 2;
    int32_t band = cpuPlayDepthBand(p->id);
    if (band <= 1 || band == 4 || band > 5)
        return 255;
    if (band == 5 && (absOf(p->posX) > 9241.0f || cpuSides.holderUnpressed[side])) {
        n = 2 * n;
    } else if (absOf(p->posZ) < 5160.0f) {
        int32_t qv = aiS(q, 2, 7, 30);
        // With run 60, receiver vision 70 and no flags set, this is 20 - 3 - 3 = 14. The floor of
        // 4 applies before the last halving, which can still bring it to 2.
        n = n - run / 20 - (9 - (99 - qv) / 10) / 2 - 4 * (aiF(p, 4, 30) + aiF(q, 5, 28));
        if (n < 4)
            n = 4;
    }
    if (aiAbsTrunc(p->posX - q->posX) < 1536 && cpuLane(p, p->aimDir, 48 - run / 5, cpuSq(2048)))
        n /= 2;
    return n;
}

// Returns 1 when the kick has been started. The tests look at q, but the kick goes to the receiver
// the plan names, and a give-and-go order sends the ball back to p.
int32_t cpuReleasePlannedPass(PlayerObject *p, const PlayerObject *q, uint32_t d2)
{
    if (absOf(p->posX) > 9241.0f || cpuPlayInOpponentHalf(p) == 0 || aiScratch.planLevel < 2)
        return 0;
    float s = aiSign(p);
    int32_t run = aiS(p, 5, 0, 40);
    if (s * q->posX > s * p->posX && aiAbsTrunc(p->posX - q->posX) > 2048) {
        float keep = p->posX;
        // The lane test reads the player's own position, so he is moved halfway to the mate for
        // one call. posX must be restored before any return, or he would really be displaced.
        p->posX = (p->posX + q->posX) / 2.0f;
        bool free = cpuLane(p, p->aimDir, 48 - run / 5, cpuSq(2048));
        p->posX = keep;
        if (!free)
            return 0;
    }
    int32_t side = aiSide(p);
    const PlayerObject *t = aiPlayerOr1(static_cast<uint8_t>(cpuPlanReceiver(p)));
    int32_t r = mtRandom(releaseCount(p, q));
    if (r == 0 && d2 > cpuSq(768) && d2 < cpuSq(3072) && aiAbsTrunc(p->posX - t->posX) < 2048) {
        // A receiver who is not cpuCapable gets the same kick, but no return order is queued for
        // him.
        if (t->cpuCapable == 0) {
            cpuKickStart(p, t->id, 2, 0x20);
            return 1;
        }
        int32_t draw = mtRandom(3);
        if (absOf(p->posZ) < 5160.0f && cpuPlayInAttackBand2(p) && draw == 0 && cpuOpponentWithin(q, 2560)) {
            cpuKickStart(p, t->id, 2, 0x20);
            orderSet(side, t->id, 2, p->id);
            return 1;
        }
        draw = mtRandom(3);
        if (draw == 0 && absOf(p->posZ) < 5160.0f && (mtRandom(3) == 0 || aiF(q, 5, 27) || aiF(q, 5, 28))) {
            cpuKickStart(p, t->id, 2, 0x20);
            return 1;
        }
        // Each give-and-go branch makes the same kick. They differ in the order left behind: kind
        // 2, none, or kind 1 here.
        cpuKickStart(p, t->id, 2, 0x20);
        orderSet(side, t->id, 1, p->id);
        return 1;
    }
    if (mtAngleDiff8(p->facing, p->playerAngle[q->id]) >= 50)
        return 0;
    // With run and position sense both 60, plan level 3 and no flags set, the chance is 60 + 15 +
    // 20 = 95.
    int32_t chance = (run + p->ai.positionSense) / 2 + 10 * aiF(q, 5, 27) + 20 * aiF(p, 4, 30) +
                     5 * aiScratch.planLevel + 20;
    if (!mtRandomPercent(static_cast<int16_t>(chance)))
        return 0;
    // A higher plan level shortens the cone that must be empty: 3072 units at level 2, 2560 at
    // level 4.
    int32_t span = (14 - aiScratch.planLevel) * 256;
    if (cpuCountPlayersInCone(p, p->aimDir, 16, cpuSq(span), 2) != 0)
        return 0;
    cpuKickStart(p, t->id, 2, 0x20);
    return 1;
}
