// The end of a dive: the get-up that runs straight on from a wide save, the
// landing motion with the sub-state of state 132 it continues in; and the
// other side's keeper's set-piece reactions (penalty scene, free kick).
#include <cmath>
#include <initializer_list>

#include "prg/match/core/codes.h"
#include "prg/keeper/gk_local.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;


// A quarter (or `amount`) toward the hand side: plus for a mirrored motion.
static int32_t handSide(const PlayerObject *k, int32_t a, int32_t amount)
{
    // The mask wraps the sum to 16 bits: from 0xF000, a mirrored quarter turn of 0x4000 gives
    // 0x3000.
    return (k->motion->mirror ? a + amount : a - amount) & 0xffff;
}

// The body-line motions land side-on: the heading turns a quarter first.
static void sideOnTurn(PlayerObject *k)
{
    uint16_t m = motionOf(k);
    if (m == 326 || m == 330)
        k->facing = static_cast<uint16_t>(handSide(k, k->facing, 0x4000));
}

// Fast enough to run on out of the dive: above 3840, or above 3072 on one draw in 2.
static bool runsOn(const PlayerObject *k) { return k->speed > 3840 || (k->speed > 3072 && mtRandom(2) == 0); }

// Replaces the motion id, so callers that still need to know which save was made read motionOf()
// first.
static void play(PlayerObject *k, uint16_t motion, int32_t fade)
{
    if (fade > 0)
        motBlendTo(k->motion.get(), motion, 0.0f, fade);
    else
        motStart(k->motion.get(), motion, 0.0f);
}

// Returns 1 once a run-on motion and its sub-state are set. On 0 no motion is started, but bumped
// and perhaps the facing have already changed.
int32_t gkGetUpAfterSave(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    k->bumped = 3;
    sideOnTurn(k);
    uint16_t m = motionOf(k);
    if (holder() == k->id || lastToucher() == k->id || m == MOT_ID_GK_GET_UP_AFTER_SAVE)
        return 0;
    int32_t handOff = ad(k->heading, handSide(k, k->facing, 0x4000));
    int32_t faceOff = ad(k->keeper.faceAngle, k->aimDir);
    if (mtCodeIn(m, {414, 416, 425, 914, 915, 917, 922})) {
        // runsOn comes first, so a random draw is used only at speeds 3073 to 3840. Outside open
        // play, speed alone decides; in play, one of the two angle tests must also hold.
        if (runsOn(k) && (phase() != MT_PHASE_IN_PLAY || handOff > 32 || faceOff < 81)) {
            play(k, 544, 8);
            k->motionSpeed = k->speed;
            enter(k, ACT_ST_GK_LAND, 176);
            // Spreads a half turn over the clip less two frames: 34 frames give 0x8000 / 32 = 1024
            // a step. The lower bound of 1 keeps a very short clip from dividing by zero.
            int32_t frames = static_cast<int32_t>(motFrameCount(544)) - 2;
            k->turnStep = static_cast<uint16_t>(0x8000 / (frames > 0 ? frames : 1));
            return 1;
        }
    } else if (m == 421 || m == 919) {
        // Here he runs on moving along his heading itself, not to the hand side.
        if (runsOn(k) && (phase() != MT_PHASE_IN_PLAY || (ad(k->heading, k->facing) < 32 && faceOff > 80))) {
            play(k, 545, 0);
            enter(k, ACT_ST_GK_LAND, 192);
            k->facing = static_cast<uint16_t>(handSide(k, k->facing, 1024));
            return 1;
        }
    }
    return 0;
}

// Shares no motion with middleSave, so the order in which landEmpty asks the two does not matter.
static bool highSave(int32_t m)
{
    return mtCodeInRange(m, 334, 336) || mtCodeInRange(m, 340, 345) ||
           mtCodeIn(m, {347, 348, 351, 414, 425, 922, 923}) || mtCodeInRange(m, 416, 418) || mtCodeInRange(m, 914, 917);
}
static bool middleSave(int32_t m)
{
    return mtCodeInRange(m, 337, 339) || mtCodeIn(m, {346, 349, 403, 404, 419, 421, 423, 427}) ||
           mtCodeInRange(m, 918, 921);
}

