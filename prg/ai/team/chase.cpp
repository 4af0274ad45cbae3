// The ball-chase engine and the near-ball behaviours (37, 41, 45).  The
// engine keeps its mode in aiWork[4] (0 new, 1 ground, 2 aerial), the
// aerial sub-mode in aiWork[5] and a hold timer in aiWork[3] that the
// calling behaviour lowers every frame: a switch of mode sets it to 4 and a
// finished aerial action to 8, so the engine does not flip every frame.
#include "prg/ai/team/chase.h"

#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/team/nearest.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/state_duel/st_press.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/points.h"
#include "prg/match/people/squad.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_record.h"

// The action states' countdown bytes the engine reads, by their letters.
static uint8_t &countB(PlayerObject *p) { return p->countdowns[1]; }
static uint8_t &countE(PlayerObject *p) { return p->countdowns[4]; }
static uint8_t &countF(PlayerObject *p) { return p->countdowns[5]; }

static bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
// Id 0 stands for nobody, so a loose ball is an owner id of 0.
static bool owned() { return matchState.ballOwnerId != 0; }
int32_t aiHeightCm(const PlayerObject *p)
{
    // The top six bits of the code add 0 to 63, so heights run from 148 to 211; a player without a
    // record counts as 180.
    const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    return 148 + (rec ? static_cast<int32_t>(rec->heightCode >> 26) : 32);
}
// Heights above the ground are negative, hence the minus sign. A man of 183 gets -144; one of 180
// gets -141, because the integer division drops the fraction.
static int32_t reachHeight(const PlayerObject *p) { return -(144 * aiHeightCm(p) / 183); }
static float goalX(const PlayerObject *p) { return aiSign(p) * 13465.0f; }
static uint32_t padDirTo(const PlayerObject *p, float x, float z)
{
    return mtAngleToPadDirection(mtAngleTo(p->posX, p->posZ, x, z));
}

// ---------------------------------------------------------------------------
// Races and quick tests.

int32_t aiRaceForBall(PlayerObject *p)
{
    // The race is judged on a loose ball and only when the countdown stands on a multiple of ten,
    // zero included. Otherwise the answer is 1, which keeps aiGroundContest from sending him after
    // the ball.
    if (owned() || countF(p) % 10 != 0)
        return 1;
    // Both men are measured to the fourth predicted entry, not to where the ball is now.
    float px = ballObject.predX[3], pz = ballObject.predZ[3];
    const PlayerObject *o = aiPlayerOr1(aiNearestToBall(1 - aiSide(p)));
    float div = gameSettings.speedDivisor;
    auto frames = [&](const PlayerObject *q, float *dist) {
        *dist = std::sqrt(mtDistSqF(q->posX, q->posZ, px, pz));
        // His pace is the mean of his present speed and 8448, scaled to a distance per frame, so a
        // standing man is still credited with 4224 over the divisor.
        float f = *dist / (static_cast<float>((q->speed + 8448) / 2) / div);
        int32_t n = static_cast<int32_t>(f);
        return n > 223 ? 223 : n;
    };
    float dp, dO;
    int32_t fp = frames(p, &dp), fo = frames(o, &dO);
    uint8_t rf = ballObject.reachFrame;
    // He must be more than ten frames ahead: 20 against 31 wins, 20 against 30 does not.
    if (rf >= 9 && rf <= 47 && fp + 10 < fo)
        return 0;
    if (aiScratch.tacticsTicks > 7 && fp < fo && dp < dO)
        return 2;
    return 1;
}

