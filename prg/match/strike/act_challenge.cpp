// Challenges between players: whether the nearest opponent's contact knocks,
// turns or tackles a runner, whether a duel's slide meets its man, the
// shoulder charge and bump, the knock by kind, and the fast ball striking a
// player's upper body.  Each ends in a knock reaction (state 16) or a fall
// (state 20), sometimes followed by the foul check.
#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/act/act_body_inl.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

int32_t chBalance(const PlayerObject *p) { return actAbility(p, 1, 18, 50); }
// Takes 12 off for each point of tiredness, so a speed threshold drops as the man tires: 4864
// becomes 4624 at tiredness 20.
int32_t chT(const PlayerObject *p, int32_t n) { return n - 12 * p->tiredness; }
int16_t chPct(int32_t v) { return static_cast<int16_t>(v); }
MotionInstance *chMi(PlayerObject *p) { return p->motion.get(); }
// Notes the contact while actState and actSub still hold their old values, then overwrites both.
// It starts no motion; a caller that wants one starts it itself.
void chEnter(PlayerObject *p, int32_t sub)
{
    actNoteContactVictim(p);
    p->actState = ACT_ST_KNOCKED;
    p->actSub = static_cast<uint16_t>(sub);
}
// A reaction motion started from `frame` with a 4-frame blend in state 16.
void chReact(PlayerObject *p, uint16_t motion, float frame, int32_t sub, int32_t blend = 4)
{
    motStart(chMi(p), motion, frame);
    chEnter(p, sub);
    motBlendSelf(chMi(p), blend);
    p->ballTouchState = 3;
}

int32_t chTackle(PlayerObject *c, PlayerObject *p)
{
    actTackleImpact(c, p, 0);
    return 1;
}

}  // namespace

// Gives 0 outside a ball action, 2 for kick sub-state 90 alone and 1 for the rest.
// actSlideTackleContact only tests for non-zero.
int32_t actInBallAction(const PlayerObject *p)
{
    uint16_t sub = p->actSub;
    switch (p->actState) {
    case ACT_ST_DRIBBLE: return sub == 24 ? 1 : 0;
    case ACT_ST_KICK:
        if (sub == 0 || sub == 1 || sub == 82 || (sub >= 128 && sub <= 130))
            return 0;
        return sub == 90 ? 2 : 1;
    case ACT_ST_PASS: return sub <= 2 || sub == 8 ? 0 : 1;
    default: return 0;
    }
}

