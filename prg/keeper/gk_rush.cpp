// State 157: the keeper off his line, to a ball he can reach first, to block
// an attacker, or on the rush button.  He runs to his stand point by one of
// the ready stance's movement methods, may hand over to a header, a foot
// challenge or a slide, and goes back to the ready stance once the reason
// for the rush has gone.  The control step runs the decision every frame
// of this state, so a save interrupts the rush at once.
#include "prg/match/move/act_reach.h"
#include "prg/keeper/gk_hold_pending.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/present/look.h"
#include "prg/match/state/st_ball.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

// Runs the keeper to a stand point away from his goal and decides, frame by frame, whether he goes
// on, strikes, slides or returns to the ready stance. gkState157 first tries the exits, then
// sub-state 0 sets the point and runs on into sub-state 1 in the same frame; the block endings 144
// and 145 lead back to 0. During the run gkRushMoveMethod stores a method number in the player and
// moveBy turns it into movement. The ball's scratch point is shared: it can be the source of the
// stand point, the measure for ending the rush and the target of method 0.
uint16_t a16(int32_t a) { return static_cast<uint16_t>(a & 0xffff); }
// This accessor and the next two give references to player fields with other names, so a write
// here changes the field for its other users as well. Search for the field name too before
// changing how one is used.
uint16_t &moveMethod(PlayerObject *k) { return k->runGait; }
uint8_t &decideTimer(PlayerObject *k) { return k->stepHoldFrames; }
uint8_t &chaseTimer(PlayerObject *k) { return k->kickFollowFrames; }
float sgn(const PlayerObject *k) { return static_cast<float>(sideSign(k)); }
int32_t positioningAbility(const PlayerObject *k) { return actAbility(k, 6, 0, 40); }
// Compares squares in 32 bits without a root, so d must stay below 65536; the largest value passed
// here is 4096.
bool chaserBeyond(const PlayerObject *k, int32_t d)
{
    return actDistSqToOpponentChaser(k) > static_cast<uint32_t>(d) * static_cast<uint32_t>(d);
}
// The run speed the positioning step found he needs.
int32_t needed(const PlayerObject *k) { return k->keeper.holdFrames; }
int64_t distSqP(const PlayerObject *p, float x, float z) { return distSqTo(p, x, z); }
// Y's point n frames on.
float projX(const PlayerObject *p, int32_t n) { return p->posX + static_cast<float>(n) * p->velX; }
float projZ(const PlayerObject *p, int32_t n) { return p->posZ + static_cast<float>(n) * p->velZ; }

// Step 5: the rush ends when nothing holds him out any more.
bool rushOver(PlayerObject *k)
{
    uint16_t m = motionOf(k);
    if (m == MOT_ID_GK_PENALTY_REACTION || m == MOT_ID_GK_BLOCK_STEP)
        return false;
    if (phase() == MT_PHASE_IN_PLAY && (k->inputHeld & 2048))
        return false;
    if (k->keeper.stateCountdown != 0)
        return false;
    int64_t d = distSqP(k, ballObject.scratch.posX, ballObject.scratch.posZ);
    bool reason = d < 65536 || owner() != 0 || tc() > 24;
    bool near = d < 0x9000 || (gameSettings.matchFrame & 7) == 0;
    return reason && near;
}

// A slow ball in the air that he touched last: he faces its direction.
bool ownSlowHighBall(const PlayerObject *k)
{
    return lastToucher() == k->id && ballObject.state == BALL_FLIGHT && ballSpeed() < 4096;
}

