// The small decisions of a receiver meeting a pass (state 11): the
// locomotion mode of his run, whether he must go to the ball now, the step
// round a close opponent, the run speed toward a slowing ball, the frames
// until the ball passes the meet point and the first-time touches tried as
// it arrives.
#include <cmath>

#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/people/pads.h"
#include "prg/match/state_duel/meet_views.h"
#include "prg/match/state_duel/st_loose.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace meet;

// Picks the gait from distance, speed and the gait he is already in. A fast, distant run gives 0
// and a far one 2; only inside 768 units do the finer tests choose between 1 and 4.
int32_t actMeetModeForRun(PlayerObject *p, int32_t diffBallMeet, int32_t diffFacingMeet, int32_t speed, int32_t dist)
{
    // Each speed limit passed through tired() drops by 12 per point of tiredness: 0x1d00 is 7424,
    // so at tiredness 50 the limit is 6824.
    int32_t sB = runKind(p), m = moveMode(p);
    if (speed >= tired(p, 0x1d00) && dist > 0x200)
        return 0;
    // A run of kind 1 already in mode 2 skips the close-range tests and keeps mode 2, however near
    // the point is.
    if (dist <= 0x300 && !(sB == 1 && m == 2)) {
        // Mode 4 is sticky: it is left only from 6400 less tiredness. That is above the 4864
        // tested below, so leaving it gives mode 1.
        bool a = m != 4 || speed >= tired(p, 0x1900);
        bool b = sB == 1 || dist > 0xbf;
        // The more he must turn, the more room he needs: a facing difference of 60 asks for more
        // than 440 units.
        bool c = dist > 2 * diffFacingMeet + 0x140 || ((sB == 1 || m != 4) && diffBallMeet < 0x29);
        if (a && b && c)
            return speed > tired(p, 0x1300) ? 1 : 4;
        return 4;
    }
    return 2;
}

// Runs of kind 1 are settled here; the other kinds mostly go on to the loose-ball chooser. The
// early exits must stay in this order, since each later test assumes the earlier ones failed.
int32_t actMeetModeForApproach(PlayerObject *p, int32_t dist, int32_t speed, int32_t ballAngle, int32_t meetAngle)
{
    int32_t sB = runKind(p), m = moveMode(p);
    if (dist > 0x200 && speed >= tired(p, 0x1d00))
        return sB != 1 && d8(p->facing, ballAngle) > 111 && p->ballDistSq < 256u * 256u ? 3 : 0;
    if (d8(p->act.steerDir, p->heading) > 47)
        return 4;
    if (sB != 1) {
        if (dist < 0x200 && speed < tired(p, 0x1900) &&
            (d8(ballAngle, meetAngle) > 39 || speed < tired(p, 0x1300)))
            return 4;
        // The ball angle goes in as the facing direction and the meet angle as the running
        // direction. The final 1 allows the automatic-run branch of actChaseMoveMode.
        return actChaseMoveMode(p, dist, speed, ballAngle, meetAngle, 1);
    }
    if (matchState.touchCount < 17 && d8(p->act.steerDir, runDir(p)) > 39)
        return 4;
    if (dist > 0x17f || m == 4) {
        if (speed >= tired(p, 0xe00) && m == 2)
            return 2;
        // The speed limit is 3840 less 12 per point of tiredness, the same form as tired().
        if (d8(runDir(p), ballAngle) > 43 && dist > 0x120 && speed < (320 - p->tiredness) * 12)
            return 4;
        if (speed < tired(p, 0x1100) && d8(ballAngle, ballObject.direction) > 119)
            return 4;
    }
    return 2;
}

