// The save motions: the table the save choice picks from by contact height,
// the step saves, the run that brings the motion's contact point to the
// ball, the facing and reach tests of a save, the keeper's reaction timing,
// and the small tests of the save states (crowding, fumbling, ball side).
#include <cmath>

#include "prg/keeper/gk_local.h"
#include "prg/match/move/act_reach.h"
#include "prg/motion/motion.h"
#include "prg/match/ball/points.h"
#include "prg/match/people/squad.h"

using namespace gk;

// The row is (alt ? 2 : 0) + group and the column is a candidate contact height. Rows 1 and 3 hold
// the same motions, so the alternative test changes nothing in group 1.
const uint16_t GK_SAVE_MOTIONS[4][6] = {
    {365, 378, 380, 386, 384, 382},   // plain, group 0
    {365, 388, 389, 392, 391, 390},   // plain, group 1
    {365, 379, 381, 387, 385, 383},   // alternative, group 0
    {365, 388, 389, 392, 391, 390},   // alternative, group 1
};

static const uint16_t kStepSaves[6] = {505, 510, 512, 511, 506, 509};

static int32_t horizon() { return F(12); }

// The result comes back through the shared matchState.contactPointY, so each call overwrites the
// contact height left by an earlier one.
static int32_t contactHeight(const PlayerObject *k, uint16_t m, int32_t half)
{
    mtMotionContactHeight(k, m, half);
    return trunc(matchState.contactPointY);
}

// Tries the six motions of one table row and stores in diveMotion the one whose contact height
// lies closest to the ball's at entry f. The strict comparison leaves a tie with the lower column.
void gkPickSaveMotion(PlayerObject *keeper, int32_t f, int32_t wide)
{
    PlayerObject *k = keeper;
    const BallObject &b = ballObject;
    int32_t n = horizon();
    int32_t toF = ad(k->targetFacing, mtAngleTo(k->posX, k->posZ, px(f), pz(f)));
    // Group 1 also needs the ball more than 96 units away, since 0x2400 is 96 squared.
    int32_t group = wide && iabs(b.predVert[pi(f)]) <= pv(f) && toF >= 28 && toF <= 96 &&
                            distSqTo(k, px(f), pz(f)) > 0x2400
                        ? 1
                        : 0;
    int32_t best = -1, bestDist = 0;
    for (int32_t col = 0; col < 6; col++) {
        bool alt = iabs(trunc(b.vertSpeed)) + b.speed > 12800 ||
                   (ad(b.direction, k->heading) >= 96 && k->speed > tired(k, 4352));
        uint16_t m = GK_SAVE_MOTIONS[(alt ? 2 : 0) + group][col];
        // A ball of speed 13000 passes the 12800 test and selects the alternative row, but it is
        // below 0x3800 (14336), so column 1 falls back to the plain 378.
        if (m == 379 && b.speed < 0x3800)
            m = 378;
        int32_t d = iabs(contactHeight(k, m, n) - trunc(py(f)));
        if (best < 0 || d < bestDist) {
            best = m;
            bestDist = d;
        }
    }
    k->keeper.diveMotion = static_cast<uint16_t>(best);
}

// Returns 1 with diveMotion set only when the closest motion also passes the speed and angle
// tests. On 0 diveMotion keeps its old value, though the shared contact point has changed.
int32_t gkPickStepSaveMotion(PlayerObject *keeper, float yb, int32_t f)
{
    PlayerObject *k = keeper;
    int32_t n = horizon();
    uint16_t m = kStepSaves[0];
    float bestDist = -1.0f;
    for (uint16_t s : kStepSaves) {
        mtMotionContactHeight(k, s, n);
        float d = std::fabs(matchState.contactPointY - yb);
        if (bestDist < 0.0f || d < bestDist) {
            m = s;
            bestDist = d;
        }
    }
    // The loop leaves the contact height of the last motion tried, not of the chosen one, so the
    // contact point is worked out again for m.
    contactPoint(k, m, 12, k->targetFacing, k->motion->mirror);
    int32_t e = neededSpeed(contactDist(px(f), pz(f)), f + 1);
    // Above 4096 the needed speed must also stay within nine tenths of his present speed: at speed
    // 5000 that is 4500, so 4400 passes and 4600 fails. From 1536 to 4096 his present speed does
    // not matter.
    if (e > tired(k, 6400) || e < 1536 || (e > 4096 && e > 9 * k->speed / 10) || ad(k->facing, k->targetFacing) >= 48)
        return 0;
    int32_t g = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, px(f), pz(f));
    int32_t limit = ad(k->ballAngle, ballDir()) >= 64 ? 48 : 40;
    if (ad(g, k->heading) >= limit)
        return 0;
    k->keeper.diveMotion = m;
    return 1;
}

