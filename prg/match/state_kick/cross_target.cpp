// The cross target and the players sent after a cross.  Before a cross
// motion is chosen the team-mate the cross is meant for and the point the
// ball is aimed at are picked; after the strike the receiver and the nearest
// defenders are sent after the ball (the loose-ball chase, state 27).
// Positions are read with the side sign s: an x beyond 7193 means
// s x x > 7193.
#include <cstdlib>

#include "prg/match/ball/predict.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

int32_t rnd(int32_t n) { return mtRandom(n); }
int32_t rndS(int32_t n) { return mtRandomSigned(n); }
int32_t crossSkill(const PlayerObject *p) { return actAbility(p, 3, 21, 40); }
float sgn(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }
// Turns x so that it grows toward the goal being attacked for either side, which lets one
// comparison serve both.
float depth(const PlayerObject *p, float x) { return sgn(p) * x; }
int32_t other(const PlayerObject *p) { return p->side ^ 1; }
bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
bool corner() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_CORNER; }
int32_t dist(float x0, float z0, float x1, float z1) { return tI(mtSqrt(mtDistSqF(x0, z0, x1, z1))); }
void setTarget(PlayerObject *p, float x, float z)
{
    p->act.passTargetX = x;
    p->act.passTargetZ = z;
}
bool anglesWithin(const PlayerObject *p, const PlayerObject *m, int32_t n)
{
    return d8(angleTo(p, m->posX, m->posZ), p->facing) <= n;
}
// The side's nearest two to a point, and the one of them who is not p.
PlayerObject *otherOfNearestTwo(PlayerObject *p, float x, float z)
{
    // The search leaves its pair in shared state and actOtherChaserId reads it from there, so no
    // other search may come between the two calls.
    mtTeamAi.nearestTwoToPoint(p->side, x, z, 0);
    return actPlayerById(static_cast<uint32_t>(actOtherChaserId(p)));
}
// The chase of the loose ball with the cross entry.
void sendAfterBall(PlayerObject *m)
{
    enter(m, ACT_ST_LOOSE_BALL, 0);
    // Set after the state is entered, so that entering cannot overwrite it.
    m->act.chaseEntry = 2;
}

// The defender the team AI keeps for the set piece against p's cross, while
// his behaviour is still the restart's (1); null otherwise.  The AI leaves
// the id in place after its restart, so one of p's own side is not taken.
PlayerObject *keptAtPost(const PlayerObject *p)
{
    uint8_t id = mtTeamAi.setPiecePlayer();
    if (id == 0 || id >= MOT_ACTOR_COUNT)
        return nullptr;
    PlayerObject *m = actPlayerById(id);
    // Three conditions must hold besides a valid id. Callers have to be ready for null, which is
    // the answer whenever no such defender is kept.
    return m->side != p->side && m->aiBehaviour == 1 ? m : nullptr;
}
// Sends g to guard the post on his side of the goal after p's cross.
void guardPost(PlayerObject *p, PlayerObject *g)
{
    // A guard already at work is left alone, so his state does not start over.
    if (g->actState == ACT_ST_GUARD_POST)
        return;
    enter(g, ACT_ST_GUARD_POST, 0);
    int32_t c = actCurveAmount(p) - 64;
    // The same amount is used on both sides of the goal, with its sign taken from the half he
    // stands in.
    g->act.word3 = g->posZ < 0.0f ? -c : c;
}

