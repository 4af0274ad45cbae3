// Corner, goal-kick and penalty placement of all 22 players, and the
// services every restart shares: the clamped restart target, the distance
// rule, the marking set-up, the set-piece roles and the fast-forward that
// lets the players reach their places before the kick is shown.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/team/nearest.h"
#include "prg/ai/restart/restart.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"

// Works out where players should stand at a dead ball and stores each place as the player's
// target. The target routines share one scratch pair, reached through the two references here: a
// routine writes x and z into it, and the caller then clamps and stores them before the next
// player overwrites the pair. For a corner, the partner and the roles are settled first because
// the targets depend on them; marking and two special defenders then replace some of those
// targets. Goal kicks and penalties use their own target routines in the same per-player loop.
static float &tx() { return aiScratch.scratchTargetX; }
static float &tz() { return aiScratch.scratchTargetZ; }
static PlayerObject *pl(int32_t id) { return &motPlayers[id]; }

void aiSetRestartTarget(PlayerObject *p, float x, float z)
{
    // Fractions are dropped through a 16-bit integer before the clamp, so 11801.7 becomes 11801.
    // Callers must pass values within the 16-bit range, since the limit is applied only
    // afterwards.
    float xi = static_cast<float>(static_cast<int16_t>(static_cast<int32_t>(x)));
    float zi = static_cast<float>(static_cast<int16_t>(static_cast<int32_t>(z)));
    p->targetX = rsLimit(xi, 14489.0f);
    p->targetZ = rsLimit(zi, 9753.0f);
}

static void placeAtScratch(PlayerObject *p) { aiSetRestartTarget(p, tx(), tz()); }

static void targetAtPosition(PlayerObject *p)
{
    if (rsActive(p)) {
        p->targetX = p->posX;
        p->targetZ = p->posZ;
    }
}

// Works on targets already stored, so it must run after placement. The kicker, the keepers and the
// players in the wall keep their places.
void aiRestartDistanceRule()
{
    float sx, sz;
    rsSpot(&sx, &sz);
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = pl(id);
        if (!mtPlayerTakesPart(p) || id == matchState.kickerId || p->outfield == 0 || p->actState == ACT_ST_WALL)
            continue;
        float x = p->targetX, z = p->targetZ;
        // The sideways band applies however far away the player is in x. With the spot at z 0, a
        // target at z -100 moves to -768, and one exactly level with the spot goes to +768.
        if (std::fabs(z - sz) < 768.0f)
            z = z < sz ? sz - 768.0f : sz + 768.0f;
        float r = static_cast<float>(aiRestartKeepDistance(p));
        // A target still inside the radius is moved out onto the circle along its own bearing from
        // the spot, starting from the z already shifted above.
        if (mtDistSqF(x, z, sx, sz) < r * r) {
            int32_t a = mtAngleTo(sx, sz, x, z);
            x = sx + static_cast<float>(mtCosMul(a, static_cast<int32_t>(r)));
            z = sz + static_cast<float>(mtSinMul(a, static_cast<int32_t>(r)));
        }
        // These limits are tighter than the ones inside aiSetRestartTarget, so they are the ones
        // that decide here.
        aiSetRestartTarget(p, rsLimit(x, 13081.0f), rsLimit(z, 8729.0f));
    }
}

void aiRestartMarkingSetup()
{
    if (rsTraining())
        return;
    aiRestartShapeUpdate();
    aiTeamRolesUpdate();
    // Every partner is cleared before marking is assigned, so the loop below acts only on pairs
    // made by this call and not on leftovers from earlier play.
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        actPerceptionRefresh(pl(id), 1);
        pl(id)->aiPartnerId = 0;
    }
    aiRestartMarking(1);
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = pl(id);
        uint8_t m = p->aiPartnerId;
        // Partner ids run from 1 to 22. A player without one keeps the target he was given before
        // marking.
        if (m < 1 || m > 22)
            continue;
        aiMarkPositionUpdate(p, m);
        placeAtScratch(p);
    }
}

