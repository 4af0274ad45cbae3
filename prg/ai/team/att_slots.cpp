// The task slots of the side in possession: the team step hands attacking
// tasks to single players (flank runs, an anchor in front of the back line,
// an outlet, a forward run on the offside line, a watch on an opponent who
// holds the ball up) and keeps the attack counters.  Each slot holds one
// player's id (0 none); the behaviour choice turns him into the slot's
// behaviour, and only the end of that behaviour frees the slot.  A is the
// side in possession, D the other.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/att_slots.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/services/svc_ai_support.h"

// Indexes the table directly, and 0 means an empty slot, so callers test a slot before they look
// up its player.
static PlayerObject *pl(int32_t id) { return &motPlayers[id]; }
static int32_t posCode(const PlayerObject *p) { return mtAiSup.positionCode(p); }
// Each call advances the random channel. Adding, dropping or reordering a draw therefore changes
// the results of the draws after it.
static bool draw0(int32_t n) { return mtRandom(n) == 0; }
// Two successive draws both 0; the second is made whatever the first gave.
static bool twoZeros()
{
    bool first = draw0(2);
    bool second = draw0(2);
    return first && second;
}
static float zSign(float z) { return z < 0.0f ? -1.0f : 1.0f; }

// Takes 0 for the side in possession and 1 for the other. The scans run over ten ids from firstId
// and so leave out the keeper, whose id is firstId - 1: with firstId 2 they cover 2 to 11 and the
// keeper is 1.
AttSide attSideOf(int32_t which)
{
    AttSide a;
    a.first = aiSideFirstPlayer(which);
    a.side = aiSide(a.first);
    a.team = aiTeam(a.first);
    a.s = aiSign(a.first);
    a.firstId = a.first->id;
    return a;
}

// ---------------------------------------------------------------------------
// Flank and tactics runners (behaviours 9, 10 and 11).

// The tactics store their runner as a line-up index (the plan screen's
// cursor over the eleven; 255 none), and the side's eleven stand in line-up
// order from its keeper on.  An index naming the keeper falls to the
// fallbacks: the run is an outfield player's.
static uint8_t tacticsRunner(const AttSide &a)
{
    // The index counts from the keeper, so 0 is his id and 1 is firstId. Values from 11 up, the
    // 255 for none among them, go straight to the fallbacks.
    uint8_t index = g_teamTactics[a.team].strategy7Player;
    if (index < 11) {
        int32_t id = a.firstId - 1 + index;
        if (!motIsKeeperId(id))
            return static_cast<uint8_t>(id);
    }
    // First fallback: a live man at place 5. After him the best value among places below 8 is
    // taken, and places 8 and 9 are asked only if that pass found nobody.
    for (int id = a.firstId; id < a.firstId + 10; id++)
        if (pl(id)->outfield == 5 && aiMotionLive(pl(id)))
            return static_cast<uint8_t>(id);
    for (int pass = 0; pass < 2; pass++) {
        uint8_t best = 0;
        int32_t bestV = -1;
        for (int id = a.firstId; id < a.firstId + 10; id++) {
            uint8_t f = pl(id)->outfield;
            bool fits = pass == 0 ? f < 8 : f == 8 || f == 9;
            int32_t v = aiS(pl(id), 0, 4, 20);
            // Starting from -1 lets a value of 0 win, and the strict comparison leaves a tie with
            // the lower id.
            if (fits && v > bestV) {
                bestV = v;
                best = static_cast<uint8_t>(id);
            }
        }
        if (best)
            return best;
    }
    return 0;
}

// The working copy of the first two runner slots. The scans fill its empty places, and only
// aiSupportRunnersUpdate writes the outcome back.
struct Runners {
    uint8_t r1, r2;
};

static bool runnerCandidate(const AttSide &a, const PlayerObject *p)
{
    // The man on the ball and the man nearest to it are left out, since they are needed there. The
    // cheap tests come before the urge roll.
    if (!aiMotionLive(p) || p->id == matchState.ballOwnerId || p->id == aiNearestToBall(a.side))
        return false;
    if (!aiUrgeRoll(p) || aiBehaviourClass(p) != 0)
        return false;
    // He must be on the ball's flank and no more than 6732.5 behind halfway.
    return zSign(p->posZ) == zSign(ballObject.posZ) && a.s * p->posX >= -6732.5f;
}

