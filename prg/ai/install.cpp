// The AI's records, its set-up reset and its registration with the match.
#include "prg/ai/ai.h"
#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/bhv_attack.h"
#include "prg/ai/team/chase.h"
#include "prg/ai/manager/manager.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/counts.h"
#include "prg/ai/team/nearest.h"
#include "prg/ai/restart/restart.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/state_blocks.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/services/svc_preplay.h"

// Holds the AI's two shared records, clears them for a match and connects the AI to the match.
// aiInstall fills the behaviour and plan tables, then the three service tables, then the pre-play
// hooks, and last registers the state blocks. Each service table starts as a copy of the present
// one, so entries not assigned here keep their values. The small static functions fit AI calls and
// scratch values to the signatures the tables need. aiMatchReset is only hooked up here; it runs
// when the match calls it through mtPrePlay.
AiScratch     aiScratch;
CpuSideRecord cpuSides;

void aiMatchReset(int32_t)
{
    aiScratch = AiScratch{};
    cpuSides = CpuSideRecord{};
    // Runs after the records are cleared, because the clearing would turn these 255 marks back
    // into 0.
    for (auto &side : aiScratch.orderQueue)
        for (auto &entry : side)
            entry[0] = 255;
    // This and the manager's reset follow the clearing, so that nothing they store in the records
    // is wiped.
    cpuDirOrdersInit();
    aiManagerMatchReset();
    // Full breath depends on the frame rate, so the setting must be in place before the reset: 60
    // gives 60000.
    int32_t full = static_cast<int32_t>(gameSettings.frameRate) * 1000;
    // The loop covers the whole squads, since a bench player can come on later and needs full
    // breath too.
    for (auto &team : mtPlayerRecords)
        for (MatchPlayerRecord &rec : team) {
            rec.breath = full;
            rec.staminaFrameSum = 0;
        }
}

// ---------------------------------------------------------------------------
// Entries of the match's service tables.

// The ball holder's step as the actor update asks it: behaviour 12's handler.
static void onBallPlanStep(PlayerObject *player) { aiBehaviourTable[12](player); }
// Values are read when the match asks, not when the tables are installed, so the caller gets the
// present state of the record.
static int32_t planLevel() { return aiScratch.planLevel; }
static int32_t hasBall(PlayerObject *player) { return cpuHasBall(player); }
static int32_t opponentWithin(PlayerObject *player, int32_t d) { return cpuOpponentWithin(player, d); }
// Any non-zero side reads entry 1, which keeps the index inside the two entries.
static int32_t sideUnpressed(int32_t side) { return cpuSides.holderUnpressed[side ? 1 : 0]; }
static float   scratchZ() { return aiScratch.scratchTargetZ; }
// This writes the same field that restartTargetGet returns as its second value, so a value set
// here replaces the z of a restart target left there.
static void    scratchZSet(float v) { aiScratch.scratchTargetZ = v; }
// An id past the actor table reads as role 0 instead of reading beyond the array.
static uint8_t teamRoleOf(uint8_t id) { return id < MOT_ACTOR_COUNT ? aiScratch.teamRole[id] : 0; }
static void nearestTwo(int32_t side, float x, float z, int32_t withKeeper)
{
    aiNearestTwoToPoint(side, x, z, withKeeper);
}
// The set-piece target the per-player restart routines leave in the scratch
// point.
static void restartTargetGet(const PlayerObject *, float out[2])
{
    // The player argument is unused because there is one scratch point for everybody. It must be
    // read before another player's routine overwrites it.
    out[0] = aiScratch.scratchTargetX;
    out[1] = aiScratch.scratchTargetZ;
}
static void findChasers(int32_t side, float x, float z, int32_t dir, int32_t tolerance, uint32_t limitSq)
{
    aiFindChasers(side, x, z, dir, tolerance, limitSq);
}
static uint8_t nearestMate(const PlayerObject *player, float limit)
{
    // The limit loses its fraction: 1023.9 is searched as 1023.
    return aiNearestMateWithin(player, static_cast<int32_t>(limit));
}

