// Two more marking passes of the side out of possession: the reinforcement
// (team step, every 20 frames in play) drops midfielders onto role-3
// attackers the zonal marking left free, or onto role-2 attackers who
// support from behind the ball; the restart marking assigns markers to the
// attackers that threaten at a restart, keeping assignments that still fit.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/services/svc_ai_support.h"

static PlayerObject *pl(int32_t id) { return &motPlayers[id]; }
// Ids above 22 read entry 0 instead of running past the table. The restart pass needs this,
// because it stores tentative holds as id + 128: 135 looks up entry 0, not player 7.
static int32_t role(uint8_t id) { return aiScratch.teamRole[id <= 22 ? id : 0]; }
static int32_t cls1(const PlayerObject *p) { return mtAiSup.positionClassOrTactic(p, 1); }

// Holds one side's ten outfield ids at most. add() does not check the bound and n starts unset, so
// a list must get n = 0 before its first add and be filled from a single ten-id scan.
struct IdList {
    uint8_t id[10];
    int32_t n;
    void add(int32_t v) { id[n++] = static_cast<uint8_t>(v); }
    // Closes the gap by shifting, so the ids left behind keep their sorted order.
    void removeAt(int32_t i)
    {
        for (int j = i + 1; j < n; j++)
            id[j - 1] = id[j];
        n -= 1;
    }
};

// Orders ids by distance from z, nearest first, by exchanging pairs in place. Entries of 255 are
// passed over and stay where they are, and equal distances are not exchanged.
void aiSortByZ(uint8_t *list, int32_t n, float z)
{
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++) {
            if (list[i] == 255 || list[j] == 255)
                continue;
            if (aiAbsTrunc(z - pl(list[j])->posZ) < aiAbsTrunc(z - pl(list[i])->posZ)) {
                uint8_t t = list[i];
                list[i] = list[j];
                list[j] = t;
            }
        }
}

// ---------------------------------------------------------------------------
// Reinforcement.

// The conditions every reinforcing candidate shares.
static bool reinforceFree(const PlayerObject *d)
{
    uint8_t t = d->aiPartnerId;
    // A defender in one of these steps of behaviour 39 is left alone. Outside them, a partner
    // blocks him only if that partner has role 3; a mark on a lesser role may be overwritten by
    // the callers.
    bool marking = d->aiBehaviour == 39 && (d->aiStep == 5 || d->aiStep == 7 || d->aiStep == 8 || d->aiStep == 9);
    return d->ai.markMode < 2 && cls1(d) != 2 && !marking && !(t != 0 && role(t) == 3);
}

static bool skippedAttacker(const PlayerObject *a)
{
    // An attacker whose marker is in step 5 of behaviour 39 counts as taken care of. Id 0 means no
    // marker and must be ruled out before the lookup.
    uint8_t m = a->ai.markedById;
    if (m != 0 && pl(m)->aiBehaviour == 39 && pl(m)->aiStep == 5)
        return true;
    return a->aiBehaviour == 9 || a->aiBehaviour == 10;
}

static void reinforceLists(int32_t attFirst, IdList &a, IdList &b)
{
    a.n = b.n = 0;
    for (int id = attFirst; id < attFirst + 10; id++) {
        const PlayerObject *q = pl(id);
        if (!aiMotionLive(q) || skippedAttacker(q))
            continue;
        // Multiplying x by the attacker's sign makes it grow toward the goal he attacks. A role-2
        // man qualifies when less than 768 behind the ball or anywhere ahead of it: with the ball
        // at 2000, 1300 passes and 1200 does not.
        float as = aiSign(q);
        if (role(static_cast<uint8_t>(id)) == 3 && q->ai.markedById == 0)
            a.add(id);
        else if (role(static_cast<uint8_t>(id)) == 2 && as * ballObject.posX < as * q->posX + 768.0f)
            b.add(id);
    }
    // Supporters matter only when no role-3 attacker is free. Because b is emptied here, the
    // supporter pass stays off for this call even if the first pass then finds a marker for every
    // entry of a.
    if (a.n != 0 || aiScratch.markSituation == 0)
        b.n = 0;
    // Both sorts read coverZ, so the caller has to set it before building the lists.
    aiSortByZ(a.id, a.n, aiScratch.coverZ);
    aiSortByZ(b.id, b.n, aiScratch.coverZ);
}

