// Panel 7, the match settings: its five operations over the setting list.
#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/text/txt_charflags.h"

namespace {

// Runs the match settings list as a panel, from loading its rows to leaving for the next screen.
// The create step fills and builds the list, the run step turns each list event into redraw bits
// or a panel result, and the update step redraws by those bits. The close step waits until the
// screen is covered, then applies the rows and frees the list. g_feRedrawBits links run to update,
// and g_fePanelResult links run to close.
enum : int32_t {
    REDRAW_VALUES = 2,
    REDRAW_CURSOR = 4,
    ROW_STADIUM = 12,
    SPRITE_BAR_PULSE = 3,
    SPRITE_LONG_BAR_PULSE = 11,
    PICTURE_BACK = 20169,
    PICTURE_ON = 20199,
};
constexpr uint32_t kLockGlyphFirst = 0xee81be, kLockGlyphLast = 0xee81bf;

const uint32_t kLabels[FE_LIST_ROWS] = {
    0,       0x2000a, 0x20011, 0x200a9, 0x200aa, 0x20017,   0x20019,   0x200ab, 0x200ad, 0x20057,
    0x20054, 0x20007, 0x20022, 0x20021, 0x20056, 0x12c0030, 0x12c0031, 0x2002d, 0x200b0, 0x200b1,
};

SettingList &list() { return g_feSettingsList; }

void redraw(uint32_t bit) { g_feRedrawBits = feAddBits(g_feRedrawBits, bit); }

// The last argument is the stadium row's place in the visible window: with row 5 on top it is 12 -
// 5 = 7.
void previewUpdate()
{
    SettingList &l = list();
    if (l.cursor == ROW_STADIUM)
        feListPreview(l.sprites, &l, l.rows[ROW_STADIUM].working, FE_PREVIEW_SHOW, ROW_STADIUM - int32_t(l.firstVisible));
    else
        feListPreview(l.sprites, &l, 0, FE_PREVIEW_HIDE, 0);
}

int32_t settingsCreate(int32_t)
{
    // The rows must hold the current options before the list is built on them.
    feMatchSettingsLoad();
    feListBuild(kLabels, &list());
    feTicker(1);
    fePanelUpdate(FE_PANEL_MATCH_SETTINGS);
    return 0;
}

int32_t settingsUpdate(int32_t)
{
    SettingList &l = list();
    // Texts, marks and preview are redone only after a change, while feListFrameEnd below runs on
    // every update.
    if (g_feRedrawBits & (REDRAW_VALUES | REDRAW_CURSOR)) {
        feMatchSettingsTicker();
        if (g_feRedrawBits & REDRAW_VALUES)
            feListValueTexts(feMatchSettingsValueTables(), &l);
        if (g_feRedrawBits & REDRAW_CURSOR)
            feListRefreshMarks(&l);
        feListArrows(&l);
        previewUpdate();
        feListLongName(&l);
        feListFitValues(&l);
    }
    feListFrameEnd(&l);
    g_feRedrawBits = 0;
    return 0;
}

int32_t settingsRun(int32_t)
{
    switch (feListInput(&list())) {
    case FE_LIST_BACK:
        g_fePanelResult = 1;
        return 1;
    case FE_LIST_DONE:
        g_fePanelResult = 2;
        return 2;
    case FE_LIST_UP:
    case FE_LIST_DOWN:
    case FE_LIST_CANCEL_ROW:
        redraw(REDRAW_CURSOR);
        return 0;
    case FE_LIST_LOWER:
        // The step may have landed on an excluded stadium, so the fix runs before the redraw and
        // skips on in the step's own direction.
        feStadiumRowFix(-1);
        redraw(REDRAW_VALUES);
        return 0;
    case FE_LIST_RAISE:
        feStadiumRowFix(1);
        redraw(REDRAW_VALUES);
        return 0;
    case FE_LIST_DECIDE_ROW:
        g_fePanelResult = 0;
        redraw(REDRAW_CURSOR);
        return 9;
    default:
        return 0;
    }
}

// Returns 0 and touches nothing until the screen is covered, so the list never vanishes in view; a
// return of 1 means it is gone.
int32_t settingsClose(int32_t)
{
    int32_t covered;
    if (g_fePanelResult == 1)
        covered = uiCoverScreen(PICTURE_BACK);
    else if (gameSettings.matchType == FE_MATCH_TYPE_SHOOTOUT)
        covered = uiLoadingEnd(0);
    else
        covered = uiCoverScreen(PICTURE_ON);
    if (!covered)
        return 0;
    SettingList &l = list();
    if (gameSettings.matchType == FE_MATCH_TYPE_SHOOTOUT)
        uiCharFlagsSet(-1, kLockGlyphFirst, kLockGlyphLast, 0);
    feListPreview(l.sprites, &l, 0, FE_PREVIEW_DESTROY, 0);
    // Applying needs the rows, so it precedes the destroy. After a back (result 1) the call
    // changes nothing.
    feMatchSettingsApply();
    feListDestroy(&l);
    return 1;
}

}  // namespace

// Filled by position, with close before run; these functions share one signature, so a swap would
// still compile.
const FePanelOps g_feSettingsPanelOps = {settingsCreate, settingsUpdate, fePanelOpenWhenUncovered, settingsClose,
                                         settingsRun};
