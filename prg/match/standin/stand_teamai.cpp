// Stand-in for the team AI services of the actor update.  The behaviours
// write no input (the computer players stand still on their input words),
// a behaviour change is the match's own, and the nearest-two search is
// plain geometry.
#include "prg/match/core/actors.h"
#include "prg/match/core/actors_ball.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/state_duel/st_loose.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"

// A seeded schedule of moving targets for the runner's scenarios: every
// `period` frames each of the twenty outfield players gets a new target on
// the pitch, the players' changes staggered over the period.  The target is
// a pure function of the seed, the player and the period number, so a
// restored snapshot replays it exactly and the match random channel is not
// touched.  A standing player is sent on the run to his new target.
static uint32_t s_targetSeed, s_targetPeriod;

void mtStandTargetsSet(uint32_t seed, uint32_t period)
{
    s_targetSeed = seed;
    s_targetPeriod = period;
}

static uint32_t mixBits(uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    v *= 0x846ca68bu;
    v ^= v >> 16;
    return v;
}

static void standTeamStep()
{
    if (s_targetPeriod == 0)
        return;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        if (motIsKeeperId(id))
            continue;   // the keepers keep their places
        uint32_t t = gameSettings.matchFrame + static_cast<uint32_t>(id) * 37u;
        if (t % s_targetPeriod != 0)
            continue;
        uint32_t r =
            mixBits(s_targetSeed * 0x9e3779b9u ^ mixBits(static_cast<uint32_t>(id) << 20 ^ t / s_targetPeriod));
        PlayerObject *p = &motPlayers[id];
        p->targetX = static_cast<float>(static_cast<int32_t>(r % 24001u) - 12000);
        p->targetZ = static_cast<float>(static_cast<int32_t>((r >> 15) % 16001u) - 8000);
        p->aiRunMode = 4;   // the urgency the team AI gives a player sent to a new place
        // A player without an action runs to it, as the off-ball AI sends him.
        if (p->actState == ACT_ST_STAND) {
            p->actState = ACT_ST_RUN_TO_TARGET;
            p->actSub = 0;
        }
    }
}
static void standDispatch(PlayerObject *, int32_t) {}
static void standPlanStep(PlayerObject *) {}
// The two shown players of the side nearest the point, by plain geometry.
static void standNearestTwo(int32_t side, float x, float z, int32_t)
{
    uint8_t *out = matchState.sideChasers[side ? 1 : 0];
    out[0] = out[1] = MT_NO_ACTOR;
    float d0 = 0.0f, d1 = 0.0f;
    uint8_t first = side ? 12 : 1;
    for (int k = 0; k < 11; k++) {
        const PlayerObject *p = &motPlayers[first + k];
        if (!mtActorShown(p) || p->actState == ACT_ST_OFF_PITCH)
            continue;
        float d = mtDistSqF(p->posX, p->posZ, x, z);
        if (out[0] == MT_NO_ACTOR || d < d0) {
            out[1] = out[0];
            d1 = d0;
            out[0] = p->id;
            d0 = d;
        } else if (out[1] == MT_NO_ACTOR || d < d1) {
            out[1] = p->id;
            d1 = d;
        }
    }
}

static int32_t standAiLevel() { return 0; }
// Without the team AI a supporting or yielding player keeps his target.
static void standKeepTarget(PlayerObject *, uint8_t) {}
static void standKickoffReset() {}
static void standRestartMarking(int32_t) {}
// Without the computer manager nobody changes attitude or substitutes.
static void standTacticsUpdate() {}
static int32_t standSubstitutionsRun() { return 0; }
static int32_t standCpuManagesSide(int32_t) { return 0; }

// Without the team AI the restart placement is the match's own, nobody is
// run to his place, no restart target is computed and nobody is recorded as
// nearest the ball gone out.
static void standNothing() {}
static void standFastForward(int32_t) {}
static void standRolesAssign(int32_t, int32_t) {}
static void standGatherPoint(float, float) {}
static void standPlayerTarget(PlayerObject *) {}
static void standFreeKickTarget(PlayerObject *, int32_t) {}
static void standWallPlayers(uint8_t *list, int32_t)
{
    for (int i = 0; i < 10; i++)
        list[i] = 255;
}

// The chasers of a line: nobody is placed on it (the lane is free).
static void standFindChasers(int32_t side, float, float, int32_t, int32_t, uint32_t)
{
    uint8_t *out = matchState.sideChasers[side ? 1 : 0];
    out[0] = out[1] = MT_NO_ACTOR;
}
// Without the team AI the restart target stays where it is, and every
// frame is every player's turn.
static void standRestartTargetGet(const PlayerObject *player, float out[2])
{
    out[0] = player->targetX;
    out[1] = player->targetZ;
}
static int32_t standTurnThisFrame(const PlayerObject *) { return 1; }

