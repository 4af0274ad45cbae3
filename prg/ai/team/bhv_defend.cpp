// The defending shape behaviours of the side out of possession: the plain
// defending shape (36), dropping back onside (46), holding the back line
// (47), covering the goal in front of a free attacker (48), watching an
// opponent who holds the ball up (50) and screening behind (51) and ahead
// of (53) the back line.  Each runs on the player's turn, builds a point in
// the scratch target and hands it on unless the behaviour ended.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"

// Each handler steers one defender: where it keeps steps, aiStep 0 sets up the work words and the
// same call carries on into step 1. The target lives in scratch memory shared by all players, so a
// handler has to fill, limit and submit it within one call. aiSign folds both directions of play
// into one: s * x grows away from the player's own goal, so s-scaled comparisons read as ahead or
// behind for either side. aiBehaviourEnd wipes the work words and picks the next behaviour, so
// handlers return after it without submitting. Counters advance per turn that passes
// aiSkipThisFrame, not per frame.
static float &tx() { return aiScratch.scratchTargetX; }
static float &tz() { return aiScratch.scratchTargetZ; }
static PlayerObject *pl(int32_t id) { return &motPlayers[id]; }
static void submit(PlayerObject *p) { aiMoveTarget(p, tx(), tz()); }
static bool otherUnpressed(const PlayerObject *p) { return cpuSides.holderUnpressed[1 - aiSide(p)] != 0; }
static float coverLine(const PlayerObject *p) { return aiScratch.coverLineX[aiSide(p)]; }
static float backLine(const PlayerObject *p) { return matchState.defenceLineX[aiSide(p)]; }
// Applied after the other x adjustments in 47 and 51, so neither the cover line nor the gap to the
// ball can push the target past it. The bound stops 1408 short of the goal line at 13465 that goal
// cover uses.
static void clampX12057()
{
    if (aiAbsTrunc(tx()) > 12057)
        tx() = tx() < 0.0f ? -12057.0f : 12057.0f;
}

// Keeps the scratch target 1024 across from the team-mate noted in *word.
static void keepClear(PlayerObject *p, int32_t *word)
{
    // The id goes through a byte and the result is written back, so the chosen team-mate carries
    // over to the next turn. Behaviours zero the word in step 0 to start with a fresh search.
    uint8_t mate = static_cast<uint8_t>(*word);
    *word = aiKeepApart(p, 1024.0f, &mate);
}

// Counts a work word down to 0.
static void timerDown(int32_t *w)
{
    // An expired timer and one that was never armed both read 0.
    if (*w)
        *w -= 1;
}

// Returns 1 while the behaviour may go on. On 0 it has already called aiBehaviourEnd, so the work
// words are wiped and a follow-up is set; the caller must not end the behaviour a second time.
int32_t aiDefendingGate(PlayerObject *p)
{
    if (aiUrgeDefend(p) != 0 || aiOutOfPossession(p) != 0)
        return 1;
    // The division truncates: join 0 gives a limit of 4488.333, 3 adds 219 and 7 adds 512. Without
    // an urge to defend or lost possession, only an unowned ball beyond this depth keeps the
    // behaviour alive, and not for the man nearest to it.
    int32_t join = aiScratch.defenderJoin[aiTeam(p)];
    float deep = static_cast<float>(join * 512 / 7) + 4488.333f;
    if (aiNearestToBall(aiSide(p)) != p->id && cpuInDefenceZone(p) && matchState.ballOwnerId == 0 &&
        cpuPlayInOwnHalf(p) && p->outfield <= 14 && static_cast<float>(aiAbsTrunc(ballObject.posX)) > deep)
        return 1;
    aiBehaviourEnd(p);
    return 0;
}

// ---------------------------------------------------------------------------
// 36: the defending shape.

