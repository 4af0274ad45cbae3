// The smaller pass routines the plans share: the pass of a pressed holder,
// the third-man pass, the situational escape passes, the release to a
// runner ahead, the shot-range test and the switch to a wide dribble.  Each
// answers 1 when it started a pass, a kick or a new plan.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, so that the number of draws does not depend on the outcome.
#include <cmath>

#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"

// Turns a holder's situation into a pass, a kick or a new plan, mostly by trying directions in
// order of preference through D until one succeeds. cpuPassUnderPressure is the longest chain: it
// filters the cases where he keeps the ball, then hands over to pressedLanes and, if that leaves
// the matter open, to pressedForward. The third-man pass, the shot test and the wide dribble start
// no ball movement here but set a plan for the holder. The routines share the per-side state in
// aiScratch and cpuSides, and several of them write to it, so a failed attempt has to leave it fit
// for the next one.
static int32_t passSkill(const PlayerObject *p) { return aiS(p, 2, 7, 30); }   // v
static int32_t runSkill(const PlayerObject *p) { return aiS(p, 5, 0, 40); }    // a
// The mask wraps sums and differences back into a full turn of 0x10000, so callers may pass a raw
// result: 0x1000 - 0x2000 becomes 0xF000.
static int32_t D(PlayerObject *p, int32_t dir, int32_t kind, int32_t tol)
{
    return cpuTryDirectedPass(p, dir & 0xffff, kind, tol);
}
static int32_t firstMate(const PlayerObject *p) { return mtOwnTeamFirstId(p->id) + 1; }

int32_t cpuShootIfInRange(PlayerObject *p, int32_t ref)
{
    int32_t side = aiSide(p);
    if (cpuNone(ref))
        ref = p->ownGoalAngle;
    int32_t goal = p->attackGoalAngle;
    int32_t b = cpuDiff(p->facing, goal), c = cpuDiff(goal, ref);
    // Under pressure the first stretch towards goal must be clear; an unpressed holder skips this
    // check.
    if (!cpuSides.holderUnpressed[side] && !cpuLane(p, goal, 16, cpuSq(2048)))
        return 0;
    uint32_t gd = p->attackGoalDistSq;
    // Close in, a poorer body angle is accepted if goal and reference direction lie far apart. At
    // distance 5000 a facing difference of 60 passes with c = 100 but not with c = 50.
    if (gd < cpuSq(5376) && ((b < 48 && c >= 32) || (b < 72 && c >= 96))) {
        cpuPlanSetWithParam(p, 13, 0);
        return 1;
    }
    // The longer range sets the same plan with parameter 5. It covers distances between 4096 and
    // 6656, both ends excluded, and asks for a facing and a play direction within 24 of the goal.
    if (aiScratch.deepAttackFlag[side] || gd >= cpuSq(6656) || b >= 24 || cpuDiff(p->facing, ref) < 32 ||
        gd <= cpuSq(4096) || cpuDiff(goal, p->aimDir) >= 24)
        return 0;
    cpuPlanSetWithParam(p, 13, 5);
    return 1;
}

void cpuStartWideDribble(PlayerObject *p)
{
    cpuPlanSetWithParam(p, 14, 16);
    // cpuTryWideDribble refuses while this mark is nonzero, so one start blocks further ones for
    // the side until the mark is cleared.
    aiScratch.wideDribbleMark[aiSide(p)] = 255;
}

// The lane back toward the middle from the wing he is on (0x4000, along -z,
// from the +z wing; 0xC000 from the -z wing).
static int32_t wideStart(PlayerObject *p, bool early, int32_t m)
{
    // The sign folds both wings into one test. posZ can exceed the limit on one side only, so at
    // most one entry applies.
    static const struct { float sign; int32_t dir; } flanks[2] = {{1.0f, 0x4000}, {-1.0f, 0xC000}};
    for (const auto &f : flanks) {
        if (!(f.sign * p->posZ > 4364.5f))
            continue;
        // The early form relies on the holder already moving roughly that way and checks one
        // narrow lane. The late form ignores his movement but wants two wider lanes and nobody
        // within 1280.
        bool go = early ? cpuDiff(m, f.dir) <= 64 && cpuLane(p, f.dir, 16, cpuSq(2048))
                        : cpuLane(p, f.dir, 32, cpuSq(3072)) && cpuLane(p, f.dir, 48, cpuSq(1792)) && !cpuNear(p, 1280);
        if (go) {
            cpuStartWideDribble(p);
            return 1;
        }
    }
    return 0;
}

