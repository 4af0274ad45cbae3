// The first-time strike decision: when the ball arrives at a player who does
// not hold it, whether he strikes it first time instead of controlling it.
// actTryFirstTimeStrike weighs the nearest opponent and the ball owner and
// asks the choosers; actChooseFirstTimeStrike picks one of the running
// strikes 697-706 (or 459, 460, 878, 879), sizes it so that its contact point
// meets the ball, and starts it in the strike state 14 (sub-state 128, 131
// for the dash strike).  On the way it hands over to the quicker starters,
// the dribble turn choice and the strike chooser on the run.
#include "prg/match/strike/act_strike_inl.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/act_states.h"

using namespace sk;

namespace {

struct First {
    PlayerObject *p;
    int32_t A, Tt, w;
    float rate;
    int32_t T0, B0, g, Aw, W, V;
    bool oppCloser, stick;
    int32_t Db;             // the ball's direction on entry
    PlayerObject *C;        // the opposing chaser
    uint16_t cur;           // the player's motion on entry
    int32_t aN;             // ball direction against the angle at contact
    int32_t c, n, m;        // the strike motion, its needed speed and mirror
    int32_t Aw1;            // the angle to the ball one frame after contact
    int32_t fa, f2, e2;     // the aim, the final aim and its contact direction
    bool shortcutsRan;
};

int32_t Tn(const First &f, int32_t n) { return n - f.Tt; }
// The speed the contact point of c (aim, mirror) needs to meet pred[w].
int32_t N(First &f, int32_t c, int32_t aim, int32_t m, int32_t *dir = nullptr)
{
    return need(f.p, c, aim, m, f.w, dir);
}
// "X is nearer the heading than Y".
bool nearerHeading(const PlayerObject *p, int32_t x, int32_t y) { return d8(p->heading, x) < d8(p->heading, y); }
bool inStates(const PlayerObject *p, std::initializer_list<int32_t> l) { return stateIn(p, l); }

// The raised-ball replacement of step 42.
int32_t raisedBall(int32_t c)
{
    switch (c) {
    case 460: case 699: case 700: case 701: case 702: case 704: case 705: return 878;
    case 459: case 697: case 698: case 703: case 706: return 879;
    default: return c;
    }
}

// Step 12: the stick shortcuts.  1/0 a result, -1 go on.
int32_t stickShortcuts(First &f)
{
    PlayerObject *p = f.p;
    const BallObject &b = ballObject;
    int32_t a = d8(p->facing, f.W), bb = d8(p->facing, b.direction);
    if (actChooseDribbleTurn(p))
        return 1;
    if (below(p, 6, 48) && a > 20 && f.g > 95)
        return 0;
    if (d8(f.Aw, f.W) > 31 && std::abs(tI(b.predZ[ix(10)]) + mtSinMul(b.direction, 768)) >= 8729)
        return 0;
    if (a > 20 && f.g < 33 && (owns(p) || d8(p->heading, b.direction) <= 16))
        return 0;
    if (a > 48 && f.g < 33 && bb < 17 && p->speed >= Tn(f, 4352))
        return 0;
    int32_t k = d8(f.W, b.direction);
    if (a > 48 && p->speed > Tn(f, 4352) && k > 31 && k < 65 && bb > 31 &&
        (f.g > 95 || b.speed < Tn(f, 6400) || !notOnBall(p))) {
        if (f.g <= 96 || b.speed <= 4096)
            return 0;
        return actTryRunStrike(p, f.B0);
    }
    if ((f.g > 95 || !notOnBall(p)) && d8(f.T0, f.W) <= 64 && b.speed < 4096 && a > 48 && p->speed >= Tn(f, 5888))
        return 0;
    if (a > 48 && p->speed < Tn(f, 4352) && d8(f.A, b.direction) > 111) {
        if (below(p, 4, 64) && below(p, 8, 64) && below(p, 12, 64))
            return 0;
        return actTryRunStrike(p, f.B0);
    }
    return -1;
}

// The gates: states, input and a blocked or unreachable ball that rule a
// first-time strike out.  Fills in the chaser, contact rate and motion.
bool firstTimeRuledOut(First &f)
{
    PlayerObject *p = f.p;
    if (inStates(p, {ACT_ST_SHOOT, ACT_ST_PASS, ACT_ST_CROSS, ACT_ST_FIRST_TIME, 25, ACT_ST_HIGH_BALL, ACT_ST_RUN_ON,
                     ACT_ST_KEEPER_FIRST_TIME}))
        return true;
    if ((p->actState == ACT_ST_KICK || p->actState == ACT_ST_LOFT) && !above(p, 0, 96))
        return true;
    if ((p->inputPressed & 0xf0u) != 0 || !actReadyForBall(p))
        return true;
    PlayerObject *C = oppChaser(p);
    f.C = C;
    uint32_t dC = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(C->posX), tI(C->posZ)));
    if (C != p && dC < distSqToPred(p, 4) && actBallBlocked(p, 0))
        return true;
    f.rate = actContactRate(p);
    f.cur = motionOf(p);
    if (f.cur == 54 || (f.cur >= 697 && f.cur <= 702))
        return true;
    if (p->actState == ACT_ST_MEET_PASS && p->speed > Tn(f, 5888) && d8(p->targetFacing, f.A) <= 48 &&
        p->actPending != ACT_NO_STATE)
        return true;
    return notOnBall(p) && matchState.touchCount < 23;
}