static bool ballBeyond(const AttSide &a, float t) { return a.s * ballObject.posX > t; }

// The code-0 rule of the first scan: a wider allowance while the opponents
// keep fewer than three forwards.
static bool codeZeroRule(const AttSide &a, bool f3) { return ballBeyond(a, f3 ? -2048.0f : 2048.0f); }

static void scanWingBacks(const AttSide &a, Runners &r, bool f3)
{
    for (int id = a.firstId; id < a.firstId + 10; id++) {
        PlayerObject *p = pl(id);
        uint8_t f = p->outfield;
        if (f != 8 && f != 9)
            continue;
        // Place 9 fills r2 and place 8 fills r1. Each is passed over if his slot is taken or if
        // his opposite number already runs, so this scan does not send both wing-backs at once.
        if (f == 9 && (r.r2 != 0 || (r.r1 != 0 && aiPlayerAtPosition(p, 8) == r.r1)))
            continue;
        if (f == 8 && (r.r1 != 0 || (r.r2 != 0 && aiPlayerAtPosition(p, 9) == r.r2)))
            continue;
        if (!runnerCandidate(a, p))
            continue;
        bool take = false;
        int32_t code = posCode(p);
        if (f == 9) {
            // The position code sets how deep the ball may be; for place 9 code 6 is the most
            // generous, at -6144. The table for place 8 mirrors this one, with 3 and 7 and also 4
            // and 6 exchanged.
            switch (code) {
            case 0: take = codeZeroRule(a, f3); break;
            // The draw stands before the ball test, so it is used up even when the ball is too
            // deep.
            case 3: take = draw0(4) && codeZeroRule(a, f3); break;
            case 4: take = draw0(2) && ballBeyond(a, -4096.0f); break;
            case 5: take = ballBeyond(a, -4096.0f); break;
            case 6: take = ballBeyond(a, -6144.0f); break;
            case 7: take = ballBeyond(a, -2048.0f); break;
            default: break;
            }
            if (take)
                r.r2 = static_cast<uint8_t>(id);
        } else {
            switch (code) {
            case 0: take = codeZeroRule(a, f3); break;
            case 3: take = ballBeyond(a, -2048.0f); break;
            case 4: take = ballBeyond(a, -6144.0f); break;
            case 5: take = ballBeyond(a, -4096.0f); break;
            case 6: take = draw0(2) && ballBeyond(a, -4096.0f); break;
            case 7: take = draw0(4) && codeZeroRule(a, f3); break;
            default: break;
            }
            if (take)
                r.r1 = static_cast<uint8_t>(id);
        }
    }
}

static void scanWideMen(const AttSide &a, Runners &r)
{
    // Goes from the highest id down, against the order of the wing-back scan. The first man who
    // fits takes the slot and later ones find it filled.
    for (int id = a.firstId + 9; id >= a.firstId; id--) {
        PlayerObject *p = pl(id);
        uint8_t f = p->outfield;
        if ((f != 20 && f != 21 && f != 32 && f != 33) || !runnerCandidate(a, p))
            continue;
        int32_t code = posCode(p);
        if (f == 20 && r.r1 == 0) {
            // Four codes pass at once; code 6 needs one draw of 0 and code 7 two. Place 21 has the
            // same rule mirrored. Places 32 and 33 pass without looking at the code.
            bool take = code == 0 || code == 3 || code == 4 || code == 5 || (code == 6 && draw0(2)) ||
                        (code == 7 && twoZeros());
            if (take)
                r.r1 = static_cast<uint8_t>(id);
        } else if (f == 21 && r.r2 == 0) {
            bool take = code == 0 || code == 5 || code == 6 || code == 7 || (code == 4 && draw0(2)) ||
                        (code == 3 && twoZeros());
            if (take)
                r.r2 = static_cast<uint8_t>(id);
        } else if (f == 32 && r.r1 == 0) {
            r.r1 = static_cast<uint8_t>(id);
        } else if (f == 33 && r.r2 == 0) {
            r.r2 = static_cast<uint8_t>(id);
        }
    }
}

static bool attitudeGate(const AttSide &a)
{
    int32_t att = aiTeamAttitude(a.team);
    // In the first 64 ticks of the play an attitude of 3 is needed, afterwards 2 is enough.
    return aiScratch.playTicks < 64 ? att > 2 : att >= 2;
}