// The opponent nearest the player races him to the ball.
static int32_t opponentRace(PlayerObject *p, int32_t f)
{
    // Returns 1 when the opponent threatens to win the ball. His reach plan takes the place of the
    // player's in the shared ball fields, so the caller must work out f beforehand.
    PlayerObject *o2 = actNearestOpponentTo(p, p->posX, p->posZ);
    if (!o2)
        return 0;
    if (actLoadReachPlan(o2, p) == 0)
        actBallReachFrame(o2, p, o2->topSpeed, 0, 96, -256);
    float rx = actReachX(), rz = actReachZ();
    if (d8(o2->heading, mtAngleTo(o2->posX, o2->posZ, rx, rz)) > 64)
        return 0;
    // A reach the faster opponent cannot make up holds nobody.
    int32_t reach = (o2->speed - p->speed) / 32 + 512;
    // Opponent speed 6400 against 3200 gives 100 + 512 = 612 units. The sign test matters because
    // squaring a negative reach would turn it into a large positive one.
    if (reach >= 0 && mtDistSqF(p->posX, p->posZ, o2->posX, o2->posZ) < static_cast<float>(reach) * reach)
        return 1;
    int32_t toBall = mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ);
    // The line from opponent to player runs on toward the ball, so the player stands between them
    // and is not hurried.
    if (d8(toBall, mtAngleTo(o2->posX, o2->posZ, p->posX, p->posZ)) <= 32)
        return 0;
    // reachFrame is now the opponent's: with f at 20, his reaching the ball by frame 23 counts as
    // a threat, while 24 does not.
    if (ballObject.reachFrame < f + 4)
        return 1;
    return f > 48 && ballObject.predSpeed[predIx(f)] < 0x2000 ? 1 : 0;
}

// Returns 1 when the receiver should leave his wait and go to the ball. The cheap refusals come
// first, and the race with the nearest opponent is the last resort.
int32_t actMeetGoNow(PlayerObject *p)
{
    int32_t bd = ballObject.direction;
    if (p->speed >= 0xc00 && d8(p->facing, bd) <= 48 && d8(p->heading, bd) <= 48)
        return 0;
    uint8_t nId = matchState.padFocusId[p->side ? 0 : 1][0];
    // An id outside the actor range becomes null, so both uses of N below must test it first.
    const PlayerObject *N = nId >= 1 && nId < MOT_ACTOR_COUNT ? &motPlayers[nId] : nullptr;
    if (human(p) && N && d8(p->ballAngle, mtAngleTo(p->posX, p->posZ, N->posX, N->posZ)) > 111)
        return 0;
    // The ball one frame ahead, far from him and from the opposing side's
    // nearest: he goes for it.
    int32_t dNext = ballDistNext(p);
    if (dNext > 512 && ballObject.speed < 0x1400 &&
        (!N || mtDistSqF(N->posX, N->posZ, ballObject.predX[0], ballObject.predZ[0]) > 256.0f * 256.0f))
        return 1;
    // A human in a kick state plays the ball when his button says so; the
    // race tests below do not send him on.
    uint8_t st = p->actState;
    bool kicking = st == ACT_ST_SHOOT || st == ACT_ST_KICK || st == ACT_ST_LOFT || st == ACT_ST_PASS ||
                   st == ACT_ST_CROSS || st == ACT_ST_FIRST_TIME || st == ACT_ST_KEEPER_FIRST_TIME;
    if (kicking && human(p))
        return 0;
    actLoadReachPlan(p, p);
    // Takes the later of his own reach and the ball's arrival, because neither alone lets him play
    // it.
    int32_t f = imax(ballObject.reachFrame, arrival());
    // A higher rating shortens the wait by one for every ten points: 59 gives 16, 99 gives 12.
    int32_t wait = (99 - rcv::sk(p, 1, 14, 50)) / 10 + 12;
    if (matchState.touchCount <= wait || dNext <= 256)
        return 0;
    if (matchState.touchCount > 19 && d8(p->targetFacing, p->aimDir) > 47 && arrival() > 79 &&
        ballObject.speed < 0x1400)
        return 1;
    return opponentRace(p, f);
}

