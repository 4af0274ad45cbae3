// Chase coordination: one player per side (sometimes two) goes for a loose
// ball; the others keep their shape.  The side's chaser pair lives in
// MatchState padFocusId; the pair of the last nearest-player search is
// sideChasers.  The hand-over test compares the current chaser, a
// candidate team-mate and the opposing chaser by their squared distances to
// the reach point and by the ball's movement.
#include <cstdlib>
#include <initializer_list>

#include "prg/match/core/codes.h"
#include "prg/match/act/act.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"

// Settles which player of a side runs for the ball and moves that duty between team-mates.
// actChaseCoordinate collects squared distances into a ChaseMeasure, lets keepsChase and
// actChaseHandoverAllowed judge them, and then refuses the hand-over or grants it by rewriting
// padFocusId and the players' states. Other entry points send fresh chasers, call off team-mates
// or judge a race against the rival. They share one reach point, which loading another player's
// plan overwrites, so a value needed later has to be copied first and put back where callers rely
// on it.
static int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
static int32_t tI(float v) { return static_cast<int32_t>(v); }
static int32_t sideOf(const PlayerObject *p) { return p->side ? 1 : 0; }
static int32_t signOf(const PlayerObject *p) { return p->side ? -1 : 1; }

static uint32_t dsqPt(const PlayerObject *p, float x, float z)
{
    // Coordinates are cut to whole units before squaring, so points less than a unit apart can
    // measure 0.
    return static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(x), tI(z)));
}
static uint32_t dsqPl(const PlayerObject *a, const PlayerObject *b) { return dsqPt(a, b->posX, b->posZ); }
static uint32_t dsqPred(const PlayerObject *p, int32_t k)
{
    return dsqPt(p, ballObject.predX[k], ballObject.predZ[k]);
}
static int32_t root(uint32_t v) { return static_cast<int32_t>(mtSqrt(static_cast<float>(v))); }
static bool hasOwner() { return matchState.ballOwnerId != 0; }
static bool landingSet() { return static_cast<int16_t>(matchState.landingX) != BALL_NO_LANDING; }

uint8_t *actPadSwitchLock(const PlayerObject *player)
{
    int32_t idx = actIndexInSide(player);
    // An index outside 0 to 10 falls back to slot 0, so the pointer stays inside the side's first
    // eleven entries. Callers write through it as well as read it.
    if (idx < 0 || idx > 10)
        idx = 0;
    return &mtPadShared.switchCooldown[player->team & 1][idx];
}

// A controller slot with a port drives him and its switch style is 1.
static bool manualPad(const PlayerObject *p) { return mtPadPortDrives(p) && mtPadSlotIsStyle1(p); }

// ---------------------------------------------------------------------------
// The hand-over test.

static bool onPitch(const PlayerObject *q) { return std::abs(q->posX) <= 13593.0f && std::abs(q->posZ) <= 8793.0f; }