static bool innerCode(int32_t code) { return code == 0 || (code > 4 && code != 8); }

// The draw and attitude gate of the central players (places 10-14).  A
// class-0 player draws too: mtRandom(0) gives 0 and still advances the
// channel.
static bool centralJoins(const AttSide &a, const PlayerObject *p)
{
    // A higher class makes a zero harder to draw, from a range of 7 for class 1 and 14 for class
    // 2. The draw is stored first so that it is made even if the attitude gate is shut.
    bool drawn = draw0(7 * actPositionClass(p));
    return drawn && attitudeGate(a);
}

static void assign(uint8_t &slot, int32_t id)
{
    // The first to come keeps the slot. Men found by the earlier scans, and runners still on their
    // way, are therefore not replaced.
    if (slot == 0)
        slot = static_cast<uint8_t>(id);
}

// The rule of places 18, 19, 21, 25 and 26, which places 13, 14, 30 and 31
// end in too: an inner code or a draw of 0 makes him r2.  The draw is made
// whenever the rule is reached, also when the code decides.
static void innerOrDrawToR2(Runners &r, int32_t id, int32_t code)
{
    bool drawn = draw0(4);
    if (innerCode(code) || drawn)
        assign(r.r2, id);
}

static void scanMidfield(const AttSide &a, Runners &r)
{
    for (int id = a.firstId + 9; id >= a.firstId; id--) {
        PlayerObject *p = pl(id);
        uint8_t f = p->outfield;
        // While the alert latch is set, places from 22 up send no runner. They are passed over
        // before the candidate test, so they make no urge roll.
        if (f >= 22 && aiScratch.alertLatch)
            continue;
        if (!runnerCandidate(a, p))
            continue;
        int32_t code = posCode(p);
        // The outer codes bar the r1 rules and the inner codes open the r2 rules. Codes 0 and 5
        // are open to both.
        bool outer = code == 1 || code == 2 || code == 6 || code == 7 || code == 8;
        switch (f) {
        case 27: case 28:
            if ((code == 0 && draw0(20)) || (code == 4 && draw0(10)) || code == 3)
                if (!outer && centralJoins(a, p))
                    assign(r.r1, id);
            break;
        case 30: case 31:
            if ((code == 0 && draw0(20)) || (code == 6 && draw0(10)) || code == 7)
                if (innerCode(code) && centralJoins(a, p))
                    innerOrDrawToR2(r, id, code);
            break;
        case 10: case 11:
            if (!outer && centralJoins(a, p))
                assign(r.r1, id);
            break;
        case 13: case 14:
            if (innerCode(code) && centralJoins(a, p))
                innerOrDrawToR2(r, id, code);
            break;
        case 15: case 16: case 20: case 22: case 23:
            // Unlike innerOrDrawToR2, this draws only for an outer code.
            if (!outer || draw0(4))
                assign(r.r1, id);
            break;
        case 18: case 19: case 21: case 25: case 26:
            innerOrDrawToR2(r, id, code);
            break;
        case 32: assign(r.r1, id); break;
        case 33: assign(r.r2, id); break;
        case 24:
            // Place 24 can serve either flank, chosen by where he stands. An n of 0 means his code
            // gives no chance, and then no draw is made.
            if (a.s * p->posZ >= 0.0f) {
                int32_t n = code == 0 || code == 5 ? 10 : code == 6 || code == 7 ? 4 : 0;
                if (n && draw0(n))
                    assign(r.r2, id);
            } else {
                int32_t n = code == 0 || code == 5 ? 10 : code == 3 || code == 4 ? 4 : 0;
                if (n && draw0(n))
                    assign(r.r1, id);
            }
            break;
        default: break;
        }
    }
}