// The hook returns nothing, so the result of aiSubstitutionsRun is dropped here; the team service
// below takes that function directly.
static void periodStartSubstitutions() { aiSubstitutionsRun(); }

// The behaviours of every kind and the computer side's attacking plans.
static void installBehavioursAndPlans()
{
    aiShapeBehavioursInstall();
    aiChaseBehavioursInstall();
    aiMarkBehavioursInstall();
    aiDefendBehavioursInstall();
    aiZonalBehavioursInstall();
    aiRunnerBehavioursInstall();
    aiSupportBehavioursInstall();
    aiWideBehavioursInstall();
    aiRestartBehavioursInstall();
    // The index is the plan's number, so moving an entry changes which function runs for every
    // place that sets that number.
    cpuPlanTable[0] = cpuPlanChoose;
    cpuPlanTable[1] = cpuPlan1Carry;
    cpuPlanTable[2] = cpuPlanBuildUp;
    cpuPlanTable[3] = cpuPlanWing;
    cpuPlanTable[4] = cpuPlanDribbleAtGoal;
    cpuPlanTable[5] = cpuPlanCarry;
    cpuPlanTable[6] = cpuPlanFreeMan;
    cpuPlanTable[7] = cpuPlanTrickShow;
    cpuPlanTable[8] = cpuPlan8Scripted;
    cpuPlanTable[9] = cpuPlanPossession;
    cpuPlanTable[10] = cpuPlanPass;
    cpuPlanTable[11] = cpuPlan11;
    cpuPlanTable[12] = cpuPlan12;
    cpuPlanTable[13] = cpuPlanShot;
    cpuPlanTable[14] = cpuPlanLongBall;
    cpuPlanTable[15] = cpuPlanPlayOut;
}

// The team AI the match calls each frame and at restarts.
static void installTeamAi()
{
    MtTeamAiService team = mtTeamAi;
    team.teamStep = aiTeamStep;
    team.behaviourChange = aiBehaviourChange;
    team.behaviourDispatch = aiBehaviourDispatch;
    // The wrapper looks up entry 12 at each call, so a handler replaced later is used without
    // installing the service again.
    team.onBallPlanStep = onBallPlanStep;
    team.aiLevel = planLevel;
    team.nearestTwoToPoint = nearestTwo;
    team.supportSpot = aiSupportSpot;
    team.makeWayFor = aiMakeWayFor;
    team.kickoffReset = aiKickoffReset;
    team.restartMarking = aiRestartMarking;
    team.tacticsUpdate = aiTacticsUpdate;
    team.substitutionsRun = aiSubstitutionsRun;
    team.cpuManagesSide = aiCpuManagesSide;
    team.restartPlaceAll = aiRestartPlaceAll;
    team.goalKickPlaceAll = aiGoalKickPlaceAll;
    team.penaltyPlaceAll = aiPenaltyPlaceAll;
    team.freeKickPlaceAll = aiFreeKickPlaceAll;
    team.throwInPlaceAll = aiThrowInPlaceAll;
    team.restartFastForward = aiRestartFastForward;
    team.setPieceRolesAssign = aiSetPieceRolesAssign;
    team.gatherPointSet = aiGatherPointSet;
    team.outNearestUpdate = aiOutNearestUpdate;
    team.setPieceRecruit = aiSetPieceRecruit;
    team.setPieceTarget = aiSetPieceTarget;
    team.freeKickTarget = aiFreeKickTarget;
    team.goalKickTarget = aiGoalKickTarget;
    team.throwInTarget = aiThrowInTarget;
    team.wallPlayersChoose = aiWallPlayersChoose;
    team.findChasers = findChasers;
    team.restartTargetGet = restartTargetGet;
    team.playerTurnThisFrame = mtPlayerTurnThisFrame;
    // The covering run's end of frame asks these of the ball chase.
    team.ballRaceVerdict = aiRaceForBall;
    team.breakawayShotTest = aiLooseBallShotChance;
    team.quickPassTarget = aiQuickReceiver;
    team.nearestTwoFiltered = aiNearestTwoFiltered;
    team.nearestTwoFacing = aiNearestTwoFacing;
    team.behaviourBusy = aiBehaviourBusy;
    team.restartPlace = aiRestartPlace;
    team.findNearestOfSide = aiFindNearestOfSide;
    team.nearestTwoToReach = aiNearestTwoToReach;
    team.countMatesInAttackBox = aiCountMatesInAttackBox;
    // The lambda captures nothing, as the scratch record is global, and reads the id afresh at
    // each call.
    team.setPiecePlayer = [] { return aiScratch.cornerPostDefenderId; };
    // The pressing and covering states read the team's settings and the
    // team step's verdicts through this.
    team.tacticValue = aiTacticValue;
    // The assignments above change only the local copy. A new entry has to be set before this call
    // to reach the match.
    mtTeamAiServiceSet(&team);
}

