// The strike on the run: the general chooser of a strike at a ball that
// arrives while the player runs or stands.  It tries the contact frames 6, 8
// and 10 motion frames ahead; at each the ball's height there picks a family
// (volleys, the high volley 763, the ground strikes 772, or the low strikes),
// whose candidates are tested with the contact-motion fit and the first that
// fits is started in the strike state 14.
#include "prg/match/strike/act_strike_inl.h"
#include "prg/match/core/act_states.h"

using namespace sk;

namespace {

// The once-per-handler mark of the chooser in the dispatcher's scratch word.
enum : uint32_t { RUN_STRIKE_ASKED = 1 };

// The members up to kickState are filled once, before the frame loop of actTryRunStrike. The rest
// are rewritten for each contact frame, and the family functions read them, so aimFor and the
// choice of fam must come first.
struct Run {
    PlayerObject *p;
    float rate;
    // R is the reverse of the ball's direction and Tt is twelve times the tiredness. S0 is the
    // player's speed on entry, kept because starting a strike can overwrite p->speed.
    int32_t a, R, S0, oppD, Tt;
    bool kickState;
    // Per contact frame.
    int32_t i, w, v, Aw, t, Y, Z, dZ, fam, same;
};

int32_t o(const PlayerObject *p, int32_t x) { return side(x, p->facing); }
// Tiredness lowers a speed threshold, so a tired player counts as running fast at a lower speed.
// With tiredness 20, Tt is 240 and a threshold of 5120 becomes 4880.
int32_t Tn(const Run &r, int32_t n) { return n - r.Tt; }
// Only a result of exactly 1 counts as a fit. The start frame plus the motion frames should reach
// cf, as in the start 4, 6 ahead, contact 10 of the first pass.
bool fit(const Run &r, int32_t m, int32_t aim, int32_t ref, int32_t mirror, int32_t start, int32_t frame, int32_t cf)
{
    return actContactMotionFits(r.p, static_cast<uint16_t>(m), static_cast<uint16_t>(aim), ref, mirror, start, frame,
                                cf, r.rate, r.same) == 1;
}
// Call this after the clip has been started, because the blend is applied to the running motion.
void finishStart(Run &r, int32_t sub, int32_t blend)
{
    PlayerObject *p = r.p;
    actSetPendingAfterTouch(p);
    motBlendSelf(p->motion.get(), blend);
    p->ballTouchState = 3;
    // The goal is the size of the speed change since entry, whichever way it went: from 5000 down
    // to 4200 gives 800.
    p->act.runSpeedGoal = std::abs(r.S0 - p->speed);
    p->actState = ACT_ST_STRIKE;
    p->actSub = static_cast<uint16_t>(sub);
}

// Steps 14 and 21: a kick state's standing volley 789/792 at frame 2.
int32_t standingVolley(Run &r, int32_t m, int32_t mirror)
{
    PlayerObject *p = r.p;
    int32_t aim = turn(r.R, r.Z, 4096);
    // The fit runs at the motion table's own time step, not the playing
    // clip's rate (half for the half-rate clips).
    float step = motTimeStep;
    // A failed fit returns 0 and not -1, so the frame loop ends here and no later contact frame is
    // tried. The clip starts at frame 4 and meets the ball 2 frames on, at 6.
    if (actContactMotionFits(p, static_cast<uint16_t>(m), static_cast<uint16_t>(aim), p->speed * 9 / 10, mirror, 4, 2,
                             6, step, r.same) != 1)
        return 0;
    MotionInstance *mi = p->motion.get();
    motStart(mi, static_cast<uint16_t>(m), 4.0f);
    mi->mirror = static_cast<uint8_t>(mirror ? 1 : 0);
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, aim, 2));
    // The player takes the heading and speed left in matchState by the fit, so these reads must
    // follow it with no other planning call between. The aim itself goes only into targetFacing.
    p->heading = matchState.planHeading;
    p->speed = matchState.planSpeed;
    p->targetFacing = static_cast<uint16_t>(aim);
    actSetPendingAfterTouch(p);
    motBlendSelf(mi, 2);
    mi->rate = actFramesToContactPer(p, 2);
    p->ballTouchState = 3;
    p->actState = ACT_ST_STRIKE;
    p->actSub = 19;
    return 1;
}