static void unmarkedCandidates(int32_t first, int32_t k, bool wide, IdList &c)
{
    float bl = matchState.defenceLineX[aiSide(pl(first))];
    c.n = 0;
    for (int id = first; id < first + 10; id++) {
        const PlayerObject *d = pl(id);
        uint8_t f = d->outfield, b = d->aiBehaviour;
        // Distance from the own defence line, which limits who may be pulled in. The narrow search
        // allows 2048 at k = 0 and 5120 at k = 3; the wide one allows 2048 and 8192.
        int32_t gap = aiAbsTrunc(d->posX - bl);
        if (!wide) {
            if (aiPlayerEngaged(d) || f < 10 || f > 21 || gap > (k + 2) * 1024)
                continue;
        } else {
            // The wide search also takes players in behaviour 48 or 53 although they may count as
            // engaged, and class-0 players from outfield 22 up.
            if (!aiMotionLive(d) || !(b == 48 || b == 53 || !aiPlayerEngaged(d)))
                continue;
            if (!((f >= 10 && f <= 21) || (f >= 22 && cls1(d) == 0)) || gap > (k + 1) * 2048)
                continue;
        }
        if (reinforceFree(d))
            c.add(id);
    }
}

static void reinforceUnmarked(int32_t first, IdList &a)
{
    IdList c;
    // Each round tries the narrow search, then the wide one, and the radius grows until there are
    // enough men. The narrow list must outnumber the attackers, the wide one need only equal them.
    // If no round succeeds, the last wide list is used as it is.
    for (int k = 0; k < 4; k++) {
        unmarkedCandidates(first, k, false, c);
        if (c.n > a.n)
            break;
        unmarkedCandidates(first, k, true, c);
        if (c.n >= a.n)
            break;
    }
    aiSortByZ(c.id, c.n, aiScratch.coverZ);
    for (int i = 0; i < c.n; i++) {
        PlayerObject *d = pl(c.id[i]);
        for (int j = 0; j < a.n; j++) {
            const PlayerObject *t = pl(a.id[j]);
            // First fit, not best fit: the defender takes the first attacker in list order whose
            // sideways distance plus his own drift from home is at most 4608. Being 2000 from the
            // attacker and 1500 from home gives 3500 and passes.
            if (aiAbsTrunc(d->posZ - t->posZ) + aiAbsTrunc(d->posZ - d->ai.homeZ) <= 4608) {
                d->aiPartnerId = t->id;
                d->ai.markAssignKind = 0;
                // Removing the attacker keeps a second defender from being sent to him. The break
                // must follow at once, since the indices have shifted.
                a.removeAt(j);
                break;
            }
        }
    }
}

static bool supportCandidate(const PlayerObject *d, bool widened)
{
    if (aiPlayerEngaged(d) || !reinforceFree(d))
        return false;
    uint8_t f = d->outfield;
    if (f >= 10 && f <= 14)
        return true;
    // Without widening only outfield 10 to 14 qualify. Numbers below 10 fail in both modes, as
    // they also fall through to the last test, which needs 27 or more.
    if (!widened)
        return false;
    if (f >= 15 && f <= 21)
        return true;
    if (f >= 22 && f <= 26)
        return cls1(d) < 2;
    return f >= 27 && (cpuPlayInAttackBand1(d) || cls1(d) == 0);
}

