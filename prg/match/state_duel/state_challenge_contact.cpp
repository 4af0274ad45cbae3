// The contact step of the challenge state: whether the challenger's foot or
// body has reached the ball (he wins it), the opponent's body (a foul or a
// clean contact) or nothing yet; the foul check and two small tests of the
// tackle sub-states; and the ball take-over when the foot is at the ball:
// where the ball goes and what happens to the opponent who lost it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/match/act/act_body.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/ball/body.h"
#include "prg/match/ball/kick.h"
#include "prg/match/ball/points.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/people/squad.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

// Looked up afresh from the id the chooser stored on entry, so no pointer to the opponent is held
// between frames.
PlayerObject *target(PlayerObject *p) { return actPlayerById(p->act.challengeTarget); }
int32_t sideSign(const PlayerObject *p) { return p->side & 1 ? -1 : 1; }
float sq(float v) { return v * v; }
float dsq(float ax, float az, float bx, float bz) { return mtDistSqF(ax, az, bx, bz); }
float toPred0(float x, float z) { return dsq(x, z, ballObject.predX[0], ballObject.predZ[0]); }
float between(const PlayerObject *a, const PlayerObject *b) { return dsq(a->posX, a->posZ, b->posX, b->posZ); }
float toBall(const PlayerObject *p) { return dsq(p->posX, p->posZ, ballObject.posX, ballObject.posZ); }
// The ball one frame ahead is low: less than 96 units up.
bool ballLow() { return ballObject.predY[0] > -96.0f; }
bool lastToucher(const PlayerObject *p) { return actPlayerById(matchState.lastTouchers[0]) == p; }
// Can be negative: winning the ball sets the count to -8, so the "too soon" tests below hold for
// longer after a challenge than after a count of 0.
int32_t touchAge() { return matchState.touchCount; }
// Tackling skill (word 0 bits 11 above 20) and body balance (bits 18 above 50).
int32_t tackling(const PlayerObject *p) { return actAbility(p, 1, 11, 20); }
int32_t balance(const PlayerObject *p) { return actAbility(p, 1, 18, 50); }
int32_t steadiness(const PlayerObject *p) { return actAbility(p, 1, 4, 20); }
// The 148s cancel, leaving -height * 96 / 183, the same mark the chooser uses as knee: -96 for a
// man of 183.
int32_t kneeMark(const PlayerObject *p) { return (-148 - (actHeightCm(p) - 148)) * 96 / 183; }

struct Point {
    float x, z;
};

// The contact point of the playing motion at the frame, moved on by his
// velocity.
Point contactNow(PlayerObject *p, int32_t frame)
{
    // Two points result: the returned one is carried on by his velocity, while matchState keeps
    // the raw one. The direction of a won ball is measured from the raw point, so a measurement
    // added between here and the win would change it.
    mtMotionContactPoint(p, p->motion->motionId, frame, p->facing, p->motion->mirror);
    return {matchState.contactPointX + p->velX, matchState.contactPointZ + p->velZ};
}

// Moves the ball's next point onto the line from the contact point toward
// the ball, at least `least` units out.
void pushBallOut(const Point &cp, float least)
{
    // The distance is measured to the ball's next point but the direction to where it is now. A
    // next point 25 units from the foot is set 40 out; one 70 out keeps its distance. Winning the
    // ball copies this point into the ball's position, so the push shows on the pitch.
    float d = std::sqrt(toPred0(cp.x, cp.z));
    int32_t a = mtAngleTo(cp.x, cp.z, ballObject.posX, ballObject.posZ);
    int32_t r = tI(std::max(d, least));
    ballObject.predX[0] = cp.x + static_cast<float>(mtCosMul(a, r));
    ballObject.predZ[0] = cp.z + static_cast<float>(mtSinMul(a, r));
}

void startOn(PlayerObject *q, uint16_t m, float f, int32_t blend) { start(q, m, f, blend); }