// No candidate: a point to aim at (and perhaps a receiver at the team line).
uint8_t pointTarget(PlayerObject *p)
{
    // Gives 0 when only a point is set, a player's id when the target belongs to him, or 0xff when
    // the caller should treat the last search's player as its one candidate. With 0xff no target
    // has been set.
    float s = sgn(p);
    PlayerObject *u = otherOfNearestTwo(p, s * 12057.0f, 0.0f);
    if (anglesWithin(p, u, 96) && depth(p, u->posX) > 7193.0f)
        return 0xff;   // u is the only candidate
    float x;
    float px = depth(p, p->posX);
    if (inPlay()) {
        // Tries the way he faces first: the distance from him to a point before the goal is laid
        // off from the ball along his facing. The point counts only if he is well beyond the team
        // line and it lands deep and not too wide.
        int32_t E = dist(p->posX, p->posZ, s * 10649.0f, 0.0f);
        int32_t oct = mtPlayerFacingOctant(p);
        float tx = ballObject.predX[0] + static_cast<float>(mtCosMul(oct, E));
        float tz = ballObject.predZ[0] + static_cast<float>(mtSinMul(oct, E));
        float line = matchState.shapeLineX[p->side];
        bool ahead = std::abs(p->posX - line) > 3072.0f && std::abs(p->posX) > std::abs(line);
        if (ahead && depth(p, tx) > 7193.0f && std::abs(tz) < 5160.0f) {
            setTarget(p, tx, tz);
            return 0;
        }
        if (px < 9241.0f) {
            // When this gives 0 it may already have set a target. That does no harm, because the
            // code below sets another before returning.
            uint8_t r = actCrossTargetAtLine(p);
            if (r != 0)
                return r;
        }
        x = s * static_cast<float>(px > 9241.0f ? rndS(1024) + 10905 : rnd(768) + 9497);
        float limit = matchState.shapeLineX[p->side] + s * static_cast<float>(rnd(1024) + 1024);
        // The point may not run too far beyond the team line, yet must stay 2048 ahead of the
        // player. For side 0 with px at 8000 and the limit at 9500 the gap is only 1500, so x
        // becomes 10048.
        if (depth(p, x) > depth(p, limit))
            x = depth(p, limit) - px >= 2048.0f ? limit : p->posX + 2048.0f * s;
    } else {
        x = s * static_cast<float>(rnd(1536) + (corner() ? 11161 : 10137));
    }
    // The z from his own z as it is (fractions kept).
    float pz = p->posZ, z;
    // From a central place the ball goes about 2048 across to the other side: a z of 1000 gives
    // -1048 plus the random part. From further out it goes near the middle, leaning to the far
    // half. The else branch mirrors this.
    if (pz > 0.0f)
        z = pz < 2344.0f ? static_cast<float>(rndS(768)) + pz - 2048.0f
                         : static_cast<float>(!inPlay() ? 512 - rnd(2048) : rndS(512) - 512);
    else
        z = pz > -2344.0f ? static_cast<float>(rndS(768)) + pz + 2048.0f
                          : static_cast<float>(inPlay() ? rndS(512) + 512 : rnd(2048) - 512);
    setTarget(p, x, z);
    return 0;
}

// Step 3: the receiver among the candidates.
PlayerObject *pickCandidate(PlayerObject *p, PlayerObject *const *c, int32_t n)
{
    float s = sgn(p);
    // The two ways differ in kind: the cpuCapable one is mostly chance, while the other scores
    // every candidate and has no random part. Needs n of at least 1.
    if (p->cpuCapable != 0) {
        // Two draws in three simply take the candidate closest to the middle line.
        if (rnd(3) != 0) {
            PlayerObject *best = c[0];
            for (int32_t i = 1; i < n; i++)
                if (std::abs(c[i]->posZ) < std::abs(best->posZ))
                    best = c[i];
            return best;
        }
        if (std::abs(p->posZ) < 2344.0f) {
            for (int32_t i = 0; i < n; i++)
                if (std::abs(c[i]->posZ) < 2344.0f)
                    return c[i];
        } else {
            for (int32_t i = 0; i < n; i++) {
                int32_t dz = tI(c[i]->posZ - p->posZ);
                // Passes over a team-mate who is wide himself and not far across from p.
                if (std::abs(dz) < 5819 && std::abs(c[i]->posZ) > 2856.0f)
                    continue;
                // The chance grows with the distance across: one in 33 for a gap under 512, one in
                // 17 at 8192.
                if (rnd(33 - std::abs(dz) / 512) == 0)
                    return c[i];
            }
            // A second pass over all the candidates, the wide ones included, with better odds: one
            // in 9 at 8192. If nobody is drawn here either, the last line picks one at random.
            for (int32_t i = 0; i < n; i++) {
                int32_t dz = tI(c[i]->posZ - p->posZ);
                if (rnd(17 - std::abs(dz) / 1024) == 0)
                    return c[i];
            }
        }
    } else {
        float ax = s * 11161.0f, az = 0.0f;
        // A held direction moves the reference point 2048 that way, so the player can steer the
        // choice.
        if (matchState.curDirBits != 0) {
            int32_t oct = mtPlayerFacingOctant(p);
            ax += static_cast<float>(mtCosMul(oct, 2048));
            az += static_cast<float>(mtSinMul(oct, 2048));
        }
        PlayerObject *best = nullptr;
        int32_t bestV = 0;
        for (int32_t i = 0; i < n; i++) {
            // Distance along x counts half as much again, which favours a man level with the
            // point. On equal scores the earlier candidate stays.
            int32_t v = dist(c[i]->posX, c[i]->posZ, ax, az) + tI(std::abs(c[i]->posX - ax)) / 2;
            if (!best || v < bestV) {
                best = c[i];
                bestV = v;
            }
        }
        return best;
    }
    return c[rnd(n)];
}

