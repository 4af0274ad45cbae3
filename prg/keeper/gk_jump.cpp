// The saves in the air: the jumps for a ball between head height and the
// bar (state 140 in front of him, 154 leaping to the side, either turning
// into a tip over the bar near the crossbar) and the punches and head-height
// saves of state 144, which never catch: the ball is always played away and
// both sides are sent to where it lands.
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/body.h"
#include "prg/match/core/codes.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/ball/kick.h"
#include "prg/match/ball/points.h"
#include "prg/match/rules/rules.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

// Runs the keeper's airborne saves one frame per call, with actSub holding the phase: set-up,
// flight, fall, ground. The set-up picks a motion and works out facing, speed and lift to bring
// the motion's contact point to the meet point in keeper.meetX, meetY and meetZ. Later phases
// branch on that motion's id and on mirror, so the set-up must have run first. contactPoint hands
// its result over through matchState. In gkState140 the ball is played at the key frame, in
// gkState144 by punchContact, which runs every frame beside the phases.
int32_t mirrorSign(const PlayerObject *k) { return k->motion->mirror ? -1 : 1; }
// Angles are 16-bit, 65536 to the full circle, and the cast makes the difference wrap. With a
// 0x1000 and b 0xF000 it is 0x2000, which gives 1; swapped it is 0xE000, which gives 0.
uint8_t sideOf(int32_t a, int32_t b) { return static_cast<uint16_t>(a - b) <= 0x8000 ? 1 : 0; }
int32_t angleToMeet(const PlayerObject *k) { return mtAngleTo(k->posX, k->posZ, k->keeper.meetX, k->keeper.meetZ); }
int64_t distSqToMeet(const PlayerObject *k) { return distSqTo(k, k->keeper.meetX, k->keeper.meetZ); }
float keyTime(const MotionInstance *mi) { return 2.0f * static_cast<float>(mi->record.keyFrame); }

// y moves by -dy; a move across the ground line puts the body down.
void sinkBody(PlayerObject *k)
{
    // Here velY is subtracted as it stands, while the flight adds it divided by speedDivisor;
    // actLandingVelocity runs between the two. From y -3 with velY -5 the body would come to 2, so
    // it is set to 0.
    float before = k->posY;
    k->posY -= k->velY;
    if ((before < 0.0f && k->posY > 0.0f) || (before > 0.0f && k->posY < 0.0f))
        k->posY = 0.0f;
}

// The take-off's vertical speed toward the meet point over `frames`, held in
// speed units and limited to -7 J - 512 .. top.
void takeOffLift(PlayerObject *k, float contactY, int32_t frames, int32_t top)
{
    // Multiplying by speedDivisor matches the flight, which divides velY by it on each step, so
    // the unclamped lift covers dy in `frames` steps. The negative limit widens with jumpAbility:
    // 50 gives -862.
    float dy = k->keeper.meetY - contactY;
    int32_t vy = trunc(dy * gameSettings.speedDivisor / static_cast<float>(frames));
    k->velY = static_cast<float>(motClampInt(vy, top, -7 * jumpAbility(k) - 512));
    k->posY = 0.1f;
}

// The ball test of the frame tail: the ball turned back the way it came.
void bodyTest(PlayerObject *k, int32_t set, int32_t lift)
{
    ballBodyHit(k, set, (ballDir() + 32768) & 0xffff, k->speed, lift, 0);
}

// ---------------------------------------------------------------------------
// States 140 and 154.