int32_t aiLooseBallShotChance(PlayerObject *p, float x, float z)
{
    // The answer is no at once with an owner on the ball, outside the attacking band, or while his
    // side's holderUnpressed flag is clear.
    if (!cpuPlayInAttackBand2(p) || !cpuSides.holderUnpressed[aiSide(p)] || owned())
        return 0;
    float gx = goalX(p);
    float goalD = mtDistSqF(p->posX, p->posZ, gx, 0.0f);
    if (goalD >= 6144.0f * 6144.0f)
        return 0;
    int32_t toGoal = mtAngleTo(p->posX, p->posZ, gx, 0.0f);
    int32_t a40 = aiS(p, 5, 0, 40);
    float d = mtDistSqF(p->posX, p->posZ, x, z);
    // First way to a yes: the point is 512 to 1536 away, lies within 48 of the goal's direction
    // and passes the pressure test.
    if (d > 512.0f * 512.0f && d < 1536.0f * 1536.0f &&
        mtAngleDiff8(mtAngleTo(p->posX, p->posZ, x, z), toGoal) <= 48 &&
        cpuOpponentPressure(p, toGoal, 32 - a40 / 10, 1536u * 1536u))
        return 1;
    // Second way: he is close to goal and faces it, whatever the point. With a40 at 20 the angle
    // limit is 66 for a strong man inside 3584 and 50 for another inside 2560.
    bool strong = aiF(p, 7, 2) != 0;
    float g = strong ? 3584.0f : 2560.0f;
    return goalD < g * g && mtAngleDiff8(p->facing, toGoal) < a40 / 10 + (strong ? 64 : 48);
}

uint8_t aiQuickReceiver(PlayerObject *p)
{
    if (cpuSides.holderUnpressed[aiSide(p)])
        return 0;
    static const int32_t passes[5][2] = {{2, 10240}, {2, 20480}, {2, 30720}, {1, 10240}, {1, 20480}};
    // The pairs are tried in table order and the first id found is taken, so an earlier pair beats
    // a later one. The search reports failure as 255, while this function reports it as 0.
    for (const auto &k : passes) {
        uint8_t id = cpuFindReceiver(p, p->facing, k[0], k[1]);
        if (id != 255)
            return id;
    }
    return 0;
}

void aiAimAtBallPoint(PlayerObject *p, int32_t height, int32_t press, float *ox, float *oz)
{
    float x = ballObject.posX, z = ballObject.posZ, h = static_cast<float>(height);
    int32_t i = 0;
    // Since up is negative, the first entry greater than h is the first one below that height.
    // With no such entry the ball's present place is kept.
    while (i < BALL_PRED_FRAMES && !(ballObject.predY[i] > h))
        i++;
    if (i < BALL_PRED_FRAMES) {
        x = ballObject.predX[i];
        z = ballObject.predZ[i];
        float step = static_cast<float>((p->speed + 8448) / 2) / gameSettings.speedDivisor;
        // Distance per frame needed to be there in time: 900 away at entry 9 asks for 90 a frame,
        // as entry 0 is already one frame ahead.
        float need = std::sqrt(mtDistSqF(p->posX, p->posZ, x, z)) / static_cast<float>(i + 1);
        if (step < need) {
            bool bounced = false;
            // He would come too late, so look for the next drop: first an entry where the ball has
            // stopped falling, then one where it falls again below h. If the prediction holds
            // none, the first point stays.
            for (int32_t k = i; k < BALL_PRED_FRAMES; k++) {
                if (ballObject.predVert[k] <= 0)
                    bounced = true;
                else if (bounced && ballObject.predY[k] > h) {
                    x = ballObject.predX[k];
                    z = ballObject.predZ[k];
                    break;
                }
            }
        }
    }
    // The shared aim point is written on every call, also when the caller has no use for ox and
    // oz; aimAt depends on this.
    ballObject.scratch.posX = x;
    ballObject.scratch.posZ = z;
    if (press)
        p->inputHeld |= 0x4000 | padDirTo(p, x, z);
    *ox = x;
    *oz = z;
}

// ---------------------------------------------------------------------------
// The engine.

static bool aerialTest(PlayerObject *p)
{
    // A man with cpuCapable 1 is judged as level 5 whatever the match level is. Below level 3 a
    // high ball is enough; from 3 up he also needs a reach plan and must not have the ball within
    // reach already.
    int32_t k = p->cpuCapable == 1 ? 5 : matchSetup.cpuLevel;
    uint16_t kind = ballObject.contactKind;
    // A free ball of a kind other than 1 counts when it is 256 up or moves vertically at 3008 in
    // either direction. Kind 6 counts without these tests, owned or not, as long as it is inside
    // 6681 in z.
    bool up = (!owned() && kind != 1 &&
               (ballObject.predY[0] <= -256.0f || std::fabs(ballObject.vertSpeed) >= 3008.0f)) ||
              (kind == 6 && std::fabs(ballObject.posZ) < 6681.0f);
    if (!up)
        return false;
    if (k < 3)
        return true;
    return actLoadReachPlan(p, p) && !aiBallWithinReach(p);
}

