// Stand-in for the on-ball computer AI services of the actor update.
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