// May P hand the chase to Q, with O as the rival? The tests run in order and the first that
// applies answers, so a refusal near the top outweighs a grant further down. When none applies the
// answer is 0.
int32_t actChaseHandoverAllowed(PlayerObject *p, PlayerObject *q, PlayerObject *o, float reachX, uint32_t dP,
                                uint32_t dQ, uint32_t dO)
{
    // The margins compared with m, oq and t below are plain distances, while dP, dQ and dO stay
    // squared.
    int32_t m = root(dP), oq = root(dQ), t = root(dO);
    int32_t s = signOf(p);
    uint16_t qm = q->motion->motionId;
    if (!onPitch(q) || matchState.ballOwnerId == q->id || qm == 116 || qm == MOT_ID_GET_UP_FROM_FALL)
        return 0;
    if (mtCodeIn(q->actState, {ACT_ST_KICK, ACT_ST_LOFT, ACT_ST_DOWN, ACT_ST_TACKLED, ACT_ST_GUARD_POST}))
        return 0;
    // This range test relies on the order of the state codes: a state inserted between the two
    // ends would be caught by it too.
    if (q->actState >= ACT_ST_HIGH_BALL && q->actState <= ACT_ST_RUN_ON_CLEAR && matchState.lastTouchers[0] == q->id)
        return 0;
    float p0x = ballObject.predX[0], p0z = ballObject.predZ[0];
    // P within 320 of the ball and facing it to within 90 degrees keeps it, whatever the team-mate
    // offers.
    if (d8(p->facing, p->ballAngle) <= 64 && dsqPt(p, p0x, p0z) < 320u * 320u)
        return 0;
    // An early grant that skips the refusals below: P is not in one of the listed states and is
    // over 384 from his reach point, while Q is within 320 of the ball.
    if (!mtCodeIn(p->actState, {ACT_ST_SHOOT, ACT_ST_KICK, ACT_ST_LOFT, ACT_ST_PASS, ACT_ST_CROSS, ACT_ST_FIRST_TIME,
                                ACT_ST_KEEPER_FIRST_TIME}) && dP > 384u * 384u && dsqPt(q, p0x, p0z) < 320u * 320u)
        return 1;
    bool owner = hasOwner();
    uint16_t kind = ballObject.contactKind;
    if (owner || kind == 1) {
        int32_t band = mtCpuAi.playDepthBand(p->id);
        // Bands 2 and 3 are looked at only when the opposing side's flag is set; bands up to 1 are
        // looked at regardless.
        bool tested = band <= 1 || ((band == 2 || band == 3) && mtCpuAi.sideFlag(sideOf(p) ^ 1));
        if (tested) {
            const PlayerObject *n = actPlayerById(matchState.sideChasers[sideOf(p)][0]);
            if (n->aiPartnerId != 0 && actPlayerById(n->aiPartnerId)->act.aiAssign == 3)
                return 0;
        }
        // dP and dQ are still squared here, so the 256 is worth less than half a unit at a
        // distance of 300.
        if (dsqPred(p, 10) < dsqPred(o, 10) && static_cast<int64_t>(dP) < static_cast<int64_t>(dQ) + 256)
            return 0;
    }
    // A Q whose outfield is 0 may take over only when the rival is at least 1536 farther from his
    // reach point than Q is from his.
    if (!(q->outfield != 0 || t >= oq + 1536))
        return 0;
    bool f = t >= oq;
    // With the rival closer to his point than Q, a P who stands nearer that rival keeps the chase,
    // unless the ball lies at least 256 behind P along his attacking direction.
    if (!f && dsqPl(p, o) < dsqPl(q, o) && !(s * p0x + 256.0f <= s * p->posX))
        return 0;
    if (mtCodeIn(q->actState, {ACT_ST_KNOCKED, ACT_ST_TACKLED, ACT_ST_SETTLE, ACT_ST_PRESS_HOLDER}))
        return 0;
    // Q has to gain at least 256 on P: 900 against 700 is refused, 1000 against 700 goes on.
    if (m < oq + 256)
        return 0;
    uint16_t bdir = ballObject.direction;
    // The ball is coming toward P, so he waits for it. The reach point read here is the shared
    // one, and on the path from actChaseCoordinate that is still Q's, loaded by measureMate.
    if (landingSet() && d8(bdir, p->ballAngle) >= 96 &&
        d8(bdir, mtAngleTo(p->posX, p->posZ, actReachX(), actReachZ())) >= 96 && kind != 8 && kind != 11)
        return 0;
    if (static_cast<int16_t>(matchState.landingPubX) != BALL_NO_LANDING && m < oq + 384)
        return 0;
    if (!owner && (kind != 1 || oq < 512)) {
        // On a free ball either a lead of over 1536 with the two players more than 768 apart is
        // enough, or a lead of over 256 when Q is also nearer the ball's predicted point.
        if (m > oq + 1536 && dsqPl(p, q) > 768u * 768u)
            return 1;
        if (m > oq + 256 && dsqPt(q, p0x, p0z) < dsqPt(p, p0x, p0z))
            return 1;
    }
    bool g = t < m;
    if (g) {
        // The rival beats P to his point. If the ball is still coming toward P he stays; if P is
        // knocked, tackled or settling and better placed between ball and goal angle, Q takes over
        // from him.
        if (d8(bdir, p->ballAngle) >= 96)
            return 0;
        if (owner && mtCodeIn(p->actState, {ACT_ST_KNOCKED, ACT_ST_TACKLED, ACT_ST_SETTLE}) &&
            d8(ballObject.goalAngle, p->ballAngle) < d8(ballObject.goalAngle, q->ballAngle))
            return 1;
    }
    if (!owner && std::abs(q->posX) > 9241.0f && std::abs(q->posZ) < 5160.0f)
        return 1;
    // Positions along the attacking direction compare as they stand, with
    // their fractions: only the three roots above are whole units.
    int32_t G = d8(p->aimDir, bdir);
    float sf = static_cast<float>(s), rx = sf * reachX;
    // Against a rival nearer than Q, the reach point must not lie behind Q in the attacking
    // direction, and the ball must travel more than 80/256 of a turn away from P's aim.
    if (!f && (rx < sf * q->posX || G <= 80))
        return 0;
    // P touched the ball last, it runs on ahead of him and he is nearer than the rival, so he
    // follows his own touch.
    if (matchState.lastTouchers[0] == p->id && rx > sf * p->posX && m < t)
        return 0;
    // With an owner on the ball no later grant applies; the rules below are for a free ball.
    if (owner)
        return 0;
    if (g || rx > sf * q->posX)
        return 1;
    if (m < 1536 && G >= 80 && sf * p->posX > rx)
        return 1;
    if (!owner && oq < 512 && m > 1024)
        return 1;
    return 0;
}

// ---------------------------------------------------------------------------
// Chaser ids.

int32_t actTeamChaserId(const PlayerObject *player)
{
    // A player who is not in the pair gets its first id.
    const uint8_t *pair = matchState.padFocusId[sideOf(player)];
    return pair[0] == player->id ? pair[1] : pair[0];
}

int32_t actOtherChaserId(const PlayerObject *player)
{
    const uint8_t *pair = matchState.sideChasers[sideOf(player)];
    for (int i = 0; i < 2; i++)
        if (pair[i] != player->id && pair[i] != MT_NO_ACTOR)
            return pair[i];
    // The loop found nobody else, so pair[1] is either empty or the player himself. Both ways the
    // answer is his own id.
    return pair[1] == MT_NO_ACTOR ? player->id : pair[1];
}

// ---------------------------------------------------------------------------
// actChaseCoordinate.

struct ChaseCtx {
    PlayerObject *p;
    // Side indices 0 and 1: s is the player's own, o the opposing one.
    int32_t s, o;
    float rx, ry, rz;           // the reach point on entry
};

// Puts back the point P arrived with, after plans of other players have been loaded over it.
static void restoreR(const ChaseCtx &c) { actReachPointSet(c.rx, c.ry, c.rz); }