static void bhvDefendShape(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p);
    if (aiUrgeDefend(p) != 0) {
        if (matchState.ballOwnerId == 0 && ballObject.contactKind == 11 && s * p->posX > 3366.25f &&
            p->outfield >= 15) {
            aiBehaviourEnd(p);
            return;
        }
    } else if (!aiDefendingGate(p)) {
        aiBendTargetAtSpeed(p);
        return;
    }
    aiDefendingPlace(p, 0);
    float cover = coverLine(p);
    if (p->aiStep == 0) {
        p->aiWork[0] = 0;
        p->aiStep = 1;
    }
    switch (p->aiStep) {
    case 1:
        // The change counts from the next turn; this turn still finishes under the rule of step 1.
        if (p->outfield <= 9)
            p->aiStep = 2;
        // He is already running back and his place lies ahead of him, so going there would turn
        // him round. Projecting x along his own velocity keeps the run going.
        if (aiScratch.alertLatch && otherUnpressed(p) && s * p->velX < 0.0f && s * tx() > s * p->posX)
            tx() = p->posX + 64.0f * p->velX;
        // Here the cover line is the deepest x allowed; steps 2 and 3 reverse the test and make it
        // the furthest forward. With s = 1, cover -6000 and place -7000, step 1 gives -6000 while
        // step 2 keeps -7000.
        if (s * cover > s * tx())
            tx() = cover;
        break;
    case 2:
        if (s * cover < s * tx())
            tx() = cover;
        if (p->outfield <= 7 && aiScratch.tacticsTicks < 16 && cpuPlayInOwnHalf(p))
            tz() = aiLerpTenth(tz(), ballObject.posZ, 6.0f);
        break;
    case 3:
        if (s * cover < s * tx())
            tx() = cover;
        // A third of the sum, not the mean, which draws him toward the middle: ball at 3000 and
        // place at 600 give 1200.
        tz() = (ballObject.posZ + tz()) / 3.0f;
        if (!otherUnpressed(p) && aiScratch.alertCount == 0)
            p->aiStep = 2;
        break;
    default: break;
    }
    keepClear(p, &p->aiWork[0]);
    submit(p);
}

// ---------------------------------------------------------------------------
// 46: drop back onside.

static void bhvDropOnside(PlayerObject *p)
{
    if (aiSkipThisFrame(p) || !aiDefendingGate(p))
        return;
    float s = aiSign(p);
    // aiWork[1] is not set here because aiBehaviourEnd stores 2 in it right after changing to 46.
    // Clearing it would lose that delay before the first line check.
    if (p->aiStep == 0) {
        p->aiWork[0] = 0;
        p->aiWork[2] = 0;
        p->aiStep = 1;
    } else {
        p->aiWork[0] += 1;
        timerDown(&p->aiWork[1]);
    }
    float l = aiPredictedLastLine(1 - aiSide(p), 22);
    // The age runs on through both steps and is not reset by a switch, so moving back and forth
    // over the line cannot prolong the behaviour indefinitely.
    int32_t age = p->aiWork[0];
    if (p->aiStep == 1) {
        aiDefendingPlace(p, 0);
        if (p->aiWork[1] == 0 && s * l < s * p->posX) {
            p->aiStep = 2;
            p->aiWork[1] = 4;
        } else if (p->aiWork[1] == 0 && age >= 12) {
            aiBehaviourEnd(p);
            return;
        }
        // With his side in possession he holds his x rather than retreat to a deeper place.
        if (aiOutOfPossession(p) == 0 && s * p->posX > s * tx())
            tx() = p->posX;
    } else {
        tx() = l - 1536.0f * s;
        tz() = p->posZ;
        if (p->aiWork[1] == 0) {
            if (s * l > s * p->posX) {
                p->aiStep = 1;
                p->aiWork[1] = 4;
            }
            if (age >= 16) {
                aiBehaviourEnd(p);
                return;
            }
        }
    }
    keepClear(p, &p->aiWork[2]);
    submit(p);
}

// ---------------------------------------------------------------------------
// 47: hold the back line.

static const uint32_t kBehindSq = 76195440u;   // one less than 8729 squared

