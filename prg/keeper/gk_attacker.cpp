// The keeper and the attacker in front of him: is the attacker about to
// strike, has he committed, may the keeper dive at his feet, does the
// opponent reach the ball first; and the attacker's reaction when he meets a
// diving or sliding keeper (he jumps, falls, hurdles or is brought down).
#include <initializer_list>

#include "prg/match/move/act_reach.h"
#include "prg/match/act/act_body.h"
#include "prg/match/core/codes.h"
#include "prg/keeper/gk_local.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_record.h"
#include "prg/match/core/act_states.h"

using namespace gk;


// The keeper of the side the player attacks.
static PlayerObject *otherKeeper(const PlayerObject *p) { return actPlayerById(p->side ? 1 : 12); }

// Widened to 64 bits so that a radius can be compared with a squared distance without a root;
// sq(640) is 409600.
static int64_t sq(int64_t v) { return v * v; }
static int64_t distSqPP(const PlayerObject *a, const PlayerObject *b) { return distSqTo(a, b->posX, b->posZ); }

// Motions that strike the ball inside their window and nothing else.
static bool windowStrike(int32_t m)
{
    return mtCodeIn(m, {9, 10, 11, 210, 212, 213, 223, 258, 269, 576, 805, 862, 863, 865, 875}) ||
           mtCodeInRange(m, 215, 217) || mtCodeInRange(m, 225, 227) || mtCodeInRange(m, 230, 236) ||
           mtCodeInRange(m, 238, 242) || mtCodeInRange(m, 247, 252) || mtCodeInRange(m, 254, 256) ||
           mtCodeInRange(m, 260, 266) || mtCodeInRange(m, 674, 678);
}

static bool nearBallStates(int32_t s) { return mtCodeInRange(s, 30, 33) || s == 41 || s == 42 || s == 66; }

// The motion is judged before the action state: a recognised striking motion answers by its time
// window alone, and the state and ball distance count just for motions that none of the earlier
// tests settles.
int32_t gkShotThreat(PlayerObject *player, int32_t mode)
{
    PlayerObject *p = player;
    if (ballObject.contactKind == 11 && tc() <= 16)
        return 0;
    int32_t m = motionOf(p);
    const MotionRecord *rec = motGetClip(static_cast<uint16_t>(m));
    int32_t k = 2 * rec->keyFrame;
    float t = p->motion->time;
    // The window ends at twice the record's key frame and opens 7 earlier, or 8 for side 1. With
    // keyFrame 10 it runs from 13 to 20 for side 0 and from 12 to 20 for side 1.
    int32_t start = k - 7 - (p->side & 1);
    bool inWindow = t >= static_cast<float>(start) && t <= static_cast<float>(k);
    PlayerObject *gk = otherKeeper(p);
    if (m == MOT_ID_PAD_SHORT_PASS || m == 14)
        return 0;
    if (m == 99 || m == 100) {
        if (ad(p->facing, gk->facing) < 96 || !inWindow ||
            ad(p->facing, static_cast<int32_t>(actAngleToAttackedGoal(p))) >= 80)
            return 0;
        // A successful draw means no threat, so a high saveChance lowers the answer; at saveChance
        // 80 the draw is made with 50.
        return mtRandomPercent(static_cast<int16_t>(gk->keeper.saveChance - 30)) ? 0 : 1;
    }
    // Must stay ahead of the next test, whose range 619 to 626 takes in these four motions and
    // would answer by the window without looking at where the keeper faces.
    if (mtCodeInRange(m, 623, 626) && ad(gk->facing, mtAngleTo(gk->posX, gk->posZ, p->posX, p->posZ)) >= 55)
        return 0;
    if (mtCodeInRange(m, 619, 626)) {
        if (mode == 1 && distSqTo(p, px(16), pz(16)) > sq(640))
            return 0;
        return inWindow ? 1 : 0;
    }
    if (m == MOT_ID_HIGH_STRIKE && p->keeper.faceAngle >= 64)
        return 0;
    if (m == MOT_ID_HIGH_STRIKE || mtCodeIn(m, {802, 804, 806, 807}) || windowStrike(m))
        return inWindow ? 1 : 0;
    if (mtCodeInRange(motRecKind(*rec), 6, 9))
        return 0;
    int32_t s = p->actState;
    bool lateSub = mtCodeInRange(s, 36, 39) && p->actSub > 2;
    if (p->ballDist <= 384 || distSqTo(p, px(8), pz(8)) <= sq(384)) {
        // ballDist can exceed 640 here just when the second half of the test above, point 8 within
        // 384, let the player in.
        if (mode == 1 && s == ACT_ST_DROP_VOLLEY && p->ballDist > 640)
            return 0;
        if (nearBallStates(s) && !inWindow)
            return 1;
        return lateSub ? 1 : 0;
    }
    int32_t r = ballObject.reachFrame;
    if (distSqTo(p, px(r), pz(r)) <= sq(512) && (nearBallStates(s) || s == ACT_ST_DROP_VOLLEY || lateSub))
        return 1;
    return 0;
}

