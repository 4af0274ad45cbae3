// The reception chooser and the routines the one-touch strikes share: the
// contact tests while a contact is planned and while it plays, the shot aim
// at the attacked goal, the strike's direction error and the contact
// distances.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "prg/match/act/act_body.h"
#include "prg/match/ball/kick.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/sound.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/match/core/act_states.h"

using namespace rcv;

namespace {

int32_t heightCm(const PlayerObject *p) { return actHeightCm(p); }

// The value is more than a yes or no: actContactMeetsBall treats 1, 0 and anything else as three
// separate cases, so it must not be narrowed to a bool.
int32_t teamTouchedLast(const PlayerObject *p) { return matchState.sideDefending[p->team & 1]; }

// Puts the touched ball where the contact test leaves it: halfway between
// its predicted point and the contact point, at the ball's height, raised to
// the contact point for the motions that meet it from below.  Any non-zero
// flag places it; the callers' 1 and 2 mean the same here.
void placeBall(const PlayerObject *p, int32_t place)
{
    if (place == 0)
        return;
    ballObject.posX = (ballObject.predX[0] + cX()) / 2.0f;
    ballObject.posY = ballObject.predY[0];
    ballObject.posZ = (ballObject.predZ[0] + cZ()) / 2.0f;
    uint16_t m = p->motion->motionId;
    // Heights grow more negative upward, so a posY greater than the contact height means the ball
    // is below the contact point. Only these three motions lift it; the others keep the predicted
    // height.
    if ((m == 123 || m == 135 || m == 170) && ballObject.posY > cY())
        ballObject.posY = cY();
}

}  // namespace

// ---------------------------------------------------------------------------
// Contact while planning.