// Expects the defending place in the scratch target: step 1 blends its z with the player's own,
// while x always comes from the back line, 128 ahead of it.
static void backLineStep(PlayerObject *p, float s)
{
    float bl = backLine(p);
    uint16_t dir = p->aimDir;
    switch (p->aiStep) {
    case 1:
        tx() = bl + 128.0f * s;
        tz() = (p->posZ + tz()) / 2.0f;
        // Sideways shifts start with the ball within 2048 across and stop beyond 3072; the gap
        // between the limits prevents rapid switching.
        if (aiAbsTrunc(p->posZ - ballObject.posZ) < 2048 &&
            cpuCountPlayersInCone(p, static_cast<uint16_t>(dir + 0x8000), 48, kBehindSq, 2) >= 3) {
            // Angles are 16-bit, so the casts wrap the sums; 0x6800 is about 146 degrees, which
            // puts these cones behind him on either side. The fuller one decides if it holds at
            // least two: 2 against 1 starts a shift, 2 against 2 leaves him in step 1.
            int32_t l = cpuCountPlayersInCone(p, static_cast<uint16_t>(dir - 0x6800), 48, kBehindSq, 2);
            int32_t r = cpuCountPlayersInCone(p, static_cast<uint16_t>(dir + 0x6800), 48, kBehindSq, 2);
            if (l >= 2 && l > r)
                p->aiStep = 3;
            else if (r >= 2 && r > l)
                p->aiStep = 2;
        }
        break;
    case 2:
    case 3:
        tx() = bl + 128.0f * s;
        // Measured from where he stands now, so the shift continues each turn until the ball is
        // far enough across.
        tz() = p->posZ + (p->aiStep == 2 ? 1024.0f : -1024.0f) * s;
        if (aiAbsTrunc(p->posZ - ballObject.posZ) > 3072)
            p->aiStep = 1;
        break;
    default: break;
    }
}

static void bhvHoldLine(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (phase == MT_PHASE_FREE_KICK || phase == MT_PHASE_THROW_IN || phase == MT_PHASE_CORNER) {
        // For a free kick or throw-in the phase value itself is the behaviour number.
        // aiBehaviourEnd writes 2 and 3 for the same phases, so the two agree only while the
        // constants have those values.
        aiSetBehaviour(p, phase == MT_PHASE_CORNER ? 1 : phase);
        return;
    }
    if (!aiDefendingGate(p))
        return;
    float s = aiSign(p);
    aiDefendingPlace(p, 0);
    if (p->aiStep == 0) {
        p->aiWork[0] = 0;
        p->aiStep = 1;
    }
    backLineStep(p, s);
    // Two independent conditions feed this count, the ball far behind him and a crowd in front of
    // the opponent nearest to it, so one turn can add 0, 1 or 2.
    if (s * ballObject.posX < s * p->posX - 4488.333f)
        p->aiWork[0] += 1;
    uint8_t nid = aiNearestToBall(1 - aiSide(p));
    // Ids outside 1 to 22 must not index the player array.
    if (nid >= 1 && nid <= 22) {
        const PlayerObject *n = pl(nid);
        if (cpuCountPlayersInCone(n, n->aimDir, 68, kBehindSq, 0) >= 4)
            p->aiWork[0] += 1;
    }
    float cover = coverLine(p);
    if (s * cover > s * tx())
        tx() = cover;
    clampX12057();
    if (aiBehaviourEndTest(p, 47) != 0)
        aiBehaviourEnd(p);
    else
        submit(p);
}

// ---------------------------------------------------------------------------
// 48: goal cover.

// The last free central attacker of the other side, 0 none.
static uint8_t freeCentralAttacker(const PlayerObject *p)
{
    // The side's first id is left out: if it is 1, the loop covers 2 to 11. There is no break, so
    // the highest matching id wins.
    int32_t first = aiFirstIdOfSide(1 - aiSide(p)) + 1;
    uint8_t q = 0;
    for (int id = first; id < first + 10; id++) {
        const PlayerObject *a = pl(id);
        if (!aiMotionLive(a) || aiScratch.teamRole[id] != 3 || aiAbsTrunc(a->posZ) > 3368)
            continue;
        // A marker more than 2048 away counts as none; the distances are stored squared, so the
        // limit is squared too.
        uint8_t m = a->ai.markedById;
        if (m == 0 || a->playerDistSq[m] > 2048u * 2048u)
            q = static_cast<uint8_t>(id);
    }
    return q;
}