// One fixed tactic until the team AI answers: the computer level of the
// match set-up, the middle pressing setting, a middle cover depth, no
// danger signals, a full back line and a gap goal-side of the ball (a player
// held back stays there).  A scenario may change an item; each
// call is counted per item.
static const int32_t kTacticDefault[MT_TACTIC_COUNT] = {0, 1, 7, 0, 0, 0, 0, 1, 1, 0, 2, 255};
static int32_t s_tacticSet[MT_TACTIC_COUNT];
static uint8_t s_tacticIsSet[MT_TACTIC_COUNT];
static uint32_t s_tacticCalls[MT_TACTIC_COUNT];

void mtStandTacticSet(int32_t item, int32_t value)
{
    if (item < 0 || item >= MT_TACTIC_COUNT)
        return;
    s_tacticSet[item] = value;
    s_tacticIsSet[item] = 1;
}
void mtStandTacticReset()
{
    for (int i = 0; i < MT_TACTIC_COUNT; i++) {
        s_tacticIsSet[i] = 0;
        s_tacticCalls[i] = 0;
    }
}
uint32_t mtStandTacticCalls(int32_t item) { return item >= 0 && item < MT_TACTIC_COUNT ? s_tacticCalls[item] : 0; }
int32_t mtStandTacticChanged(int32_t item, int32_t *value)
{
    if (item < 0 || item >= MT_TACTIC_COUNT || !s_tacticIsSet[item])
        return 0;
    *value = s_tacticSet[item];
    return 1;
}

static int32_t standTacticValue(int32_t, int32_t item)
{
    if (item < 0 || item >= MT_TACTIC_COUNT)
        return 0;
    s_tacticCalls[item] += 1;
    if (s_tacticIsSet[item])
        return s_tacticSet[item];
    if (item == MT_TACTIC_CPU_LEVEL)
        return matchSetup.cpuLevel < 7 ? matchSetup.cpuLevel : 6;
    return kTacticDefault[item];
}
// Nobody clearly wins a race, shoots from it or finds a quick pass.
static int32_t standRaceVerdict(PlayerObject *) { return 0; }
static int32_t standShotTest(PlayerObject *, float, float) { return 0; }
static uint8_t standQuickPass(PlayerObject *) { return 0; }
// The filtered and direction-weighted pairs are the plain nearest pair; no
// behaviour keeps anybody.
static void standNearestFiltered(int32_t side, float x, float z, int32_t withKeeper, int32_t)
{
    mtTeamAi.nearestTwoToPoint(side, x, z, withKeeper);
}
static void standNearestFacing(const PlayerObject *, int32_t side, float x, float z, int32_t withKeeper)
{
    mtTeamAi.nearestTwoToPoint(side, x, z, withKeeper);
}
static int32_t standBehaviourBusy(const PlayerObject *) { return 0; }
// The nearest pair of the player's side around a point: the two live
// players nearest to it, skipping players in states 20 and 53, the keeper
// unless withKeeper, and in modes 0 and 3 the player himself.
static void standFindNearestOfSide(const PlayerObject *player, float x, float z, int32_t withKeeper, int32_t mode)
{
    uint8_t *out = matchState.sideChasers[player->side ? 1 : 0];
    out[0] = out[1] = MT_NO_ACTOR;
    float best[2] = {0.0f, 0.0f};
    uint8_t first = player->side ? 12 : 1;
    for (int k = withKeeper ? 0 : 1; k < 11; k++) {
        const PlayerObject *q = &motPlayers[first + k];
        if (!q->motion->live || q->actState == ACT_ST_TACKLED || q->actState == ACT_ST_WALL ||
            ((mode == 0 || mode == 3) && q == player))
            continue;
        float d = mtDistSqF(q->posX, q->posZ, x, z);
        if (out[0] == MT_NO_ACTOR || d < best[0]) {
            out[1] = out[0];
            best[1] = best[0];
            out[0] = q->id;
            best[0] = d;
        } else if (out[1] == MT_NO_ACTOR || d < best[1]) {
            out[1] = q->id;
            best[1] = d;
        }
    }
}
// Nobody waits before the attacked goal.
static int32_t standMatesInAttackBox(const PlayerObject *, int32_t) { return 0; }
// The pair by reach: the pair nearest to the ball.
static void standNearestToReach(int32_t side, int32_t withKeeper)
{
    mtTeamAi.nearestTwoToPoint(side, mtBallX(), mtBallZ(), withKeeper);
}
// No defender is kept for a set piece.
static uint8_t standSetPiecePlayer() { return 0; }
static const MtTeamAiService s_quiet = {
    standTeamStep,        standDispatch,         aiBehaviourChange,   standPlanStep,        standNearestTwo,
    standAiLevel,         standKeepTarget,       standKeepTarget,     standKickoffReset,    standRestartMarking,
    standTacticsUpdate,   standSubstitutionsRun, standCpuManagesSide, standRestartPlaceAll, standGoalKickPlaceAll,
    standPenaltyPlaceAll, standFreeKickPlaceAll, standNothing,        standFastForward,     standRolesAssign,
    standGatherPoint,     standNothing,          standNothing,        standPlayerTarget,    standFreeKickTarget,
    standPlayerTarget,    standPlayerTarget,     standWallPlayers,    standFindChasers,     standRestartTargetGet,
    standTurnThisFrame,   standTacticValue,      standRaceVerdict,    standShotTest,        standQuickPass,
    standNearestFiltered, standNearestFacing,    standBehaviourBusy,  standPlayerTarget,    standFindNearestOfSide,
    standNearestToReach,  standMatesInAttackBox, standSetPiecePlayer};