// Close to the ball, the hand-over to a header, a foot challenge or a
// slide.  True when he entered one of them.
bool closeHandOver(PlayerObject *k, PlayerObject *Y, int32_t D)
{
    PlayerKeeperBlock &kb = k->keeper;
    bool hands = kb.mayUseHands != 0;
    // The side sign turns both ends of the pitch into one case, with his own end negative.
    bool inArea = sgn(k) * k->posX < -9241.0f && iabs(trunc(k->posZ)) <= 5160;
    if (chaserBeyond(k, 2048) && inArea)
        return false;
    // Y grows negative upwards, so "greater" means a lower ball. The limit scales with height:
    // -352 at 183 cm, about -369 at 192 cm.
    if (py(0) > static_cast<float>(-352 * gkHeightCm(k) / 183) && D < 512 && !hands) {
        enter(k, ACT_ST_HIGH_BALL_CLEAR);
        return true;
    }
    int64_t mine16 = distSqTo(k, px(16), pz(16)), his16 = distSqTo(Y, px(16), pz(16));
    if (owner() != 0 && mine16 < 288 * 288 && mine16 < his16) {
        enter(k, ACT_ST_KEEPER_FIRST_TIME);
        return true;
    }
    if (hands && owner() == 0) {
        int32_t n = 20;
        // Here the opponent is moved 20 frames on as well, and must then be between 256 and 640
        // units from the ball: neither on it nor out of the play.
        int64_t toY = mtDistSq(trunc(projX(Y, n)), trunc(projZ(Y, n)), trunc(px(n)), trunc(pz(n)));
        if (distSqTo(k, px(n), pz(n)) < distSqTo(Y, px(n), pz(n)) && sgn(k) * px(n) < -9369.0f && toY > 256 * 256 &&
            toY < 640 * 640) {
            enter(k, ACT_ST_KEEPER_FIRST_TIME);
            return true;
        }
    }
    if (!hands && owner() == 0 && (kb.stateWork < 512 || mine16 < 768 * 768)) {
        enter(k, ACT_ST_KEEPER_FIRST_TIME);
        return true;
    }
    int32_t toBall = mtAngleTo(k->posX, k->posZ, ballObject.posX, ballObject.posZ);
    // The allowed distance grows with speed: at 6400 he may slide from just under 584 units. He
    // must also be facing both the ball and his wanted direction within 40.
    if (py(16) > static_cast<float>(-96 * gkHeightCm(k) / 183) && mine16 < his16 && D < 384 + k->speed / 32 &&
        ad(k->facing, toBall) < 40 && ad(k->facing, kb.faceAngle) < 40) {
        enter(k, ACT_ST_SLIDE);
        return true;
    }
    return false;
}

// D is the distance, F the facing and A the direction of travel. Method 3, which gkRushMoveMethod
// often picks, has no case of its own and takes the default fast step.
void moveBy(PlayerObject *k, int32_t D, int32_t F, int32_t A)
{
    int32_t S = trunc(static_cast<float>(D) * gameSettings.speedDivisor);
    switch (moveMethod(k)) {
    case 0: actRunToBallPoint(k, S, 1, 0); break;
    case 1: motMovePlayerLimited(k, a16(A), a16(F), S, D); break;
    case 2: motMovePlayer(k, a16(A), a16(F), S, D); break;
    case 4: actRunStep(k, A, F, S, D); break;
    case 6: actStepMove(k, A, F); break;
    case 8:
        if (k->keeper.reactFrames != 0 || (ad(F, k->facing) < 32 && ad(A, k->facing) < 32)) {
            actCycleMoveStepSpecial(k, A, MOT_ID_REFEREE_CYCLE);
            // Refreshed on each frame of the cycle step, so once begun it goes on even when the
            // facing drifts beyond the 32 needed to start it.
            k->keeper.reactFrames = 16;
        } else {
            actStepMove(k, A, F);
        }
        break;
    default: actRunStepFast(k, A, F, S, D); break;
    }
}

