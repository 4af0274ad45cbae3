// The zonal line of a team that marks man to man by its tactics: the line
// defenders (43) hold the cover line, each in his own strip of the width
// cut between neighbouring line defenders and leaning on the first free
// attacker of that strip; the step-up (44) stands 1024 ahead of the cover
// line.  Lane balance (49) moves a player toward the third of the width
// where advanced opponents outnumber his team-mates.
#include <cmath>
#include <utility>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"

// These are references into shared scratch, not values of one player: the place functions fill
// them, and the code below adjusts them in turn until aiMoveTarget takes them.
static float &tx() { return aiScratch.scratchTargetX; }
static float &tz() { return aiScratch.scratchTargetZ; }
static PlayerObject *pl(int32_t id) { return &motPlayers[id]; }
static float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// ---------------------------------------------------------------------------
// The zonal line place.

struct LineThreats {
    // Room for the ten ids scanned and the one nearest to the ball, which aiZonalLinePlace may
    // append. The scan leaves that man out, so he cannot be listed twice.
    uint8_t id[11];
    int32_t n;
};

static void lineThreatsCollect(const PlayerObject *p, float s, LineThreats &th)
{
    int32_t o = 1 - aiSide(p), first = aiFirstIdOfSide(o) + 1;
    int32_t b = aiAbsTrunc(ballObject.posX);
    int32_t ex = b > 9241 ? b - 9241 : 0;
    float edge = s * matchState.shapeFrontX[o];
    // The width that counts narrows as the ball nears either end: 8729 with the ball at x 0, 2585
    // with it at 13465.
    float width = 8729.0f - 6144.0f * static_cast<float>(b) / 13465.0f;
    uint8_t nearest = aiNearestToBall(o);
    th.n = 0;
    for (int id = first; id < first + 10; id++) {
        const PlayerObject *t = pl(id);
        // Men already marked are left to their markers, so the list holds free attackers only.
        if (!aiMotionLive(t) || id == nearest || t->ai.markedById != 0)
            continue;
        float sx = s * t->posX;
        // An attacker nearer this goal than the ball counts up to 2560 beyond the edge. The others
        // get 1280, growing once the ball passes 9241: at 12241 the excess is 3000 and the
        // allowance 3280.
        float f = sx < s * ballObject.posX ? sx - 2560.0f : sx - 1280.0f - static_cast<float>(2 * ex / 3);
        if (f <= edge && static_cast<float>(aiAbsTrunc(t->posZ)) <= width)
            th.id[th.n++] = static_cast<uint8_t>(id);
    }
}

// Nearest to the touchline ref first, by whole-unit distances: a tie keeps
// the earlier entry in front.
static void sortByRef(uint8_t *ids, int32_t n, float ref)
{
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++)
            if (aiAbsTrunc(pl(ids[j])->posZ - ref) < aiAbsTrunc(pl(ids[i])->posZ - ref)) {
                uint8_t t = ids[i];
                ids[i] = ids[j];
                ids[j] = t;
            }
}

// Fills the strip table with the line defenders; the index of P's entry.
static int32_t lineStrips(const PlayerObject *p, float ref, int32_t *count)
{
    AiScratch &a = aiScratch;
    int32_t first = aiFirstIdOfSide(aiSide(p)) + 1, n = 0;
    // Only players now on behaviour 43 share the width. One who steps up to 44 drops out, and his
    // neighbours' strips close over the space.
    for (int id = first; id < first + 10; id++)
        if (aiMotionLive(pl(id)) && pl(id)->aiBehaviour == 43)
            a.bandDefenderId[n++] = static_cast<uint8_t>(id);
    sortByRef(a.bandDefenderId, n, ref);
    int32_t mine = -1;
    for (int k = 0; k < n; k++) {
        // Strips run from the ref touchline to the other, each border halfway between neighbours.
        // With ref 8729 and men at 5000, 1000 and -4000, the borders are 3000 and -1500.
        a.bandFromZ[k] = static_cast<int16_t>(k == 0 ? ref : a.bandToZ[k - 1]);
        if (k == n - 1)
            a.bandToZ[k] = static_cast<int16_t>(-ref);
        else
            a.bandToZ[k] = static_cast<int16_t>(
                static_cast<int32_t>((pl(a.bandDefenderId[k])->posZ + pl(a.bandDefenderId[k + 1])->posZ) / 2.0f));
        if (a.bandDefenderId[k] == p->id)
            mine = k;
    }
    *count = n;
    // Stays -1 when P himself is not a live man on 43; callers must check before indexing the
    // table.
    return mine;
}