MtTeamAiService mtTeamAi = s_quiet;

void mtTeamAiServiceSet(const MtTeamAiService *svc)
{
    MtTeamAiService mine = svc ? *svc : s_quiet;
    if (!mine.teamStep) mine.teamStep = s_quiet.teamStep;
    if (!mine.behaviourDispatch) mine.behaviourDispatch = s_quiet.behaviourDispatch;
    if (!mine.behaviourChange) mine.behaviourChange = s_quiet.behaviourChange;
    if (!mine.onBallPlanStep) mine.onBallPlanStep = s_quiet.onBallPlanStep;
    if (!mine.nearestTwoToPoint) mine.nearestTwoToPoint = s_quiet.nearestTwoToPoint;
    if (!mine.aiLevel) mine.aiLevel = s_quiet.aiLevel;
    if (!mine.supportSpot) mine.supportSpot = s_quiet.supportSpot;
    if (!mine.makeWayFor) mine.makeWayFor = s_quiet.makeWayFor;
    if (!mine.kickoffReset) mine.kickoffReset = s_quiet.kickoffReset;
    if (!mine.restartMarking) mine.restartMarking = s_quiet.restartMarking;
    if (!mine.tacticsUpdate) mine.tacticsUpdate = s_quiet.tacticsUpdate;
    if (!mine.substitutionsRun) mine.substitutionsRun = s_quiet.substitutionsRun;
    if (!mine.cpuManagesSide) mine.cpuManagesSide = s_quiet.cpuManagesSide;
    if (!mine.restartPlaceAll) mine.restartPlaceAll = s_quiet.restartPlaceAll;
    if (!mine.goalKickPlaceAll) mine.goalKickPlaceAll = s_quiet.goalKickPlaceAll;
    if (!mine.penaltyPlaceAll) mine.penaltyPlaceAll = s_quiet.penaltyPlaceAll;
    if (!mine.freeKickPlaceAll) mine.freeKickPlaceAll = s_quiet.freeKickPlaceAll;
    if (!mine.throwInPlaceAll) mine.throwInPlaceAll = s_quiet.throwInPlaceAll;
    if (!mine.restartFastForward) mine.restartFastForward = s_quiet.restartFastForward;
    if (!mine.setPieceRolesAssign) mine.setPieceRolesAssign = s_quiet.setPieceRolesAssign;
    if (!mine.gatherPointSet) mine.gatherPointSet = s_quiet.gatherPointSet;
    if (!mine.outNearestUpdate) mine.outNearestUpdate = s_quiet.outNearestUpdate;
    if (!mine.setPieceRecruit) mine.setPieceRecruit = s_quiet.setPieceRecruit;
    if (!mine.setPieceTarget) mine.setPieceTarget = s_quiet.setPieceTarget;
    if (!mine.freeKickTarget) mine.freeKickTarget = s_quiet.freeKickTarget;
    if (!mine.goalKickTarget) mine.goalKickTarget = s_quiet.goalKickTarget;
    if (!mine.throwInTarget) mine.throwInTarget = s_quiet.throwInTarget;
    if (!mine.wallPlayersChoose) mine.wallPlayersChoose = s_quiet.wallPlayersChoose;
    if (!mine.findChasers) mine.findChasers = s_quiet.findChasers;
    if (!mine.restartTargetGet) mine.restartTargetGet = s_quiet.restartTargetGet;
    if (!mine.playerTurnThisFrame) mine.playerTurnThisFrame = s_quiet.playerTurnThisFrame;
    if (!mine.tacticValue) mine.tacticValue = s_quiet.tacticValue;
    if (!mine.ballRaceVerdict) mine.ballRaceVerdict = s_quiet.ballRaceVerdict;
    if (!mine.breakawayShotTest) mine.breakawayShotTest = s_quiet.breakawayShotTest;
    if (!mine.quickPassTarget) mine.quickPassTarget = s_quiet.quickPassTarget;
    if (!mine.nearestTwoFiltered) mine.nearestTwoFiltered = s_quiet.nearestTwoFiltered;
    if (!mine.nearestTwoFacing) mine.nearestTwoFacing = s_quiet.nearestTwoFacing;
    if (!mine.behaviourBusy) mine.behaviourBusy = s_quiet.behaviourBusy;
    if (!mine.restartPlace) mine.restartPlace = s_quiet.restartPlace;
    if (!mine.findNearestOfSide) mine.findNearestOfSide = s_quiet.findNearestOfSide;
    if (!mine.nearestTwoToReach) mine.nearestTwoToReach = s_quiet.nearestTwoToReach;
    if (!mine.countMatesInAttackBox) mine.countMatesInAttackBox = s_quiet.countMatesInAttackBox;
    if (!mine.setPiecePlayer) mine.setPiecePlayer = s_quiet.setPiecePlayer;
    mtTeamAi = mine;
}