// Runs the real match and ball updates the given number of times. Player and ball movement stays,
// while the pads, the frame counters and the fast-forward flag are put back. After 60 steps
// matchFrame therefore reads as it did before the call.
void aiRestartFastForward(int32_t frames)
{
    uint8_t flag = gameSettings.fastForward;
    uint32_t phaseFrames = matchState.phaseFrames, frame = gameSettings.matchFrame;
    gameSettings.fastForward = 1;
    MatchPadInput pads[MT_PAD_PORTS];
    std::memcpy(pads, matchPadInput, sizeof pads);
    // The pads are emptied so that held buttons do not steer anyone during the hidden frames; the
    // copy taken above brings them back.
    mtPadInputClear();
    for (int32_t i = 0; i < frames; i++) {
        // The phase count is reset before every step, so each simulated frame begins with the
        // phase at 0, while matchFrame does move on by one.
        matchState.phaseFrames = 0;
        gameSettings.matchFrame += 1;
        mtMatchUpdate();
        ballUpdate();
    }
    std::memcpy(matchPadInput, pads, sizeof pads);
    gameSettings.fastForward = flag;
    matchState.phaseFrames = phaseFrames;
    gameSettings.matchFrame = frame;
}

void aiGatherPointSet(float x, float z)
{
    aiNearestTwoToPoint(0, x, z, 0);
    aiNearestTwoToPoint(1, x, z, 0);
}

void aiOutNearestUpdate()
{
    // Distances are measured to the ball's predicted point at index 8, not to where it is now.
    float bx = ballObject.predX[8], bz = ballObject.predZ[8];
    uint8_t best = MT_NO_ACTOR;
    float bestD = 0.0f;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = pl(id);
        float d = mtSqrt(mtDistSqF(p->posX, p->posZ, bx, bz));
        // The first id is taken unconditionally because best starts at MT_NO_ACTOR. After that
        // only a strictly smaller distance wins, so on a tie the lower id stays.
        if (best == MT_NO_ACTOR || d < bestD) {
            best = static_cast<uint8_t>(id);
            bestD = d;
        }
    }
    matchState.outNearestId = best;
}

// ---------------------------------------------------------------------------
// Corner.

static const float kBoxSlot[7][2] = {
    {12057, 768}, {11033, 0}, {12057, -768}, {10265, 1641}, {10265, -1641}, {7193, 0}, {8217, 939},
};
// Outfield codes in order of preference: the earliest code held by a usable team-mate decides the
// corner partner, so the order matters as much as the contents.
static const uint8_t kPartnerA[15] = {20, 16, 15, 10, 11, 22, 23, 8, 32, 24, 28, 27, 29, 21, 12};
static const uint8_t kPartnerB[15] = {21, 18, 19, 14, 13, 26, 25, 9, 33, 24, 30, 31, 29, 20, 12};

void aiCornerPartnerChoose()
{
    // Zero stays if the search finds nobody, while MT_NO_ACTOR marks a drill that is to have no
    // partner.
    matchState.secondActorId = 0;
    if (rsTraining() && gameSettings.trainingVariant == 1) {
        matchState.secondActorId = MT_NO_ACTOR;
        return;
    }
    const PlayerObject *k = aiPlayerOr1(matchState.kickerId);
    float sx, sz;
    rsSpot(&sx, &sz);
    float d = aiSign(k);
    // The list depends on the corner's side relative to the direction of attack. A side attacking
    // +x (d = 1) uses kPartnerB for a corner at positive z and kPartnerA at negative z.
    const uint8_t *list = d == rsSgn(sz) ? kPartnerB : kPartnerA;
    int32_t first = aiFirstIdOfSide(aiSide(k));
    for (int32_t i = 0; i < 15; i++)
        for (int32_t id = first + 1; id < first + 11; id++) {
            PlayerObject *q = pl(id);
            if (id == k->id || !aiMotionLive(q) || q->outfield != list[i])
                continue;
            // A drill of kind 0 parks the players it does not use off the
            // pitch: finding one of them first means the drill has no
            // partner.  In a match such a player is passed over.
            if (q->actState == ACT_ST_OFF_PITCH) {
                if (!mtTrainingKindIs0())
                    continue;
                matchState.secondActorId = MT_NO_ACTOR;
                return;
            }
            matchState.secondActorId = static_cast<uint8_t>(id);
            aiSetRestartTarget(q, d * 11801.0f, rsSgn(sz) * 6440.0f);
            return;
        }
}