int32_t cpuTryWideDribble(PlayerObject *p)
{
    int32_t side = aiSide(p);
    uint8_t mode = aiScratch.attackMode[side];
    if (mode == 2 || mode == 3 || mode == 6 || mode == 13 || aiScratch.quickPassHold[side] ||
        aiScratch.wideDribbleMark[side] || matchState.ballOwnerId == 0)
        return 0;
    if (!cpuWideRunAllowed(p) || cpuSides.holderUnpressed[side] || aiScratch.alertLatch)
        return 0;
    // The mask keeps each halved weight at 127 or less. Weights of 60 and 40 with a team value of
    // 15 give 30 + 20 + 15 = 65, so draws 0 to 64 out of 130 go on.
    int32_t w =
        ((cpuKeyPlayerWeight(p, 13) / 2) & 0x7f) + ((cpuKeyPlayerWeight(p, 1) / 2) & 0x7f) + cpuTeamValues(p)[6];
    if (!(mtRandom(130) < w) || cpuPlayInAttackBand3(p))
        return 0;
    int32_t m = cpuPlayerMoveAngle(p);
    if (!cpuNear(p, 1024) && wideStart(p, true, m))
        return 1;
    // A striking holder may still take the early form above; only the late one is closed to him.
    if (p->actState == ACT_ST_STRIKE)
        return 0;
    return wideStart(p, false, m);
}

int32_t cpuReleaseToRunner(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (cpuSides.holderUnpressed[side] || matchState.ballOwnerId == 0 || aiScratch.holderFacingAway[side] ||
        p->actState == ACT_ST_DASH || std::fabs(p->posX) > 8729.0f)
        return 0;
    float x = p->posX;
    // The holder is moved forward for one lane test only, to look from where he might soon be. A
    // rating of 60 moves him by 0 to 239, and the flag adds 256 for each unit. posX must be put
    // back before the return below and before the mates are compared with it.
    p->posX += aiSign(p) * static_cast<float>(mtRandom(4 * runSkill(p)) + 256 * aiF(p, 4, 30));
    bool room = cpuLane(p, p->aimDir, 16, cpuSq(6144));
    p->posX = x;
    if (!room)
        return 0;
    int32_t old = cpuPlanReceiver(p);
    float s = aiSign(p);
    for (int32_t id = firstMate(p); id < firstMate(p) + 10; id++) {
        PlayerObject *t = &motPlayers[id];
        if (!aiMotionLive(t) || t == p || s * t->posX < s * p->posX || actIgnoresBallHit(t) || t->ai.passGrade == 0)
            continue;
        uint32_t d2 = cpuDistSqPlayers(p, t);
        if (d2 > cpuSq(4096))
            continue;
        // cpuPlanReceiver gives a writable slot. Each candidate is entered before the release is
        // tried; success leaves him there, and if nobody is accepted the old receiver is written
        // back after the loop.
        cpuPlanReceiver(p) = id;
        if (cpuReleasePlannedPass(p, t, d2))
            return 1;
    }
    cpuPlanReceiver(p) = old;
    return 0;
}

// T at least a quarter of the lateral distance ahead of P.
static bool aheadByQuarter(const PlayerObject *p, const PlayerObject *t)
{
    float s = aiSign(p);
    // Here the sideways gap is a demand, not an allowance: a mate 2000 to the side must be at
    // least 500 ahead.
    return s * t->posX >= s * p->posX + std::fabs(t->posZ - p->posZ) / 4.0f;
}

// Three lanes from one point, the widest checked over r[0] and the narrowest over r[2]. Callers
// give the lengths in rising order, so the free space narrows with distance.
static bool laneFromTo(const PlayerObject *q, int32_t a, const int32_t (&r)[3])
{
    return cpuLane(q, a, 48, cpuSq(r[0])) && cpuLane(q, a, 32, cpuSq(r[1])) && cpuLane(q, a, 16, cpuSq(r[2]));
}