static void lineOwnHalfPull(const PlayerObject *p)
{
    if (!cpuPlayInOwnHalf(p))
        return;
    int32_t b = aiAbsTrunc(ballObject.posX);
    float c = aiLerpPercent(2.0f / 3.0f * aiScratch.playRefZ[aiSide(p)], 0.0f, static_cast<float>(b / 256));
    // The weight jumps past 6169 and then climbs faster: 24 at 6169, 32 at 6170, 41 at 9241.
    int32_t w = b > 6169 ? (b + (b - 6169) / 2) / 512 + 20 : b / 256;
    tz() = aiLerpPercent(tz(), c, static_cast<float>(w));
}

static void lineLeanOnMan(const PlayerObject *p, const PlayerObject *t, float s)
{
    float w = 40.0f;
    // True for a man in this side's own half or on the halfway line. The weight then grows with
    // his depth, from 40 at x 0 to 60 at 5120 from it, and the place is first brought within 2048
    // of him.
    if (!(s * t->posX > 0.0f)) {
        w = static_cast<float>(aiAbsTrunc(t->posX) / 256 + 40);
        if (aiAbsTrunc(tz() - t->posZ) > 2048)
            tz() = t->posZ + 2048.0f * sgn(tz() - t->posZ);
    }
    // Aiming between where he is and where he is heading lets the defender move with a run early.
    tz() = aiLerpPercent(tz(), (t->targetZ + t->posZ) / 2.0f, w);
    if (cpuInDefenceZone(p) && cpuInAttackZone(t)) {
        tz() = aiLerpTenth(tz(), t->posZ, 5.0f);
        // The gap left on the goal side depends on how far apart they are: 200 apart gives 456,
        // and anything from 512 up gives 768.
        int32_t n = aiAbsTrunc(p->posX - t->posX) + 256;
        float nn = static_cast<float>(n > 768 ? 768 : n);
        // When the man is heading toward this goal, the place is taken from halfway along his run,
        // so the defender drops before he arrives.
        if (s * t->targetX < s * t->posX)
            tx() = aiLerpTenth(tx(), (t->targetX + t->posX) / 2.0f - nn * s, 5.0f);
        else
            tx() = aiLerpTenth(tx(), t->posX - nn * s, 5.0f);
    }
}