// Steps 14-17: the volley family.  1 started, 0 refused (return 0), -1 skip the frame.
int32_t volleyFamily(Run &r)
{
    PlayerObject *p = r.p;
    const BallObject &b = ballObject;
    // Later frames are passed over with -1. The loop then picks a family afresh by height, and
    // another family may still start at 8 or 10.
    if (r.i != 6)
        return -1;
    if (r.kickState)
        return standingVolley(r, above(p, 2, 288) ? 792 : 789, o(p, turn(r.R, r.Z, 4096)));
    // This test comes after the kick states, so a kicker who owns the ball still reaches the
    // standing volley above.
    if (owns(p))
        return -1;
    int32_t ob = o(p, b.direction);
    int32_t w = r.w;
    if (ob == o(p, p->heading) && actSideStrikeOk(p, r.a) &&
        actStartSideFootKick(p, r.fam, r.Z, r.Z, ob, w, r.S0, 6, r.same))
        return 1;
    // Once this branch is entered nothing below is tried. It ends in a first touch, a directed
    // strike or 0, and 0 also stops the whole chooser.
    if (actCanReturnBall(p, r.a, r.Z, r.dZ, w)) {
        if (actStartFirstTouch(p, r.Y, d8(r.Y, r.R)))
            return 1;
        return actStartDirectedStrike(p, r.fam, r.Z, r.Z, r.a, r.t, ob, w, r.S0, 6, r.same) ? 1 : 0;
    }
    if (actTurnShotAllowed(p, p->facing, r.a) &&
        actStartAimedSideVolley(p, r.fam, r.Z, p->facing, r.a, r.t, ob, w, r.S0, 6, r.same))
        return 1;
    int32_t fam = r.fam;
    int32_t m = actMotionMirrorCloser(p, static_cast<uint16_t>(fam), 0, static_cast<uint16_t>(r.Z), w);
    // A ball whose signed vertical speed outweighs its ground speed by more than a fifth turns 726
    // into 732: with a predicted speed of 1000, 1300 passes (1200 < 1300) and 1100 does not.
    if (fam == 726 && b.predSpeed[ix(w)] * 12 / 10 < b.predVert[ix(w)])
        fam = 732;
    // A fast player running the way he faces gets a running clip instead. The mirror m was chosen
    // for the earlier number and is kept.
    if (p->speed > Tn(r, 5120) && d8(p->facing, p->heading) <= 32)
        fam = fam == 731 ? MOT_ID_TRAP_TURN : actCloserHeightMotion(p, predY(w), 730, 736);
    if (!fit(r, fam, r.Z, p->speed * 9 / 10, m, 4, w, 10))
        return actStartDeflection(p) ? 1 : -1;
    // Two capped turns open the body to the incoming ball: the first moves the facing up to 8192
    // toward R, the second holds it within 8192 of R. With R at 0, a facing of 20000 goes to 11808
    // and then 8192, while 12000 goes to 3808 and stays there.
    if (fam == 726 || fam == 731 || fam == 732 || fam == 760) {
        p->facing = turn(p->facing, r.R, 8192);
        p->facing = turn(r.R, p->facing, 8192);
    }
    // 492 uses the fit already made for 731 or 732. It has no entry in the runForm choice below,
    // so it is not replaced again.
    if ((fam == 731 || fam == 732) && p->speed < Tn(r, 4352) && actAbility(p, 5, 14, 40) > 80)
        fam = 492;
    // The heading must be saved before motTurnToward, since the running form below is allowed only
    // if that turn changed the heading by no more than 32.
    uint16_t before = p->heading;
    motTurnToward(p, static_cast<uint16_t>(r.Z));
    startTimed(p, fam, 4, w, m);
    p->targetFacing = static_cast<uint16_t>(r.Z);
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, r.Z, w));
    actAimContactAtBall(p, static_cast<uint16_t>(r.Z), 0, w, 0);
    int32_t runForm = fam == 726 || fam == 760 ? 730 : fam == 731 ? 695 : fam == 732 ? 736 : 0;
    if (runForm && p->speed > 3072 && d8(p->heading, before) <= 32 && d8(p->targetFacing, p->heading) <= 32) {
        fam = runForm;
        // The clip is started a second time under its new number, so the contact has to be aimed
        // again as well.
        startTimed(p, fam, 4, w, m);
        actAimContactAtBall(p, static_cast<uint16_t>(r.Z), 0, w, 0);
    }
    finishStart(r, fam == MOT_ID_TRAP_TURN ? 8 : 17, 3);
    return 1;
}

