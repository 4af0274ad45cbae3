// Stand-in for the on-ball computer AI services of the actor update, and its
// restart formation: a 4-4-2 for both teams.
#include "prg/data/team_sheet.h"
#include "prg/match/restart/kickoff.h"
#include "prg/motion/actor.h"
#include "prg/match/services/svc_actors.h"

static int32_t standHasBall(PlayerObject *) { return 0; }
static int32_t standDepthBand(int32_t) { return 0; }
static int32_t standOpponentWithin(PlayerObject *, int32_t) { return 0; }

static int32_t standInPenaltyAreaOf(const PlayerObject *, int32_t) { return 0; }
static int32_t standSideFlag(int32_t) { return 0; }

static void standRestartFormation();
// Without the on-ball AI nobody stands in a cone and every window is free.
static int32_t standCountInCone(const PlayerObject *, int32_t, int32_t, uint32_t, int32_t) { return 0; }
static int32_t standOpponentPressure(const PlayerObject *, int32_t, int32_t, uint32_t) { return 1; }

// A player moves where he faces; nobody crowds a point.
static int32_t standMoveAngle(const PlayerObject *player) { return player->facing; }
static int32_t standCountNear(int32_t, float, float, int32_t) { return 0; }
// No zone of defence, nobody behind anyone.
static int32_t standInZone(const PlayerObject *) { return 0; }
static int32_t standCountBehind(const PlayerObject *, int32_t, int32_t) { return 0; }
// No key players.
static uint8_t standKeyPlayer(int32_t, int32_t) { return 0; }
// Nobody to pass to.
static uint8_t standFindReceiver(PlayerObject *, int32_t, int32_t, int32_t) { return 255; }
// No grades: every pass option keeps the grade it has.
static void standOptionScan(PlayerObject *) {}

static const MtCpuAiService s_quiet = {standHasBall,  standDepthBand,         standOpponentWithin, standInPenaltyAreaOf,
                                       standSideFlag, standRestartFormation, standCountInCone,
                                       standOpponentPressure, standMoveAngle, standCountNear,
                                       standInZone,   standInZone,           standCountBehind,
                                       standKeyPlayer, standFindReceiver,    standOptionScan};
MtCpuAiService mtCpuAi = s_quiet;

void mtCpuAiServiceSet(const MtCpuAiService *svc)
{
    MtCpuAiService mine = svc ? *svc : s_quiet;
    if (!mine.hasBall) mine.hasBall = s_quiet.hasBall;
    if (!mine.playDepthBand) mine.playDepthBand = s_quiet.playDepthBand;
    if (!mine.opponentWithin) mine.opponentWithin = s_quiet.opponentWithin;
    if (!mine.inPenaltyAreaOf) mine.inPenaltyAreaOf = s_quiet.inPenaltyAreaOf;
    if (!mine.sideFlag) mine.sideFlag = s_quiet.sideFlag;
    if (!mine.restartFormation) mine.restartFormation = s_quiet.restartFormation;
    if (!mine.countInCone) mine.countInCone = s_quiet.countInCone;
    if (!mine.opponentPressure) mine.opponentPressure = s_quiet.opponentPressure;
    if (!mine.moveAngle) mine.moveAngle = s_quiet.moveAngle;
    if (!mine.countPlayersNear) mine.countPlayersNear = s_quiet.countPlayersNear;
    if (!mine.inDefenceZone) mine.inDefenceZone = s_quiet.inDefenceZone;
    if (!mine.playInDefenceBand3) mine.playInDefenceBand3 = s_quiet.playInDefenceBand3;
    if (!mine.countBehind) mine.countBehind = s_quiet.countBehind;
    if (!mine.keyPlayerOfSide) mine.keyPlayerOfSide = s_quiet.keyPlayerOfSide;
    if (!mine.findReceiver) mine.findReceiver = s_quiet.findReceiver;
    if (!mine.optionScan) mine.optionScan = s_quiet.optionScan;
    mtCpuAi = mine;
}

// The stand-in restart formation: the ten outfield places of a 4-4-2 in
// the half of the side that attacks +x.
static const int16_t s_shape442[10][2] = {
    {-8000, -5200}, {-8400, -1800}, {-8400, 1800}, {-8000, 5200},
    {-4200, -5600}, {-4600, -1900}, {-4600, 1900}, {-4200, 5600},
    {-1200, -900},  {-1500, 1400},
};

static void standRestartFormation()
{
    for (TeamTactics &t : g_teamTactics)
        for (int slot = 0; slot < 10; slot++) {
            t.restartShape[slot][0] = s_shape442[slot][0];
            t.restartShape[slot][1] = s_shape442[slot][1];
        }
}

void cpuRestartFormation() { mtCpuAi.restartFormation(); }

void cpuRestartShapePoint(int32_t id, float *x, float *z)
{
    *x = *z = 0.0f;
    if (id < 2 || id > 22 || id == 12)
        return;
    const int16_t *p = g_teamTactics[motPlayers[id].team & 1].restartShape[id <= 11 ? id - 2 : id - 13];
    *x = static_cast<float>(p[0]);
    *z = static_cast<float>(p[1]);
}
