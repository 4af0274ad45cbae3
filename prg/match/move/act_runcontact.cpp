// The kicks on the run whose contact at clip frame 16 meets the ball's
// predicted position, each started at the latest clip frame (the soonest
// contact) whose contact plan fits: the plain kick (motion 609 for a slow
// runner, else 13 or 14), the turning kick (210, 965, 248, 967, 978) and the
// angled kick (228, 875, 11, 12, with the low contact as its first try); and
// the bounded lift spread of the strike kicks.
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// The loop runs the start frame f from 6 down to 0 in steps of 2 and takes the first frame whose
// contact plan is accepted. A rejected frame leaves the player's motion, facing target and rate
// unwritten here, so on 0 the caller can still try another kick.
int32_t actStartRunContact(PlayerObject *p, int32_t dir, int32_t mirror, int32_t cap)
{
    float rate = actContactRate(p);
    uint16_t aim = static_cast<uint16_t>(dir);
    for (int32_t f = 6; f >= 0; f -= 2) {
        // Contact sits at clip frame 16, so n is the time left to play from f: f = 6 leaves 10
        // clip frames at this rate, f = 0 leaves 16.
        int32_t n = actMotionFrames(static_cast<float>(16 - f), rate);
        uint16_t motion;
        int32_t planCap = cap;
        // The limit for a slow runner falls with tiredness: 5376 when fresh, 4176 at tiredness
        // 100. His plan also gets a speed cap lower by 1024.
        if (p->speed < 5376 - 12 * p->tiredness) {
            motion = 609;
            planCap = cap - 1024;
        } else {
            // Motion 14 is taken without a fit test of its own; the contact plan below is what can
            // still reject it.
            motion = actRunningContactFits(p, MOT_ID_PAD_SHORT_PASS, f, aim, mirror, n, rate)
                         ? MOT_ID_PAD_SHORT_PASS : 14;
        }
        if (!actPlanContactMotion(p, motion, mirror, f, n, aim, planCap, rate))
            continue;
        MotionInstance *m = p->motion.get();
        motStart(m, motion, static_cast<float>(f));
        m->mirror = static_cast<uint8_t>(mirror ? 1 : 0);
        m->rate = actFramesToContactPer(p, n);
        actAimContactAtBall(p, aim, 0, n, 0);
        motBlendSelf(m, 6);
        p->targetFacing = aim;
        return 1;
    }
    return 0;
}

namespace {

// Bit 21 of ability word 7, so 0 or 1, which lets callers compare it with a mirror flag or a turn
// side.
int32_t footOf(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1u); }
int32_t weakFootOf(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 7) >> 26) & 7u); }
int32_t signOf(int32_t m) { return m ? -1 : 1; }
// The start of a turning or angled kick once its plan is accepted.
void startTurned(PlayerObject *p, uint16_t motion, int32_t f, int32_t n, int32_t mirror, uint16_t c)
{
    MotionInstance *m = p->motion.get();
    motStart(m, motion, static_cast<float>(f));
    m->mirror = static_cast<uint8_t>(mirror ? 1 : 0);
    m->rate = actFramesToContactPer(p, n);
    // The change to heading c is spread over the n frames before contact.
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, c, n));
    actAimContactAtBall(p, c, 0, n, 0);
    motBlendSelf(m, 4);
    p->targetFacing = c;
}

}  // namespace

