// Stand-in for what the information panels read of the career engine's
// competition structure (listed in prg/game/match_standins.cpp): outside
// competition play there is no entry, so the table panels stay closed and
// the round captions blank.
#include <cstring>

#include "prg/entrance/ent_panel_local.h"

void scnCareerPanelsRead(ScnCareerPanels *out)
{
    std::memset(out, 0, sizeof *out);
    out->kind = 255;
    out->legs = 1;
    out->option = -1;
}
