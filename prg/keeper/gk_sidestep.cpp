// State 147: the quick step or lunge across the goal (entered with sub-state
// 0, by the penalty reaction and the move-across try) and the side-step dive
// toward the meet point (entered with sub-state 128 by the coming-out try);
// and the referee's look at a keeper who runs into an attacker while down or
// lunging.
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/body.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/act/act_body.h"
#include "prg/match/present/look.h"
#include "prg/match/people/squad.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

int32_t mirrorSign(const PlayerObject *k) { return k->motion->mirror ? -1 : 1; }
// The penalty-reading field: bits 14-20 of ability word 1 (the reader
// counts words from 1), floor 50.
int32_t penaltyReadAbility(const PlayerObject *k) { return actAbility(k, 2, 14, 50); }
// The special-action number is looked up from the motion id, so one test covers whatever motions
// carry that action, while 444, 445, 446, 447 and 924 are compared as plain ids.
bool isAction(uint16_t motion, uint16_t action) { return motSpecialActionOf(motion) == action; }
bool sideDive(uint16_t m) { return m == 444 || m == 446 || isAction(m, 51); }

// Sub-state 0: the motion of the step or the penalty lunge.
void stepStart(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    mi->mirror = k->keeper.diveSide;
    bool penalty = ballObject.contactKind == 9;
    // Bits 1 to 3 of the pad word become a value from 0 to 7. Just 3 (011) and 6 (110) lead to the
    // lunge motions; other values keep the plain step 924 with 512 more speed.
    int32_t bits = (gkMatch.penaltyPadBits >> 1) & 7;
    uint16_t m = 924;
    if (!penalty) {
        motStart(mi, m, 0.0f);
    } else if (bits != 3 && bits != 6) {
        motStart(mi, m, 0.0f);
        k->speed += 512;
    } else {
        // The percentage is drawn after the one-in-three draw succeeds, so a failed first draw
        // uses up one random number instead of two. With abilities 70 and 80 the chance is 75
        // percent of a third, about 25 percent.
        bool rolled = mtRandom(3) == 0 &&
                      mtRandomPercent(static_cast<int16_t>((penaltyReadAbility(k) + keeperAbility(k)) / 2));
        // In the in-play phase action 53 is taken whatever the roll gave, but the roll has already
        // been made by then.
        if (rolled || phase() == MT_PHASE_IN_PLAY) {
            m = specialMotion(53, 924);
            k->speed += 512;
        } else {
            m = specialMotion(52, 924);
            k->turnStep = 910;
        }
        motStart(mi, m, 0.0f);
    }
    motBlendSelf(mi, 6);
    k->motionSpeed = k->speed;
    k->bumped = 0;
    int32_t s = mirrorSign(k);
    if (m == 924) {
        // Angles are 16-bit turns, so 0x3000 is 67.5 degrees and 0x2000 is 45. With heading 0 and
        // a mirrored motion on a penalty, the sum is -0x3000 and the cast wraps it to 0xD000.
        k->targetFacing = static_cast<uint16_t>(k->heading + s * (penalty ? 0x3000 : 0x2000));
        k->facing = static_cast<uint16_t>(mtAngleTurnToward(k->targetFacing, k->facing, 0x2000));
    } else if (isAction(m, 53)) {
        k->facing = static_cast<uint16_t>(mtAngleTurnToward(k->targetFacing, k->facing, 0x2000));
    }
    k->actSub = 1;
    k->posY = 0.0f;
}

// Runs after stepStart has moved the sub-state to 1 and branches on the motion now playing, not on
// a stored choice. 924 and action 53 end in the ready stance, action 52 in the get-up turn, and
// other motions slow down and end in the landing state.
void stepRun(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    uint16_t m = mi->motionId;
    if (m == 924 || isAction(m, 53)) {
        actTurnFacingDefault(k);
        motApplyMotionSpeed(k);
        if (motIsFinished(mi)) {
            motChainNext(mi);
            gkEnterReady(k);
        }
    } else if (isAction(m, 52)) {
        motApplyMotionSpeed(k);
        if (motIsFinished(mi)) {
            motChainNext(mi);
            enter(k, ACT_ST_GK_GET_UP_TURN, 32);
        }
    } else {
        // Speed falls by 4 percent per call in integer steps, for example 1000, 960, 921.
        k->speed = k->speed * 96 / 100;
        if (motIsFinished(mi)) {
            motBlendTo(mi, MOT_ID_GK_LAND_AFTER_STEP, 0.0f, 4);
            enter(k, ACT_ST_GK_LAND, 4);
        }
    }
}

