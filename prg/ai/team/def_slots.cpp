// The task slots of the side out of possession: besides marking it hands
// four special tasks to single players (cover in front of the back line,
// press the holder, a second presser, cover the goal while the keeper is
// up).  Each slot holds one player's id; the behaviour choice gives him the
// slot's behaviour, whose end test gives the task up.  Every routine empties
// its slot while the open-play gate is closed.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/team/att_slots.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/services/svc_ai_support.h"

static PlayerObject *pl(int32_t id) { return &motPlayers[id]; }
static int32_t cls(const PlayerObject *p, int32_t tactic) { return mtAiSup.positionClassOrTactic(p, tactic); }

// key(p): squared distance to the ball less the signed square of how far he
// stands beyond it toward the goal he attacks.
int64_t aiPressKey(const PlayerObject *p)
{
    int32_t e = static_cast<int32_t>(aiSign(p) * (p->posX - ballObject.posX));
    // The signed square subtracts for a man beyond the ball and adds for one behind it: at a
    // squared distance of 250000, 300 beyond gives 160000 and 300 behind gives 340000. The key can
    // turn negative, hence the 64-bit signed type.
    return static_cast<int64_t>(p->ballDistSq) - static_cast<int64_t>(e) * (e < 0 ? -e : e);
}

// ---------------------------------------------------------------------------
// Cover in front of the back line (behaviour 53).

static bool coverCandidate(PlayerObject *p, int32_t pass, float s)
{
    if (!aiMotionLive(p) || !aiUrgeRoll(p))
        return false;
    uint8_t f = p->outfield;
    if (f < 10 || f > 26 || f == 20 || f == 21)
        return false;
    int32_t c = cls(p, 1);
    if (f <= 19) {
        // Pass 0 admits 10, 12, 14, 15, 17 and 19. Pass 1 adds 11, 13, 16 and 18 plus class-0
        // players of 22 to 26, and pass 2 adds class 1 of that last group. Class 2 is refused
        // throughout.
        if (c == 2 || ((f == 11 || f == 13 || f == 16 || f == 18) && pass < 1))
            return false;
    } else if (pass < 1 || c == 2 || (c == 1 && pass < 2)) {
        return false;
    }
    uint8_t b = p->aiBehaviour;
    // On the last pass even a marker may be taken, provided his man has a role of 2 or less.
    if (b == 39 && pass == 2 && aiScratch.teamRole[p->aiPartnerId <= 22 ? p->aiPartnerId : 0] <= 2)
        return true;
    bool free = b == 8 || b == 20 || b == 36 || b == 42 || b == 53;
    if (!free && aiBehaviourBusy(p) != 0)
        return false;
    // The first two passes want a man level with or behind his side's shape line; the last drops
    // that condition.
    return pass >= 2 || s * p->posX <= s * matchState.shapeLineX[aiSide(p)];
}

void aiCoverSlotUpdate()
{
    // A man already carrying out the task keeps it, without a new search, while his side is out of
    // possession. One who holds the slot but is not in behaviour 53 can be replaced below.
    if (uint8_t h = aiScratch.roleSlot53) {
        if (aiOutOfPossession(pl(h)) == 0)
            aiScratch.roleSlot53 = 0;
        else if (pl(h)->aiBehaviour == 53)
            return;
    }
    if (aiScratch.markSituation == 0)
        return;
    aiScratch.roleSlot53 = 0;
    PlayerObject *d0 = aiSideFirstPlayer(1);
    if (cpuPlayInAttackBand1(d0) || aiTeamAttitude(aiTeam(d0)) >= 4 || cpuPlayDepthBand(d0->id) >= 4)
        return;
    float s = aiSign(d0), bl = matchState.defenceLineX[aiSide(d0)];
    // The first pass that finds anyone ends the search, so a stricter candidate wins over a
    // cheaper one from a later pass.
    for (int pass = 0; pass < 3; pass++) {
        float best = 0.0f;
        uint8_t choice = 0;
        for (int id = d0->id; id < d0->id + 10; id++) {
            PlayerObject *p = pl(id);
            if (!coverCandidate(p, pass, s))
                continue;
            float z = std::fabs(p->posZ);
            // Halving the distance from the centre favours outfield 10 to 14: 3000 wide counts as
            // 1500.
            if (p->outfield <= 14)
                z /= 2.0f;
            float cost = z + std::fabs(p->posX - bl) + std::fabs(p->posZ - ballObject.posZ);
            if (choice == 0 || cost < best) {
                best = cost;
                choice = static_cast<uint8_t>(id);
            }
        }
        if (choice) {
            aiScratch.roleSlot53 = choice;
            return;
        }
    }
}

