// The help-bar presets of the front-end screens: which text stands beside
// buttons 5, 6, 11, 12, 13 and 15.  A preset is shown only when it differs
// from the one shown last, so a screen may ask for its preset every frame.
#include "prg/frontend/fe_services.h"

#include "prg/ui/screen/help_bar.h"

namespace {

constexpr int32_t kNone = -1;
constexpr int32_t kPresetNone = -1;   // nothing shown yet

// Buttons 5, 6, 11, 12, 13, 15 of presets 0-18; -1 leaves the slot empty.
const int32_t kPresets[FE_HELP_HIDE][6] = {
    {kNone, kNone, 0x6c0023, kNone, kNone, kNone},
    {kNone, kNone, kNone, 0x6c0029, kNone, kNone},
    {kNone, kNone, 0x6c0023, 0x6c0029, kNone, kNone},
    {0x6c003a, kNone, 0x6c0023, 0x6c0029, kNone, kNone},
    {kNone, 0x10015, 0x6c0023, 0x6c0029, kNone, 0x6c0030},
    {0x10016, 0x10015, 0x6c0023, 0x6c0029, kNone, 0x6c0030},
    {kNone, 0x50014, 0x6c0023, 0x6c0029, kNone, kNone},
    {kNone, 0x50013, 0x6c0023, 0x6c0029, kNone, kNone},
    {kNone, 0x6c0038, 0x6c0023, 0x6c0029, kNone, kNone},
    {0x6c003a, 0x6c004b, 0x6c0023, 0x6c004a, kNone, kNone},
    {kNone, 0x6c004b, 0x6c0023, 0x6c004a, kNone, kNone},
    {0x6c003a, 0x6c004b, 0x6c0023, 0x6c0029, kNone, kNone},
    {kNone, 0x6c004b, 0x6c0023, kNone, kNone, kNone},
    {0x6c003a, kNone, 0x6c0023, 0x6c0029, kNone, kNone},   // as preset 3
    {0x6c0044, kNone, 0x6c0023, 0x6c0029, kNone, kNone},
    {kNone, kNone, kNone, 0x6c0029, kNone, 0x6c0030},
    {0x6c003a, kNone, 0x6c0023, kNone, kNone, kNone},
    {0x3890029, 0x3890027, 0x6c0023, 0x6c0029, kNone, kNone},
    {kNone, kNone, kNone, 0x6c0028, kNone, kNone},
};

int32_t s_shown = kPresetNone;

}  // namespace

const int32_t *feHelpPresetIds(int32_t preset)
{
    return preset >= 0 && preset < FE_HELP_HIDE ? kPresets[preset] : nullptr;
}

void feSetHelpBarKind(int32_t preset)
{
    if (preset == s_shown)
        return;
    s_shown = preset;
    if (preset == FE_HELP_HIDE) {
        uiHelpBarHide();
    } else if (preset == FE_HELP_DESTROY) {
        uiHelpBarDestroy();
    } else if (const int32_t *ids = feHelpPresetIds(preset)) {
        // The bar takes them as buttons 11, 12, 5, 6, 15, 13.
        uiHelpBarSetSixIds(ids[2], ids[3], ids[0], ids[1], ids[5], ids[4]);
    }
}

int32_t feHelpBarKind() { return s_shown; }

void feHelpBarForget() { s_shown = kPresetNone; }