void aiSupportRunnersUpdate()
{
    AiScratch &sc = aiScratch;
    // Outside open play the slots are emptied at once, without waiting for the behaviours to end.
    if (!aiOpenPlayGate()) {
        sc.supportRunner1 = sc.supportRunner2 = sc.supportRunner3 = 0;
        return;
    }
    AttSide a = attSideOf(0);
    // A runner is kept only while his behaviour matches his slot, 9 for the first and 10 for the
    // second. A man chosen in one update who has not taken up the run by the next loses the slot.
    if (sc.supportRunner1 && (aiOutOfPossession(pl(sc.supportRunner1)) || pl(sc.supportRunner1)->aiBehaviour != 9))
        sc.supportRunner1 = 0;
    if (sc.supportRunner2 && (aiOutOfPossession(pl(sc.supportRunner2)) || pl(sc.supportRunner2)->aiBehaviour != 10))
        sc.supportRunner2 = 0;
    Runners r = {sc.supportRunner1, sc.supportRunner2};
    int32_t w1 = 0, w2 = 0;
    // The third runner is not carried over. He is found anew in each update, and only when code 7
    // is among the team's codes.
    sc.supportRunner3 = 0;
    float sz = a.s * ballObject.posZ;
    for (uint8_t code : sc.teamStrategyCodes[a.team]) {
        if (code == 4)
            w1 = 2;
        else if (code == 5)
            (sz >= 0.0f ? w1 : w2) = 2;
        else if (code == 3)
            w2 = 2;
        else if (code == 7 && sc.supportRunner3 == 0)
            sc.supportRunner3 = tacticsRunner(a);
    }
    if (sz >= 0.0f) {
        if (w2 == 0)
            w2 = 1;
        // Keeps a run alive when the ball has just crossed the middle. At sz = 500 the second slot
        // opens and a first runner already in behaviour 9 stays; at 1500 he is dropped unless a
        // code keeps his flank open.
        if (w1 == 0 && r.r1 && pl(r.r1)->aiBehaviour == 9 && sz < 1024.0f)
            w1 = 1;
    } else {
        if (w1 == 0)
            w1 = 1;
        if (w2 == 0 && r.r2 && pl(r.r2)->aiBehaviour == 10 && sz > -1024.0f)
            w2 = 1;
    }
    bool f3 = aiCountForwards(attSideOf(1).first, 0) < 3;
    // The order gives the priority: wing-backs first, then wide men, then the rest, each scan
    // filling only what is still empty.
    scanWingBacks(a, r, f3);
    scanWideMen(a, r);
    scanMidfield(a, r);
    // A man in behaviour 24 already works that flank, so the runner on his side gives way.
    if (uint8_t w = aiFirstWithBehaviour(a.side, 24)) {
        if (a.s * pl(w)->posZ > 0.0f)
            r.r2 = 0;
        else
            r.r1 = 0;
    }
    // The flanks are closed only here, after the scans, so their draws are made whether or not the
    // flank is open.
    sc.supportRunner1 = w1 ? r.r1 : 0;
    sc.supportRunner2 = w2 ? r.r2 : 0;
}

// ---------------------------------------------------------------------------
// The anchor in front of the back line (behaviour 20).

static bool flagFree(const PlayerObject *p) { return !aiF(p, 5, 27) && !aiF(p, 5, 28) && !aiF(p, 3, 31); }

// Positions 10 to hi; up to 14 of any class when anyClass, else of class 0
// or 1; from 15 with flagRule only class 0, or 1 without the run flags.
static bool anchorFits(const PlayerObject *p, uint8_t hi, bool anyClass, bool flagRule)
{
    // The upper bound hi is included. The class limit for places 10 to 14 can be lifted by
    // anyClass; flagRule tightens the test for the places above them only.
    uint8_t f = p->outfield;
    int32_t c = actPositionClass(p);
    if (f < 10 || f > hi)
        return false;
    if (f <= 14)
        return anyClass || c < 2;
    if (!flagRule)
        return c < 2;
    return c == 0 || (c == 1 && flagFree(p));
}