int32_t actContactMeetsBall(PlayerObject *p, int32_t i, int32_t heightMode, int32_t kind, int64_t limitSq)
{
    // Returns 0 for no contact, 1 when velY was set to bring the contact height onto the ball, and
    // 2 for a contact without that correction. The caller must have worked out the contact point
    // beforehand, i must be at least 1 because the height gap is divided by it, and the prediction
    // must reach entry i + 1.
    int32_t bx = tI(pX(i)), by = tI(pY(i)), bz = tI(pZ(i));
    int32_t bx1 = tI(pX(i + 1)), bz1 = tI(pZ(i + 1));
    float fi = static_cast<float>(i);
    int32_t s = sgn(p);
    if (matchState.ballOwnerId != 0 && matchState.ballOwnerId != p->id)
        return 0;
    if (pY(i) < static_cast<float>(actScaleByHeight(p, -880)))
        return 0;
    if (p->outfield != 0 && ballObject.keeperClaim == 2 && teamTouchedLast(p) == 1 &&
        static_cast<float>(s) * pX(i) >= -13465.0f)
        return 0;
    // Someone who was not the last toucher has to wait until touchCount passes 12, unless the ball
    // carries contact kind 11.
    if (!(matchState.lastTouchers[0] == p->id || ballObject.contactKind == 11 || matchState.touchCount > 12))
        return 0;
    int64_t d2 = mtDistSq(tI(cX()), tI(cZ()), bx, bz);
    if (kind == 0x80 && d2 > 1024)
        return 0;
    // Squared distances are compared, so 1600 means within 40 units on the ground. This near case
    // settles the answer by height alone and never reaches the running tests below.
    if (d2 < 1600) {
        if (heightMode == 0)
            return 2;
        int32_t tol = heightMode == 2 ? 88 : 52;
        float dy = cY() - static_cast<float>(by);
        if (kind == 0x80 && dy >= 56.0f)
            return 0;
        if (iabs(tI(dy)) < tol) {
            // Spreads the height gap over the i frames left. A gap of 50 over 8 frames gives 50 /
            // 8 = 6 in whole numbers, so velY becomes -6 and covers 48 of the 50.
            p->velY = static_cast<float>(-(tI(dy) / i));
            return 1;
        }
        if (kind == 0x80 || (kind != 1 && kind != 0xfe && kind != 0xff))
            return 0;
        // Outside the height tolerance, kinds 1, 0xfe and 0xff still get a contact if the ball is
        // more than 592 up and the contact point is higher still; velY is then cleared instead of
        // corrected.
        if (by >= -592 || cY() >= static_cast<float>(by))
            return 0;
        p->velY = 0.0f;
        return 2;
    }
    // Kind 0xfe is decided by limitSq alone, and just an exact tie goes on to the tests below.
    // Kind 0 has no far contact at all, and the other kinds go on when they are within the limit.
    if (kind == 0xfe) {
        if (d2 < limitSq)
            return 2;
        if (d2 > limitSq)
            return 0;
    } else if (kind == 0 || d2 > limitSq) {
        return 0;
    }
    float runX = cX() + fi * p->velX, runZ = cZ() + fi * p->velZ;
    int64_t m2 = mtDistSq(tI(runX), tI(runZ), bx, bz);
    bool lowAtI = pY(i) >= static_cast<float>(actScaleByHeight(p, -288));
    // Moving on at his present velocity for i frames already brings the contact point nearer the
    // ball. With the opposing chaser more than 512 units away (262144 is 512 squared) and a low
    // ball slower than 14336, no stretch is planned.
    if (d2 > m2 && actDistSqToOpponentChaser(p) > 262144 && lowAtI && ballObject.speed < 14336)
        return 0;
    if (heightMode != 0 && iabs(tI(cY() - static_cast<float>(by))) > 120)
        return 0;
    int64_t m3 = mtDistSq(tI(runX), tI(runZ), bx1, bz1);
    // The ball must be nearer at frame i than one frame later, so the contact is planned for the
    // moment before it gets away. Balls slower than 10240 are refused here.
    if (m2 >= m3 || ballObject.speed < 10240)
        return 0;
    uint32_t p1 = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), bx1, bz1));
    uint32_t p0 = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), bx, bz));
    if (p0 + 4u > p1)
        return 0;
    // The upper limit grows with the player: at 183 cm it is 256 + 544 = 800 above the ground. A
    // ball 512 or more above the contact point is refused too.
    if (by <= -256 - (544 * heightCm(p)) / 183 || cY() - static_cast<float>(by) >= 512.0f)
        return 0;
    if (kind == 0xff)
        return 2;
    int32_t e1 = d8(p->heading, angleC(i));
    // At full running speed, a ball at a wide angle to his heading is left for now if the next
    // frame offers a smaller angle.
    if (p->speed >= topRun(p) && e1 >= 16 && e1 > d8(p->heading, angleC(i + 1)))
        return 0;
    if (teamTouchedLast(p) == 1 || !lowAtI)
        return 2;
    if (teamTouchedLast(p) != 0)
        return 0;
    return ballObject.speed > p->topSpeed ? 2 : 0;
}

// ---------------------------------------------------------------------------
// Contact while the motion plays.

static int32_t contactTolerance(const PlayerObject *p)
{
    // Gives the height gap actBallContactTest accepts, or -1 when the motion cannot meet the ball
    // at all. The caller must test for the negative value before comparing, since it refuses the
    // contact even when the height check is switched off.
    uint16_t m = p->motion->motionId;
    float y0 = ballObject.predY[0];
    int32_t tol = 60;
    if (m == 15 || m == 18)
        tol = 96;
    else if (m == 148 && cY() - 4.0f > y0)
        return -1;
    bool low = cY() > y0;
    bool narrowMotion = m == 122 || m == 125 || m == 126 || m == 129;
    // The second half is a range test, so it depends on the order of the state constants: a state
    // inserted between these two would get the narrow tolerance as well.
    bool narrowState =
        p->actState == ACT_ST_DROP_VOLLEY || (p->actState >= ACT_ST_HIGH_BALL && p->actState <= ACT_ST_RUN_ON_CLEAR);
    // This comes last on purpose of order: with the ball above the contact point, a narrow state
    // brings even the 96 of motions 15 and 18 down to 48.
    if (low && (narrowMotion || narrowState))
        tol = 48;
    return tol;
}