// Where the ball will be against the player: angles now and at contact, and
// whether the opposing chaser gets there first.
void measureApproach(First &f)
{
    PlayerObject *p = f.p;
    const BallObject &b = ballObject;
    f.T0 = p->targetFacing;
    f.B0 = angleToPred(p, 0);
    f.g = d8(f.B0, f.Db);
    {
        int32_t k4 = ix(4);
        PlayerObject *C = f.C;
        uint32_t cd = static_cast<uint32_t>(mtDistSq(tI(C->posX), tI(C->posZ), tI(b.predX[k4]), tI(b.predZ[k4])));
        f.oppCloser = notOnBall(p) && C != p && cd < distSqToPred(p, 4);
    }
    f.Aw = angleToPred(p, f.w);
    f.W = f.stick ? mtPlayerFacingOctant(p) & 0xffff : p->facing;
}

// The stick shortcuts when the stick points away from the facing.  1/0 a
// result, -1 go on.
int32_t tryStickShortcuts(First &f)
{
    PlayerObject *p = f.p;
    const BallObject &b = ballObject;
    if (!f.stick)
        return -1;
    int32_t a = d8(p->facing, f.W), bb = d8(p->facing, f.Db);
    if (p->actPending == ACT_NO_STATE && (a < 112 || bb < 96 || b.speed < Tn(f, 4352)) && a > 13 &&
        d8(p->facing, f.T0) <= 32) {
        f.shortcutsRan = true;
        int32_t r = stickShortcuts(f);
        if (r >= 0)
            return r;
    }
    return -1;
}

// The quicker starters: follow-up, side volley, flicks and the strike on the run.
bool quickStarterTook(First &f)
{
    PlayerObject *p = f.p;
    if (actStrikeFollowUp(p))
        return true;
    f.aN = d8(f.Db, f.Aw);
    int32_t sideB0 = side(f.B0, f.T0);
    if (d8(p->facing, f.Db) < 17 && actStartSideVolley(p, f.T0, f.B0))
        return true;
    if (actStartFlick(p, 738, f.T0, f.A, sideB0, f.w) || actStartFlick(p, 781, f.T0, f.A, sideB0, f.w))
        return true;
    return (f.cur == MOT_ID_GOAL_STAND_RUN || f.cur == MOT_ID_SIDE_RUN || f.cur == 435) && (f.stick || !dashHeld(p)) &&
           actTryRunStrike(p, f.B0);
}