// Returns 0, with nothing changed, unless an opponent is within 288 units; otherwise it performs
// the step itself and returns 1.
int32_t actMeetEvadeStep(PlayerObject *p, int32_t ballAngle, int32_t meetAngle, int32_t dist)
{
    if (actNearestOpponentDistSqAt(p, p->posX, p->posZ) >= 288u * 288u)
        return 0;
    const PlayerObject *o = actPlayerById(matchState.sideChasers[p->side ? 0 : 1][0]);
    int32_t aO = mtAngleTo(p->posX, p->posZ, o->posX, o->posZ) & 0xffff;
    // Almost on the meet point, he gets a substitute target 64 units from it along the direction
    // to o. Angle and distance are recomputed for that target, while the stored meet point stays
    // as it was.
    if (dist < 64) {
        float x = meetX() + static_cast<float>(mtCosMul(aO, 64)), z = meetZ() + static_cast<float>(mtSinMul(aO, 64));
        ballObject.scratch.posX = x;
        ballObject.scratch.posZ = z;
        meetAngle = mtAngleTo(p->posX, p->posZ, x, z) & 0xffff;
        dist = distTo(p, x, z);
    }
    int32_t face = mtAngleTurnToward(ballAngle, aO + 0x8000, 0x800) & 0xffff;
    actTurningRunStep(p, meetAngle, face, p->speed, dist);
    // None of the mode choosers in this document returns 5; it is set only by this step.
    moveMode(p) = 5;
    p->modeTimer = 8;
    return 1;
}

// Finds the first predicted frame at which the ball has slowed to 9216 and returns the speed that
// covers the distance to that spot in time. Starting at 1 keeps the division by k off zero, and
// 223 serves when the ball never slows enough.
int32_t actMeetSpeedForSlowBall(PlayerObject *p)
{
    int32_t k = 223;
    for (int32_t i = 1; i <= 223; i++) {
        if (ballObject.predSpeed[i] <= 0x2400) {
            k = i;
            break;
        }
    }
    float d = mtSqrt(mtDistSqF(p->posX, p->posZ, ballObject.predX[k], ballObject.predZ[k]));
    return tI(d * gameSettings.speedDivisor / static_cast<float>(k));
}

void actMeetTrimArrival(PlayerObject *)
{
    // arrival() reads 1 for any ball that is not a pass or flight, so leaving here also keeps the
    // countdown of other contact kinds untouched.
    int32_t a = arrival();
    if (a <= 1)
        return;
    int32_t n = 0;
    // The scan runs up to 16 frames past the present estimate, so the count can grow as well as
    // shrink: from 20 it may end anywhere between 0 and 36.
    for (int32_t i = 0; i < a + 16 && i < 224; i++) {
        int32_t d = mtAngleTo(ballObject.predX[i], ballObject.predZ[i], meetX(), meetZ());
        // The meet point no longer lies ahead along the ball's present course, so the ball has
        // passed it.
        if (d8(d, ballObject.direction) > 64)
            break;
        n++;
    }
    arrivalSet(n);
}

void actMeetPointRefresh(PlayerObject *p)
{
    // Solves the flight afresh from the ball's current course, seen from where the player stands,
    // and overwrites the meet point. The half turn may exceed 16 bits; meetFromFlight masks it.
    meetFromFlight(p, ballObject.direction, ballObject.direction + 0x8000, p->posX, p->posZ, 0);
}