void aiZonalLinePlace(PlayerObject *p)
{
    AiScratch &a = aiScratch;
    float s = aiSign(p);
    int32_t o = 1 - aiSide(p);
    // The table is shared by the side's players and rebuilt for each call. 32767 lies outside any
    // strip, so entries past the last line defender cannot pass for real ones.
    for (int k = 0; k < 10; k++) {
        a.bandDefenderId[k] = 0;
        a.bandFromZ[k] = a.bandToZ[k] = 32767;
    }
    LineThreats th;
    lineThreatsCollect(p, s, th);
    float ref = a.playRefZ[aiSide(p)] >= 0.0f ? 8729.0f : -8729.0f;
    int32_t lines;
    int32_t mine = lineStrips(p, ref, &lines);
    uint8_t nearest = aiNearestToBall(o);
    // The man nearest to the ball is picked up only by depth band 5, and only while line defenders
    // outnumber the free attackers. The range check keeps an invalid id out of pl().
    if (cpuPlayDepthBand(p->id) == 5 && lines > th.n && nearest >= 1 && nearest <= 22)
        th.id[th.n++] = nearest;
    sortByRef(th.id, th.n, ref);
    // The limits start crossed so that the first threat sets both. With no threats the floors
    // below leave -2344 to 2344.
    float zmax = -8729.0f, zmin = 8729.0f;
    for (int i = 0; i < th.n; i++) {
        float z = static_cast<float>(static_cast<int32_t>(pl(th.id[i])->posZ));
        zmax = z > zmax ? z : zmax;
        zmin = z < zmin ? z : zmin;
    }
    // The range reaches at least 2344 to each side of the centre: threats at 5000 and 1000 allow
    // places from -2344 to 5000.
    zmax = zmax < 2344.0f ? 2344.0f : zmax;
    zmin = zmin > -2344.0f ? -2344.0f : zmin;
    tx() = a.coverLineX[aiSide(p)];
    if (a.alertLatch)
        tx() -= 768.0f * s;
    const PlayerObject *man = nullptr;
    if (mine >= 0) {
        float lo = a.bandFromZ[mine], hi = a.bandToZ[mine];
        if (lo > hi)
            std::swap(lo, hi);
        // The list is sorted from the ref touchline, so the first match is the one nearest to it.
        // The bounds are strict: a man exactly on a border belongs to neither strip.
        for (int i = 0; i < th.n && !man; i++)
            if (pl(th.id[i])->posZ > lo && pl(th.id[i])->posZ < hi)
                man = pl(th.id[i]);
    }
    lineOwnHalfPull(p);
    // Clamped before leaning on a man, so following him may still take the defender outside this
    // range.
    tz() = tz() > zmax ? zmax : tz();
    tz() = tz() < zmin ? zmin : tz();
    // With no owner of the ball, the man he was on last time is kept if he is now nearest to it,
    // although the scan skips that man. aiWork[0] carries his id between runs.
    if (!man && matchState.ballOwnerId == 0 && p->aiWork[0] != 0 && p->aiWork[0] == nearest)
        man = pl(nearest);
    if (man) {
        p->aiWork[0] = man->id;
        lineLeanOnMan(p, man, s);
    } else {
        tx() += 256.0f * s;
        p->aiWork[0] = 0;
    }
    int32_t band = cpuPlayDepthBand(p->id);
    int32_t m = band <= 2 ? 2048 : band == 3 ? 1536 : 1024;
    // He gives way only to defenders earlier in the strip order, so two neighbours do not both
    // shift for the same gap. With m at 1024, a man at 3000 and a place at 2500, the place becomes
    // 2232. A tie moves to the lower z.
    for (int k = 0; k < mine; k++) {
        float dz = pl(a.bandDefenderId[k])->posZ;
        if (aiAbsTrunc(tz() - dz) < m)
            tz() = dz - sgn(dz - tz()) * static_cast<float>(m - 256);
    }
    // The line does not cross halfway: an x in the opponents' half is cut to 0.
    if (s * tx() > 0.0f)
        tx() = 0.0f;
}

// ---------------------------------------------------------------------------
// 43 and 44.