static void bhvGoalCover(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p);
    if (p->aiStep == 0) {
        p->aiStep = 1;
        p->aiWork[0] = p->aiWork[1] = 0;
    } else {
        p->aiWork[1] += 1;
    }
    float px = ballObject.predX[8], pz = ballObject.predZ[8];
    // Direction comes from the predicted ball to the centre of his own goal, while the distance
    // below uses the ball's present x.
    int32_t a = mtAngleTo(px, pz, -13465.0f * s, 0.0f);
    // A third of the way to the goal line, but at least 1024: ball at 7000 gives 2155, ball at
    // 12000 would give 488 and becomes 1024. The floor also catches a ball past the line, where
    // the result is negative.
    int32_t d = (13465 - aiAbsTrunc(ballObject.posX)) / 3;
    d = d < 1024 ? 1024 : d;
    tx() = px + static_cast<float>(mtCosMul(a, d));
    tz() = pz + static_cast<float>(mtSinMul(a, d));
    bool pressing = otherUnpressed(p) || aiScratch.alertLatch;
    if (p->aiStep == 1) {
        uint8_t q = freeCentralAttacker(p);
        if (!pressing && q) {
            p->aiStep = 2;
            p->aiWork[1] = 0;
            p->aiWork[0] = q;
        }
    } else if (p->aiStep == 2) {
        if (p->aiWork[0] == 0) {
            p->aiStep = 1;
        } else {
            const PlayerObject *q = pl(p->aiWork[0]);
            tz() = aiLerpTenth(tz(), q->posZ, 4.0f);
            // The attacker is kept for at least four turns. Clearing the word only marks him as
            // dropped; the next turn sees 0 and returns to step 1, which can then choose again.
            if (p->aiWork[1] >= 4 && (aiScratch.teamRole[q->id] == 0 || q->ai.markedById != 0 || pressing))
                p->aiWork[0] = 0;
        }
    }
    if (aiBehaviourEndTest(p, 48) != 0)
        aiBehaviourEnd(p);
    else
        submit(p);
}

// ---------------------------------------------------------------------------
// 50: the hold-up watcher.

static void bhvHoldUpWatch(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    int32_t first = aiFirstIdOfSide(1 - aiSide(p)) + 1;
    // Chosen afresh every turn, so no step 0 is needed; the break makes the lowest matching id
    // win.
    p->aiWork[0] = 0;
    for (int id = first; id < first + 10; id++) {
        const PlayerObject *q = pl(id);
        if (aiMotionLive(q) && q->ai.markedById == 0 && aiInHoldState(q)) {
            p->aiWork[0] = id;
            break;
        }
    }
    if (p->aiWork[0]) {
        const PlayerObject *q = pl(p->aiWork[0]);
        tx() = q->posX - 2048.0f * aiSign(p);
        tz() = q->posZ;
    } else {
        // With nobody to watch he carries on along his own run instead of heading for a stale
        // scratch target.
        tx() = p->posX + 11.0f * p->velX;
        tz() = p->posZ + 11.0f * p->velZ;
    }
    if (aiBehaviourEndTest(p, 50) != 0)
        aiBehaviourEnd(p);
    else
        submit(p);
}

// ---------------------------------------------------------------------------
// 51: screen behind the cover line.

