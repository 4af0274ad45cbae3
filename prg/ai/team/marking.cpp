// Marking assignments in play.  Every player of the side out of possession
// carries a marking target (aiPartnerId, 0 none); the behaviour choice turns
// a player with a target into the marking behaviour.  The team step runs
// these passes every 20 frames: the flank runners of the side in possession
// get a marker by formation position (row 0); the tactics' man-markers take
// their men, then the remaining role-3 attackers are shared out among the
// free defenders and crossing markers swap (row 5); every player records
// who marks him (row 15).
#include <cmath>
#include <cstdlib>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/data/db_logic.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/services/svc_ai_support.h"

static PlayerObject *pl(int32_t id) { return &motPlayers[id]; }
static int32_t iabs(int32_t v) { return v < 0 ? -v : v; }
// Zero counts as positive here, so a ball exactly on z 0 has the same sign as one at z 300.
static float sgnOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }
static bool inPlayLoose() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY && !matchState.keeperHoldsBall; }
// Ids above 22 read entry 0 rather than running past the player entries.
static int32_t role(uint8_t id) { return aiScratch.teamRole[id <= 22 ? id : 0]; }

int32_t aiMarkDefendingSide() { return aiSide(aiSideFirstPlayer(1)); }

static bool inStep(const PlayerObject *p, int32_t a, int32_t b = -1, int32_t c = -1, int32_t d = -1)
{
    // The step is compared only under behaviour 39, so a step number belonging to another
    // behaviour cannot match by accident.
    if (p->aiBehaviour != 39)
        return false;
    int32_t s = p->aiStep;
    return s == a || s == b || s == c || s == d;
}

// ---------------------------------------------------------------------------
// Flank runners (20-row 0).

static const uint8_t s_runnerList[2][6] = {
    {9, 21, 18, 19, 13, 17},
    {8, 20, 16, 15, 11, 17},
};

static bool runnerCandidateRejected(const PlayerObject *c, const PlayerObject *r)
{
    if (aiPlayerEngaged(c) || c->aiBehaviour == 43 || !aiMotionLive(c))
        return true;
    // The distance is the sum of the x and z gaps, not the straight line: gaps of 3000 and 1200
    // make 4200 and reject him, though he is only about 3231 away.
    if (iabs(static_cast<int32_t>(c->posX - r->posX)) + iabs(static_cast<int32_t>(c->posZ - r->posZ)) > 4096)
        return true;
    // A man already on a role-3 target stays with him; one on a target of another role may be
    // pulled away for the runner.
    if (c->aiPartnerId != 0 && role(c->aiPartnerId) == 3)
        return true;
    return aiNearestToBall(aiSide(c)) == c->id || aiPadSlotLevel(c) != 0;
}

static void flankRunnerMark(const PlayerObject *d0, uint8_t runnerId, const uint8_t *list)
{
    PlayerObject *r = pl(runnerId);
    float rs = aiSign(r), rx = rs * r->posX, bx = rs * ballObject.posX;
    // All x values are multiplied by the runner's sign, so larger means further along his axis. He
    // counts when beyond the ball, or when past x 0 and less than 3072 short of it: with the ball
    // at 3500, a runner at 1000 passes because 1000 > 428.
    if (!(rx > bx || (rx > 0.0f && rx > bx - 3072.0f)))
        return;
    if (aiPlayerEngaged(r) || role(runnerId) == 0)
        return;
    // markedById is what aiMarkedByRefresh last stored. If that marker holds the first position of
    // the list, or nobody holds it, the runner is left as he is. Otherwise the present marker is
    // confirmed with kind 0 and the search below still runs.
    if (uint8_t m = r->ai.markedById) {
        uint8_t first = aiPlayerAtPosition(d0, list[0]);
        if (first == 0 || m == first)
            return;
        pl(m)->aiPartnerId = runnerId;
        pl(m)->ai.markAssignKind = 0;
    }
    // List order decides, not distance: the first position whose player is not rejected gets the
    // runner, with kind 1 to tell this assignment from those of the other passes.
    for (int i = 0; i < 6; i++) {
        uint8_t id = aiPlayerAtPosition(d0, list[i]);
        if (id == 0 || runnerCandidateRejected(pl(id), r))
            continue;
        pl(id)->aiPartnerId = runnerId;
        pl(id)->ai.markAssignKind = 1;
        return;
    }
}