// The keeper's jump reach J (a y level).
static int32_t jumpReach(const PlayerObject *k)
{
    // Higher points have smaller y. A height of 183 with a jump ability of 80 gives -10 - 608 - 32
    // = -650.
    return -(jumpAbility(k) / 8) - (608 * gkHeightCm(k) / 183) - 32;
}

// Needs diveMotion and targetFacing set beforehand. It looks for a meeting earlier than the
// horizon by skipping the first c frames of the motion, trying c from 6 down to 1, and falls back
// to the full motion at c = 0.
int32_t gkPlanSaveRun(PlayerObject *keeper, int32_t)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    uint16_t m = k->keeper.diveMotion;
    int32_t n = horizon();
    contactPoint(k, m, 12, k->targetFacing, mi->mirror);
    int32_t vb = neededSpeed(contactDist(px(n - 6), pz(n - 6)), n - 5);
    int32_t S = 9 * k->speed / 10;
    // The picks of GK_SAVE_MOTIONS other than 365 fall in the first range. The cap affects only
    // the comparison below; the speed stored at the end is the one the run needs.
    if ((m >= 374 && m <= 392) || (m >= 910 && m <= 912))
        S = actMinInt(S, tired(k, 5888));
    int32_t J = jumpReach(k);
    int32_t c = 6, mirror = mi->mirror;
    bool stopped = false;
    for (; c >= 1; c--) {
        int32_t f = n - c;
        mirror = actMotionMirrorCloser(k, m, 0, k->targetFacing, f);
        contactPoint(k, m, 12, k->targetFacing, mirror);
        // A meeting is passed over when the ball is above his jump reach or 64 or more away from
        // the motion's contact height.
        if (py(f) < static_cast<float>(J) || std::fabs(matchState.contactPointY - py(f)) >= 64.0f)
            continue;
        int32_t vf = neededSpeed(contactDist(px(f + 1), pz(f + 1)), f + 2);
        if (ad(k->keeper.faceAngle, ballDir()) >= 96 && ballSpeed() > 0x3000 && k->speed < 3072 && vb > vf)
            continue;
        int32_t toBall = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, px(f), pz(f));
        // Already running roughly the right way, he takes the meeting whose speed is nearer his
        // own: with S 3600, vb 3400 and vf 3000, 200 is less than 600 and the search stops.
        // Otherwise the lower speed wins.
        stopped = ad(k->heading, toBall) <= 32 ? iabs(S - vb) < iabs(S - vf) : vb < vf;
        if (stopped)
            break;
        vb = vf;
    }
    if (!stopped)
        c = 0;
    int32_t e = n - c;
    mi->mirror = static_cast<uint8_t>(mirror);
    // The contact point is still that of the loop's last mirror, the one just stored. Another
    // contact call placed before this line would make the speed and heading aim from the wrong
    // point.
    int32_t speed = neededSpeed(contactDist(px(e), pz(e)), e + 1);
    k->speed = speed;
    k->heading = static_cast<uint16_t>(mtAngleTo(matchState.contactPointX, matchState.contactPointZ, px(e), pz(e)));
    k->turnStep = static_cast<uint16_t>(mtAngleDiff(k->targetFacing, k->facing) / (e > 0 ? e : 1));
    // With a horizon of 12 and c = 4 the ball is met at entry 8, and starting at time 4 leaves 8
    // frames to the contact at 12.
    mi->time = static_cast<float>(c);
    k->motionSpeed = speed;
    k->bumped = 0;
    return speed;
}