// Sub-state 0; false when the frame ends at once.
bool jumpSetUp(PlayerObject *k)
{
    PlayerKeeperBlock &kb = k->keeper;
    MotionInstance *mi = k->motion.get();
    int32_t n = F(18), R = reactionAbility(k), J = jumpAbility(k), sSide = sideSign(k);
    // R / 20 is a whole-number division, so R shortens the wait in steps of 20: R 80 asks for
    // F(23), R 100 for F(22).
    if (tc() < F(27 - R / 20)) {
        kb.throwTarget = 1;
        gkFinishAction(k);
        return false;
    }
    // The branches below may turn him before the speed test has accepted the jump; this copy lets
    // a dropped jump put the facing back.
    uint16_t keptFacing = k->facing;
    int64_t dOpp = actNearestOpponentDistSqAt(k, kb.meetX, kb.meetZ);
    uint16_t &dm = kb.diveMotion;
    if (pv(n) > 0x5c00 && dm != 905 && dm != 906) {
        // Distances are compared squared, without a root: 0xc400 is 224 squared, 0x9000 below is
        // 192 squared and 0x100000 is 1024 squared.
        if (distSqToMeet(k) >= 0xc400) {
            dm = 906;
            k->turnStep = static_cast<uint16_t>(8192 / n);
            mi->mirror = sideOf(angleToMeet(k), kb.faceAngle);
        } else if (static_cast<float>(sSide) * px(n) <= -13081.0f) {
            dm = 905;
            k->targetFacing = static_cast<uint16_t>(ballDir() + 32768 - mirrorSign(k) * 13286);
        }
    }
    if (dm != 905 && dm != 906) {
        bool pressed = mtRandom(3) == 0 || k->bumped != 0 || dOpp < 0x100000;
        // Pressure forces 370 in ACT_ST_GK_JUMP, which otherwise keeps the motion it came with.
        // The other state replaces the motion either way, and under pressure R sets the percentage
        // for 373 over 501: R 90 passes 50.
        if (k->actState == ACT_ST_GK_JUMP)
            dm = pressed ? 370 : dm;
        else
            dm = pressed ? (mtRandomPercent(static_cast<int16_t>(R - 40)) ? 373 : 501) : 372;
    }
    if (dm == 372 || dm == 373) {
        int32_t a = mtAngleTurnToward((ballDir() + 0x8000) & 0xffff, angleToMeet(k), 0x6000);
        // mirror has to be set before the two lines below, as mirrorSign reads it. With a at
        // 0x4000, mirror 1 gives facing 0 and target 1842; mirror 0 gives facing 0x8000 and target
        // 30926. Either way he stands a quarter turn off the line a.
        mi->mirror = sideOf(a, k->ballAngle);
        k->facing = static_cast<uint16_t>(a + 16384 * mirrorSign(k));
        k->targetFacing = static_cast<uint16_t>(k->facing - mirrorSign(k) * 1842);
    }
    if (py(n) < -624.0f && std::abs(kb.meetZ) < 939.0f && ad(ballDir(), k->aimDir) >= 96 &&
        static_cast<float>(sSide) * kb.meetX < -13209.0f) {
        int32_t at = angleToMeet(k);
        if (distSqToMeet(k) < 0x9000 || ad(k->targetFacing, at) >= 96) {
            dm = 905;
            mi->mirror = sideOf(at, k->targetFacing);
            k->targetFacing = static_cast<uint16_t>(k->ballAngle - mirrorSign(k) * 13401);
        } else {
            k->facing = k->aimDir;
            dm = 906;
            k->targetFacing = static_cast<uint16_t>(k->facing - mirrorSign(k) * 8505);
            mi->mirror = sideOf(at, k->facing);
        }
        // Limits the height that takeOffLift aims for further down: a meetY of -650 becomes -632.
        if (static_cast<float>(sSide) * kb.meetX < -13337.0f && kb.meetY < -632.0f)
            kb.meetY = -632.0f;
    }
    contactPoint(k, dm, n, k->targetFacing, mi->mirror);
    // Copied at once, so that heading and lift keep using this contact point whatever the later
    // calls leave in matchState.
    float cx = matchState.contactPointX, cy = matchState.contactPointY, cz = matchState.contactPointZ;
    if (!motTurnToward(k, k->targetFacing) && !mtCodeIn(dm, {367, 368, 372, 373, 501, 905}))
        actTurnFacing(k, 8192);
    int32_t need = neededSpeed(contactDist(kb.meetX, kb.meetZ), n + 1);
    // Drops the jump when it needs more than he has or far less. At speed 5000 a need of 4600 is
    // over the 4500 limit and is refused, while at speed 3000 a need of 4000 passes because it is
    // not above 4096. At speed 9000 a need of 4000 is refused, since 9000 is above 8096.
    if ((need > k->speed * 9 / 10 && need > 4096) || k->speed > need + 4096) {
        k->facing = keptFacing;
        enter(k, ACT_ST_GK_READY, 0);
        // The ready state gets this same frame, and the false return makes gkState140 skip its own
        // move step and body test.
        gkState130(k);
        return false;
    }
    motStart(mi, dm, 0.0f);
    motBlendSelf(mi, 8);
    need = actMinInt(need, 5 * J + 6144);
    k->speed = k->motionSpeed = need;
    k->heading = static_cast<uint16_t>(mtAngleTo(cx, cz, kb.meetX, kb.meetZ));
    if ((dm == 369 || dm == 370) && ad(k->targetFacing, k->heading) >= 96 && k->speed > 1152) {
        motStartAtTime(mi, MOT_ID_GK_TURNED_JUMP, mi->time);
        actAimContactAtBall(k, k->targetFacing, 0, n, 0);
    }
    takeOffLift(k, cy, n, 1536);
    k->bumped = 0;
    k->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(k, k->targetFacing, n));
    k->actSub = 1;
    return true;
}

