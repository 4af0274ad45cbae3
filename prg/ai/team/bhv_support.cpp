// Support around the ball holder and marker play of the side in
// possession: a midfielder joining the attack (15), cover for a team-mate's
// place (16), a free passing angle for the holder (17), support from behind,
// square or ahead (19), cover against the counter goal-side of an opposing
// forward (27), slipping the marker (28), playing off a defender (33) and
// the overlapping run down a flank (34).
#include <cmath>

#include "prg/ai/onball/onball.h"
#include "prg/ai/team/att_slots.h"
#include "prg/ai/team/bhv_attack.h"
#include "prg/match/act/act.h"
#include "prg/match/record/match_random.h"

using namespace atk;

// Decides where a player off the ball goes while his side attacks, and when he gives that up after
// the ball is lost. The handlers are small state machines: aiStep holds the phase, one aiWork slot
// times the next decision, and others remember a player or a lane. A turn starts from a place or
// point in the shared scratch target, bends it and submits it. Where a step is changed after the
// target is built, the old step's target still goes out and the new step acts on the next turn.
// The aiWork slots mean different things in different behaviours, so their layout has to be
// checked handler by handler.
static bool laneOpen(const PlayerObject *p) { return aiLaneToGoalOpen(p) != 0; }
static int32_t band(const PlayerObject *p) { return cpuPlayDepthBand(p->id); }
static bool inPossession(const PlayerObject *p) { return aiOutOfPossession(p) == 0; }
static void pointAlong(float x, float z, int32_t angle, int32_t r)
{
    tx() = x + static_cast<float>(mtCosMul(angle, r));
    tz() = z + static_cast<float>(mtSinMul(angle, r));
}
static int32_t rootOf(uint32_t v) { return static_cast<int32_t>(mtSqrt(static_cast<float>(v))); }
static bool opponentInCone(const PlayerObject *p, int32_t dir, uint32_t limit)
{
    // The range goes in squared. The last argument is all that separates this test from
    // mateInCone: 0 here, 2 there.
    return cpuCountPlayersInCone(p, dir, 32, limit * limit, 0) != 0;
}
static bool mateInCone(const PlayerObject *p, int32_t dir, uint32_t limit)
{
    return cpuCountPlayersInCone(p, dir, 32, limit * limit, 2) != 0;
}
static uint32_t distToPoint(const PlayerObject *p, float x, float z)
{
    return aiU32(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ), static_cast<int32_t>(x),
                          static_cast<int32_t>(z)));
}

// ---------------------------------------------------------------------------
// 15: the midfield runner.

static void midfieldPlace(PlayerObject *p, float s, float L)
{
    aiAttackingPlace(p, 0);
    float edge = matchState.shapeFrontX[aiSide(p)], l;
    // The pull of z towards the middle grows with the band, from weight 2 to 6, while bands 0 and
    // 1 keep their width. The x found here is used only where it is further forward than the
    // attacking place.
    switch (band(p)) {
    case 0: case 1: l = aiLerpTenth(tx(), edge, 5.0f); break;
    case 2:
        tz() = aiLerpTenth(tz(), 0.0f, 2.0f);
        l = aiLerpTenth(tx(), edge, 8.0f);
        break;
    case 3:
        tz() = aiLerpTenth(tz(), 0.0f, 5.0f);
        l = aiLerpTenth(tx(), edge, 8.0f);
        break;
    default:
        tz() = aiLerpTenth(tz(), 0.0f, 6.0f);
        l = L - s * 256.0f;
        break;
    }
    // Drops the fraction. The value has to fit in 16 bits, which pitch coordinates do, the goal
    // line being at 13465.
    l = static_cast<float>(static_cast<int16_t>(l));
    if (s * l > s * tx())
        tx() = l;
    if (inPossession(p) && band(p) >= 3 && std::fabs(p->posZ - ballObject.posZ) < 3072.0f &&
        s * ballObject.posX > s * p->posX && cpuOpponentPressure(p, p->aimDir, 20, 4194304u) == 1) {
        tx() = p->posX + s * 2048.0f;
        tz() = aiLerpTenth(p->posZ, 0.0f, 1.0f);
    }
    if (!inPossession(p))
        return;
    // Moves him off the ball's line while he is still short of the last line. With the ball at z
    // 1000 and a target z of 1800, the new z is 2536. A ball this central also starts step 3, the
    // run past the line.
    if (cpuPlayInAttackBand1(p) && s * L > s * p->posX && std::fabs(tz() - ballObject.posZ) < 1664.0f &&
        std::fabs(p->posX - ballObject.posX) < 4096.0f) {
        tz() = ballObject.posZ + 1536.0f * sgn(tz() - ballObject.posZ);
        if (std::fabs(ballObject.posZ) < 2344.0f) {
            p->aiStep = 3;
            p->aiWork[1] = 8;
        }
    } else if (matesInBox(p, p->posX, p->posZ, 1536) >= 3) {
        // Three or more in the box count as crowding, and he turns out of it: step 5 if he is
        // already beyond the last line, step 4 if not.
        p->aiStep = s * L < s * p->posX ? 5 : 4;
        p->aiWork[1] = 10;
    }
}