// A contested dribble touch that the player did not win: the ball's course
// is spoiled and its landing point re-predicted.
static void spoilTouch()
{
    ballObject.direction = static_cast<uint16_t>(ballObject.direction + mtRandomSigned(8192));
    ballObject.vertSpeed += static_cast<float>(mtRandomSigned(1880));
    ballObject.speed -= 1504;
    // The prediction has to run after direction and speeds are changed and before the landing
    // point is read, because the landing point is taken from its scratch result.
    ballPredictUntil(0, 1);
    matchState.landingX = static_cast<int16_t>(tI(ballObject.scratch.posX));
    matchState.landingZ = static_cast<int16_t>(tI(ballObject.scratch.posZ));
    // The public landing point is refreshed only if one was already set; BALL_NO_LANDING stays as
    // it is.
    if (matchState.landingPubX != BALL_NO_LANDING) {
        matchState.landingPubX = matchState.landingX;
        matchState.landingPubZ = matchState.landingZ;
    }
}

// Leaves the gap to the ball in act.word7, which is what a rival's test compares itself with: 4096
// after a miss on height or distance, 2048 after a won contest. The early refusals above the
// height check leave the old value standing.
int32_t actBallContactTest(PlayerObject *p, int32_t checkHeight, int32_t place)
{
    if (matchState.ballOwnerId != p->id && ballObject.state != BALL_TOUCHED && matchState.ballOwnerId == 0 &&
        matchState.touchCount <= 6)
        return 0;
    MotionInstance *mi = p->motion.get();
    float t = mi->time + 0.4f;
    if (mtGameSpeedGet() != 0)
        t += 0.6f;
    contactAt(p, mi->motionId, tI(t), p->facing, mi->mirror);
    // One frame of the player's movement is added because entry 0 of the prediction is one frame
    // ahead; both points then belong to the same frame.
    matchState.contactPointX += p->velX;
    matchState.contactPointZ += p->velZ;
    int32_t tol = contactTolerance(p);
    if (tol < 0)
        return 0;
    float y0 = ballObject.predY[0];
    float dy = cY() - y0;
    if (checkHeight && iabs(tI(dy)) > tol) {
        p->act.word7 = 4096;
        return 0;
    }
    int64_t d2 = mtDistSq(tI(cX()), tI(cZ()), tI(ballObject.predX[0]), tI(ballObject.predZ[0]));
    if (d2 > 2500) {
        p->act.word7 = 4096;
        return 0;
    }
    // Height counts here even when checkHeight is 0. A height gap of 30 with a squared ground
    // distance of 1600 gives the root of 900 + 1600, which is 50.
    p->act.word7 = tI(mtSqrt(dy * dy + static_cast<float>(d2)));
    // If nobody has touched the ball yet, the contact stands at once. Otherwise the rest of the
    // routine contests it with the last toucher.
    if (ballObject.state != BALL_TOUCHED) {
        placeBall(p, place);
        return 1;
    }
    int32_t k = matchState.lastTouchers[0];
    // 255 marks an empty slot and is mapped to 1, which the next test refuses, so it never becomes
    // an index into motPlayers. Other ids are folded into 0 to 22; 35, for example, becomes 12 and
    // is refused as well.
    k = k == 255 ? 1 : k % 23;
    if (k == 1 || k == 12)
        return 0;
    // The smaller gap wins, and a tie goes to the earlier toucher and spoils the ball. Contact
    // kind 11 gives the touch away whatever the distances.
    if (ballObject.contactKind == 11 || p->act.word7 < motPlayers[k].act.word7) {
        placeBall(p, place);
        // The beaten toucher is dropped from the front of the list. The entries behind him move up
        // one and the freed last slot is marked empty.
        std::memmove(&matchState.lastTouchers[0], &matchState.lastTouchers[1], sizeof matchState.lastTouchers - 1);
        matchState.lastTouchers[sizeof matchState.lastTouchers - 1] = MT_NO_ACTOR;
        p->act.word7 = 2048;
        return 1;
    }
    spoilTouch();
    return 0;
}