static int32_t secondChaser(ChaseCtx &c)
{
    PlayerObject *p = c.p;
    // The low three id bits are matched against the frame, so each second chaser is examined once
    // in eight frames, and only after touchCount 24 with a landing point known.
    if (!(matchState.touchCount > 24 && (p->id & 7u) == (gameSettings.matchFrame & 7u) && landingSet()))
        return 1;
    float lx = static_cast<float>(matchState.landingX), lz = static_cast<float>(matchState.landingZ);
    actReachPointSet(lx, actReachY(), lz);
    mtTeamAi.findNearestOfSide(p, lx, lz, 0, 2);
    uint8_t *pair = matchState.sideChasers[c.s];
    if (pair[0] == MT_NO_ACTOR)
        return 1;
    uint8_t cid = pair[0], second = pair[1];
    int32_t dc = actBallReachFrameCached(actPlayerById(cid));
    if (second != MT_NO_ACTOR) {
        // Of the two nearest to the landing point, the one who reaches the ball in fewer frames is
        // taken; distance alone does not decide.
        int32_t d2 = actBallReachFrameCached(actPlayerById(second));
        if (d2 < dc) {
            cid = second;
            dc = d2;
        }
    }
    int32_t dp = actBallReachFrameCached(p);
    if (cid == p->id)
        return 1;
    PlayerObject *cp = actPlayerById(cid);
    // A team-mate who is not quicker can still take the place if he is at most 8 frames later and
    // lies within 45 degrees of P's direction to the ball. With dc = 50 and dp = 44 the angle
    // decides; dc = 53 is refused.
    if (dc >= dp) {
        if (dc - dp > 8)
            return 1;
        if (d8(p->ballAngle, mtAngleTo(p->posX, p->posZ, cp->posX, cp->posZ)) > 32)
            return 1;
    }
    // The team-mate takes P's second place in the pair, and the 0 tells the caller that P is out
    // of the chase.
    matchState.padFocusId[c.s][1] = cid;
    cp->actState = ACT_ST_LOOSE_BALL;
    cp->actSub = 0;
    return 0;
}

static bool faces(const PlayerObject *p, float x, float z, int32_t within)
{
    return d8(p->facing, mtAngleTo(p->posX, p->posZ, x, z)) <= within;
}

// The player lies within `within`/256 of the ball's direction as seen from
// the ball.
static bool fromBallWithin(uint8_t id, int32_t within)
{
    if (id == MT_NO_ACTOR)
        return false;
    const PlayerObject *q = actPlayerById(id);
    return d8(ballObject.direction, mtAngleTo(ballObject.posX, ballObject.posZ, q->posX, q->posZ)) <= within;
}

// Who takes over from P when the chase is handed over (step 15).
static void enterChase(PlayerObject *p, PlayerObject *h, bool padHandOver)
{
    // H's new state follows from the state P was in, so P's state must not be changed before this
    // is read.
    uint8_t ps = p->actState;
    bool otherTouched = matchState.lastTouchers[0] != MT_NO_ACTOR &&
                        actPlayerById(matchState.lastTouchers[0])->side != p->side;
    uint8_t ns;
    if (ps == ACT_ST_PRESS) {
        if (!h->cpuCapable)
            ns = mtPlayerControlLevel(p) != 0 ? ACT_ST_LOOSE_BALL : ACT_ST_PRESS;
        else
            ns = !hasOwner() && !otherTouched && matchState.lastTouchers[0] != MT_NO_ACTOR ? ACT_ST_LOOSE_BALL
                                                                                           : ACT_ST_COVER;
    } else if (ps == ACT_ST_LOOSE_BALL) {
        // He already runs for the loose ball with yieldTo 48, so neither his state nor his actSub
        // is restarted.
        if (h->actState == ACT_ST_LOOSE_BALL && h->act.yieldTo == 48)
            return;
        ns = ACT_ST_LOOSE_BALL;
    } else if (ps == ACT_ST_COVER) {
        ns = ACT_ST_COVER;
    } else if (mtCodeIn(ps, {ACT_ST_FIRST_TIME, ACT_ST_HIGH_BALL, ACT_ST_HIGH_BALL_CLEAR, ACT_ST_RUN_ON,
                             ACT_ST_RUN_ON_CLEAR, ACT_ST_HEADER, ACT_ST_KEEPER_FIRST_TIME})) {
        ns = ACT_ST_LOOSE_BALL;
    } else if (hasOwner() && otherTouched) {
        ns = ACT_ST_COVER;
    } else if (padHandOver && otherTouched && mtPlayerControlLevel(p) == 0) {
        ns = ACT_ST_FREE_RUN;
    } else {
        ns = ACT_ST_LOOSE_BALL;
    }
    h->actState = ns;
    // A loose-ball runner yields to nobody, so an earlier yield is cleared.
    if (ns == ACT_ST_LOOSE_BALL)
        h->act.yieldTo = MT_NO_ACTOR;
    h->actSub = 0;
}

// The frames and ball contacts on which nobody re-coordinates the chase.
static bool chasePaused(const PlayerObject *p)
{
    BallObject &b = ballObject;
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return true;
    if ((b.contactKind == 2 || b.contactKind == 3) && matchState.touchCount <= 48 && b.vertSpeed < 0.0f)
        return true;
    if (b.contactSkip)
        return true;
    if (!actLastTouchNotOwnSide(p) && b.contactKind == 4 && p->actState != ACT_ST_LOOSE_BALL)
        return true;
    return false;
}

// The squared distances the hand-over test compares, gathered step by step.
struct ChaseMeasure {
    float p0x, p0z;     // the ball's predicted point now
    uint32_t lo;        // P to his reach point
    uint32_t lo2;       // P to the ball's predicted point
    PlayerObject *L;    // the opposing chaser who reaches the ball first
    uint32_t w;         // L to his reach point (a knocked rival counts farther)
    uint32_t lo3;       // the ball to L's reach point
    PlayerObject *h;    // the team-mate the chase may pass to
    float rhx, rhz;     // h's reach point
    uint32_t lo4;       // h to his reach point
    uint32_t O, Pd;     // the ball to P's and to h's reach point
};