static void midfieldTurn(PlayerObject *p, float s, float L)
{
    int32_t goal = p->attackGoalAngle, own = p->ownGoalAngle;
    int32_t e = goal;
    // The heading is straight at goal unless he is beyond the line or an opponent stands within
    // 2048 that way. Then it is a quarter turn (16384) from his own goal's direction, which takes
    // him across the pitch.
    if (p->aiStep == 5 || opponentInCone(p, goal, 2048))
        e = mtAngleTurnToward(own, goal, 16384) & 0xffff;
    int32_t h = e;
    // Beyond the line the heading swings back towards his own goal, most sharply just past it: 100
    // beyond gives a turn of 2400 + 8192 = 10592 from the own-goal angle, about 58 degrees.
    if (s * p->posX > s * L)
        h = mtAngleTurnToward(own, e, static_cast<int32_t>(24.0f * std::fabs(p->posX - L)) + 8192) & 0xffff;
    pointAlong(p->posX, p->posZ, h, 2048);
}

static bool midfieldBack(PlayerObject *p)
{
    if (inPossession(p))
        aiAttackingPlace(p, 0);
    else
        aiDefendingPlace(p, 0);
    // Only the distance in x counts as arrival; z is not tested. On arrival no target is
    // submitted.
    if (std::fabs(tx() - p->posX) < 4096.0f) {
        aiBehaviourEnd(p);
        return false;
    }
    submit(p);
    return false;
}

static void bhvMidfieldRun(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p), L = oppLine(p);
    int32_t side = aiSide(p);
    p->aiWork[0] += 1;
    lower(p->aiWork[1]);
    if (p->aiStep == 0) {
        p->aiWork[0] = 0;
        p->aiStep = 1;
        p->aiWork[1] = 8;
    }
    uint8_t st = p->aiStep;
    // Step 2 returns before the timed checks below, so once he has turned back the run is not
    // resumed: this step leads only to the end of the behaviour.
    if (st == 2) {
        midfieldBack(p);
        return;
    }
    if (st == 1) {
        midfieldPlace(p, s, L);
    } else {
        if (st == 3) {
            tx() = L + s * 1024.0f;
            tz() = p->posZ;
            if (std::fabs(tz() - ballObject.posZ) < 1664.0f)
                tz() = ballObject.posZ + 1536.0f * sgn(tz() - ballObject.posZ);
            // Waits until the timer has dropped from 8 to below 4, so a runner who starts near the
            // line still spends a few turns on this step. Resetting it to 8 keeps the expiry test
            // below from overriding the step chosen here.
            if (s * p->posX > s * L - 512.0f && p->aiWork[1] < 4) {
                p->aiWork[1] = 8;
                p->aiStep = band(p) == 5 ? 6 : 1;
            }
        } else if (st == 4 || st == 5) {
            midfieldTurn(p, s, L);
        } else if (st == 6) {
            tx() = L + s * 1024.0f;
            // Caps the run at 11033 (12057 - 1024). With s = 1 and L = 10500, the 11524 first
            // computed becomes 11033.
            if (s * tx() > 11033.0f)
                tx() = 12057.0f * sgn(tx()) - s * 1024.0f;
            tz() = p->posZ * 0.5f;
        }
        if (p->aiWork[1] == 0) {
            p->aiStep = 1;
            p->aiWork[1] = 8;
        }
    }
    // The other steps have just restarted an expired timer, so only step 1 gets here with zero. In
    // possession, the player in the side's slot for 15 is not sent back; another goes after 48
    // turns, or sooner if he has left the attacking area or is not ahead of the ball.
    if (p->aiWork[1] == 0) {
        bool goBack = !inPossession(p);
        if (!goBack && aiScratch.roleSlot15[side] != p->id)
            goBack = p->aiWork[0] >= 48 || !cpuPlayInAttackBand1(p) || band(p) < 3 ||
                     s * p->posX <= s * ballObject.posX;
        if (goBack) {
            p->aiStep = 2;
            p->aiWork[1] = 4;
            return;
        }
    }
    limitAbs(tx(), 12057.0f);
    submit(p);
}

// ---------------------------------------------------------------------------
// 16: cover for a team-mate's place.