// ---------------------------------------------------------------------------
// Shot aim.

// The post candidates of a shot from the goal's near side: the centre and
// the two posts' insides, tried by their angles, smallest first.
static int32_t aimAtPosts(PlayerObject *p, int32_t i, float bx, float bz, float tx)
{
    int32_t pz = p->posZ >= 0.0f ? 1 : -1;
    int32_t z[3] = {0, (640 + mtRandomSigned(224)) * pz, 0};
    z[2] = -(640 + mtRandomSigned(224)) * pz;
    uint16_t a[3];
    // The order comes from the raw 16-bit angles of the first draws, not from how far he must
    // turn: 300 comes before 65000. The posts are drawn again afterwards, so the angle finally
    // tested can differ from the one that was sorted.
    for (int32_t k = 0; k < 3; k++)
        a[k] = static_cast<uint16_t>(mtAngleTo(bx, bz, tx, static_cast<float>(z[k])));
    int32_t order[3] = {0, 1, 2};
    for (int32_t x = 0; x < 2; x++)
        for (int32_t y = 0; y < 2 - x; y++)
            if (a[order[y]] > a[order[y + 1]]) {
                int32_t t = order[y];
                order[y] = order[y + 1];
                order[y + 1] = t;
            }
    // Each non-centre candidate is drawn again as it takes its place.
    for (int32_t n = 0; n < 3; n++)
        if (order[n] != 0)
            z[order[n]] = (640 + mtRandomSigned(224)) * (order[n] == 1 ? pz : -pz);
    int32_t kind = p->actState == ACT_ST_SHOOT ? 24 : 20;
    for (int32_t n = 0; n < 3; n++) {
        int32_t zz = z[order[n]];
        int32_t ang = mtAngleTo(bx, bz, tx, static_cast<float>(zz)) & 0xffff;
        uint32_t dsq = static_cast<uint32_t>(mtDistSq(tI(bx), tI(bz), tI(tx), zz));
        if (d8(p->facing, ang) <= 48 && actOpponentInLaneAt(p, ang, kind, dsq, i) == 0)
            return ang;
    }
    // Failure is -1 because 0 is a valid direction; the caller therefore tests for >= 0.
    return -1;
}

// Picks a direction when no post candidate was taken. The cases are tried in order and the first
// that fits returns: the stick for a player who is not cpuCapable, a random point on his side for
// mode 2, the post needing the smaller turn for mode 1 at a wide angle, then the post tests and
// the final draw.
static int32_t aimFallback(PlayerObject *p, int32_t mode, float bx, float bz, float tx, int32_t dF)
{
    auto angleTo = [&](int32_t z) { return mtAngleTo(bx, bz, tx, static_cast<float>(z)) & 0xffff; };
    if (p->cpuCapable == 0)
        return angleTo(actShotCurveByStick(p));
    if (mode == 2) {
        int32_t z = mtRandom(768 + mtRandomSigned(224));
        return angleTo(p->posZ <= 0.0f ? -z : z);
    }
    if (mode == 1 && dF >= 48) {
        int32_t zf = 640 + mtRandomSigned(224);
        int32_t up = angleTo(zf), down = angleTo(-zf);
        return d8(p->facing, up) < d8(p->facing, down) ? up : down;
    }
    int32_t s = sgn(p);
    float gx = static_cast<float>(s * 13465);
    int32_t pz = p->posZ >= 0.0f ? 1 : -1;
    int32_t z1 = -(640 + mtRandomSigned(224)) * pz;
    // The post across from his side of the pitch is tried first. The test is measured from the
    // player himself, while the direction returned runs from the ball's contact point.
    for (int32_t zt : {z1, -z1}) {
        int32_t dir = mtAngleTo(p->posX, p->posZ, gx, static_cast<float>(zt)) & 0xffff;
        uint32_t dsq = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), s * 13465, zt));
        if (mtCpuAi.opponentPressure(p, dir, 16, dsq) != 0)
            return angleTo(zt);
    }
    int32_t z;
    if (mtRandom(4) == 0) {
        z = mtRandomSigned(896);
    } else {
        z = p->posZ > 0.0f ? 640 + mtRandomSigned(224) : -640 - mtRandomSigned(224);
        // The draw stands before the angle test, so it is made whatever dF is. Swapping the two
        // would change how many random numbers are used and so shift every later draw.
        if (mtRandom(2) == 0 && dF <= 40)
            z = -z;
    }
    return angleTo(z);
}