static void bhvLine(PlayerObject *p)
{
    if (aiSkipThisFrame(p) || !aiDefendingGate(p))
        return;
    uint8_t code = p->aiBehaviour;
    p->aiWork[1] += 1;
    if (p->aiStep == 0) {
        p->aiWork[1] = 0;
        p->aiWork[2] = 100;
        p->aiStep = 1;
    }
    aiDefendingPlace(p, 0);
    // The step-up skips the strips and the man, taking only a new x and keeping the z of the
    // defending place.
    if (code == 44)
        tx() = aiLerpPercent(tx(), aiScratch.coverLineX[aiSide(p)] + 1024.0f * aiSign(p), 100.0f);
    else
        aiZonalLinePlace(p);
    // Copied out of the shared scratch because the end test and a change of behaviour run before
    // the target is used.
    float x = tx(), z = tz();
    // The count is 0 on the first run, so the end test starts on the ninth. This keeps 43 and 44
    // from swapping back and forth at once.
    if (p->aiWork[1] > 7) {
        int32_t r = aiBehaviourEndTest(p, code);
        if (r == 1) {
            aiBehaviourEnd(p);
        } else if (r == 2) {
            aiBehaviourChange(p, code == 43 ? 44 : 43);
            // The remembered man belongs to the old behaviour; without this, 43 could later take
            // up a stale id.
            p->aiWork[0] = 0;
        }
    }
    aiMoveTarget(p, x, z);
}

// ---------------------------------------------------------------------------
// 49: lane balance.

struct Lanes {
    // u is the middle of the centre third, f half the width of a third, bc and hc the middles of
    // the outer thirds. From lo -6000 to hi 6000 they are 0, 2000, -4000 and 4000, so the centre
    // runs from -2000 to 2000 inclusive.
    float u, f, bc, hc;
    // Bit 0 centre, bit 1 his low third, bit 2 his high third.
    int32_t of(float g) const
    {
        int32_t m = 0;
        if (u - f <= g && g <= u + f)
            m |= 1;
        if (g < bc + f)
            m |= 2;
        if (g > hc - f)
            m |= 4;
        return m;
    }
};

static Lanes lanesOf(int32_t o, float s)
{
    float lo = s * aiScratch.shapeHighZ[o], hi = s * aiScratch.shapeLowZ[o];
    int32_t w =
        aiAbsTrunc(static_cast<float>(static_cast<int32_t>((aiScratch.shapeLowZ[o] - aiScratch.shapeHighZ[o]) / 3.0f)));
    Lanes l;
    l.f = static_cast<float>(w) / 2.0f;
    l.u = (lo + hi) / 2.0f;
    l.bc = lo + (hi - lo) / 6.0f;
    l.hc = hi - (hi - lo) / 6.0f;
    return l;
}

// The z a team-mate counts at: the ball's for a player playing it, his
// man's for a marker, else his own.
static float mateZ(const PlayerObject *m)
{
    uint8_t st = m->actState;
    if (st == ACT_ST_PRESS || st == ACT_ST_COVER || st == ACT_ST_HOLD_BACK || st == ACT_ST_PRESS_HOLDER)
        return ballObject.posZ;
    // aiWork[2] is read as a player id only for behaviour 39, and the range check guards the
    // lookup.
    if (st == ACT_ST_RUN_TO_TARGET && m->aiBehaviour == 39 && m->aiWork[2] >= 1 && m->aiWork[2] <= 22)
        return pl(m->aiWork[2])->posZ;
    return m->posZ;
}

// Surplus of each third (centre, low, high): team-mates less opponents.
static void laneSurplus(const PlayerObject *p, const Lanes &l, float s, int32_t out[3])
{
    int32_t side = aiSide(p), o = 1 - side;
    // His low third faces the other side's high lane, his high third its low lane.
    static const int32_t laneIndex[3] = {2, 1, 0};
    out[0] = out[1] = out[2] = 0;
    int32_t first = aiFirstIdOfSide(side) + 1;
    for (int id = first; id < first + 10; id++) {
        const PlayerObject *m = pl(id);
        // P is left out so that the surplus shows what the others cover without him; mates with
        // the same outfield value are not counted either.
        if (m == p || !aiMotionLive(m) || m->outfield == p->outfield)
            continue;
        int32_t in = l.of(s * mateZ(m));
        // A mate too far ahead of the lane's edge does not count as covering it. Bits are tested
        // one by one, as a z may fall in more than one third.
        for (int k = 0; k < 3; k++)
            if ((in >> k & 1) && s * m->posX < s * aiScratch.laneEdgeX[laneIndex[k]][o] + 1280.0f)
                out[k] += 1;
    }
    int32_t ofirst = aiFirstIdOfSide(o) + 1;
    for (int id = ofirst; id < ofirst + 10; id++) {
        const PlayerObject *q = pl(id);
        float qs = aiSign(q);
        // Measured in the opponent's own direction of play: only those more than 768 ahead of
        // their side's line weigh against a lane.
        if (!aiMotionLive(q) || !(qs * q->posX > qs * matchState.shapeLineX[o] + 768.0f))
            continue;
        int32_t in = l.of(s * q->posZ);
        for (int k = 0; k < 3; k++)
            if (in >> k & 1)
                out[k] -= 1;
    }
}

