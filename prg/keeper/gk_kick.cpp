// State 148: the kick out of the hands.  Where the keeper stands picks the
// form: near his goal line a long drop-kick (937) or volley (429), toward
// the edge of his area the shorter 938 or 428; one bit of his record picks
// between the two of a pair.  The ball leaves the foot at the form's kick
// frame; a kick in the goal phase is a gentle one into the celebration.
#include "prg/match/move/act_reach.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/present/sound.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

// The far line: at |x| 10009 or more the keeper is near his own goal.
constexpr int32_t kNearGoalX = 10009;

// Ability words counted from 0; the readers count them from 1.
uint32_t word7(const PlayerObject *k) { return actAbilityWord(k, 8); }
uint8_t punchSide(const PlayerObject *k) { return static_cast<uint8_t>((actAbilityWord(k, 7) >> 21) & 1); }
bool highKickFlag(const PlayerObject *k) { return ((word7(k) >> 30) & 1) != 0; }
bool bit5(const PlayerObject *k) { return ((word7(k) >> 5) & 1) != 0; }
// The kick power scaled from 30 (bits 7-13 of ability word 3).
int32_t kickScale(const PlayerObject *k) { return actAbility(k, 4, 7, 30); }

void setUp(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    if (k->cpuCapable == 0)
        k->targetFacing = static_cast<uint16_t>(mtAngleTurnToward(mtPlayerFacingOctant(k), k->aimDir, 0x1000));
    else
        k->targetFacing = static_cast<uint16_t>(k->aimDir + mtRandomSigned(3072));
    uint8_t mirror = punchSide(k);
    k->bumped = 0;
    bool fromWalk = mi->motionId == MOT_ID_CARRY_BALL_TO_SPOT;
    bool bit = bit5(k);
    if (iabs(trunc(k->posX)) < kNearGoalX) {
        motStart(mi, bit ? MOT_ID_GK_KICK_TO_AREA_EDGE : MOT_ID_GK_KICK_FROM_HANDS, 0.0f);
        mi->mirror = mirror;
        k->actSub = bit ? 128 : 145;
        motBlendSelf(mi, 8);
        k->waitFrames = 16;
    } else {
        uint16_t m = bit ? MOT_ID_GK_KICK : 429;
        motStart(mi, m, 0.0f);
        mi->mirror = mirror;
        k->actSub = bit ? 16 : 32;
        if (fromWalk) {
            mi->time = m == MOT_ID_GK_KICK ? 20.0f : 32.0f;
            ballObject.handFrames = 4;
            motBlendSelf(mi, 16);
        } else {
            motBlendSelf(mi, 8);
        }
        gkTakeBallInHands(k);
    }
    mtPlayerMoveStep(k);
}

// The spin and curl of a drop-kick (937, 938).
void dropKickSpin(const MotionInstance *mi)
{
    ballObject.spin = -4096 - mtRandom(1536);
    ballObject.curveSide = mi->mirror;
    ballObject.curveCount = static_cast<uint16_t>(128 - mtRandom(64));
}

// The spin and curl of a volley (428, 429): the ball's speed before the kick
// turned into back-spin.
void volleySpin(const MotionInstance *mi)
{
    int32_t spin = ballSpeed() / -6;
    ballObject.spin = mi->motionId == MOT_ID_GK_KICK ? spin : spin * 7 / 10;
    ballObject.curveSide = static_cast<uint8_t>(mtRandom(2));
    ballObject.curveCount = static_cast<uint16_t>(144 - mtRandom(48));
}

// The two signed draws of a kick, the speed's before the direction's.
void kickOut(PlayerObject *k, int32_t base, int32_t speedSpread, int32_t speedScale, int32_t dirSpread, int32_t lift)
{
    ballNetClothReset();
    int32_t speed = (base + mtRandomSigned(static_cast<int16_t>(speedSpread))) * speedScale;
    int32_t dir = k->facing + mtRandomSigned(static_cast<int16_t>(dirSpread));
    ballKick(k, dir & 0xffff, speed, lift, 0);
}

void kick16(PlayerObject *k, int32_t sc, int32_t v)
{
    int32_t S = sc >= 80 ? 30640 + sc : 30720;
    dropKickSpin(k->motion.get());
    int32_t D = mtRandom(8);
    S += D * -188 / 256;
    int32_t B = mtRandom(S / 8);
    kickOut(k, S - B, 1536, 1, 4096, D + v + 56);
}

