// The save-data entry of the extras: one run of save operation 7 with
// controller 0 alone on the menus' side, then the list again, or the way out
// of the extras when the save system answers 4.
#include "prg/frontend/fe_extras_screens.h"

#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_services.h"

namespace {

enum : int32_t {
    SAVE_OP = 7,
    SIDE_ROW0 = -1,               // the side byte 255
    SIDE_OTHERS = 0,
    RESULT_LEAVE = 4,
    ANSWER_BACK = 1,
    ANSWER_LEAVE = 2,
};

int32_t s_step;

}  // namespace

int32_t feExtrasSaveStep()
{
    switch (s_step) {
    case 0: {
        g_feSaveOp = SAVE_OP;
        int8_t sides[FE_CONTROLLER_ROWS];
        for (int32_t r = 0; r < FE_CONTROLLER_ROWS; r++) {
            g_feControllers.rows[r].side = int8_t(r == 0 ? SIDE_ROW0 : SIDE_OTHERS);
            sides[r] = g_feControllers.rows[r].side;
        }
        feAssignControllers(sides);
        s_step = 1;
        return 0;
    }
    case 1:
        if (feSaveStep() == 1)
            s_step = 2;
        return 0;
    default:
        if (savOpRun() != 1)
            return 0;
        s_step = 0;
        return savGetResult() == RESULT_LEAVE ? ANSWER_LEAVE : ANSWER_BACK;
    }
}

void feExtrasSaveReset() { s_step = 0; }