// The family by the needed run-up speed: 701, else 699, else 697.  0 when
// none can meet the ball, -1 go on.
int32_t chooseFamilyByRunUp(First &f)
{
    PlayerObject *p = f.p;
    if (d8(p->ballAngle, f.Aw) <= 8) {
        f.m = p->motion->mirror ? 1 : 0;
        if (motGetPhase(p->motion.get()) <= 5000)
            f.m ^= 1;
    } else {
        f.m = side(f.Aw, p->ballAngle);
    }
    f.c = 701;
    f.n = N(f, 701, f.Aw, f.m);
    if ((actDistSqToOpponentChaser(p) <= 0x40000u || !f.stick || f.aN <= 80) && f.n > p->speed + 2048 &&
        f.n > Tn(f, 4352)) {
        f.c = 699;
        f.n = N(f, 699, f.Aw, f.m);
        if (f.n > Tn(f, 4352) && f.n > p->speed + 2048) {
            if (d8(f.Aw, f.Db) <= 2)
                return 0;
            if (f.stick && f.aN > 80)
                return 0;
            f.c = 697;
            f.n = N(f, 697, f.Aw, f.m);
        }
    }
    int32_t e = 0;
    N(f, f.c, f.Aw, f.m, &e);
    f.V = turn(e, f.W, 4096);
    return -1;
}

// The hand-over tests: cases better served by the strike on the run, or by
// no strike at all.  1/0 a result, -1 go on.
int32_t handOverTests(First &f, int32_t volleyFlag)
{
    PlayerObject *p = f.p;
    const BallObject &b = ballObject;
    const int32_t Db = f.Db;
    if ((d8(p->facing, p->heading) > 95 && p->speed >= 1024) || (p->speed < 1024 && d8(p->facing, Db) > 95))
        return actTryRunStrike(p, f.A);
    if ((inStates(p, {ACT_ST_PASS, ACT_ST_FIRST_TIME, ACT_ST_KEEPER_FIRST_TIME}) || (!f.stick && !dashHeld(p))) &&
        b.speed > 6144 && d8(f.A, p->facing) <= 48 && d8(f.A, Db) > 95) {
        if (actTryRunStrike(p, f.A))
            return 1;
        if (p->speed < Tn(f, 4352))
            return 0;
    }
    if (std::abs(tI(b.predX[ix(f.w)]) + mtCosMul(f.V, 896)) > 13593)
        return actTryRunStrike(p, f.A);
    if (d8(f.A, Db) > 111 && d8(p->facing, Db) > 111 && volleyFlag && !f.stick && !dashHeld(p) &&
        (p->speed < 2048 || d8(f.A, p->facing) <= 32)) {
        return actTryRunStrike(p, f.A) ? 1 : 0;
    }
    f.Aw1 = angleToPred(p, f.w + 1);
    if (!inStates(p, {ACT_ST_SHOOT, ACT_ST_KICK, ACT_ST_LOFT, ACT_ST_PASS, ACT_ST_CROSS, ACT_ST_FIRST_TIME,
                      ACT_ST_KEEPER_FIRST_TIME}) &&
        !f.stick && d8(f.T0, Db) <= 80 && p->speed < Tn(f, 5120) && !dashHeld(p)) {
        int32_t T1 = turn(f.T0, f.V, 2048);
        if ((p->actState == ACT_ST_MEET_PASS && p->speed >= Tn(f, 5376)) || d8(Db, T1) > 95 || notOnBall(p) ||
            b.contactKind == 15 || b.contactKind == 10)
            return 0;
    }
    if (!owns(p) && above(p, f.w, 96) && actTryRunStrike(p, f.A))
        return 1;
    if (inStates(p, {ACT_ST_SHOOT, ACT_ST_KICK, ACT_ST_LOFT, ACT_ST_PASS, ACT_ST_CROSS, ACT_ST_FIRST_TIME,
                     ACT_ST_HEADER, ACT_ST_KEEPER_FIRST_TIME})) {
        if (d8(f.V, Db) <= 16)
            return 0;
        if (d8(f.V, Db) > 95)
            return actTryRunStrike(p, f.A);
    }
    if (above(p, f.w, 128))
        return actTryRunStrike(p, f.A);
    return -1;
}

