// The further attacking slots of the side in possession: the task runs
// given through a candidate test (in behind, into space, off the marker,
// on the line), one angle-offering run per bearing sector, the lead
// striker's deep run, the midfield run, the late run in support of the
// holder, cover for a back who went forward and the two backs who may join
// the attack.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/att_slots.h"
#include "prg/ai/team/bhv_attack.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/data/team_sheet.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/rules/rules.h"
#include "prg/match/services/svc_ai_support.h"

// Fills the role slots in aiScratch with player ids, 0 standing for an empty slot, for the side in
// possession or, for the cover run, the side of the player passed in. An update typically drops
// ids that no longer hold, leaves early when the play or a runner already under way rules out a
// new one, then scans the outfield ids and stores whoever passes. The helpers above each update do
// the judging by position, attitude and ability. They mix fixed conditions with random draws from
// one match-wide source, so moving a draw or putting a test in front of it changes the draws that
// follow. Some scans stop at the first fit while others keep the last or the nearest, so loop
// direction and early exits decide who gets the run.
static PlayerObject *pl(int32_t id) { return &motPlayers[id]; }
static int32_t posCode(const PlayerObject *p) { return mtAiSup.positionCode(p); }
static bool draw0(int32_t n) { return mtRandom(n) == 0; }
static bool pct(int32_t v) { return mtRandomPercent(static_cast<int16_t>(v)) != 0; }
static float zSign(float z) { return z < 0.0f ? -1.0f : 1.0f; }
static int32_t absDiff(float a, float b) { return aiAbsTrunc(a - b); }
static const PlayerObject *owner()
{
    // Ids outside 1 to 22 mean nobody has the ball and give null, so a caller has to test the
    // result before reading from it.
    uint8_t o = matchState.ballOwnerId;
    return o >= 1 && o <= 22 ? pl(o) : nullptr;
}
static int32_t staminaMark(const PlayerObject *p)
{
    int32_t v = aiS(p, 5, 7, 60);
    // The captain's extra 10 goes on before the cap, so a captain with 92 reaches 102 and is held
    // at 99.
    if (p->squadSlot == g_teamSheet[aiTeam(p)].captainSlot)
        v += 10;
    return v > 99 ? 99 : v;
}

// ---------------------------------------------------------------------------
// Task candidates (behaviours 21, 22, 23 and 28).

struct TaskFlags {
    // The f flags say that the conditions of that behaviour hold so far. skip28 is set by
    // forwardFlags when a 22 or 28 run is already on, and makes aiTaskCandidate pass over the
    // whole rule for 28, its draw included.
    bool f21, f22, f23, f28, skip28;
};

// Keeps men in places 20 and 21 out of the midfield rule of aiTaskCandidate. The z is multiplied
// by the side sign, so the same position codes are tested whichever way the team plays: 6 to 8 on
// one half of the width, 2 to 4 on the other.
static bool wideManSkips(const PlayerObject *p, float s)
{
    int32_t code = posCode(p);
    if (p->aiBehaviour == 9 || p->aiBehaviour == 10)
        return true;
    if (s * p->posZ >= 0.0f)
        return code >= 6 && code <= 8;
    return code >= 2 && code <= 4;
}

static void forwardFlags(PlayerObject *p, TaskFlags &f, int32_t c, int32_t k5, const int32_t cnt[4])
{
    const PlayerObject *o = owner();
    int32_t dx = absDiff(p->posX, ballObject.posX);
    float dz = static_cast<float>(absDiff(p->posZ, ballObject.posZ));
    // The plain branch (neither flag 30 nor 31) draws its luck whenever the
    // rule is reached, whatever the owner, the angle and the distances give.
    bool plain = !aiF(p, 4, 30) && !aiF(p, 4, 31);
    bool lucky = plain && pct(k5);
    // The owner has to be facing roughly towards him, and the gap along the pitch has to be small
    // enough. With k5 at 60, class 1 and no flag 30 the limit is 300 + 768 + 512 = 1580. The width
    // allowed then halves from flag 30 to flag 31 and again to the plain branch, which also needs
    // its luck.
    if (o && mtAngleDiff8(o->facing, o->playerAngle[p->id]) < 32 &&
        dx < 5 * k5 + 768 * c + 2048 * aiF(p, 4, 30) + 512) {
        if (aiF(p, 4, 30))
            f.f21 = dz < 8729.0f;
        else if (aiF(p, 4, 31))
            f.f21 = dz < 4364.5f;
        else
            f.f21 = dz < 2182.25f && lucky;
    }
    // Flag 29 outranks the other two and the bonuses do not add up. A sense of 80 with flag 29
    // gives 40 + 30 = 70 in 100.
    int32_t bonus = aiF(p, 4, 29) ? 30 : aiF(p, 4, 31) || aiF(p, 4, 28) ? 10 : 0;
    float s = aiSign(p);
    // The draw stands first in the condition so that it is made whatever the distances are. The
    // last term lets him be up to 512 behind the ball in the direction of attack.
    if (pct(p->ai.positionSense / 2 + bonus) && dz < 2182.25f && dx < 3072 &&
        s * p->posX + 512.0f > s * ballObject.posX)
        f.f22 = true;
    // cnt[1] and cnt[3] hold the team-mates already in behaviours 22 and 28; one of either kind
    // shuts out both runs here.
    if (cnt[1] != 0 || cnt[3] != 0) {
        f.f22 = false;
        f.skip28 = true;
    }
}