static void toAerial(PlayerObject *p)
{
    // The contest runs while the hold timer is still 0, because startJump refuses otherwise;
    // setting the 4 first would rule out a jump on this frame. The sub-mode it chose is then
    // cleared, so the next call chooses afresh.
    aiAirContest(p);
    p->aiWork[4] = 2;
    p->aiWork[5] = 0;
    p->aiWork[3] = 4;
}

static void toGround(PlayerObject *p)
{
    aiGroundContest(p);
    p->aiWork[4] = 1;
    p->aiWork[5] = 0;
    p->aiWork[3] = 4;
}

// Either one is enough: a ball rolling at 4096 passes just as a slow one 128 up does.
static bool highAndFast() { return ballObject.predY[0] <= -128.0f || ballObject.speed >= 4096; }

void aiBallChase(PlayerObject *p)
{
    if (!inPlay())
        return;
    // At level 0 a CPU man who is running to a target is left alone, until the ball is loose with
    // a touch count of 240 or more.
    if (p->cpuCapable == 1 && matchSetup.cpuLevel == 0 && p->actState == ACT_ST_RUN_TO_TARGET &&
        !(matchState.touchCount >= 240 && !owned()))
        return;
    bool defendingOwned = owned() && aiOutOfPossession(p);
    // A new chase starts on the ground and can still turn aerial in this same call.
    if (p->aiWork[4] == 0) {
        p->aiWork[4] = 1;
        p->aiWork[5] = 0;
    }
    if (p->aiWork[4] == 1) {
        // While the hold runs the aerial tests are not even made. The timer is lowered before the
        // engine is called, so a 4 set now reads 3, 2 and 1 on held frames and the tests return on
        // the fourth.
        if (p->aiWork[3] != 0 || defendingOwned)
            aiGroundContest(p);
        else if ((ballObject.contactKind == 3 && highAndFast()) || aerialTest(p))
            toAerial(p);
        else
            aiGroundContest(p);
        return;
    }
    if (p->aiWork[3] != 0) {
        aiAirContest(p);
    } else if (ballObject.contactKind == 3 && !highAndFast()) {
        toGround(p);
    } else if (aerialTest(p)) {
        if (defendingOwned)
            toGround(p);
        else
            aiAirContest(p);
    } else if (ballObject.predY[0] > -128.0f) {
        toGround(p);
    } else if (ballObject.reachFrame < 224 &&
               ballObject.predY[ballObject.reachFrame] > static_cast<float>(reachHeight(p))) {
        toGround(p);
    } else if (defendingOwned) {
        toGround(p);
    } else {
        aiAirContest(p);
    }
}

void aiGroundContest(PlayerObject *p)
{
    uint8_t owner = matchState.ballOwnerId;
    // Nothing is done when the owner is on his own side, when play is stopped or when a keeper
    // holds the ball.
    if ((owner && aiOnOtherSides(owner, p->id) == 0) || !inPlay() || matchState.keeperHoldsBall)
        return;
    int32_t side = aiSide(p);
    switch (p->actState) {
    case ACT_ST_STAND: case ACT_ST_FREE_RUN: case ACT_ST_DASH: case ACT_ST_RUN_TO_TARGET:
        if (actIsNearBallGroup(p)) {
            p->actSub = 0;
            // 82944 is 288 squared: closer than that to the opposing chaser he presses, otherwise
            // he covers.
            p->actState = actDistSqToOpponentChaser(p) < 82944u ? ACT_ST_PRESS : ACT_ST_COVER;
        } else {
            p->actState = ACT_ST_HOLD_BACK;
            p->actSub = 0;
        }
        // The aim is where his present velocity takes him in 32 steps: at x 1000 with velocity 10
        // it is 1320.
        p->ai.actionParam = static_cast<int32_t>(p->posX + 32.0f * p->velX);
        p->ai.stateAimZ = static_cast<int32_t>(p->posZ + 32.0f * p->velZ);
        p->ai.touchFlag = 0;
        p->inputHeld = 0x200;
        break;
    case ACT_ST_PRESS: aiPassTargetId2(p) = 8; break;
    case ACT_ST_COVER:
        // The second man drops back so that two do not cover at once, except under kind 1 after
        // touch 32.
        if (aiNearestToBall(side) != p->id && aiSecondToBall(side) == p->id &&
            (ballObject.contactKind != 1 || matchState.touchCount <= 32)) {
            p->actState = ACT_ST_HOLD_BACK;
            countB(p) = gameSettings.frameRate;
        }
        p->inputHeld = 0x200;
        // This comes after the drop back, so a clearly won race overrides the hold-back state just
        // set.
        if (aiRaceForBall(p) == 0 && !actHasBallClose(p)) {
            p->actState = ACT_ST_LOOSE_BALL;
            p->actSub = 0;
            aiPassTargetId(p) = 2;
        }
        break;
    case ACT_ST_HOLD_BACK:
        // In the group he returns to cover, where the second-man test may send him back again;
        // half a frameRate on the countdown is set in that case.
        if (actIsNearBallGroup(p))
            p->actState = ACT_ST_COVER;
        if (aiSecondToBall(side) == p->id)
            countB(p) = static_cast<uint8_t>(gameSettings.frameRate / 2);
        p->inputHeld = 0x200;
        break;
    case ACT_ST_LOOSE_BALL:
        if (actPressKickTest(p, static_cast<int32_t>(ballObject.posX), static_cast<int32_t>(ballObject.posZ)) ||
            aiLooseBallShotChance(p, ballObject.posX, ballObject.posZ))
            p->inputPressed = 0x40;
        break;
    default: break;
    }
    // On a strike frame no default direction is mixed into the held input.
    if (!(p->inputPressed & 0x40))
        p->inputHeld |= mtAngleToPadDirection(cpuDefaultDirection(p));
}