// How near the opposing chaser is to his own reach point.
static void measureRivalChaser(const ChaseCtx &c, ChaseMeasure &m)
{
    PlayerObject *p = c.p;
    BallObject &b = ballObject;
    m.p0x = b.predX[0];
    m.p0z = b.predZ[0];
    // P's distances use the entry point kept in the context, because the plan loads further down
    // replace the shared one.
    m.lo = dsqPt(p, c.rx, c.rz);
    m.lo2 = dsqPt(p, m.p0x, m.p0z);
    const uint8_t *opp = matchState.padFocusId[c.o];
    m.L = actPlayerById(opp[0]);
    // The opponents' second chaser counts as the rival when he needs fewer frames to the ball than
    // their first.
    if (opp[1] != MT_NO_ACTOR && actBallReachFrameCached(actPlayerById(opp[1])) < actBallReachFrameCached(m.L))
        m.L = actPlayerById(opp[1]);
    actLoadReachPlan(m.L, p);
    float tx = actReachX(), tz = actReachZ();
    // 0x40000 is 512 squared and is added to a squared distance: a knocked rival 300 away counts
    // as about 593.
    m.w = dsqPt(m.L, tx, tz) + (m.L->actState == ACT_ST_KNOCKED ? 0x40000u : 0u);
    m.lo3 = static_cast<uint32_t>(mtDistSq(tI(b.posX), tI(b.posZ), tI(tx), tI(tz)));
}

// The team-mate nearest the ball's landing or later path, or none when P
// keeps the chase; the side's chaser pair is refreshed on the way.
static PlayerObject *pickHandOverMate(const ChaseCtx &c, const ChaseMeasure &m)
{
    PlayerObject *p = c.p;
    BallObject &b = ballObject;
    uint8_t *near = matchState.padFocusId[c.s];
    // Players 1 and 12 are the first of each side. The search flag is set when that player stands
    // beyond halfway, or when P is nearer than the rival and the other conditions hold.
    PlayerObject *k = &motPlayers[c.s ? 12 : 1];
    int32_t flag = 0;
    if (signOf(p) * k->posX > 0.0f)
        flag = 1;
    else if (matchState.touchCount >= 48 && m.lo < m.w && !actLastToucherOther(p, 0) && k->act.keeperMark == 0)
        flag = 1;

    uint8_t *pair = matchState.sideChasers[c.s];
    if (landingSet()) {
        float lx = static_cast<float>(matchState.landingX), lz = static_cast<float>(matchState.landingZ);
        actReachPointSet(lx, actReachY(), lz);
        mtTeamAi.findNearestOfSide(p, lx, lz, flag, 3);
        // The quicker of the two goes first. His id is copied, not swapped, so both entries can
        // then name the same player.
        if (pair[1] != MT_NO_ACTOR &&
            actBallReachFrameCached(actPlayerById(pair[0])) > actBallReachFrameCached(actPlayerById(pair[1])))
            pair[0] = pair[1];
    } else {
        // Without a landing point the search aims at the ball's predicted path, 16 entries ahead.
        mtTeamAi.findNearestOfSide(p, b.predX[16], b.predZ[16], flag, 3);
    }
    if (gameSettings.matchType == 5) {
        // In this match type empty entries are filled with P himself; a wholly empty pair then
        // ends below as no team-mate.
        if (pair[1] == 0 || pair[1] == MT_NO_ACTOR)
            pair[1] = p->id;
        if (pair[0] == 0 || pair[0] == MT_NO_ACTOR)
            pair[0] = pair[1];
    }

    uint8_t hid = pair[0];
    // P himself, or a first choice who is knocked, tackled, settling or pressing the holder, gives
    // way to the second entry, which is also written back for later readers of the pair.
    if (hid == p->id ||
        (hid != pair[1] &&
         mtCodeIn(actPlayerById(hid)->actState,
                  {ACT_ST_KNOCKED, ACT_ST_TACKLED, ACT_ST_SETTLE, ACT_ST_PRESS_HOLDER}))) {
        hid = pair[1];
        pair[0] = hid;
    }
    if (hid == p->id || hid == MT_NO_ACTOR || (near[0] != p->id && p->outfield != 0))
        return nullptr;
    PlayerObject *h = actPlayerById(hid);
    // grantHandOver sets this lock on a player who gives up the chase; while it is nonzero the
    // chase cannot bounce back to him.
    if (*actPadSwitchLock(h))
        return nullptr;
    return h;
}

// How near the team-mate is to his own reach point, planned now if he has none.
static void measureMate(const ChaseCtx &c, ChaseMeasure &m)
{
    PlayerObject *p = c.p, *h = m.h;
    BallObject &b = ballObject;
    // Loading a plan leaves the team-mate's reach point in the shared one, where the next lines
    // read it. If he has none, one is planned now, and stored only when he is running to a target.
    if (!actLoadReachPlan(h, p)) {
        actPlanBallReach(h, actScaleByHeight(p, -420), 0);
        if (h->actState == ACT_ST_RUN_TO_TARGET)
            actStoreReachPlan(h);
    }
    m.rhx = actReachX();
    m.rhz = actReachZ();
    m.lo4 = dsqPt(h, m.rhx, m.rhz);
    // O and Pd run from the ball's present position, unlike lo and lo4, which run from the
    // players. They tell whose point comes earlier on the ball's way.
    m.O = static_cast<uint32_t>(mtDistSq(tI(b.posX), tI(b.posZ), tI(c.rx), tI(c.rz)));
    m.Pd = static_cast<uint32_t>(mtDistSq(tI(b.posX), tI(b.posZ), tI(m.rhx), tI(m.rhz)));
}

// P's reach point is nearer the ball than the team-mate's: he keeps the
// chase and may send the rival off his.
static bool keepsChase(const ChaseCtx &c, const ChaseMeasure &m)
{
    PlayerObject *p = c.p;
    uint8_t *near = matchState.padFocusId[c.s];
    // On equal points P keeps the chase if he is no farther from his. A style 1 pad player also
    // keeps it when the team-mate's point is nearer, provided his stayFrames is 0 and his point is
    // nearer the ball than the rival's.
    bool keep = m.O < m.Pd || (m.O == m.Pd && m.lo <= m.lo4) ||
                (m.O > m.Pd && manualPad(p) && p->stayFrames == 0 && m.O < m.lo3);
    if (!keep)
        return false;
    if (faces(p, c.rx, c.rz, 32) &&
        ((m.lo <= m.lo4 && m.lo < m.w) || (manualPad(p) && (m.O < m.lo3 || (m.O == m.lo3 && m.lo < m.w)))))
        actRivalChaseRelease(p, m.h, m.lo, m.w);
    // Within 512 of his reach point the first chaser also gets the pad.
    if (near[0] == p->id && m.lo < 0x40000u)
        mtPadSwitchPlayer(p, 5);
    restoreR(c);
    return true;
}