// The rule's draw is made every time the rule is reached, whatever its other
// conditions give, so the match's draws do not hang on them.
static bool runThrough(PlayerObject *p, int32_t c, int32_t att, int32_t k5)
{
    uint8_t fp = p->outfield;
    float s = aiSign(p);
    // The chance grows with the position class: a k5 of 80 gives 4 in 100 at class 0, 20 at class
    // 1 and 40 at class 2 or above.
    bool lucky = pct(c == 0 ? k5 / 20 : c == 1 ? k5 / 4 : k5 / 2);
    if (!(c != 0 || att > 2) || att == 0)
        return false;
    if (!(aiScratch.teamRole[p->id] >= 3 || aiLaneToGoalOpen(p)))
        return false;
    // Below class 2 the places up to 7 need an attitude of at least 4, and places 8 to 14 at least
    // 3. From class 2 on this limit falls away.
    if ((fp <= 7 && c <= 1 && att <= 3) || (fp <= 14 && c <= 1 && att <= 2))
        return false;
    if (!(s * ballObject.posX > s * p->posX))
        return false;
    if (!lucky)
        return false;
    return cpuCountPlayersInCone(p, p->aimDir, 16, 76195440u, 2) == 0;
}

// Works out all four flags whichever behaviour is asked for and only then answers for that one.
// The draws are made afresh in each call, so two questions about the same player in one update can
// rest on different luck.
int32_t aiTaskCandidate(PlayerObject *p, int32_t b)
{
    int32_t side = aiSide(p);
    // The urge roll is one of the gate's conditions, so it is drawn whenever
    // the gate is asked, also when the others already close it.
    int32_t urge = aiUrgeRoll(p);
    if (!aiMotionLive(p) || p->id == aiNearestToBall(side) || !urge || aiBehaviourBusy(p))
        return 0;
    uint8_t fp = p->outfield;
    // Places 8 and 9 work as a pair: while the partner's behaviour class is not 0, this man is
    // refused, so the two do not leave together.
    if (fp == 8 || fp == 9) {
        uint8_t m = aiPlayerAtPosition(p, fp == 8 ? 9 : 8);
        if (m && aiBehaviourClass(pl(m)) != 0)
            return 0;
    }
    // cnt follows this order, 21, 22, 23, 28, which differs from the order in aiTaskSlotsUpdate.
    // The indices used below and in forwardFlags depend on it.
    static const uint8_t kinds[4] = {21, 22, 23, 28};
    int32_t cnt[4] = {0, 0, 0, 0};
    int32_t first = aiFirstIdOfSide(side);
    for (int id = first + 1; id < first + 11; id++)
        for (int k = 0; k < 4; k++)
            if (aiMotionLive(pl(id)) && pl(id)->aiBehaviour == kinds[k])
                cnt[k]++;
    int32_t c = actPositionClass(p), att = aiTeamAttitude(aiTeam(p));
    int32_t k0 = aiS(p, 0, 4, 20), k5 = aiS(p, 5, 0, 40);
    float s = aiSign(p);
    TaskFlags f = {false, false, false, false, false};
    if (fp >= 27 && aiScratch.playTicks > 64) {
        f.f23 = cpuPlayInOpponentHalf(p) && static_cast<float>(absDiff(p->posZ, ballObject.posZ)) < 5819.33f;
        if (cpuSides.holderUnpressed[side])
            f.f23 = false;
        // The sense roll is drawn whenever its rule is reached, also for a
        // flag already 0.
        if (!(aiF(p, 4, 28) && c < 2) && !pct(p->ai.positionSense / 10))
            f.f23 = false;
    }
    bool midfield = (fp >= 22 && fp <= 26) || ((fp == 20 || fp == 21) && !wideManSkips(p, s));
    if (midfield) {
        const PlayerObject *o = owner();
        if (o && mtAngleDiff8(o->facing, o->playerAngle[p->id]) < k0 / 8 + 28 && aiF(p, 4, 30)) {
            int64_t d = mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                 static_cast<int32_t>(o->posX), static_cast<int32_t>(o->posZ));
            // Class 2 has no distance limit, class 1 has to be within this radius of the owner,
            // and class 0 gets nothing. A k5 of 60 gives 300 + 2816 = 3116, compared as squares to
            // avoid a root.
            int64_t r = 5 * k5 + 2816;
            if (c == 2 || (c == 1 && d < r * r))
                f.f21 = true;
        }
    } else if ((fp == 27 || fp == 29 || fp == 31 || fp == 32 || fp == 33) &&
               s * p->posX <= s * matchState.defenceLineX[1 - side]) {
        // Reached only by a man who is not beyond the other side's defenceLineX, measured in his
        // own direction of attack.
        forwardFlags(p, f, c, k5, cnt);
    }
    // Open to any place that passed the gate, so a defender can earn f21 here as well. It has to
    // come before the rule for 28, which reads f21.
    if (runThrough(p, c, att, k5))
        f.f21 = true;
    if (!f.skip28) {
        // Behaviour 28 grows out of 21: it needs f21 already set and a gap of 1536 to 4096 from
        // the shape's front. A sense of 80 with flag 27 gives 16 + 30 = 46 in 100.
        int32_t gap = absDiff(p->posX, matchState.shapeFrontX[side]);
        int32_t bonus = aiF(p, 5, 27) ? 30 : aiF(p, 5, 28) ? 15 : 0;
        bool lucky = pct(p->ai.positionSense / 5 + bonus);   // drawn whenever the rule is reached
        if (gap >= 1536 && gap <= 4096 && c <= 1 && f.f21 && lucky)
            f.f28 = true;
    }
    // Too far from the ball along the pitch, the three runs fall together while f23 stays. A k0 of
    // 50 sets the limit at 1600 + 6732.5 = 8332.5.
    if (static_cast<float>(absDiff(p->posX, ballObject.posX)) > 32.0f * k0 + 6732.5f)
        f.f21 = f.f22 = f.f28 = false;
    // The end tests clear their own flag only. f28 was derived from f21 earlier, so losing f21
    // here does not take f28 with it.
    if (aiBehaviourEndTest(p, 22) == 1)
        f.f22 = false;
    if (aiBehaviourEndTest(p, 21) == 1)
        f.f21 = false;
    if (aiBehaviourEndTest(p, 28) == 1)
        f.f28 = false;
    if (aiBehaviourEndTest(p, 23) == 1)
        f.f23 = false;
    uint8_t cur = p->aiBehaviour;
    switch (b) {
    // The ceilings follow the attitude by integer division: attitude 3 allows two runs of 21 and
    // one of 22, attitude 1 allows one and none. Behaviours 23 and 28 are limited to a single
    // runner.
    case 21: return f.f21 && cnt[0] < att / 2 + 1 && cur != 21 && cur != 22;
    case 22: return cpuPlayDepthBand(p->id) != 4 && f.f22 && cnt[1] < att / 2 && cur != 21 && cur != 22;
    case 23: return f.f23 && cnt[2] == 0;
    case 28: return f.f28 && cnt[3] == 0 && aiF(p, 5, 27) && cur != 21 && cur != 22 && cur != 28;
    default: return 0;
    }
}