void jumpKeyFrame(PlayerObject *k)
{
    // Hit or miss, this ends the flight and goes on to the fall. Only when the hands reach the
    // ball does the motion decide its fate: 501 punches it, 905 and 906 tip it away, and the
    // others fumble it or take it in the hands.
    MotionInstance *mi = k->motion.get();
    uint16_t m = mi->motionId;
    int32_t s = mirrorSign(k);
    if (gkHandsReachBall(k, 96)) {
        matchState.touchCount = static_cast<int16_t>(tc() + 6);
        if (m == 501) {
            int32_t dir = k->targetFacing + mtRandomSigned(2048);
            // At keeper speed 5000 and a random part of 1000 this is (1000 + 6000 + 14336) * 75 /
            // 100 = 16002.
            int32_t speed = (mtRandom(2048) + k->speed * 12 / 10 + 0x3800) * 75 / 100;
            int32_t lift = (mtRandom(8) + 48) * 11 / 10;
            ballKickSpin(k, dir & 0xffff, speed, lift);
            gkParryBall(k);
            ballObject.spin = -(1024 + mtRandom(1024));
        } else if (m == 905 || m == 906) {
            int32_t dir = k->facing - s * (m == 905 ? 0x4800 : 0x6000) + mtRandomSigned(2048);
            int32_t b = m == 905 ? 28 + mtRandom(8) : 20 + mtRandom(8) + ballSpeed() / 3072;
            int32_t c = m == 905 ? 1536 + mtRandom(512) : 8192 + mtRandom(1024);
            ballRebound(k, dir & 0xffff, b, c);
            if (ballSpeed() < 6144) {
                // A slow tip is raised to speed 6144 and gets half the shortfall as extra vertical
                // speed, so that is worked out before the speed changes. Ball speed 4144 takes
                // 1000 off: -2500 becomes -3500, while -1000 would become -2000 and is set to
                // -3008.
                float vs = ballObject.vertSpeed - static_cast<float>((6144 - ballSpeed()) / 2);
                ballObject.vertSpeed = vs < -3008.0f ? vs : -3008.0f;
                ballObject.speed = 6144;
            }
            gkParryBall(k);
            ballObject.spin = -(1024 + mtRandom(1024));
        } else {
            if (gkFumbleRoll(k)) {
                int32_t dir = k->facing + mtRandomSigned(8192);
                int32_t speed = 2048 + mtRandom(2048);
                ballKickSpin(k, dir & 0xffff, speed, 16 + mtRandom(32));
                gkParryBall(k);
            } else {
                gkTakeBallInHands(k);
            }
            if (m != 372)
                k->turnStep = 0;
        }
    }
    // Comes after the contact branch, which may have zeroed turnStep; the fall and the ground
    // phase go on turning 367 and 368 by the value set here.
    if (m == 367) {
        k->turnStep = 204;
    } else if (m == 368) {
        k->targetFacing = k->act.scratchAngleA;
        k->turnStep = 472;
    }
    actLandingVelocity(k);
    k->actSub = 3;
}