// P's distance for the hand-over test: a player on the ground or knocked
// facing away counts far off.
static uint32_t chaserDistance(const PlayerObject *p, uint32_t lo)
{
    uint32_t Q = lo;
    // 0x400000 is 2048 squared, so a P on the ground 300 from his point counts as about 2069 and a
    // team-mate easily passes the margin of 256. 0x19000 is 320 squared: nearer than that, a
    // knocked P is not put back.
    if (p->actState == ACT_ST_DOWN || p->actState == ACT_ST_TACKLED ||
        (p->actState == ACT_ST_KNOCKED && d8(p->facing, p->ballAngle) >= 48 && lo > 0x19000u))
        Q += 0x400000u;
    return Q;
}

// The hand-over is refused: P chases on, and a pad player well behind a
// rival near a hit ball runs free instead.
static void refuseHandOver(const ChaseCtx &c, const ChaseMeasure &m, uint32_t Q)
{
    PlayerObject *p = c.p;
    bool f2 = m.lo4 >= Q && m.Pd >= m.O && faces(p, m.rhx, m.rhz, 32);
    if (m.lo3 >= m.O || f2)
        actRivalChaseRelease(p, m.h, Q, m.w);
    if (m.lo < 0x40000u)
        mtPadSwitchPlayer(p, 5);
    uint16_t kind = ballObject.contactKind;
    // P lies 512 to 2048 from his point, the rival within 1536, and the squared distances must
    // differ by more than 0x40000. P at 1200 against a rival at 1000 passes (1262144 < 1440000); a
    // rival at 1100 does not.
    if (!p->cpuCapable && p->actState == ACT_ST_LOOSE_BALL && m.lo > 0x40000u && m.lo < 0x400000u &&
        (kind == 15 || kind == 10) && m.w <= 0x240000u && m.lo3 > m.O && !actIgnoresBallHit(p) &&
        m.w + 0x40000u < m.lo) {
        restoreR(c);
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 0;
        return;
    }
    restoreR(c);
}

// Whether the pad follows the chase to the team-mate; the side's second
// chaser is chosen on the way.
static bool handOverThePad(const ChaseCtx &c, const ChaseMeasure &m)
{
    PlayerObject *p = c.p, *h = m.h;
    uint8_t *near = matchState.padFocusId[c.s];
    const uint8_t *pair = matchState.sideChasers[c.s];
    bool padHandOver;
    if (manualPad(p))
        padHandOver = dsqPred(h, 2) <= 0x40000u || (m.Pd < m.O && m.Pd < m.lo3);
    else
        padHandOver = p->cpuCapable || mtPadSlotOf(p) != MT_PAD_NO_SLOT;
    if (padHandOver) {
        // Both places hold the same id, so a different second chaser is sought. With a landing
        // point he must lie on the side the ball travels to: within 79/256 of a turn for the first
        // found, 48/256 for the second. If neither does, the pair stays as it is.
        if (near[1] == near[0]) {
            if (near[0] == pair[1])
                near[1] = p->id;
            else if (!landingSet())
                near[1] = pair[1];
            else if (fromBallWithin(pair[0], 79))
                near[1] = pair[0];
            else if (fromBallWithin(pair[1], 48))
                near[1] = pair[1];
        }
        if (!p->cpuCapable)
            mtPadSwitchPlayer(h, 5);
    } else {
        // The pad stays with P, so the team-mate enters as second; grantHandOver swaps the two
        // places later unless it returns first.
        near[1] = h->id;
    }
    return padHandOver;
}

// A fast runner close behind a team-mate who is about to take the ball in
// his stride settles instead of running into him.
static void settleBehindMate(const ChaseCtx &c, const ChaseMeasure &m)
{
    PlayerObject *p = c.p, *h = m.h;
    BallObject &b = ballObject;
    int32_t t = p->tiredness;
    // 0x24000 is 384 squared. The speed limit falls by 12 per point of tiredness, so a tired
    // runner settles at a lower pace.
    if (m.lo4 < 0x24000u && m.lo4 < m.w && !landingSet() && p->speed > 5376 - 12 * t &&
        !mtCpuAi.inPenaltyAreaOf(p, c.o) && !actIsBusy(p) && dsqPl(p, h) < 768u * 768u &&
        d8(b.direction, mtAngleTo(p->posX, p->posZ, b.posX, b.posZ)) <= 32 && d8(p->facing, p->heading) <= 32 &&
        d8(p->facing, mtAngleTo(p->posX, p->posZ, h->posX, h->posZ)) <= 48) {
        p->actState = ACT_ST_SETTLE;
        p->actSub = 16;
    }
}

// After the hand-over, whether P still stays in the chase (1) or leaves it
// to the team-mate (0).
static int32_t chaserStaysOn(const ChaseMeasure &m, const PlayerObject *p)
{
    const PlayerObject *h = m.h;
    bool ownHalf = signOf(p) * p->posX < 0.0f;
    if (ownHalf && dsqPt(p, m.p0x, m.p0z) < dsqPt(h, m.p0x, m.p0z))
        return 1;
    if (!faces(h, m.rhx, m.rhz, 63))
        return 1;
    if (dsqPl(p, m.L) < dsqPl(h, m.L) || dsqPl(p, m.L) < 640u * 640u)
        return 1;
    float gx = static_cast<float>(-13465 * signOf(p));
    if (mtDistSq(tI(m.p0x), tI(m.p0z), tI(gx), 0) < 4096LL * 4096LL && d8(p->ballAngle, p->aimDir) >= 64 &&
        m.lo2 >= 0x40000u)
        return 1;
    return 0;
}