int32_t actShotAimDir(PlayerObject *p, int32_t i, int32_t mode)
{
    float bx = pX(i), by = pY(i), bz = pZ(i);
    int32_t s = sgn(p);
    // The target normally lies 48 beyond the goal line at 13465. A ball already past 13337 in
    // front of the goal would have almost no depth left, so the target moves with it: from 13400
    // it is 13656 instead of 13513.
    float tx = static_cast<float>(s) * bx > 13337.0f && iabs(tI(bz)) < 939 ? bx + static_cast<float>(256 * s)
                                                                          : static_cast<float>(s * 13513);
    int32_t a0 = mtAngleTo(bx, bz, tx, 0.0f) & 0xffff;
    if (static_cast<float>(s) * p->posX < 0.0f)
        return a0;
    int32_t dF = d8(p->facing, a0);
    // The moved target is just 256 from the ball, so shots from the goal mouth end here, aimed
    // level with the player's own z. Balls 896 or more from the middle go for the centre.
    if (iabs(tI(bx - tx)) < 768 || d8(p->aimDir, a0) > 48)
        return iabs(tI(bz)) < 896 ? mtAngleTo(bx, bz, tx, p->posZ) & 0xffff : a0;
    // A ball lower than 320 needs him to face the goal within 48. A higher one needs mode 1 or 2
    // but has no facing limit.
    if (static_cast<float>(s) * p->posX > 9241.0f && (by > -320.0f || mode == 1 || mode == 2) &&
        (by < -320.0f || dF <= 48)) {
        int32_t ang = aimAtPosts(p, i, bx, bz, tx);
        if (ang >= 0)
            return ang;
    }
    return aimFallback(p, mode, bx, bz, tx, dF);
}

// ---------------------------------------------------------------------------
// The strike's direction error.

static int32_t motionSpreadExtra(const PlayerObject *p)
{
    int32_t m = p->motion->motionId;
    if (m >= 151 && m <= 153)
        return 1024;
    if (m >= 116 && m <= 145) {
        // These four are the one case that can add nothing: the 2048 applies just when the ball's
        // course is within 96 of his facing.
        if (m == 116 || m == 117 || m == 123 || m == 135)
            return d8(p->facing, ballObject.direction) <= 96 ? 2048 : 0;
        if (m == 137 || m == 138 || m == 139)
            return 768;
        if ((m >= 118 && m <= 121) || m == 124 || m == 127 || (m >= 130 && m <= 132) || m == 136 || m == 144)
            return 4096;
        return 1024;   // 122, 125, 126, 128, 129, 133, 134, 140-143, 145
    }
    if (m >= 158 && m <= 179) {
        if ((m >= 158 && m <= 163) || m == 170)
            return 768;
        if (m == 164 || m == 171)
            return 4096;
        return 512;
    }
    if (m >= 276 && m <= 278)
        return 5120;
    if ((m >= 802 && m <= 804) || m == 806 || m == 807)
        return 1024;
    if (m == 805)
        return 1536;
    if (m == MOT_ID_HIGH_STRIKE)
        return 5120;
    // A motion in none of the ranges above gets this large error, so a new strike motion needs its
    // own entry to be more exact.
    return 4096;
}