void aiFlankRunnerMarking()
{
    if (!inPlayLoose())
        return;
    const PlayerObject *d0 = aiSideFirstPlayer(1);
    if (cpuPlayDepthBand(d0->id) >= 4)
        return;
    if (aiScratch.supportRunner1)
        flankRunnerMark(d0, aiScratch.supportRunner1, s_runnerList[0]);
    if (aiScratch.supportRunner2)
        flankRunnerMark(d0, aiScratch.supportRunner2, s_runnerList[1]);
}

// ---------------------------------------------------------------------------
// Tactic marking (20-row 5, first).

void aiTacticMarking()
{
    int32_t first = aiSideFirstPlayer(1)->id;
    for (int id = first; id < first + 10; id++) {
        PlayerObject *d = pl(id);
        uint8_t mode = d->ai.markMode;
        if (aiPlayerEngaged(d) || mode == 1)
            continue;
        if (mode == 2 || mode == 3) {
            uint8_t t = d->ai.tacticMarkId;
            // A bad or inactive target skips the rest of the loop body, so aiWaitCount stays
            // untouched too.
            if (t < 1 || t > 22 || !aiMotionLive(pl(t)))
                continue;
            float tx = aiSign(d) * pl(t)->posX;
            // The target's x is taken along the defender's own axis. At -2000 a mode 3 marker
            // takes his man, while mode 2 waits until he is below -3366.25. When the test fails
            // the old aiPartnerId is kept, not cleared.
            if ((mode == 2 ? tx < -3366.25f : tx < 0.0f) && role(t) != 0) {
                d->aiPartnerId = t;
                d->ai.markAssignKind = 0;
            }
        }
        // Reached also by defenders in other modes and by those whose man is still out of range,
        // not just by those who took a target.
        d->ai.aiWaitCount = 1;
    }
}

// ---------------------------------------------------------------------------
// Zonal marking (20-row 5, second).

struct MarkPass {
    int32_t first;      // first outfield id of the defenders
    int32_t attFirst;   // of the attackers
    int32_t side;       // defenders' side
    // 1 for side 0 and -1 for side 1; x values multiplied by it can be compared the same way for
    // either side.
    float s;
    // Packed from the front, with threatCount entries in use. Ten places are enough because
    // threatsCollect looks at ten attackers.
    uint8_t threats[10];
    int32_t threatCount;
};

static bool covered(const PlayerObject *a)
{
    uint8_t m = a->ai.markedById;
    if (m == 0)
        return false;
    const PlayerObject *d = pl(m);
    if (d->aiBehaviour != 39)
        return false;
    // Both sides of the test are squared, so this is a distance below 2560. Step 7 counts as cover
    // at any distance, step 5 only when near, and other steps only for a near marker with markMode
    // 2 or more.
    bool near = d->playerDistSq[a->id] < 2560u * 2560u;
    if (d->aiStep == 7)
        return true;
    if (d->aiStep == 5)
        return near;
    return d->ai.markMode >= 2 && near;
}