// The landing of a keeper who holds nothing, by the save he made.
static void landEmpty(PlayerObject *k, uint16_t m)
{
    bool entry10Ahead = ad(k->facing, mtAngleTo(k->posX, k->posZ, px(10), pz(10))) <= 48;
    if (highSave(m)) {
        play(k, entry10Ahead ? 555 : 556, 4);
        k->actSub = entry10Ahead ? 0x88 : 0x89;
        k->motionSpeed = k->speed;
        return;
    }
    if (middleSave(m)) {
        // The draw happens only when entry 10 is not ahead and the ball's angle is within 32 of
        // the own-goal angle; it then succeeds one time in three.
        bool ahead = entry10Ahead ||
                     (ad(k->ballAngle, static_cast<int32_t>(actBallAngleToOwnGoal(k))) < 32 && mtRandom(3) == 0);
        play(k, ahead ? 557 : 558, 8);
        k->actSub = ahead ? 139 : 138;
        return;
    }
    if (runsOn(k) && ad(k->heading, handSide(k, k->facing, 0x4000)) <= 32) {
        play(k, 543, 0);
        k->turnStep = static_cast<uint16_t>(actTurnPerFrame(k, 180));
        k->motionSpeed = static_cast<int32_t>(1.2f * static_cast<float>(k->speed));
        k->actSub = 160;
        return;
    }
    float az = std::fabs(k->posZ), ax = std::fabs(k->posX);
    // Absolute values let one band serve both ends of the pitch and both sides of the goal.
    bool nearPost = az >= 555.0f && az <= 939.0f && ax >= 13209.0f;
    if (nearPost) {
        play(k, 559, 0);
        k->actSub = 0;
        return;
    }
    int32_t sp = ballSpeed();
    // Up to 2816 always counts as slow, 2817 to 4096 on two draws in three, anything faster never.
    bool slow = sp <= 4096 && (sp < 2817 || mtRandom(3) < 2);
    if ((ad(k->facing, k->ballAngle) < 32 || slow) && (ad(ballDir(), k->aimDir) < 49 || k->speed < 1025)) {
        play(k, gkBallPlayable(k) ? 559 : 983, 0);
        k->actSub = 0;
        return;
    }
    bool mine = lastToucher() == k->id;
    // The second draw is made only if the first fails. For his own touch outside open play the
    // chance is 1/3 + 2/3 * 3/4 = 5/6.
    bool sit = (mine && mtRandom(3) == 0) || (phase() != MT_PHASE_IN_PLAY && mtRandom(4) < 3);
    if (sit) {
        play(k, 560, 0);
        k->actSub = 4;
        return;
    }
    // Otherwise the landing with a turn.
    play(k, 561, 0);
    // 72 steps of 455 make 32760, just short of a half turn (32768).
    k->turnStep = 455;
    k->actSub = 8;
}

void gkLandFromDive(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    k->bumped = 3;
    k->posY = 0.0f;
    sideOnTurn(k);
    uint16_t m = motionOf(k);
    // Tested before the holder, so this motion gets the turning landing even with the ball in his
    // hands.
    if (m == MOT_ID_GK_GET_UP_AFTER_SAVE) {
        play(k, 561, 0);
        k->turnStep = 455;
        k->actSub = 8;
    } else if (holder() == k->id) {
        // 403 and 404 are also in middleSave, but that set is consulted only when he holds
        // nothing.
        if (mtCodeInRange(m, 399, 404) || m == 407) {
            play(k, 554, 0);
            k->actSub = 133;
        } else if (mtCodeInRange(m, 393, 398) || m == 405 || m == 406) {
            play(k, 553, 0);
            k->actSub = 132;
        } else {
            play(k, 552, 0);
            k->turnStep = 509;
            k->actSub = 128;
        }
    } else {
        landEmpty(k, m);
    }
    // Set directly because enter() with its default argument would clear the sub-state just
    // chosen.
    k->actState = ACT_ST_GK_LAND;
    if (gkBallPlayable(k))
        k->motion->rate *= 1.2f;
}

// The keeper of the side the player (the taker) attacks.
static PlayerObject *keeperFacing(int32_t id)
{
    // A taker with side 0 faces player 12, any other side player 1.
    return actPlayerById(actPlayerById(static_cast<uint32_t>(id))->side ? 1 : 12);
}

int32_t gkOtherKeeperReacts(int32_t id)
{
    PlayerObject *k = keeperFacing(id);
    MotionInstance *mi = k->motion.get();
    // Read before play() changes the motion, since the return value is built from it: 0 for action
    // 48, -1 for 47.
    int32_t action = motSpecialActionOf(mi->motionId);
    if (action == 47) {
        play(k, MOT_ID_GK_PENALTY_REACTION, 4);
        k->heading = k->facing;
        mi->rate *= 0.7f;
        k->motionSpeed = 2048;
        enter(k, ACT_ST_PENALTY_KICK, 17);
    } else if (action == 48 && !(k->actState == ACT_ST_PENALTY_KICK && k->actSub == 22)) {
        mi->time = motGetCycleStart(mi->motionId);
        motBlendSelf(mi, 8);
        mi->rate = motGetClipRate(mi->motionId) * 0.8f;
        enter(k, ACT_ST_PENALTY_KICK, 22);
    }
    return action - 48;
}

void gkOtherKeeperSteps(int32_t id)
{
    PlayerObject *k = keeperFacing(id);
    // Once the reaction runs, further calls change nothing, so the rate is not cut by 0.7 again.
    if (motionOf(k) == MOT_ID_GK_PENALTY_REACTION || k->actState == ACT_ST_OFF_PITCH)
        return;
    play(k, MOT_ID_GK_PENALTY_REACTION, 0);
    k->motion->rate *= 0.7f;
    k->heading = k->facing;
    k->targetFacing = k->facing;
    k->speed = 1536;
    enter(k, ACT_ST_GK_RUSH, 144);
}