// Refining the family by the speed it needs against the speed the player has.
void refineFamily(First &f)
{
    PlayerObject *p = f.p;
    if (f.c == 697) {
        if (f.n + 2048 < p->speed)
            f.c = 699;
    } else if (f.c == 699) {
        if (f.n > Tn(f, 4352) && (f.n > p->topSpeed + 256 || f.n > p->speed + 2048))
            f.c = 697;
        else if (f.n + 2048 < p->speed)
            f.c = 701;
    } else if (d8(f.V, f.Db) <= 79 && ((f.n > 4096 && f.n > p->speed + 2048) || f.n >= p->topSpeed * 93 / 100)) {
        f.c = 699;
    }
}

// The aim and the variant: the plain family on a slow or straight ball, else
// the turned variants 703-706 (459, 460 on the run).
void chooseAimAndVariant(First &f, int32_t Z)
{
    PlayerObject *p = f.p;
    const BallObject &b = ballObject;
    if (b.speed <= 5120 || (d8(f.V, f.B0) <= 31 && Z < 32 && (Z < 6 || b.speed <= p->speed))) {
        f.fa = turn(f.V, f.W, 4096);
        if (f.stick && d8(p->facing, f.fa) > 11) {
            f.m = side(p->facing, f.fa);
            f.fa = turn(f.Aw, f.fa, 1536);
            f.c = f.c == 697 ? 698 : f.c == 699 ? 700 : 702;
        }
        return;
    }
    f.fa = turn(f.V, f.W, 4096);
    if (p->speed > 2048 && d8(p->facing, p->heading) <= 16)
        f.fa = turn(p->facing, f.fa, 3072);
    int32_t d = d8(p->heading, f.fa);
    if (d > 16 && nearerHeading(p, f.Aw, f.fa))
        f.fa = f.Aw;
    int32_t mf = side(f.fa, p->ballAngle);
    bool near = !inStates(p, {ACT_ST_PASS, ACT_ST_FIRST_TIME, ACT_ST_KEEPER_FIRST_TIME}) && d < 64 && f.stick &&
                d8(f.fa, f.W) <= 32;
    if (f.c == 697) {
        f.c = near ? 703 : 706;
        f.m = near ? mf ^ 1 : mf;
    } else {
        f.c = f.c == 699 ? (near ? 704 : 459) : (near ? 705 : 460);
        f.m = mf ^ 1;
    }
}

// The checks on 697, 698, 703 and 706: the quickest run-ups need a ball that
// crosses the aim and comes fast or under pressure.
bool quickRunUpRefused(const First &f)
{
    PlayerObject *p = f.p;
    const BallObject &b = ballObject;
    if (!(f.c == 697 || f.c == 698 || f.c == 703 || f.c == 706))
        return false;
    if (d8(f.Db, f.fa) <= 16 || d8(f.Db, f.fa) > 95)
        return true;
    if (b.speed < 0x3000 && d8(p->facing, f.Aw) > 15 && !(d8(p->facing, f.Aw) < d8(p->facing, f.Aw1)))
        return true;
    if (!f.oppCloser && b.speed < 8192)
        return true;
    return inStates(p, {ACT_ST_SHOOT, ACT_ST_KICK, ACT_ST_LOFT});
}