void jumpFall(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    sinkBody(k);
    uint16_t m = mi->motionId;
    // -1 stands for no turn, since a turnStep of 0 is a valid amount.
    int32_t amount = -1;
    if (m == 905 || m == 906 || m == 372)
        k->turnStep = static_cast<uint16_t>(m == 905 ? 744 : m == 906 ? 472 : 102);
    if (m == 905 || m == 906 || m == 372 || m == 367 || m == 368)
        amount = k->turnStep;
    if (amount >= 0)
        k->facing = static_cast<uint16_t>(k->facing - mirrorSign(k) * amount);
    k->speed = k->speed * 98 / 100;
    if (mi->time >= 2.0f * static_cast<float>(mi->record.syncEnd)) {
        k->actSub = 4;
        k->posY = 0.0f;
        // The sum must fit a uint8_t. At a frame rate of 60 the fixed part is 80 and the random
        // part is drawn with a bound of 30, well under 255.
        int32_t fps = gameSettings.frameRate;
        k->keeper.reactFrames = static_cast<uint8_t>(fps / 2 + mtRandom(fps / 2) + 50);
    }
}

void jumpGround(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    motApplyMotionSpeed(k);
    uint16_t m = mi->motionId;
    float t = mi->time;
    bool turns = (m == 905 && t < 44.0f) || (m == 368 && t <= 52.0f) ||
                 ((m == 367 || m == 372) && t <= 2.0f * static_cast<float>(mi->record.recoverAt));
    if (turns) {
        if (m == 905)
            k->turnStep = 744;
        k->facing = static_cast<uint16_t>(k->facing - mirrorSign(k) * k->turnStep);
    }
    bool held = holder() == k->id;
    // With the ball not in his hands these motions are cut short instead of played out. The return
    // matters: the state has already changed, and the finish test below could change it again.
    if (!held && mtCodeIn(m, {367, 369, MOT_ID_GK_OVERHEAD_CROWDED, 372, 373})) {
        if (gkPlayerCrowding(k))
            enter(k, ACT_ST_KNOCKED, 0);
        else if (!actGoForLooseBall(k))
            gkEnterReady(k);
        motBlendSelf(mi, 6);
        return;
    }
    // When his team leads and he has the ball, putting the time back to prevTime keeps the motion
    // from passing frame 72, so he stays down for as long as reactFrames is above zero.
    if (m == MOT_ID_GK_OVERHEAD_CROWDED && held && gkTieScore(k->team) > gkTieScore(k->team ^ 1) &&
        motIsAtFrame(mi, 72.0f) && k->keeper.reactFrames > 0) {
        mi->time = mi->prevTime;
        k->speed = 0;
    }
    if (motIsFinished(mi)) {
        if (held) {
            motChainNextBlend(mi);
            enter(k, ACT_ST_GK_HOLD, 0);
        } else {
            gkEnterReady(k);
        }
    }
}

// ---------------------------------------------------------------------------
// State 144.

// The contact point of m at half-frame n along the save facing and the
// speed that reaches the meet point from it.
int32_t punchNeed(PlayerObject *k, uint16_t m, int32_t n, uint8_t mirror)
{
    // Reads targetFacing, so that must be set first. The contact point stays behind in matchState,
    // where punchSetUp picks it up after its last call; a changed motion or mirror therefore needs
    // a new call, even if the speed were known.
    contactPoint(k, m, n, k->targetFacing, mirror);
    return neededSpeed(contactDist(k->keeper.meetX, k->keeper.meetZ), n + 1);
}