// Steps 18-20: the high volley 763 (457, 764, 765).
int32_t highVolley(Run &r)
{
    PlayerObject *p = r.p;
    const BallObject &b = ballObject;
    int32_t Db = b.direction;
    // oppD is a squared distance: 0x10000 is 256 squared, so an opponent nearer than 256 rules out
    // the high volley.
    if (p->actState == ACT_ST_RUN_ON || p->actState == ACT_ST_RUN_ON_SHOT || r.oppD < 0x10000)
        return -1;
    if (b.speed + p->speed < 8704 && (d8(p->heading, Db) <= 96 || d8(r.Z, Db) <= 80))
        return -1;
    if (d8(r.Z, Db) <= 64 && d8(r.t, Db) <= 64)
        return -1;
    // The check above has refused the case where both angles lie within 64 of the ball's
    // direction. If Z is too close to it, t is therefore known to be more than 64 away.
    int32_t aim = d8(r.Z, Db) > 64 ? r.Z : r.t;
    int32_t m, mirror;
    // A small turn, an aim near the ball's line or a slow ball takes 763 or its running form 457.
    // Otherwise 764 is used, with its aim held within 5824 of the facing.
    if (r.dZ < 0x2000 || d8(aim, r.R) <= 47 || b.speed <= 8192) {
        if (d8(aim, p->facing) > 63)
            return -1;
        m = p->speed > Tn(r, 5376) && d8(p->facing, p->heading) <= 32 ? 457 : 763;
        mirror = actMotionMirrorCloser(p, static_cast<uint16_t>(m), 0, static_cast<uint16_t>(aim), r.w);
    } else {
        aim = turn(p->facing, r.Z, 5824);
        m = 764;
        mirror = o(p, r.Z);
    }
    if (!fit(r, m, aim, p->speed * 8 / 10, mirror, r.v, r.w, 10))
        return -1;
    // The plan of the fit just made is read here. If it sends a moving player 80 or more away from
    // the aim, 765 replaces 763 and needs its own fit before anything is started.
    if (m == 763 && d8(aim, matchState.planHeading) >= 80 && matchState.planSpeed > 2048) {
        m = 765;
        if (!fit(r, m, aim, p->speed * 8 / 10, mirror, r.v, r.w, 10))
            return -1;
    }
    startTimed(p, m, r.v, r.w, mirror);
    int32_t e = 0;
    need(p, m, aim, mirror, r.w, &e);
    // need hands back an angle in e. When it is more than 3 away from the heading, the aim is bent
    // with a limit of 4096, and targetFacing, turnStep and the contact must all use the bent
    // value.
    if (d8(e, p->heading) > 3)
        aim = actBendTowardHeading(p, e, aim, 4096) & 0xffff;
    p->targetFacing = static_cast<uint16_t>(aim);
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, aim, r.w));
    actAimContactAtBall(p, static_cast<uint16_t>(aim), 0, r.w, 0);
    finishStart(r, m == 457 ? 160 : 21, 4);
    return 1;
}

