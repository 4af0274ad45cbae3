// The computer's slide decisions: the sliding reach of a loose ball that
// would run away (state 68) and the slide at a ball holder or at a ball that
// runs across (states 13 and 55).  The ball-play choices ask them once a
// frame while a player runs for the ball; a yes writes the state and the
// slide takes over on the next frame.
#include <algorithm>
#include <cstdlib>

#include "prg/data/team_sheet.h"
#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/act/act_body_inl.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/strike/act_strike_inl.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"


namespace slidechoice {

using sk::d8;
using sk::tI;

float px(int32_t n) { return ballObject.predX[sk::ix(n)]; }
float pz(int32_t n) { return ballObject.predZ[sk::ix(n)]; }
float dist(float x1, float z1, float x2, float z2) { return mtSqrt(mtDistSqF(x1, z1, x2, z2)); }
float distTo(const PlayerObject *p, int32_t n) { return dist(p->posX, p->posZ, px(n), pz(n)); }
// Ids outside 1 to 22 count as no owner, so every caller here can read 0 as a free ball.
int32_t ownerId() { return matchState.ballOwnerId != 0 && matchState.ballOwnerId <= 22 ? matchState.ballOwnerId : 0; }
// Multiplying x by this sign puts a player's own goal at negative x whichever side he is on, so
// one set of limits serves both teams.
int32_t sideSign(const PlayerObject *p) { return p->side ? -1 : 1; }
// In front of his own goal: x toward his own end beyond 8985, |z| < 4392.
bool defenceZone(const PlayerObject *p)
{
    // For side 1 at x 9000 the product is -9000, which is past -8985, so he counts as in the zone
    // while |z| stays under 4392.
    return static_cast<float>(sideSign(p)) * p->posX < -8985.0f && std::abs(tI(p->posZ)) < 4392;
}
PlayerObject *nearestOfSide(int32_t side) { return actPlayerById(matchState.padFocusId[side ? 1 : 0][0]); }
// The opposing keeper: the first id of the other side.
PlayerObject *oppKeeper(const PlayerObject *p) { return actPlayerById(p->side ? 1 : 12); }

// The tackling value of step 2, from the player's tackling ability and his
// team's tackling setting.
int32_t tacklingValue(const PlayerObject *p)
{
    // The cap comes after the halvings. An ability of 60 with setting 0 gives 110, which ends as
    // 99, or as 55 when the period is 0.
    int32_t v = actAbility(p, 6, 0, 40);
    const int32_t tackling = actTeamTacklingByte(p->team & 1);
    if (tackling == 0)
        v += 50;
    else if (tackling == 2)
        v /= 2;
    if (gameSettings.currentPeriod == 0)
        v /= 2;
    return std::min(v, 99);
}

// Test 1: the free ball near his own goal that the opposing chaser is about
// to take.
bool blockNearGoal(PlayerObject *p, int32_t f)
{
    if (ownerId() || matchSetup.cpuLevel <= 1 || nearestOfSide(p->side) != p)
        return false;
    if (!sk::below(p, 0, 96) || !sk::below(p, f, 96))
        return false;
    float gx = static_cast<float>(-sideSign(p)) * 13465.0f;
    if (dist(px(f), pz(f), gx, 0.0f) >= 3584.0f)
        return false;
    PlayerObject *o = sk::oppChaser(p);
    // The opponent is carried forward in a straight line at his present velocity for f frames, and
    // must end within 512 of the ball's point.
    float ox = o->posX + o->velX * static_cast<float>(f), oz = o->posZ + o->velZ * static_cast<float>(f);
    if (dist(ox, oz, px(f), pz(f)) >= 512.0f)
        return false;
    int32_t toF = mtAngleTo(o->posX, o->posZ, px(f), pz(f)) & 0xffff;
    if (d8(o->facing, toF) > 8)
        return false;
    // His distance must lie from 384 to 768 and exceed the opponent's present distance to the same
    // point. With 500 against 300 the test passes; a tie fails.
    float mine = distTo(p, f);
    if (mine < 384.0f || mine <= dist(o->posX, o->posZ, px(f), pz(f)) || mine > 768.0f)
        return false;
    // Refuses when the opponent stands nearly in line with the ball's point, since the slide would
    // then meet him first.
    return d8(bdy::angleTo(p, o), sk::angleToPred(p, f)) >= 24;
}

// The substep has to go back to 0 together with the state, or the new state would start at the old
// state's step.
void choose(PlayerObject *p, int32_t state)
{
    p->actState = static_cast<uint8_t>(state);
    p->actSub = 0;
}

// Step 4: the slide at an owned ball.
int32_t atOwner(PlayerObject *p, int32_t f, int32_t t, int32_t v)
{
    // Three answers leave this routine: 13 starts the slide, 0 refuses it, and -1 hands the
    // decision on to atLooseBall.
    int32_t a = actAbility(p, 1, 11, 20);
    // Soon after a touch the ball must run roughly the way he faces. With a = 70 and t = 16 the
    // limit is 7 + 16 - 5 = 18 touch counts.
    if (a / 10 + t - 5 >= matchState.touchCount && d8(ballObject.direction, p->facing) > 47)
        return 0;
    // actLaunchBall leaves kind 5 with the kicker still as owner, so such a ball is judged as
    // loose. This stands before the five-frame gate, so that path is open on every frame.
    if (ballObject.contactKind == 5)
        return -1;
    // The random draws below happen on one match frame in five; without this gate the chances
    // would add up much faster.
    if (gameSettings.matchFrame % 5 != 0)
        return 0;
    // Height is negative upward, so this refuses a ball more than 160 above the ground at the
    // contact frame.
    if (sk::predY(f) < -160.0f)
        return 0;
    // An a of 70 gives a 30 percent chance. A failed draw refuses the slide in the defence zone
    // unless bit 0x1000 is set, and at level 2 it also closes the touchline case below.
    bool able = mtRandomPercent(static_cast<int16_t>(a - 40)) != 0;
    if (!able && defenceZone(p) && (actAbilityWord(p, 8) & 0x1000) == 0)
        return 0;
    PlayerObject *W = actPlayerById(static_cast<uint32_t>(ownerId()));
    float bx = ballObject.posX, bz = ballObject.posZ;
    // The allowed distance grows with the tackling value: 552 for v = 20, 710 for v = 99. A player
    // already nearer the ball than its holder does not slide.
    if (dist(p->posX, p->posZ, bx, bz) > static_cast<float>(2 * (v + 256)) || dist(W->posX, W->posZ, bx, bz) > 512.0f ||
        p->ballDistSq < W->ballDistSq)
        return 0;
    int32_t s = sideSign(p);
    int32_t c;
    // The chance in percent starts higher when the ball is deep in his own half. At level 3 there
    // it is 40; a caution makes it 20, a ball heading into the area before his goal 10, and a
    // holder whose top speed is 80 greater brings it to 20.
    if (matchSetup.cpuLevel == 2)
        c = ballObject.posX * static_cast<float>(s) < -4096.0f ? 20 : 10;
    else
        c = ballObject.posX * static_cast<float>(s) < -4096.0f ? 40 : 20;
    const MatchPlayerRecord *r = mtPlayerRecordOf(p);
    if (r && r->cautions != 0)
        c /= 2;
    if (px(8) * static_cast<float>(s) < -9241.0f && std::abs(pz(8)) < 5160.0f)
        c /= 2;
    // Added after the halvings, so the speed gap counts in full; a slower holder lowers the
    // chance.
    c += (W->topSpeed - p->topSpeed) / (matchSetup.cpuLevel == 2 ? 16 : 8);
    // A team mate already sliding replaces the whole computed chance with a flat 10 percent.
    if (!mtRandomPercent(static_cast<int16_t>(actTeamMateSliding(p) ? 10 : c)))
        return 0;
    int32_t toF = sk::angleToPred(p, f), toW = bdy::angleTo(p, W);
    // The holder must stand clear of the line to the ball. The angle needed falls from above 56 at
    // v = 0 to above 47 at v = 99.
    if (distTo(p, f) < 640.0f && d8(toW, toF) > 56 - v / 10)
        return 13;
    PlayerObject *O = sk::oppChaser(p);
    // The second case is a fast holder near the touchline, with the player more than 224 inside
    // both him and the ball and an opponent within 416.
    if (W->speed >= sk::T(p, 6400) && std::abs(ballObject.posZ) > 7705.0f &&
        std::abs(p->posZ) + 224.0f < std::abs(ballObject.posZ) && std::abs(p->posZ) + 224.0f < std::abs(W->posZ) &&
        actDistSqToOpponentChaser(p) < 416u * 416u && (matchSetup.cpuLevel != 2 || able) && O) {
        if (d8(ballObject.direction, sk::angleToPred(p, 0)) <= 68 && d8(toW, toF) > 31)
            return 13;
    }
    if (!ownerId()) {
        if (actOpponentBeforeBall(p) || d8(ballObject.direction, sk::angleToPred(p, 0)) > 95)
            return 0;
        if (ballObject.speed > 0x5800)
            return 13;
    }
    return 0;
}

// Step 5: the slide at a free ball (or one just kicked on, contact kind 5)
// that runs across in front of the nearest opponent.
int32_t atLooseBall(PlayerObject *p, int32_t t, int32_t v)
{
    PlayerObject *n = nearestOfSide(p->side);
    // Someone other than the nearest man may go only if that man is not closer to the ball and his
    // own distance to the point is over 256.
    if (n != p && (n->ballDistSq < p->ballDistSq || distTo(p, t) <= 256.0f))
        return 0;
    if (sk::predY(t) < -160.0f)
        return 0;
    if (mtAiSup.inAttackZone(p) && actBallPointContested(p, t, 384u * 384u))
        return 0;
    float rate = actContactRate(p);
    int32_t H = sk::angleToPred(p, actMotionFrames(16.0f, rate));
    int32_t H2 = sk::angleToPred(p, actMotionFrames(17.0f, rate));
    // A fast player waits while his heading error still shrinks from frame to frame. He goes when
    // it is 9 or less, or when it has stopped shrinking and is at most 20.
    if (!(d8(p->heading, H) <= 9 || p->speed <= sk::T(p, 5888) ||
          (d8(p->heading, H2) >= d8(p->heading, H) && d8(p->heading, H) <= 20)))
        return 0;
    // E is the opponent nearest to the point, the one Q measures.
    uint32_t eSq = actNearestOpponentDistSqAt(p, px(t), pz(t));
    float Q = mtSqrt(static_cast<float>(eSq));
    PlayerObject *E = actNearestOpponentTo(p, px(t), pz(t));
    int32_t F = sk::angleToPred(p, t);
    if (d8(p->facing, F) > 32)
        return 0;
    float dE = mtSqrt(static_cast<float>(bdy::distSq(p, E)));
    // J is the angle that must separate opponent and ball: 54 at a distance of 320, falling to its
    // floor of 24 from 1280 on.
    int32_t J = std::max(64 - tI(dE) / 32, 24);
    bool nearOwnGoal = actDistSqToOwnGoal(p) < 2048u * 2048u;
    if ((static_cast<float>(p->speed) <= 5760.0f - 10.8f * static_cast<float>(p->tiredness) && !nearOwnGoal) ||
        d8(p->heading, F) > 32 || d8(E->facing, E->ballAngle) >= 32)
        return 0;
    int32_t N = d8(bdy::angleTo(p, E), F);
    // An opponent facing well away from the slide's line is given a fixed angle of 64 in place of
    // the measured one. With v = 50 that starts at 67, or 83 in the defence zone.
    if (d8(E->facing, F) >= (defenceZone(p) ? 88 : 72) - v / 10)
        N = 64;
    if (N <= J)
        return 0;
    float D = distTo(p, t);
    if (D < 304.0f || (D < 384.0f && d8(p->heading, F) > 31) || D > static_cast<float>(p->speed / 32 + 480) ||
        Q > 640.0f)
        return 0;
    // Being ahead of the opponent both now and at the point, he can simply run on to the ball.
    if (p->ballDistSq < E->ballDistSq && D < dist(E->posX, E->posZ, px(t), pz(t)))
        return 0;
    if ((N < J + 8 && Q < 256.0f && D > 384.0f) || (N < 32 && Q + 128.0f < D))
        return 0;
    int32_t c = d8(p->facing, E->facing);
    if (c < 24 && N <= 24 && Q < D)
        return 0;
    if (mtSqrt(static_cast<float>(E->ballDistSq)) < static_cast<float>(224 - c))
        return 0;
    if (D < Q && mtAiSup.playInOpponentHalf(p) && (mtCpuAi.sideFlag(p->side ? 1 : 0) != 0 || E->speed < p->speed))
        return 0;
    // State 13 is for a player nearer to the point than the opponent, 55 for one level or farther.
    // With D 500, Q 600 gives 13 and Q 400 gives 55.
    if (D < static_cast<float>(p->speed / 16 + 384) && std::abs(D - Q) <= 256.0f)
        return D < Q ? 13 : 55;
    return 0;
}

}  // namespace slidechoice

