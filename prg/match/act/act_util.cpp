// Utilities the state handlers share: the power gauge, facing turns, motion
// lengths in game frames at either frame rate, height scaling, the
// buffered shot press and input clearing.
#include "prg/match/act/act.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// Loops that count rate steps stop here.
enum : int32_t { ACT_FRAMES_MAX = 255 };

void actChargePower(PlayerObject *player)
{
    bool shot = player->actState == ACT_ST_SHOOT || player->actPending == ACT_ST_SHOOT;
    bool pass = player->actState == ACT_ST_PASS || player->actPending == ACT_ST_PASS;
    int32_t power = player->act.power;
    if (shot && (player->inputHeld & ACT_IN_SHOOT))
        power += 2;
    if (pass && (player->inputHeld & ACT_IN_PASS))
        power += 1;
    player->act.power = static_cast<uint8_t>(power > 16 ? 16 : power);
}

void actTurnFacing(PlayerObject *player, int32_t step)
{
    player->facing = static_cast<uint16_t>(mtAngleTurnToward(player->targetFacing, player->facing, step));
}

void actTurnFacingDefault(PlayerObject *player) { actTurnFacing(player, 4096); }

// The contact point is placed by the aim the motion's start chose, and the
// strike tests it by the facing: the body has to face that aim when the
// contact comes.  The turn stops there, since some motions then reuse the
// facing target for the run after the kick.
void actTurnIntoContact(PlayerObject *player, float contact, int32_t steps)
{
    const MotionInstance *m = player->motion.get();
    if (m->time <= contact || motIsAtFrame(m, contact) != 0)
        actTurnFacing(player, static_cast<int32_t>(player->turnStep) * steps);
}

// Turns in a fixed sense (by the motion's mirror flag), not the shorter way.
void actTurnFacingByMirror(PlayerObject *player, int32_t step, int32_t reverse)
{
    if (mtAngleDiff(player->facing, player->targetFacing) <= step) {
        player->facing = player->targetFacing;
        return;
    }
    bool negative = player->motion->mirror != 0;
    if (reverse)
        negative = !negative;
    player->facing = static_cast<uint16_t>(player->facing + (negative ? -step : step));
}

int32_t actInListedTouchMotion(const PlayerObject *player)
{
    switch (player->motion->motionId) {
    case MOT_ID_RUN_TOUCH: case MOT_ID_DRAG_BACK_START: case MOT_ID_RUN_ONTO_BALL: case 58: case 70: case 74:
        return 1;
    default:
        return 0;
    }
}

int32_t actBendTowardHeading(const PlayerObject *player, int32_t a, int32_t b, int32_t c)
{
    int32_t d = mtAngleDiff(a, player->heading);
    if (d >= 6144)
        return b;
    if (d > c)
        d = c;
    uint16_t side = static_cast<uint16_t>(a - player->heading);
    return side <= 0x8000 ? b + d : b - d;
}

// A rate of 0 or less never advances a clip: such a motion never gets
// there, which the counting loops report as 255 rather than dividing by 0
// or spinning.
int32_t actMotionFrames(float n, float rate)
{
    if (!(rate > 0.0f))
        return ACT_FRAMES_MAX;
    if (mtFrameRateMode() == 0)
        return static_cast<int32_t>((n + rate / 2.0f) / rate);
    if (rate == motTimeStep)
        return static_cast<int32_t>((n + 0.6f) * 0.8333333f);
    float sum = 0.0f;
    for (int32_t i = 0; i < ACT_FRAMES_MAX; i++) {
        sum += rate;
        if (sum > n - 0.6f)
            return i;
    }
    return ACT_FRAMES_MAX;
}

int32_t actFramesToContact(uint16_t motionId, float rate)
{
    return actMotionFrames(motRecTime(motGetClip(motionId)->keyFrame), rate);
}

int32_t actFramesToContactFrom(uint16_t motionId, float t, float rate)
{
    return actMotionFrames(motRecTime(motGetClip(motionId)->keyFrame) - t, rate);
}

static int32_t stepsPast(float sum, float step, float n)
{
    if (!(step > 0.0f))
        return ACT_FRAMES_MAX;
    for (int32_t i = 0; i < ACT_FRAMES_MAX; i++) {
        sum += step;
        if (sum > n)
            return i;
    }
    return ACT_FRAMES_MAX;
}

int32_t actFramesAtMotionRate(const PlayerObject *player, int32_t n)
{
    float r = player->motion->rate;
    float b = motTimeStep;
    if (mtFrameRateMode() == 0)
        return r == b ? n : stepsPast(0.0f, r / b, static_cast<float>(n));
    return r == b ? n * 5 / 6 : stepsPast(r / 2.0f, r, static_cast<float>(n));
}