// The final aim kept in the field, and the check that the motion fits the
// ball, with one retry on a nearby variant.  1/0 a result, -1 go on.
int32_t finalAimAndFit(First &f)
{
    PlayerObject *p = f.p;
    const BallObject &b = ballObject;
    f.f2 = actKeepKickInField(f.fa, 4096) & 0xffff;
    f.e2 = 0;
    int32_t N2 = N(f, f.c, f.f2, f.m, &f.e2);
    if ((f.c == 697 || f.c == 698 || f.c == 703) && N2 < Tn(f, 5376) && N2 < p->speed)
        return 0;
    if (nearerHeading(p, f.Aw, f.f2) && N2 > p->speed + 2560 && N2 > 4096)
        f.f2 = f.Aw;
    if (p->speed <= 2048 || d8(p->facing, p->heading) > 32) {
        if (d8(p->facing, f.f2) > 47)
            return actTryRunStrike(p, f.A);
    } else if (d8(p->facing, f.f2) > 31) {
        if (!(d8(p->facing, f.Aw) < d8(p->facing, f.Aw1)))
            return 0;
        return actTryRunStrike(p, f.A);
    }
    auto fits = [&](int32_t motion, int32_t ref) {
        return actContactMotionFits(p, static_cast<uint16_t>(motion), static_cast<uint16_t>(f.f2), ref, f.m, 0, f.w,
                                    6, f.rate, 1) == 1;
    };
    if (!fits(f.c, p->speed)) {
        bool retried = false;
        if (f.c == 460 && p->speed < matchState.planSpeed) {
            f.c = 459;
            retried = fits(f.c, p->speed);
        } else if (f.c == 703 && matchState.planSpeed < 3072) {
            f.c = 704;
            retried = fits(f.c, p->speed + 1024);
        } else if (f.c == 704 && (matchState.planSpeed < 3328 || p->speed < matchState.planSpeed)) {
            f.c = matchState.planSpeed < 3328 ? 705 : 703;
            retried = fits(f.c, p->speed + 1024);
        }
        if (!retried) {
            if (b.speed >= 6144 && (notOnBall(p) || b.kindCountdown <= 10))
                return actStartRunningVolley(p, 691);
            return 0;
        }
    }
    return -1;
}

// Starting the strike, and the dash strike: a dashing player meeting a pass
// square on plays it through with the free contact pass.
void startFirstTimeStrike(First &f, int32_t O2)
{
    PlayerObject *p = f.p;
    const BallObject &b = ballObject;
    const int32_t w = f.w;
    int32_t f2 = f.f2;
    if (f.c == 699 || f.c == 701)
        f2 = actBendTowardHeading(p, f.e2, f2, 2048) & 0xffff;
    startTimed(p, f.c, 0, w, f.m);
    p->facing = static_cast<uint16_t>(f2);
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, f2, w));
    p->targetFacing = static_cast<uint16_t>(f2);
    actAimContactAtBall(p, static_cast<uint16_t>(f2), 0, w, 0);
    p->speed = std::min(p->speed, p->topSpeed * 95 / 100);
    p->motion->touchMark = 0;
    motBlendSelf(p->motion.get(), 3);
    p->ballTouchState = 0;
    p->act.dribbleDir = static_cast<uint16_t>(O2);
    actSetPendingAfterTouch(p);
    p->actSub = 128;
    uint16_t k = b.contactKind;
    if (!notOnBall(p) && (k == 0 || k == 1 || k == 3) && p->actState == ACT_ST_MEET_PASS && d8(f2, p->heading) <= 16 &&
        !f.stick && dashHeld(p)) {
        MotionInstance *mi = p->motion.get();
        float now = mi->time;
        uint8_t mir = mi->mirror;
        motStart(mi, MOT_ID_CONTACT_PASS_FREE, now);
        mi->mirror = mir;
        mi->rate = actFramesToContactPer(p, w);
        p->actSub = 131;
        p->targetFacing = static_cast<uint16_t>(f2);
    }
    p->actState = ACT_ST_STRIKE;
}

}  // namespace