void aiAnchorSlotUpdate()
{
    AiScratch &sc = aiScratch;
    // The holder stays for as long as he is in behaviour 20, whatever the conditions below now
    // say.
    if (sc.roleSlot20 && pl(sc.roleSlot20)->aiBehaviour == 20)
        return;
    sc.roleSlot20 = 0;
    AttSide a = attSideOf(0);
    if (aiTeamAttitude(a.team) > 3 || !cpuPlayInAttackBand1(a.first))
        return;
    // Halfway between the shape's rear and front lines, in the attacking direction. With lines at
    // -4000 and 6000 and s = 1 it is 1000, and men beyond that are too far up to anchor.
    float half = a.s * (matchState.shapeLineX[a.side] + matchState.shapeFrontX[a.side]) / 2.0f;
    uint8_t first8 = 0;
    for (int id = a.firstId; id < a.firstId + 10; id++) {
        PlayerObject *p = pl(id);
        if (!aiMotionLive(p) || !aiUrgeRoll(p) || a.s * p->posX > half || !anchorFits(p, 19, true, true))
            continue;
        // A man already in behaviour 20 takes the slot back at once. The first free man in
        // behaviour 8 is only remembered, since one in behaviour 20 may still follow.
        if (p->aiBehaviour == 20) {
            sc.roleSlot20 = static_cast<uint8_t>(id);
            return;
        }
        if (first8 == 0 && p->aiBehaviour == 8 && !aiBehaviourBusy(p))
            first8 = static_cast<uint8_t>(id);
    }
    if (first8) {
        sc.roleSlot20 = first8;
        return;
    }
    // The second pass asks the same of a player as the first (live, the urge
    // roll, not beyond the half-way point of his shape) over positions 10-21.
    for (int id = a.firstId; id < a.firstId + 10; id++) {
        PlayerObject *p = pl(id);
        if (!aiMotionLive(p) || !aiUrgeRoll(p) || a.s * p->posX > half)
            continue;
        if (p->aiBehaviour == 8 && anchorFits(p, 21, false, true)) {
            sc.roleSlot20 = static_cast<uint8_t>(id);
            return;
        }
    }
    // The third pass's draw is made whenever the pass is reached, also when
    // the count of the men near the lines already lets it run.
    AttSide d = attSideOf(1);
    bool outnumbered = aiCountForwards(d.first, 1) > aiCountBacks(a.first, 1);
    // The attitude sets the range, so a cautious team passes more easily. At attitude 0 the range
    // is 0, the draw gives 0 and the pass always runs.
    bool drawn = draw0(5 * aiTeamAttitude(a.team));
    if (!(outnumbered || drawn))
        return;
    float best = 13465.0f, bl = matchState.defenceLineX[a.side];
    for (int id = a.firstId; id < a.firstId + 10; id++) {
        PlayerObject *p = pl(id);
        if (!aiMotionLive(p) || !anchorFits(p, 21, false, false))
            continue;
        float gap = std::fabs(bl - p->posX);
        // A busy man also narrows the gap to beat, so the pass does not simply find the nearest
        // free man. With gaps of 3000 (busy), 4000 (free) and 2000 (free), the second is passed
        // over and the third gets the slot.
        if (gap < best) {
            best = gap;
            if (!aiBehaviourBusy(p) && p->aiBehaviour == 8) {
                sc.roleSlot20 = static_cast<uint8_t>(id);
                return;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The watch on an opponent who holds the ball up (behaviour 50).

void aiChallengeSlotUpdate()
{
    AiScratch &sc = aiScratch;
    if (!aiOpenPlayGate()) {
        sc.roleSlot50 = 0;
        return;
    }
    AttSide a = attSideOf(0), d = attSideOf(1);
    const PlayerObject *h = nullptr;
    // Stops at the first opponent in one of the two kick sub-states whom nobody marks yet. If
    // there is none, the slot is emptied.
    for (int id = d.firstId; id < d.firstId + 10 && !h; id++) {
        const PlayerObject *q = pl(id);
        if (q->actState == ACT_ST_KICK && (q->actSub == 129 || q->actSub == 130) && q->ai.markedById == 0)
            h = q;
    }
    if (!h) {
        sc.roleSlot50 = 0;
        return;
    }
    float sh = aiSign(h);
    // A man already on watch and ahead of the holder, seen in the holder's attacking direction, is
    // enough. The slot is then left as it is.
    for (int id = a.firstId; id < a.firstId + 10; id++)
        if (pl(id)->aiBehaviour == 50 && sh * h->posX < sh * pl(id)->posX)
            return;
    // The place to fill lies 1536 ahead of the holder on his way forward, and the nearest man to
    // it is wanted. The two men closest to the ball are left out of the search.
    float px = h->posX + 1536.0f * sh, pz = h->posZ;
    uint8_t best = 0;
    int64_t bestD = 0;
    for (int id = a.firstId; id < a.firstId + 10; id++) {
        const PlayerObject *q = pl(id);
        if (!aiMotionLive(q) || id == aiNearestToBall(a.side) || id == aiSecondToBall(a.side))
            continue;
        int64_t dd = mtDistSq(static_cast<int32_t>(q->posX), static_cast<int32_t>(q->posZ), static_cast<int32_t>(px),
                              static_cast<int32_t>(pz));
        // Testing best for 0 lets the first man in whatever his distance. Ties stay with the lower
        // id, and if nobody fits the slot becomes 0.
        if (best == 0 || dd < bestD) {
            best = static_cast<uint8_t>(id);
            bestD = dd;
        }
    }
    sc.roleSlot50 = best;
}

// ---------------------------------------------------------------------------
// The outlet in midfield (behaviour 31).

void aiOutletSlotUpdate()
{
    AiScratch &sc = aiScratch;
    if (!aiOpenPlayGate()) {
        sc.roleSlot31 = 0;
        return;
    }
    // The outlet is given up when his team loses the ball or play leaves the second defence band.
    // A new one is looked for only while nobody on the side is in behaviour 31.
    if (uint8_t o = sc.roleSlot31)
        if (aiOutOfPossession(pl(o)) || !cpuPlayInDefenceBand2(pl(o)))
            sc.roleSlot31 = 0;
    AttSide a = attSideOf(0);
    if (!cpuPlayInDefenceBand2(a.first) || aiCountBehaviour(a.side, 31) != 0)
        return;
    uint8_t chosen = 0;
    for (int id = a.firstId; id < a.firstId + 10; id++) {
        PlayerObject *p = pl(id);
        uint8_t f = p->outfield;
        bool fits = (f >= 10 && f <= 15) || f == 17 || f == 19;
        if (!fits || p->aiBehaviour != 8 || aiBehaviourBusy(p) || std::fabs(p->posZ - ballObject.posZ) >= 4364.5f)
            continue;
        // The first man who fits is taken as he comes. Each later one replaces him if his own roll
        // on positionSense succeeds, so the choice leans toward men with a high value and higher
        // ids.
        if (chosen == 0 || mtRandomPercent(p->ai.positionSense))
            chosen = static_cast<uint8_t>(id);
    }
    if (chosen)
        sc.roleSlot31 = chosen;
}

// ---------------------------------------------------------------------------
// The forward run on the offside line (behaviour 30).

static bool forwardRunAllowed(const AttSide &a)
{
    // With nobody pressing the holder the run is allowed without a draw.
    if (cpuSides.holderUnpressed[a.side])
        return true;
    int32_t band = cpuPlayDepthBand(a.firstId);
    // In bands 2 and 3 the run chance decides, from 4 up there is no run, and in the deepest bands
    // the forward tendency decides. Since the comparison includes equality, a chance of 0 still
    // passes on a draw of 0.
    if (band == 2 || band == 3)
        return mtRandom(100) <= aiRunChance(a.team);
    if (band >= 4)
        return false;
    return mtRandom(100) <= aiTendencyShift(static_cast<uint8_t>(aiForwardTendency(a.team)), aiForwardMode(a.team));
}

void aiForwardRunSlotUpdate()
{
    AiScratch &sc = aiScratch;
    AttSide a = attSideOf(0);
    if (!aiOpenPlayGate() || aiTeamAttitude(a.team) == 0) {
        sc.roleSlot30 = 0;
        return;
    }
    if (sc.roleSlot30 && pl(sc.roleSlot30)->aiBehaviour == 30)
        return;
    // The possession and own-half tests look at the man in the slot, or at the first player when
    // it is empty. A failed test returns without emptying the slot.
    const PlayerObject *ref = sc.roleSlot30 ? pl(sc.roleSlot30) : a.first;
    if (aiOutOfPossession(ref) || cpuPlayInOwnHalf(ref) || !forwardRunAllowed(a))
        return;
    float edge = matchState.shapeFrontX[a.side];
    for (int id = a.firstId; id < a.firstId + 10; id++) {
        PlayerObject *p = pl(id);
        if (!aiMotionLive(p) || id == aiNearestToBall(a.side) || aiPadSlotLevel(p) != 0)
            continue;
        // Besides those who are busy or fail the urge roll, a man moving back toward his own goal
        // is left out.
        if (aiBehaviourEndTest(p, 30) != 0 || aiBehaviourBusy(p) || !aiUrgeRoll(p) || a.s * p->velX < 0.0f)
            continue;
        if (aiScratch.teamRole[id] == 3 && p->ai.markedById != 0)
            continue;
        // A value of 50 passes with draws from 0 to 30, and below 20 nobody passes. The draw comes
        // after the other filters, so men already ruled out do not use one.
        if (mtRandom(100) + 20 > aiS(p, 5, 0, 40))
            continue;
        if (p->aiBehaviour == 30) {
            sc.roleSlot30 = static_cast<uint8_t>(id);
            return;
        }
        if (a.s * p->posX > 9241.0f)
            continue;
        // Forwards within 2048 of the front line are already there and need no run. Others must be
        // within 4096 of it and ahead of the ball.
        float gap = std::fabs(p->posX - edge);
        if (p->outfield >= 27 && gap <= 2048.0f)
            continue;
        // There is no return here, unlike for a man already in behaviour 30. The loop goes on, so
        // the last man who fits gets the slot.
        if (gap <= 4096.0f && a.s * ballObject.posX < a.s * p->posX)
            sc.roleSlot30 = static_cast<uint8_t>(id);
    }
}

// ---------------------------------------------------------------------------
// The attack counters.

static bool anyHighGrade(const AttSide &a)
{
    for (int id = a.firstId; id < a.firstId + 10; id++)
        if (pl(id)->ai.passGrade > 6)
            return true;
    return false;
}

void aiBallCounters()
{
    AiScratch &sc = aiScratch;
    if (!aiOpenPlayGate()) {
        sc.buildUpCount = 0;
        sc.roleSlot45 = 0;
        return;
    }
    AttSide a = attSideOf(0);
    if (ballObject.contactKind == 2 || ballObject.contactKind == 7) {
        // The slot goes to the other side's second man to the ball, unless he is a forward. If he
        // does not qualify, the earlier entry stays until the contact kind changes.
        uint8_t q = aiSecondToBall(1 - a.side);
        if (q >= 1 && q <= 22 && pl(q)->outfield < 27)
            sc.roleSlot45 = q;
    } else {
        sc.roleSlot45 = 0;
    }
    // Before the attack band is reached, slow play raises the count: 2 for an owner facing well
    // away from his aim, 1 for an opponent close by, 1 for a loose ball. A count above 0 is what
    // lets the defenders hold level with the ball.
    if (!cpuPlayInAttackBand1(a.first)) {
        uint8_t o = matchState.ballOwnerId;
        if (o >= 1 && o <= 22) {
            if (mtAngleDiff8(pl(o)->facing, pl(o)->aimDir) >= 64)
                sc.buildUpCount += 2;
            if (cpuOpponentWithin(pl(o), 2560))
                sc.buildUpCount += 1;
        } else {
            sc.buildUpCount += 1;
        }
    }
    // With no pass graded above 6 on offer both counters may rise, the late-run one by 10 at a
    // time.
    if (!anyHighGrade(a)) {
        if (!cpuPlayInDefenceBand2(a.first))
            sc.lateRunCount += 10;
        if (!cpuPlayInAttackBand1(a.first))
            sc.buildUpCount += 1;
    }
}

static void lowerAndCap(uint8_t &c)
{
    // The test for 0 keeps the unsigned byte from wrapping to 255. Lowering comes before the cap,
    // so 50 becomes 49 and then 40, while 41 ends at 40 as well.
    if (c)
        c -= 1;
    if (c > 40)
        c = 40;
}

void aiAttackCounters()
{
    AiScratch &sc = aiScratch;
    // Both counters sink before the open-play test, so they also fade while play is stopped. The
    // depth counter below stands still then.
    lowerAndCap(sc.lateRunCount);
    lowerAndCap(sc.buildUpCount);
    if (!aiOpenPlayGate())
        return;
    uint8_t o = matchState.ballOwnerId;
    aiCoverForBackUpdate(aiPlayerOr1(o));
    int32_t band = cpuPlayDepthBand(o >= 1 && o <= 22 ? o : 255);
    int32_t step = band <= 1 ? -3 : band == 2 ? -2 : band == 3 ? -1 : 1;
    // Worked out as a signed value so that a result below zero is seen before the cast: 1 - 3 = -2
    // is stored as 0. The count stays between 0 and 20, and deep play lowers it faster than the
    // forward bands raise it.
    int32_t v = sc.deepPlayCount + step;
    sc.deepPlayCount = static_cast<uint8_t>(v < 0 ? 0 : v > 20 ? 20 : v);
}