int32_t actFramesUntilMotionTime(const PlayerObject *player, float t)
{
    float time = player->motion->time;
    float rate = player->motion->rate;
    int32_t count = 0;
    while (t - time > rate / 2.0f) {
        if (!(rate > 0.0f))
            return ACT_FRAMES_MAX;
        time += rate;
        count += 1;
    }
    return count;
}

int32_t actFramesForSpeed(int32_t n)
{
    if (mtFrameRateMode() == 0)
        return n;
    return static_cast<int32_t>((static_cast<float>(n) + 0.6f) * 0.8333333f);
}

int32_t actFramesForSpeed(float n)
{
    if (mtFrameRateMode() == 0)
        return static_cast<int32_t>(n);
    return static_cast<int32_t>((n + 0.6f) * 0.8333333f);
}

int32_t actMaxInt(int32_t a, int32_t b) { return a > b ? a : b; }

int32_t actMinInt(int32_t a, int32_t b) { return a < b ? a : b; }

int32_t actScaleByHeight(const PlayerObject *player, int32_t v) { return v * actHeightCm(player) / 183; }

int32_t actUnscaleByHeight(const PlayerObject *player, int32_t v) { return v * 183 / actHeightCm(player); }

PlayerObject *actNearestOpponentTo(PlayerObject *player, float x, float z)
{
    int32_t other = player->side ? 0 : 1;
    mtTeamAi.nearestTwoToPoint(other, x, z, 1);
    return actPlayerById(matchState.sideChasers[other][0]);
}

int32_t actBallComingLowAhead(const PlayerObject *player)
{
    int32_t mark = -256 * actHeightCm(player) / 183;
    if (mtAngleDiff8(player->facing, player->heading) > 16)
        return 0;
    static const int32_t frames[4] = {4, 6, 8, 10};
    for (int32_t f : frames) {
        int32_t k = ballPredIndex(actFramesForSpeed(f));
        if (!(ballObject.predY[k] > static_cast<float>(mark)))
            continue;
        int32_t a = mtAngleTo(player->posX, player->posZ, ballObject.predX[k], ballObject.predZ[k]);
        if (mtAngleDiff8(a, player->heading) <= 32)
            return 1;
    }
    return 0;
}

int32_t actDribbleTouchLevel(PlayerObject *player)
{
    if (actNearestOpponentDistSqAt(player, ballObject.predX[8], ballObject.predZ[8]) <= 0x10000 ||
        actDistSqToOpponentChaser(player) <= 0x14400 || actInListedTouchMotion(player))
        return 4;
    int32_t v = actAbility(player, 2, 21, 40);
    return v <= 70 ? 0 : (v - 70) / 7;
}

// A controller's shot press is remembered for a third of a second while the
// player waits for the ball, and repeated when he faces ball and goal near
// the goal he attacks.
int32_t actBufferedButtonChoice(PlayerObject *player)
{
    if (player->cpuCapable == 0) {
        uint8_t &memory = player->act.shotMemoryFrames;
        if (memory != 0 && !(player->inputPressed & ACT_IN_SHOOT)) {
            memory -= 1;
            int32_t toBall = mtAngleTo(player->posX, player->posZ, ballObject.predX[0], ballObject.predZ[0]);
            bool near = actDistSqToAttackedGoal(player) < 6144u * 6144u;
            if (near && mtAngleDiff8(player->facing, toBall) <= 96 &&
                mtAngleDiff8(player->facing, static_cast<int32_t>(actAngleToAttackedGoal(player))) <= 96)
                player->inputPressed |= ACT_IN_SHOOT;
            else
                return actChooseReception(player, 0);
        } else if (player->inputPressed & ACT_IN_SHOOT) {
            memory = static_cast<uint8_t>(gameSettings.frameRate / 3);
        }
    }
    return actButtonActionChoice(player, actShouldIntercept(player));
}

void actInputClear(PlayerObject *player)
{
    player->inputHeld = 0;
    player->inputKept = 0;
    player->inputPressed = 0;
    player->stickAngle = 0;
    player->stick2Angle = 0;
    player->stickLevel = 0;
    player->stick2Level = 0;
    matchState.curDirBits = 0;
}

void actTrainingInputHook(uint32_t drill, PlayerObject *player)
{
    (void)drill;   // the lesson's filter reads the match's lesson record
    if (mtTrainingKindIs1() && matchHandlers.trainingLessonFilter)
        matchHandlers.trainingLessonFilter(player);
}