// Checks that the order uses only slots 0 to 6 and none twice, with one bit per slot in seen. For
// 0 1 2 3 4 5 5 the second 5 finds its bit set and the order is rejected.
static bool validOrder()
{
    uint8_t seen = 0;
    for (uint8_t v : aiScratch.setPieceSlotOrder) {
        if (v > 6 || (seen & (1u << v)))
            return false;
        seen = static_cast<uint8_t>(seen | (1u << v));
    }
    return true;
}

// Role 253 sends the player to a box slot, whose number aiSetPieceTarget later reads from
// aiWork[5]. The role count indexes the slot order, so callers must keep it below 7.
static void giveSlot(PlayerObject *p)
{
    p->aiWork[4] = 253;
    p->aiWork[5] = aiScratch.setPieceSlotOrder[aiScratch.setPieceRoleCount];
    aiScratch.setPieceRoleCount += 1;
}

// Hands out roles in aiWork[4] for the side of the kicker (kind 1) or of the second actor (kind
// 0). Box places go first, then role 16 and last role 32, each step taking only players the
// earlier ones left free.
void aiSetPieceRolesAssign(int32_t shuffle, int32_t kind)
{
    if (kind != 0 && kind != 1)
        return;
    AiScratch &a = aiScratch;
    if (!validOrder())
        for (uint8_t i = 0; i < 7; i++)
            a.setPieceSlotOrder[i] = i;
    if (shuffle)
        for (int32_t k = 0; k < 5; k++) {
            // Only the first five entries are swapped among themselves, so the last two keep their
            // places and the order still holds each slot once.
            int32_t j = mtRandom(5);
            uint8_t v = a.setPieceSlotOrder[k];
            a.setPieceSlotOrder[k] = a.setPieceSlotOrder[j];
            a.setPieceSlotOrder[j] = v;
        }
    a.upfieldDefenderHold = 60;
    a.setPieceRoleCount = 0;
    uint8_t kicker = matchState.kickerId, second = matchState.secondActorId;
    const PlayerObject *att = aiPlayerOr1(kind == 1 ? kicker : second);
    int32_t side = aiSide(att);
    if (kind == 0) {
        float sx, sz;
        rsSpot(&sx, &sz);
        // For kind 0 the spot must lie at least 1346.5 beyond halfway in the direction of attack.
        // For a side attacking -x, a spot at x -5000 gives 5000 and goes on, while +3000 gives
        // -3000 and hands out no roles.
        if (aiSign(att) * sx < 1346.5f) {
            a.upfieldDefenderHold = 0;
            return;
        }
    }
    int32_t t = aiTeamAttitude(att->team);
    int32_t n = t == 0 ? 2 : 3;
    int32_t first = aiFirstIdOfSide(side);
    // Old roles are wiped because the last passes treat 0 as free. With kind 1, a player in
    // behaviour 1 at step 2 keeps the role he has.
    for (int32_t id = first + 1; id < first + 11; id++)
        if (kind == 0 || !(pl(id)->aiBehaviour == 1 && pl(id)->aiStep == 2))
            pl(id)->aiWork[4] = 0;
    auto eligible = [&](const PlayerObject *q) { return rsActive(q) && q->id != kicker && q->id != second; };
    PlayerObject *sweeper = nullptr, *tallBack = nullptr, *tallMid = nullptr;
    int32_t hBack = 0, hMid = 0;
    for (int32_t id = first + 1; id < first + 11; id++) {
        PlayerObject *q = pl(id);
        int32_t cls = actPositionClass(q);
        if (!eligible(q) || cls == 0)
            continue;
        uint8_t c = q->outfield;
        // The position class adds 2 cm per step to the height: 185 cm in class 2 counts as 189 and
        // beats 186 cm in class 1, which counts as 188.
        int32_t h = actHeightCm(q) + 2 * cls;
        if (c == 5)
            sweeper = q;
        if (((c >= 1 && c <= 3) || c == 6 || c == 7) && (!tallBack || h > hBack)) {
            tallBack = q;
            hBack = h;
        }
        if (c >= 8 && c <= 14 && (!tallMid || h > hMid)) {
            tallMid = q;
            hMid = h;
        }
    }
    // Recorded before the attitude cuts below, so with attitude 0 he is still noted here although
    // he gets no box slot.
    a.cornerTallId = tallBack ? tallBack->id : 0;
    // Attitude sets how many of the three go forward: none at 0, the sweeper at 1, the tall
    // defender as well at 2 and 3, and all three from 4 up.
    if (t == 0)
        sweeper = tallBack = tallMid = nullptr;
    else if (t == 1)
        tallBack = tallMid = nullptr;
    else if (t <= 3)
        tallMid = nullptr;
    if (t == 1)
        a.cornerTallId = 0;   // attitude 1 alone takes the tall defender off the list
    a.roleSlot15[side] = sweeper ? sweeper->id : 0;
    for (PlayerObject *q : {sweeper, tallBack, tallMid})
        if (q)
            giveSlot(q);
    // Counts down from the highest id and takes up to n players with codes of 10 or more. The
    // check for 253 keeps the tall midfielder, who may share these codes, from getting a second
    // slot.
    for (int32_t id = first + 10, given = 0; id > first && given < n && a.setPieceRoleCount < 7; id--) {
        PlayerObject *q = pl(id);
        if (!eligible(q) || q->outfield < 10 || q->aiWork[4] == 253)
            continue;
        giveSlot(q);
        given++;
    }
    // Attitude above 1 leaves two players in role 16, otherwise three. The first pass offers it
    // only to codes up to 7, and the second fills what is left with anyone free. startedAtTwo is
    // saved because u counts down to 0.
    int32_t u = t > 1 ? 2 : 3, c = u;
    bool startedAtTwo = u == 2;
    for (int32_t pass = 0; pass < 2; pass++)
        for (int32_t id = first + 1; id < first + 11; id++) {
            PlayerObject *q = pl(id);
            if (!eligible(q) || q->aiWork[4] != 0 || (pass == 0 && q->outfield > 7))
                continue;
            if (u > 0) {
                q->aiWork[4] = 16;
                u--;
            } else if (q->outfield > 7) {
                // Kind 0 limits role 32 to c players. Kind 1 gives it to every free player with a
                // code above 7, but only if two were held back; with three, nobody gets it.
                if (kind == 0 && c > 0) {
                    q->aiWork[4] = 32;
                    c--;
                } else if (kind == 1 && startedAtTwo) {
                    q->aiWork[4] = 32;
                }
            }
        }
}