// Sub-state 1: the run to the stand point.  False when he left the state.
bool rushRun(PlayerObject *k, PlayerObject *Y)
{
    PlayerKeeperBlock &kb = k->keeper;
    motStepForward(k->motion.get());
    float s = sgn(k);
    // A ball he owns himself is his target: the control step holds the
    // rush on while he owns it and plans his reach to it every frame.
    if (owner() == k->id) {
        kb.standX = ballObject.scratch.posX;
        kb.standZ = ballObject.scratch.posZ;
    }
    float tx = kb.standX, tz = kb.standZ;
    if (tx > 13337.0f)
        tx = 13337.0f;
    if (tx < -13337.0f)
        tx = -13337.0f;
    // Once he is this deep the point is also held within 683 of the middle in Z: a stand point at
    // Z 900 becomes 683. The clamped values are written back, so later frames start from them.
    if (s * k->posX < -13440.0f) {
        if (tz > 683.0f)
            tz = 683.0f;
        if (tz < -683.0f)
            tz = -683.0f;
    }
    kb.standX = tx;
    kb.standZ = tz;
    actSetTargetClamped(k, tx, tz);
    if (kb.mayUseHands == 0 && owner() == k->id) {
        enter(k, ACT_ST_KEEPER_FIRST_TIME);
        return false;
    }
    int32_t F = ownSlowHighBall(k) ? ballDir() : kb.faceAngle;
    int32_t A = mtAngleTo(k->posX, k->posZ, tx, tz);
    int32_t D = trunc(mtSqrt(mtDistSqF(k->posX, k->posZ, tx, tz)));
    int32_t t = ad(k->facing, A);
    if (kb.stateWork < 1024) {
        if (closeHandOver(k, Y, D))
            return false;
    } else {
        if (gkBlockAttacker(k, Y, A, D))
            return false;
        // rushOver() treats this countdown as a veto, so a keeper still turned away gets time in
        // proportion to the distance: D 1000 gives 15, and from 2048 on it stays at 32.
        if (owner() == 0 && ad(k->facing, k->aimDir) > 95)
            kb.stateCountdown = static_cast<uint8_t>(actMinInt(D / 64, 32));
    }
    // Arrival leaves him in the state: true is returned, so the contact mark and the move step
    // still run this frame.
    if (actArrivedAtTarget(k, D, actMotionAngleTolerance(k))) {
        gkCallOff(k, mate(k), 0);
        actBrakeTurnSettle(k, k->ballAngle, chaserBeyond(k, 4096) ? 318 : 437);
        return true;
    }
    // The method is chosen afresh when the timer is 0 and then kept, which stops him flickering
    // between gaits near a threshold.
    if (decideTimer(k) == 0) {
        decideTimer(k) = 8;
        gkRushMoveMethod(k, D, F, A, t);
    }
    uint16_t m = moveMethod(k);
    // These overrides come after the timed choice and run on frames without a new choice too. The
    // second reads the method again because the first may have changed it; method 6 is spared by
    // both.
    if (chaseTimer(k) && kb.reactFrames == 0 && m != 6 && m != 8 && ad(k->facing, A) < 8 && ad(k->heading, A) < 8 &&
        tc() > 32)
        moveMethod(k) = 4;
    if (moveMethod(k) != 6 && ad(A, k->wantedDir) >= 80)
        moveMethod(k) = 4;
    // actRunToBallPoint is given no target, so the stand point goes in through the ball's scratch
    // point. rushOver() measures its distance from that same field.
    if (moveMethod(k) == 0) {
        ballObject.scratch.posX = tx;
        ballObject.scratch.posZ = tz;
    }
    moveBy(k, D, F, A);
    return true;
}

// Sub-state 144: the block run (430) ends on his spot, or in a penalty-like
// free kick a strong keeper (or a human on the rush button) leans 128
// toward the ball's side.
void blockRunEnd(PlayerObject *k)
{
    PlayerKeeperBlock &kb = k->keeper;
    MotionInstance *mi = k->motion.get();
    actTurnFacingDefault(k);
    motStepForward(mi);
    if (!motIsFinished(mi))
        return;
    kb.standX = k->posX;
    kb.standZ = k->posZ;
    bool human = k->cpuCapable == 0 && (k->inputHeld & 2048);
    // The dice are rolled only for an ability above 75. With the ball at Z 100 and the keeper at
    // 300, the lean moves the stand point to 172.
    if (matchState.kickOrigin == 8 && ((positioningAbility(k) > 75 && mtRandom(6) == 0) || human))
        kb.standZ += ballObject.posZ < k->posZ ? -128.0f : 128.0f;
    motStart(mi, MOT_ID_STAND_BRAKING_TARGET, 0.0f);
    motReduceSpeed(k, 1024);
    k->actSub = 0;
}