// Three answers are possible for the grouped states: 1 within 512 of point 0 or with a above 15, 0
// beyond 1024, and in between the contact test at the end decides. A shot or cross is settled at
// once by its sub-state and a radius of 384.
int32_t gkCommitTest(PlayerObject *player, PlayerObject *keeper, int32_t a)
{
    PlayerObject *p = player;
    int64_t b = distSqTo(p, px(0), pz(0));
    bool flag = a > 15;
    int32_t s = p->actState, sub = p->actSub;
    if (s == ACT_ST_SHOOT)
        return b <= sq(384) && sub != 1 && sub > 3 ? 1 : 0;
    if (s == ACT_ST_CROSS)
        return b <= sq(384) && sub >= 3 ? 1 : 0;
    bool group = mtCodeIn(s, {ACT_ST_SLIDE, ACT_ST_JUMPING_VOLLEY, ACT_ST_OVERHEAD_KICK, ACT_ST_HIGH_STRIKE,
                              ACT_ST_HIGH_STRIKE_LEAP, ACT_ST_SLIDE_REACH});
    if (s == ACT_ST_ONE_TOUCH || s == ACT_ST_RUN_ON_SHOT) {
        if (flag)
            return 1;
        // A one-touch or run-on shot joins the group when the keeper is within 512 of the player;
        // farther off it is dropped before the ball's distance is looked at.
        if (distSqPP(keeper, p) > sq(512))
            return 0;
        group = true;
    }
    if (group) {
        if (b <= sq(512) || flag)
            return 1;
        if (b > sq(1024))
            return 0;
    }
    // The first half fixes contactKind at 4, so the second half asks for tc() of at least 4.
    return ballObject.contactKind == 4 && ballObject.contactKind <= tc() ? 1 : 0;
}

// The refusals come first, and the acceptances below rely on them: past this point a lies in 8 to
// 55 and stateWork is at most 2560.
int32_t gkFootDiveTest(PlayerObject *keeper, int32_t a, int32_t t)
{
    PlayerObject *k = keeper;
    int32_t h = gkHeightCm(k);
    int32_t w = k->keeper.stateWork;
    if (a > 55 || (a >= 40 && w > 2048) || a < 8 || w > 2560)
        return 0;
    // Heights are negative upward and scale with the keeper: at 183 cm the limit is -144, at 190
    // cm it is -(27360 / 183), that is -149.
    if (w >= 1024 && py(t) < static_cast<float>(-(144 * h / 183)))
        return 0;
    if (a >= 24 && w > 256)
        return 1;
    if (a > 15 && w <= 1152 && py(t) >= static_cast<float>(-(96 * h / 183)))
        return 1;
    if (k->speed > k->topSpeed && ad(k->heading, k->aimDir) > 55)
        return 1;
    if (ad(k->heading, k->ballAngle) < 64 && k->speed > 2048)
        return 1;
    return w > 1280 ? 1 : 0;
}