static void reinforceSupporters(int32_t first, const IdList &b)
{
    IdList c;
    c.n = 0;
    for (int id = first; id < first + 10; id++)
        if (supportCandidate(pl(id), false))
            c.add(id);
    // The first list must hold more men than there are supporters; otherwise it is rebuilt from
    // scratch with the wider rule, which includes the first group again.
    if (c.n <= b.n) {
        c.n = 0;
        for (int id = first; id < first + 10; id++)
            if (supportCandidate(pl(id), true))
                c.add(id);
    }
    for (int i = 0; i < b.n; i++) {
        const PlayerObject *t = pl(b.id[i]);
        // 8729 is the ceiling: a pairing that costs as much or more is not made, and the supporter
        // stays unmarked.
        int32_t best = 8729, choice = -1;
        for (int k = 0; k < c.n; k++) {
            const PlayerObject *d = pl(c.id[k]);
            // The sideways part is measured from midway between the defender's present z and his
            // home z, so a man far out of place is not judged by his current spot alone.
            int32_t cost = aiAbsTrunc(t->posZ - (d->posZ + d->ai.homeZ) / 2.0f) + aiAbsTrunc(t->posX - d->posX);
            // Favours the marker who already has this man, so that assignments do not flip between
            // calls. A raw cost of 4000 becomes 3384 for him and 6048 for anyone else.
            if (d->aiPartnerId == t->id)
                cost = (3 * cost + 1536) >> 2;
            else
                cost += 2048;
            if (cost < best) {
                best = cost;
                choice = k;
            }
        }
        if (choice < 0)
            continue;
        PlayerObject *d = pl(c.id[choice]);
        d->aiPartnerId = t->id;
        d->ai.markAssignKind = 0;
        c.removeAt(choice);
    }
}

void aiReinforceMarking()
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || matchState.keeperHoldsBall)
        return;
    int32_t first = aiSideFirstPlayer(1)->id;
    int32_t side = aiSide(pl(first));
    if (aiMarkingSystem(aiTeam(pl(first))) == 2)
        return;
    // Set before the lists are built, because their sorting and the later candidate sort work
    // outward from this z on the ball's side of the pitch.
    aiScratch.coverZ = ballObject.posZ < 0.0f ? -5160.0f : 5160.0f;
    IdList a, b;
    // The + 1 skips the side's first id, so the scan covers the ten that follow it.
    reinforceLists(aiFirstIdOfSide(1 - side) + 1, a, b);
    if (aiScratch.unmarkedThreat)
        reinforceUnmarked(first, a);
    if (aiScratch.markSituation != 0 && b.n != 0)
        reinforceSupporters(first, b);
}

// ---------------------------------------------------------------------------
// Restart marking.

static bool restartThreat(const PlayerObject *t, float bx)
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    // x is positive in the half this attacker attacks, which lets the tests below serve both
    // sides.
    float a = aiSign(t), x = a * t->posX;
    int32_t r = role(t->id);
    if (!aiMotionLive(t) || t->id == matchState.ballOwnerId || t->id == matchState.kickerId)
        return false;
    // With the ball at least 9241 from halfway, the attacker must himself be past 9241 in his
    // attacking direction; otherwise he must be ahead of the ball. With the ball at 5000, a man at
    // 6000 counts.
    if (phase == MT_PHASE_FREE_KICK)
        return r == 3 && (aiAbsTrunc(bx) >= 9241 ? x > 9241.0f : x > a * bx);
    if (phase == MT_PHASE_THROW_IN)
        return (r == 2 || r == 3) && x > 0.0f;
    return t->id != matchState.secondActorId && r == 3 && x > 0.0f;
}

static int32_t restartKey(const PlayerObject *t, float refZ)
{
    // Lower is more urgent, and distance from his side's front line weighs double: 1000 sideways
    // and 500 off the line gives 2000, so a man 1800 sideways on the line comes first.
    return aiAbsTrunc(refZ - t->posZ) + 2 * aiAbsTrunc(matchState.shapeFrontX[aiSide(t)] - t->posX);
}