static void bhvCoverMate(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    p->aiWork[1] += 1;
    if (p->aiStep == 0) {
        p->aiWork[1] = 0;
        p->aiStep = 1;
    }
    if (p->aiStep == 2)
        return aiBehaviourEnd(p);
    if (p->aiStep != 1)
        return;
    // aiWork[0] is the team-mate's id and must be set by whoever starts this behaviour, since the
    // setup clears only aiWork[1]. The places below are worked out for him, not for p.
    PlayerObject *m = aiPlayerOr1(static_cast<uint8_t>(p->aiWork[0]));
    float s = aiSign(p);
    uint32_t limit;
    if (aiOutOfPossession(p)) {
        aiDefendingPlace(m, 0);
        limit = 2048;
    } else {
        aiAttackingPlace(m, 0);
        limit = 3072;
    }
    aiScratch.sideSignScratch = s;
    // The cover is over once p is close to the team-mate or further forward than him. The target
    // is still submitted this turn, and the end follows on the next.
    if (p->playerDistSq[m->id] < limit * limit || s * m->posX < s * p->posX)
        p->aiStep = 2;
    if (s * tx() > 0.0f)
        tx() = 0.0f;
    tz() = tz() * 0.5f;
    submit(p);
    if (p->aiWork[1] > 128)
        p->aiStep = 2;
}

// ---------------------------------------------------------------------------
// 17: offering the holder an angle.

static int32_t angleLane(const PlayerObject *p)
{
    const PlayerObject *k = aiPlayerOr1(static_cast<uint8_t>(p->aiWork[3]));
    int32_t a = k->playerAngle[p->id];
    // A little beyond p's own distance, so an opponent just behind him counts too: at 2000 the
    // limit is 5065536, about 2250. The 64-bit product keeps the multiplication by 5 from
    // overflowing.
    uint32_t reach = static_cast<uint32_t>(static_cast<uint64_t>(k->playerDistSq[p->id]) * 5 / 4 + 65536u);
    // The present line to p is tried first, then an eighth of a turn to either side. The result is
    // a lane code that offerAngle turns back into an angle; 0, no lane found, becomes the holder's
    // direction to goal.
    if (cpuOpponentPressure(k, a, 32, reach) == 1)
        return 3;
    if (cpuOpponentPressure(k, a + 8192, 32, reach) == 1)
        return 1;
    if (cpuOpponentPressure(k, a - 8192, 32, reach) == 1)
        return 2;
    return 0;
}

static bool inSectorSlot(const PlayerObject *p)
{
    for (uint8_t c : aiScratch.roleSlot17)
        if (c == p->id)
            return true;
    return false;
}

static void offerAngle(PlayerObject *p, float s)
{
    if (p->aiWork[3] == 0) {
        p->aiStep = 3;
        return;
    }
    const PlayerObject *k = aiPlayerOr1(static_cast<uint8_t>(p->aiWork[3]));
    int32_t a = k->playerAngle[p->id];
    int32_t u = p->aiWork[2] == 1   ? a + 8192
                : p->aiWork[2] == 2 ? a - 8192
                : p->aiWork[2] == 3 ? a
                                    : k->attackGoalAngle;
    int32_t r = rootOf(k->playerDistSq[p->id]);
    if (r < 3072)
        r = 3072;
    pointAlong(k->posX, k->posZ, u & 0xffff, r);
    float edge = matchState.shapeFrontX[aiSide(p)];
    if (s * tx() > s * edge - 128.0f)
        tx() = edge - s * 128.0f;
    limitAbs(tz(), 5160.0f);
    if (p->aiWork[1] != 0)
        return;
    p->aiWork[1] = 6;
    // A player outside the slots gets about half as long as one in them. Otherwise the lane is
    // judged afresh at each expiry, unless team-mates crowd him, which sends him to step 2 to move
    // clear.
    if (p->aiWork[0] >= 33 || (p->aiWork[0] >= 17 && !inSectorSlot(p))) {
        p->aiStep = 3;
    } else if (matesInBox(p, p->posX, p->posZ, 1280) < 2) {
        p->aiWork[2] = 0;
        p->aiWork[2] = angleLane(p);
    } else {
        p->aiStep = 2;
    }
}

static void bhvOfferAngle(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p);
    // Built before any step runs, so that a turn which finds no holder to serve still has a
    // sensible point to submit.
    aiAttackingPlace(p, 0);
    p->aiWork[0] += 1;
    lower(p->aiWork[1]);
    if (p->aiStep == 0) {
        p->aiWork[0] = 0;
        p->aiWork[1] = 6;
        p->aiStep = 1;
        uint8_t o = matchState.ballOwnerId;
        p->aiWork[3] = o ? o : aiNearestToBall(aiSide(p));
        p->aiWork[2] = angleLane(p);
    }
    // A step that chose to end takes effect on the next turn: this turn
    // still hands on the point built so far.
    if (p->aiStep == 3)
        return aiBehaviourEnd(p);
    if (p->aiStep == 1) {
        offerAngle(p, s);
    } else if (p->aiStep == 2) {
        uint8_t n = p->nearList[aiSide(p)][0];
        // With no team-mate within 1536 he runs on in x by 11 times his velocity. Otherwise he is
        // put 1664 from that team-mate, on the side where he already stands.
        if (n > 22 || p->playerDistSq[n] >= 1536u * 1536u) {
            tx() = p->posX + 11.0f * p->velX;
            tz() = p->posZ;
        } else {
            pointAlong(pl(n)->posX, pl(n)->posZ, pl(n)->playerAngle[p->id], 1664);
        }
        if (p->aiWork[1] == 0 && p->ai.passGrade < 7)
            p->aiStep = 3;
    }
    if (aiBehaviourEndTest(p, 17))
        return aiBehaviourEnd(p);
    submit(p);
}