// The first receiver of the third-man pass: the last free team-mate ahead.
static PlayerObject *thirdManFirst(PlayerObject *p, int32_t e)
{
    // With e = 1024 the three lanes grow to 2048, 2560 and 4096. The clear radius around the mate
    // grows to 2048 only from plan level 3 up.
    int32_t near = aiScratch.planLevel >= 3 ? 1024 + e : 1024;
    const int32_t lanes[3] = {e + 1024, e + 1536, e + 3072};
    PlayerObject *f = nullptr;
    for (int32_t id = firstMate(p); id < firstMate(p) + 10; id++) {
        PlayerObject *t = &motPlayers[id];
        if (!aiMotionLive(t) || t == p || !aheadByQuarter(p, t) || cpuNear(t, near) ||
            cpuDistSqPlayers(p, t) > cpuSq(8192) || !laneFromTo(t, p->aimDir, lanes))
            continue;
        f = t;
    }
    return f;
}

static PlayerObject *thirdManSecond(PlayerObject *p, const PlayerObject *f)
{
    // The grade must exceed the limit, so 5 is enough in the opponents' half and 6 is needed
    // elsewhere.
    int32_t limit = cpuPlayInOpponentHalf(p) ? 4 : 5;
    static const int32_t lanes[3] = {1024, 1536, 3072};
    PlayerObject *q = nullptr;
    for (int32_t id = firstMate(p); id < firstMate(p) + 10; id++) {
        PlayerObject *t = &motPlayers[id];
        if (!aiMotionLive(t) || t == p || t == f || t->ai.passGrade <= limit || !aheadByQuarter(p, t))
            continue;
        uint32_t pq = cpuDistSqPlayers(p, t), fq = cpuDistSqPlayers(f, t);
        if (pq < cpuSq(1536) || pq > cpuSq(8192) || fq < cpuSq(1536) || fq > cpuSq(5632))
            continue;
        // The lanes run from the candidate back to the first man, the last one over the whole
        // distance between them. Later matches replace earlier ones, so the highest id is
        // returned.
        int32_t a = t->playerAngle[f->id];
        if (laneFromTo(t, a, lanes) && cpuLane(t, a, 8, fq))
            q = t;
    }
    return q;
}

int32_t cpuTryThirdManPass(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (matchState.ballOwnerId == 0 || cpuKeepRunning(p) != 0 || aiScratch.passEvalId[side] != p->id)
        return 0;
    if (cpuPlayDepthBand(p->id) == 5 && aiScratch.alertLatch && !cpuNear(p, 1024))
        return 0;
    uint8_t mode = aiScratch.attackMode[side];
    if (mode != 2 && mode != 10 && mode != 11)
        return 0;
    int32_t e = cpuPlayInDefenceBand2(p) ? 1024 : 0;
    PlayerObject *f = thirdManFirst(p, e);
    if (!f)
        return 0;
    const PlayerObject *receiver = f;
    // Grades 5 to 9 make the first man the receiver himself. Otherwise a second man must be found:
    // he becomes the receiver, and the queue entry names the first man as its third byte. Without
    // a second man nothing has been written yet, so returning 0 leaves the state as it was.
    if (f->ai.passGrade < 5 || f->ai.passGrade > 9) {
        PlayerObject *q = thirdManSecond(p, f);
        if (!q)
            return 0;
        uint8_t *entry = aiScratch.orderQueue[side][0];
        entry[0] = q->id;
        entry[1] = 1;
        entry[2] = f->id;
        receiver = q;
    }
    cpuPlanSetWithParam(p, 10, 1);
    cpuPlanReceiver(p) = receiver->id;
    return 1;
}

// The cut-back from beside the goal (kinds 3 and 4).
static int32_t cutBack(PlayerObject *p, int32_t kind)
{
    // Drawn for either kind, though only kind 3 depends on it: it needs a zero and either a rating
    // above 70 or one of the flags.
    int32_t r = mtRandom(10);
    if (kind == 3 &&
        !(r == 0 && (passSkill(p) > 70 || aiF(p, 4, 28) || aiF(p, 5, 27) || aiF(p, 5, 28))))
        return 0;
    if (!cpuPlayInAttackBand3(p) || !(std::fabs(p->posZ) > 2344.0f))
        return 0;
    PlayerObject *pick = nullptr;
    for (int32_t id = firstMate(p); id < firstMate(p) + 10; id++) {
        PlayerObject *t = &motPlayers[id];
        uint8_t g = t->ai.passGrade;
        if (!(g == 5 || g == 6 || g == 8 || g == 9))
            continue;
        // The mate must be at least 1536 nearer the middle: from z = 4000 he must lie within 2464.
        // This also rules out the holder himself, whom the loop does not skip.
        if (std::fabs(p->posZ) >= std::fabs(t->posZ) + 1536.0f && std::fabs(p->posX - t->posX) <= 3072.0f &&
            std::fabs(t->posX) >= 6732.5f && !cpuNear(t, 256) && cpuLane(t, p->aimDir, 32, cpuSq(1536)))
            pick = t;
    }
    if (!pick)
        return 0;
    cpuPassStart(p, pick->id, 1, 1);
    return 1;
}

