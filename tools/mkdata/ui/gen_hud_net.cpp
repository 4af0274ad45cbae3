// The network overlays' layout 0x1015C (hud_layouts.h).
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/ui/gen_hud_layout.h"
#include "tools/mkdata/ui/hud_layouts.h"

namespace {

enum : uint32_t { LAY_NETWORK = 0x15c };

bool genHudNet(MkOut &out) { return hudLayAdd(out, LAY_NETWORK, hudNetLayoutText()); }

}  // namespace

MKDATA_STEP("network overlays' layout", genHudNet);