// ---------------------------------------------------------------------------
// 19: support for the holder.

static void bendAroundOpponent(PlayerObject *p)
{
    PlayerObject *o = ownerOrNull();
    if (!o || std::fabs(p->posZ - ballObject.posZ) >= 4364.5f)
        return;
    int32_t toPoint = mtAngleTo(ballObject.posX, ballObject.posZ, tx(), tz());
    int32_t first = aiFirstIdOfSide(1 - aiSide(p));
    for (int id = first + 1; id < first + 11; id++) {
        const PlayerObject *q = pl(id);
        if (!aiMotionLive(q) || q->ballDistSq >= p->ballDistSq)
            continue;
        // Only opponents nearer the ball than p, and close to the line from the ball to his
        // target, matter. The first one found settles the bend and the rest are not examined.
        if (mtAngleDiff8(toPoint, mtAngleTo(ballObject.posX, ballObject.posZ, q->posX, q->posZ)) >= 8)
            continue;
        int32_t h = mtAngleTo(o->posX, o->posZ, tx(), tz());
        int32_t a = q->playerAngle[o->id];
        bool band1 = cpuPlayInAttackBand1(p) != 0;
        int32_t k = band1 ? 2560 : 2048;
        if (band1 && (mtAngleDiff8(h, 16384) <= 24 || mtAngleDiff8(h, 49152) <= 24)) {
            a = p->aimDir;
            k = 2048;
        }
        int32_t dir = mtAngleTurnToward(a, h, k) & 0xffff;
        // The new point lies on a circle round the holder with p's present distance as radius, so
        // the bend changes the angle and not the range.
        pointAlong(o->posX, o->posZ, dir, rootOf(o->playerDistSq[p->id]));
        return;
    }
}

static bool supportStep(PlayerObject *p, float s)
{
    float S = sgn(p->posZ - ballObject.posZ), bx = ballObject.posX, bz = ballObject.posZ;
    bool timer = p->aiWork[1] == 0;
    switch (p->aiStep) {
    case 1:
        tx() = bx - s * 2048.0f;
        tz() = bz + 2048.0f * S;
        if (timer) {
            p->aiWork[1] = 6;
            // The tests run in order and a later one can replace an earlier choice: a grade of 0
            // with nobody in the box gives step 2 even if step 4 was just picked.
            if (p->outfield >= 15 && s * p->posX > s * bx)
                p->aiStep = 4;
            if (p->ai.passGrade == 0) {
                if (matesInBox(p, bx, bz + 2048.0f * S, 1536) == 0)
                    p->aiStep = 2;
                else if (opponentsNear(p, bx + s * 2048.0f, bz + 2048.0f * S, 2048) == 0)
                    p->aiStep = 4;
            }
        }
        return true;
    case 2:
        tx() = bx - s * std::fabs(bx) / 10.0f;
        tz() = bz + 2816.0f * S;
        if (timer) {
            p->aiWork[1] = 6;
            if (aiScratch.holderFacingAway[aiSide(p)])
                p->aiStep = 3;
        }
        return true;
    case 3:
        tx() = bx + s * 1536.0f;
        tz() = bz * 0.8333333f;
        // With the ball at z 3000 the first z is 2500, only 500 away, so he goes to the outside
        // instead, at 4536. A result beyond 5160 is then halved back towards that limit: 7536
        // becomes 6348.
        if (std::fabs(tz() - bz) < 1536.0f)
            tz() = bz - 1536.0f * sgn(tz() - bz);
        if (std::fabs(tz()) > 5160.0f)
            tz() = (tz() + 5160.0f * sgn(tz())) / 2.0f;
        if (timer) {
            p->aiWork[1] = 6;
            if (matesInBox(p, tx(), tz(), 2048) >= 2)
                p->aiStep = 4;
        }
        return true;
    case 4:
        tx() = bx + s * 2048.0f;
        tz() = bz * 0.75f;
        // A ball at z 3000 gives 2250, too near, so he goes outside to 4024; a ball at 5000 gives
        // 3750, which stands. This step passes to no other, and ends once he is beyond the last
        // line.
        if (std::fabs(tz() - bz) < 1024.0f)
            tz() = bz - 1024.0f * sgn(tz() - bz);
        bendAroundOpponent(p);
        if (s * oppLine(p) < s * p->posX) {
            aiBehaviourEnd(p);
            return false;
        }
        if (timer)
            p->aiWork[1] = 6;
        return true;
    default: return true;
    }
}

