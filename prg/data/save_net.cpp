// The network defaults swap: network play runs on the default option data,
// and the player's own comes back afterwards.
#include <cstdio>
#include <cstring>
#include <memory>

#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/data/save_internal.h"

namespace {

// The player's option data while the defaults are in place.
std::unique_ptr<OptionData> s_kept;

}  // namespace

int32_t dbLoadNetworkDefaults()
{
    if (s_kept)
        return 1;
    OptionData *live = savOptionStorage();
    s_kept.reset(new OptionData);
    std::memcpy(s_kept.get(), live, sizeof *live);
    if (!optDataBuildDefaults(live)) {
        // Without a database there are no defaults to put in place: the
        // player's data stays, untouched.
        std::fprintf(stderr, "save: no database bound; network defaults not loaded\n");
        std::memcpy(live, s_kept.get(), sizeof *live);
        s_kept.reset();
        return 1;
    }
    OptionDataBody &d = live->s;
    const OptionDataBody &k = s_kept->s;
    std::memcpy(d.padConfig, k.padConfig, sizeof d.padConfig);
    std::memcpy(d.soundOptions, k.soundOptions, sizeof d.soundOptions);
    std::memcpy(d.displayOptions, k.displayOptions, sizeof d.displayOptions);
    return 1;
}

int32_t dbApplyPendingOptionData()
{
    if (!s_kept)
        return 1;
    std::memcpy(savOptionStorage(), s_kept.get(), sizeof(OptionData));
    s_kept.reset();
    return 1;
}

int32_t savNetworkDefaultsActive() { return s_kept != nullptr; }