// Kind 1: the pressing run's body contact.
void contactPress(PlayerObject *p, PlayerObject *o, uint32_t dTop, float dO)
{
    // The ball counts as reached when it is below his knee mark and within 64 units of him, or
    // when it strikes his body.
    if ((ballObject.predY[0] > static_cast<float>(kneeMark(p)) && dTop < 0x1000) ||
        ballBodyHit(p, 24, p->facing, 0, 0, 255)) {
        actChallengeWinBall(p, o, 1);
        actDeflectionGoalCheck(p);
        // There is no return after the win: the body contact below is still judged in this same
        // frame. With pending at 0 the next contact step stops at its first test.
        chPending(p) = 0;
    }
    if (chClean(p) == 0) {
        if (dO < 16384.0f) {
            // A fair verdict sets clean, so the foul question is settled once per challenge and
            // the pushing below can start in the same step.
            if (actChallengeFoulCheck(p, o, static_cast<uint32_t>(dO), 0))
                return;
            // The check has just set this to 8 for a fair contact; the pressing run shortens it to
            // 4.
            if (o->bumped)
                o->bumped = 4;
        }
    }
    if (chClean(p) != 0) {
        // Positive when the challenger is the stronger. It sets the size of the push and weighs
        // the three falls below.
        int32_t D = static_cast<int32_t>(p->bodyStrength) - static_cast<int32_t>(o->bodyStrength);
        uint32_t dOB = static_cast<uint32_t>(toBall(o));
        if (o->actState == ACT_ST_KNOCKED)
            return;
        // The push runs on the motion time itself: a clip played faster or
        // slower than one frame a frame stops pushing once past time 29.
        float t = p->motion->time;
        if (t >= 7.0f && t <= 29.0f) {
            // The push runs from challenger to opponent, bent toward the reverse of the opponent's
            // own heading, so it also holds him back.
            int32_t dir = turn(angleTo(p, o->posX, o->posZ), o->heading + 0x8000, 0x4000);
            // Integer division: a lead of 60 moves him 3 units a step, a lead under 20 moves him
            // nothing, and a negative D moves him the opposite way.
            o->posX += static_cast<float>(mtCosMul(dir, D / 20));
            o->posZ += static_cast<float>(mtSinMul(dir, D / 20));
        }
        // The challenger's own fall. The draw's range is 128 at equal strength and 168 at a lead
        // of 40, so a stronger man goes down less often. The draws after it happen only when the
        // earlier ones pass, so reordering them alters the random stream.
        if (mtRandom(D + 128) == 0 && !mtRandomPercent(static_cast<int16_t>(p->bodyStrength - 20)) && dOB <= dTop) {
            enter(p, ACT_ST_KNOCKED, 0);
            return;
        }
        if (mtRandom(2 * D + 320) == 0 && p->speed > tired(p, 5888) && !mtRandomPercent(p->bodyStrength) &&
            dOB <= dTop && matchState.ballOwnerId != 0) {
            start(p, 671, 0.0f, 0);
            p->motion->mirror ^= 1;
            enter(p, ACT_ST_TACKLED, 50);
            return;
        }
        // Here the range shrinks with strength: 32 at equal strength, 22 at a lead of 100, so a
        // stronger challenger knocks the opponent over more often.
        if (!actIsBusy(o) && mtRandom(32 - D / 10) == 0 &&
            mtRandomPercent(static_cast<int16_t>(p->tackleRating - o->getUpSkill - 20))) {
            start(o, 825, 4.0f, 0);
            o->motionSpeed = o->speed;
            motBlendSelf(o->motion.get(), 4);
            actRecordContactFrom(o, p);
            enter(o, ACT_ST_KNOCKED, 6);
            return;
        }
    }
    mtPlayerBonePosition(p, p->motion->mirror ? 14 : 13);
}

// Kind 2: a standing tackle in 661, the barge, the side tackle, the
// run-through on the other foot.
void contactStanding(PlayerObject *p, PlayerObject *o, const Point &cp, float dO)
{
    // He cannot win again, by the same kind of contact, a ball he was the last to touch until the
    // count reaches 17.
    if (lastToucher(p) && touchAge() < 17)
        return;
    if (chClean(p) == 0 && dO < 4096.0f && actChallengeFoulCheck(p, o, static_cast<uint32_t>(dO), 0))
        return;
    uint16_t m = mid(p);
    // The foot's reach is 16 units for 662, and for 661 when he faces along the ball's run, else
    // 36.
    float R = (m == 662 || (m == 661 && d8(p->facing, ballObject.direction) <= 24)) ? 256.0f : 1296.0f;
    float dB = toPred0(cp.x, cp.z);
    int32_t H = ballBodyHit(p, 24, 0, 0, 0, 254);
    // A ball too high or out of the foot's reach can still be won, but then only by striking his
    // body. When the foot alone reaches it, the next point is moved out to 40 units; a body hit
    // leaves that point as it is.
    if (!ballLow() || dB >= R) {
        if (!H)
            return;
    } else if (!H && dB < 1600.0f) {
        pushBallOut(cp, 40.0f);
    }
    chPending(p) = 0;
    if (d8(p->facing, o->facing) <= 32 && o->getUpSkill != 0) {
        int32_t VO = balance(o), VP = balance(p);
        // The opponent in motion 114 may hold on, with the excess of his balance over the
        // challenger's as the chance. With 80 against 60 that is 20 percent, and it costs him 10
        // of getUpSkill, or 0 with the ability bit set. Pending is already cleared, so the
        // challenger's attempt is spent either way.
        if (mtRandomPercent(static_cast<int16_t>(VO - VP)) && mid(o) == 114) {
            int32_t k = std::max(VP - VO, 10);
            if ((actAbilityWord(o, 5) >> 28) & 1u)
                k -= 10;
            // The field is unsigned and narrow, so the subtraction stops at 0 instead of wrapping:
            // 15 becomes 5, 8 becomes 0.
            o->getUpSkill = k < o->getUpSkill ? static_cast<uint8_t>(o->getUpSkill - k) : 0;
            return;
        }
    }
    actChallengeWinBall(p, o, 1);
    actDeflectionGoalCheck(p);
    p->ballTouchState = 3;
}