void blockStepEnd(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    actTurnFacing(k, k->turnStep);
    motStepForward(mi);
    if (!motIsFinished(mi))
        return;
    k->keeper.standX = k->posX;
    k->keeper.standZ = k->posZ;
    motStart(mi, MOT_ID_STAND_BRAKING_TARGET, 0.0f);
    k->actSub = 0;
}

// Step 7: the contact mark, or a first-time strike at the ball.
void contactMark(PlayerObject *k)
{
    PlayerKeeperBlock &kb = k->keeper;
    bool hands = kb.mayUseHands != 0;
    if ((hands && iabs(trunc(pz(9))) <= 5032) || chaseTimer(k)) {   // the ball 10 frames ahead
        int32_t b = ballDir();
        bool lined = ad(k->facing, b) < 16 && ad(kb.faceAngle, b) < 16 && ad(k->heading, b) < 16;
        if (owner() == k->id || lined || (hands && kb.stateWork < 128 && lastToucher() == k->id))
            k->bumped = 0;
    } else {
        actTryFirstTimeStrike(k);
    }
}

}  // namespace

// A cross counts as coming while his stateCount is 0 and the ball is either fast or already far
// out in X at one of the ends.
int32_t gkCrossComing(PlayerObject *keeper)
{
    if (ballObject.contactKind != 4 || keeper->keeper.stateCount != 0)
        return 0;
    return ballSpeed() >= 0x6000 || iabs(trunc(px(0))) >= 13209 ? 1 : 0;
}

// Rules are tried from the top and the first match wins, so their order is their priority. m is a
// reference to the stored method: returning without a write keeps the old one, and several rules
// depend on it to avoid switching back and forth.
void gkRushMoveMethod(PlayerObject *keeper, int32_t D, int32_t face, int32_t A, int32_t t)
{
    PlayerObject *k = keeper;
    PlayerKeeperBlock &kb = k->keeper;
    uint16_t &m = moveMethod(k);
    int32_t kk = ad(face, A);
    int32_t b = ballDir();
    int32_t tired4352 = tired(k, 4352), tired5888 = tired(k, 5888);
    if (ballObject.keeperClaim == 3) {
        m = 4;
        return;
    }
    if (owner() == k->id && kb.stateWork < 384) {
        m = 2;
        return;
    }
    if (actLastTouchNotOwnSide(k) == 0 && chaseTimer(k) && kb.reactFrames == 0 && D < 2048 &&
        (static_cast<uint32_t>(D) < k->ballDistSq || chaserBeyond(k, 4096))) {
        m = 6;
        return;
    }
    PlayerObject *o = owner() != 0 ? actPlayerById(owner()) : nullptr;
    bool behindOwner = o && k->ballDistSq >= o->ballDistSq &&
                       ad(mtAngleTo(k->posX, k->posZ, o->posX, o->posZ), kb.faceAngle) < 32;
    if (!(kb.approachMode || owner() == 0 || behindOwner)) {
        m = 0;
        return;
    }
    // A straight run by method 0 goes on unchanged while the ball will still be above his reach,
    // 600 at 183 cm, or more than 384 units away (0x24000 squared).
    if (D > 512 && m == 0 && kk <= 22) {
        int32_t n = F(18) + F(4);
        int32_t reach = trunc(-600.0f * static_cast<float>(gkHeightCm(k)) / 183.0f);
        if (py(n) < static_cast<float>(reach) || distSqTo(k, px(n), pz(n)) > 0x24000)
            return;
    }
    if (sgn(k) * ballObject.scratch.posX <= -13465.0f && gkBallToOwnKeeper(k)) {
        m = 0;
        return;
    }
    // Short distances take method 4. D below 192 is enough by itself, so the turn term matters
    // only for t above 80: t 100 asks for 232 units. Once in method 4 he needs 256 to get out of
    // it again.
    if (k->speed < 1024 || D < 2 * t + 32 || (k->speed < tired4352 && D < 320) || D < 192 || (D < 256 && m == 4)) {
        m = 4;
        return;
    }
    if (gkCrossComing(k) || (D < 768 && (owner() != 0 || (kk > 40 && tc() <= 12)))) {
        m = 4;
        return;
    }
    if (actScaleByHeight(k, trunc(py(0))) < -480 && needed(k) < tired4352 && kb.stateCount && kb.stateWork < 768 &&
        ad(b, face) >= 80 && ad(k->facing, face) < 32) {
        m = 4;
        return;
    }
    // A run already on method 0 is not made "near" by D up to 1024 alone; it needs little ball
    // time or a poor angle.
    bool near = (D <= 1024 && m != 0) || tc() < F(25 - reactionAbility(k) / 20) ||
                (D <= 1536 && ad(A, b) > 32 && kk > 32);
    if (near) {
        if (cpuPlan(k) && D < 768)
            m = 3;
        else if (ad(A, b) < 16 && ad(k->ballAngle, b) < 16)
            m = needed(k) > tired5888 && D > 1024 ? 2 : 3;
        else if (tc() >= 32 && needed(k) > kb.reachSpeed)
            m = 0;
        else if (D < 512 || (D < 1024 && m == 4))
            m = 4;
        else
            m = 2;
        return;
    }
    int32_t to8 = mtAngleTo(k->posX, k->posZ, px(8), pz(8));
    // As heights are negative, this means the ball will be below 576, scaled to his height, in 8
    // frames.
    bool low8 = py(8) > static_cast<float>(actScaleByHeight(k, -576)) && ad(to8, b) < 64;
    if (ad(b, kb.faceAngle) >= 64 && needed(k) < tired5888 && (D <= 768 || low8))
        m = 3;
    else if (needed(k) > kb.reachSpeed + 2048 && ad(k->facing, b) >= 80 && ad(k->ballAngle, b) >= 80)
        m = 4;
    else if (cpuPlan(k) && D < 768)
        m = actIsSprinting(k) ? 4 : 3;
    else
        m = 0;
}