// Sub-state 0: lays the save out, or gives it up for the ready stance.
void punchSetUp(PlayerObject *k)
{
    PlayerKeeperBlock &kb = k->keeper;
    MotionInstance *mi = k->motion.get();
    int32_t n = F(18), J = jumpAbility(k);
    int32_t rev = (ballDir() + 0x8000) & 0xffff;
    bool facingBall = ad(k->facing, kb.faceAngle) < 32 && ballSpeed() > 4096 && ad(kb.faceAngle, ballDir()) >= 112;
    int32_t tf = facingBall ? rev : angleToMeet(k);
    uint16_t m = kb.diveMotion;
    uint8_t mirror;
    int32_t need;
    int32_t punchCap = 5 * J - 3584 + kb.speedTerm;
    uint8_t punchSide = static_cast<uint8_t>((actAbilityWord(k, 7) >> 21) & 1);
    if (m == 907) {
        tf = mtAngleTurnToward(tf, k->facing, 0x5000);
        if (k->speed < tired(k, 4352) && ballSpeed() > 4096)
            tf = mtAngleTurnToward(rev, tf, 0x3000);
        tf = mtAngleTurnToward(k->aimDir, tf, 0x3000);
        k->targetFacing = static_cast<uint16_t>(tf);
        m = 913;
        mirror = sideOf(kb.faceAngle, k->facing);
        // 908 is tried at once when he is already running along his facing. Otherwise 913 is
        // measured first and gives way to 908 only if it needs a speed above 2048.
        if (k->speed > 1536 && tc() >= 32 && pv(n) < 0x5000 && ad(k->facing, k->heading) < 32) {
            m = 908;
            mirror = punchSide;
        }
        need = punchNeed(k, m, n, mirror);
        if (m == 913 && pv(n) < 0x5000 && tc() >= 32 && need > 2048) {
            m = 908;
            mirror = punchSide;
            need = punchNeed(k, m, n, mirror);
        }
        // For 913 the limit never falls below 3584: speed 3000 gives 2700 and so 3584, speed 5000
        // gives 4500. A save over its limit is given up, not slowed down.
        int32_t cap = m == 913 ? actMaxInt(k->speed * 9 / 10, 3584) : punchCap;
        if (need > cap) {
            enter(k, ACT_ST_GK_READY, 0);
            return;
        }
        need = actMinInt(need, punchCap);
    } else {
        int32_t frames909 = static_cast<int32_t>(motFrameCount(909));
        // 182 is about 65536 / 360, so 180 * 182 is roughly a half turn, spread over the motion's
        // length and taken for 18 frames. A length of 60 gives 9828, about 54 degrees. The test
        // keeps a length of zero from dividing.
        int32_t T = m == 504 ? 15311 : 18 * 180 * 182 / (frames909 > 0 ? frames909 : 1);
        mirror = actKeeperMotionNoted(k) ? 0 : 1;
        k->targetFacing = static_cast<uint16_t>(mirror ? k->facing + T : k->facing - T);
        need = punchNeed(k, m, n, mirror);
        // This branch never gives up; it cuts the speed and may fall short of the meet point.
        // Speed 5000, J 80 and no tiredness allow min(4500, 7056) = 4500, unless tired(k, 4608) is
        // higher.
        need =
            actMinInt(need, actMaxInt(actMinInt(k->speed * 9 / 10, 5 * J - 12 * k->tiredness + 6656), tired(k, 4608)));
    }
    float cx = matchState.contactPointX, cy = matchState.contactPointY, cz = matchState.contactPointZ;
    k->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(k, k->targetFacing, 18));
    k->speed = k->motionSpeed = need;
    k->heading = static_cast<uint16_t>(mtAngleTo(cx, cz, kb.meetX, kb.meetZ));
    // The lift is spread over F(9), not F(18), because punchStep adds velY only from sub-state 2,
    // which starts once the motion time reaches 9.
    takeOffLift(k, cy, F(9), 1024);
    motStart(mi, m, 0.0f);
    mi->mirror = mirror;
    motBlendSelf(mi, 8);
    k->posY = 0.1f;
    k->actSub = 1;
}

void punchStep(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    uint16_t m = mi->motionId;
    bool drives = m == 504 || m == 909;
    switch (k->actSub) {
    case 1:
        actTurnFacing(k, k->turnStep);
        motStepForward(mi);
        if (mi->time >= 9.0f)
            k->actSub = 2;
        break;
    case 2:
        actTurnFacing(k, k->turnStep);
        motStepForward(mi);
        k->posY += k->velY / gameSettings.speedDivisor;
        // The course is corrected only until the key frame. From there velY is replaced for the
        // fall, after this frame's rise has been added.
        if (mi->time < keyTime(mi)) {
            actCorrectContactCourse(k, static_cast<int32_t>(keyTime(mi)));
        } else {
            actLandingVelocity(k);
            k->actSub = 3;
        }
        break;
    case 3:
        motStepForward(mi);
        if (drives)
            motDriveActor(k);
        sinkBody(k);
        k->speed = k->speed * 98 / 100;
        if (mi->time >= 2.0f * static_cast<float>(mi->record.syncEnd)) {
            k->actSub = 4;
            k->posY = 0.0f;
        }
        break;
    case 4:
        motStepForward(mi);
        if (drives)
            motDriveActor(k);
        else
            motApplyMotionSpeed(k);
        actGoForLooseBallLate(k);
        if (motIsFinished(mi)) {
            // 504 goes through the recover state with its chained motion before he is ready again;
            // the other motions lead straight to ready.
            if (m == 504) {
                motChainNext(mi);
                enter(k, ACT_ST_GK_RECOVER, 0);
            } else {
                gkEnterReady(k);
            }
        }
        break;
    default:
        break;
    }
}