static int32_t escapeKind(PlayerObject *p, int32_t kind)
{
    int32_t side = aiSide(p);
    switch (kind) {
    case 0:
        if (aiScratch.holderPlanFrames[side] < 128 && aiScratch.planChanged[side] &&
            (passSkill(p) > 69 || cpuNear(p, 512))) {
            // A holder who is facing away turns from the goal direction instead of his play
            // direction.
            int32_t f = aiScratch.holderFacingAway[side] ? cpuBallGoalAngle(p) : p->aimDir;
            int32_t d = cpuTurn(f, p->facing, 0x4000);
            if (D(p, d, 2, 10240) || D(p, d, 2, 10240))
                return 1;
        }
        return 0;
    case 1:
        if (aiScratch.planChanged[side] && cpuPlayInOwnHalf(p) && !aiScratch.alertLatch &&
            cpuDiff(p->heading, p->aimDir) >= 17 && cpuNear(p, 1024)) {
            // Straight ahead first, then an eighth of a turn to either side, then a quarter. Each
            // direction needs a clear wide lane before a pass is tried.
            static const int32_t turns[5] = {0, -0x2000, 0x2000, -0x4000, 0x4000};
            for (int32_t t : turns) {
                int32_t d = (p->aimDir + t) & 0xffff;
                if (cpuLane(p, d, 64, cpuSq(1024)) && D(p, d, 2, 10240))
                    return 1;
            }
        }
        return 0;
    case 2: {
        int32_t bg = cpuBallGoalAngle(p);
        if (!cpuPlayInAttackBand1(p) || !(std::fabs(p->posZ) > 2344.0f) || !(std::fabs(p->posX) > 12057.0f) ||
            cpuDiff(p->facing, bg) > 31)
            return 0;
        uint8_t r = cpuFindReceiver(p, bg, 0, 0x3000);
        // 255 means that no receiver was found, and it has to be caught before the value is used
        // as a player id.
        if (r == 255)
            return 0;
        const PlayerObject *t = aiPlayerOr1(r);
        if (std::fabs(t->posZ) < 2344.0f && std::fabs(p->posX) > 9241.0f && cpuLane(t, p->aimDir, 48, cpuSq(1024)) &&
            cpuLane(p, p->playerAngle[t->id], 12, p->playerDistSq[t->id])) {
            cpuPassStart(p, t->id, 1, 0);
            return 1;
        }
        return 0;
    }
    default: return cutBack(p, kind);
    }
}

int32_t cpuEscapePass(PlayerObject *p, int32_t kind)
{
    int32_t side = aiSide(p);
    if (cpuSides.holderUnpressed[side])
        return 0;
    if (escapeKind(p, kind))
        return 1;
    // A loose ball running out over the touchline near him is played on.
    if (matchState.ballOwnerId != 0)
        return 0;
    float bz = std::fabs(ballObject.posZ);
    // The ball must be wide of the holder and already past 8473, with its predicted z at index 64
    // beyond 8729.
    if (!(bz > 8473.0f) || !(std::fabs(p->posZ) < bz) || !(std::fabs(ballObject.predZ[64]) > 8729.0f))
        return 0;
    if (!(p->ballDistSq > cpuSq(256) && p->ballDistSq < cpuSq(1024)))
        return 0;
    // In attack band 3 the ball is played back, half a turn from his play direction.
    int32_t f = cpuPlayInAttackBand3(p) ? (p->aimDir + 0x8000) & 0xffff : p->aimDir;
    aiScratch.receiverExclude[side] = 0xff;
    if (D(p, f, 0, 10240))
        return 1;
    // Set again so that the second try starts from the same exclusion value as the first.
    aiScratch.receiverExclude[side] = 0xff;
    return D(p, f, 255, 10240);
}