static bool attackingStart(PlayerObject *p)
{
    // 6732.5 is half the way from the centre to the goal line. He starts as an attacker in the
    // attacking band, beyond that mark, or in the attacking half within that distance of his
    // side's shape front.
    float s = aiSign(p);
    return cpuPlayInAttackBand2(p) || s * p->posX > 6732.5f ||
           (std::fabs(p->posX - matchState.shapeFrontX[aiSide(p)]) < 6732.5f && s * p->posX > 0.0f);
}

static void aimAt(PlayerObject *p, int32_t height)
{
    float x, z;
    // The returned coordinates are dropped on purpose: the call is made for the aim point it
    // leaves in ballObject.scratch.
    aiAimAtBallPoint(p, height, 0, &x, &z);
}

// The jump (sub-mode 6, action state 36), only while the hold timer is 0.
static void startJump(PlayerObject *p)
{
    if (p->aiWork[3] != 0)
        return;
    p->aiWork[5] = 6;
    p->actState = ACT_ST_HIGH_BALL;
    p->actSub = 0;
}

// A defender jumps when the ball will not pass over his jump reach, or
// when the other side's chaser is already in the air near the landing point.
static bool defenderMayJump(PlayerObject *p, int32_t h)
{
    // A man of 183 reaches -672, and a taller one a little higher.
    float reach = static_cast<float>(-128 - 544 * h / 183);
    // Negative vertical speed means rising. The ball must not climb faster than 1000, and at entry
    // 10 it must be no higher than his reach.
    if (ballObject.vertSpeed >= -1000.0f && !(ballObject.predY[10] < reach))
        return true;
    const PlayerObject *o = aiPlayerOr1(aiNearestToBall(1 - aiSide(p)));
    uint8_t st = o->actState;
    bool airborne =
        st == ACT_ST_ONE_TOUCH || st == ACT_ST_DROP_VOLLEY || (st >= ACT_ST_HIGH_BALL && st <= ACT_ST_RUN_ON_CLEAR);
    return airborne && mtDistSqF(o->posX, o->posZ, static_cast<float>(matchState.landingX),
                                 static_cast<float>(matchState.landingZ)) < 768.0f * 768.0f;
}