int32_t aiMarkingSituation()
{
    int32_t side = aiMarkDefendingSide();
    int32_t attFirst = aiFirstIdOfSide(1 - side) + 1;
    // Starts at the best result and can only fall: 1 is set only from 2, so a 0 found for one
    // attacker is not raised by a later one.
    int32_t sit = 2;
    for (int id = attFirst; id < attFirst + 10; id++) {
        const PlayerObject *a = pl(id);
        if (!aiMotionLive(a) || role(static_cast<uint8_t>(id)) != 3 || a->actState == ACT_ST_MEET_PASS)
            continue;
        uint8_t m = a->ai.markedById;
        // A marker in step 5 or 7 settles this attacker, and the open-space test below is skipped
        // for him as well.
        if (m != 0 && inStep(pl(m), 5, 7))
            continue;
        float as = aiSign(a);
        bool drop = m == 0 || aiLaneToGoalOpen(a);
        if (!drop) {
            const PlayerObject *d = pl(m);
            // The permitted gap is smaller when the attacker is ahead of his marker on his own
            // axis. At a distance of 2000 he is loose if ahead (limit 1536) but held if not (limit
            // 2560).
            uint32_t lim = as * a->posX > as * d->posX ? 1536u : 2560u;
            drop = d->playerDistSq[id] > lim * lim;
        }
        if (drop && sit == 2)
            sit = 1;
        // Tested whether or not he is loose, so even a closely marked attacker can bring the
        // result to 0 when no defender is near the point 768 ahead of him.
        if (cpuCountPlayersNear(side, a->posX + 768.0f * as, a->posZ, 1536) == 0)
            sit = 0;
    }
    return sit;
}

static void focusUpdate()
{
    float bz = ballObject.posZ;
    // With the ball wider than 5160 the focus jumps straight to the edge, so z -6000 gives -5160.
    // Nearer the middle it eases from its stored value, which therefore has to survive between
    // calls.
    if (aiAbsTrunc(bz) > 5160)
        aiScratch.markFocusZ = 5160.0f * sgnOf(bz);
    else
        aiScratch.markFocusZ = aiLerpPercent(aiScratch.markFocusZ, bz, 3.0f);
    int32_t attSide = 1 - aiMarkDefendingSide();
    // Applied on top of the step above, so the focus follows the ball and is drawn back towards z
    // 0 in the same call.
    if (aiScratch.alertLatch || cpuSides.holderUnpressed[attSide] || cpuPlayDepthBand(0) >= 4)
        aiScratch.markFocusZ = aiLerpPercent(aiScratch.markFocusZ, 0.0f, 3.0f);
}

static void threatsCollect(MarkPass &mp)
{
    mp.threatCount = 0;
    uint8_t nearest = aiNearestToBall(1 - mp.side);
    for (int id = mp.attFirst; id < mp.attFirst + 10; id++) {
        const PlayerObject *a = pl(id);
        // The attacker nearest the ball is left off the list, so this pass looks for no marker for
        // him.
        if (!aiMotionLive(a) || role(static_cast<uint8_t>(id)) != 3 || a->actState == ACT_ST_MEET_PASS || id == nearest)
            continue;
        if (!covered(a))
            mp.threats[mp.threatCount++] = static_cast<uint8_t>(id);
    }
}

static void threatRemove(MarkPass &mp, uint8_t id)
{
    for (int i = 0; i < mp.threatCount; i++)
        if (mp.threats[i] == id) {
            // Closing the gap keeps the sorted order. pairThreats relies on it: after a removal
            // the next threat sits at the same index.
            for (int j = i + 1; j < mp.threatCount; j++)
                mp.threats[j - 1] = mp.threats[j];
            mp.threatCount -= 1;
            return;
        }
}

static bool zSameSignAsBall(float z) { return sgnOf(z) == sgnOf(ballObject.posZ); }

// A considered defender keeps his man when he is still placed to mark him.
static bool keepsTarget(const PlayerObject *d, const PlayerObject *t, float s, int32_t sit)
{
    // These cases keep the man without any look at positions. Otherwise only bands 3, 4 and 5 can
    // keep him, and in the other bands the defender goes back into the pool.
    if (mtAiSup.positionClassOrTactic(d, 1) == 2 || inStep(d, 5, 7, 8, 9))
        return true;
    int32_t band = cpuPlayDepthBand(d->id);
    int32_t dzT = aiAbsTrunc(d->posZ - t->posZ);
    bool alert = aiScratch.alertCount != 0;
    // The defender may stand a little beyond his man on the defenders' axis: 1280 in band 3, 768
    // in bands 4 and 5. With s 1, a man at -1000 and a defender at 200, band 3 accepts (200 < 280)
    // and band 4 does not (200 > -232).
    if (band == 3 && (alert || (sit == 2 && d->outfield <= 9)) && s * d->posX < s * t->posX + 1280.0f &&
        dzT < 2560 &&
        (aiAbsTrunc(d->posZ - ballObject.posZ) < 3072 || (zSameSignAsBall(d->posZ) && aiAbsTrunc(d->posZ) < 5160)))
        return true;
    return (band == 4 || band == 5) && s * d->posX < s * t->posX + 768.0f && (alert || d->outfield <= 9) &&
           dzT < 2560;
}