// The margins of the pressed holder by depth band: the squared lane length
// he still carries on in, and the widening radius g.
static void pressMargins(const PlayerObject *p, uint32_t *base, int32_t *g)
{
    int32_t band = cpuPlayDepthBand(p->id);
    bool wide = std::fabs(p->posZ) > 5160.0f;
    // In bands 0 and 1 he gives the ball up while the clear lane ahead is still fairly long. In
    // the other bands base drops to 256, and from band 3 on g adds nothing.
    if (band == 0 || band == 1) {
        *base = band == 0 && std::fabs(p->posX) > 4488.33f ? cpuSq(2048) : cpuSq(1280);
        *g = wide ? 1024 : 512;
    } else {
        *base = cpuSq(256);
        *g = band == 2 ? (wide ? 512 : 256) : 0;
    }
}

// Steps 8 and 9: the lanes toward goal and along his run.
static int32_t pressedLanes(PlayerObject *p, int32_t mode, int32_t d, uint32_t base)
{
    int32_t side = aiSide(p);
    int32_t bg = cpuBallGoalAngle(p);
    int32_t fa = aiScratch.holderFacingAway[side];
    int32_t hpf = aiScratch.holderPlanFrames[side];
    if (mode >= 1) {
        if (!cpuLane(p, bg, 32, cpuSq(2048))) {
            if (cpuPlayInAttackBand2(p) && !fa && cpuDiff(bg, p->facing) <= 64 && D(p, bg, 2, 0x3800))
                return 1;
            // Facing away widens the tolerance: a flag of 0 gives 8 * 2048 = 0x4000, a flag of 1
            // gives 0x4800.
            if (aiAbsTrunc(p->posZ) > 5160 && D(p, p->aimDir, 2, (fa + 8) * 2048))
                return 1;
        }
        if (D(p, p->attackGoalAngle, 2, 0x3000))
            return 1;
        if (cpuPlayDepthBand(p->id) != 5 && cpuNear(p, 768) && D(p, p->facing, 1, 0x3000))
            return 1;
        if (p->outfield <= 21 && !cpuLane(p, p->aimDir, 32, base)) {
            // The first try has the tighter tolerance; the second widens it to 0x5000 and picks
            // its kind by mode instead of by facing.
            if (D(p, d, cpuDiff(p->facing, p->aimDir) >= 32 ? 2 : 1, 0x3000) || D(p, d, mode == 2 ? 1 : 2, 0x5000))
                return 1;
            if (cpuPlayInOwnHalf(p) && aiAbsTrunc(p->posZ) > 5160 && D(p, d, 2, 0x8000))
                return 1;
        }
    }
    if (mode == 2) {
        if (!aiF(p, 5, 27) && !aiScratch.alertLatch && hpf > 32 && cpuDiff(p->aimDir, p->facing) < 8 &&
            D(p, d, 2, 0x3000))
            return 1;
        if (cpuPlayInDefenceBand1(p) && cpuDiff(d, p->aimDir) <= 32 && D(p, p->aimDir, 2, 0x3000))
            return 1;
    } else if ((aiF(p, 3, 31) || aiF(p, 5, 27)) && hpf < 512) {
        // Either flag lets him hold on for the first 512 plan frames. Mode 2 never takes this
        // branch.
        return -1;
    }
    return 0;
}

// Steps 11-13: the passes along his play direction and toward the middle.
static int32_t pressedForward(PlayerObject *p, int32_t d)
{
    int32_t side = aiSide(p);
    int32_t hpf = aiScratch.holderPlanFrames[side];
    int32_t play = p->aimDir;
    const uint8_t *tv = cpuTeamValues(p);
    int32_t t = aiTendencyShift(tv[3], tv[34]);
    int32_t a = runSkill(p);
    if (cpuDiff(d, play) < 48) {
        if (D(p, play, 2, 0x4000))
            return 1;
        // A higher tendency shrinks the range and so raises the chance: at 0 it is 20 draws in
        // 100, at 50 it is 20 in 50. In the opponents' half the same pass is tried below without a
        // draw.
        if (mtRandom(100 - t) < 20 && D(p, play, 1, 0x3000))
            return 1;
        if (cpuPlanCode(p) == 2 && D(p, play, 2, 0x5000))
            return 1;
        if (cpuPlayInOpponentHalf(p) && D(p, play, 1, 0x3000))
            return 1;
    } else if (!aiScratch.holderFacingAway[side] && a / 2 - 3 * t + 316 < hpf) {
        // When his intended direction is well off the play direction, he must first have held the
        // ball for a while. A rating of 60 and a tendency of 20 give 30 - 60 + 316 = 286 frames to
        // exceed.
        if (D(p, play, 2, 0x4000) || D(p, play, 1, 0x4000))
            return 1;
        if (cpuPlayInOwnHalf(p) && D(p, cpuTurn(play, p->facing, 0x1000), 2, 0x4000))
            return 1;
    }
    // The direction across the pitch towards the middle, chosen by the wing he is on. With a
    // rating of 60 it needs more than 136 frames and a draw of 10 or less out of 60.
    int32_t e = p->posZ >= 0.0f ? 0x4000 : 0xC000;
    int32_t draw = mtRandom(a);
    if (cpuDiff(p->facing, e) <= 80 && a * 2 + 16 < hpf && draw <= 10 && D(p, e, 2, 6144))
        return 1;
    // After 384 frames the widest tolerance of this chain is accepted.
    if (hpf > 384 && D(p, play, 2, 0x6000))
        return 1;
    return 0;
}

