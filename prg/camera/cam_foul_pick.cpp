// The foul camera's preset pickers: the preset that frames the taker from
// in front of him, the preset chosen by the heading of the taker or the
// referee, and which presets look from far off.
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_stop.h"
#include "prg/camera/cam_stop_local.h"
#include "prg/match/record/match_random.h"

namespace {

constexpr uint16_t kRelAngle = 4096;

// Presets the heading pick never starts: the high and end views.
bool headingPickRefuses(uint8_t n)
{
    return n <= 4 || n == 6 || n == 10 || n == 11 || n == 14 || n == 15 || n == 19 || n == 21 || (n >= 24 && n <= 27);
}

// Group 1-4 of the taker's quarter and facing.
int32_t presetGroup(float x, float z, uint16_t f)
{
    if (x > 0.0f && z > 0.0f)
        return f > 0x3fff && f <= 0xc000 ? 3 : 1;
    if (x > 0.0f) {
        if (f > 0x0fff && f <= 0x7000)
            return 2;
        return f >= 0x8000 && f <= 0xb000 ? 3 : 1;
    }
    if (z > 0.0f)
        return f < 0x4000 || f > 0xc000 ? 1 : 3;
    if (f > 0x0fff && f <= 0x7000)
        return 4;
    return f > 0xcfff ? 1 : 3;
}

int32_t startByHeading(uint8_t actor)
{
    uint8_t order[CAM_PRESETS];
    camPresetsByRelAngle(actor, kRelAngle, order);
    uint8_t best = order[0];
    if (headingPickRefuses(best) || camPresetAngleRel(actor, best) > kRelAngle)
        return 0;
    camMatchStartPreset(best);
    return 1;
}

}  // namespace

int32_t camPresetIsWide(int32_t preset)
{
    return preset == 0 || preset == 3 || preset == 4 || preset == 10 || preset == 14 ? 0 : 1;
}

uint8_t camFoulPresetChoice()
{
    static const uint8_t kGroups[4][3] = {{7, 4, 17}, {18, 19, 11}, {5, 3, 13}, {18, 21, 15}};
    const PlayerObject &t = camStopActor(camStopTaker());
    uint8_t preset = kGroups[presetGroup(t.posX, t.posZ, t.facing) - 1][mtRandom(3)];
    return preset == camMatchGetMode() ? 0 : preset;
}

int32_t camFoulPresetByAngle()
{
    if (startByHeading(camStopTaker()))
        return 1;
    return startByHeading(0);
}