// Steps 21-24: the ground strikes of family 772.
int32_t groundFamily(Run &r)
{
    PlayerObject *p = r.p;
    if (r.i == 10)
        return -1;
    // Here the volley is always 792 and keeps the mirror of the clip now playing, unlike the
    // volley family, which works out a side from the aim.
    if (r.kickState)
        return standingVolley(r, 792, p->motion->mirror);
    int32_t g = actChooseGroundStrike(p, r.a, r.Z, r.Z, r.w, r.oppD, 1);
    // The chosen heading and mirror are copied before the fit, because planHeading is also where
    // standingVolley finds the result of a fit.
    int32_t G = matchState.planHeading, gm = matchState.planMirror;
    bool ok = g != 0 && fit(r, g, G, p->speed * 9 / 10, gm, r.v, r.w, 10);
    if (!ok) {
        // The second try starts from the heading planned by the first if that found a strike which
        // did not fit, and from Z if it found none.
        int32_t Z2 = g != 0 ? G : r.Z;
        g = actChooseGroundStrike(p, r.a, Z2, r.Z, r.w, r.oppD, 0);
        G = matchState.planHeading;
        gm = matchState.planMirror;
        if (g == 0 || !fit(r, g, G, p->speed * 9 / 10, gm, r.v, r.w, 10))
            return -1;
    }
    // Larger y is lower. With the contact point at -100, a ball at -50 is more than 40 below it
    // and takes 499, one at -150 takes 948, and anything from -140 to -60 keeps 772.
    if (g == 772) {
        float cy = contactY(p, 772), y = predY(r.w);
        if (y > cy + 40.0f)
            g = 499;
        else if (y < cy - 40.0f)
            g = 948;
    }
    if (g == 772 || g == 499 || g == 948 || (g >= 773 && g <= 775) || g == 779)
        p->facing = turn(p->facing, r.R, 8192);
    startTimed(p, g, r.v, r.w, gm);
    p->targetFacing = static_cast<uint16_t>(G);
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, G, r.w));
    actAimContactAtBall(p, static_cast<uint16_t>(G), 0, r.w, 0);
    int32_t dA = d16(r.Z, p->heading);
    // 499 and 948 are left out, so a strike just corrected for height is not swapped again.
    if (g == 772 || g == 775 || g == 779) {
        int32_t sp = p->speed, rep = 0, mir = 0, aim = G;
        // The order of the branches settles overlaps. At speed 4000 an angle dA of 0x6400 gives
        // 777, although the next test would also accept it, and 0x7000 gives 761. An angle of
        // 0x2800 matches none and keeps g.
        if (sp > 2048 && dA >= 0x3000 && dA <= 0x6800) {
            rep = sp <= 3072 ? 778 : 777;
            mir = side(p->heading, G);
        } else if (dA >= 0x6000 && sp > 3072) {
            rep = 761;
            mir = actMotionMirrorCloser(p, 761, 0, static_cast<uint16_t>(G), r.w);
        } else if (sp > Tn(r, 4352) && dA <= 0x2000) {
            rep = 771;
            aim = r.Aw;
            mir = side(r.a, r.Aw);
        } else if (sp > 3072 && dA <= 0x2000) {
            rep = 762;
            mir = side(r.a, r.Aw);
        }
        if (rep) {
            // The replacement clip enters at the time the first one had reached, so the frames
            // left before contact stay the same. The time must be read before motStart.
            float now = p->motion->time;
            MotionInstance *mi = p->motion.get();
            motStart(mi, static_cast<uint16_t>(rep), now);
            mi->mirror = static_cast<uint8_t>(mir);
            mi->rate = actFramesToContactPer(p, r.w);
            if (rep == 771 || rep == 762) {
                p->targetFacing = static_cast<uint16_t>(aim);
                // The divisor is kept at 1 or more, so a contact zero motion frames away cannot
                // divide by zero.
                p->turnStep = static_cast<uint16_t>(d16(p->facing, aim) / (r.w > 0 ? r.w : 1));
            }
            actAimContactAtBall(p, static_cast<uint16_t>(aim), 0, r.w, 0);
            g = rep;
        }
    }
    p->motion->rate = actFramesToContactPer(p, r.w);
    int32_t sub = 19, blend = 4;
    // g may by now be a replacement: 771 gets 8, while 761, 762, 777 and 778 keep 19.
    if (g == 756 || g == 771)
        sub = 8;
    else if (g == 769 || g == 944 || g == 945)
        sub = 160, blend = 5;
    else if (g == 773 || g == 774 || g == 776)
        sub = 20;
    finishStart(r, sub, blend);
    return 1;
}