static void bhvScreenBehind(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p);
    if (p->aiStep == 0) {
        p->aiWork[0] = 4;
        p->aiWork[1] = 0;
        p->aiStep = 1;
    } else {
        timerDown(&p->aiWork[0]);
        p->aiWork[1] += 1;
    }
    tx() = (coverLine(p) + backLine(p)) / 2.0f - 512.0f * s;
    tz() = aiLerpTenth(p->posZ, 2.0f / 3.0f * ballObject.posZ, p->aiStep == 3 ? 2.0f : 6.0f);
    // The end test runs every fourth turn. When it succeeds, step 3 keeps him screening for two
    // more turns with a different lateral weight, and the next expiry ends the behaviour.
    if (p->aiWork[0] == 0) {
        if (p->aiStep == 3) {
            aiBehaviourEnd(p);
            return;
        }
        p->aiWork[0] = 4;
        if (aiBehaviourEndTest(p, 51) != 0) {
            p->aiStep = 3;
            p->aiWork[0] = 2;
        }
    }
    int32_t band = cpuPlayDepthBand(p->id);
    float m = band == 3 ? 1664.0f : band >= 4 ? 1024.0f : 1792.0f;
    // Keeps a minimum depth between him and the ball, on his own goal's side. With s = 1, band 3,
    // ball at -6000 and target at -7000, the gap of 1000 is below 1664 and x becomes -7664.
    if (static_cast<float>(aiAbsTrunc(tx() - ballObject.posX)) < m)
        tx() = ballObject.posX - m * s;
    if (aiOutOfPossession(p) == 0) {
        aiBehaviourEnd(p);
        return;
    }
    clampX12057();
    submit(p);
}

// ---------------------------------------------------------------------------
// 53: screen ahead of the back line.

static void screenAheadSwitch(PlayerObject *p)
{
    if (aiOutOfPossession(p) == 0 || cpuPlayDepthBand(p->id) >= 4) {
        p->aiStep = 2;
        p->aiWork[1] = 2;
    }
}

static void bhvScreenAhead(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    float s = aiSign(p);
    if (p->aiStep == 0) {
        p->aiWork[0] = 0;
        p->aiWork[1] = 6;
        p->aiWork[2] = 0;
        p->aiStep = 1;
    } else {
        p->aiWork[0] += 1;
        timerDown(&p->aiWork[1]);
    }
    // Taken once, before the steps rearm the timer, so a switch below does not alter this turn's
    // decisions. Until the first six turns have passed, losing the role slot does not end the
    // behaviour.
    bool timeout = p->aiWork[1] == 0;
    if (timeout && (aiScratch.roleSlot53 != p->id || aiScratch.markSituation == 0)) {
        aiBehaviourEnd(p);
        return;
    }
    float mid = (coverLine(p) + backLine(p)) / 2.0f + 1792.0f * s;
    switch (p->aiStep) {
    case 1:
        tx() = mid;
        tz() = ballObject.posZ / 2.0f;
        if (timeout) {
            // Order matters: a ball out wide with more than two players counted in the cone toward
            // it overrides the switch to step 2 and sends him to the middle for at least eight
            // turns.
            screenAheadSwitch(p);
            if (aiAbsTrunc(ballObject.posZ) > 5160 &&
                cpuCountPlayersInCone(p, p->ballAngle, 32, p->ballDistSq, 2) > 2) {
                p->aiStep = 3;
                p->aiWork[1] = 8;
            }
        }
        break;
    case 2:
        // A short run-out: he coasts on his own velocity until the timer of 2 expires, then the
        // behaviour ends. No step leads back to 1.
        if (timeout) {
            aiBehaviourEnd(p);
            return;
        }
        tx() = p->posX + 10.0f * p->velX;
        tz() = p->posZ + 10.0f * p->velZ;
        break;
    case 3:
        tx() = mid;
        tz() = 0.0f;
        if (timeout)
            screenAheadSwitch(p);
        break;
    default: break;
    }
    // Comes after the steps so that it also limits the coasting target; he stays at least 4224 in
    // front of his own goal line.
    if (s * tx() < -9241.0f)
        tx() = -9241.0f * s;
    keepClear(p, &p->aiWork[2]);
    submit(p);
}

// The table's initialiser fills only entry 0 and leaves the rest null, so this has to run before
// any player acts on these numbers; aiBehaviourEnd itself hands out 36 and 46.
void aiDefendBehavioursInstall()
{
    aiBehaviourTable[36] = bhvDefendShape;
    aiBehaviourTable[46] = bhvDropOnside;
    aiBehaviourTable[47] = bhvHoldLine;
    aiBehaviourTable[48] = bhvGoalCover;
    aiBehaviourTable[50] = bhvHoldUpWatch;
    aiBehaviourTable[51] = bhvScreenBehind;
    aiBehaviourTable[53] = bhvScreenAhead;
}