// Returns 1 once p has been put into a reaction, 0 when he rides the contact. A random draw is
// made only if the tests before it let the code get that far, so reordering tests changes the
// sequence of draws.
int32_t actChallengeByNearest(PlayerObject *p)
{
    uint32_t dist = actNearestOpponentDistSqAt(p, p->posX, p->posZ);
    PlayerObject *c = actPlayerById(matchState.sideChasers[p->side ? 0 : 1][0]);
    if (p->turningFrames != 0 || actIgnoresBallHit(p) || mtPlayerHasPad(p))
        return 0;
    if (matchState.ballOwnerId == p->id && mtRandomPercent(chPct(chBalance(p) + 20)))
        return 0;
    // 16384 is 128 squared, so the men must be closer than 128 units, and at least one must reach
    // the threshold, which uses p's tiredness for both.
    if (p->motion->motionId == MOT_ID_ACCELERATE_ONTO_BALL || dist >= 16384u ||
        (p->speed < chT(p, 4864) && c->speed < chT(p, 4864)))
        return 0;
    if (p->actState == ACT_ST_SETTLE) {
        // Balance 70 against 50 gives a roll at 50 to stay up. He is also left alone when both
        // face much the same way or the opponent is almost straight behind him.
        if (mtRandomPercent(chPct(chBalance(p) - chBalance(c) + 30)) || bdy::d8(p->facing, c->facing) <= 32 ||
            bdy::d8(bdy::angleTo(p, c), p->facing) >= 104)
            return 0;
        chEnter(p, 0);
        ActFoul f = actJudgeFoul(c, p);
        if (f.severity != 0)
            actRecordFoul(c, p, f.kind, f.severity);
        return 1;
    }
    if (mtRandomPercent(chPct(chBalance(p) - chBalance(c) + 50)))
        return 0;
    uint16_t m = p->motion->motionId;
    if (m == 9 || m == 451 || m == 677 || m == 678 || m == 953) {
        chReact(p, MOT_ID_KNOCK_SPIN, 0.0f, 10);
        return 1;
    }
    int32_t A = bdy::d8(p->facing, p->heading), W = bdy::d8(p->heading, c->heading);
    if (W <= 32 && A >= 96 && bdy::d8(p->facing, c->facing) >= 96 && c->speed >= 3840 && p->speed >= 1664)
        return chTackle(c, p);
    // Only a p running roughly sideways to his facing, with headings nearly parallel or nearly
    // opposite and a challenger at 3840 or more, skips this block.
    if (A < 32 || A > 96 || (W > 32 && W < 96) || c->speed < 3840) {
        // Above 2048 p stays up unless the challenger is within 32 of his facing, the headings
        // differ by less than 64 and the facings by more than 64.
        if (p->speed > 2048 && !(bdy::d8(p->facing, bdy::angleTo(p, c)) <= 32 && bdy::d8(p->heading, c->heading) < 64 &&
                                 bdy::d8(p->facing, c->facing) > 64))
            return 0;
        if (actInPenaltyZone(p) && p->speed < 3840 &&
            mtRandomPercent(chPct(actGetUpValue(p) - actAbility(c, 1, 11, 20) + 30)))
            return 0;
        uint16_t cm = c->motion->motionId;
        if ((cm == MOT_ID_KNOCK_TURN || cm == MOT_ID_TACKLED_FROM_SIDE) &&
            c->motion->mirror != bdy::side(bdy::angleTo(c, p), c->facing))
            return 0;
        if ((c->speed >= 832 && c->speed <= 1663 && bdy::d8(c->heading, c->facing) >= 32) || mtRandom(2) == 0 ||
            mtRandomPercent(chPct(chBalance(p)))) {
            actKnockByBody(c, p, 0);
            return 1;
        }
        return chTackle(c, p);
    }
    if (mtRandomPercent(chPct(chBalance(p))) && (actStaminaPercent(p) >= 50 || mtRandom(3) != 0)) {
        actKnockTurn(p);
        // Written after actKnockTurn, so this side stands whatever that call set; W picks it from
        // the angle between the two headings.
        chMi(p)->mirror = W >= 96 ? 0 : 1;
        return 1;
    }
    return chTackle(c, p);
}

// Returns 0 for no effect, 1 when v was hit and 2 when the slider s himself stumbled. Motion 45
// can only give the stumble; motion 47 can only hit v, within 224 units (50176 squared).
int32_t actSlideTackleContact(PlayerObject *s, PlayerObject *v)
{
    if (actIgnoresBallHit(v))
        return 0;
    uint16_t m = s->motion->motionId;
    float t = s->motion->time;
    if (m == 45 && t > 24.0f) {
        if (mtRandomPercent(chPct(chBalance(s) + 20)))
            return 0;
        if (mtRandom(10) == 0) {
            motStart(chMi(s), MOT_ID_KNOCK_STUMBLE, 0.0f);
            motBlendSelf(chMi(s), 4);
            s->motionSpeed = s->speed;
            chEnter(s, 6);
            return 2;
        }
        return 0;
    }
    if (m != 47 || bdy::distSq(s, v) > 50176u)
        return 0;
    if (matchState.sideDefending[s->team & 1] == 1) {
        // Needs v in a ball action and slide time from 20 up to but not including 24. The slider's
        // own balance roll then turns a full tackle with foul check into a mere stumble.
        if (mtRandom(20) < 10 && actInBallAction(v) && t >= 20.0f && t < 24.0f) {
            if (mtRandomPercent(chPct(chBalance(s)))) {
                actKnockStumbleMirror(v, bdy::side(bdy::angleTo(v, s), v->heading) ? 0 : 1);
            } else {
                actTackleImpact(s, v, 2);
                actKnockFoulCheck(v, s);
            }
            return 1;
        }
        return 0;
    }
    if (mtRandom(20) < 3 && t >= 26.0f && t < 30.0f && bdy::d8(s->facing, bdy::angleTo(s, v)) > 55) {
        actKnockStumble(v);
        return 1;
    }
    return 0;
}