// Steps 25-31: the side, body and running strikes of the other families.
int32_t lowFamily(Run &r)
{
    PlayerObject *p = r.p;
    const BallObject &b = ballObject;
    int32_t Db = b.direction, w = r.w, k = ix(w);
    if (r.i != 6)
        return -1;
    // The ball must have some pace, either more than 1503 vertically or more than 1024 predicted,
    // and the aim must lie within 79 of the evading angle.
    if (!(std::abs(b.predVert[k]) > 1503 || b.predSpeed[k] > 1024) || owns(p) ||
        d8(r.Z, actEvadeAngle(p, r.Z, 0x40000)) > 79)
        return -1;
    bool stick = hasStick();
    int32_t Y = stick ? r.Y : r.Z;
    if (d8(r.a, Db) > 79 && d8(p->facing, Y) > 31 && actStartFirstTouch(p, Y, d8(Y, r.R)))
        return 1;
    if (stick && b.speed >= 5120 && d8(r.a, Db) > 111 && (matchState.touchCount > 39 || !actLastTouchNotOwnSide(p)) &&
        !(d8(Y, r.R) > 96 && std::abs(b.predVert[k]) > 3007))
        return -1;
    // 26. Side strike.
    int32_t s = r.Z;
    // F is the facing handed to actStrikeStart. The tries below share it, so a later one begins
    // with the value an earlier one left.
    int32_t F = p->facing;
    int32_t ob = o(p, Db);
    if (ob == o(p, p->heading) && actSideStrikeOk(p, r.a)) {
        int32_t m, aim;
        if (r.fam == 689 && !stick) {
            m = 744, aim = p->facing;
        } else if (r.fam == 689) {
            // The body is set 0x3000 (67.5 degrees) off its facing, to the side given by ob: from
            // 0x4000 it goes to 0x7000 when ob is 0 and to 0x1000 otherwise. The choice between
            // 742 and the others is measured from there.
            F = (ob ? p->facing - 0x3000 : p->facing + 0x3000) & 0xffff;
            if (d8(F, r.Z) <= 40)
                m = 742, aim = turn(p->facing, r.Z, 3640);
            else if (d8(r.Z, p->facing) <= 16)
                m = 740, aim = p->facing;
            else
                m = 741, aim = turn(p->facing, r.Z, 9216);
        } else if (!stick) {
            m = 754, aim = p->facing;
        } else if (d8(r.Z, p->facing) <= 16) {
            m = 747, aim = p->facing;
        } else {
            m = 748, aim = (p->facing + (ob ? 1638 : -1638)) & 0xffff;
        }
        if (fit(r, m, aim, p->speed * 9 / 10, ob, 4, w, 10))
            return actStrikeStart(aim, w, p, m, F, 6, ob, r.S0);
        // The aim of a side strike that did not fit is carried on as the starting aim of the body
        // strike.
        s = aim;
    }
    // 27-28. Body strike.
    int32_t aimT = r.Z;
    if (p->speed >= Tn(r, 5888) && d8(p->facing, p->heading) <= 32 && d8(Db, p->heading) <= 32 &&
        side(r.a, p->facing) != side(r.Z, p->facing))
        aimT = p->facing;
    int32_t o2 = side(r.a, aimT);
    if (actTurnShotAllowed(p, aimT, r.a)) {
        int32_t bm = actChooseBodyStrike(p, w);
        if (((b.speed > 10240 && p->speed < b.speed) || p->topSpeed < b.predSpeed[k]) &&
            (d8(Db, aimT) <= 32 || b.vertSpeed < -3008.0f))
            bm = 724;
        bool ok;
        if (bm >= 723 && bm <= 725) {
            F = turn(Db, r.a, 6144);
            // s0 keeps the aim from before the clamp to F, since the test against the ball's
            // direction needs the original. An original aim 40 away fails for 724, which needs
            // more than 48, but passes for 723, which needs more than 16.
            int32_t s0 = s;
            s = turn(F, s, 2048);
            ok = d8(s0, Db) > (bm == 724 ? 48 : 16) && fit(r, bm, s, p->speed, o2, 4, w, 10);
        } else {
            ok = fit(r, bm, s, p->speed * 9 / 10, o2, 4, w, 10);
        }
        if (ok)
            return actStrikeStart(s, w, p, bm, F, 6, o2, r.S0);
    }
    // 29-30. Running strike.
    int32_t aimB = r.Z, km = r.fam, mirror = o2;
    bool running = d8(p->facing, p->heading) <= 32 && p->speed > Tn(r, 4352);
    if (running) {
        aimB = p->heading;
        km = below(p, w, 48) ? 695 : 693;
        if (p->speed > Tn(r, 3328)) {
            // A running player gives up this frame while dash is held.
            if (dashHeld(p))
                return -1;
            if (stick && d8(mtPlayerFacingOctant(p), p->facing) <= 32 && d8(Db, r.a) <= 48)
                return -1;
        }
    }
    int32_t aimC = turn(p->facing, aimB, 15360);
    // 693 and 695 keep the side worked out for the body strike; the other clips get a mirror from
    // the closer contact.
    if (km != 693 && km != 695)
        mirror = actMotionMirrorCloser(p, static_cast<uint16_t>(km), 0, static_cast<uint16_t>(aimC), w);
    int32_t ref;
    if (km == 689) {
        if (d16(p->facing, aimC) > 0x2fff)
            return -1;
        if (p->runGait == 5)
            km = 575;
        else if (std::abs(b.predVert[k]) > 3008)
            km = 489;
        // 575 and 489 are variants of 689, so they share its lower speed reference and its limit
        // on the turn.
        ref = p->speed * 7 / 10;
    } else {
        ref = p->speed * 9 / 10;
    }
    if (fit(r, km, aimC, ref, mirror, 4, w, 10))
        return actStrikeStart(aimC, w, p, km, F, 6, mirror, r.S0);
    return actStartDeflection(p) ? 1 : -1;
}