// The attacking keeper goes up for a late corner when his side must score.
static bool keeperGoesUp(const PlayerObject *p)
{
    uint8_t period = gameSettings.currentPeriod;
    if ((period != 1 && period != 3) || matchState.periodFramesLeft != 0)
        return false;
    int32_t team = aiTeam(p);
    int32_t diff = gkTieScore(team) - gkTieScore(team ^ 1);
    if (diff != -1 && diff != 0)
        return false;
    if (aiTeamAttitude(team) <= 2)
        return false;
    int32_t cls = actPositionClass(p);
    // A class 1 keeper needs both 180 cm and a goal to make up: at 185 cm he goes up one down but
    // stays when level. Class 2 goes in either case.
    return cls == 2 || (cls == 1 && actHeightCm(p) >= 180 && diff < 0);
}

// Leaves the place in the scratch pair only; the caller must store it. Roles must be assigned
// beforehand, because the side in possession is placed by aiWork[4].
void aiSetPieceTarget(PlayerObject *p)
{
    float &X = tx(), &Z = tz();
    float sx, sz;
    rsSpot(&sx, &sz);
    float d = aiSign(p);
    if (p->id == matchState.kickerId) {
        X = sx;
        Z = sz;
        return;
    }
    if (p->outfield == 0) {
        Z = 0.0f;
        if (aiOutOfPossession(p) == 1 || rsTraining())
            X = -d * 13209.0f;
        else if (!keeperGoesUp(p))
            X = -d * 6732.5f;
        else
            X = d * (cpuCountPlayersNear(aiSide(p), p->posX, p->posZ, 1024) < 2 ? 10649.0f : 11417.0f);
        return;
    }
    // Fills the scratch pair with the formation place. The branches below mostly replace x and
    // only scale z, so the width of the shape survives in narrower form.
    aiFormationPlace(p);
    uint8_t c = p->outfield;
    if (aiOutOfPossession(p) == 1) {
        float gx = rsSgn(sx);
        if (c <= 7) {
            X = -d * 12057.0f;
            Z *= 0.3f;
        } else if (c <= 9) {
            X = -d * 12057.0f;
            Z *= 0.5f;
        } else if (c <= 14) {
            X = gx * 9753.0f;
            Z *= 0.3f;
        } else if (c <= 19) {
            X = gx * 7193.0f;
            Z *= 0.6f;
        } else if (c <= 21) {
            X = gx * 8217.0f;
            Z *= 0.5f;
        } else if (c <= 26) {
            X = gx * 6169.0f;
            Z *= 0.6f;
        } else {
            X = gx * 4633.0f;
        }
        X = rsLimit(X, 12057.0f);
    } else {
        switch (p->aiWork[4]) {
        case 16:
            X = -d * 512.0f;
            Z *= 0.5f;
            break;
        case 32:
            // Half the front line's x, then 1024 back toward his own goal: attacking +x with the
            // front at 8000 gives 4000 - 1024 = 2976.
            X = matchState.shapeFrontX[aiSide(p)] * 0.5f - d * 1024.0f;
            Z *= 0.5f;
            break;
        case 253: {
            int32_t slot = p->aiWork[5] >= 0 && p->aiWork[5] < 7 ? p->aiWork[5] : 0;
            // The slots are written for a spot at positive x and z and mirrored by its signs. Slot
            // 3 for a corner at positive x and negative z becomes 10265, -1641.
            X = rsSgn(sx) * kBoxSlot[slot][0];
            Z = rsSgn(sz) * kBoxSlot[slot][1];
            // These two slots lie across the centre from the spot and shift a little with its z.
            // With the spot at z 9000, slot 2 goes from -768 to -781.2 and slot 4 from -1641 to
            // -1566.9.
            if (slot == 2 || slot == 4)
                Z = (9.0f * Z - 0.1f * sz) / 10.0f;
            if (aiScratch.setPieceCloseIn == 1) {
                // Closing in takes x halfway to 9241 and halves z, so slot 0 when attacking +x
                // moves from 12057, 768 to 10649, 384.
                X = (X + d * 9241.0f) / 2.0f;
                Z = Z / 2.0f;
            }
            break;
        }
        default:
            if (c <= 9)
                X = -d * 512.0f;
            // Outside the corner phase, a player without a role in depth band 4 or 5 stays where
            // he is instead of going to his formation place.
            if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_CORNER) {
                int32_t band = cpuPlayDepthBand(p->id);
                if (band == 4 || band == 5) {
                    X = p->posX;
                    Z = p->posZ;
                }
            }
            break;
        }
    }
    // The kicker and the keepers have already returned, so this limit cannot pull the kicker away
    // from a spot near the touchline.
    X = rsLimit(X, 13369.0f);
    Z = rsLimit(Z, 8345.0f);
}