// Sub-state 128: the lay-out of the side-step dive once the reaction delay
// has run.  False while he still waits.
bool diveSetUp(PlayerObject *k)
{
    PlayerKeeperBlock &kb = k->keeper;
    MotionInstance *mi = k->motion.get();
    // He waits while both conditions hold, so either the clock or reactFrames reaching zero
    // releases him. A reaction ability of 80 gives F(27), one of 40 gives F(29).
    if (tc() < F(31 - reactionAbility(k) / 20) && kb.reactFrames != 0) {
        gkFinishAction(k);
        return false;
    }
    int32_t a = mtAngleTo(k->posX, k->posZ, kb.meetX, kb.meetZ);
    mi->mirror = kb.diveSide;
    int32_t m = trunc(static_cast<float>(trunc(mtSqrt(mtDistSqF(k->posX, k->posZ, kb.meetX, kb.meetZ)))) *
                      gameSettings.speedDivisor);
    // Up to 32768 the speed cap is a flat 3072. Beyond that it grows with distance: m = 132768
    // gives 100000 / 20 = 5000, unless jump ability and tiredness allow less.
    int32_t cap = m <= 32768 ? 3072 : actMinInt((m - 32768) / 20, 5 * jumpAbility(k) + tired(k, 8320));
    // A keeper who already moves at the cap or faster, and nearly toward the meet point, keeps his
    // speed; otherwise gkDiveSpeed works out a new one.
    if (k->speed < cap || ad(k->heading, a) > 15)
        k->speed = gkDiveSpeed(k, kb.diveMotion, cap, a, 1024);
    int32_t s = mirrorSign(k);
    uint16_t dm = kb.diveMotion;
    if (sideDive(dm)) {
        k->targetFacing = static_cast<uint16_t>(k->facing + 32768);
        // A half turn is spread over the length of the motion: 40 frames give 819 per frame. Both
        // directions are equally long, so the mirror sign picks the way round, and the first step
        // is taken here.
        k->turnStep = static_cast<uint16_t>(32768 / static_cast<int32_t>(motFrameCount(dm)));
        k->facing = static_cast<uint16_t>(k->facing - s * k->turnStep);
    } else if (dm == 445 || dm == 447) {
        int32_t aim;
        // Already running fast along his facing, he snaps 45 degrees off his heading. Otherwise he
        // aims 90 degrees off the line to the meet point and turns there by at most 0x1800 now.
        if (ad(k->facing, k->heading) < 16 && k->speed > tired(k, 4352)) {
            aim = k->heading + s * 0x2000;
            k->facing = static_cast<uint16_t>(aim);
        } else {
            aim = a + s * 0x4000;
            k->facing = static_cast<uint16_t>(mtAngleTurnToward(aim & 0xffff, k->facing, 0x1800));
        }
        // A twelfth of the remaining angle goes into each frame. After the snap above facing
        // equals aim, so the step is 0 until diveRun sets another one.
        k->turnStep = static_cast<uint16_t>(mtAngleDiff(k->facing, aim & 0xffff) / 12);
        k->targetFacing = static_cast<uint16_t>(aim);
    } else if (dm < 1434) {
        k->heading = static_cast<uint16_t>(a);
        k->targetFacing = static_cast<uint16_t>(a + s * 0x4000);
        // The turn is laid out over about nine frames: a difference of 16384 gives 910 * 2 = 1820
        // per frame.
        k->turnStep = static_cast<uint16_t>((mtAngleDiff(k->facing, a) / 18) * 2);
        if (!motTurnToward(k, static_cast<uint16_t>(a)))
            actTurnFacing(k, k->turnStep);
    }
    motStart(mi, dm, 0.0f);
    motBlendSelf(mi, 8);
    k->actSub = 129;
    k->posY = 0.0f;
    return true;
}