// Sub-mode 2, in the loose-ball state only: a volley when he is near the
// goal or unpressed, sure of the technique (or lucky) and running at the
// goal; otherwise a high ball sets the state's reach limit.
static void volleyOrReach(PlayerObject *p)
{
    // In another state the sub-mode is given up, and the next contest picks its start again.
    if (p->actState != ACT_ST_LOOSE_BALL) {
        p->aiWork[5] = 0;
        return;
    }
    bool sure = aiF(p, 7, 2) != 0;
    // The near-goal distance is 4096, or 5120 when he is sure, plus ten for each point of the
    // rating: a rating of 15 makes 4246. It is squared below because goalD is a squared distance.
    int32_t q = 1024 * (sure ? 5 : 4) + 10 * aiS(p, 3, 21, 30);
    float goalD = static_cast<float>(p->attackGoalDistSq);
    int32_t toGoal = mtAngleTo(p->posX, p->posZ, goalX(p), 0.0f);
    // Both luck draws are made whenever the volley is judged, whatever the
    // other terms say, so the match stream does not hang on them.
    bool luckA = mtRandomPercent(static_cast<int16_t>(aiS(p, 5, 0, 40))) != 0;
    bool luckB = mtRandomPercent(static_cast<int16_t>(aiS(p, 3, 14, 30))) != 0;
    // The 6144 limit and the angle apply on their own, even when the first term passes without the
    // distance to goal.
    if ((!cpuSides.holderUnpressed[aiSide(p)] || goalD < static_cast<float>(q) * static_cast<float>(q)) &&
        (sure || luckA || luckB) && goalD < 6144.0f * 6144.0f && mtAngleDiff8(p->aimDir, toGoal) < 24) {
        p->aiWork[5] = 12;
        return;
    }
    // Reached when no volley was chosen; a lower ball leaves the state's reach limit as it was.
    if (ballObject.posY < -336.0f)
        p->ai.stateReachHeight = actScaleByHeight(p, 336);
}

// The meeting point of a dropping ball for a motion's contact point: the
// first predicted entry below the contact height (224 and the ball's
// place when there is none).
struct MeetPoint {
    // Index of the prediction entry, with 224 for none; that is larger than any strike window, so
    // the callers do not strike on it.
    int32_t i;
    // x and z are the ball's place at that entry; cx and cz are where the motion would make
    // contact from where he stands now.
    float x, z, cx, cz;
};

static MeetPoint meetPoint(PlayerObject *p, uint16_t motionId, uint16_t facing)
{
    // The contact point comes back in the shared matchState fields, so it must be read before
    // another call overwrites it.
    mtMotionContactPoint(p, motionId, 2 * motGetClip(motionId)->keyFrame, facing, 0);
    MeetPoint m{224, ballObject.posX, ballObject.posZ, matchState.contactPointX, matchState.contactPointZ};
    for (int32_t k = 0; k < BALL_PRED_FRAMES; k++)
        if (ballObject.predY[k] > matchState.contactPointY) {
            m = MeetPoint{k, ballObject.predX[k], ballObject.predZ[k], m.cx, m.cz};
            break;
        }
    return m;
}

static void strikeNow(PlayerObject *p)
{
    // The pressed word is replaced, not added to, so other presses of this frame are lost.
    p->inputPressed = 0x40;
    p->ai.feintCode = 0;
}

static void runTo(PlayerObject *p, float x, float z) { p->inputHeld |= 0x4000 | padDirTo(p, x, z); }

// Sub-mode 9: meet the ball turned toward it; close to the contact frame
// with opponents near (or in the box) the header is played at once.
static void meetTurned(PlayerObject *p)
{
    MeetPoint m = meetPoint(p, 277, p->ballAngle);
    int32_t n = actFramesForSpeed(16);
    // In x he moves a third of the needed shift, in z all of it. Standing at 0 with the contact at
    // 30 and the ball at 330, the shift is 300 and the target 100.
    p->targetX = (p->posX - m.cx + m.x + 2.0f * p->posX) / 3.0f;
    p->targetZ = m.z + p->posZ - m.cz;
    // With n at 8, entries up to 9 strike now and entries 10 to 18 go through the early test
    // below.
    if (m.i <= n + 1) {
        strikeNow(p);
        return;
    }
    if (m.i <= n + 10) {
        float s = aiSign(p);
        bool inBox = std::fabs(p->posZ) < 4392.0f && s * p->posX > 9241.0f;
        int32_t window = (aiF(p, 7, 2) ? 24 : 32) - aiS(p, 5, 0, 40) / 8;
        // Sub-mode 5 takes effect at the next call; on this frame he still runs to the target.
        if (inBox || cpuOpponentWithin(p, 512) || !cpuOpponentPressure(p, p->ballAngle, window, 1048576u))
            p->aiWork[5] = 5;
    }
    if (mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) >= 4097.0f)
        runTo(p, p->targetX, p->targetZ);
}