// The anchor and cover evaluation: the gate, then the anchor of the side
// in possession and the cover of the other side.
void aiAnchorCoverUpdate()
{
    // Both slots are emptied here because the cover routine does not test the gate itself.
    if (!aiOpenPlayGate()) {
        aiScratch.roleSlot20 = 0;
        aiScratch.roleSlot53 = 0;
        return;
    }
    aiAnchorSlotUpdate();
    aiCoverSlotUpdate();
}

// ---------------------------------------------------------------------------
// Press the holder (behaviour 48).

static bool pressCandidate(const PlayerObject *p, int32_t side)
{
    if (!aiMotionLive(p))
        return false;
    // The two men nearest the ball are not candidates unless they are running to a target.
    if ((p->id == aiNearestToBall(side) || p->id == aiSecondToBall(side)) && p->actState != ACT_ST_RUN_TO_TARGET)
        return false;
    if (aiPadSlotLevel(p) != 0 || actIgnoresBallHit(p))
        return false;
    uint8_t f = p->outfield;
    int32_t c = cls(p, 0);
    if (!(f < 15 || (f <= 21 && c < 2) || (f >= 22 && c == 0)))
        return false;
    uint8_t t = p->aiPartnerId;
    // A marker on a role-3 attacker is not pulled away while the depth band is below 3.
    return !(p->aiBehaviour == 39 && t && aiScratch.teamRole[t <= 22 ? t : 0] == 3 && cpuPlayDepthBand(p->id) < 3);
}

static float pressCost(const PlayerObject *p)
{
    float cost = std::fabs(p->posX - ballObject.posX) + std::fabs(p->posZ - ballObject.posZ);
    // Adding 0x8000 turns the player's angle to the ball by half a turn, giving the direction from
    // the ball to him. The further that is from the ball's direction to goal, the higher the cost:
    // a = 40 adds 320, a = 100 adds 2400.
    int32_t a = mtAngleDiff8(static_cast<uint16_t>(p->ballAngle + 0x8000), ballObject.goalAngle);
    int32_t q = a / 32;
    if (q >= 1 && q <= 4)
        cost += static_cast<float>(8 * q * a);
    return cost;
}

void aiPressSlotUpdate()
{
    if (uint8_t h = aiScratch.roleSlot48)
        if (aiBehaviourEndTest(pl(h), 48) != 0)
            aiScratch.roleSlot48 = 0;
    if (!aiOpenPlayGate()) {
        aiScratch.roleSlot48 = 0;
        return;
    }
    PlayerObject *d0 = aiSideFirstPlayer(1);
    int32_t side = aiSide(d0);
    int32_t ownerSpeed = matchState.ballOwnerId ? pl(matchState.ballOwnerId)->speed : 0;
    // The speed limit falls with the tiredness of the defending side's first player: 6144 at 0,
    // 4800 at 112. A loose ball counts as speed 0. Failing these conditions leaves the slot as it
    // is.
    if (!cpuPlayInOwnHalf(d0) || !cpuSides.holderUnpressed[1 - side] ||
        !(aiScratch.alertLatch || ownerSpeed >= (512 - d0->tiredness) * 12))
        return;
    uint8_t nid = aiNearestToBall(1 - side);
    if (nid < 1 || nid > 22 || mtAngleDiff8(pl(nid)->attackGoalAngle, pl(nid)->aimDir) >= 29)
        return;
    float best = 22194.0f;
    uint8_t choice = 0;
    bool pressing = false;
    for (int id = d0->id; id < d0->id + 10; id++) {
        const PlayerObject *p = pl(id);
        if (!pressCandidate(p, side))
            continue;
        // If an eligible man is already in behaviour 48, no new one is named, however cheap.
        pressing = pressing || p->aiBehaviour == 48;
        float c = pressCost(p);
        if (c < best) {
            best = c;
            choice = static_cast<uint8_t>(id);
        }
    }
    if (!pressing && choice)
        aiScratch.roleSlot48 = choice;
}