static void bhvSupportHolder(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    int32_t side = aiSide(p);
    // Applies only while someone owns the ball. With a loose ball the run goes on even if the slot
    // has passed to another player.
    if (matchState.ballOwnerId != 0 && (aiScratch.roleSlot19 != p->id || aiOutOfPossession(p))) {
        aiSetBehaviour(p, 0);
        return;
    }
    float s = aiSign(p);
    p->aiWork[0] += 1;
    lower(p->aiWork[1]);
    if (p->aiStep == 0) {
        p->aiWork[0] = 0;
        p->aiWork[1] = 6;
        p->aiWork[2] = 0;
        uint8_t o = matchState.ballOwnerId;
        p->aiWork[3] = o ? o : aiNearestToBall(side);
        p->aiStep = cpuPlayInAttackBand1(p) ? 1 : 4;
    } else if ((p->aiWork[0] > 8 && aiSupportRunOn(p) == 0) ||
               (p->aiWork[1] == 0 && aiNearestToBall(side) != p->aiWork[3])) {
        return aiBehaviourEnd(p);
    }
    if (!supportStep(p, s))
        return;
    keepClear(p, 1280.0f, p->aiWork[2]);
    submit(p);
}

// ---------------------------------------------------------------------------
// 27: cover against the counter, goal-side of an opposing forward.

static uint8_t pickForwardToTrack(const PlayerObject *p)
{
    int32_t side = aiSide(p), other = 1 - side;
    int32_t first = aiFirstIdOfSide(other), mates = aiFirstIdOfSide(side);
    float edge = matchState.shapeFrontX[other];
    int32_t kept = 0;
    // The sideways reach grows the longer the behaviour lasts: 1024 at the start and 2048 after 64
    // turns.
    float allow = static_cast<float>((p->aiWork[1] + 64) * 16);
    for (int id = first + 1; id < first + 11 && kept < 3; id++) {
        const PlayerObject *q = pl(id);
        if (!aiMotionLive(q) || std::fabs(q->posX - edge) > 3072.0f)
            continue;
        bool tracked = false;
        // Keeps two players off the same forward. It relies on aiWork[0] holding the tracked id
        // for anyone in behaviour 27, so that slot must not be given another use there.
        for (int m = mates; m < mates + 11; m++)
            if (pl(m) != p && aiMotionLive(pl(m)) && pl(m)->aiBehaviour == 27 && pl(m)->aiWork[0] == id)
                tracked = true;
        if (tracked)
            continue;
        kept++;
        if (std::fabs(q->posZ - p->posZ) < allow)
            return static_cast<uint8_t>(id);
    }
    return 0;
}

static void trackForward(PlayerObject *p, float s)
{
    aiAttackingPlace(p, 0);
    if (aiOutOfPossession(p) && cpuPlayInOwnHalf(p))
        return aiBehaviourEnd(p);
    if (p->aiWork[2] == 0) {
        p->aiWork[0] = pickForwardToTrack(p);
        p->aiWork[2] = 8;
    }
    // Also taken on the setup turn, which clears the id but starts the timer at 8. The first
    // search therefore happens only when step 2 sees that timer run out.
    if (p->aiWork[0] == 0) {
        p->aiStep = 2;
        return;
    }
    const PlayerObject *t = aiPlayerOr1(static_cast<uint8_t>(p->aiWork[0]));
    float goal = aiOutOfPossession(p) ? t->posX - s * 1024.0f : t->posX;
    tx() = aiLerpTenth(tx(), goal, 5.0f);
    // The last defender stays with the forward, while others are also drawn to their own defence
    // line.
    if (aiLastDefender(aiSide(p)) != p->id)
        tx() = aiLerpTenth(tx(), matchState.defenceLineX[aiSide(p)], 5.0f);
    tz() = aiLerpTenth(t->posZ, ballObject.posZ, 1.0f);
    // Holds him well behind the ball. With s = 1 and the ball at x 0, a target of -3000 becomes
    // -4864, while -6000 is left alone.
    if (s * tx() + 5120.0f > s * ballObject.posX)
        tx() = ballObject.posX - s * 4864.0f;
    submit(p);
}

static void bhvTrackForward(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p);
    p->aiWork[1] += 1;
    lower(p->aiWork[2]);
    if (p->aiStep == 0) {
        p->aiStep = 1;
        p->aiWork[0] = p->aiWork[1] = 0;
        p->aiWork[2] = 8;
    }
    if (p->aiStep == 1)
        return trackForward(p, s);
    if (aiOutOfPossession(p))
        return aiBehaviourEnd(p);
    aiAttackingPlace(p, 1);
    if (p->aiWork[2] == 0) {
        p->aiWork[0] = pickForwardToTrack(p);
        p->aiWork[2] = 8;
        if (p->aiWork[0] != 0)
            p->aiStep = 1;
    }
}

// ---------------------------------------------------------------------------
// 28: slipping the marker.

static bool freeAhead(PlayerObject *p)
{
    // Three cones that widen as they shorten, 4096, 3072 and 2048 long. All must give 1, so a
    // distant opponent matters only if he is nearly straight ahead.
    return cpuOpponentPressure(p, p->aimDir, 4, 16777216u) == 1 &&
           cpuOpponentPressure(p, p->aimDir, 8, 9437184u) == 1 && cpuOpponentPressure(p, p->aimDir, 16, 4194304u) == 1;
}

