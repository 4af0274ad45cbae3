// The boot reset of the match records, run once before the title: the
// records every match overwrites start from zero, with the few values the
// first match set-up expects already in place.
#include "prg/matchflow/matchflow.h"

#include <cstring>

#include "prg/ai/ai_scratch.h"
#include "prg/camera/cam_director.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/motion/motion.h"
#include "prg/scenes/phases.h"
#include "shell/shell_frame.h"

namespace {

enum : uint8_t {
    NO_TAKER = 255,
    OFFICIAL_LOOK = 2,
    CAMERA_KIND = 2,
    CPU_LEVEL = 2,          // game option 1's default
};
enum : uint32_t { DRILL_ALL = 0xffffffffu, DRILL_FIRST = 1u };

void sheetsReset()
{
    for (int side = 0; side < 2; side++) {
        std::memset(g_teamSheet[side].setPieceTakers, NO_TAKER, sizeof g_teamSheet[side].setPieceTakers);
        TeamTactics &t = g_teamTactics[side];
        TeamStrategySlot &active = t.slots[t.activeSlot <= 2 ? t.activeSlot : 0];
        std::memset(active.instr, 0, sizeof active.instr);
        std::memset(active.setting, 1, sizeof active.setting);
        // The first two bytes after the strategy slots.
        t.currentPosXZ[0] = t.currentPosXZ[1] = 0;
    }
}

}  // namespace

void mflGameDataReset()
{
    std::memset(&matchState, 0, sizeof matchState);
    std::memset(&gameSettings, 0, sizeof gameSettings);
    std::memset(&aiScratch, 0, sizeof aiScratch);
    motInstallDefaultSetTable();
    phsActorTableBuild();
    mtPhaseClear();

    sheetsReset();
    camUserChoiceSet(CAMERA_KIND, camState.swingSetting, camState.followed);
    gameSettings.officialLookByte = OFFICIAL_LOOK;
    matchSetup.sideFlag = 0;
    matchSetup.timeOfDay = 0;
    matchSetup.weather = 0;
    matchSetup.stadium = 0;
    matchSetup.cpuLevel = CPU_LEVEL;
    mtPadSlotsReset();

    matchState.drillMask[0] = DRILL_ALL;
    matchState.drillMask[1] = DRILL_FIRST;
    // The frame-rate set of the shell's mode, with its frames per second.
    mtFrameRateStart(sysGetFrameRateMode());
}