// Step 4: the target for receiver q.
void receiverTarget(PlayerObject *p, PlayerObject *q)
{
    float s = sgn(p);
    // The receiver is led by 16 times his velocity. At a restart other than a corner, this led
    // point is used without further change except the depth limit.
    float qx = q->posX + 16.0f * q->velX, qz = q->posZ + 16.0f * q->velZ;
    int32_t e = 0;
    float tx = qx, tz = qz;
    int32_t C = crossSkill(p);
    if (inPlay()) {
        int32_t R = dist(p->posX, p->posZ, q->posX, q->posZ);
        int32_t B = static_cast<int32_t>(actAngleToAttackedGoal(q));
        e = R;
        // A successful draw takes account of how he is running. If he heads well away from the
        // goal the lead is based on a quarter of the distance; otherwise its direction is bent
        // toward his heading.
        if (mtRandomPercent(static_cast<int16_t>(C - 20))) {
            if (d8(B, q->heading) > 64)
                e = R / 4;
            else
                B = mtAngleTurnToward(B, q->heading, 8192);
        }
        int32_t D = e / 12;
        // A receiver less deep than the crosser has the ball put further in front of him, by up to
        // 1280. For one who is deeper the lead is 384 to 511, plus D up to 1024.
        if (depth(p, q->posX) < depth(p, p->posX)) {
            int32_t W = d8(q->facing, p->aimDir);
            int32_t E;
            if (W > 40) {
                E = rnd(256) + 256;
                E += mtRandomPercent(static_cast<int16_t>(C - 40)) ? e / 8 : rnd(e / 8);
            } else {
                E = tI(std::abs(p->posX - q->posX)) / 2 + e / 8;
                // Kept between 512 and 1024, so a small gap still gives him a ball to run on to.
                E = E < 512 ? 512 : E > 1024 ? 1024 : E;
            }
            e = actMinInt(E + actMinInt(D, 1024), 1280);
            tx = qx + static_cast<float>(mtCosMul(B, e));
            tz = qz + static_cast<float>(mtSinMul(B, e));
        } else {
            tx = qx + static_cast<float>(mtCosMul(B, rnd(128) + actMinInt(D, 1024) + 384));
            tz = qz + static_cast<float>(mtSinMul(B, rnd(128) + actMinInt(D, 1024) + 384));
        }
    } else if (corner()) {
        // A better taker leads the run by more: at ability 79 the factor is 18 - 2 = 16.
        tx = q->posX + static_cast<float>(18 - (99 - C) / 10) * q->velX + s * static_cast<float>(rnd(512) + 1024);
        float away = q->posZ >= p->posZ ? 1.0f : -1.0f;
        // Measured away from the taker, so -512 is the near side of the receiver. At ability 79
        // the offset is either -512 or 0.
        tz = q->posZ + away * static_cast<float>(512 * rnd((99 - C) / 10) - 512);
    }
    // Limits the depth so the ball is not aimed past the goal area. For a central receiver it is
    // 11545 plus a sixteenth of e, so 11625 when e is 1280, but it always leaves at least 128
    // beyond where he stands.
    float g = std::abs(q->posZ) <= 1323.0f ? static_cast<float>(e / 16 + 11545) : 12953.0f;
    if (g < std::abs(q->posX) + 128.0f)
        g = std::abs(q->posX) + 128.0f;
    if (depth(p, tx) > g)
        tx = s * g;
    setTarget(p, tx, tz);
}

}  // namespace

int32_t actCrossCandidateOk(PlayerObject *p, PlayerObject *m)
{
    if (m == p || actIsBusy(m))
        return 0;
    // 0x1000000 is 4096 squared: a team-mate nearer than that is too close for a cross.
    if (mtDistSq(tI(p->posX), tI(p->posZ), tI(m->posX), tI(m->posZ)) < 0x1000000)
        return 0;
    if (depth(p, m->posX) <= 7193.0f || std::abs(m->posZ) > 4136.0f)
        return 0;
    int32_t diff = d8(angleTo(p, m->posX, m->posZ), p->facing);
    if (p->bumped && diff > 95)
        return 0;
    int32_t v = actTeammatePairValue(p, m);
    int32_t fast = p->act.shotStartSpeed > tired(p, 4352) ? 1 : 0;
    // The angle allowed widens with the ability and the pair value and narrows after a fast
    // approach. Ability 79 with v at 19 gives -4 + 5 + 108 = 109, or 93 when fast.
    if (diff >= (crossSkill(p) - 99) / 5 + (v + 1) / 4 - 16 * fast + 108)
        return 0;
    if (p->cpuCapable == 0)
        return 1;
    // In the cpuCapable case the ball must go inward: m has to be in the other half, or no wider
    // than p.
    bool opposite = (p->posZ < 0.0f) != (m->posZ < 0.0f);
    return opposite || std::abs(p->posZ) >= std::abs(m->posZ) ? 1 : 0;
}