// Looks at the two nearest players of his own side, then two of the other, leaving himself out.
// One within 256 units counts if he is moving faster than 1024 or is off the ground.
int32_t gkPlayerCrowding(PlayerObject *keeper)
{
    for (int32_t i = 0; i < 4; i++) {
        int32_t side = i < 2 ? keeper->side : keeper->side ^ 1;
        const PlayerObject *p = nearest(side, i & 1);
        if (p != keeper && distSqTo(keeper, p->posX, p->posZ) < 0x10000 && (p->speed > 1024 || p->posY != 0.0f))
            return 1;
    }
    return 0;
}

int32_t gkFumbleRoll(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    int32_t C = catchAbility(k);
    if (ballSpeed() + k->speed < 0x3000)
        return 0;
    bool mine = lastToucher() == k->id;
    if (gkPlayerCrowding(k)) {
        // With C = 60 and his own touch last, 70 percent of the rolls end here with 0. The rest,
        // and balls last touched by others, get a second roll at 51 to 70 percent.
        if (mine && mtRandomPercent(static_cast<int16_t>(C + 10)))
            return 0;
        return mtRandomPercent(static_cast<int16_t>(C - mtRandom(20) + 10)) ? 0 : 1;
    }
    // The earlier test added his own speed, so a ball slower than 0x3000 can still get this far
    // when he is running.
    if (C >= 70 || ballSpeed() < 0x3000 || (mine && ballSpeed() < 0x4000))
        return 0;
    return mtRandomPercent(static_cast<int16_t>(C)) ? 0 : 1;
}