// Takes two players of the defending side off marking by clearing their partner and gives them
// fixed places. It has to follow the marking set-up, which would otherwise overwrite both.
void aiCornerDefendersPlace()
{
    AiScratch &a = aiScratch;
    a.cornerEdgeDefenderId = a.cornerPostDefenderId = 0;
    if (rsTraining() && !mtTrainingKindIs4())
        return;
    const PlayerObject *k = aiPlayerOr1(matchState.kickerId);
    float sx, sz;
    rsSpot(&sx, &sz);
    int32_t first = aiFirstIdOfSide(1 - aiSide(k));
    for (int32_t id = first + 1; id < first + 11; id++) {
        PlayerObject *q = pl(id);
        if (!rsActive(q))
            continue;
        // Only a player now on the spot's half of the width qualifies. One with a code of 15 or
        // more on the far half fails here but can still be taken by the second test.
        if (a.cornerEdgeDefenderId == 0 && q->outfield >= 15 && rsSgn(q->posZ) == rsSgn(sz)) {
            a.cornerEdgeDefenderId = q->id;
            q->aiPartnerId = 0;
            aiSetRestartTarget(q, rsSgn(sx) * 11033.0f, rsSgn(sz) * 5416.0f);
        } else if (a.cornerPostDefenderId == 0 && q->outfield >= 8) {
            a.cornerPostDefenderId = q->id;
            q->aiPartnerId = 0;
            q->ai.aiWaitCount = 6;
            aiSetRestartTarget(q, rsSgn(sx) * 13369.0f, rsSgn(sz) * 835.0f);
        }
    }
}