// Sub-state 129: the side-step.  False when an interruption ended the frame.
bool diveRun(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    uint16_t m = mi->motionId;
    int32_t s = mirrorSign(k);
    if (sideDive(m)) {
        k->facing = static_cast<uint16_t>(k->facing - s * k->turnStep);
        motApplyMotionSpeed(k);
        if (motIsFinished(mi))
            gkEnterReady(k);
    } else if (m == 445 || m == 447) {
        if (m == 445) {
            if (mi->time < 56.0f)
                actTurnFacing(k, k->turnStep);
            // Motion 445 gets a second turn at frame 13: 27300, about 150 degrees, spread over the
            // 43 frames up to 56, or 634 per frame. Working it out at this one frame keeps the
            // divisor positive.
            if (motIsAtFrame(mi, 13.0f)) {
                k->targetFacing = static_cast<uint16_t>(k->facing - s * 27300);
                k->turnStep = static_cast<uint16_t>(mtAngleDiff(k->facing, k->targetFacing) / (56 - trunc(mi->time)));
            }
        } else {
            k->facing = static_cast<uint16_t>(k->facing - s * k->turnStep);
        }
        // A successful gather skips the interrupt, loose-ball and finish tests for this frame, but
        // the foul check below still runs.
        if (!gkTryGather(k, k->facing, 74, 8)) {
            // Returning false makes gkState147 leave at once, so the foul check, the move step and
            // the ball contact are skipped once he has been taken out of the dive.
            if (gkTryInterrupt(k, 40, 60))
                return false;
            if (mi->time > 64.0f)
                actGoForLooseBall(k);
            motApplyMotionSpeed(k);
            if (motIsFinished(mi))
                gkEnterReady(k);
        }
    } else {
        actTurnFacing(k, k->turnStep);
        // From time 21 the ordinary dive goes to sub-state 130 with a tenth of its speed taken
        // off; diveEnd then slows it by 3 percent per call until the landing.
        if (mi->time >= 21.0f) {
            k->actSub = 130;
            k->speed = k->speed * 9 / 10;
        }
    }
    gkChallengeFoul(k);
    return true;
}

void diveEnd(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    k->speed = k->speed * 97 / 100;
    if (motIsFinished(mi))
        gkLandFromDive(k);
    gkChallengeFoul(k);
}

}  // namespace

// Sub-state 0 leads to 1, and 144 to 128, 129 and, for the ordinary dives, 130. Branches that
// break share the move step, area limit and ball contact at the end; those that return skip all
// three.
void gkState147(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    actStaminaAdd(k, -600);
    mtPlayerMotionFlagSet(k->id, 1);
    switch (k->actSub) {
    case 0: stepStart(k); break;
    case 1: stepRun(k); break;
    case 128:
        if (!diveSetUp(k))
            return;
        break;
    case 129:
        if (!diveRun(k))
            return;
        break;
    case 130: diveEnd(k); break;
    case 144:
        // The change to 128 takes effect on the next call, as this one returns without moving him.
        if (k->keeper.reactFrames == 0)
            k->actSub = 128;
        else
            gkFinishAction(k);
        return;
    default: return;
    }
    mtPlayerMoveStep(k);
    gkKeepBallInArea(k);
    ballBodyHit(k, 24, ballDir() + mirrorSign(k) * 0x6000, 0, trunc(ballObject.vertSpeed / -188.0f), 0);
}

void gkChallengeFoul(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    // gkMeetAttacker is called before the mode tests, so it runs even where no foul can be given.
    // Zero means he met nobody, and a ball without an owner also rules the foul out.
    int32_t o = gkMeetAttacker(k);
    if (gameSettings.matchType == 5 && !mtTrainingSceneSpecial())
        return;
    if (o == 0 || owner() == 0 || actModeTrainingOr8())
        return;
    judgeCollision(k, o);
}

// Level 100 on one draw in three for a keeper without a caution, else 50;
// the foul is placed at the attacker.
void gk::judgeCollision(PlayerObject *k, int32_t attacker)
{
    // The draw comes before the record is looked at, so one random number is used on each call. A
    // missing record counts like a caution and gives level 50.
    int32_t draw = mtRandom(3);
    const MatchPlayerRecord *rec = mtPlayerRecordOf(k);
    int32_t level = draw == 0 && rec && rec->cautions == 0 ? 100 : 50;
    actFoulJudge(k, actPlayerById(static_cast<uint32_t>(attacker)), 0, level, 4);
}