void aiTaskSlotsUpdate()
{
    AiScratch &sc = aiScratch;
    // slots and kinds are read with the same index, so their orders have to match.
    uint8_t *slots[4] = {&sc.roleSlot21, &sc.roleSlot22, &sc.roleSlot28, &sc.roleSlot23};
    static const uint8_t kinds[4] = {21, 22, 28, 23};
    if (!aiOpenPlayGate()) {
        for (uint8_t *slot : slots)
            *slot = 0;
        return;
    }
    AttSide a = attSideOf(0);
    for (int k = 0; k < 4; k++) {
        // A slot is refilled only while nobody on the side is in its behaviour; otherwise it keeps
        // its value. When it is refilled the last candidate by id wins, and with no candidate it
        // becomes 0.
        if (aiCountBehaviour(a.side, kinds[k]) != 0)
            continue;
        uint8_t chosen = 0;
        for (int id = a.firstId; id < a.firstId + 10; id++)
            if (aiTaskCandidate(pl(id), kinds[k]))
                chosen = static_cast<uint8_t>(id);
        *slots[k] = chosen;
    }
}

// ---------------------------------------------------------------------------
// One angle-offering run per bearing sector (behaviour 17).

static bool sectorQualifies(const AttSide &a, PlayerObject *p)
{
    // Takes only men in behaviour 8, filters them by place, and then by position against playRefX.
    // Forwards, and everybody while alertLatch is set, have to be at least 512 short of that line.
    // The final test limits him to 6144 from the ball and 3072 from his own target, as squares.
    uint8_t f = p->outfield;
    if (!aiMotionLive(p) || p->aiBehaviour != 8 || (aiScratch.buildUpCount && f < 10))
        return false;
    if (aiBehaviourEndTest(p, 17) != 0)
        return false;
    int32_t c = actPositionClass(p);
    if (f >= 1 && f <= 7)
        return false;
    if (f >= 10 && f <= 14 && (c == 0 || cpuPlayInOwnHalf(p)))
        return false;
    if (f >= 27 && f <= 33 && (c == 2 || (cpuPlayInAttackBand1(p) && !aiF(p, 4, 28))))
        return false;
    float x = a.s * p->posX, ref = a.s * aiScratch.playRefX[a.side];
    if (cpuPlayInOpponentHalf(p) && x < 0.0f)
        return false;
    if (!((aiScratch.alertLatch == 0 && f < 27) || x + 512.0f <= ref))
        return false;
    uint32_t td = static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                                 static_cast<int32_t>(p->targetX), static_cast<int32_t>(p->targetZ)));
    return p->ballDistSq <= 6144u * 6144u && td <= 3072u * 3072u && cpuPlayDepthBand(p->id) < 4;
}

static int32_t sectorOf(const PlayerObject *p)
{
    // The division brings the angle down to 0 to 255. Sector 0 wraps through zero, taking 224 to
    // 255 and 0 to 32; a ballAngle of 12800 becomes 50 and falls in sector 1.
    int32_t a = p->ballAngle / 256;
    if (a > 32 && a <= 60)
        return 1;
    if (a > 60 && a <= 160)
        return 2;
    if (a > 160 && a < 224)
        return 3;
    return 0;
}

// False when a team-mate nearer to the ball stands within 24 angle steps of this man's line to it,
// as he would then be running behind that team-mate.
static bool runsAlone(const AttSide &a, const PlayerObject *p)
{
    for (int id = a.firstId; id < a.firstId + 10; id++) {
        const PlayerObject *q = pl(id);
        if (q != p && q->ballDistSq < p->ballDistSq && mtAngleDiff8(p->playerAngle[id], p->ballAngle) <= 24)
            return false;
    }
    return true;
}