static int32_t freeMarkersCollect(MarkPass &mp, int32_t sit)
{
    int32_t team = aiTeam(pl(mp.first));
    float bl = matchState.defenceLineX[mp.side];
    int32_t n = 0;
    for (uint8_t &c : aiScratch.freeMarkers)
        c = 255;
    for (int id = mp.first; id < mp.first + 10; id++) {
        PlayerObject *d = pl(id);
        int32_t gap = aiAbsTrunc(d->posX - bl);
        // Those with outfield 10 or more and no target join only within 2048 of the defence line;
        // everyone else may be up to 6144 from it.
        if (aiPlayerEngaged(d) || gap > 6144 || (d->outfield >= 10 && d->aiPartnerId == 0 && gap > 2048))
            continue;
        // Ids 1 to 11 and 12 to 22 both map to slots 0 to 10, so id 14 is slot 2. Under system 1
        // the free player is held out of the sharing.
        if (aiMarkingSystem(team) == 1 && (id - 1) % 11 == aiFreePlayerSlot(team))
            continue;
        // Modes 2 and 3 get their men from aiTacticMarking, so they must not be handed another
        // here.
        if (d->ai.markMode >= 2)
            continue;
        uint8_t t = d->aiPartnerId;
        if (t != 0 && keepsTarget(d, pl(t), mp.s, sit)) {
            // The kept man leaves the threat list, or a second defender would be sent to him.
            // Defenders skipped by the tests above remove nothing.
            threatRemove(mp, t);
            continue;
        }
        aiScratch.freeMarkers[n++] = static_cast<uint8_t>(id);
    }
    return n;
}

static int32_t threatKey(const PlayerObject *a, float s)
{
    // Attackers higher than the ball on the defenders' axis are measured from the ball, the others
    // from the front of their own side's shape.
    float r = s * a->posX > s * ballObject.posX ? ballObject.posX : matchState.shapeFrontX[aiSide(a)];
    // The lowest key is served first. A man 500 across from the focus, 300 from the reference x
    // and moving at 10 up the defenders' axis scores 500 + 1200 + 160 = 1860.
    int32_t k = aiAbsTrunc(aiScratch.markFocusZ - a->posZ) + 4 * aiAbsTrunc(a->posX - r);
    if (s * a->velX > 0.0f)
        k += 16 * aiAbsTrunc(a->velX);
    return k;
}

static void threatsSort(MarkPass &mp)
{
    // The order matters because pairThreats lets each threat in turn choose from the markers still
    // left.
    for (int i = 0; i < mp.threatCount; i++)
        for (int j = i + 1; j < mp.threatCount; j++)
            if (threatKey(pl(mp.threats[j]), mp.s) < threatKey(pl(mp.threats[i]), mp.s)) {
                uint8_t t = mp.threats[i];
                mp.threats[i] = mp.threats[j];
                mp.threats[j] = t;
            }
}

static int32_t focusKey(const PlayerObject *d) { return aiAbsTrunc(aiScratch.markFocusZ - d->posZ); }