int32_t gkOpponentFirst(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    if (phase() != MT_PHASE_IN_PLAY)
        return 0;
    // On equal reach frames the keeper doesn't win here and the ball's course decides. With
    // stateCount set the frames aren't compared at all.
    if (!k->keeper.stateCount && actBallReachFrameCached(k) < actBallReachFrameCached(opp(k)))
        return 0;
    int32_t toGoal = mtAngleTo(ballObject.posX, ballObject.posZ, -13440.0f * static_cast<float>(sideSign(k)), 0.0f);
    // Gives 0 just for a ball of 16385 or faster that runs within 48 of the line to the centre of
    // his goal; a slower or wider ball counts as the opponent's.
    return ballSpeed() < 16385 || ad(ballDir(), toGoal) > 48 ? 1 : 0;
}

// Starts the attacker's reaction motion with the 8-frame cross-fade.
static void react(PlayerObject *a, uint16_t motion, uint8_t state, uint16_t sub = 0)
{
    motBlendTo(a->motion.get(), motion, 0.0f, 8);
    a->actState = state;
    a->actSub = sub;
}

// He jumps clear (467) or falls (272): the jump needs a good draw, a straight
// run and pace; it plays faster for a better keeper.
static void jumpOrFall(PlayerObject *k, PlayerObject *a)
{
    // Tiredness lowers the pace he needs: at 50 the limit is 4352 - 600 = 3752.
    bool jump = mtRandomPercent(static_cast<int16_t>(k->keeper.saveChance - 30)) && ad(a->facing, a->heading) < 32 &&
                a->speed > 4352 - 12 * a->tiredness;
    react(a, jump ? 467 : MOT_ID_STUMBLE_FORWARD, ACT_ST_STUMBLE);
    // The division is whole: saveChance 83 gives 16 and a rate 1.16 times as high.
    if (jump)
        a->motion->rate = a->motion->rate * static_cast<float>(100 + k->keeper.saveChance / 5) / 100.0f;
}

// The hurdle: motion 463 timed to clear the keeper's contact point by its key frame.
static void hurdle(PlayerObject *k, PlayerObject *a)
{
    react(a, 463, ACT_ST_KNOCKED, 62);
    // Aims 32 units past the contact point, so a distance of 288 is covered as 320. A frame count
    // of zero or less is raised to 1 before neededSpeed gets it.
    float d = mtSqrt(mtDistSqF(gkMatch.contactX, gkMatch.contactZ, a->posX, a->posZ)) + 32.0f;
    int32_t frames = actFramesToContact(463, a->motion->rate);
    a->motionSpeed = neededSpeed(d, frames > 0 ? frames : 1);
    (void)k;
}

// The outcome hangs on u, the squared distance from the ball to where the attacker will be in 8
// frames: under 80 units he is turned away in motion 467, from 256 units he may hurdle, and
// between the two nothing happens.
void gkAttackerHurdles(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    if (lastToucher() != k->id)
        return;
    PlayerObject *a = actNearestOpponentTo(k, k->posX, k->posZ);
    if (!a || actIgnoresBallHit(a) || (k->speed < 2048 && a->speed < 2048) || distSqPP(k, a) > 0x3ffff)
        return;
    int32_t f = mtAngleTo(a->posX, a->posZ, k->posX, k->posZ);
    float ax = a->posX + 8.0f * a->velX, az = a->posZ + 8.0f * a->velZ;
    int64_t u = mtDistSq(trunc(ballObject.posX), trunc(ballObject.posZ), trunc(ax), trunc(az));
    uint16_t am = motionOf(a);
    // In motions 674 and 675 a wider radius, 384 and 512, already counts as on the ball; setting u
    // to 0 sends him into the first branch below.
    if ((am == 674 && u < 0x24000) || (am == 675 && u < 0x40000))
        u = 0;
    if (ad(k->keeper.faceAngle, mtAngleTo(k->posX, k->posZ, a->posX, a->posZ)) < 48 &&
        distSqPP(k, a) < distSqTo(k, ballObject.posX, ballObject.posZ))
        return;
    if (u < 6400) {
        a->targetFacing = static_cast<uint16_t>(f + 0x8000);
        a->motion->mirror ^= 1;
        react(a, 467, ACT_ST_STUMBLE);
        return;
    }
    bool holds = holder() == k->id;
    if (u >= 0x10000 && ad(a->facing, f) < 55 && (holds || u > sq(k->keeper.stateWork)))
        hurdle(k, a);
}