// Sets the pass target on every path and returns the id of the man it is meant for, or 0 when it
// is just a point. The candidate scan runs only in open play and at free kicks, so other restarts
// go straight to pointTarget.
uint8_t actChooseCrossTarget(PlayerObject *p)
{
    PlayerObject *cand[5];
    int32_t n = 0;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (phase == MT_PHASE_IN_PLAY || phase == MT_PHASE_FREE_KICK) {
        uint8_t first = p->side ? 13 : 2;   // the outfield players of the side
        // The scan stops at five, so with more than that the later players of the list are not
        // considered.
        for (int32_t k = 0; k < 10 && n < 5; k++) {
            PlayerObject *m = &motPlayers[first + k];
            if (actCrossCandidateOk(p, m))
                cand[n++] = m;
        }
    }
    if (n == 0) {
        uint8_t r = pointTarget(p);
        if (r != 0xff)
            return r;
        // Relies on the pair left by pointTarget's search. Another search placed between them
        // would change who is taken.
        cand[n++] = actPlayerById(static_cast<uint32_t>(actOtherChaserId(p)));
    }
    PlayerObject *q = pickCandidate(p, cand, n);
    receiverTarget(p, q);
    return q->id;
}

// Looks for a runner level with the team line. On 0 the pass target may have been changed without
// belonging to anyone, so the caller has to set its own.
uint8_t actCrossTargetAtLine(PlayerObject *p)
{
    float s = sgn(p);
    float line = matchState.shapeLineX[p->side];
    PlayerObject *found[3];
    int32_t n = 0;
    uint8_t first = p->side ? 13 : 2;
    for (int32_t k = 0; k < 10 && n < 3; k++) {
        PlayerObject *m = &motPlayers[first + k];
        if (m != p && std::abs(m->posX - line) < 2048.0f && std::abs(m->posZ) <= 5160.0f)
            found[n++] = m;
    }
    if (n == 0)
        return 0;
    PlayerObject *r = n == 1 ? found[0] : found[rnd(n)];
    // Ahead of the runner by an eighth of the distance plus 1024, at most 2048: a distance of 4000
    // gives 1524.
    float tx = r->posX + s * static_cast<float>(actMinInt(dist(p->posX, p->posZ, r->posX, r->posZ) / 8 + 1024, 2048));
    float tz = static_cast<float>(rnd(4) + 8) * r->posZ / 10.0f;
    setTarget(p, tx, tz);
    // 0x400000 is 2048 squared. A point no further than that is too short for a cross, and the man
    // nearest the far side of the goal is tried instead.
    if (mtDistSq(tI(p->posX), tI(p->posZ), tI(tx), tI(tz)) > 0x400000)
        return r->id;
    float zs = p->posZ > 0.0f ? 1.0f : p->posZ < 0.0f ? -1.0f : 0.0f;
    PlayerObject *b = otherOfNearestTwo(p, s * 12057.0f, -1172.0f * zs);
    if (b != r && anglesWithin(p, b, 96)) {
        int32_t d = dist(p->posX, p->posZ, b->posX, b->posZ);
        setTarget(p, b->posX + s * static_cast<float>(actMinInt(d / 8 + 1024, 3072)),
                  static_cast<float>(rnd(4) + 8) * b->posZ / 10.0f);
        return b->id;
    }
    return 0;
}