static void freeMarkersSort(int32_t n, float s)
{
    uint8_t *f = aiScratch.freeMarkers;
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++) {
            const PlayerObject *a = pl(f[i]);
            int32_t ki = focusKey(a);
            if (s * a->posX > s * ballObject.posX)
                ki += 4 * aiAbsTrunc(a->posX - ballObject.posX);
            if (focusKey(pl(f[j])) < ki) {
                uint8_t t = f[i];
                f[i] = f[j];
                f[j] = t;
            }
        }
    // A second pass over the order just made: a player with outfield 8 or 9 changes places with a
    // later one of 1 to 7 standing on the side tested below. pairThreats accepts only a strictly
    // lower cost, so there the order decides only between equal costs.
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++) {
            const PlayerObject *a = pl(f[i]), *b = pl(f[j]);
            int32_t pair = static_cast<uint8_t>(dbPlayerPairValue(a->dbPlayerId, b->dbPlayerId));
            // The pair value, 0 to 255, widens the permitted z gap from 512 to 4592.
            if (aiAbsTrunc(a->posZ - b->posZ) > (pair + 32) * 16 || b->outfield < 1 || b->outfield > 7)
                continue;
            if ((a->outfield == 8 && s * b->posZ < s * a->posZ) || (a->outfield == 9 && s * b->posZ > s * a->posZ)) {
                uint8_t t = f[i];
                f[i] = f[j];
                f[j] = t;
            }
        }
}

// The cost of marker m taking threat t in *cost; false when he may not.  A
// cost may be below zero (a man far across from the marker's home pays
// 4364.5 less his home and z together): it is still a cost, and the lowest.
static bool pairCost(const PlayerObject *m, const PlayerObject *t, int32_t sit, int32_t *cost)
{
    int32_t ts = aiSide(t);
    // One and a half times the z gap from the midpoint between the marker's home and his present
    // place. With home 1000, marker at 3000 and threat at 2600, the midpoint is 2000 and the base
    // 900.
    int32_t base = 3 * aiAbsTrunc(t->posZ - (m->ai.homeZ + m->posZ) / 2.0f) / 2;
    int32_t dx = aiAbsTrunc(t->posX - matchState.defenceLineX[ts]);
    if (dx >= 2048)
        base += dx - 2048;
    float gz = std::fabs(t->posZ - m->ai.homeZ);
    // With home 3000 and the threat at 6000 the gap is 3000 and the term is 4364.5 - 9000, cut to
    // -4635; with home -1500 and the threat at 1500 it adds 4364.
    if (gz > 2909.667f)
        base += static_cast<int32_t>(4364.5f - static_cast<float>(aiAbsTrunc(m->ai.homeZ + t->posZ)));
    int32_t c;
    // The present marker is favoured so that men do not change hands on small differences. With
    // base 2000 he costs 2512, or 1884 in situation 1 and 1256 in situation 2, against 3536 for a
    // newcomer. The refusals below do not apply to him.
    if (m->aiPartnerId == t->id) {
        c = base + 512;
        if (sit == 1)
            c = (c * 3) >> 2;
        else if (sit == 2)
            c >>= 1;
    } else {
        c = base + 1536;
        if (gz > 4364.5f || (aiAbsTrunc(t->posZ - m->posZ) > 4096 && aiAbsTrunc(m->posZ) < 2344) ||
            aiAbsTrunc(t->posX - matchState.shapeFrontX[ts]) > 4096 ||
            (aiAbsTrunc(t->posZ) > 5160 && aiAbsTrunc(t->posZ - ballObject.posZ) > 8729))
            return false;
    }
    // Added after the situation discount, so it counts in full even for the present marker.
    if (m->outfield >= 10)
        c += 1536;
    *cost = c;
    return true;
}

static void pairThreats(MarkPass &mp, int32_t n, int32_t sit)
{
    int32_t i = 0;
    while (i < mp.threatCount) {
        const PlayerObject *t = pl(mp.threats[i]);
        // Also the ceiling: a marker costing 26930 or more is not chosen even if he is the only
        // one.
        int32_t best = 26930, choice = -1;
        for (int k = 0; k < n; k++) {
            if (aiScratch.freeMarkers[k] == 255)
                continue;
            int32_t c;
            if (pairCost(pl(aiScratch.freeMarkers[k]), t, sit, &c) && c < best) {
                best = c;
                choice = k;
            }
        }
        if (choice < 0) {
            // The threat stays on the list for unmarkedThreatsNote.
            i += 1;
            continue;
        }
        PlayerObject *m = pl(aiScratch.freeMarkers[choice]);
        m->aiPartnerId = t->id;
        m->ai.markAssignKind = 0;
        // The slot is blanked, not closed up, so n stays valid and the leftover loop in
        // aiZonalMarking can tell who got no man.
        aiScratch.freeMarkers[choice] = 255;
        threatRemove(mp, t->id);
    }
}