// The fists (or the head-height save) meet the ball between frames 18 and
// 26, never within 16 frames of the last touch.
void punchContact(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    int32_t t = trunc(mi->time);
    // The window is tried anew each frame, so a ball out of reach at 18 can still be met later. t
    // is truncated, so a time of 26.9 still counts as 26.
    if (!((motIsAtFrame(mi, 18.0f) || (t >= 18 && t <= 26)) && tc() >= 16 && gkHandsReachBall(k, 80)))
        return;
    uint16_t m = mi->motionId;
    int32_t s = mirrorSign(k), spd = k->speed;
    int32_t dir, speed, lift;
    if (m == 504 || m == 909) {
        // 504 sends the ball 0x4800, about 101 degrees, off his facing; 909 sends it 0x800, about
        // 11 degrees, to the opposite side. mirror swaps both.
        dir = k->facing + (m == 504 ? -s * 0x4800 : s * 0x800) + mtRandomSigned(2048);
        speed = spd / 2 + 0x2400;
        lift = 24 + mtRandom(9);
    } else if (m == 913) {
        dir = k->facing - s * 0x1800 + mtRandomSigned(2048);
        // Moving off the line he faces costs power. At speed 4000 and 4096 between heading and
        // facing this is 4800 + 10784 - 512 = 15072 plus the random part.
        speed = spd * 12 / 10 + mtRandom(2048) + 10784 - mtAngleDiff(k->heading, k->facing) / 8;
        lift = 52 + mtRandom(8);
    } else {
        dir = k->targetFacing + mtRandomSigned(2048);
        speed = spd * 12 / 10 + mtRandom(2048) + 0x3800;
        lift = 48 + mtRandom(8);
    }
    ballKickSpin(k, dir & 0xffff, speed, lift);
    gkParryBall(k);
    // Must come after the kick and before actSendChasers, which is given the landing point
    // published here.
    ballLandingPointPublish();
    actSendChasers(k, 1, 1, static_cast<float>(matchState.landingX), static_cast<float>(matchState.landingZ));
}

}  // namespace

void gkState140(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    actStaminaAdd(k, -600);
    switch (k->actSub) {
    case 0:
        if (!jumpSetUp(k))
            return;
        break;
    case 1:
    case 2:
        // Set before the key frame test, because jumpKeyFrame moves actSub on to 3 and a later
        // write would undo that.
        k->actSub = 2;
        motStepForward(mi);
        actTurnFacing(k, k->turnStep);
        if (mi->time < keyTime(mi))
            actCorrectContactCourse(k, static_cast<int32_t>(keyTime(mi)));
        k->posY += k->velY / gameSettings.speedDivisor;
        if (motIsAtKeyFrame(mi))
            jumpKeyFrame(k);
        break;
    case 3:
        jumpFall(k);
        break;
    case 4:
        jumpGround(k);
        break;
    default:
        break;
    }
    mtPlayerMoveStep(k);
    int32_t set = tc() > 8 || lastToucher() == k->id ? 20 : 24;
    // A vertSpeed of -1880 gives L 10, so the lift passed on is the random part minus 8.
    int32_t L = trunc(ballObject.vertSpeed / -188.0f);
    bodyTest(k, set, mtRandomSigned(4) - L * 8 / 10);
    gkKeepBallInArea(k);
}

void gkState144(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    actStaminaAdd(k, -600);
    // A save given up in the set-up still finishes the frame: the punch
    // check, the move step and the body test run as in any other frame.
    if (k->actSub == 0)
        punchSetUp(k);
    else
        punchStep(k);
    punchContact(k);
    mtPlayerMoveStep(k);
    // True from motion time 18 onward, and before that while tc() is under 9 and someone else
    // touched the ball last.
    bool early = k->motion->time >= 18.0f || (tc() < 9 && lastToucher() != k->id);
    int32_t L = trunc(ballObject.vertSpeed / -188.0f);
    // L is added here, where gkState140 subtracts it: a vertSpeed of -1880 adds 8 to the random
    // part.
    bodyTest(k, early ? 24 : 22, mtRandomSigned(4) + 8 * L / 10);
    gkKeepBallInArea(k);
}
