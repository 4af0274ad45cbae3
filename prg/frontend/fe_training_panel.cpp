// Panel 8, the training settings: its five operations over the setting
// list, its ticker help and its sequencer.
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_comp_local.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/fe_training.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_loading.h"

namespace {

enum : int32_t {
    REDRAW_VALUES = 2,
    REDRAW_CURSOR = 4,
    SPRITE_BAR_PULSE = 3,
    SPRITE_LONG_BAR_PULSE = 11,
    PICTURE_BACK = 20169,
    PICTURE_ON = 1,
    HELP_BAR_TIME = 14,
    BALL_RANDOM = 7,
    // Rows of the match settings whose value texts this list shares.
    MATCH_ROW_LEVEL = 2,
    MATCH_ROW_OFF_ON = 5,
    MATCH_ROW_TIME_OF_DAY = 9,
    MATCH_ROW_LOOK = 10,
    MATCH_ROW_WEATHER = 11,
    MATCH_ROW_BALL = 15,
};
enum : uint32_t {
    HELP_HEADING = 0xc80026,
    HELP_RANDOM = 0xca0071,
    HELP_STADIUM = 0xca002e,
};

// Indexed by list row, like kHelp and the tables of valueTables. Entry 0 is 0, so row 0 has no
// label; its text comes from kOkRow instead.
const uint32_t kLabels[FE_LIST_ROWS] = {0,       0x20011, 0x20077, 0x20078, 0x20079,   0x2007a,  0x2007b,
                                        0x20057, 0x20054, 0x20007, 0x20022, 0x12c0030, 0x12c0031};
const uint32_t kOkRow[] = {0x200a3};
const uint32_t kSetting2[] = {0x2007c, 0x2007d};
const uint32_t kSetting4[] = {0x2007e, 0x2007f};
// The help of each row; rows 7-9 show the random help on their value 2.
const uint32_t kHelp[FE_TRN_ROWS] = {HELP_HEADING, 0xca0077, 0xca0046, 0xca0047, 0xca0048, 0xca0049, 0xca004a,
                                     0xca002b,     0xca002c, 0xca0070, HELP_STADIUM, 0xca0075, 0xca003f};

int32_t s_step;
FeListValueTable s_values[FE_LIST_ROWS];

SettingList &list() { return g_feTrainingList; }

// Rows 5 and 10 show their number and stadium name instead of a text.
const FeListValueTable *valueTables()
{
    // The shared texts are asked for on each call and copied with this list's own into s_values,
    // which is static so that the returned pointer outlives the call. The order of t must follow
    // the FE_TRN_ROW_ numbers.
    const uint32_t *const *m = feMatchSettingsValueTables();
    const FeListValueTable t[FE_TRN_ROWS] = {kOkRow,
                                             m[MATCH_ROW_LEVEL],
                                             m[MATCH_ROW_OFF_ON],
                                             m[MATCH_ROW_OFF_ON],
                                             kSetting2,
                                             nullptr,
                                             kSetting4,
                                             m[MATCH_ROW_TIME_OF_DAY],
                                             m[MATCH_ROW_LOOK],
                                             m[MATCH_ROW_WEATHER],
                                             nullptr,
                                             m[MATCH_ROW_BALL],
                                             m[MATCH_ROW_OFF_ON]};
    for (int32_t i = 0; i < FE_TRN_ROWS; i++)
        s_values[i] = t[i];
    return s_values;
}

// The message for a row, or 0 for a row outside 0-12. On row 8, value 2 gives the random help
// 0xca0071 and value 1 the row's own 0xca002c; on row 11 it is value 7 that counts as random.
uint32_t helpOf(int32_t row, int32_t value)
{
    if (row < 0 || row >= FE_TRN_ROWS)
        return 0;
    bool random = (row >= FE_TRN_ROW_TIME_OF_DAY && row <= FE_TRN_ROW_WEATHER && value == 2) ||
                  (row == FE_TRN_ROW_BALL && value == BALL_RANDOM) ||
                  (row == FE_TRN_ROW_STADIUM && value == FE_STADIUM_RANDOM_ENTRY);
    return random ? uint32_t(HELP_RANDOM) : kHelp[row];
}

void ticker()
{
    const SettingList &l = list();
    int32_t row = l.cursor;
    // The cursor is checked before it indexes the rows. A 0 from helpOf leaves the ticker
    // untouched, while the help bar below is set either way.
    if (uint32_t msg = helpOf(row, row >= 0 && row < FE_LIST_ROWS ? l.rows[row].working : 0))
        feTicker(int32_t(msg));
    feSetHelpBarKind(row == FE_TRN_ROW_TIME ? int32_t(HELP_BAR_TIME) : int32_t(FE_HELP_MENU));
}

void previewUpdate()
{
    SettingList &l = list();
    const int32_t row = FE_TRN_ROW_STADIUM;
    // The preview shows only while the cursor is on the stadium row. Its place is counted from the
    // first visible row: with firstVisible 4 it is 10 - 4 = 6.
    if (l.cursor == row)
        feListPreview(l.sprites, &l, l.rows[row].working, FE_PREVIEW_SHOW, row - int32_t(l.firstVisible));
    else
        feListPreview(l.sprites, &l, 0, FE_PREVIEW_HIDE, 0);
}

int32_t trainingCreate(int32_t)
{
    g_feSetupHooks.trainingPushSubMode(0, 0, 0, 0);
    feTrainingSettingsLoad();
    feListBuild(kLabels, &list());
    feTicker(1);
    // Both bits are raised so that the first trainingUpdate draws the texts, marks and preview
    // without waiting for input.
    g_feRedrawBits = feAddBits(g_feRedrawBits, REDRAW_VALUES | REDRAW_CURSOR);
    return 0;
}

int32_t trainingUpdate(int32_t)
{
    SettingList &l = list();
    // Either bit refreshes help, marks, arrows and preview, but the value texts are rewritten only
    // for REDRAW_VALUES; a plain cursor move can skip them.
    if (g_feRedrawBits & (REDRAW_VALUES | REDRAW_CURSOR)) {
        ticker();
        if (g_feRedrawBits & REDRAW_VALUES)
            feListValueTexts(valueTables(), &l);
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

int32_t trainingClosing(int32_t)
{
    bool cancelled = g_fePanelResult == 1;
    // Until the screen is covered this answers 0 and goes no further, so the tear-down below runs
    // once, behind the cover, on the call that answers 1.
    if (!uiCoverScreen(cancelled ? PICTURE_BACK : PICTURE_ON))
        return 0;
    SettingList &l = list();
    feListPreview(l.sprites, &l, 0, FE_PREVIEW_DESTROY, 0);
    feTrainingSettingsCommit();
    feListDestroy(&l);
    // Only a cancel undoes the push of trainingCreate, and only after the commit has put the
    // loaded rows back; an OK leaves the pushed sub-mode in force.
    if (cancelled)
        g_feSetupHooks.trainingPopSubMode();
    feTicker(0);
    feIconSlotsFree();
    return 1;
}

}  // namespace

const FePanelOps g_feTrainingPanelOps = {trainingCreate, trainingUpdate, fePanelOpenWhenUncovered, trainingClosing,
                                         feTrainingSettingsRun};

int32_t feTrainingSettingsPanel() { return fecomp::runPanel(FE_PANEL_TRAINING, &s_step); }

void feTrainingPanelReset() { s_step = 0; }