// Sub-mode 10: meet it with his back to the goal he attacks.
static void meetBackToGoal(PlayerObject *p)
{
    // Adding 0x8000 is half a turn in 16-bit angles, and the cast wraps the sum.
    MeetPoint m = meetPoint(p, 577, static_cast<uint16_t>(p->attackGoalAngle + 0x8000));
    // He is shifted so that the contact point falls on the ball: at 100 with contact at 130 and
    // the ball at 500, he must stand at 470.
    p->targetX = m.x + p->posX - m.cx;
    p->targetZ = m.z + p->posZ - m.cz;
    if (mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) > 4096.0f)
        runTo(p, p->targetX, p->targetZ);
    if (m.i <= actFramesForSpeed(16) + 1)
        strikeNow(p);
}

// Sub-mode 12, the volley run: to a point 320 behind where the ball comes
// below 128, meeting it where it drops below 256 (a rising ball, or one he
// is already at, is met at entry 16).  The strike is judged on the meeting
// entry found before that fallback, else it could never come.
static void volleyRun(PlayerObject *p)
{
    float sx, sz;
    aiAimAtBallPoint(p, -128, 0, &sx, &sz);
    // Behind means toward his own goal, so he arrives with the ball in front of him.
    sx -= 320.0f * aiSign(p);
    float e = mtDistSqF(p->posX, p->posZ, sx, sz);
    if (e > 16384.0f)
        runTo(p, sx, sz);
    int32_t i = 224;
    float x = ballObject.predX[16], z = ballObject.predZ[16];
    // For a rising ball i stays 224 and no strike comes. Otherwise the run's own point is the
    // default until an entry below 256 is found.
    if (!(ballObject.vertSpeed < 0.0f)) {
        x = sx;
        z = sz;
        for (int32_t k = 0; k < BALL_PRED_FRAMES; k++)
            if (ballObject.predY[k] > -256.0f) {
                i = k;
                x = ballObject.predX[k];
                z = ballObject.predZ[k];
                break;
            }
    }
    // He must also be within 256 of the run's point, so a well-timed ball is not struck from far
    // away.
    if (i <= actFramesForSpeed(16) + 1 && e < 65536.0f)
        strikeNow(p);
    if (e < 65536.0f || (p->ballDistSq < 65536u && ballObject.posY < -256.0f)) {
        x = ballObject.predX[16];
        z = ballObject.predZ[16];
    }
    p->targetX = x;
    p->targetZ = z;
}

static void airSubMode(PlayerObject *p)
{
    float s = aiSign(p);
    int32_t h = aiHeightCm(p);
    switch (p->aiWork[5]) {
    case 1:
        // Choice 3 asks for a jump and 5 for dealing with the ball directly; other answers let him
        // run in his default direction.
        switch (aiAirDefenceChoice(p)) {
        case 3:
            if (defenderMayJump(p, h))
                startJump(p);
            break;
        case 5:
            // With the ball in his own half he goes for the strike; in the other half he just
            // keeps the aim point at twice his height.
            if (s * ballObject.posX < 0.0f) {
                p->aiWork[5] = 4;
                p->inputPressed |= 0x40;
            } else {
                aimAt(p, -2 * h);
            }
            break;
        default: p->inputHeld |= mtAngleToPadDirection(cpuDefaultDirection(p)); break;
        }
        break;
    case 4:
        // The press is repeated until the strike state is seen. Sub-mode 2 then finds that he is
        // not in the loose-ball state and resets to 0.
        if (p->actState == ACT_ST_STRIKE)
            p->aiWork[5] = 2;
        else
            p->inputPressed |= 0x40;
        break;
    case 5:
        p->inputHeld |= padDirTo(p, p->targetX, p->targetZ);
        p->inputPressed = 0x40;
        p->ai.feintCode = 0;
        break;
    case 6:
        // When the jump state is over, the sub-mode is freed and the hold of 8 keeps him from
        // jumping again at once.
        if (p->actState != ACT_ST_HIGH_BALL) {
            p->aiWork[5] = 0;
            p->aiWork[3] = 8;
        }
        aimAt(p, -2 * h);
        break;
    case 7:
        // The choice only selects the sub-mode that acts at the next call, except 3, which starts
        // the jump here.
        switch (aiAirAttackChoice(p)) {
        case 1: p->aiWork[5] = 2; break;
        case 2: case 6: p->aiWork[5] = 5; break;
        case 3: startJump(p); break;
        case 4: p->aiWork[5] = 8; break;
        case 7: p->aiWork[5] = 12; break;
        default: p->inputHeld |= mtAngleToPadDirection(cpuDefaultDirection(p)); break;
        }
        break;
    case 2: volleyOrReach(p); break;
    case 8:
        // Sub-mode 10 needs him within 3072 of the goal and no opponent within 1536; otherwise he
        // meets the ball turned toward it.
        p->aiWork[5] = p->attackGoalDistSq < 3072u * 3072u && cpuOpponentWithin(p, 1536) == 0 ? 10 : 9;
        break;
    case 9: meetTurned(p); break;
    case 10: meetBackToGoal(p); break;
    case 11: p->aiWork[5] = 12; break;
    case 12: volleyRun(p); break;
    default: break;
    }
}