int32_t cpuPassUnderPressure(PlayerObject *p)
{
    int32_t side = aiSide(p);
    uint8_t am = aiScratch.attackMode[side];
    // Attack mode 2 takes precedence over the deep attack flag, which otherwise chooses between 1
    // and 0.
    int32_t mode = am == 2 ? 2 : aiScratch.deepAttackFlag[side] == 0 ? 1 : 0;
    int32_t m = cpuPlayerMoveAngle(p);
    int32_t hpf = aiScratch.holderPlanFrames[side];
    if (p->actState == ACT_ST_STRIKE)
        return 0;
    if (p->actState == ACT_ST_DRIBBLE && aiF(p, 5, 27) && cpuPlayInOpponentHalf(p) && hpf < 256)
        return 0;
    // This stands before the unpressed check further down, so in mode 2 a blocked way forward can
    // lead to a pass even without pressure.
    if (mode == 2 && !cpuLane(p, p->aimDir, 32, cpuSq(1024)) && D(p, cpuTurn(p->aimDir, m, 0x2000), 2, 0x2000))
        return 1;
    // Beyond his own half and well away from his side's defence line, he looks back towards his
    // own end. With more than one player counted in that cone he gives up the pass unless the draw
    // is 0. The draw is made whatever the count.
    if (!cpuPlayInOwnHalf(p) && aiAbsTrunc(p->posX - matchState.defenceLineX[side]) >= 2048) {
        float s = aiSign(p);
        int32_t back = mtAngleTo(p->posX, p->posZ, -13465.0f * s, 0.0f);
        int32_t n = cpuCountPlayersInCone(p, back, 32, 181306224u, 2);
        int32_t draw = mtRandom(5);
        if (n > 1 && draw != 0)
            return 0;
    }
    int32_t d = mode == 2 ? cpuTurn(p->attackGoalAngle, m, 0x2000) : m;
    if (cpuSides.holderUnpressed[side])
        return 0;
    uint32_t base;
    int32_t g;
    pressMargins(p, &base, &g);
    // The chance to go for goal after a long chain of passes is drawn only
    // in the opponents' half with the chain long enough.
    if (cpuPlayInOpponentHalf(p) && aiScratch.passChainCount[side] > 2 * aiScratch.planLevel + 3) {
        // At plan level 2 the chain must be longer than 7. The draw runs over the rating plus 5,
        // so a higher rating makes this pass rarer.
        int32_t chainDraw = mtRandom(passSkill(p) + 5);
        if (chainDraw == 0 && D(p, cpuBallGoalAngle(p), 0, 0x2000))
            return 1;
    }
    if (aiScratch.alertLatch)
        return 0;
    int32_t r = pressedLanes(p, mode, d, base);
    if (r != 0)
        return r > 0 ? 1 : 0;
    if (aiScratch.alertLatch)
        return 0;
    const PlayerObject *o = aiPlayerOr1(aiNearestToBall(side ^ 1));
    // The longer he has held the ball, the more clear space he needs to go on with it. With g =
    // 512, a pressing opponent and 300 frames the radius is 512 + 768 + 300 + 1024 = 2604; up to
    // 256 frames the time adds nothing.
    int32_t radius = g + (o->actState == ACT_ST_PRESS ? 768 : 0) + (hpf > 256 ? hpf : 0) + 1024;
    if (cpuLane(p, p->aimDir, 48, cpuSq(radius)))
        return 0;
    return pressedForward(p, d);
}