// ---------------------------------------------------------------------------
// The second presser (behaviour 51).

static bool secondPressOn(const PlayerObject *d0)
{
    // Relies on the caller having ruled out owner id 0 first.
    const PlayerObject *o = pl(matchState.ballOwnerId);
    int32_t bz = aiAbsTrunc(ballObject.posZ);
    if (cpuSides.holderUnpressed[aiSide(d0)])
        return bz < 2344;
    if (aiMarkingSystem(aiTeam(d0)) == 1)
        return bz < 3880;
    // The cone widens with the holder's distance from halfway: x = 10240 gives 20 + 6 = 26.
    int32_t w = aiAbsTrunc(o->posX) / 512 + 6;
    return cpuCountPlayersInCone(o, o->attackGoalAngle, w, o->attackGoalDistSq, 1) <= 2 && bz < 2344;
}

void aiSecondPressSlotUpdate()
{
    if (!aiOpenPlayGate()) {
        aiScratch.roleSlot51 = 0;
        return;
    }
    PlayerObject *d0 = aiSideFirstPlayer(1);
    int32_t side = aiSide(d0);
    uint8_t alert = aiScratch.alertCount;
    if (!(cpuSides.holderUnpressed[1 - side] || alert == 5 || aiScratch.alertLatch ||
          (alert && aiMarkingSystem(aiTeam(d0)) == 1))) {
        aiScratch.roleSlot51 = 0;
        return;
    }
    // This exit keeps the current slot, while the checks on either side of it clear theirs.
    if (cpuPlayInAttackBand1(d0))
        return;
    if (aiScratch.markSituation == 0) {
        aiScratch.roleSlot51 = 0;
        return;
    }
    if (matchState.ballOwnerId == 0 || !secondPressOn(d0) || cpuPlayDepthBand(d0->id) == 4)
        return;
    if (aiCountBehaviour(side, 51) != 0)
        return;
    int64_t best = 181306224;
    uint8_t choice = 0;
    for (int id = d0->id; id < d0->id + 10; id++) {
        const PlayerObject *p = pl(id);
        if (!aiCanStepIn(p))
            continue;
        int64_t k = aiPressKey(p);
        if (k < best) {
            best = k;
            choice = static_cast<uint8_t>(id);
        }
    }
    // Only the best man is tested. If his behaviour would end at once, the slot is left unchanged
    // and the runner-up is not tried.
    if (choice && aiBehaviourEndTest(pl(choice), 51) == 0)
        aiScratch.roleSlot51 = choice;
}

// ---------------------------------------------------------------------------
// Cover the goal while the keeper is up (behaviour 52).

void aiGoalCoverSlotUpdate()
{
    if (!aiOpenPlayGate()) {
        aiScratch.roleSlot52 = 0;
        return;
    }
    PlayerObject *d0 = aiSideFirstPlayer(1);
    float s = aiSign(d0);
    // The id before the first outfield player is the keeper; nothing is assigned until he is past
    // halfway.
    if (!(s * pl(d0->id - 1)->posX > 0.0f))
        return;
    float best = 26930.0f;
    uint8_t choice = 0;
    for (int id = d0->id; id < d0->id + 10; id++) {
        PlayerObject *p = pl(id);
        if (!aiMotionLive(p) || s * p->posX > 0.0f)
            continue;
        // A man already covering ends the search, so the task does not pass to someone deeper.
        if (p->aiBehaviour == 52) {
            aiScratch.roleSlot52 = static_cast<uint8_t>(id);
            return;
        }
        uint8_t b = p->aiBehaviour;
        if (b != 8 && b != 36 && b != 42 && aiBehaviourBusy(p) != 0)
            continue;
        // Depth measured from the own end, so the deepest man wins. Candidates are in their own
        // half and score at most 13465, which means the starting value excludes none of them.
        float d = s * p->posX + 13465.0f;
        if (d < best) {
            best = d;
            choice = static_cast<uint8_t>(id);
        }
    }
    if (choice)
        aiScratch.roleSlot52 = choice;
}