static uint8_t sectorPartner(const AttSide &a, const PlayerObject *p)
{
    float x = a.s * p->posX, ref = a.s * aiScratch.playRefX[a.side];
    // The bearing tolerance is narrowest, 5, once he is level with or beyond the reference line,
    // and widest, 16, in his own half.
    int32_t t = ref <= x ? 5 : cpuPlayInOwnHalf(p) ? 16 : 8;
    int32_t band = cpuPlayDepthBand(p->id);
    // Every opponent counts, his goalkeeper (just before the first outfield
    // id) first.
    AttSide d = attSideOf(1);
    for (int id = d.firstId - 1; id < d.firstId + 10; id++) {
        const PlayerObject *q = pl(id);
        // Opponents' squared distances are scaled down in the lower bands, so one slightly farther
        // from the ball than the runner can still count: 4,000,000 is taken as 3,000,000 in band
        // 1. The 64-bit type keeps the multiplication from overflowing.
        uint64_t qd = q->ballDistSq;
        if (band <= 1)
            qd = qd * 6 / 8;
        else if (band == 2)
            qd = qd * 7 / 8;
        // The first match in id order is returned, not the nearest one.
        if (qd < p->ballDistSq && mtAngleDiff8(q->ballAngle, p->ballAngle) <= t)
            return static_cast<uint8_t>(id);
    }
    return 0;
}

void aiSectorRunsUpdate()
{
    AiScratch &sc = aiScratch;
    for (uint8_t &cell : sc.roleSlot17)
        if (cell && pl(cell)->aiBehaviour != 17) {
            // The partner has to be cleared first, because its index comes from the id still in
            // the cell. Ten consecutive ids have different remainders by 10, so the outfield men
            // of one side never share an entry.
            sc.runPartner[cell % 10] = 0;
            cell = 0;
        }
    AttSide a = attSideOf(0);
    if (sc.alertLatch || cpuSides.holderUnpressed[a.side])
        return;
    for (int id = a.firstId; id < a.firstId + 10; id++) {
        PlayerObject *p = pl(id);
        if (!sectorQualifies(a, p))
            continue;
        int32_t cell = sectorOf(p);
        if (sc.roleSlot17[cell] != 0)
            continue;
        if (aiBehaviourBusy(p) || a.s * p->posX < a.s * sc.playRefX[a.side] - 4096.0f || !runsAlone(a, p))
            continue;
        // At most one run is handed out per update, to the first man by id whose sector is still
        // free.
        sc.runPartner[id % 10] = sectorPartner(a, p);
        sc.roleSlot17[cell] = static_cast<uint8_t>(id);
        return;
    }
}

// ---------------------------------------------------------------------------
// The lead striker's deep run (behaviour 13).

static bool deepWideFlag(const AttSide &a)
{
    const PlayerObject *o = owner();
    // The width is the owner's z as it stands, not truncated.
    if (!o || cpuPlayInDefenceBand1(a.first) || cpuPlayInAttackBand1(a.first) || std::fabs(o->posZ) <= 5160.0f)
        return false;
    // The heading is one of two opposite quarter turns, picked by the half of the width the owner
    // is on; his facing has to be within 16 steps of it.
    int32_t toLine = o->posZ < 0.0f ? 16384 : 49152;
    return mtAngleDiff8(o->facing, toLine) <= 16;
}

// The position step of a deep-run candidate.
static bool deepPositionStep(const AttSide &a, PlayerObject *p, bool flankBlock, bool middleBlock, int32_t k0)
{
    // Decides by place whether he may go. k0 arrives already divided by 10, so it is a single
    // digit for abilities up to 99, which keeps the draw sizes below positive.
    uint8_t f = p->outfield;
    int32_t code = posCode(p), att = aiTeamAttitude(a.team);
    bool outer = code == 1 || code == 2 || code == 8, inner = code >= 4 && code <= 6;
    auto wideRule = [&]() {
        if (outer)
            return false;
        // From 8 up he goes without a draw; 7 gives one chance in 5, 6 one in 10, and anything
        // lower one in 20.
        return k0 >= 8 || (k0 == 7 && draw0(5)) || (k0 == 6 && draw0(10)) || (k0 <= 5 && draw0(20));
    };
    switch (f) {
    case 1: case 2: case 3: case 6: case 7: case 12: return inner && !cpuPlayInAttackBand1(p);
    case 4: return false;
    case 5:
        if (outer)
            return false;
        return inner ? !cpuPlayInOpponentHalf(p) : !cpuPlayInAttackBand1(p);
    case 8: case 9: case 10: case 11: case 13: case 14: {
        if ((f <= 9 && flankBlock) || (f >= 10 && middleBlock) || outer)
            return false;
        if (inner) {
            if (cpuPlayInOpponentHalf(p))
                return false;
        } else {
            // Matters only up to attitude 2, where both abilities have to reach the mark: 40 at
            // attitude 2, 50 at attitude 1.
            int32_t need = 10 * (6 - att);
            if (!owner() || cpuPlayInAttackBand2(p) ||
                !(att > 2 || (aiS(p, 0, 4, 20) >= need && aiS(p, 5, 0, 40) >= need)))
                return false;
        }
        return wideRule();
    }
    case 20: case 21: return wideRule();
    default: break;
    }
    // Without flag 27 he passes with no draw. With it a zero draw refuses him: at k0 5 that is one
    // time in 15.
    if ((f >= 15 && f <= 19) || (f >= 22 && f <= 26))
        return !aiF(p, 5, 27) || !draw0(k0 + 10);
    int32_t band = cpuPlayDepthBand(p->id);
    if (band <= 1)
        return draw0(20 - k0);
    if (band <= 3) {
        // Here n of 0 means refusal, so in bands 2 and 3 a k0 below 4 never goes.
        int32_t n = k0 == 4 || k0 == 5 ? 20 : k0 == 6 || k0 == 7 ? 10 : k0 == 8 || k0 == 9 ? 5 : 0;
        return n != 0 && draw0(n);
    }
    return true;
}

