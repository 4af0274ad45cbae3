// The off-ball AI dispatcher: one AI frame of a computer-run player.  It
// never moves him; it writes his input word (through the behaviour it runs)
// exactly as a pad would, and the action states read it.
#include "prg/ai/ai.h"
#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/nearest.h"
#include "prg/ai/team/team.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/match.h"

// Direction bits of the input word by octant of an Angle16.
static const uint8_t s_octantBits[8] = {0x2, 0x3, 0x1, 0x9, 0x8, 0xC, 0x4, 0x6};

// Writes one direction into inputHeld and returns the same word. Both stick levels are zeroed
// first, so the direction bits alone carry the movement. AI_NO_DIR clears the word and the side's
// dash flag.
uint32_t aiInputSetDirection(PlayerObject *player, int32_t angle, int32_t dash)
{
    int32_t side = aiSide(player);
    player->stickLevel = 0;
    player->stick2Level = 0;
    if ((angle & 0xffff) == AI_NO_DIR) {
        player->inputHeld = 0;
        if (player->aiBehaviour == 12)
            player->aiWork[3] = 0;
        aiScratch.holderDashFlag[side] = 0;
        return 0;
    }
    // Adding half an octant before masking rounds to the nearest of eight directions. 0x2FFF
    // becomes 0x3FFF and keeps 0x2000, octant 1; 0xF000 carries past 16 bits and wraps to octant
    // 0.
    uint32_t snapped = static_cast<uint32_t>(angle + 4096) & 0xE000;
    uint32_t word = s_octantBits[snapped >> 13];
    if (dash)
        word |= 0x2000;
    // The request is used up only by the man who owns the ball, so it waits through other players'
    // calls and then sets its bit once.
    if (aiScratch.holderSpecialRequest[side] && matchState.ballOwnerId == player->id) {
        word |= 0x4000;
        aiScratch.holderSpecialRequest[side] = 0;
    }
    player->inputHeld = word;
    if (player->aiBehaviour == 12) {
        aiScratch.holderInputAngle[side] = static_cast<uint16_t>(snapped);
        player->aiWork[3] = static_cast<int32_t>(word);
        aiScratch.holderDashFlag[side] = static_cast<uint8_t>(dash);
    }
    return word;
}

// Spreads the slower AI work over frames by matching id and frame number modulo a period of 22,
// 44, 88 or 176. With period 44, id 5 has his turn at frames 5, 49 and 93.
int32_t mtPlayerTurnThisFrame(const PlayerObject *player)
{
    uint32_t k = 1;
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_THROW_IN:
    case MT_PHASE_CORNER: k = aiOutOfPossession(player) == 0 ? 4 : 2; break;
    case MT_PHASE_FOUL: k = 2; break;
    case MT_PHASE_GOAL_KICK: k = 8; break;
    default: break;
    }
    uint32_t period = 22 * k;
    return player->id % period == gameSettings.matchFrame % period ? 1 : 0;
}

// The place functions leave their answer in the shared scratch target, so it must be copied out
// before another call overwrites it.
void aiHomeRefresh(PlayerObject *player)
{
    if (aiOutOfPossession(player) == 1)
        aiDefendingPlace(player, 0);
    else
        aiAttackingPlace(player, 0);
    player->ai.homeX = aiScratch.scratchTargetX;
    player->ai.homeZ = aiScratch.scratchTargetZ;
}

static void clearMarkAndPace(PlayerObject *player)
{
    player->aiPartnerId = 0;
    player->aiRunMode = 4;
}

// Stops at zero; an unsigned byte lowered further would wrap to 255.
static void countDown(uint8_t *c)
{
    if (*c)
        *c -= 1;
}

// The pre-step of his turn: turn counter, wait counts and urges.
static void preStep(PlayerObject *player)
{
    player->ai.aiTurnCounter += 1;
    countDown(&player->ai.aiWaitCount);
    aiPhaseCountsUpdate(player);
    countDown(&player->ai.aiWaitCount2);
}

// The dispatcher has already zeroed inputHeld, so a frame without a decision goes on with the kept
// word.
static void restoreKept(PlayerObject *player)
{
    if (player->inputHeld != player->inputKept)
        player->inputHeld = player->inputKept;
}

// RETURN_NOW ends the whole dispatch for this frame, so neither the handler nor the turn tail
// runs.
enum OwnershipResult { GO_HANDLER, RETURN_NOW };