// The computer side's readings of the play and the support queries of the
// pressing and covering states.
static void installCpuAiAndSupport()
{
    MtCpuAiService cpu = mtCpuAi;
    cpu.hasBall = hasBall;
    cpu.playDepthBand = cpuPlayDepthBand;
    cpu.opponentWithin = opponentWithin;
    cpu.inPenaltyAreaOf = cpuInPenaltyAreaOf;
    // The entry's plain name hides its meaning: it reports whether the given side's ball holder is
    // unpressed.
    cpu.sideFlag = sideUnpressed;
    cpu.restartFormation = cpuRestartFormationBuild;
    cpu.countInCone = cpuCountPlayersInCone;
    cpu.opponentPressure = cpuOpponentPressure;
    cpu.moveAngle = cpuPlayerMoveAngle;
    cpu.countPlayersNear = cpuCountPlayersNear;
    cpu.inDefenceZone = cpuInDefenceZone;
    cpu.playInDefenceBand3 = cpuPlayInDefenceBand3;
    cpu.countBehind = cpuCountBehind;
    cpu.keyPlayerOfSide = cpuKeyPlayerOfSide;
    cpu.findReceiver = cpuFindReceiver;
    cpu.optionScan = cpuGradePassOptions;
    mtCpuAiServiceSet(&cpu);

    MtAiSupportService sup = mtAiSup;
    sup.playInOwnHalf = cpuPlayInOwnHalf;
    sup.playInOpponentHalf = cpuPlayInOpponentHalf;
    sup.inAttackZone = cpuInAttackZone;
    sup.playInAttackBand3 = cpuPlayInAttackBand3;
    sup.blockingPlayerFind = nearestMate;
    sup.teamRole = teamRoleOf;
    // In spite of their names, this pair carries only the z of the scratch target; x is not
    // reachable through it.
    sup.moveTargetGet = scratchZ;
    sup.moveTargetSet = scratchZSet;
    mtAiSupportServiceSet(&sup);
}

void aiInstall()
{
    installBehavioursAndPlans();
    installTeamAi();
    installCpuAiAndSupport();
    mtPrePlay.aiMatchReset = aiMatchReset;
    mtPrePlay.aiSubstitutionsRun = periodStartSubstitutions;
    mtPrePlay.padFollowUp = aiRestartStickTarget;

    // Blocks are registered by address and size, so these records must stay at one address, which
    // being globals gives them. A new AI record that belongs to the match state needs its own line
    // here.
    mtStateBlockAdd("AiScratch", &aiScratch, sizeof aiScratch);
    mtStateBlockAdd("CpuSideRecord", &cpuSides, sizeof cpuSides);
    mtStateBlockAdd("AiManagerState", &aiManager, sizeof aiManager);
}