// The stop-and-turn of a human holding the touch button: motion 842 when it
// meets the ball on its line at frame k, else the side trap 673.
static int32_t trapTouch(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    int32_t prev = 0x7fffffff;
    for (int32_t k = 4; k <= 10; k++) {
        int32_t f = actFramesForSpeed(k);
        int32_t back = (ballObject.direction + 0x8000) & 0xffff;
        int32_t dir = mtAngleTo(p->posX, p->posZ, ballObject.predX[predIx(f)], ballObject.predZ[predIx(f)]) & 0xffff;
        // A ball too far round from his facing is met facing back along its course instead.
        if (d8(dir, p->facing) >= 80)
            dir = back;
        mtMotionContactPoint(p, 689, 0, static_cast<uint16_t>(dir), 0);
        // The contact point is a shared result that the later motion query overwrites, so it has
        // to be used before then.
        float dx = ballObject.predX[predIx(f)] - matchState.contactPointX;
        float dz = ballObject.predZ[predIx(f)] - matchState.contactPointZ;
        int32_t d2 = tI(dx * dx + dz * dz);
        // 0x4000 is 128 squared: the first k that brings the contact within 128 units of the ball
        // is taken.
        if (d2 >= 0x4000 || d2 >= prev) {
            prev = imin(prev, d2);
            continue;
        }
        prev = d2;
        int32_t side = rcv::onLeft(p->ballAngle, back);
        // Motion 842 plays when its contact at frame k lies on the ball's
        // line, the player faces back along it and stands nearly still.
        mtMotionContactPoint(p, MOT_ID_KNOCK_REACH, 2 * k, static_cast<uint16_t>(back), 0);
        float lx = matchState.contactPointX - ballObject.posX, lz = matchState.contactPointZ - ballObject.posZ;
        // Sideways distance from the ball's line, by cross product with its direction scaled to
        // 4096. For a ball moving along x, an offset of (500, 100) gives 100.
        float off = std::fabs(lx * static_cast<float>(mtSinMul(ballObject.direction, 4096)) -
                              lz * static_cast<float>(mtCosMul(ballObject.direction, 4096))) / 4096.0f;
        if (off < 288.0f && d8(p->facing, back) <= 24 && p->speed <= 0x400) {
            motStart(mi, MOT_ID_KNOCK_REACH, 0.0f);
            // An earlier contact plays faster: with keyFrame 12, k = 4 gives a rate of 12 and k =
            // 8 gives 6.
            mi->rate = 4.0f * static_cast<float>(mi->record.keyFrame) / static_cast<float>(k);
            p->facing = static_cast<uint16_t>(back);
            p->turnStep = static_cast<uint16_t>(actTurnPerFrame(p, 45));
            // Uses the turnStep set just above, so the order matters; the cast wraps the angle
            // round the circle.
            p->targetFacing = static_cast<uint16_t>(p->targetFacing + 2 * mi->record.keyFrame * p->turnStep);
            p->heading = static_cast<uint16_t>(side ? back + 0x4000 : back - 0x4000);
            p->motionSpeed = p->speed;
            stb::enter(p, ACT_ST_STRIKE, 132);
        } else {
            motStart(mi, MOT_ID_CONTACT_PASS, 0.0f);
            mi->mirror = static_cast<uint8_t>(side ? 0 : 1);
            stb::enter(p, ACT_ST_STRIKE, 130);
        }
        motBlendSelf(mi, 4);
        lookMode(p) = 0;
        return 1;
    }
    return 0;
}

// Returns 1 when a touch was started or forced, 0 when the receiver should carry on with his run.
int32_t actMeetFirstTouchTry(PlayerObject *p, int32_t ballAngle)
{
    // With the ball owned, or due and no longer coming straight at him, the strike is forced and 1
    // is returned whatever the chooser answers.
    if ((arrival() < 3 && d8(ballAngle, ballObject.direction) <= 112) || stb::owns(p)) {
        actionTimer(p) = 16;
        p->actSub = 4;
        actChooseFirstTimeStrike(p, ballAngle, 1);
        return 1;
    }
    int32_t sB = runKind(p);
    if (sB == 0 || sB == 2 || sB == 5) {
        // With no stick input and only the 0x2000 button of the two held, the trap decides alone:
        // if it finds no contact, no first-time strike is tried in this call.
        if (!stb::stick() && (p->inputHeld & 0x2000) && !(p->inputHeld & 0x1000))
            return trapTouch(p);
    }
    return actChooseFirstTimeStrike(p, ballAngle, 1) != 0 ? 1 : 0;
}