static void restartThreats(int32_t attFirst, float bx, float bz, IdList &th)
{
    th.n = 0;
    for (int id = attFirst; id < attFirst + 10; id++)
        if (restartThreat(pl(id), bx))
            th.add(id);
    float refZ = 0.0f;
    // At a throw-in urgency is measured from the ball's z, held within 2344 of the centre; a ball
    // at 5000 gives 2344. Other restarts measure from the centre.
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_THROW_IN)
        refZ = bz > 2344.0f ? 2344.0f : bz < -2344.0f ? -2344.0f : bz;
    for (int i = 0; i < th.n; i++)
        for (int j = i + 1; j < th.n; j++)
            if (restartKey(pl(th.id[j]), refZ) < restartKey(pl(th.id[i]), refZ)) {
                uint8_t t = th.id[i];
                th.id[i] = th.id[j];
                th.id[j] = t;
            }
    // The cut must come after the sort, so that the five most urgent threats are the ones kept.
    if (th.n > 5)
        th.n = 5;
}

// Review: a defender still goal-side of his role-3 man keeps him; one who
// fell behind holds him tentatively (+128); any other target is dropped.
static void restartReview(int32_t first, IdList &th)
{
    for (int id = first; id < first + 10; id++) {
        PlayerObject *d = pl(id);
        d->ai.aiWaitCount = 0;
        uint8_t t = d->aiPartnerId;
        if (t == 0)
            continue;
        if (role(t) != 3) {
            d->aiPartnerId = 0;
            continue;
        }
        const PlayerObject *m = pl(t);
        float s = aiSign(d);
        // Up to 1024 upfield of the man still counts as goal-side, provided the sideways gap is
        // below 2048.
        if (s * d->posX < s * m->posX + 1024.0f && std::fabs(d->posZ - m->posZ) < 2048.0f) {
            // Taking the man off the list stops the assignment loop from finding him a second
            // marker. He may not be listed at all, in which case the defender simply keeps him.
            for (int i = 0; i < th.n; i++)
                if (th.id[i] == t) {
                    th.removeAt(i);
                    break;
                }
        } else {
            // Values from 128 up mean a tentative hold: the defender stays available in the
            // assignment loop while his former man can still be recognised.
            d->aiPartnerId = static_cast<uint8_t>(t + 128);
        }
    }
}

// Multiplying as unsigned gives the right square for negative input, so -300 yields 90000, without
// signed overflow.
static uint32_t sq(int32_t v) { return static_cast<uint32_t>(v) * static_cast<uint32_t>(v); }

static uint32_t bandWeight(int32_t band)
{
    // These are the squares of 768, 1280 and 2048, on the same scale as the squared distances they
    // are added to.
    return band <= 1 ? 589824u : band <= 3 ? 1638400u : 4194304u;
}