void aiDeepRunSlotUpdate()
{
    AiScratch &sc = aiScratch;
    // A man who was given the slot but has not taken up behaviour 13 by the next update loses it
    // again.
    if (uint8_t o = sc.roleSlot13)
        if (aiOutOfPossession(pl(o)) || pl(o)->aiBehaviour != 13)
            sc.roleSlot13 = 0;
    if (!aiOpenPlayGate()) {
        sc.roleSlot13 = 0;
        return;
    }
    AttSide a = attSideOf(0);
    bool wide = deepWideFlag(a);
    bool goOn = wide;
    if (cpuPlayInAttackBand1(a.first) && aiAbsTrunc(ballObject.posZ) < 5160 && cpuPlayDepthBand(a.firstId) != 4)
        goOn = true;
    int32_t att = aiTeamAttitude(a.team), running = aiCountBehaviour(a.side, 13);
    // Attitude 0 allows no deep run, 1 to 3 allow one at a time and 4 allows two; above that there
    // is no ceiling here.
    if (!goOn || att == 0 || (att <= 3 && running != 0) || (att == 4 && running >= 2))
        return;
    // Distances and angles are measured from the owner. With a loose ball only attitude 3 or more
    // goes on, using the side's nearest man and the ball's direction instead.
    const PlayerObject *o = owner(), *ref;
    int32_t refAngle;
    if (o) {
        ref = o;
        refAngle = o->actState == ACT_ST_DRIBBLE ? aiDribbleDirA(o) : o->facing;
    } else {
        if (att < 3)
            return;
        ref = aiPlayerOr1(aiNearestToBall(a.side));
        refAngle = ballObject.direction;
    }
    // Doubles as the range limit: nobody 7168 or farther from the reference man can be chosen, and
    // each taker lowers it so that the nearest wins.
    uint32_t best = 7168u * 7168u;
    uint8_t slot15 = sc.roleSlot15[a.side];
    uint8_t f15 = slot15 ? pl(slot15)->outfield : 0;
    // Places 8 and 9 are held back while a man of that pair is already engaged through the support
    // or midfield slots, and middleBlock does the same for the central places.
    bool flankBlock = (sc.supportRunner1 && pl(sc.supportRunner1)->outfield == 8) ||
                      (sc.supportRunner2 && pl(sc.supportRunner2)->outfield == 9) || f15 == 8 || f15 == 9;
    bool middleBlock = f15 == 10 || f15 == 11 || f15 == 13 || f15 == 14;
    for (int id = a.firstId + 9; id >= a.firstId; id--) {
        PlayerObject *p = pl(id);
        if (p == o || id == aiNearestToBall(a.side) || id == sc.supportRunner1 || id == sc.supportRunner2 ||
            id == sc.supportRunner3)
            continue;
        if (!aiMotionLive(p) || aiBehaviourBusy(p) || !aiUrgeRoll(p))
            continue;
        int32_t k0 = aiS(p, 0, 4, 20) / 10;
        if (!deepPositionStep(a, p, flankBlock, middleBlock, k0))
            continue;
        // Flag 30 skips the draw. Otherwise an ability of 60 at class 1 gives 60 + 20 = 80 in 100.
        if (!aiF(p, 4, 30) && !pct(aiS(p, 5, 0, 40) + 20 * actPositionClass(p)))
            continue;
        uint32_t d = ref->playerDistSq[id];
        bool takes;
        // With the ball this near an end of the pitch the angle no longer counts; he has to be far
        // forward and within 5160 of the middle himself.
        if (aiAbsTrunc(ballObject.posX) >= 9241) {
            takes = a.s * p->posX > 7193.0f && aiAbsTrunc(p->posZ) < 5160 && d < best;
        } else {
            bool placed = o ? p->outfield > 9 || p->outfield == 5 || o->outfield > 14 || cpuPlayInAttackBand2(p)
                            : p->outfield > 9 || cpuPlayInAttackBand2(p);
            // The angle allowed widens with attitude and ability: attitude 3 and an ability of 79
            // give 9 - 2 + 41 = 48.
            int32_t tol = 3 * att - (99 - aiS(p, 2, 7, 30)) / 10 + 41;
            takes = placed && mtAngleDiff8(ref->playerAngle[id], refAngle) < tol && d < best;
        }
        if (takes) {
            best = d;
            sc.roleSlot13 = static_cast<uint8_t>(id);
            p->ai.aiTurnCounter = 0;
        }
    }
}

// ---------------------------------------------------------------------------
// The midfield run (behaviour 15), taken by the owner or a team-mate near
// the side's player nearest to the ball.

static bool drawsPass(int32_t k)
{
    // The chance climbs in steps: one in 10 up to 2, one in 8 up to 5, one in 4 up to 7, and
    // certain from 8.
    if (k <= 2)
        return draw0(10);
    if (k <= 5)
        return draw0(8);
    if (k <= 7)
        return draw0(4);
    return true;
}

