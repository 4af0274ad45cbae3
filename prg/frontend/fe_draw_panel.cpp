// Panel 9, the competition draw: create (the draw from the settings and
// its screen), update, run (the draw's input), closing (the confirmed draw
// into the work record), and its sequencer.
#include "prg/frontend/fe_draw.h"

#include "prg/frontend/fe_draw_local.h"
#include "prg/frontend/fe_comp_local.h"
#include "prg/frontend/fe_services.h"
#include "prg/ui/screen/scr_loading.h"
#include "shell/shell_modes.h"

namespace {

enum : int32_t {
    REDRAW_SLOTS = 1,
    REDRAW_CURSOR = 2,
    PICTURE_BACK = 20169,
    RESULT_BACK = 1,
    RESULT_OK = 2,
};

int32_t s_step;

int32_t drawCreate(int32_t)
{
    feDrawInit();
    feDrawScreenBuild();
    feDrawHelpBar();
    g_feRedrawBits = feAddBits(g_feRedrawBits, REDRAW_SLOTS | REDRAW_CURSOR);
    return 0;
}

int32_t drawUpdate(int32_t)
{
    if (g_feRedrawBits & REDRAW_SLOTS)
        feDrawScreenSlots();
    if (g_feRedrawBits & REDRAW_CURSOR)
        feDrawScreenCursor();
    g_feRedrawBits = 0;
    return 0;
}

// The screen is drawn while the cover lifts.
int32_t drawOpening(int32_t n)
{
    drawUpdate(n);
    return fePanelOpenWhenUncovered(n);
}

int32_t drawRun(int32_t)
{
    int32_t r = feDrawRun();
    if (r == RESULT_BACK || r == RESULT_OK)
        g_fePanelResult = int8_t(r);
    return r;
}

int32_t drawClosing(int32_t)
{
    bool ok = g_fePanelResult == RESULT_OK;
    int32_t covered;
    if (!ok)
        covered = uiCoverScreen(PICTURE_BACK);
    else if (sysModeGet(0) == SYS_MODE_SELECT)
        covered = uiLoadingEndWithPicture(0, feBackgroundPicture());
    else
        covered = 1;
    if (!covered)
        return 0;
    if (ok)
        feDrawCommit();
    feDrawScreenFree();
    return 1;
}

}  // namespace

const FePanelOps g_feDrawPanelOps = {drawCreate, drawUpdate, drawOpening, drawClosing, drawRun};

int32_t feDrawPanel() { return fecomp::runPanel(FE_PANEL_DRAW, &s_step); }

void feDrawPanelReset()
{
    s_step = 0;
    g_feDraw = FeDrawState{};
}