int32_t actShoulderChargeCheck(PlayerObject *p)
{
    int32_t other = p->side ? 0 : 1;
    // Must run before sideChasers is read, so that c is the man nearest to p's present position.
    mtTeamAi.nearestTwoToPoint(other, p->posX, p->posZ, 1);
    PlayerObject *c = actPlayerById(matchState.sideChasers[other][0]);
    if (p->bumped && p->speed > 3071) {
        if (mtRandom(4) != 0)
            return 0;
        // Takes the seven bits from bit 7 up, a value of 0 to 127. A word of 0x2A00 gives 84, so
        // the roll to stay up is at 64, and one time in 20 he goes down even if it succeeds.
        int32_t F = static_cast<int32_t>((actAbilityWord(p, 11) >> 7) & 0x7f);
        bool lands = !mtRandomPercent(chPct(F - 20)) || mtRandom(20) == 0;
        if (lands && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY && p->posX > -13465.0f && p->posX < 13465.0f &&
            p->posZ > -8473.0f && p->posZ < 8473.0f) {
            actKnockByBody(c, p, 0);
            return 1;
        }
        return 0;
    }
    if (p->speed > chT(p, 5888) && bdy::distSq(p, c) <= 50176u) {
        actKnockByBody(c, p, 0);
        return 1;
    }
    return 0;
}

namespace {

// Kind 1: a plain knock (reaction chosen next frame) and the foul check, or
// the bounce of a close, straight and fast runner.
void chKnockPlain(PlayerObject *h, PlayerObject *v)
{
    // The bounce needs a one-in-three draw, less than 288 units between the men, v running within
    // 32 of his facing, and speed above 2048. It skips the foul check.
    if (mtRandom(3) != 0 || bdy::distSq(h, v) > 82943u || bdy::d8(v->facing, v->heading) > 32 || v->speed <= 2048) {
        chEnter(v, 0);
        actKnockFoulCheck(v, h);
    } else {
        motStart(chMi(v), MOT_ID_HEAD_ON_BUMP, 8.0f);
        chEnter(v, 32);
    }
    motBlendSelf(chMi(v), 4);
    v->ballTouchState = 3;
}

}  // namespace

// Kinds 0, 2 and 3, and kinds without a case, give an angle a that picks the reaction: 96 and up
// spins, below 56 is a plain knock, between them a turn. Kinds 1, 4 and 5 finish in their own
// case.
void actKnockByKind(PlayerObject *h, PlayerObject *v, int32_t kind)
{
    int32_t a;
    switch (kind) {
    case 0:
    case 2: {
        int32_t limit = kind == 0 ? 4352 - 12 * h->tiredness : 1024;
        // A slow victim is judged by the direction of the blow, a fast one by his own run. With h
        // at tiredness 20 the kind 0 limit is 4112.
        a = v->speed < limit ? bdy::d8(v->facing, bdy::angleTo(h, v)) : bdy::d8(v->facing, v->heading);
        break;
    }
    case 1:
        chKnockPlain(h, v);
        return;
    case 3:
        a = bdy::d8(v->facing, bdy::angleTo(h, v));
        if (a >= 64)
            a = 64;   // straight to the turn
        break;
    case 4:
        // A victim facing the hitter is first turned away from him, by at most 8192 (45 degrees).
        // The reaction is then chosen within this call, before the blend, instead of being left to
        // the next frame.
        if (bdy::d8(v->facing, bdy::angleTo(v, h)) <= 40)
            v->facing = static_cast<uint16_t>(mtAngleTurnToward(bdy::angleTo(h, v), v->facing, 8192));
        chEnter(v, 0);
        actRecordContactFrom(v, h);
        actChooseKnockReaction(v);
        actKnockFoulCheck(v, h);
        motBlendSelf(chMi(v), 4);
        v->ballTouchState = 3;
        return;
    case 5:
        chReact(v, MOT_ID_KNOCK_SPIN, 0.0f, 10);
        return;
    default:
        a = kind;
        break;
    }
    if (a >= 96) {
        chReact(v, MOT_ID_KNOCK_SPIN, 0.0f, 10);
    } else if (a < 56) {
        chKnockPlain(h, v);
    } else {
        chMi(v)->mirror = static_cast<uint8_t>(bdy::side(bdy::angleTo(v, h), v->facing) ? 0 : 1);
        chReact(v, MOT_ID_KNOCK_TURN, 0.0f, 9);
        // Turns him 33.75 degrees to the side the mirror gives. The cast wraps the angle: 2000 -
        // 6144 becomes 61392.
        v->facing = static_cast<uint16_t>(v->facing + (chMi(v)->mirror ? 6144 : -6144));
    }
}