// Picks clip, mirror and contact heading from the angle between dir and aim and from whether the
// turn side s equals the foot bit v. Fallback clips get no fit test and rely on the contact plan.
// The fourth argument is ignored.
int32_t actStartRunContactTurn(PlayerObject *p, int32_t dir, int32_t aim, int32_t, int32_t cap)
{
    float rate = actContactRate(p);
    int32_t e = mtAngleDiff8(dir, aim);
    // s is 1 when aim lies on the lower side of dir, and signOf(1) is -1, so every offset below
    // moves c from dir toward aim. With dir 20000 and aim 12000 the difference is 8000, s is 1 and
    // c comes out below 20000.
    int32_t s = static_cast<uint16_t>(dir - aim) <= 32768 ? 1 : 0;
    int32_t v = footOf(p);
    for (int32_t f = 6; f >= 0; f -= 2) {
        int32_t n = actMotionFrames(static_cast<float>(16 - f), rate);
        int32_t c, mirror;
        uint16_t motion;
        if (e <= 8 || (v == s && e < 18)) {
            c = dir;
            motion = actRunningContactFits(p, 210, f, static_cast<uint16_t>(dir), v, n, rate) ? 210 : 965;
            mirror = v;
        } else if (v == s) {
            // The clip's turn is scaled by e / 32: e = 24 takes three quarters of it, e = 32 all
            // of it.
            c = dir + signOf(s) * (e * actTurnToContact(248, 90) / 32);
            motion = 248;
            mirror = s;
            if (!actRunningContactFits(p, 248, f, static_cast<uint16_t>(c), s, n, rate)) {
                c = dir + signOf(s) * (e * actTurnToContact(967, 45) / 32);
                motion = 967;
            }
        } else {
            c = dir + signOf(s) * (e * actTurnToContact(978, 45) / 32);
            motion = 978;
            mirror = v;
            if (!actRunningContactFits(p, 978, f, static_cast<uint16_t>(c), v, n, rate)) {
                if (e < 16) {
                    c = dir + signOf(s) * 2048;
                    motion = 965;
                } else {
                    c = dir + signOf(s) * (e * actTurnToContact(967, 45) / 32);
                    motion = 967;
                    mirror = s;
                }
            }
        }
        uint16_t cc = static_cast<uint16_t>(c);
        if (!actPlanContactMotion(p, motion, mirror, f, n, cc, cap, rate))
            continue;
        startTurned(p, motion, f, n, mirror, cc);
        // Facing goes straight to dir, then the turn step is worked out again, replacing the one
        // startTurned stored before this change.
        p->facing = static_cast<uint16_t>(dir);
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, cc, n));
        return 1;
    }
    return 0;
}

// Returns 2 when the low contact started, 1 for an angled kick and 0 for neither, so callers can
// tell the two kicks apart. Start frames go down one at a time here.
int32_t actStartRunContactAngled(PlayerObject *p, int32_t dir, int32_t aim, int32_t turn, int32_t mirror, int32_t cap,
                                 int32_t range)
{
    float rate = actContactRate(p);
    int32_t v = footOf(p), wf = weakFootOf(p);
    // Outside the cross state this is true; in it the player needs an ability value of at least 85
    // and a weak-foot field of at most 2.
    bool strongEnough = p->actState != ACT_ST_CROSS || (actAbility(p, 5, 14, 40) >= 85 && wf <= 2);
    bool lowGate = turn <= 12288 && strongEnough && mirror != v && wf <= 4;
    for (int32_t f = 6; f >= 0; --f) {
        if (lowGate) {
            if (f == 6 && actTryLowContact(p, dir, aim, mirror, cap, range))
                return 2;
            // A ball owner with a weak-foot field of 0 to 2 who passes the low gate skips every
            // start frame, so after a failed low contact the result is 0.
            if (matchState.ballOwnerId == p->id && wf <= 2)
                continue;
        }
        int32_t n = actMotionFrames(static_cast<float>(16 - f), rate);
        int32_t w = mtAngleDiff8(dir, p->aimDir);
        uint16_t motion;
        int32_t c;
        if (p->motionNote == 309 && p->actState == ACT_ST_SHOOT && p->act.shotStyle == 1 &&
            p->motion->mirror == mirror && w >= 48 && w <= 80) {
            motion = 228;
            c = mtAngleTurnToward(dir, matchState.planHeading, 6144);
        } else {
            int32_t T;
            if (turn >= 10240) {
                motion = 875;
                T = actMotionTurnRate(875, 16, 90) & 0xffff;
            } else {
                motion = 11;
                T = actMotionTurnRate(11, 16, 60) & 0xffff;
            }
            c = dir + signOf(mirror) * T;
            if (!actRunningContactFits(p, 875, f, static_cast<uint16_t>(dir), mirror, n, rate)) {
                motion = 12;
                // The turn is scaled down for motion 12: 16384 gives 8736, 8192 gives 4368.
                c = dir + signOf(mirror) * (turn * 8736 / 16384);
            }
        }
        uint16_t cc = static_cast<uint16_t>(c);
        if (!actPlanContactMotion(p, motion, mirror, f, n, cc, cap, rate))
            continue;
        startTurned(p, motion, f, n, mirror, cc);
        return 1;
    }
    return 0;
}

int32_t actElevationSpreadSmall(const PlayerObject *p, int32_t n)
{
    // The size of n is held to 48 whatever its sign: -60 counts as 48, -20 as 20.
    int32_t a = n < 0 ? -n : n;
    return actElevationSpread(p, a < 48 ? a : 48, 1);
}