// The chase passes to the team-mate: he is sent after the ball and the
// side's chaser pair turns round.
static int32_t grantHandOver(const ChaseCtx &c, const ChaseMeasure &m)
{
    PlayerObject *p = c.p, *h = m.h;
    uint8_t *near = matchState.padFocusId[c.s];
    // P is meeting a pass and the team-mate is already on the loose ball with actSub 64. Both
    // carry on, and this returns before any pad or pair change.
    if (p->actState == ACT_ST_MEET_PASS && h->actState == ACT_ST_LOOSE_BALL && h->actSub == 64) {
        restoreR(c);
        return 1;
    }
    bool padHandOver = handOverThePad(c, m);
    // The shared point must be P's again before the next call, since actCallOffTeammates measures
    // the wide group of team-mates against it.
    restoreR(c);
    actCallOffTeammates(h, 1);
    settleBehindMate(c, m);
    if (actFreeForChase(h)) {
        if (h->stayFrames)
            return 1;
        enterChase(p, h, padHandOver);
    }
    // The team-mate is still over 512 from the ball's predicted point 2, so he only becomes second
    // chaser and P goes on as first.
    if (mtPlayerControlLevel(p) == 1 && dsqPred(h, 2) > 512u * 512u &&
        (!p->cpuCapable || matchState.ballOwnerId == p->id)) {
        near[1] = h->id;
        return 1;
    }
    if (mtPadSlotDriving(p->id) != MT_PAD_NO_SLOT || (p->cpuCapable && near[0] == p->id))
        *actPadSwitchLock(p) = static_cast<uint8_t>(actFramesForSpeed(16));
    // The second place is settled before the first is overwritten. With P = 7, a pair (7, 9) and h
    // = 9 become (9, 7); with h = 4 they become (4, 9).
    if (near[1] == h->id)
        near[1] = p->id;
    near[0] = h->id;
    p->stayFrames = 16;
    return chaserStaysOn(m, p);
}

// Answers 1 when P stays in the chase, also when nothing was examined, and 0 when he leaves it to
// a team-mate. P's reach point has to be loaded beforehand, as it is taken from the shared one.
// Keepers take part only with a pad.
int32_t actChaseCoordinate(PlayerObject *player)
{
    PlayerObject *p = player;
    if (chasePaused(p))
        return 1;
    bool keeper = motIsKeeperId(p->id);
    if (keeper && !mtPlayerHasPad(p))
        return 1;
    ChaseCtx c{p, sideOf(p), sideOf(p) ^ 1, actReachX(), actReachY(), actReachZ()};
    uint8_t *near = matchState.padFocusId[c.s];
    if (!keeper) {
        // Outfield players outside the pair have nothing to hand over, and the second chaser has
        // his own shorter test.
        if (near[0] != p->id && near[1] != p->id)
            return 1;
        if (near[0] != p->id)
            return secondChaser(c);
    }
    // The work is spread over frames by id: normally every eighth frame, every fourth close to the
    // goal lines or up to touchCount 16. Player 5 is examined when the low three frame bits are 5,
    // or the low two are 1.
    uint32_t mask = (std::abs(p->posX) > 8729.0f || matchState.touchCount <= 16) ? 3u : 7u;
    if ((p->id & mask) != (gameSettings.matchFrame & mask))
        return 1;

    ChaseMeasure m{};
    measureRivalChaser(c, m);
    m.h = pickHandOverMate(c, m);
    if (m.h == nullptr) {
        restoreR(c);
        return 1;
    }
    measureMate(c, m);
    if (keepsChase(c, m))
        return 1;
    // The raised distance goes only to the test and to the refusal; m.lo keeps P's true distance
    // for the checks on his position.
    uint32_t Q = chaserDistance(p, m.lo);
    if (!actChaseHandoverAllowed(p, m.h, m.L, c.rx, Q, m.lo4, m.w)) {
        refuseHandOver(c, m, Q);
        return 1;
    }
    return grantHandOver(c, m);
}

// ---------------------------------------------------------------------------
// Calling off team-mates who chase too.

// Whether team-mate t, in state ts, chases the ball too: a cover, hold-back
// or loose-ball runner unless P is the slower to the ball, a keeper only on
// a fast ball, and the runs toward the ball.
static bool mateChasesToo(PlayerObject *p, PlayerObject *t, uint8_t ts, PlayerObject *opp, bool fast, bool ownTeamLast)
{
    if (ts == ACT_ST_COVER || ts == ACT_ST_HOLD_BACK || ts == ACT_ST_LOOSE_BALL) {
        // Each load overwrites ballObject.reachFrame, so the result is copied before the next
        // player's plan is loaded.
        actLoadReachPlan(opp, p);
        int32_t ro = ballObject.reachFrame;
        actLoadReachPlan(p, t);
        int32_t rp = ballObject.reachFrame;
        if (ts == ACT_ST_LOOSE_BALL)
            return !(ownTeamLast || rp > ro);
        actLoadReachPlan(t, p);
        int32_t rt = ballObject.reachFrame;
        // The team-mate goes on when the rival beats P and the team-mate beats P by more than 8
        // frames. With ro = 20 and rp = 30, rt = 21 leaves him running, while rt = 24 gets him
        // called off.
        return !(ro < rp && rp > rt + 8);
    }
    if (ts == ACT_ST_GK_READY || ts == ACT_ST_GK_RUSH)
        return fast;
    return mtCodeIn(ts, {ACT_ST_RUN_TO_TARGET, ACT_ST_MEET_PASS, ACT_ST_PRESS, ACT_ST_RUN_IN, ACT_ST_SETTLE,
                         ACT_ST_PRESS_HOLDER});
}