static bool ballAheadOrLevel(const PlayerObject *p, float s)
{
    return s * ballObject.posX > s * p->posX || std::fabs(ballObject.posX - p->posX) < 1024.0f;
}

static void markerSlipPlace(PlayerObject *p, float s, float L, int32_t v)
{
    float edge = matchState.shapeFrontX[aiSide(p)];
    aiAttackingPlace(p, 0);
    if (s * p->posX > s * ballObject.posX)
        tx() = aiLerpTenth(tx(), (ballObject.posX + edge) / 2.0f, 5.0f);
    if (s * tx() < s * edge - 2048.0f)
        tx() = edge - s * 2048.0f;
    // The push towards the last line grows with v: 20 gives a weight of 60 percent. Integer
    // division makes 21 give the same.
    if (laneOpen(p) || cpuSides.holderUnpressed[aiSide(p)])
        tx() = aiLerpPercent(tx(), L - s * 256.0f, static_cast<float>(v / 2 + 50));
    if (std::fabs(tz() - ballObject.posZ) < 1024.0f)
        tz() = ballObject.posZ + 1024.0f * sgn(tz() - ballObject.posZ);
}

static void markerTurnOff(PlayerObject *p, float s, uint8_t m)
{
    if (m == 0) {
        p->aiStep = 1;
        return;
    }
    int32_t h = mtAngleTurnToward(p->aimDir, pl(m)->playerAngle[p->id], 16384) & 0xffff;
    pointAlong(pl(m)->posX, pl(m)->posZ, h, 768);
    if (band(p) == 5 || (ballAheadOrLevel(p, s) && freeAhead(p))) {
        p->aiStep = 6;
        return;
    }
    float edge = matchState.shapeFrontX[aiSide(p)];
    if (std::fabs(p->posX - edge) < 512.0f)
        tx() = edge - s * 512.0f;
    // Crowded out, he slides to whichever side has no team-mate, trying the +16384 side first.
    // Steps 9 and 12 have no way to another step, so he holds that slide until the behaviour ends.
    if (matesInBox(p, p->posX, p->posZ, 2048) >= 3) {
        if (!mateInCone(p, p->aimDir + 16384, 2048))
            p->aiStep = 9;
        else if (!mateInCone(p, p->aimDir - 16384, 2048))
            p->aiStep = 12;
    }
}

static void bhvRunFromMarker(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p), L = oppLine(p);
    uint8_t m = p->ai.markedById <= 22 ? p->ai.markedById : 0;
    int32_t v = aiS(p, 5, 0, 40);
    markerSlipPlace(p, s, L, v);
    p->aiWork[0] += 1;
    if (p->aiStep == 0) {
        p->aiWork[0] = 0;
        p->aiStep = 1;
    }
    switch (p->aiStep) {
    case 1:
        // The limit is 1536 squared less one, so a marker at exactly 1536 is already too far away.
        // Step 3 needs a close marker and a pass grade of 0.
        if (m == 0 || p->playerDistSq[m] > 2359295u || p->ai.passGrade != 0) {
            if (ballAheadOrLevel(p, s) && freeAhead(p))
                p->aiStep = 6;
        } else {
            p->aiStep = 3;
        }
        break;
    case 3: markerTurnOff(p, s, m); break;
    case 6:
        tx() = aiLerpPercent(tx(), L - s * 256.0f, static_cast<float>(v / 2 + 50));
        tz() = p->posZ;
        if (band(p) != 5 && matesInBox(p, p->posX, p->posZ, 1024) >= 2)
            p->aiStep = 1;
        break;
    case 9: tz() = p->posZ - s * (laneOpen(p) ? 256.0f : 1024.0f); break;
    case 12: tz() = p->posZ + s * (laneOpen(p) ? 256.0f : 1024.0f); break;
    default: break;
    }
    if (band(p) >= 4)
        tz() = tz() * 0.5f;
    // Comes after the switch so that it overrides any step: a player beyond the last line is
    // brought back to 256 short of it.
    if (s * L < s * p->posX) {
        tx() = L - s * 256.0f;
        tz() = aiLerpTenth(tz(), p->posZ, 7.0f);
    }
    // The longer limit of 33 applies only when his side is in possession and nobody owns the ball
    // at that moment.
    int32_t limit = aiOutOfPossession(p) || matchState.ballOwnerId != 0 ? 25 : 33;
    if (!aiBehaviourEndTest(p, 28) && p->aiWork[0] < limit) {
        submit(p);
        if (aiOutOfPossession(p))
            aiBendTargetAtSpeed(p);
        return;
    }
    aiBehaviourEnd(p);
}

// ---------------------------------------------------------------------------
// 33: playing off a defender.