void gkState157(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    PlayerKeeperBlock &kb = k->keeper;
    mtPlayerMotionFlagSet(k->id, 1);
    if ((k->id != 1 && k->id != 12) || k->outfield != 0) {
        motStepForward(k->motion.get());
        enter(k, ACT_ST_RUN_TO_TARGET);
        return;
    }
    if (chaseTimer(k) && kb.stateCount == 0 && sgn(k) * px(20) < -13465.0f) {
        chaseTimer(k) = 128;
        enter(k, ACT_ST_SETTLE);
        return;
    }
    if (k->cpuCapable == 0 && gkPadSteersKeeper(k)) {
        enter(k, ACT_ST_GK_READY);
        gkState130(k);
        // The ready state's handler runs at once, so the change of state costs no frame of
        // control.
        return;
    }
    actStaminaAdd(k, -300);
    k->bumped = 1;
    k->actPending = ACT_NO_STATE;
    kb.stanceMode = 0;
    PlayerObject *Y = opp(k);
    if (rushOver(k)) {
        // Both timers live in shared player fields, so they are cleared before the next state can
        // read them.
        decideTimer(k) = 0;
        chaseTimer(k) = 0;
        enter(k, ACT_ST_GK_READY);
        gkState130(k);
        return;
    }
    if (k->actSub == 0) {
        k->posY = 0.0f;
        k->velY = 0.0f;
        // Only a loose ball replaces the stand point here; with an owner, or in approachMode 2,
        // the point already set is kept.
        if (!(owner() != 0 || kb.approachMode == 2)) {
            kb.standX = ballObject.scratch.posX;
            kb.standZ = ballObject.scratch.posZ;
        }
        decideTimer(k) = 0;
        k->actSub = 1;
    }
    switch (k->actSub) {
    case 1:
        // He has entered another state, so neither the contact mark nor the move step may run for
        // this one.
        if (!rushRun(k, Y))
            return;
        break;
    case 144: blockRunEnd(k); break;
    case 145: blockStepEnd(k); break;
    default: break;
    }
    contactMark(k);
    mtPlayerMoveStep(k);
}