// The order matters: roles leave out the chosen partner, targets read the roles, marking replaces
// the targets of players with a partner, and the two corner defenders are set last.
void aiRestartPlaceAll()
{
    aiCornerPartnerChoose();
    aiSetPieceRolesAssign(0, 1);
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = pl(id);
        if (!mtPlayerTakesPart(p))
            continue;
        aiSetBehaviour(p, 1);
        targetAtPosition(p);
        aiSetPieceTarget(p);
        placeAtScratch(p);
    }
    aiRestartMarkingSetup();
    aiCornerDefendersPlace();
}

// ---------------------------------------------------------------------------
// Goal kick.

void aiGoalKickTarget(PlayerObject *p)
{
    float &X = tx(), &Z = tz();
    float sx, sz;
    rsSpot(&sx, &sz);
    float d = aiSign(p);
    // The second actor and the kicker are tested before the keeper, so a keeper who takes the kick
    // himself stands at the spot and not on his line.
    if (p->id == matchState.secondActorId) {
        X = rsSgn(sx) * 8729.0f;
        Z = rsSgn(sz) * 3516.0f;
    } else if (p->id == matchState.kickerId) {
        X = sx;
        Z = sz;
    } else if (p->outfield == 0) {
        X = -d * 13209.0f;
        Z = 0.0f;
    } else {
        aiFormationPlace(p);
        uint8_t c = p->outfield;
        if (aiOutOfPossession(p) == 1) {
            if (c == 8 || c == 9)
                Z *= 0.8f;
            // The side without the ball drops toward its own goal. Codes 8 and 9 are narrowed
            // twice, so a z of 1000 ends at 720.
            X -= d * (c <= 14 ? 4864.0f : c == 20 || c == 21 ? 6400.0f : 5120.0f);
            Z *= 0.9f;
        } else {
            // In possession everyone moves upfield, and some codes on the far half from the spot
            // also come inside: code 12 at z -2000 with the spot at positive z goes to -1400.
            bool away = rsSgn(Z) != rsSgn(sz);
            if (c >= 10 && c <= 14) {
                if (away)
                    Z *= 0.7f;
                X += d * 4608.0f;
            } else if (c == 15 || c == 17 || (c >= 19 && c <= 22) || c == 24 || c == 26) {
                if (away)
                    Z *= 0.5f;
                X += d * 5376.0f;
            } else if (c == 27 || c == 29 || (c >= 31 && c <= 33)) {
                X += d * 5376.0f;
            } else {
                X += d * 4608.0f;
            }
        }
    }
    X = rsLimit(X, 13417.0f);
    Z = rsLimit(Z, 8681.0f);
}