void aiAirContest(PlayerObject *p)
{
    uint8_t st = p->actState;
    // The two state ranges lean on the order of the enum: a state inserted between their ends
    // would also be shut out.
    if ((p->cpuCapable == 1 && matchSetup.cpuLevel == 0 && aiOutOfPossession(p)) || !inPlay() || countE(p) != 0 ||
        (st >= ACT_ST_SHOOT && st <= ACT_ST_LOFT) || (st >= ACT_ST_PASS && st <= ACT_ST_FIRST_TIME))
        return;
    if (p->aiWork[5] == 0)
        p->aiWork[5] = attackingStart(p) ? 7 : 1;
    airSubMode(p);
    // Back in the plain run, the aerial action is over. Inside toAerial this 8 is overwritten by
    // 4.
    if (p->actState == ACT_ST_RUN_TO_TARGET) {
        p->aiWork[5] = 0;
        p->aiWork[3] = 8;
    }
}

// ---------------------------------------------------------------------------
// Near-ball behaviours.

static void countDown(int32_t *w)
{
    if (*w)
        *w -= 1;
}

void aiChaseFrameStart(PlayerObject *p)
{
    p->aiPartnerId = 0;
    p->aiRunMode = 4;
    // The words are cleared before the countdown, so the entry frame begins with the timer at 0,
    // and the countdown comes before the engine reads it.
    if (p->aiStep == 0) {
        p->aiStep = 1;
        p->aiWork[3] = p->aiWork[4] = p->aiWork[5] = 0;
    }
    countDown(&p->aiWork[3]);
}

static void bhvNearBall(PlayerObject *p)
{
    aiChaseFrameStart(p);
    if (actIsNearBallGroup(p) && inPlay())
        aiBallChase(p);
    else
        aiBehaviourEnd(p);
}

// The second chaser keeps 1024-2048 from the first: inside or beyond that
// ring he is placed on it, along the line from the first to him.
void aiSecondChaserRing(PlayerObject *p, const PlayerObject *n)
{
    float d = mtDistSqF(p->posX, p->posZ, n->posX, n->posZ);
    // A radius of 0 means he is already within the ring and gets no new target. At 600 he is sent
    // to 1024, at 3000 to 2048.
    float r = d < 1024.0f * 1024.0f ? 1024.0f : d > 2048.0f * 2048.0f ? 2048.0f : 0.0f;
    if (r == 0.0f)
        return;
    int32_t a = mtAngleTo(n->posX, n->posZ, p->posX, p->posZ);
    int32_t ri = static_cast<int32_t>(r);
    aiMoveTarget(p, n->posX + static_cast<float>(mtCosMul(a, ri)), n->posZ + static_cast<float>(mtSinMul(a, ri)));
}