static void bhvPlayOffDefender(PlayerObject *p)
{
    float s = aiSign(p), L = oppLine(p);
    lower(p->aiWork[1]);
    p->aiWork[0] += 1;
    if (p->aiStep == 0) {
        p->aiWork[0] = 0;
        p->aiWork[1] = 6;
        uint8_t m = p->ai.markedById;
        // The defender is chosen once, the marker if there is one and otherwise the first opponent
        // in the near list, and is kept for the whole behaviour.
        p->aiWork[2] = m ? m : p->nearList[1 - aiSide(p)][0];
        const PlayerObject *o0 = aiPlayerOr1(static_cast<uint8_t>(p->aiWork[2]));
        p->aiStep = s * p->posZ < s * o0->posZ ? 1 : 3;
    } else if (p->aiWork[1] == 0) {
        if (aiOutOfPossession(p) || aiScratch.teamRole[p->id] != 3 || std::fabs(p->posZ) > 5160.0f ||
            std::fabs(p->posZ - p->ai.homeZ) > 5819.3335f || matesInBox(p, p->posX, p->posZ, 2048) >= 3)
            return aiBehaviourEnd(p);
    }
    const PlayerObject *o = aiPlayerOr1(static_cast<uint8_t>(p->aiWork[2]));
    tx() = (L + o->posX) / 2.0f;
    tz() = p->aiStep <= 2 ? o->posZ - s * 2048.0f : o->posZ + s * 2048.0f;
    float dz = std::fabs(p->posZ - ballObject.posZ);
    bool crowded = opponentsNear(p, tx(), tz(), 1024) != 0;
    if (p->aiStep == 1 && p->aiWork[1] == 0) {
        // Steps 1 and 2 stand on one side of the defender, 3 and 4 on the other, so 4 here means
        // changing sides. With s = 1, a player at z -3500 and the ball at -1500 meet the first
        // condition and he crosses. The target above is already built, so the change shows on the
        // next turn.
        p->aiStep = (s * p->posZ < -3072.0f && dz < 3072.0f) || (crowded && dz < 2048.0f) ? 4 : 2;
        p->aiWork[1] = 6;
    } else if (p->aiStep == 3 && p->aiWork[1] == 0) {
        p->aiStep = (s * p->posZ > 3072.0f && dz < 3072.0f) || (crowded && dz < 2048.0f) ? 2 : 4;
        p->aiWork[1] = 6;
    }
    submit(p);
}

// ---------------------------------------------------------------------------
// 34: the overlapping run.

static void overlapChooseFlank(PlayerObject *p, float s)
{
    // Both chance draws are made whatever the flag and the distance give.
    bool f = false;
    int32_t flagRoll = mtRandom(3);
    if (aiF(p, 4, 28) && flagRoll == 0)
        f = true;
    int32_t nearRoll = mtRandom(10);
    if (std::fabs(p->posZ - ballObject.posZ) < 2048.0f && nearRoll == 0)
        f = true;
    if (mateInCone(p, static_cast<int32_t>(49152.0f * sgn(p->posZ)) & 0xffff, 8729))
        f = false;
    int32_t code = mtAiSup.positionCode(p);
    // When the draw comes up, codes 2 to 4 lead to step 2 from either flank and codes 6 to 8 to
    // step 3, because f means staying on the present side. Beyond 5160 the test below refuses a
    // stay and sends him across instead.
    if (code >= 2 && code <= 4 && mtRandom(2) != 0)
        f = s * p->posZ < 0.0f;
    else if (code >= 6 && code <= 8 && mtRandom(2) != 0)
        f = s * p->posZ >= 0.0f;
    bool negative = s * p->posZ < 0.0f;
    if (f && std::fabs(p->posZ) <= 5160.0f)
        p->aiStep = negative ? 2 : 3;
    else
        p->aiStep = negative ? 3 : 2;
    p->aiWork[1] = 8;
    p->aiWork[0] = p->aiWork[2] = 0;
}

static bool overlapCutInside(PlayerObject *p, float L)
{
    // An empty space up to 4096 infield is enough by itself. Failing that, he must be far from the
    // ball sideways and find one of two spots on the last line free of opponents.
    if (matesInBox(p, p->posX, aiStepToward(0.0f, p->posZ, 4096.0f), 2048) == 0)
        return true;
    if (std::fabs(p->posZ - ballObject.posZ) <= 4364.5f)
        return false;
    return opponentsNear(p, L, aiStepToward(0.0f, p->posZ, 2048.0f), 2048) == 0 ||
           opponentsNear(p, L, aiStepToward(0.0f, p->posZ, 4096.0f), 2048) == 0;
}

// The timed check of the run and the cut inside: -1 when the lost ball
// ended the behaviour, 0 nothing more to decide (timer running, or back to
// his place deep in the opponents' end), 1 the step's own choice is due.
static int32_t overlapTimer(PlayerObject *p)
{
    if (p->aiWork[1] != 0)
        return 0;
    if (aiOutOfPossession(p)) {
        aiBehaviourEnd(p);
        return -1;
    }
    p->aiWork[1] = 8;
    if (band(p) >= 4) {
        p->aiStep = 5;
        return 0;
    }
    return 1;
}