int32_t gkBallSideOfGoal(PlayerObject *keeper, int32_t a, int32_t mirrored)
{
    // The reference lies an eighth of a turn from a, on the side given by mirrored.
    int32_t ref = mirrored ? a + 0x2000 : a - 0x2000;
    return ad(static_cast<int32_t>(actBallAngleToOwnGoal(keeper)), ref) <= 48 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Laying a save out.

int32_t gkSaveFacing(PlayerObject *keeper, int32_t n)
{
    PlayerObject *k = keeper;
    int32_t toN = mtAngleTo(k->posX, k->posZ, px(n), pz(n));
    if (owner() == k->id) {
        k->targetFacing = static_cast<uint16_t>(toN);
    } else {
        // Each candidate facing is tried with motion 385 as a fixed probe, whatever diveMotion
        // holds. The one that brings the contact point nearest to the ball at entry n wins.
        int32_t cand[3] = {mtAngleTo(k->posX, k->posZ, px(n / 2), pz(n / 2)), k->keeper.faceAngle,
                           (ballDir() + 0x8000) & 0xffff};
        int32_t face = cand[0];
        float best = -1.0f;
        for (int32_t c : cand) {
            contactPoint(k, 385, 12, c, 0);
            float d = mtDistSqF(matchState.contactPointX, matchState.contactPointZ, px(n), pz(n));
            if (best < 0.0f || d < best) {
                best = d;
                face = c;
            }
        }
        int32_t back = (ballDir() + 0x8000) & 0xffff;
        int32_t offBall = ad(k->keeper.faceAngle, ballDir());
        // The first argument is the angle turned toward, so the chosen facing moves up to 4096
        // toward the reverse of the ball's direction.
        if (offBall > 95 && ballSpeed() > 4096)
            face = mtAngleTurnToward(back, face, 4096) & 0xffff;
        if (ad(k->keeper.faceAngle, k->facing) < 32 && ad(toN, k->facing) < 16 && k->speed > 2048)
            face = toN;
        if (ad(face, toN) < 32 && offBall >= 63 && offBall <= 124 && ad(k->keeper.faceAngle, toN) < 32)
            face = mtAngleTurnToward(back, face, 4096) & 0xffff;
        k->targetFacing = static_cast<uint16_t>(face);
    }
    // The 16-bit cast gives the short way round: from 0xF000 to 0x1000 it is +0x2000, not a turn
    // back through most of the circle.
    int32_t turn = static_cast<int16_t>(static_cast<uint16_t>(k->targetFacing - k->facing));
    if (ad(k->facing, k->targetFacing) >= 96)
        turn = static_cast<int16_t>(static_cast<uint16_t>(k->keeper.faceAngle - k->facing));
    return turn;
}

// The strike plan's test of the save motion at the facing, played unmirrored
// from its start to its contact at half-frame 12.
static bool planFits(PlayerObject *k, uint16_t m, int32_t facing, int32_t speed, int32_t n)
{
    return actContactMotionFits(k, m, static_cast<uint16_t>(facing), speed, 0, 0, n, 12, motTimeStep, 2) == 1;
}

// Even when it returns 0, targetFacing and gkMatch.turnWord may have been changed, so a caller
// trying several entries must not count on their old values.
int32_t gkSaveMotionReaches(PlayerObject *keeper, int32_t n, int32_t mirror)
{
    PlayerObject *k = keeper;
    uint16_t m = k->keeper.diveMotion;
    int32_t S = k->speed, r = n + 1;
    int32_t back = (ballDir() + 0x8000) & 0xffff;
    if (S <= 1024) {
        if (!planFits(k, m, k->targetFacing, 9 * S / 10, n))
            return 0;
        contactPoint(k, m, 12, k->targetFacing, mirror);
        gkMatch.turnWord = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, px(n), pz(n));
        int32_t w = neededSpeed(contactDist(px(n), pz(n)), r);
        if (w < 1024)
            return 1;
        if (w > tired(k, 4352))
            return 0;
        k->motion->mirror = static_cast<uint8_t>(mirror);
        return 1;
    }
    int32_t f = k->targetFacing, best = 128;
    for (int32_t i = 0; i < 2; i++) {
        contactPoint(k, m, 12, f, mirror);
        int32_t a = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, px(n), pz(n));
        int32_t u = ad(k->heading, a);
        if (u < best) {
            best = u;
            gkMatch.turnWord = a;
            k->targetFacing = static_cast<uint16_t>(f);
        }
        if ((f & 0xffff) == back)
            break;
        f = mtAngleTurnToward(back, f, 2048) & 0xffff;
    }
    contactPoint(k, m, 12, f, mirror);
    // The plan leaves its own (unmirrored) contact point behind; the course
    // check a frame on starts from this one.
    float fx = matchState.contactPointX, fz = matchState.contactPointZ;
    int32_t v = neededSpeed(contactDist(px(n), pz(n)), r);
    // At S = 4000 a needed speed of 5000 passes and 5100 fails, because it may exceed his own by
    // at most 1024 once above 4096.
    auto limitsFail = [&] { return (v > 4096 && v > S + 1024) || v > tired(k, 6400); };
    if (limitsFail())
        return 0;
    if (!planFits(k, m, f, 9 * S / 10, n))
        return 0;
    float cx = fx + k->velX, cz = fz + k->velZ;
    // Asks the same question one frame on, with the contact point carried by his velocity and the
    // ball at the next entry. A w below v means that holding his course lowers the speed needed.
    int32_t w = neededSpeed(mtSqrt(mtDistSqF(cx, cz, px(n + 1), pz(n + 1))), r);
    if (owner() == k->id && actDistSqToOpponentChaser(k) > 0x40000 && 9 * S / 10 < v && v > 4096)
        return 0;
    if (best > 32 && ad(gkMatch.turnWord, ballDir()) > 63)
        return 0;
    if (ad(k->keeper.faceAngle, ballDir()) > 95 && ballSpeed() > 2048 && S < 3072 && w < v)
        return 0;
    if (limitsFail())
        return 0;
    // When the middle angle tests hold, a keeper faster than 3071 is refused past 56, or past 40
    // if he is also over his tired cap; a slower one only past 96.
    if (best > 40 && (ad(gkMatch.turnWord, ballDir()) > 64 || ad(k->keeper.faceAngle, ballDir()) <= 95 || v >= w) &&
        (S > tired(k, 6400) || best > 56) && (S > 3071 || best > 96))
        return 0;
    k->motion->mirror = static_cast<uint8_t>(mirror);
    return 1;
}