// Kind 3: the turn-around hook 645 and the diving side tackle 665.
void contactHook(PlayerObject *p, PlayerObject *o, const Point &cp, float dO)
{
    // The last argument is 1, so a body contact within 64 units is a foul without depending on the
    // chance draw, unless the opponent ignores the hit or the training type overrules it.
    if (chClean(p) == 0 && dO < 4096.0f && actChallengeFoulCheck(p, o, static_cast<uint32_t>(dO), 1))
        return;
    int32_t F = tm(p);
    // The reach is 48 units during frames 8 to 14 of the motion and 40 outside them.
    float R = F >= 8 && F <= 14 ? 2304.0f : 1600.0f;
    if (ballLow() && toPred0(cp.x, cp.z) < R) {
        int32_t a = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, ballObject.predX[0],
                              ballObject.predZ[0]) +
                    mtRandomSigned(0x1000);
        // Must be set before the win: the call below passes 0 for the motion direction, which
        // makes directionByMotion start from this heading.
        matchState.planHeading = turn(a, p->facing - sense(p) * 0x4000, 0x1800);
        chPending(p) = 0;
        actChallengeWinBall(p, o, 0);
        return;
    }
    if (ballBodyHit(p, 24, 0, 0, 0, 255)) {
        chPending(p) = 0;
        actChallengeWinBall(p, o, 0);
        actDeflectionGoalCheck(p);
    }
    uint8_t w = matchState.ballOwnerId;
    // In 645, from frame 12 on, the owner can be brought down whether or not the ball was met
    // above: the moving contact point must be within 48 units of his bone and on the side he
    // faces.
    if (mid(p) == 645 && w != 0 && F >= 12) {
        PlayerObject *W = actPlayerById(w);
        mtPlayerBonePosition(W, p->motion->mirror ? 6 : 7);
        float bx = matchState.contactPointX, bz = matchState.contactPointZ;
        if (d8(mtAngleTo(bx, bz, cp.x, cp.z), W->facing) <= 48 && dsq(bx, bz, cp.x, cp.z) < sq(48.0f)) {
            actRecordContactFrom(W, p);
            enter(W, mtRandom(100) < 50 ? ACT_ST_KNOCKED : ACT_ST_TACKLED, 0);
        }
    }
}

// Kind 4: the reaching poke 657.
void contactPoke(PlayerObject *p, PlayerObject *o, const Point &cp, float dO)
{
    int32_t F = tm(p);
    // Turning starts at frame 2 but contact counts from frame 8, so he is already swinging round
    // before the foot can reach anything.
    if (F >= 2)
        actTurnFacing(p, p->turnStep);
    if (F < 8)
        return;
    if (!ballLow()) {
        // Pending stays set, so if the ball drops low in a later frame he can still win it.
        p->ballTouchState = 3;
        return;
    }
    if (chClean(p) == 0 && dO < 16384.0f && actChallengeFoulCheck(p, o, static_cast<uint32_t>(dO), 0))
        return;
    // 0x8ff is 2303, so the ball must be nearer than 48 units, whose square is 2304.
    if (toPred0(cp.x, cp.z) > static_cast<float>(0x8ff))
        return;
    chPending(p) = 0;
    // A shielding opponent can beat the poke, the chance being his getUpSkill less the
    // challenger's tackleRating. It uses up all his getUpSkill, so this escape is closed to him
    // while the value stays 0.
    if (o->getUpSkill != 0 && mtRandomPercent(static_cast<int16_t>(o->getUpSkill - p->tackleRating)) &&
        mid(o) == 114)
        o->getUpSkill = 0;
    else
        actChallengeWinBall(p, o, 1);
}

}  // namespace

void actChallengeContactStep(PlayerObject *p, int32_t kind)
{
    // Pending is what limits a challenge to one win: the contact kinds clear it when the ball is
    // reached, and the foul check does not touch it. Outside normal play, or with the ball in the
    // keeper's hands, nothing is judged.
    if (chPending(p) == 0 || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || matchState.keeperHoldsBall)
        return;
    PlayerObject *o = target(p);
    uint32_t dTop = distSqToPred(p, 0);
    int32_t F = tm(p);
    // Kinds 0, 1 and 4 look 0.4 of a frame ahead of the motion time, so they move to the next
    // frame's contact point slightly early; the other kinds use the frame as tm gives it.
    int32_t frame = (kind == 0 || kind == 1 || kind == 4) ? tI(p->motion->time + 0.4f) : F;
    Point cp = contactNow(p, frame);
    float dO = dsq(cp.x, cp.z, o->posX, o->posZ);
    switch (kind) {
    case 0:
        actTurnFacing(p, p->turnStep);
        if (!ballLow()) {
            p->ballTouchState = 3;
            return;
        }
        if (chClean(p) == 0 && dO < 6400.0f && actChallengeFoulCheck(p, o, static_cast<uint32_t>(dO), 0))
            return;
        // With the ball's next point within 64 units of his own position he wins it outright.
        // Farther away, the foot must be within 48 units of it, and the ball is then pushed clear
        // of the foot.
        if (dTop >= 0x1000) {
            if (!(toPred0(cp.x, cp.z) < 2304.0f))
                return;
            pushBallOut(cp, 40.0f);
        }
        chPending(p) = 0;
        actChallengeWinBall(p, o, 1);
        // Set after the win, so he goes on toward the facing he was turning to.
        p->act.dribbleDir = p->targetFacing;
        return;
    case 1: contactPress(p, o, dTop, dO); return;
    case 2: contactStanding(p, o, cp, dO); return;
    case 3: contactHook(p, o, cp, dO); return;
    case 4: contactPoke(p, o, cp, dO); return;
    case 6:
        // A fair contact (no foul) leaves the slide free to take the ball at
        // its contact frame.
        if (chClean(p) == 0 && dO < 4096.0f && actChallengeFoulCheck(p, o, static_cast<uint32_t>(dO), 0))
            return;
        // The slide can take the ball at one moment of its clip only. Missing it there leaves
        // pending set but gives no second chance while the clip runs on past frame 10.
        if (motIsAtFrame(p->motion.get(), 10.0f) && ballLow() && toPred0(cp.x, cp.z) < sq(64.0f)) {
            chPending(p) = 0;
            actChallengeWinBall(p, o, 1);
            p->ballTouchState = 3;
        }
        return;
    default: return;
    }
}