// Adds up the error terms, then turns dir by a random amount within the total. With kind set, a
// rating of 79 gives (99 - 79) * 14 = 280, and striking with the other foot raises that to 4376
// before the motion, running and pressure terms.
int32_t actKickDirSpread(PlayerObject *p, int32_t dir, int32_t kind)
{
    int32_t e;
    if (kind != 0) {
        e = (99 - sk(p, 3, 14, 30)) * 14;
        if (p->motion->mirror != foot(p))
            e += 4096;
    } else {
        e = (99 - sk(p, 4, 7, 50)) * 10;
    }
    e += motionSpreadExtra(p);
    if (p->speed >= topRun(p))
        e += 1444 - 12 * sk(p, 3, 21, 30);
    // 65536 is 256 squared. Being bumped and being pressed share one penalty, so both together
    // still add 5120.
    if (p->bumped != 0 || actDistSqToOpponentChaser(p) < 65536)
        e += 5120;
    // Sending the ball on along its own course is less exact, and the term fades as the gap grows:
    // a gap of 2192 adds (8192 - 2192) / 10 = 600.
    if (d8(ballObject.direction, dir) < 32)
        e += (8192 - d16(ballObject.direction, dir)) / 10;
    if (p->speed >= 4096)
        e += (16 - sk(p, 3, 21, 30) / 25) * d8(p->facing, p->heading);
    // The reduction covers the terms so far, turning 5000 into 3500, but not the vertical-speed
    // term added next. A vertical speed of 1880 adds about 320 for everyone.
    if (fastFoot(p))
        e = static_cast<int32_t>(static_cast<uint16_t>(e)) * 7 / 10;
    float f = std::fabs(ballObject.vertSpeed) * 0.17021276f + static_cast<float>(static_cast<uint16_t>(e));
    int32_t spread = static_cast<uint16_t>(tI(f));
    return (dir + mtRandomSigned(spread)) & 0xffff;
}

// ---------------------------------------------------------------------------
// Contact distances.

int32_t actContactDistNow(const PlayerObject *p)
{
    // Expects the contact point without the player's movement, which is added here.
    // actBallContactTest writes the movement into the stored point, so measuring after it without
    // a new contact point would count that frame twice.
    int32_t dy = iabs(tI(cY() - ballObject.predY[0]));
    int64_t d2 = mtDistSq(tI(cX() + p->velX), tI(cZ() + p->velZ), tI(ballObject.predX[0]), tI(ballObject.predZ[0]));
    return tI(mtSqrt(static_cast<float>(static_cast<int64_t>(dy) * dy + d2)));
}

int32_t actContactDistNext(const PlayerObject *p)
{
    // Looks one frame further than actContactDistNow: two frames of ground movement against entry
    // 1 of the prediction. Vertical movement is included here and left out there.
    uint32_t dy = static_cast<uint32_t>(iabs(tI(p->velY / div() + cY() - ballObject.predY[1])));
    int64_t d2 = mtDistSq(tI(cX() + 2.0f * p->velX), tI(cZ() + 2.0f * p->velZ), tI(ballObject.predX[1]),
                          tI(ballObject.predZ[1]));
    return tI(mtSqrt(static_cast<float>(static_cast<int64_t>(dy) * dy + d2)));
}

void rcv::strikeKick(PlayerObject *p, int32_t dir, int32_t speed, int32_t lift)
{
    ballKick(p, dir, speed, lift, 0);
    // This state is what sends another player's actBallContactTest into the contest with the last
    // toucher instead of giving him a free contact.
    ballObject.state = BALL_TOUCHED;
    mtEffectCue(2);
}

// ---------------------------------------------------------------------------
// The reception chooser.

static const ActReceptionTests s_realTests = {actTryOverheadKick, actTrySideVolley, actTryJumpingVolley,
                                              actTryState33,      actTryState34,    actTryState66,
                                              actTryState41,      actTrySlideReach};
static const ActReceptionTests *s_tests = &s_realTests;

// Swaps the table of tests the chooser calls, and null brings back the real ones. Only the pointer
// is kept, so the table must outlive its use.
void actReceptionTestsSet(const ActReceptionTests *tests) { s_tests = tests ? tests : &s_realTests; }