void kick128(PlayerObject *k, int32_t sc, int32_t K)
{
    int32_t S = sc >= 80 ? (sc + 144) * 128 : 28672;
    dropKickSpin(k->motion.get());
    int32_t O = mtRandom(16);
    S += O * -188 / 2;
    int32_t M = mtRandom(S / 8);
    kickOut(k, S - M, 1536, 1, 4096, O + K + 56);
}

void kick145(PlayerObject *k, int32_t sc, int32_t L)
{
    int32_t h = sc >= 80 ? sc + 140 : 220;
    volleySpin(k->motion.get());
    int32_t j = mtRandom(8);
    h += j * -188 / 256;
    h -= mtRandom(h / 8);
    L += j + 44;
    if (highKickFlag(k)) {
        L = L * 13 / 10;
        h = h * 10 / 12;
    }
    kickOut(k, h, 12, 128, 4096, 2 * L);
}

void kick32(PlayerObject *k, int32_t sc, int32_t h, int32_t L)
{
    if (sc >= 80)
        h += sc - 80;
    volleySpin(k->motion.get());
    int32_t j = mtRandom(8);
    L += j;
    h += j * -188 / 256;
    h -= mtRandom(h / 8);
    if (phase() == MT_PHASE_GOAL) {
        kickOut(k, h, 12, 85, 256, L + 8);
        return;
    }
    if (highKickFlag(k)) {
        L = L * 13 / 10;
        h = h * 10 / 12;
    }
    kickOut(k, h, 12, 128, 4096, 2 * L);
    mtEffectCue(2);
}

// What follows every form of the kick: the ball leaves from the foot and
// the nearest players of both sides run for where it lands.
void afterKick(PlayerObject *k, bool clearOffside, bool cue)
{
    MotionInstance *mi = k->motion.get();
    if (clearOffside) {
        matchState.offsideMask = 0;
        matchState.offsideSide = 255;
        matchState.offsideWindow = 0x7fff;
    }
    ballObject.touchLock = 16;
    if (cue)
        mtEffectCue(2);
    ballLandingPointPublish();
    mtMotionContactPoint(k, mi->motionId, trunc(mi->time), k->facing, mi->mirror);
    ballObject.posX = matchState.contactPointX;
    ballObject.posY = matchState.contactPointY;
    ballObject.posZ = matchState.contactPointZ;
    ballObject.state = 4;
    ballContactKindSet(7);
    actSendChasers(k, 1, 1, static_cast<float>(matchState.landingX), static_cast<float>(matchState.landingZ));
}

void kickFrame(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    uint16_t sub = k->actSub;
    motStepForward(mi);
    actTurnFacingDefault(k);
    int32_t sc = kickScale(k);
    if (sub == 16) {
        int32_t v = mtRandom(8);
        if (motIsAtFrame(mi, 52.0f)) {
            kick16(k, sc, v);
            afterKick(k, true, true);
        }
    } else if (sub == 128) {
        int32_t K = mtRandom(8);
        if (motIsAtFrame(mi, 46.0f)) {
            kick128(k, sc, K);
            afterKick(k, true, true);
        }
    } else if (sub == 145) {
        int32_t L = mtRandom(4);
        if (motIsAtFrame(mi, 40.0f)) {
            kick145(k, sc, L);
            afterKick(k, false, true);
        }
    } else {
        if (mi->motionId == 429 && motIsAtFrame(mi, 24.0f) && k->keeper.diveMotion == MOT_ID_GK_KICK)
            motStart(mi, MOT_ID_GK_KICK, 0.0f);
        bool drop = mi->motionId == MOT_ID_GK_KICK;
        int32_t h = drop ? 248 : 220;
        int32_t L = mtRandom(4) + (drop ? 34 : 44);
        if (motIsAtFrame(mi, 78.0f)) {
            kick32(k, sc, h, L);
            afterKick(k, true, false);
        }
    }
    motApplyMotionSpeed(k);
    if (motIsFinished(mi)) {
        if (sub == 32 && phase() == MT_PHASE_GOAL)
            enter(k, ACT_ST_CELEBRATION, 0);
        else
            gkEnterReady(k);
    }
    mtPlayerMoveStep(k);
}

}  // namespace

void gkState148(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    mtPlayerMotionFlagSet(k->id, 1);
    switch (k->actSub) {
    case 0: setUp(k); break;
    case 16:
    case 32:
    case 128:
    case 145: kickFrame(k); break;
    default: mtPlayerMoveStep(k); break;
    }
}