static void unmarkedThreatsNote(const MarkPass &mp)
{
    for (int i = 0; i < mp.threatCount; i++) {
        uint8_t t = mp.threats[i];
        bool near = false;
        // All ten defenders are checked, including those who were not in the pool. One must both
        // have this target and be within 2048 of him.
        for (int id = mp.first; id < mp.first + 10; id++)
            if (pl(id)->aiPartnerId == t && pl(id)->playerDistSq[t] < 2048u * 2048u)
                near = true;
        if (!near)
            aiScratch.unmarkedThreat = 1;
    }
}

void aiZonalMarking()
{
    // Cleared before any return, so a flag from an earlier pass does not linger while play is
    // stopped.
    aiScratch.unmarkedThreat = 0;
    if (!inPlayLoose())
        return;
    MarkPass mp;
    mp.first = aiSideFirstPlayer(1)->id;
    mp.side = aiSide(pl(mp.first));
    mp.attFirst = aiFirstIdOfSide(1 - mp.side) + 1;
    mp.s = mp.side ? -1.0f : 1.0f;
    // System 2 shares nothing out; it only takes the targets from players in behaviours 43 and 44.
    if (aiMarkingSystem(aiTeam(pl(mp.first))) == 2) {
        for (int id = mp.first; id < mp.first + 10; id++)
            if (pl(id)->aiBehaviour == 43 || pl(id)->aiBehaviour == 44)
                pl(id)->aiPartnerId = 0;
        return;
    }
    // Runs before the skip below, so the focus keeps following the ball even on passes that assign
    // nobody.
    focusUpdate();
    threatsCollect(mp);
    int32_t sit = aiMarkingSituation();
    aiScratch.markSituation = static_cast<uint8_t>(sit);
    if (sit == 2) {
        // With everyone held, only one call in four goes on: the count runs 1, 2, 3 and the work
        // is done when it returns to 0. Other situations go straight on and leave the count alone.
        aiScratch.markSkipCount = static_cast<uint8_t>((aiScratch.markSkipCount + 1) % 4);
        if (aiScratch.markSkipCount != 0)
            return;
    }
    for (int id = mp.first; id < mp.first + 10; id++) {
        PlayerObject *d = pl(id);
        if (d->aiPartnerId != 0 && (aiPlayerEngaged(d) || role(d->aiPartnerId) == 0))
            d->aiPartnerId = 0;
    }
    int32_t n = freeMarkersCollect(mp, sit);
    threatsSort(mp);
    freeMarkersSort(n, mp.s);
    pairThreats(mp, n, sit);
    // Old targets are dropped only after pairing, because pairCost needs them to recognise the
    // present marker.
    for (int k = 0; k < n; k++)
        if (aiScratch.freeMarkers[k] != 255)
            pl(aiScratch.freeMarkers[k])->aiPartnerId = 0;
    unmarkedThreatsNote(mp);
    aiMarkingSwap();
}

// ---------------------------------------------------------------------------
// The swap pass.

static void targetsExchange(PlayerObject *a, PlayerObject *b)
{
    uint8_t t = a->aiPartnerId;
    a->aiPartnerId = b->aiPartnerId;
    b->aiPartnerId = t;
    // Kind 2 makes aiMarkingSwap hold off while either man is in behaviour 39 with it; a new
    // assignment by another pass overwrites it.
    a->ai.markAssignKind = b->ai.markAssignKind = 2;
}

static bool crossing(const PlayerObject *a, const PlayerObject *b)
{
    // The one whose home has the lower z crosses when his target passes the other's place, or when
    // both his target and his place are beyond the other's. With homes -1000 and 1000 and b at
    // 500, a target of 800 for a is a crossing.
    if (a->ai.homeZ < b->ai.homeZ)
        return a->targetZ > b->posZ || (a->targetZ > b->targetZ && a->posZ > b->posZ);
    return a->targetZ < b->posZ || (a->targetZ < b->targetZ && a->posZ < b->posZ);
}