void actCallOffTeammates(PlayerObject *player, int32_t wide)
{
    PlayerObject *p = player;
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return;
    const uint8_t *near = matchState.padFocusId[sideOf(p)];
    // Only a member of the side's chaser pair may send others away.
    if (near[0] != p->id && near[1] != p->id)
        return;
    // mateChasesToo loads other players' plans over the shared reach point, so it is kept here and
    // put back after the loop.
    float rx = actReachX(), ry = actReachY(), rz = actReachZ();
    int32_t kindOf = p->motion->record.kindFlags >> 1;
    bool fast = kindOf == 3 || kindOf == 4;
    uint16_t kind = ballObject.contactKind;
    if (matchState.sideDefending[p->team & 1] == 1) {
        if (!fast && (mtCodeIn(static_cast<uint8_t>(kind), {2, 3, 4, 8, 15}) || hasOwner()))
            return;
    } else if ((kind == 11 || kind == 15) && !fast) {
        if (!(matchState.touchCount > 32 && p->ballDistSq < 0x40000u && ballObject.speed < 0x2000))
            return;
    }
    // While P kicks, lofts or passes, the player named in his yieldTo is left running.
    uint8_t excluded = MT_NO_ACTOR;
    bool wideOk = false;
    if (p->actState == ACT_ST_KICK) {
        excluded = p->act.yieldTo;
        wideOk = p->actSub >= 128 && p->actSub <= 130;
    } else if (p->actState == ACT_ST_LOFT || p->actState == ACT_ST_PASS) {
        excluded = p->act.yieldTo;
    }
    if (p->actState == ACT_ST_LOOSE_BALL)
        wideOk = true;
    bool ownTeamLast = matchState.sideDefending[p->team & 1] == 0;
    PlayerObject *opp = actPlayerById(matchState.padFocusId[sideOf(p) ^ 1][0]);
    bool oppTouched = matchState.lastTouchers[0] != MT_NO_ACTOR &&
                      actPlayerById(matchState.lastTouchers[0])->side != p->side;
    uint8_t first = p->side ? 12 : 1;
    for (int k = 0; k < 11; k++) {
        PlayerObject *t = &motPlayers[first + k];
        if (t == p || !t->motion->live || mtPlayerIsHumanOrNearest(t))
            continue;
        uint8_t ts = t->actState;
        if (!mateChasesToo(p, t, ts, opp, fast, ownTeamLast))
            continue;
        if (p->ballDistSq < 0x24000u && !fast && mtCpuAi.inPenaltyAreaOf(t, sideOf(p) ^ 1))
            continue;
        if (t->id == excluded)
            continue;
        uint32_t d = dsqPl(p, t);
        bool toAi = ts == ACT_ST_RUN_TO_TARGET;
        if (d <= 0x100000u) {
            // Beyond 320, team-mates more than 90 degrees off P's facing are left alone; nearer
            // ones are called off on whichever side they are.
            if (d >= 0x19000u && d8(p->facing, mtAngleTo(p->posX, p->posZ, t->posX, t->posZ)) > 64)
                continue;
            if (oppTouched && t->speed > 4352 - 12 * p->tiredness && d8(t->heading, ballObject.direction) <= 32)
                continue;
            // One running to a target over 384 from the ball keeps that state and only gets a new
            // assignment, with P noted as its source.
            if (toAi && dsqPred(t, 0) > 384u * 384u) {
                t->act.aiAssign = 17;
                t->act.aiAssignBy = p->id;
                continue;
            }
            t->act.yieldMode = 0;
        } else {
            // Between 1024 and 2048 from P a team-mate is called off only on a wide call with no
            // owner on the ball, and only if he is within 1024 of P's reach point.
            if (!wide || hasOwner() || !wideOk || dsqPt(t, rx, rz) >= 1024u * 1024u || d >= 0x400000u)
                continue;
            if (toAi) {
                t->act.aiAssign = 17;
                t->act.aiAssignBy = p->id;
                continue;
            }
            t->act.yieldMode = 1;
            // Half a turn is added, so the angle points away from the reach point he has to clear.
            t->act.yieldAngle = static_cast<uint16_t>(mtAngleTo(t->posX, t->posZ, rx, rz) + 0x8000);
            t->act.yieldPointX = static_cast<float>(tI(rx));
            t->act.yieldPointZ = static_cast<float>(tI(rz));
        }
        t->act.yieldTo = p->id;
        // This records the state of P, who causes the yield, not the state the team-mate is
        // leaving.
        t->act.yieldFromState = p->actState;
        t->actState = ACT_ST_SUPPORT_RUN;
        t->actSub = 0;
        mtTeamAi.makeWayFor(t, p->id);
    }
    actReachPointSet(rx, ry, rz);
}

// ---------------------------------------------------------------------------
// Sending chasers.

static void sendPair(PlayerObject *p, int32_t side, bool self, int32_t padSwitch, int32_t code)
{
    uint8_t *near = matchState.padFocusId[side];
    near[0] = matchState.sideChasers[side][0];
    near[1] = matchState.sideChasers[side][1];
    // At most one chaser is sent: the first who exists and is free. The second entry gets his turn
    // only when the first is empty, busy or P himself.
    for (int i = 0; i < 2; i++) {
        if (near[i] == MT_NO_ACTOR)
            continue;
        PlayerObject *c = actPlayerById(near[i]);
        // A CPU player at level 0 ends the whole sending for this side, so the second entry is not
        // tried either.
        if (c->cpuCapable == 1 && matchSetup.cpuLevel == 0)
            return;
        if ((self && c == p) || actIsBusy(c))
            continue;
        c->actState = ACT_ST_LOOSE_BALL;
        c->actSub = 0;
        c->act.yieldTo = MT_NO_ACTOR;
        if (padSwitch)
            mtPadSwitchPlayer(c, code);
        return;
    }
}