// The cost of defender d for threat t; false when he may not take him.
static bool restartCost(const PlayerObject *d, const PlayerObject *t, float bz, bool lane, uint32_t *out)
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    float s = aiSign(d);
    int32_t side = aiSide(d), tband = cpuPlayDepthBand(t->id);
    bool holdsT = d->aiPartnerId == t->id + 128;
    uint32_t cost = d->playerDistSq[t->id];
    // A threat nearer the defender's own goal than the defender has the x gap counted again: 1000
    // behind him adds 1000000.
    if (s * t->posX < s * d->posX && phase != MT_PHASE_THROW_IN)
        cost += sq(static_cast<int32_t>(d->posX - t->posX));
    uint8_t f = d->outfield;
    auto midfield = [&]() {
        // Surcharge for midfield players, growing with class and smaller for the tentative holder:
        // class 0 pays 7077888 when he holds this man and 9437184 when he does not.
        uint32_t c = static_cast<uint32_t>(cls1(d));
        cost += holdsT ? (c + 3) * 2359296u : (c + 1) * 9437184u;
    };
    if (f == 8 || f == 9) {
        // With the ball central, these two do not cross to a threat who is wide on the other side.
        if (aiAbsTrunc(bz) < 2344 && (t->posZ < 0.0f) != (d->posZ < 0.0f) && aiAbsTrunc(t->posZ) > 3368)
            return false;
    } else if (f == 15 || f == 17 || f == 19) {
        midfield();
    } else if (f >= 22 && f <= 26) {
        if (aiTeamAttitude(aiTeam(d)) >= 3 || cls1(t) >= 2)
            return false;
        midfield();
    } else if (f >= 27 && f <= 33) {
        return false;
    } else if (!((f >= 10 && f <= 14) || f == 16 || f == 18 || f == 20 || f == 21)) {
        // Outfield numbers not named above, such as 1 to 7, can get a discount here: 6000000 drops
        // to 5000000, and to 4000000 when the deep-threat test also holds.
        if (!cpuSides.holderUnpressed[1 - side] && !lane) {
            cost = 5 * cost / 6;
            if ((tband == 4 || (tband == 3 && aiAbsTrunc(bz) >= 5160)) && t->outfield >= 27)
                cost = 4 * cost / 5;
        }
        if (phase == MT_PHASE_THROW_IN &&
            !(t->ballDistSq >= 5120u * 5120u && s * t->posX <= 0.0f && role(t->id) == 3))
            return false;
    }
    if (d->actState == ACT_ST_WALL)
        return false;
    if (phase == MT_PHASE_CORNER) {
        if (d->id == aiScratch.cornerEdgeDefenderId || d->id == aiScratch.cornerPostDefenderId)
            return false;
    } else if (s * d->posX - 768.0f > s * t->posX) {
        cost += 4194304u;
    }
    if (holdsT) {
        // Outside open play the tentative holder's cost collapses to 16 whatever was added above,
        // so he nearly always regains his man. The refusals above have already returned by then
        // and still apply.
        if (phase != MT_PHASE_IN_PLAY)
            cost = 16;
        if (!(tband == 5 && cpuSides.holderUnpressed[side]) && f <= 7)
            cost /= 4;
        if (cpuInDefenceZone(d) || tband >= 4)
            cost /= 2;
    } else if (d->aiPartnerId >= 128) {
        // Makes taking a defender away from another man he tentatively holds expensive, for
        // instance 2686976 extra when the new threat is in band 2.
        cost += 1048576u + bandWeight(tband);
    }
    *out = cost;
    return true;
}

void aiRestartMarking(int32_t flag)
{
    if (flag == 0)
        return;
    int32_t first = aiSideFirstPlayer(1)->id;
    int32_t side = aiSide(pl(first));
    float bx, bz;
    aiRoleBallPoint(&bx, &bz);
    IdList th;
    // Threats must be listed before the review, which strikes out those that already have a firm
    // marker.
    restartThreats(aiFirstIdOfSide(1 - side) + 1, bx, bz, th);
    restartReview(first, th);
    for (int i = 0; i < th.n; i++) {
        const PlayerObject *t = pl(th.id[i]);
        bool lane = aiLaneToGoalOpen(t) != 0;
        uint32_t best = 2147483647u;
        PlayerObject *choice = nullptr;
        for (int id = first; id < first + 10; id++) {
            PlayerObject *d = pl(id);
            uint8_t held = d->aiPartnerId;
            // Firm holds, 1 to 127, are passed over. That includes assignments made earlier in
            // this loop, so a defender cannot be given two threats.
            if (!aiMotionLive(d) || (held >= 1 && held <= 127) || d->aiBehaviour == 41 || d->actState == ACT_ST_COVER ||
                aiPlayerEngaged(d))
                continue;
            uint32_t c;
            if (restartCost(d, t, bz, lane, &c) && c < best) {
                best = c;
                choice = d;
            }
        }
        if (choice) {
            // Storing the plain id replaces any tentative hold with a firm one.
            choice->aiPartnerId = t->id;
            choice->ai.markAssignKind = 0;
        }
    }
    // Tentative holds that were not replaced become firm again through byte wraparound: 135 + 128
    // = 263, stored as 7. Such a defender keeps his old man even if another was assigned to him as
    // well.
    for (int id = first; id < first + 10; id++)
        if (pl(id)->aiPartnerId >= 128)
            pl(id)->aiPartnerId = static_cast<uint8_t>(pl(id)->aiPartnerId + 128);
}