void aiMarkingSwap()
{
    int32_t first = aiSideFirstPlayer(1)->id, side = aiSide(pl(first));
    int32_t band = cpuPlayDepthBand(first);
    if (band >= 4 || cpuSides.holderUnpressed[1 - side])
        return;
    // The z gap allowed for a swap shrinks as the band number rises.
    int32_t l = band <= 1 ? 4096 : band == 2 ? 3072 : 2048;
    // One marker in step 7, or one still acting on an earlier swap, stops the whole pass.
    for (int id = first; id < first + 10; id++)
        if (inStep(pl(id), 7) || (pl(id)->aiBehaviour == 39 && pl(id)->ai.markAssignKind == 2))
            return;
    for (int i = first; i < first + 10; i++) {
        PlayerObject *a = pl(i);
        uint8_t b0 = a->aiBehaviour;
        // A player without a target may take part only from behaviour 36, 42 or 49. He then
        // receives b's man and b is left with none.
        if ((a->aiPartnerId == 0 && b0 != 36 && b0 != 42 && b0 != 49) || a->outfield >= 10)
            continue;
        for (int j = first; j < first + 10; j++) {
            PlayerObject *b = pl(j);
            if (j == i || b->aiPartnerId == 0 || b->aiPartnerId == a->aiPartnerId || b->outfield > 9)
                continue;
            if (crossing(a, b) && aiAbsTrunc(a->posZ - b->posZ) < l && aiAbsTrunc(a->posX - b->posX) < 1536) {
                targetsExchange(a, b);
                // At most one exchange per call, since the positions and targets compared above
                // are out of date once two men have changed.
                return;
            }
        }
    }
    for (int i = first; i < first + 10; i++) {
        PlayerObject *a = pl(i);
        // Reached only if no crossing pair was found. It looks for a player with outfield 7 or
        // less who is both far from home and wide, and gives his man to someone with outfield 10
        // or more. If that player has no target, the first ends up free.
        if (std::fabs(a->posZ - a->ai.homeZ) < 4364.5f || aiAbsTrunc(a->posZ) < 5160 || a->aiPartnerId == 0 ||
            a->outfield > 7)
            continue;
        for (int j = first; j < first + 10; j++) {
            PlayerObject *b = pl(j);
            if (b->outfield <= 9)
                continue;
            if (aiAbsTrunc(a->posZ - b->posZ) < 2 * l && aiAbsTrunc(a->posX - b->posX) < 3072) {
                targetsExchange(a, b);
                return;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Marked-by (20-row 15).

void aiMarkedByRefresh()
{
    for (int side = 0; side < 2; side++) {
        int32_t first = aiFirstIdOfSide(side) + 1, other = aiFirstIdOfSide(1 - side) + 1;
        for (int id = first; id < first + 10; id++) {
            PlayerObject *p = pl(id);
            // Inactive players keep their old markedById.
            if (!aiMotionLive(p))
                continue;
            uint8_t best = 0;
            uint32_t bestD = 0;
            for (int q = other; q < other + 10; q++) {
                const PlayerObject *m = pl(q);
                // Holding the target is not enough: the marker must be in behaviour 39 and outside
                // steps 6, 8 and 9.
                if (!aiMotionLive(m) || m->aiPartnerId != id || m->aiBehaviour != 39 || inStep(m, 6, 8, 9))
                    continue;
                uint32_t d = m->playerDistSq[id];
                // The nearest marker wins, and of two at the same distance the lower id stays.
                if (best == 0 || d < bestD) {
                    best = static_cast<uint8_t>(q);
                    bestD = d;
                }
            }
            // Written even when nobody was found, so 0 replaces an old marker. covered,
            // aiMarkingSituation and flankRunnerMark work from this value until the next refresh.
            p->ai.markedById = best;
        }
    }
}