// Step 10: the aim of the strike at this contact frame.
void aimFor(Run &r)
{
    PlayerObject *p = r.p;
    int32_t Db = ballObject.direction;
    // t starts as the angle to the ball's predicted place. It becomes R for a ball coming almost
    // straight at the player, and the test below has the last word when a is within 16 of R.
    r.t = r.Aw;
    if (d8(r.Aw, Db) > 111 && d8(r.a, Db) > 111)
        r.t = r.R;
    if (d8(r.a, r.R) <= 16)
        r.t = d8(r.a, p->facing) <= 16 ? p->facing : turn(r.R, r.a, 2048);
    r.Y = mtPlayerFacing(p) & 0xffff;
    int32_t Z = turn(r.t, r.Y, 20480);
    // On his own goal line: his x as it is, a fraction beyond -12953 counts.
    float sigma = p->side ? -1.0f : 1.0f;
    // sigma flips x by side, so one comparison serves both ends: for a player with side set, x =
    // 13000 becomes -13000 and passes.
    if (std::fabs(p->posZ) <= 963.0f && sigma * p->posX < -12953.0f)
        Z = p->aimDir;
    // The order of these steps matters. The aim is first held within 22528 (123.75 degrees) of the
    // facing, a straight runner's heading may then replace it, and for an oncoming ball the limit
    // around R applies last.
    Z = turn(p->facing, Z, 22528);
    if (p->speed > Tn(r, 4352) && d8(p->facing, p->heading) <= 16 && d8(p->facing, r.R) > 31)
        Z = p->heading;
    if (d8(r.a, Db) > 95)
        Z = turn(r.R, Z, 20480);
    r.Z = Z & 0xffff;
    r.dZ = d16(r.Z, p->facing);
}

}  // namespace