// The run down the flank; false when it ended the behaviour.
static bool overlapRun(PlayerObject *p, float s)
{
    float l22 = oppLineAhead(p, 22), L = oppLine(p);
    bool close = cpuOpponentWithin(p, 1024) != 0;
    // Lets the target reach further when the line is far off: at a distance of 5000, t is 2952 and
    // the step 4488, while within 2048 it stays at 1536.
    float t = std::fabs(p->posX - l22) - 2048.0f;
    if (t < 0.0f)
        t = 0.0f;
    tx() = aiStepToward(close ? l22 : l22 - s * 384.0f, p->posX, t + 1536.0f);
    tz() = aiStepToward((p->aiStep == 2 ? -6681.0f : 6681.0f) * s, p->posZ, 1024.0f);
    if (laneOpen(p) && !close)
        tz() = aiStepToward(tz(), p->posZ, 256.0f);
    float bz = ballObject.posZ;
    if (std::fabs(tz() - bz) > 5819.3335f)
        tz() = bz + 5819.3335f * sgn(tz() - bz);
    uint8_t n = aiNearestToBall(aiSide(p));
    // Acts only if his path also points towards the player nearest the ball, so he does not run
    // into him. With the ball at z 0 and a target z of 2000, the target moves out to 2909.6667.
    if (std::fabs(tz() - bz) < 2909.6667f && n >= 1 && n <= 22 &&
        mtAngleDiff8(mtAngleTo(p->posX, p->posZ, tx(), tz()), p->playerAngle[n]) <= 32)
        tz() = bz + 2909.6667f * sgn(tz() - bz);
    int32_t due = overlapTimer(p);
    if (due < 0)
        return false;
    if (due == 0)
        return true;
    // overlapTimer has just set the timer to 8, so the cut inside gets the full interval. Reaching
    // the point shortens it to 4.
    if (overlapCutInside(p, L)) {
        p->aiStep = 6;
    } else if (distToPoint(p, tx(), tz()) < 1024u * 1024u) {
        p->aiStep = 5;
        p->aiWork[1] = 4;
    }
    return true;
}

static bool overlapInside(PlayerObject *p, float s)
{
    float L = oppLine(p);
    tx() = aiStepToward(cpuOpponentWithin(p, 1024) ? L : L - s * 384.0f, p->posX, 1536.0f);
    tz() = laneOpen(p) ? p->posZ : aiStepToward(0.0f, p->posZ, 1024.0f);
    int32_t due = overlapTimer(p);
    if (due < 0)
        return false;
    if (due == 0)
        return true;
    if (distToPoint(p, tx(), tz()) < 1024u * 1024u) {
        // Too far from the ball sideways to be of use in front, he goes back to his place;
        // otherwise he makes a short burst forward in step 4.
        if (std::fabs(p->posZ - ballObject.posZ) > 4364.5f) {
            p->aiStep = 5;
        } else {
            p->aiStep = 4;
            p->aiWork[1] = 4;
        }
    }
    return true;
}

static void bhvOverlap(PlayerObject *p)
{
    float s = aiSign(p);
    lower(p->aiWork[1]);
    p->aiWork[0] += 1;
    // Starting at step 1 keeps him on the flank he is already on and skips the random choice, and
    // with it the clearing of the aiWork slots.
    if (p->aiStep == 1)
        p->aiStep = s * p->posZ < 0.0f ? 2 : 3;
    if (p->aiStep == 0)
        overlapChooseFlank(p, s);
    switch (p->aiStep) {
    case 2: case 3:
        if (!overlapRun(p, s))
            return;
        break;
    case 4:
        tx() = p->posX + s * 1536.0f;
        tz() = p->posZ;
        if (p->aiWork[1] == 0) {
            p->aiWork[1] = 8;
            if (aiOutOfPossession(p))
                return aiBehaviourEnd(p);
            p->aiStep = 5;
        }
        aiTurnBackPoint(1, p);
        break;
    case 5:
        aiAttackingPlace(p, 0);
        // The way back is cut into steps of at most 1536 on each axis. It ends when the timer
        // does, whether or not he has reached his place.
        tx() = aiStepToward(tx(), p->posX, 1536.0f);
        tz() = aiStepToward(tz(), p->posZ, 1536.0f);
        if (p->aiWork[1] == 0)
            return aiBehaviourEnd(p);
        break;
    case 6:
        if (!overlapInside(p, s))
            return;
        break;
    default: break;
    }
    keepClear(p, 1280.0f, p->aiWork[2]);
    submit(p);
}

void aiSupportBehavioursInstall()
{
    aiBehaviourTable[15] = bhvMidfieldRun;
    aiBehaviourTable[16] = bhvCoverMate;
    aiBehaviourTable[17] = bhvOfferAngle;
    aiBehaviourTable[19] = bhvSupportHolder;
    aiBehaviourTable[27] = bhvTrackForward;
    aiBehaviourTable[28] = bhvRunFromMarker;
    aiBehaviourTable[33] = bhvPlayOffDefender;
    aiBehaviourTable[34] = bhvOverlap;
}