// The draw the foul check makes and does not use (its decision is unknown);
// it advances the match random stream all the same.
static void unusedFoulDraw(PlayerObject *p, PlayerObject *o)
{
    const MatchPlayerRecord *r = mtPlayerRecordOf(p);
    if (actModeTrainingOr8() || (r && r->cautions != 0))
        return;
    int32_t back = (angleTo(p, o->posX, o->posZ) + 0x8000) & 0xffff;
    float s = static_cast<float>(sideSign(p));
    if (d8(o->facing, back) > 48 || s * o->posX >= s * matchState.defenceLineX[p->side & 1])
        mtRandom(10);
}

int32_t actChallengeFoulCheck(PlayerObject *p, PlayerObject *o, uint32_t distSq, int32_t always)
{
    // This 0 differs from the fair verdict below: clean stays 0, so the contact is judged again in
    // the next step.
    if (actIgnoresBallHit(o) || ballObject.contactKind == 4)
        return 0;
    float s = static_cast<float>(sideSign(p));
    // Near the goal line at the negative x end for side 0, and the positive end for side 1, the
    // chance of a foul drops from 18 percent to 1. An opponent standing still gets the same low
    // chance.
    bool deep = s * ballObject.posX < -8473.0f && std::fabs(ballObject.posZ) < 5416.0f;
    int16_t chance = (o->speed == 0 || deep) ? 1 : 18;
    bool foul = mtRandomPercent(chance);
    // Hitting a moving opponent within 48 units is a foul whatever was drawn. The draw comes first
    // regardless, so the random stream advances equally in each case.
    foul = foul || always || (distSq <= 0x900 && o->speed > 2048);
    // For match type 5 the training scene has the last word, even over the always flag.
    if (foul && gameSettings.matchType == 5)
        foul = mtTrainingSceneSpecial() != 0;
    if (!foul) {
        // From here the challenger may touch this opponent freely: the contact kinds skip the
        // check once clean is 1.
        o->bumped = 8;
        chClean(p) = 1;
        return 0;
    }
    unusedFoulDraw(p, o);
    int32_t r = mtRandom(10);
    // A tenth of the fouls outside that penalty area use the lighter knock; inside it, or on other
    // draws, the full tackle impact is played.
    if (r == 0 && !mtCpuAi.inPenaltyAreaOf(p, (p->side & 1) ^ 1)) {
        enter(o, ACT_ST_KNOCKED, 0);
        if (d8(o->facing, o->heading) <= 32) {
            if (mtRandom(3) == 0) {
                startOn(o, 825, 2.0f, 4);
                o->motionSpeed = o->speed;
                // Written after enter, which was given sub-state 0; setting it earlier would be
                // lost.
                o->actSub = 6;
            } else if (mtRandom(2) == 1) {
                startOn(o, MOT_ID_KNOCK_STAGGER, 0.0f, 4);
                o->actSub = 4;
            }
        }
    } else {
        actTackleImpact(p, o, 0);
    }
    actRecordFoul(p, o, 0, 1);
    uint16_t m = mid(p);
    // After a foul in 649 or 661 the challenger leaves the challenge state as the offender. In
    // other motions he stays in it and plays his clip on.
    if (m == 649 || m == 661) {
        if (m == 661)
            p->motion->mirror ^= 1;
        start(p, mtRandom(2) == 0 ? 1106 : 1122, 6.0f, 6);
        enter(p, ACT_ST_FOUL_OFFENDER, 0);
    }
    return 1;
}

int32_t actChallengerRunsIntoBack(PlayerObject *p, PlayerObject *o)
{
    int32_t a = angleTo(p, o->posX, o->posZ);
    // 0xc400 is 224 squared. Both his heading and the opponent's facing must agree with the line
    // between them, which puts the challenger behind a man looking away from him.
    return p->speed >= 1024 && between(p, o) < static_cast<float>(0xc400) && d8(p->heading, a) <= 40 &&
                   d8(o->facing, a) <= 40
               ? 1
               : 0;
}

int32_t actChallengeBallFree(PlayerObject *p, PlayerObject *)
{
    int32_t c = tackling(p);
    // Skill shortens the wait after a touch: 17 counts at tackling 80, 25 at 0. Before that the
    // ball must lie within his facing.
    if (touchAge() >= 25 - c / 10)
        return 1;
    return d8(angleTo(p, ballObject.posX, ballObject.posZ), p->facing) <= 56 ? 1 : 0;
}