// The ownership tests of play: the owner and the chasers change behaviour.
static OwnershipResult ownershipTests(PlayerObject *player)
{
    int32_t side = aiSide(player);
    bool nearest = aiNearestToBall(side) == player->id;
    bool second = aiSecondToBall(side) == player->id;
    if (player->cpuCapable == 2 && !nearest && !second && !mtPlayerTurnThisFrame(player)) {
        restoreKept(player);
        return RETURN_NOW;
    }
    // Behaviour 7 is not displaced by the ownership changes below, even for the man nearest the
    // ball.
    if (player->aiBehaviour == 7)
        return GO_HANDLER;
    if (nearest) {
        if (cpuHasBall(player))
            aiBehaviourChange(player, 12);
        else
            aiBehaviourChange(player, aiOutOfPossession(player) == 0 ? 14 : 37);
        return GO_HANDLER;
    }
    if (second || actIsSecondNearBall(player)) {
        // A press on the holder, else a run at the free ball.
        if (actDecideChallenge(player) || actTrySecondChallenge(player)) {
            // The challenge has been taken, so no handler runs and the input word stays at the
            // zero the dispatcher wrote.
            aiBehaviourChange(player, 0);
            clearMarkAndPace(player);
            return RETURN_NOW;
        }
        if (player->aiBehaviour != 38 && aiOutOfPossession(player) == 1 && aiPressEntryTest(player)) {
            aiBehaviourChange(player, 41);
            clearMarkAndPace(player);
            return GO_HANDLER;
        }
    }
    if (mtPlayerTurnThisFrame(player))
        return GO_HANDLER;
    restoreKept(player);
    return RETURN_NOW;
}

static void runHandler(PlayerObject *player)
{
    uint8_t code = player->aiBehaviour;
    AiBehaviourFn fn = code < AI_BEHAVIOURS ? aiBehaviourTable[code] : nullptr;
    // These codes fall back to behaviour 0 whether or not the table has an entry for them.
    if (code == 35 || code == 42 || code == 54 || code > 55 || !fn) {
        aiSetBehaviour(player, 0);
        return;
    }
    fn(player);
}

// The tail of his fixed turn: his place in the shape, the watch counters and
// the behaviour choice.
static void turnTail(PlayerObject *player)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY)
        aiHomeRefresh(player);
    if (aiMotionLive(player)) {
        if (aiOutOfPossession(player))
            aiScratch.watchCount[player->id] = 10;
        else
            aiScratch.watchCount2[player->id] = 0;
    }
    if (player->actState != ACT_ST_RUN_TO_TARGET)
        return;
    aiWatchUpdate(player, 255);
    // Read again here because the handler that just ran may have changed the behaviour.
    uint8_t b = player->aiBehaviour;
    if (b >= 8 && b <= 35) {
        aiBehaviourChoose(player);
    } else if (b >= 1 && b <= 3) {
        if (player->aiPartnerId) {
            aiSetBehaviour(player, 39);
            // Behaviour 39 reads its man from aiWork[2] and ends its job when that is 0, so the
            // partner must be copied here.
            player->aiWork[2] = player->aiPartnerId;
        }
    } else if (b == 36 || b == 37 || b == 39 || (b >= 41 && b <= 54)) {
        aiBehaviourApply(player);
    }
}

void aiBehaviourDispatch(PlayerObject *player, int32_t preStepFlag)
{
    aiScratch.sideSignScratch = aiSign(player);
    // Comes before the early returns, so the counters also run for behaviour 55 and the scene
    // walk.
    if (preStepFlag && mtPlayerTurnThisFrame(player))
        preStep(player);
    if (player->aiBehaviour == 55)
        return;
    uint8_t state = player->actState;
    if (state == ACT_ST_SCENE_WALK)
        return;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    // In other states and phases the mark is dropped before the handler runs, so the handler sees
    // no partner.
    if (state != ACT_ST_RUN_TO_TARGET && state != ACT_ST_RUN_IN && state != ACT_ST_KICKOFF &&
        phase != MT_PHASE_KICKOFF && phase != MT_PHASE_THROW_IN)
        clearMarkAndPace(player);
    // Cleared only past the early returns, which leave the input words as they were.
    player->inputHeld = 0;
    player->inputPressed = 0;
    if (phase == MT_PHASE_IN_PLAY && ownershipTests(player) == RETURN_NOW)
        return;
    runHandler(player);
    if (aiSkipThisFrame(player))
        return;
    turnTail(player);
}