// In his own half: the high-ball action 37 or, on the button, 10.
static int32_t receiveOwnHalf(PlayerObject *p, int32_t buttonAllowed)
{
    if (p->actState == ACT_ST_SHOOT)
        return 255;
    int32_t h = heightCm(p);
    float y0 = ballObject.predY[0];
    // High means unowned, above 160 for a 180 cm player, and not both under 256 and slow in its
    // rise or fall.
    bool high = matchState.ballOwnerId == 0 && ballObject.contactKind != 1 &&
                !(y0 > -256.0f && iabs(tI(ballObject.vertSpeed)) < 3008) &&
                static_cast<float>(-(160 * h) / 180) > y0;
    if (high) {
        if (p->cpuCapable == 0 && p->ballDistSq > 1048576 && static_cast<float>(-(384 * h) / 183) < y0)
            return 255;
        // The state is entered here before 37 is returned, whereas the button case below just
        // returns 10 and changes no state.
        stb::enter(p, ACT_ST_HIGH_BALL_CLEAR, 0);
        return 37;
    }
    if (p->ballDistSq <= 9437184 && buttonAllowed && (p->inputPressed & 0x40) != 0)
        return 10;
    return 255;
}

// The common tail of the attacking half's table.
static int32_t receiveTail(PlayerObject *p)
{
    // The order is the priority. state34 returns its own result code with 255 for none, so it
    // cannot be tested as true or false like its neighbours.
    if (s_tests->state33(p))
        return 33;
    int32_t r = s_tests->state34(p);
    if (r != 255)
        return r;
    if (s_tests->state66(p))
        return 66;
    if (s_tests->state41(p))
        return 41;
    if (s_tests->lunge(p, 1, 0) != 0)
        return 68;
    return 255;
}

int32_t actChooseReception(PlayerObject *p, int32_t buttonAllowed)
{
    if (actReadyForBall(p) == 0)
        return 255;
    int32_t n = actFramesForSpeed(10);
    float bx = static_cast<float>(static_cast<int16_t>(tI(pX(n))));
    float bz = static_cast<float>(static_cast<int16_t>(tI(pZ(n))));
    int32_t s = sgn(p);
    if (static_cast<float>(s) * p->posX < 0.0f)
        return receiveOwnHalf(p, buttonAllowed);
    if (actBallOutOfReach(p) != 0)
        return 255;
    int32_t a = mtAngleTo(p->posX, p->posZ, bx, bz) & 0xffff;
    // The direction to the ball is cut into 16 sectors of 4096, turned by half a circle for side 1
    // so that one table serves both attacking directions. An angle of 0x9000 is sector 9, or (9 +
    // 8) & 15 = 1 for side 1.
    int32_t q = p->side ? ((a >> 12) + 8) & 15 : a >> 12;
    int32_t g = mtAngleTo(ballObject.posX, ballObject.posZ, static_cast<float>(s * 13465), 0.0f) & 0xffff;
    int32_t cross = d8(ballObject.direction, g);
    int32_t speed = ballObject.speed;
    if (q <= 2 || q >= 14) {
        if (speed < 4096 && cross > 48 && s_tests->overhead(p))
            return 32;
        if (s_tests->sideVolley(p))
            return 30;
        return receiveTail(p);
    }
    // In the sectors opposite the first group the overhead kick has no limit on ball speed, and
    // the volleys and the common tail are left out.
    if (q >= 7 && q <= 9) {
        if (cross > 48 && s_tests->overhead(p))
            return 32;
        int32_t r = s_tests->state34(p);
        if (r != 255)
            return r;
        return s_tests->lunge(p, 1, 0) != 0 ? 68 : 255;
    }
    if (speed < 8192 && cross > 48 && s_tests->overhead(p))
        return 32;
    if (cross > 24) {
        if (s_tests->sideVolley(p))
            return 30;
        if (s_tests->jumpingVolley(p))
            return 31;
    }
    return receiveTail(p);
}