static bool ownerRuns(const PlayerObject *o, int32_t att)
{
    uint8_t f = o->outfield;
    if (!((f >= 1 && f <= 7) || (f >= 10 && f <= 14)) || att < 2)
        return false;
    int32_t code = posCode(o), k5 = aiS(o, 5, 0, 40);
    if (code == 1 || code == 2 || code == 8)
        return false;
    // Codes 4 to 6 pass without a draw. The others get one chance in 15 - k5 / 10 - att, so a k5
    // of 70 at attitude 3 gives one in 5.
    if (!(code >= 4 && code <= 6) && !draw0(15 - k5 / 10 - att))
        return false;
    int32_t k = aiS(o, 0, 4, 20) / 10 + (f == 5 ? 2 : 0);
    if (k <= 2)
        return false;
    // Every draw of the successive zeros is made, whatever an earlier one
    // gave, so the match's draws do not hang on them.
    int32_t zeros = k == 3 ? 3 : k == 4 ? 2 : k == 5 ? 1 : 0;
    bool all = true;
    for (int i = 0; i < zeros; i++) {
        bool zero = draw0(2);
        all = all && zero;
    }
    return all;
}

static int32_t heightBoost(const PlayerObject *p, int32_t att)
{
    // Applies only to places up to 7, from attitude 3, outside period 0 and with a score
    // difference of two or more in either direction.
    if (att < 3 || p->outfield > 7 || gameSettings.currentPeriod == 0)
        return 0;
    int32_t team = aiTeam(p);
    int32_t lead = mtTeamScore(team, 0) - mtTeamScore(1 - team, 0);
    if (lead > -2 && lead < 2)
        return 0;
    int32_t height = 148 + static_cast<int32_t>((actAbilityWord(p, 11) >> 26) & 0x3f);
    // The result falls as height rises and can go below zero: 179 gives 2, 190 gives 0 and 200
    // gives -2. mateRuns adds it to the value that drawsPass grades.
    return height < 180 ? 2 : 2 + (180 - height) / 5;
}

static bool mateRunByPosition(const PlayerObject *q, int32_t att, int32_t &b)
{
    // Judges by place and adds to b, which the caller reads only after a true result. Places
    // outside the groups below are refused.
    uint8_t f = q->outfield;
    int32_t k0 = aiS(q, 0, 4, 20), k5 = aiS(q, 5, 0, 40), l = staminaMark(q);
    int32_t cls = actPositionClass(q);
    const PlayerObject *o = owner();
    if (f == 1 || f == 2 || f == 3 || f == 6 || f == 7 || f == 12) {
        if (att <= 2)
            return false;
        // Only attitude 3 has to pass this extra draw. With l 90, k0 60 and k5 80 the right side
        // is 30 + 20 + 40 = 90, so draws of 0 to 40 pass.
        if (att == 3 && !(mtRandom(100) + 50 <= l / 3 + k0 / 3 + k5 / 2))
            return false;
        return cls == 2 || mtRandom(100) + 50 <= k5 / 2 + l / 2;
    }
    if (f == 4 || f == 5) {
        if (f == 4 && cls != 2)
            return false;
        b += att / 2;
        return draw0(5);
    }
    if (f == 8 || f == 9) {
        if (att <= 1)
            return false;
        uint8_t m = aiPlayerAtPosition(q, f == 8 ? 9 : 8);
        if (att <= 3 && cls != 2 && m && aiBehaviourClass(pl(m)) != 0)
            return false;
        return draw0(5);
    }
    if (f == 10 || f == 11 || f == 13 || f == 14) {
        uint8_t of = o ? o->outfield : 0;
        if (att <= 3 && (of == 10 || of == 11 || of == 13 || of == 14))
            return false;
        // This share comes on top of the one added further down, so at attitude 3 a man in the
        // opponents' half gets 1 + 1 = 2.
        if (cpuPlayInOpponentHalf(q))
            b += att / 2;
        if (att <= 1)
            return false;
        if (att == 2 && !(mtRandom(100) + 20 <= k5))
            return false;
        if (att <= 3 && !(mtRandom(100) + 10 <= l / 3 + k5 / 2))
            return false;
        b += att / 2;
        return draw0(5);
    }
    if (f >= 15 && f <= 19)
        return mtRandom(50) <= l / 3 + k5 / 2;
    if (f == 20 || f == 21)
        return mtRandom(70) <= l / 3 + k5 / 2;
    return false;
}

static bool mateRuns(const PlayerObject *q, int32_t att)
{
    float s = aiSign(q);
    // When he and the ball are on different halves of the width, half of the cases end here.
    if (zSign(ballObject.posZ) != zSign(q->posZ) && !draw0(2))
        return false;
    if (q->aiBehaviour != 8)
        return false;
    int32_t code = posCode(q), k5 = aiS(q, 5, 0, 40);
    // The side sign mirrors z, so codes 3 and 4 are tied to one flank and 6 and 7 to the other in
    // the same way for both teams.
    float sz = s * q->posZ;
    // A code's draw is made whenever its rule is reached, whatever his side
    // of the pitch gives.
    switch (code) {
    case 0: if (draw0(4 - k5 / 20)) return false; break;
    case 3: if (draw0(4 - k5 / 20) || !(sz >= 0.0f)) return false; break;
    case 7: if (draw0(4 - k5 / 20) || !(sz <= 0.0f)) return false; break;
    case 4: if (!draw0(2) || !(sz >= 0.0f)) return false; break;
    case 5: if (!draw0(2)) return false; break;
    case 6: if (!draw0(2) || !(sz <= 0.0f)) return false; break;
    default: return false;
    }
    int32_t b = heightBoost(q, att);
    if (!mateRunByPosition(q, att, b))
        return false;
    // The value graded is the sum of the parts: k0 40, k5 40 and b 0 give 4 + 2 = 6, which is one
    // chance in 4.
    return drawsPass(aiS(q, 0, 4, 20) / 10 + k5 / 20 + b);
}

