// Stand-in for the on-ball computer AI services of the actor update, and its
// restart formation: a 4-4-2 for both teams.
#include "prg/match/kickoff.h"
#include "prg/match/svc_actors.h"

static int32_t standHasBall(PlayerObject *) { return 0; }
static int32_t standDepthBand(int32_t) { return 0; }
static int32_t standOpponentWithin(PlayerObject *, int32_t) { return 0; }

static int32_t standInPenaltyAreaOf(const PlayerObject *, int32_t) { return 0; }
static int32_t standSideFlag(int32_t) { return 0; }

static const MtCpuAiService s_quiet = {standHasBall, standDepthBand, standOpponentWithin, standInPenaltyAreaOf,
                                       standSideFlag};
MtCpuAiService mtCpuAi = s_quiet;

void mtCpuAiServiceSet(const MtCpuAiService *svc)
{
    MtCpuAiService mine = svc ? *svc : s_quiet;
    if (!mine.hasBall) mine.hasBall = s_quiet.hasBall;
    if (!mine.playDepthBand) mine.playDepthBand = s_quiet.playDepthBand;
    if (!mine.opponentWithin) mine.opponentWithin = s_quiet.opponentWithin;
    if (!mine.inPenaltyAreaOf) mine.inPenaltyAreaOf = s_quiet.inPenaltyAreaOf;
    if (!mine.sideFlag) mine.sideFlag = s_quiet.sideFlag;
    mtCpuAi = mine;
}

// Line-up slots 1-11 of a 4-4-2 in the half of the side that attacks +x:
// keeper, four defenders, four midfielders, two forwards.
static const int16_t s_shape442[11][2] = {
    {-12600, 0},
    {-8000, -5200}, {-8400, -1800}, {-8400, 1800}, {-8000, 5200},
    {-4200, -5600}, {-4600, -1900}, {-4600, 1900}, {-4200, 5600},
    {-1200, -900},  {-1500, 1400},
};

static int16_t s_targets[2][11][2];

void cpuRestartFormation()
{
    for (auto &team : s_targets)
        for (int slot = 0; slot < 11; slot++) {
            team[slot][0] = s_shape442[slot][0];
            team[slot][1] = s_shape442[slot][1];
        }
}

static const int16_t *target(int32_t team, int32_t slot)
{
    int32_t i = slot >= 1 && slot <= 11 ? slot - 1 : 0;
    return s_targets[team == 1 ? 1 : 0][i];
}

int16_t cpuRestartTargetX(int32_t team, int32_t slot) { return target(team, slot)[0]; }
int16_t cpuRestartTargetZ(int32_t team, int32_t slot) { return target(team, slot)[1]; }