int32_t actDribbleSubStateExposed(const PlayerObject *p)
{
    if (p->actState != ACT_ST_DRIBBLE)
        return 0;
    switch (p->actSub) {
    // Dribble sub-states in which the opponent can still lose the ball although he counts as busy;
    // commonEnding uses this to send him to the settle state.
    case 8: case 16: case 24: case 25: case 40: case 41: case 44: case 48:
    case 49: case 52: case 57: case 112: case 116: case 136: case 152: return 1;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// The ball won.

namespace {

struct Kick {
    // The kick being built: D the direction, S the speed, L the lift, E an extra lift that is paid
    // for with speed. D may leave the 16-bit range on the way and is masked just before the kick.
    int32_t D, S, L, E;
};

// The side of the ball's run against his facing: -1 or +1.
int32_t runSide(const PlayerObject *p)
{
    return static_cast<uint16_t>(p->facing - ballObject.direction) <= 0x8000 ? -1 : 1;
}

// The plain speed formula of the poke and flick motions.
int32_t flickSpeed(int32_t r3, int32_t a, int32_t L)
{
    // Sending the ball against its run costs speed: at speed 4000 with r3 at 1, a straight
    // continuation keeps 2400 and a full reversal (a = 128) 1600. A mismatch between vertical
    // speed and lift is then taken off, which may go below zero; the caller clamps it.
    int32_t v = ((r3 + 5) * ballObject.speed / 10 * 128) / (a / 2 + 128);
    return v - std::abs(static_cast<int32_t>(-ballObject.vertSpeed - static_cast<float>(L * 188)));
}

int32_t sideOn665Speed(const PlayerObject *p, int32_t r3, int32_t a)
{
    int32_t r = mtRandom(0x200);
    return ((r + 0x400 + (r3 + 3) * ballObject.speed / 10) * 128) / (a / 2 + 128) + p->speed / 4;
}

// Step 6 outside the pressing run: speed, lift and extra lift by motion.
void speedByMotion(PlayerObject *p, Kick &k, int32_t dOff)
{
    int32_t bs = ballObject.speed, v = p->speed;
    // The result is dropped, but the draw moves the random stream on and has to stay.
    mtRandom(0x300);
    switch (mid(p)) {
    case 4: case 5: case 6: case 7: {
        bool low = ballObject.predY[0] > -256.0f;
        int32_t t = runSide(p);
        if (!low)
            k.D = ballDeflectDirection(p);
        else if (mid(p) <= 5)
            k.D = p->facing - (mtRandom(0x2c00) + 0x3400) * t;
        else
            k.D = p->facing + (mtRandom(0x2000) + 0x800) * t;
        int32_t r3 = mtRandom(3);
        // Reads the lift the caller preset; the next line replaces it, so the two cannot be
        // swapped.
        k.S = flickSpeed(r3, d8(k.D, ballObject.direction), k.L);
        k.L = ballDeflectLift(p, k.D);
        break;
    }
    case 642: case 644: case 646: case 647: {
        int32_t r3 = mtRandom(3);
        int32_t a = d8(k.D, ballObject.direction);
        // Ball speed 4000, own speed 5000, r3 at 1 and no change of direction give 3000 + 1536 +
        // 2400 + 5425 = 12361. The angle reduces only the last two terms.
        k.S = v * 6 / 10 + 0x600 + (((r3 + 5) * bs / 10 + v * v / 0x1200) * 128) / (a / 2 + 128);
        k.L = mtRandom(4);
        // Uses the speed just computed, and scales with the turn away from the ball's run: nothing
        // when it goes straight on, the full draw when dOff is 128.
        k.E = (mtRandom((bs + k.S) / 320) * dOff) >> 7;
        break;
    }
    case 649: {
        int32_t a = d8(k.D, ballObject.direction);
        int32_t r = mtRandom(3);
        // The loss by angle is milder than in the other motions: a reversal keeps 128 / 160, four
        // fifths, instead of two thirds.
        k.S = (((r + 9) * bs / 10) * 128) / (a / 4 + 128) + v * v / 0x1200;
        if (bs < 0x1000 || dOff <= 32) {
            k.L = mtRandom(4) + 4;
            k.E = 0;
        } else {
            k.L = (dOff * (mtRandom(8) + 8)) >> 7;
            k.E = (mtRandom(v / 320) * dOff) >> 7;
        }
        break;
    }
    case 657:
        k.S = mtRandom(0x400) + 0xc00;
        k.E = d8(p->facing, ballObject.direction) <= 96 ? 0 : mtRandom(bs / 320);
        break;
    case 665:
        if (chVariant(p) == 5) {
            // A low ball leaves to one side of his facing; a higher one, 160 units up or more,
            // takes the plain deflection.
            k.D = ballObject.predY[0] > -160.0f ? p->facing + sense(p) * (mtRandom(0x3000) + 0x1000)
                                                : ballDeflectDirection(p);
            k.E = (bs > 0x3000 && ballObject.vertSpeed < -6016.0f) ? mtRandom(16) : 0;
        } else {
            k.E = bs > 0x3000 ? mtRandom(v / 320) : 0;
        }
        {
            int32_t r3 = mtRandom(3);
            k.S = sideOn665Speed(p, r3, d8(k.D, ballObject.direction));
        }
        k.L = ballDeflectLift(p, k.D);
        break;
    case MOT_ID_SLIDING_TACKLE:
        actKickSpread(p, std::abs(static_cast<int32_t>(ballObject.vertSpeed * 0.5f)));
        actReboundSpeed(p, k.D);
        // The slide lets the ball keep only three or four tenths of its speed but lifts it by at
        // least 8 through the extra lift.
        k.S = (mtRandom(2) + 3) * bs / 10;
        k.E = mtRandom(bs / 512) + 8;
        break;
    default: {
        int32_t r3 = mtRandom(3);
        int32_t a = d8(k.D, ballObject.direction);
        k.S = (((r3 + 5) * bs / 10 + v * 7 / 10) * 128) / (a / 2 + 128) + v * v / 0x1400;
        k.E = d8(p->facing, ballObject.direction) <= 96 ? 0 : mtRandom(bs / 320);
        break;
    }
    }
}

// Steps 2 and 3: the direction by the tackle motion.
int32_t directionByMotion(PlayerObject *p, int32_t useMotionDir, int32_t aB)
{
    int32_t s = sense(p), D;
    uint16_t m = mid(p);
    if (!useMotionDir) {
        D = matchState.planHeading;
    } else if (m == 642 && p->motion->time > static_cast<float>(keyT(p)) && chLate(p) != 0) {
        D = p->facing + s * 0x5000;
    } else if (m == 646) {
        D = p->facing + s * 0x1000 + mtRandomSigned(0xc00);
    } else if (m == MOT_ID_SLIDING_TACKLE) {
        D = p->facing - s * 0x3c00 + mtRandomSigned(0xc00);
    } else {
        // The random nudge goes into his facing itself, not just the ball's direction, so the
        // motions handled below start from the nudged value.
        p->facing = static_cast<uint16_t>(p->facing + mtRandomSigned(0x800));
        D = p->facing;
    }
    // This second stage replaces the direction chosen above for five motions, even one taken from
    // planHeading. A draw made for the first choice has still been used up.
    if (m == 646 || m == 649 || m == 661) {
        int32_t base;
        // "Within 64 units" of the ball one frame ahead: strictly nearer.
        if (toPred0(matchState.contactPointX, matchState.contactPointZ) < sq(64.0f))
            base = aB + mtRandomSigned(0x1000);
        else
            base = ballDeflectDirection(p);
        // The ball can leave only a limited turn away from his facing, and is then steered off the
        // touchline.
        D = actTurnAwayFromTouchline(p, turn(p->facing, base, 0x2800), 0x1000);
    } else if (m == 647) {
        D = p->facing - s * 0x1400 + mtRandomSigned(0x1000);
    } else if (m == 657) {
        D = p->facing + s * 0x2000 + mtRandomSigned(0x1000);
    }
    // Sums and differences can leave the 16-bit range or go negative; the mask brings them back to
    // one turn.
    return D & 0xffff;
}

// Step 9: a body challenge (656) meets the opponent's bone first; the
// poke (657) sends the ball on at its own pace.  Returns the kick speed; F
// is the flag of the challenger's fall.
int32_t bodyChallengeSpeed(PlayerObject *p, PlayerObject *o, Kick &k, bool &F)
{
    uint16_t m = mid(p);
    // For the poke this replaces the speed from speedByMotion, including what extra lift took off
    // it.
    if (m == 657)
        return std::max(mtRandom(0x400) + 0x800, p->speed * 12 / 10);
    if (m != 656)
        return k.S;
    int32_t bone = p->motion->mirror ? 6 : 7;
    mtPlayerBonePosition(o, bone);
    float qx = matchState.contactPointX, qz = matchState.contactPointZ;
    // The opponent's bone was copied first because both calls write to the same shared contact
    // point, which is left holding the challenger's.
    mtPlayerBonePosition(p, bone);
    float px = matchState.contactPointX, pz = matchState.contactPointZ;
    float bx = ballObject.predX[0], bz = ballObject.predZ[0];
    // The ball must be within 128 units of the opponent's bone and nearly between the two bones;
    // otherwise the kick keeps its speed.
    if (!(dsq(qx, qz, bx, bz) < 16384.0f && d8(mtAngleTo(qx, qz, bx, bz), mtAngleTo(px, pz, bx, bz)) > 112))
        return k.S;
    F = mtRandom(100) < 30;
    int32_t S2;
    if (balance(o) < balance(p)) {
        S2 = k.S - p->speed;
        k.D = mtAngleTo(qx, qz, bx, bz);
    } else {
        S2 = 0x900;
    }
    // Speed lost in the squeeze comes back as lift. At S 8192 the stronger man running at 4000
    // adds 4000 / 192 = 20; the weaker keeps 2304 and adds 30. The caller has already clamped, so
    // the speed returned here may lie under its lower limit.
    k.L += (k.S - S2) / 192;
    if (k.L > 36)
        k.L = 37;
    return std::max(S2, 0);
}

void fallOn(PlayerObject *o, uint16_t m, float f, int32_t sub)
{
    start(o, m, f, 0);
    // Sets the sub-state alone; the state must be set by the caller, through enter beforehand or
    // knockedState afterwards.
    o->actSub = static_cast<uint16_t>(sub);
}

// The end of a fall choice: state 16 with the blend.
void knockedState(PlayerObject *o, int32_t blend)
{
    // Written directly because enter takes a sub-state too and would replace the one fallOn has
    // just chosen.
    o->actState = ACT_ST_KNOCKED;
    motBlendSelf(o->motion.get(), blend);
}

void reactToSlide(PlayerObject *p, PlayerObject *o)
{
    if (between(p, o) >= sq(288.0f))
        return;
    actRecordContactFrom(o, p);
    // Set before the fall starts so the clip plays toward the side of the impact.
    o->motion->mirror = static_cast<uint8_t>(actImpactMirror(o));
    if (o->speed > 0x1300 - 12 * p->tiredness) {
        if (mtRandom(100) < 50) {
            o->motionSpeed = o->speed;
            fallOn(o, MOT_ID_HEAD_ON_BUMP, 8.0f, 32);
            o->motion->rate *= 1.2f;
        } else {
            fallOn(o, MOT_ID_KNOCK_STUMBLE, 0.0f, 6);
        }
    } else {
        if (mtRandom(3) == 0 && !mtRandomPercent(static_cast<int16_t>(steadiness(p)))) {
            actTackledFromFront(o);
            motBlendSelf(o->motion.get(), 4);
            return;
        }
        fallOn(o, MOT_ID_KNOCK_SPIN, 0.0f, 10);
        o->turnStep = static_cast<uint16_t>(0x8000 / (lengthOf(p) - 2));
    }
    knockedState(o, 4);
}

void reactToPoke(PlayerObject *p, PlayerObject *o)
{
    // He gets away with settling only if he is at least 256 units off and past his hold motion;
    // either one failing means he is hit.
    if (!(between(p, o) < sq(256.0f) || actPastHoldMotion(o) == 0)) {
        enter(o, ACT_ST_SETTLE, 0);
        return;
    }
    actRecordContactFrom(o, p);
    o->motion->mirror = static_cast<uint8_t>(actImpactMirror(o));
    if (p->speed > tired(p, 6400) / 2 || mtRandom(3) == 0) {
        if (mtRandom(3) == 0 && !mtRandomPercent(static_cast<int16_t>(steadiness(p)))) {
            start(o, 832, 0.0f, 0);
            // Steadiness speeds the clip up: 50 gives a factor of 1.1, 100 gives 1.21.
            o->motion->rate *= 1.1f * static_cast<float>(steadiness(p) / 5 + 90) / 100.0f;
            enter(o, ACT_ST_TACKLED, 136);
            motBlendSelf(o->motion.get(), 8);
            return;
        }
        fallOn(o, MOT_ID_KNOCK_TURN, 0.0f, 9);
        o->facing = static_cast<uint16_t>(o->facing - sense(o) * 0x1800);
    } else {
        if (mtRandom(3) == 0 && !mtRandomPercent(static_cast<int16_t>(steadiness(p)))) {
            actTackledFromFront(o);
            motBlendSelf(o->motion.get(), 8);
            return;
        }
        fallOn(o, MOT_ID_KNOCK_SPIN, 0.0f, 10);
        o->turnStep = static_cast<uint16_t>(0x8000 / (lengthOf(p) - 2));
    }
    knockedState(o, 8);
}

// Step 13: what happens to the opponent after any other challenge.
void commonEnding(PlayerObject *p, PlayerObject *o)
{
    // The outcomes are tried from least to most contact: those out of reach settle, those near the
    // ball are knocked, and the remainder settle unless busy. The first match returns, so moving a
    // test changes who falls.
    if (p->actSub != 8 && actPastHoldMotion(o) && d8(p->facing, o->facing) <= 80) {
        if (toBall(o) >= sq(288.0f) && !actIsBusy(o)) {
            enter(o, ACT_ST_SETTLE, 0);
            return;
        }
    }
    if (dsq(o->posX, o->posZ, matchState.contactPointX, matchState.contactPointZ) >= static_cast<float>(0x9000) &&
        actPastHoldMotion(o)) {
        enter(o, ACT_ST_SETTLE, 0);
        return;
    }
    if (toBall(o) < sq(192.0f)) {
        // The challenger runs the way the opponent faces, so the hit comes from behind.
        if (d8(o->facing, p->heading) <= 32) {
            if (p->actSub == 8 && !mtRandomPercent(o->getUpSkill)) {
                actTackleImpact(p, o, 0);
                motBlendSelf(o->motion.get(), 4);
                return;
            }
            actRecordContactFrom(o, p);
            // Gives the knocked state with sub-state 0; a fall chosen below then overwrites the
            // sub-state.
            enter(o, ACT_ST_KNOCKED, 0);
            if (mtRandom(3) == 0) {
                o->motionSpeed = o->speed;
                o->motion->mirror = static_cast<uint8_t>(actImpactMirror(o));
                fallOn(o, MOT_ID_KNOCK_STUMBLE, 0.0f, 6);
            } else if (mtRandom(2) == 1) {
                o->motion->mirror = static_cast<uint8_t>(actImpactMirror(o));
                fallOn(o, MOT_ID_KNOCK_STAGGER, 0.0f, 4);
            }
            motBlendSelf(o->motion.get(), 4);
            return;
        }
        if (o->speed < 0x800 && between(p, o) >= sq(256.0f))
            return;
        if (mtRandomPercent(static_cast<int16_t>(balance(o) + 20)))
            actKnockByBody(p, o, 1);
        else
            actTackleImpact(p, o, 2);
        return;
    }
    // actShoulderBump is called only for a man who is free or in an exposed dribble; a nonzero
    // result ends the reaction here.
    if ((actIsBusy(o) && !actDribbleSubStateExposed(o)) || actShoulderBump(p, o) || actPastHoldMotion(o) == 0)
        return;
    enter(o, ACT_ST_SETTLE, 0);
}

void opponentReaction(PlayerObject *p, PlayerObject *o, bool F)
{
    if (chVariant(p) == 5 || actIgnoresBallHit(o))
        return;
    switch (mid(p)) {
    case 644: case 648: case MOT_ID_SLIDING_TACKLE: reactToSlide(p, o); return;
    case 657: reactToPoke(p, o); return;
    case 656:
        // The challenger lost his footing in the squeeze. In most of these cases the opponent gets
        // off without a reaction.
        if (F) {
            start(p, 832, 0.0f, 8);
            p->motion->mirror ^= 1;
            enter(p, ACT_ST_TACKLED, 136);
            p->facing = static_cast<uint16_t>(p->facing + sense(p) * 0x4000);
            if (mtRandom(100) < 60)
                return;
        }
        break;
    default:
        if (std::fabs(o->posX) < 9497.0f && toBall(o) < sq(256.0f) && d8(p->facing, o->facing) >= 96 &&
            p->speed > o->speed + 0x400 && mtRandom(8) == 0) {
            if (!mtRandomPercent(static_cast<int16_t>(balance(p))) && mtRandom(3) == 0 && p->speed >= 0x1000 &&
                actStaminaPercent(p) < 50)
                actTackleImpact(o, p, 2);
            else
                actKnockByBody(o, p, 1);
        }
        break;
    }
    commonEnding(p, o);
}

}  // namespace

void actChallengeWinBall(PlayerObject *p, PlayerObject *o, int32_t useMotionDir)
{
    // The challenger plays the ball here without the contact pass: the quiet
    // pass's gate applies to him as well.
    if (!ballContactTakesAllowed(p))
        return;
    mtPadSwitchPlayer(p, 4);
    // Taken first because later steps may measure bones into the same shared contact point.
    int32_t aB =
        mtAngleTo(matchState.contactPointX, matchState.contactPointZ, ballObject.predX[0], ballObject.predZ[0]);
    Kick k{};
    k.D = directionByMotion(p, useMotionDir, aB);
    int32_t r4 = mtRandom(4);
    k.L = r4 + 2;
    k.E = 0;
    int32_t dOff = d8(k.D, ballObject.direction);
    bool F = false;
    // The opponent has shielded long enough: no kick is made and the function ends here, but he
    // still gets his reaction to the challenge.
    if (mid(o) == 114 && o->motion->frameNo > 19) {
        // He shields it and keeps it: the ball stays dead at his feet.
        ballObject.state = 0;
        matchState.ballOwnerId = 0;
        matchState.ballHolderId = 0;
        matchState.sideDefending[p->team & 1] = 0;
        matchState.sideDefending[(p->team & 1) ^ 1] = 1;
        opponentReaction(p, o, F);
        return;
    }
    if (p->actSub == 8) {
        // The pressing run kicks by his own pace. At speed 6000, with the ball not within 48
        // units, the sum stays below the floor whatever is drawn, so it becomes 8192; then 2197
        // and a second draw based on it are added.
        int32_t S = p->speed * 11 / 10 + mtRandom(0x200) + (distSqToPred(p, 0) < 48u * 48u ? 0xa00 : 0x400);
        S = std::max(S, 0x2000);
        int32_t m = (p->speed * p->speed) >> 14;
        S += m + mtRandom(m);
        k.S = S;
        k.L = r4 + 4;
    } else {
        speedByMotion(p, k, dOff);
    }
    int32_t r = mtRandom(3);
    // Lift is bought with speed: E at 6 and r at 1 raise the lift by 6 and take off 676.
    if (k.E > 0) {
        k.L += k.E;
        k.S -= (r + 5) * k.E * 188 / 10;
    }
    k.L = std::clamp(k.L, -32, 40);
    k.S = std::clamp(k.S, 0x1000, 0x5800);
    // Runs after the clamps on purpose of order: its result is the speed kicked, and it may still
    // change the direction, the lift and the fall flag.
    int32_t S = bodyChallengeSpeed(p, o, k, F);
    // Soon after the last touch the win is less exact: the direction wavers, and a failed skill
    // draw gives speed and lift a larger random boost. It must read the count before it is reset
    // below.
    if (touchAge() < 17) {
        k.D += mtRandomSigned(0x1000);
        if (!mtRandomPercent(static_cast<int16_t>(tackling(p)))) {
            S = S * (100 + mtRandom(10)) / 100;
            k.L = k.L * (105 + mtRandom(10)) / 100;
        } else {
            S = S * (100 + mtRandom(5)) / 100;
            k.L = k.L * (100 + mtRandom(5)) / 100;
        }
    }
    k.D &= 0xffff;
    ballKickSpin(p, k.D, S, k.L);
    mtOffsideMarkOnPass(p);
    mtBallSvc.cameraCueSet(6);
    ballContactKindSet(15);
    // The ball jumps to its next predicted point, which the contact step may have pushed clear of
    // the foot.
    ballObject.posX = ballObject.predX[0];
    ballObject.posY = ballObject.predY[0];
    ballObject.posZ = ballObject.predZ[0];
    ballObject.state = 4;
    int32_t base = -0xc00 - mtRandom(0x400);
    int32_t share = mtRandom(30) + 40;
    // With both draws at 0 the spin is -3072 * 40 / 100 = -1228, the weakest value possible.
    ballObject.spin = base * share / 100;
    ballObject.curveSide = static_cast<uint16_t>(k.D - p->facing) <= 0x8000 ? 1 : 0;
    ballObject.curveCount = static_cast<uint16_t>(mtRandom(32) + 32);
    // Starting below zero lengthens the period that counts as just touched: 25 counts pass before
    // the limit of 17 is reached.
    matchState.touchCount = -8;
    ballObject.touchLock = 8;
    // Last, because the reaction may start new motions and states for both men, while the kick
    // above depends on the challenger's present motion and facing.
    opponentReaction(p, o, F);
}