void aiCarryRunSlotUpdate()
{
    AiScratch &sc = aiScratch;
    if (!aiOpenPlayGate()) {
        sc.roleSlot15[0] = sc.roleSlot15[1] = 0;
        sc.carryRunMark = 0;
        return;
    }
    AttSide a = attSideOf(0);
    if (cpuPlayInDefenceBand1(a.first)) {
        sc.roleSlot15[a.side] = 0;
        return;
    }
    // While someone is in behaviour 15 the slot is left exactly as it stands.
    if (aiCountBehaviour(a.side, 15) != 0)
        return;
    uint8_t &slot = sc.roleSlot15[a.side];
    if (slot && aiOutOfPossession(pl(slot)))
        slot = 0;
    int32_t att = aiTeamAttitude(a.team);
    // The owner comes first and skips the checks made on team-mates below, such as the busy test
    // and the urge roll.
    if (const PlayerObject *o = owner(); o && ownerRuns(o, att)) {
        slot = o->id;
        return;
    }
    const PlayerObject *n = aiPlayerOr1(aiNearestToBall(a.side));
    for (int i = 0; i < 11; i++) {
        uint8_t id = n->nearList[a.side][i];
        // 255 ends the list, so it has to be tested before the range check that merely skips an
        // id. The first man in list order who passes takes the slot.
        if (id == 255)
            break;
        if (id < 1 || id > 22)
            continue;
        const PlayerObject *q = pl(id);
        if (q->outfield == 0 || !aiMotionLive(q) || id == aiNearestToBall(a.side) || id == aiSecondToBall(a.side))
            continue;
        if (aiBehaviourBusy(q) || !aiUrgeRoll(q))
            continue;
        if (mateRuns(q, att)) {
            slot = id;
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// The late run in support of the holder (behaviour 19).

int32_t aiSupportRunOn(PlayerObject *p)
{
    float s = aiSign(p);
    int32_t band = cpuPlayDepthBand(p->id);
    // The distance across from the ball is compared as it is, untruncated.
    float dz = std::fabs(p->posZ - ballObject.posZ);
    // Starting is held to tighter limits than going on. A k0 of 50 allows 4096 - 1200 = 2896
    // across from the ball, against 8729 for a man already running, and a run may continue in band
    // 5 but not begin there.
    if (p->aiBehaviour != 19) {
        if (band == 4 || band == 5 || dz > static_cast<float>(4096 - 24 * aiS(p, 0, 4, 20)))
            return 0;
        if (cpuPlayInAttackBand1(p) && s * ballObject.posX < s * p->posX + 1024.0f)
            return 0;
    }
    if (cpuPlayInOwnHalf(p) || !(band == 2 || band == 3 || band == 5) || dz > 8729.0f)
        return 0;
    // The crowd around the ball counts him too when he stands in it.
    return p->ballDistSq <= 6553600u || cpuCountPlayersNear(aiSide(p), ballObject.posX, ballObject.posZ, 2560) < 3;
}

static bool lateRunPass(PlayerObject *p, int32_t pass, bool open)
{
    // The passes loosen step by step. Pass 0 wants places 15 to 26 within 6144 across, pass 1
    // widens that to 8729 but adds a draw, and pass 2 lets in forwards and men in behaviour 20.
    uint8_t f = p->outfield;
    int32_t dz = absDiff(p->posZ, ballObject.posZ);
    if (pass < 2 && (f < 15 || f > 26))
        return false;
    if (pass == 1) {
        // A zero draw refuses him, so a higher mark helps: 75 gives one refusal in 9.
        int32_t n = aiF(p, 5, 27) ? 10 : staminaMark(p) / 10 + 2;
        if (draw0(n))
            return false;
    }
    if (pass == 2) {
        if (f < 15)
            return false;
        if (f >= 27) {
            int32_t v = aiS(p, 5, 0, 40);
            // The test for 40 comes before the draw and keeps its size between 6 and 9 for
            // abilities from 0 up.
            if (!aiF(p, 4, 28) || v >= 40 || draw0(9 - v / 10))
                return false;
        }
        if (!open && draw0(10))
            return false;
    }
    bool behaviourOk = p->aiBehaviour == 8 || (pass == 2 && p->aiBehaviour == 20);
    return aiSupportRunOn(p) && !aiBehaviourBusy(p) && behaviourOk && dz < (pass == 0 ? 6144 : 8729);
}

void aiLateRunSlotUpdate()
{
    AiScratch &sc = aiScratch;
    if (sc.lateRunCount == 0)
        sc.roleSlot19 = 0;
    if (sc.playTicks <= 31)
        return;
    AttSide a = attSideOf(0);
    // 2 means a run of this kind is already on and blocks a new one; 1 means a deep run is on,
    // which is tolerated only while the play is open.
    int32_t c = aiCountBehaviour(a.side, 19) ? 2 : aiCountBehaviour(a.side, 13) ? 1 : 0;
    // Any of the side's players, the keeper too, graded as a pass option in
    // the opponents' half closes the play.
    bool open = true;
    int32_t keeperId = aiFirstIdOfSide(a.side);
    for (int id = keeperId; id < keeperId + 11; id++)
        if (a.s * pl(id)->posX > 0.0f && pl(id)->ai.passGrade != 0)
            open = false;
    if (uint8_t o = sc.roleSlot19) {
        // A chosen man who may still run but is not yet in behaviour 19 neither ends the update
        // nor loses the slot; the search below may replace him.
        if (!aiSupportRunOn(pl(o)))
            sc.roleSlot19 = 0;
        else if (pl(o)->aiBehaviour == 19)
            return;
    }
    int32_t dBand = cpuPlayDepthBand(attSideOf(1).firstId);
    if (!(c == 0 || (c == 1 && open)) || !(dBand == 2 || dBand == 3 || dBand == 5) || sc.alertLatch ||
        cpuSides.holderUnpressed[a.side])
        return;
    // A later pass is tried only when the earlier one found nobody, and within a pass the last
    // fitting id is kept.
    for (int pass = 0; pass < 3; pass++) {
        uint8_t chosen = 0;
        for (int id = a.firstId; id < a.firstId + 10; id++)
            if (aiMotionLive(pl(id)) && lateRunPass(pl(id), pass, open))
                chosen = static_cast<uint8_t>(id);
        if (chosen) {
            sc.roleSlot19 = chosen;
            sc.lateRunCount += 20;
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Cover for a back who went forward (behaviour 16).

static bool coverFits(const PlayerObject *q, uint8_t backPos)
{
    // Places 8, 10, 11 and 20 do not cover for place 7, and 9, 13, 14 and 21 do not cover for
    // place 1. The other backs can be covered by either group.
    switch (q->outfield) {
    case 8: case 10: case 11: case 20: return backPos != 7;
    case 9: case 13: case 14: case 21: return backPos != 1;
    default: return false;
    }
}

void aiCoverForBackUpdate(PlayerObject *player)
{
    int32_t side = aiSide(player);
    AiScratch &sc = aiScratch;
    // Cover already given for this same player is withdrawn first, so the call decides it anew and
    // leaves the slot empty if he no longer qualifies.
    if (sc.roleSlot16Param[side] == player->id)
        sc.roleSlot16[side] = 0;
    uint8_t f = player->outfield;
    float s = aiSign(player), px = s * player->posX;
    // Only a team-mate's cover run blocks a new one: a place-12 man may be
    // in behaviour 16 himself, covering somebody, when he goes forward.
    int32_t mateCovers = aiCountBehaviour(side, 16) - (player->aiBehaviour == 16 ? 1 : 0);
    if (!(f == 1 || f == 3 || f == 4 || f == 5 || f == 7 || f == 12) || px < 3366.25f || mateCovers != 0)
        return;
    int32_t first = aiFirstIdOfSide(side);
    uint8_t cover = 0;
    // The first pass wants a free man of a fitting place, no farther forward than the back and not
    // among the two nearest to the ball. Only if that fails does the second accept places 8 to 21,
    // some busy behaviours and up to 4096 farther forward.
    for (int pass = 0; pass < 2 && cover == 0; pass++) {
        for (int id = first + 1; id < first + 11; id++) {
            PlayerObject *q = pl(id);
            if (q == player || !aiMotionLive(q) || q->aiBehaviour == 39)
                continue;
            float qx = s * q->posX;
            if (qx > 8976.67f)
                continue;
            if (pass == 0) {
                if (id == aiNearestToBall(side) || id == aiSecondToBall(side) || aiBehaviourBusy(q))
                    continue;
                if (coverFits(q, f) && qx <= px)
                    cover = static_cast<uint8_t>(id);
            } else {
                uint8_t b = q->aiBehaviour;
                bool free = b == 8 || b == 29 || b == 36 || b == 42 || !aiBehaviourBusy(q);
                if (free && q->outfield >= 8 && q->outfield <= 21 && qx - 4096.0f <= px)
                    cover = static_cast<uint8_t>(id);
            }
        }
    }
    if (cover) {
        sc.roleSlot16[side] = cover;
        sc.roleSlot16Param[side] = player->id;
    }
}

// ---------------------------------------------------------------------------
// The two backs who may join the attack (behaviour 29).

void aiJoinSlotsUpdate()
{
    AiScratch &sc = aiScratch;
    // Stored ids are tested again before anything else, so a man who no longer passes is dropped
    // even when the search below finds no successor.
    for (uint8_t &cell : sc.roleSlot29)
        if (cell && !aiForwardRunTestOwnSign(pl(cell)))
            cell = 0;
    AttSide a = attSideOf(0);
    if (!aiOpenPlayGate() || cpuPlayInOpponentHalf(a.first) || sc.playTicks <= 4 || matchState.ballOwnerId == 0) {
        sc.roleSlot29[0] = sc.roleSlot29[1] = 0;
        return;
    }
    // A man already in behaviour 29 locks the half of the width he is now on. Later men cannot
    // replace him, and the closing loop leaves that cell's stored id alone.
    bool lock[2] = {false, false};
    uint8_t cand[2] = {0, 0};
    for (int id = a.firstId; id < a.firstId + 10; id++) {
        PlayerObject *p = pl(id);
        if (!aiMotionLive(p) || id == aiNearestToBall(a.side) || aiPadSlotLevel(p) != 0)
            continue;
        int32_t cell = p->posZ >= 0.0f ? 1 : 0;
        if (p->aiBehaviour == 29) {
            lock[cell] = true;
            cand[cell] = static_cast<uint8_t>(id);
            continue;
        }
        uint8_t f = p->outfield;
        bool back = f == 1 || f == 2 || f == 6 || f == 7 || f == 8 || f == 9;
        // The urge roll stands before the place test, so it is also drawn for men who are not
        // backs; swapping the two would change the match's draws.
        if (lock[cell] || aiBehaviourClass(p) != 0 || !aiUrgeRoll(p) || !back)
            continue;
        if (aiForwardRunTestOwnSign(p) && absDiff(p->posZ, ballObject.posZ) < 8729)
            cand[cell] = static_cast<uint8_t>(id);
    }
    for (int cell = 0; cell < 2; cell++)
        if (cand[cell] && !lock[cell])
            sc.roleSlot29[cell] = cand[cell];
}