static void bhvLaneBalance(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p);
    int32_t side = aiSide(p);
    Lanes l = lanesOf(1 - side, s);
    aiDefendingPlace(p, 0);
    // aiStep is a counter here, not a phase: a lane is chosen at 0 and again from 6 on.
    if (p->aiStep == 0 || p->aiStep >= 6) {
        p->aiWork[0] = 255;
        int32_t sur[3];
        laneSurplus(p, l, s, sur);
        // The centre comes first. Otherwise he looks only at the outer third on his side, the
        // centre counting as low; a shortage on the far side leaves 255 and his z stays at the
        // defending place.
        if (sur[0] < 0)
            p->aiWork[0] = 0;
        else if (s * p->posZ <= l.u + l.f) {
            if (sur[1] < 0)
                p->aiWork[0] = 1;
        } else if (sur[2] < 0) {
            p->aiWork[0] = 2;
        }
        if (p->aiStep >= 6) {
            if (sur[0] >= 0 && sur[1] >= 0 && sur[2] >= 0) {
                aiBehaviourEnd(p);
                return;
            }
            p->aiStep = 0;
        }
    }
    // In a crowd the counter goes up by two, so the lanes are looked at again after three runs
    // instead of six.
    if (cpuCountPlayersNear(side, p->posX, p->posZ, 2048) >= 2)
        p->aiStep += 1;
    p->aiStep += 1;
    switch (p->aiWork[0]) {
    case 0: tz() = aiLerpTenth(tz(), 0.0f, 8.0f); break;
    case 1: tz() = aiLerpTenth(tz(), -2048.0f * s, 8.0f); break;
    case 2: tz() = aiLerpTenth(tz(), 2048.0f * s, 8.0f); break;
    default: break;
    }
    // The last defender keeps the x of the defending place and moves across more slowly, his z
    // starting from where he stands. The others are drawn toward the defence line instead.
    if (aiLastDefender(side) == p->id)
        tz() = aiLerpTenth(p->posZ, tz(), 5.0f);
    else
        tx() = aiLerpTenth(p->posX, matchState.defenceLineX[side] + 512.0f * s, 5.0f);
    // The test uses his present position, not the target: whoever is less than 1024 goal side of
    // the ball, or beyond it, is sent to that distance.
    if (s * ballObject.posX - 1024.0f < s * p->posX)
        tx() = ballObject.posX - 1024.0f * s;
    // Comes after the ball rule, so the cover line can still shift that x a little; the clamp is
    // last so that it bounds the final value.
    tx() = aiLerpTenth(tx(), aiScratch.coverLineX[side], 2.0f);
    if (aiAbsTrunc(tx()) > 12057)
        tx() = tx() < 0.0f ? -12057.0f : 12057.0f;
    aiMoveTarget(p, tx(), tz());
}

void aiZonalBehavioursInstall()
{
    // Both codes share one handler, which tells them apart by aiBehaviour.
    aiBehaviourTable[43] = bhvLine;
    aiBehaviourTable[44] = bhvLine;
    aiBehaviourTable[49] = bhvLaneBalance;
}