// A lies behind the keeper along the keeper's run (by the run's quadrant).
static bool behindAlongRun(const PlayerObject *k, const PlayerObject *a)
{
    // Each quarter is centred on an axis, so one coordinate is enough. Heading 0x3000 falls in the
    // second quarter, a run toward smaller z, and an attacker with a larger z is behind.
    uint16_t d = k->heading;
    if (d > 0xE000 || d <= 0x2000)
        return a->posX < k->posX;
    if (d <= 0x6000)
        return a->posZ > k->posZ;
    if (d <= 0xA000)
        return a->posX > k->posX;
    return a->posZ < k->posZ;
}

// The attacker's id comes back just from the impact branch. A result of 0 doesn't mean that
// nothing happened, since a jump, fall or hurdle started here also returns 0.
int32_t gkMeetAttacker(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    if (phase() != MT_PHASE_IN_PLAY)
        return 0;
    PlayerObject *a = opp(k);
    if (actIgnoresBallHit(a)) {
        uint16_t am = motionOf(a);
        if (!(am == MOT_ID_STUMBLE_FORWARD || am == MOT_ID_STUMBLING) || mtRandom(3) != 0 || k->motion->time >= 2.0f)
            return 0;
    }
    float cx = gkMatch.contactX, cz = gkMatch.contactZ;
    int64_t toPoint = distSqTo(a, cx, cz), toKeeper = distSqPP(k, a);
    int32_t off = ad(a->facing, mtAngleTo(a->posX, a->posZ, cx, cz));
    if ((toKeeper > sq(288) && toPoint > sq(256) && off > 56) ||
        (toKeeper <= sq(128) && toPoint > sq(160) && off > 64) || toPoint > sq(512) || toKeeper > sq(768))
        return 0;
    // Contact means within 64 of the contact point or nearer than 192 to the keeper. Half of these
    // meetings, by the draw, end as a jump or fall without an impact.
    if (toPoint <= sq(64) || toKeeper < 0x9000) {
        if (mtRandom(2) == 0) {
            jumpOrFall(k, a);
            return 0;
        }
        actTackleImpact(k, a, 0);
        int64_t ballSq = distSqTo(k, ballObject.posX, ballObject.posZ);
        int64_t ballPointSq = mtDistSq(trunc(ballObject.posX), trunc(ballObject.posZ), trunc(cx), trunc(cz));
        if (holder() == k->id || ballSq < 0x9000 || ballPointSq <= 0x4000)
            return 0;
        // An attacker facing much the same way as the keeper, with the keeper ahead of him, has
        // run into him from behind; if behindAlongRun agrees, no id is returned.
        bool sameWay = mtAngleDiff(a->facing, k->facing) < 0x5555 &&
                       mtAngleDiff(a->facing, mtAngleTo(a->posX, a->posZ, k->posX, k->posZ)) < 0x4000;
        if (sameWay && behindAlongRun(k, a))
            return 0;
        return a->id;
    }
    int32_t runAt = ad(a->heading, mtAngleTo(a->posX, a->posZ, cx, cz));
    if (runAt < 64 && toPoint <= sq(640) && distSqTo(k, cx, cz) <= sq(160)) {
        if (motionOf(a) == 223)
            react(a, MOT_ID_STUMBLE_SIDE, ACT_ST_STUMBLE);
        else
            jumpOrFall(k, a);
    } else if (a->act.passReceiver && toKeeper >= sq(384) &&
               ad(a->facing, mtAngleTo(a->posX, a->posZ, k->posX, k->posZ)) < 16) {
        hurdle(k, a);
    }
    return 0;
}