int32_t actChooseFirstTimeStrike(PlayerObject *p, int32_t A, int32_t volleyFlag)
{
    const BallObject &b = ballObject;
    First f{};
    f.p = p;
    f.A = A & 0xffff;
    f.Db = b.direction;
    f.Tt = 12 * p->tiredness;
    f.stick = hasStick();
    if (firstTimeRuledOut(f))
        return 0;
    f.w = actMotionFrames(6.0f, f.rate);
    int32_t w = f.w;
    // A high ball goes to the overhead strike or a running volley.
    if (above(p, w, 144) && volleyFlag) {
        if (actStartOverheadStrike(p) || actStartRunningVolley(p, 767) || actStartRunningVolley(p, 712) ||
            actStartRunningVolley(p, 691))
            return 1;
    }
    measureApproach(f);
    int32_t r = tryStickShortcuts(f);
    if (r >= 0)
        return r;
    if (quickStarterTook(f))
        return 1;
    if ((r = chooseFamilyByRunUp(f)) >= 0)
        return r;
    if ((r = handOverTests(f, volleyFlag)) >= 0)
        return r;
    if (d8(f.Db, f.V) <= 16 && b.predSpeed[ix(w)] > p->topSpeed + 4096) {
        f.V = turn(f.V, f.B0, 3072);
        f.W = f.V;
    }
    if (p->actState != ACT_ST_KICK && p->actState != ACT_ST_LOFT && !f.shortcutsRan && actChooseDribbleTurn(p))
        return 1;
    int32_t O1 = turn(f.T0, f.W, 6144);
    int32_t O2 = turn(f.V, O1, 8192);
    refineFamily(f);
    int32_t Z = d8(f.V, f.Db);
    if (Z > 103 && d8(f.W, f.V) <= 24 && d8(f.W, f.Db) > 103 && !dashHeld(p))
        return actTryRunStrike(p, f.A);
    chooseAimAndVariant(f, Z);
    if (quickRunUpRefused(f))
        return 0;
    // A raised ball takes the raised variant.
    if (d8(f.fa, f.B0) <= 48 && (d8(f.fa, f.Db) <= 24 || b.speed < 6144) &&
        !(!above(p, w, 48) && std::abs(b.predVert[ix(w)]) <= 1880))
        f.c = raisedBall(f.c);
    if ((r = finalAimAndFit(f)) >= 0)
        return r;
    startFirstTimeStrike(f, O2);
    return 1;
}

int32_t actTryFirstTimeStrike(PlayerObject *p)
{
    const BallObject &b = ballObject;
    if ((matchState.keeperHoldsBall && matchState.ballHolderId == p->id) || actBallOutOfReach(p))
        return 0;
    int32_t other = p->side ? 0 : 1;
    mtTeamAi.nearestTwoToPoint(other, p->posX, p->posZ, 1);
    uint8_t cid = matchState.sideChasers[other][0];
    if (cid != 0 && cid <= 22) {
        PlayerObject *C = actPlayerById(cid);
        uint32_t bd = distSqToPred(p, 0);
        uint32_t fd = distSqToPred(C, 0);
        if (owns(C)) {
            bd += 65536;
            if (d8(p->facing, C->facing) >= 96 && fd <= 0x24000u)
                return 0;
        }
        if (notOnBall(p) && fd < bd) {
            int32_t toP = mtAngleTo(C->posX, C->posZ, p->posX, p->posZ);
            if (d8(C->facing, toP) <= 64 && d8(p->facing, C->facing) <= 48)
                return 0;
        }
    }
    if (!actReadyForBall(p))
        return 0;
    if (b.contactKind != 12 && actChooseFirstTimeStrike(p, p->ballAngle, 0))
        return 1;
    if (otherOwns(p) && distSqToPred(actPlayerById(matchState.ballOwnerId), 0) < 0x51000u)
        return 0;
    bool s = hasStick() && d8(p->heading, mtPlayerFacingOctant(p)) <= 64;
    if (!s && (p->speed <= 4352 - 12 * p->tiredness || d8(p->facing, p->heading) > 32))
        return actTryRunStrike(p, p->ballAngle);
    if (actTryRunningVolley(p, s ? 1 : 0))
        return 1;
    return actTryRunStrike(p, p->ballAngle);
}