// Tries the block first, then the owned ball, then the loose one. It returns 1 only after choose
// has written the state, so a caller must not pick another state after that.
int32_t actTryCpuSlide(PlayerObject *p)
{
    using namespace slidechoice;
    if (!p->cpuCapable || d8(p->facing, p->heading) > 24)
        return 0;
    int32_t f = actMotionFrames(16.0f, actContactRate(p));
    if (blockNearGoal(p, f)) {
        choose(p, ACT_ST_SLIDE);
        return 1;
    }
    int32_t v = tacklingValue(p);
    int32_t level = matchSetup.cpuLevel;
    if (level <= 1)
        return 0;
    int32_t t = level == 2 ? 16 : level == 3 ? 12 : 13;
    // Stays -1 when nobody owns the ball, which leads to the same loose-ball test as a -1 from
    // atOwner.
    int32_t r = -1;
    if (ownerId())
        r = atOwner(p, f, t, v);
    if (r < 0)
        r = atLooseBall(p, t, v);
    if (r == 0)
        return 0;
    choose(p, r);
    return 1;
}

int32_t actTrySlideReach(PlayerObject *p, int32_t plan, int32_t nearGoal)
{
    using namespace slidechoice;
    int32_t f = actMotionFrames(17.0f, actContactRate(p));
    int32_t s = sideSign(p);
    // Far from goal and chasing a ball that runs his way, he reaches only if it is fast, he is at
    // top speed and it is at least 384 off.
    if (!nearGoal && actDistSqToAttackedGoal(p) > 2048u * 2048u && d8(ballObject.direction, p->facing) <= 32) {
        if (ballObject.speed < 15360 || p->speed < p->topSpeed || distTo(p, 0) < 384.0f)
            return 0;
    }
    if (matchState.touchCount < 17 || matchState.lastTouchers[0] == p->id ||
        actBallPointContested(p, 17, 384u * 384u))
        return 0;
    PlayerObject *O = sk::oppChaser(p);
    if (distTo(p, 0) > 640.0f && dist(O->posX, O->posZ, px(0), pz(0)) < 320.0f)
        return 0;
    if (ownerId() || !sk::below(p, f, 160))
        return 0;
    int32_t F = sk::angleToPred(p, f), H = sk::angleToPred(p, f + 1), K = sk::angleToPred(p, 0);
    if (d8(F, K) > 96 || d8(F, ballObject.direction) > 96)
        return 0;
    // If one more frame of turning would line him up better, the slide waits for it.
    if (p->speed > sk::T(p, 4352) && d8(p->heading, F) > 8 && d8(p->heading, H) < d8(p->heading, F))
        return 0;
    float d = static_cast<float>(sk::distSqToPred(p, f));
    // At speed 6000 R is 598; a ball that will be inside it at contact needs no slide.
    float R = static_cast<float>(p->speed / 40 + 448);
    if (d < R * R)
        return 0;
    if (static_cast<float>(sk::distSqToPred(p, f + 1)) < d && d8(p->heading, H) < d8(p->heading, F))
        return 0;
    PlayerObject *k = oppKeeper(p);
    if (d > 1152.0f * 1152.0f || dist(k->posX, k->posZ, px(f), pz(f)) <= 768.0f)
        return 0;
    if (d8(F, static_cast<int32_t>(actAngleToAttackedGoal(p))) <= 48 && p->speed < sk::T(p, 5376) &&
        d > (R + 16.0f) * (R + 16.0f) && d > 640.0f * 640.0f)
        return 0;
    // In the attacking half and far from keeper and goal, only a ball close before the goal mouth
    // is worth the reach.
    if (p->posX * static_cast<float>(s) > 0.0f && actDistSqToKeeperOrGoal(p) > 4096u * 4096u &&
        (px(f) * static_cast<float>(s) < 8985.0f || std::abs(pz(f)) > 2856.0f))
        return 0;
    // The returned frame is dropped; the call is made for the reach point that actReachX and
    // actReachZ give next, so it has to come before them.
    if (plan && (nearestOfSide(p->side) == p || p->outfield == 0))
        actBallReachFrame(p, p, p->speed, 0, 96, actScaleByHeight(p, -420));
    float rSq = mtDistSqF(p->posX, p->posZ, actReachX(), actReachZ());
    if (rSq > d && d8(p->facing, F) >= 32 - p->speed / 512)
        return 0;
    if (d8(p->facing, p->heading) >= 16)
        return 0;
    float big = std::max(576.0f * 576.0f, (R + 16.0f) * (R + 16.0f));
    if (d > big && (d8(p->heading, F) < 4 || p->speed < sk::T(p, 5376) || ballObject.speed < 5120))
        return 0;
    if (ballObject.predSpeed[sk::ix(f + 1)] <= 10240 && d > 640.0f * 640.0f &&
        (!nearGoal || d > (R + 16.0f) * (R + 16.0f)))
        return 0;
    float r = mtSqrt(rSq), q = mtSqrt(d);
    // The slide is dropped when the planned reach point is little farther than the slide's, the
    // ball stays short of the goal line and the keeper is not near enough to matter. With q 700
    // and r 1000, 1084 covers 1000, so far holds.
    bool far = q + 384.0f >= r || q >= static_cast<float>(d8(p->facing, ballObject.direction) * 8 + 512);
    bool open =
        q > 1023.0f || (px(f) * static_cast<float>(s) < 13401.0f && actReachX() * static_cast<float>(s) < 13401.0f);
    if (far && open && dist(k->posX, k->posZ, px(f), pz(f)) >= r + 384.0f)
        return 0;
    actClearReachPlan(p);
    p->act.slideReachFrame = static_cast<uint8_t>(f - 1);
    // Must run before choose, which overwrites actState; a shot being charged keeps its power.
    if (p->actState != ACT_ST_SHOOT)
        p->act.power = 0;
    choose(p, ACT_ST_SLIDE_REACH);
    return 1;
}