int32_t actTryRunStrike(PlayerObject *p, int32_t a)
{
    const BallObject &b = ballObject;
    // 1-2. Once per handler call; only a player who may play the ball.
    if (matchState.dispatchScratch & RUN_STRIKE_ASKED)
        return 0;
    // The mark is set before the readiness tests, so a refused call counts too and a second one in
    // the same handler returns 0 at once.
    matchState.dispatchScratch |= RUN_STRIKE_ASKED;
    if (!actReadyForBall(p) || actBallBlocked(p, 0))
        return 0;
    // 3-5.
    if (actStartOverheadStrike(p))
        return 1;
    if (below(p, 10, 144) && isLast(p))
        return 0;
    // 1638400 is 1280 squared: a ball predicted farther away than that at frame 8 is out of reach.
    if (distSqToPred(p, 8) > 1638400u)
        return 0;
    PlayerObject *c = oppChaser(p);
    uint32_t dc = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(c->posX), tI(c->posZ)));
    // An opponent nearer than the ball's predicted place and within 16 of the same direction
    // stands in the way.
    if (c != p && dc < distSqToPred(p, 2) && d8(a, mtAngleTo(p->posX, p->posZ, c->posX, c->posZ)) <= 16)
        return 0;
    Run r{};
    r.p = p;
    r.a = a & 0xffff;
    r.R = (b.direction + 0x8000) & 0xffff;
    r.S0 = p->speed;
    r.Tt = 12 * p->tiredness;
    // The cap keeps a huge unsigned distance from turning negative in int32_t, which highVolley
    // would take for an opponent close by.
    r.oppD = static_cast<int32_t>(std::min<uint32_t>(actDistSqToOpponentChaser(p), 0x7fffffffu));
    r.rate = actContactRate(p);
    r.kickState = stateIn(p, {ACT_ST_SHOOT, ACT_ST_KICK, ACT_ST_LOFT, ACT_ST_PASS, ACT_ST_CROSS, ACT_ST_FIRST_TIME, 25,
                              ACT_ST_HIGH_BALL, ACT_ST_RUN_ON, ACT_ST_KEEPER_FIRST_TIME});
    // Height is negative upward. A ball above 512 + h544 is passed over for this frame; one
    // between h544 and that is allowed only if its z eight frames later is at least 8729 from the
    // centre.
    int32_t h544 = actScaleByHeight(p, 544);
    for (int32_t i = 6; i <= 10; i += 2) {
        r.i = i;
        r.w = actMotionFrames(static_cast<float>(i), r.rate);
        // The clip starts at frame 4, 2 or 0, so that its contact frame 10 falls 6, 8 or 10 frames
        // ahead.
        r.v = 10 - i;
        // 8.
        if (p->actState == ACT_ST_FREE_RUN && p->actSub == 33 && i != 6 && p->act.shotMemoryFrames != 0)
            return 0;
        if (p->actState == ACT_ST_LOOSE_BALL && p->act.shotMemoryFrames != 0 && d8(p->facing, b.direction) <= 48)
            return 0;
        // 9. Too high at this frame.
        if (predY(r.w) < static_cast<float>(-512 - h544) ||
            (predY(r.w) < static_cast<float>(-h544) && std::fabs(b.predZ[ix(r.w + 8)]) < 8729.0f))
            continue;
        r.Aw = angleToPred(p, r.w);
        aimFor(r);
        // 11. The ball runs away along the aim.
        if (b.speed > Tn(r, 6400) && d8(r.a, b.direction) <= 32 && d8(r.Z, b.direction) <= 32)
            continue;
        r.fam = actChooseVolleyByHeight(p, r.w);
        // Records whether the next motion frame would still choose the same family; the fit tests
        // receive it.
        r.same = actChooseVolleyByHeight(p, r.w + 1) == r.fam ? 1 : 0;
        int32_t res;
        if (r.fam == 726 || r.fam == 731 || r.fam == 732 || r.fam == 760)
            res = volleyFamily(r);
        else if (r.fam == 763)
            res = highVolley(r);
        else if (r.fam == 772)
            res = groundFamily(r);
        else
            res = lowFamily(r);
        // Only -1 moves on to the next frame; 0 ends the search as firmly as 1.
        if (res >= 0)
            return res;
    }
    return 0;
}