void actCrossAftermath(PlayerObject *p)
{
    // Has to run after the kick, because everything below depends on where the ball is now going.
    ballPredictPath(224);
    int32_t kind = p->act.kickKind;
    int32_t o = other(p);
    if (kind == 2 || kind == 7) {
        matchState.touchCount = 0;
        // A driven ball has no landing point to wait for, so the chase is laid toward a point 5120
        // along its path.
        float x = ballObject.posX + static_cast<float>(mtCosMul(ballObject.direction, 5120));
        float z = ballObject.posZ + static_cast<float>(mtSinMul(ballObject.direction, 5120));
        PlayerObject *c = otherOfNearestTwo(p, x, z);
        mtPadSwitchPlayer(c, 1);
        matchState.padFocusId[p->side][0] = c->id;
        if (!actIsBusy(c))
            sendAfterBall(c);
        mtTeamAi.nearestTwoToPoint(o, x, z, 0);
        // Copied out before players change state, so the ids do not depend on what those calls do
        // to the shared pair.
        uint8_t pair[2] = {matchState.sideChasers[o][0], matchState.sideChasers[o][1]};
        for (int32_t i = 0; i < 2; i++) {
            if (pair[i] == MT_NO_ACTOR)
                continue;
            PlayerObject *d = actPlayerById(pair[i]);
            if (!actIsBusy(d))
                sendAfterBall(d);
            if (i == 0)
                mtPadSwitchPlayer(d, 1);
        }
        // Both slots are written even when empty, so a reader of padFocusId can meet MT_NO_ACTOR.
        matchState.padFocusId[o][0] = pair[0];
        matchState.padFocusId[o][1] = pair[1];
        return;
    }
    bool isCorner = corner();
    int32_t h = isCorner ? -640 : -576;
    matchState.contactPointY = static_cast<float>(h);
    // The place where the ball comes down to this height is left in scratch, and the next
    // prediction overwrites it. Hence the copies dx and dz, which the defenders' search below
    // still needs.
    ballPredictUntil(h, 2);
    float dx = ballObject.scratch.posX, dz = ballObject.scratch.posZ;
    PlayerObject *r = p->act.passReceiver != 0 ? actPlayerById(p->act.passReceiver) : otherOfNearestTwo(p, dx, dz);
    if (isCorner && p->act.passReceiver != 0) {
        PlayerObject *nearest = otherOfNearestTwo(p, dx, dz);
        // When the intended receiver at a corner is also the nearest man, the one sent after the
        // ball is chosen again at a lower height, close to the ground.
        if (nearest == r) {
            ballPredictUntil(-64, 2);
            r = otherOfNearestTwo(p, ballObject.scratch.posX, ballObject.scratch.posZ);
        }
    }
    mtPadSwitchPlayer(r, 1);
    matchState.padFocusId[p->side][0] = r->id;
    if (!actIsBusy(r))
        sendAfterBall(r);
    // The second focus goes to the man near the ball's later, lower position, so it may be a
    // different player from the first.
    ballPredictUntil(-384, 2);
    matchState.padFocusId[p->side][1] = otherOfNearestTwo(p, ballObject.scratch.posX, ballObject.scratch.posZ)->id;
    if (gameSettings.matchType == 5)
        return;
    mtTeamAi.nearestTwoToPoint(o, dx, dz, 0);
    PlayerObject *post = keptAtPost(p);
    uint8_t nearestId = matchState.sideChasers[o][0];
    // The man kept for the post must not be drawn to the ball, so the second nearest goes instead.
    if (post && post->id == nearestId)
        nearestId = matchState.sideChasers[o][1];
    PlayerObject *d = actPlayerById(nearestId);
    mtPadSwitchPlayer(d, 4);
    if (!actIgnoresBallHit(d))
        sendAfterBall(d);
    if (kind != 0 && kind != 5) {
        mtTeamAi.nearestTwoFacing(p, o, static_cast<float>(matchState.landingX),
                                  static_cast<float>(matchState.landingZ), 0);
        matchState.padFocusId[o][1] = matchState.sideChasers[o][0];
    }
    if (inPlay())
        return;
    // Outside play a post is guarded: by the defender the team AI keeps for
    // the set piece when it keeps one, else by the defender nearest the goal
    // line when he is placed for it.
    if (post) {
        guardPost(p, post);
        return;
    }
    float gx = sgn(p) * 13721.0f;
    mtTeamAi.nearestTwoToPoint(o, gx, 0.0f, 0);
    uint8_t g = matchState.sideChasers[o][0];
    // The defender already sent after the ball cannot guard the post as well, so the next one is
    // looked at.
    if (g == matchState.padFocusId[o][0])
        g = matchState.sideChasers[o][1];
    if (g == MT_NO_ACTOR)
        return;
    PlayerObject *gp = actPlayerById(g);
    float lx = sgn(p) * 13465.0f;
    // He must be within about 1024 of the goal line point level with the ball's arrival, must not
    // hold the second focus, and must be free to react. If he fails, nobody is sent.
    if (mtDistSq(tI(gp->posX), tI(gp->posZ), tI(lx), tI(dz)) <= 0xfffff && g != matchState.padFocusId[o][1] &&
        std::abs(gp->posZ - dz) < 2048.0f && !actIgnoresBallHit(gp))
        guardPost(p, gp);
}
