// The in-match HUD's layouts (hud_layouts.h): the 18 competition-logo
// layouts 0x10149-0x1015A of one design, and 0x1015B, the replay control
// panel's.
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/ui/gen_hud_layout.h"
#include "tools/mkdata/ui/hud_layouts.h"

namespace {

enum : uint32_t { LAY_LOGO_FIRST = 0x149, LAY_LOGO_COUNT = 18, LAY_REPLAY = 0x15b };

bool genHud(MkOut &out)
{
    std::string panel = hudLayoutText();
    for (uint32_t i = 0; i < LAY_LOGO_COUNT; i++)
        if (!hudLayAdd(out, LAY_LOGO_FIRST + i, panel))
            return false;
    return hudLayAdd(out, LAY_REPLAY, hudReplayPanelLayoutText());
}

}  // namespace

MKDATA_STEP("in-match HUD layouts", genHud);