int32_t actShoulderBump(PlayerObject *h, PlayerObject *v)
{
    uint32_t limit = v->speed <= 4095 ? 352u : 512u;
    if (actIgnoresBallHit(v) || bdy::distSq(h, v) > limit * limit || bdy::d8(bdy::angleTo(v, h), actBodyFacing(v)) > 24)
        return 0;
    v->facing = static_cast<uint16_t>(actBodyFacing(v));
    chMi(v)->mirror = static_cast<uint8_t>(bdy::side(h->heading, v->facing));
    // Only within 288 units can the draw reach 4 to 6, which lead to motion 839; farther out it
    // stops at 3. Motion 69 overrides this with 3 or 4 at either range.
    int32_t g = bdy::distSq(h, v) < 82945u ? mtRandom(7) : mtRandom(4);
    if (v->motion->motionId == 69)
        g = 3 + mtRandom(2);
    if (g == 2) {
        chReact(v, 840, 0.0f, 55);
    } else if (g == 3) {
        chReact(v, 836, 0.0f, 54);
    } else if (g >= 4) {
        // Spreads a sixth of a turn (65536 / 6) over the hitter's motion, not the victim's. A
        // 32-frame motion gives 30 frames and a step of 364; a count of 2 or less is divided by 1.
        float frames = static_cast<float>(static_cast<int32_t>(motFrameCount(h->motion->motionId)) - 2);
        chReact(v, 839, 0.0f, 56);
        v->turnStep = static_cast<uint16_t>(bdy::tI(10922.67f / (frames > 0.0f ? frames : 1.0f)));
    } else {
        chReact(v, 841, 0.0f, 58);
    }
    return 1;
}

int32_t actBallHitReaction(PlayerObject *p)
{
    if (ballObject.speed < 28672 || actIgnoresBallHit(p))
        return 0;
    int32_t h = actHeightCm(p);
    float y = ballObject.posY;
    // Heights are negative upwards and scale with the player: at 183 cm the ball must lie from
    // -400 up to, but not including, -224.
    if (!(y >= static_cast<float>(-(400 * h / 183)) && y < static_cast<float>(-(224 * h / 183))))
        return 0;
    int32_t d = bdy::d8(p->heading, ballObject.direction);
    int32_t cls;
    // Above the -256 line a ball within 40 of his heading is ignored, one over 111 off it knocks
    // him back or front, and those between bump him. Below the line only the knock remains, from
    // 64 up.
    if (y < static_cast<float>(-(256 * h / 183))) {
        if (d < 40)
            return 0;
        cls = d > 111 ? 0 : 1;
    } else {
        if (d < 64)
            return 0;
        cls = 0;
    }
    if (cls == 1) {
        motStart(chMi(p), MOT_ID_HEAD_ON_BUMP, 8.0f);
        motBlendSelf(chMi(p), 8);
        chMi(p)->mirror = static_cast<uint8_t>(bdy::side(p->ballAngle, p->heading));
        chMi(p)->rate *= 1.2f;
        p->motionSpeed = p->speed;
        chEnter(p, 32);
        return 1;
    }
    if (mtRandom(100) < 50 || p->speed > 1664)
        chReact(p, MOT_ID_KNOCKED_BACK, 6.0f, 129, 8);
    else
        chReact(p, MOT_ID_KNOCKED_FRONT, 18.0f, 128, 8);
    return 1;
}