static void sendChasersBy(PlayerObject *p, int32_t sides, int32_t padSwitch, void (*pairOf)(int32_t, float, float),
                          float x, float z)
{
    matchState.keeperHoldsBall = 0;
    int32_t own = sideOf(p);
    // sides 0 sends P's own side, 2 the opposing one, and any other value both.
    if (sides != 2) {
        pairOf(own, x, z);
        sendPair(p, own, true, padSwitch, 1);
    }
    if (sides != 0) {
        pairOf(own ^ 1, x, z);
        // P is not skipped on this side, and the pad code depends on whether a landing point is
        // known.
        sendPair(p, own ^ 1, false, padSwitch, static_cast<int16_t>(matchState.landingX) == BALL_NO_LANDING ? 5 : 1);
    }
}

static void pairToPoint(int32_t side, float x, float z) { mtTeamAi.nearestTwoToPoint(side, x, z, 0); }
// Ranks by the time to reach the ball, so the point is ignored; the parameters are there only to
// match the pairOf signature.
static void pairByReach(int32_t side, float, float) { mtTeamAi.nearestTwoToReach(side, 0); }

void actSendChasers(PlayerObject *player, int32_t sides, int32_t padSwitch, float x, float z)
{
    sendChasersBy(player, sides, padSwitch, pairToPoint, x, z);
}

void actSendBallChasers(PlayerObject *player, int32_t sides, int32_t padSwitch)
{
    sendChasersBy(player, sides, padSwitch, pairByReach, 0.0f, 0.0f);
}

int32_t actChaseCheckLoose(PlayerObject *player)
{
    uint16_t kind = ballObject.contactKind;
    if (kind == 11 || kind == 15 || (hasOwner() && actLastTouchNotOwnSide(player))) {
        // actChaseCoordinate takes P's reach point from the shared one, so his own plan is loaded
        // first. In other situations the answer is 1 without any examination.
        actLoadReachPlan(player, player);
        return actChaseCoordinate(player);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The race for the ball.

int32_t actWinsBallRace(PlayerObject *player, int32_t dir)
{
    PlayerObject *p = player;
    float p0x = ballObject.predX[0], p0z = ballObject.predZ[0];
    if (hasOwner()) {
        if (matchState.ballOwnerId == p->id)
            return 1;
        PlayerObject *ow = actPlayerById(matchState.ballOwnerId);
        // P wins against an owner when he faces both the owner's ball direction and his own to
        // within 67.5 degrees and is the nearer to the ball.
        if (d8(p->facing, ow->ballAngle) <= 48 && d8(p->facing, p->ballAngle) <= 48 && p->ballDistSq < ow->ballDistSq)
            return 1;
        bool oppLast = matchState.lastTouchers[0] != MT_NO_ACTOR &&
                       actPlayerById(matchState.lastTouchers[0])->side != p->side;
        if (oppLast) {
            // Better ability shortens the wait before he may challenge: 80 gives 16 - 4 = 12, 40
            // gives 14. After that he wins within 256 of the ball, or when his squared distance
            // exceeds the owner's by at most 4096; against an owner at 300 that reaches to about
            // 306.
            int32_t k = 16 - actAbility(p, 2, 14, 50) / 20;
            if (matchState.touchCount > k && ow->motion->motionId != 114 && d8(ow->facing, p->facing) > 48)
                return dsqPt(p, p0x, p0z) < 256u * 256u ||
                       static_cast<int64_t>(dsqPt(ow, p0x, p0z)) + 4096 >= static_cast<int64_t>(dsqPt(p, p0x, p0z));
        }
        return 0;
    }
    if (ballObject.state == BALL_TOUCHED)
        return 0;
    // Up to touchCount 2 nobody wins the race; from 3 to 8 only a player whose switch lock is
    // still running goes on.
    if (matchState.touchCount <= 2 || (matchState.touchCount <= 8 && *actPadSwitchLock(p) == 0))
        return 0;
    // This is more than a test: it can carry out a hand-over, and if P leaves the chase by it he
    // has lost the race.
    if (!actChaseCoordinate(p))
        return 0;
    // f is how far the ball has to travel to P's reach point. It must be taken before the rival's
    // plan replaces that point; l below is the same measure for the rival.
    int32_t f = root(static_cast<uint32_t>(
        mtDistSq(tI(ballObject.posX), tI(ballObject.posZ), tI(actReachX()), tI(actReachZ()))));
    PlayerObject *q = actPlayerById(matchState.padFocusId[sideOf(p) ^ 1][0]);
    // A rival without a plan gets one worked out now, and it is stored only if he is running to a
    // target.
    if (!actLoadReachPlan(q, p)) {
        actBallReachFrame(q, p, q->speed, 0, 64, -256);
        if (q->actState == ACT_ST_RUN_TO_TARGET)
            actStoreReachPlan(q);
    }
    int32_t l = root(static_cast<uint32_t>(
        mtDistSq(tI(ballObject.posX), tI(ballObject.posZ), tI(actReachX()), tI(actReachZ()))));
    // A held direction within 24/256 of a turn of dir earns a slack of 1024. Without one the slack
    // is 128 up to touchCount 63.
    if (matchState.curDirBits != 0)
        return d8(mtPlayerFacingOctant(p), dir) <= 24 && f < l + 1024;
    if (matchState.touchCount < 64)
        return f < l + 128;
    // Later the slack is 32, and only while the rival's point is over 1024 from the ball: f = 1050
    // against l = 1030 wins, but 700 against 690 loses. An exact tie goes to P.
    if (l > 1024 && f < l + 32)
        return 1;
    return l >= f;
}
