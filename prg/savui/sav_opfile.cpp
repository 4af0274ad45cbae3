// The file each save operation reads or writes, for the folder list's
// "holds a save" marks.  The controller keeps its operation table to
// itself, so this follows its default bindings (save_ctrl.cpp, opsDefaults);
// an operation rebound with savOpBind is not seen here.  Once the
// controller answers the question itself this file goes.
#include <cstdio>

#include "prg/data/save_ctrl.h"
#include "prg/savui/sav_screen.h"

namespace {

// The kind an operation's file belongs to; SAV_KIND_OPTION for the option
// file, 0 for none.
int opKind(int32_t op)
{
    switch (op) {
    case 21: return SAV_KIND_REPLAY;
    case 28: return SAV_KIND_SIDE_PLANS;
    case 57: return SAV_KIND_CAREER;
    case 39: case 40: case 41: case 42: case 44: case 53: case 55: return SAV_KIND_OPTION;
    default: break;
    }
    if (op >= 1 && op <= 15)
        return op;
    if (op >= 16 && op <= 30)
        return op - 14;
    return 0;
}

}  // namespace

int32_t savScreenOpFile(int32_t op, char *out, uint32_t cap)
{
    int kind = opKind(op);
    if (!kind || !out || !cap)
        return 0;
    int n = kind == SAV_KIND_OPTION ? std::snprintf(out, cap, "option.sav") : std::snprintf(out, cap, "kind%02d.sav", kind);
    return n > 0 && uint32_t(n) < cap ? 1 : 0;
}