// Does not choose a second actor itself: aiGoalKickTarget uses whatever matchState.secondActorId
// holds at the time of the call.
void aiGoalKickPlaceAll()
{
    float sx, sz;
    rsSpot(&sx, &sz);
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = pl(id);
        if (!mtPlayerTakesPart(p))
            continue;
        aiSetBehaviour(p, 4);
        targetAtPosition(p);
        aiGoalKickTarget(p);
        uint8_t c = p->outfield;
        // Goes by where the player stands now, not by his new target. Codes 20 and 21 on the far
        // half have that target blended with a point just past halfway and level with the spot.
        if (c != 0 && id != matchState.kickerId && rsSgn(p->posZ) != rsSgn(sz) && (c == 20 || c == 21)) {
            tx() = aiLerpTenth(tx(), -rsSgn(sx) * 768.0f, 3.0f);
            tz() = aiLerpTenth(tz(), sz, 2.0f);
        }
        placeAtScratch(p);
    }
}

// ---------------------------------------------------------------------------
// Penalty kick.

void aiPenaltyTarget(PlayerObject *p)
{
    float &X = tx(), &Z = tz();
    float sx, sz;
    rsSpot(&sx, &sz);
    // The end the spot lies at names the attackers: side 1 attacks toward negative x, side 0
    // toward positive x.
    int32_t attackers = sx <= 0.0f ? 1 : 0;
    bool sideA = aiSide(p) == attackers;
    float d = aiSign(p);
    aiFormationPlace(p);
    uint8_t c = p->outfield;
    if (sideA) {
        if (c >= 20) {
            // The higher codes are drawn almost to the spot: a formation x of 2000 with the spot
            // at 11000 gives (2000 + 99000) / 10 = 10100.
            X = (X + 9.0f * sx) / 10.0f;
            Z = (Z + sz) / 2.0f;
        } else if (c >= 8) {
            X = (6.0f * X + 4.0f * sx) / 10.0f;
        } else {
            X = (8.0f * X + 2.0f * sx) / 10.0f;
            // The attackers' rear players may move up to the halfway line but not beyond it.
            if (d * X > 0.0f)
                X = 0.0f;
        }
    } else {
        X = c >= 22 ? (9.0f * X + sx) / 10.0f : (8.0f * X + 2.0f * sx) / 10.0f;
        Z = Z / 2.0f;
    }
    // Anyone who would land in the area before the goal is set back to its front, attackers 80
    // units farther out than defenders. The x of 10100 above becomes 9065 if z is within 5160.
    if (std::fabs(Z) < 5160.0f && std::fabs(X) >= 9241.0f)
        X = rsSgn(sx) * (sideA ? 9065.0f : 9145.0f);
    float bx = ballObject.posX, bz = ballObject.posZ;
    // The limit is 2520 squared. A place closer than that to the ball is moved to 2504 from the
    // spot on the same bearing.
    if (mtDistSqF(bx, bz, X, Z) < 6350400.0f) {
        int32_t a = mtAngleTo(bx, bz, X, Z);
        X = sx + static_cast<float>(mtCosMul(a, 2504));
        Z = sz + static_cast<float>(mtSinMul(a, 2504));
    }
    if (std::fabs(Z) < 2344.0f)
        Z = (2.0f * Z + 8.0f * rsSgn(Z) * 2344.0f) / 10.0f;
    aiMoveTarget(p, X, Z);
}

void aiPenaltyPlaceAll()
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = pl(id);
        if (!rsActive(p) || !rsOnPitch(p))
            continue;
        aiSetBehaviour(p, 6);
        targetAtPosition(p);
        // An active player on the pitch who takes no part still gets behaviour 6 and his own
        // position as target, but no penalty place or new action state.
        if (!mtPlayerTakesPart(p))
            continue;
        if (p->outfield == 0) {
            aiSetRestartTarget(p, -aiSign(p) * 13305.0f, 0.0f);
            p->actState = ACT_ST_GK_ON_LINE;
        } else {
            aiPenaltyTarget(p);
            p->actState = ACT_ST_STAND;
        }
        p->actSub = 0;
    }
    // Runs after the loop because it corrects the stored targets of both sides together.
    aiRestartDistanceRule();
    motSeparatePlayers();
}