// The dive's aim is kept in the first scratch angle of the action block.
int32_t gkDiveFacing(PlayerObject *keeper, int32_t mirrored, int32_t n)
{
    PlayerObject *k = keeper;
    float s = mirrored ? -1.0f : 1.0f;
    float sx = k->posX < 0.0f ? -1.0f : 1.0f;
    int32_t lo = mtAngleTo(k->posX, k->posZ, 0.8f * k->posX, -s * sx * 8729.0f);
    int32_t aim = mtAngleTo(px(n), pz(n), sx * 13465.0f, -s * sx * 971.0f);
    if (mtAngleDiff(aim, lo) > 0x4800)
        aim = mtAngleClampAround(aim, lo, 0x4800, static_cast<int16_t>(static_cast<uint16_t>(aim - lo)) > 0 ? 0 : 1);
    int32_t h = 48;
    // A height of 183 gives 64 - 592 = -528; only a ball below that level can change the returned
    // 48.
    int32_t level = 64 - 592 * gkHeightCm(k) / 183;
    int32_t faceSpread = ad(k->keeper.faceAngle, ballDir());
    if (py(n) > static_cast<float>(level) && ad(ballDir(), k->aimDir) < 112 && ad(ballDir(), aim) < faceSpread)
        h = ad(ballDir(), aim) + 2;
    k->act.scratchAngleA = static_cast<uint16_t>(aim);
    if (mtRandomPercent(static_cast<int16_t>(k->keeper.saveChance - 10)) && ballSpeed() > 0x6000 && tc() < 32)
        return h;
    // Without the exact aim he starts from lo and turns only 4096 to 8191 toward the aim.
    k->act.scratchAngleA = static_cast<uint16_t>(mtAngleTurnToward(aim, lo, 4096 + mtRandom(4096)));
    return h;
}

int32_t gkReactionOver(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    if (tc() <= 1)
        return 0;
    if (k->keeper.reactFrames == 0)
        return 1;
    int32_t e = F(11);
    // A ball predicted higher than 416 at this entry adds 3 or 4 to the wait.
    int32_t b = py(e) < -416.0f ? 3 + mtRandom(2) : 0;
    if (ad(mtAngleTo(k->posX, k->posZ, px(e / 2), pz(e / 2)), ballDir()) < 56)
        return 1;
    int32_t quick = (actAbilityWord(k, 8) >> 6) & 1 ? 0 : 1;
    // With a reaction ability of 80 and quick at 1 the wait is F(9) plus b. It is waived when he
    // was himself the last handler.
    if (tc() < b + F(12 - reactionAbility(k) / 20 + quick) && matchState.lastHandler != k->id)
        return 0;
    return 1;
}

int32_t gkReactionDelay(PlayerObject *keeper)
{
    int32_t c = actAbility(keeper, 2, 14, 50) / 4;
    const MatchPlayerRecord *rec = mtPlayerRecordOf(keeper);
    int32_t cond = rec ? rec->condition : 2;
    if (cond == 0)
        c += 10;
    else if (cond == 1)
        c += 2;
    else if (cond == 3)
        c -= 10;
    else if (cond == 4)
        c = 0;
    // A larger c shortens the delay twice over. At c = 12 the quick roll has 3 percent, and f runs
    // from 0 to 4, giving F(4) to F(8), or F(2) to F(6) on the quick roll.
    int32_t e = mtRandomPercent(static_cast<int16_t>(c / 4));
    int32_t f = mtRandom((35 - c) / 4);
    return F(e ? f + 2 : f + 4);
}

void gkBendBallDirection(PlayerObject *keeper, int32_t v)
{
    // The step grows with the square of v: 4096 gives 16 and 8192 gives 64. The product is taken
    // in 64 bits because it would overflow 32 for v above 46340.
    int32_t step = static_cast<int32_t>(static_cast<int64_t>(v) * v >> 20);
    keeper->heading = static_cast<uint16_t>(mtAngleTurnToward(ballObject.prevDirection, keeper->heading, step));
}