static void bhvSecondChaser(PlayerObject *p)
{
    int32_t side = aiSide(p);
    float s = aiSign(p);
    if (p->aiStep == 0) {
        p->aiStep = 1;
        p->aiWork[4] = p->aiWork[5] = 0;
        p->aiWork[0] = 4;
    }
    // The chase engine's mode hold runs down under the behaviour that calls
    // the engine, as under the first chaser's.
    countDown(&p->aiWork[3]);
    p->aiPartnerId = 0;
    const PlayerObject *n = aiPlayerOr1(aiNearestToBall(side));
    uint16_t kind = ballObject.contactKind;
    if (p->aiStep == 1) {
        // All three conditions are tested again on each frame of step 1, so losing the second
        // place ends the behaviour at once.
        if (!aiPressEntryTest(p) || aiSecondToBall(side) != p->id || !aiOutOfPossession(p)) {
            aiBehaviourEnd(p);
            return;
        }
        // Kinds 2 and 7 move him to step 2, which begins on the next frame and places him instead
        // of chasing.
        if (kind == 2 || kind == 7) {
            p->aiStep = 2;
            return;
        }
        aiBallChase(p);
        // The ring comes after the engine and only in the plain run, so it does not pull him out
        // of a challenge the engine has started.
        if (!aiSkipThisFrame(p) && p->actState == ACT_ST_RUN_TO_TARGET)
            aiSecondChaserRing(p, n);
        return;
    }
    if (aiSkipThisFrame(p))
        return;
    // He stands 2560 nearer his own goal than the first chaser, but x is kept within 9241 either
    // way.
    float x = n->posX - 2560.0f * s;
    x = x > 9241.0f ? 9241.0f : x < -9241.0f ? -9241.0f : x;
    // 0x7fff marks that there is no landing point; then the ball's own z is used.
    int32_t lx = static_cast<int16_t>(matchState.landingPubX);
    float z = lx != 0x7fff ? (static_cast<float>(static_cast<int16_t>(matchState.landingPubZ)) + p->posZ) / 2.0f
                           : ballObject.posZ;
    // Ten per cent is taken off z toward the middle: 2000 becomes 1800.
    aiMoveTarget(p, x, 0.9f * z);
    if (kind != 2 && kind != 7)
        p->aiStep = 1;
}

static float sgn(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

static void bhvSecondBall(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    // The timer runs down from the turn after the entry, which sets it to 8.
    if (p->aiStep == 0) {
        p->aiStep = 1;
        p->aiWork[0] = 8;
    } else {
        countDown(&p->aiWork[0]);
    }
    // The role is first checked on the eighth turn after entry and then on every second turn;
    // skipped frames do not count.
    if (p->aiWork[0] == 0) {
        if (aiScratch.roleSlot45 != p->id) {
            aiBehaviourEnd(p);
            return;
        }
        p->aiWork[0] = 2;
    }
    float s = aiSign(p), x, z;
    const PlayerObject *o = aiPlayerOr1(aiNearestToBall(1 - aiSide(p)));
    uint16_t kind = ballObject.contactKind;
    if (!owned() && (kind == 2 || kind == 7)) {
        int32_t lx = static_cast<int16_t>(matchState.landingPubX);
        if (lx != 0x7fff) {
            z = (static_cast<float>(static_cast<int16_t>(matchState.landingPubZ)) + p->posZ) / 2.0f;
            x = static_cast<float>(lx) - 2560.0f * s;
        } else {
            z = (ballObject.posZ + p->posZ) / 2.0f;
            x = o->posX - 2560.0f * s;
        }
        if (std::fabs(x) > 9241.0f) {
            x = aiLerpTenth(x, 9241.0f * sgn(x), 5.0f);
            z = aiLerpTenth(z, 0.0f, 2.0f);
        } else {
            z = aiLerpTenth(z, 0.0f, 1.0f);
        }
        // He keeps 1024 in z from the opposing chaser on the side where he already is: at 300
        // against 100 he goes to 1124. Level with him, he takes the positive side.
        if (std::fabs(p->posZ - o->posZ) < 1024.0f)
            z = o->posZ + 1024.0f * sgn(p->posZ - o->posZ);
    } else {
        // Otherwise he drops 1024 from his own place and stays at least 2560 behind the ball. From
        // -1000 with the ball at 0 and sign 1, -2024 is too near and becomes -2560.
        x = p->posX - 1024.0f * s;
        if (s * x > s * ballObject.posX - 2560.0f)
            x = ballObject.posX - 2560.0f * s;
        z = p->posZ;
    }
    aiMoveTarget(p, x, z);
}

void aiChaseBehavioursInstall()
{
    aiBehaviourTable[37] = bhvNearBall;
    aiBehaviourTable[41] = bhvSecondChaser;
    aiBehaviourTable[45] = bhvSecondBall;
}
