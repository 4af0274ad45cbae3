// The game options screen: the automatic-save display option and two
// option-file actions run through the front end's save step.  From the
// options item's children 1 and 2 it runs the option file's save or load
// straight away and shows no rows; edit mode runs it as its option-file
// screen.
#include "prg/frontend/fe_options.h"

#include <cstring>

#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_resource.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

namespace {

// Texts 0 to 3 are the row labels. Values start at VALUE_SLOT + 1, since the OK row has none: row
// 1 has its value in text 4, its left arrow at box 11 and its right arrow at box 21.
enum : int32_t {
    ROWS = FE_OPTIONS_ROWS,
    SPRITES = 4,
    TEXTS = 7,
    VALUE_SLOT = 3,                  // + row: the value texts 4-6
    LAYOUT_FRONT_END = 0xf0101e0,    // member 15 of the language pack
    LAYOUT_OTHER = 0x101d3,
    SPRITE_BODY = 0,
    SPRITE_BAR = 1,
    SPRITE_PULSE = 2,
    SPRITE_FRAME = 3,
    BOX_LEFT = 10,                   // + row: the arrows' places
    BOX_RIGHT = 20,
    ROW_OK = 0,
    ROW_OPTION = 1,
    ROW_ACTION_A = 2,
    ROW_ACTION_B = 3,
    REDRAW_TEXTS = 1,
    REDRAW_ARROWS = 2,
    REDRAW_CURSOR = 4,
    REDRAW_VALUES = 8,
    COLOUR_ROW = 2,
    COLOUR_CURSOR = 3,
    COLOUR_MODE_PULSE = 1,
    PLAY_STOPPED = 0,
    PICTURE_MENU = 20169,
    TITLE = 0x30000,
    STEP_ROWS = 0,
    STEP_DIRECT = 1,
    STEP_DIRECT_RUN = 2,
    STEP_ACTION = 3,
    STEP_ACTION_RUN = 4,
    SEQ_CREATE = 0,
    SEQ_OPEN = 1,
    SEQ_RUN = 2,
    SEQ_CLOSE = 3,
    CHILD_SAVE = 1,
    CHILD_LOAD = 2,
};
constexpr uint32_t kLabel[ROWS] = {0x6c0019, 0x30016, 0x30017, 0x30018};
constexpr uint32_t kOptionText[2] = {0x6c000f, 0x6c000e};
constexpr uint32_t kActionText[2] = {0x30013, 0x30014};
constexpr uint32_t kTicker[ROWS] = {0xcb0012, 0xcb000a, 0xcb0005, 0xcb0006};

// feOptionsReset() clears this with memset, so it must hold plain data and nothing with a
// constructor.
struct OptionsScreen {
    FeOptionsState s;
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *texts[TEXTS];
    uint32_t redraw;
};
OptionsScreen s_opt;

FeOptionsState &st() { return s_opt.s; }

bool editMode() { return gameSettings.matchType == FE_MATCH_TYPE_EDIT; }
// Edit mode counts as outside the front end even when the system mode is the select one; it then
// takes the other layout and ignores the menu's child.
bool frontEnd() { return sysModeGet(0) == SYS_MODE_SELECT && !editMode(); }
bool directChild() { return frontEnd() && (g_feMainMenu.child == CHILD_SAVE || g_feMainMenu.child == CHILD_LOAD); }

uint8_t optionByte()
{
    const uint8_t *d = optDisplayOptions();
    // Without option data the option reads as 0.
    return d ? d[FE_DISPLAY_OPTION_BYTE] : 0;
}

// Row 1's value into the display option; a change marks the option data.
void storeOption()
{
    FeValueRow &r = st().rows[ROW_OPTION];
    // The row counts as committed even if there is no option data to write to. An equal byte
    // returns early, so the data is not marked as changed for nothing.
    r.committed = r.working;
    uint8_t *d = optDisplayOptions();
    if (!d || d[FE_DISPLAY_OPTION_BYTE] == uint8_t(r.working))
        return;
    d[FE_DISPLAY_OPTION_BYTE] = uint8_t(r.working);
    savMarkOptionsChanged(SAV_CHANGED_OPTIONS);
}

// Requests add up until feOptionsRedraw() takes them, so several in one frame cost one redraw.
void redraw(uint32_t bits) { s_opt.redraw |= bits; }

void showSprites(uint8_t on)
{
    for (UiSprite *s : s_opt.sprites)
        uiwShow(s, on);
}

void feOptionsCreate()
{
    uint32_t id = frontEnd() ? feLanguageId(LAYOUT_FRONT_END) : uint32_t(LAYOUT_OTHER);
    if (UiLayout *layout = uiwLayoutFind(id)) {
        s_opt.sprites[SPRITE_BODY] = uiwSpriteNew(layout, SPRITE_BODY, 0, UI_SPRITE_PLAYING, 0, 1);
        s_opt.sprites[SPRITE_FRAME] = uiwSpriteNew(layout, SPRITE_FRAME, 0, UI_SPRITE_PLAYING, 0, 1);
        // The bar and the pulse are made stopped because feOptionsCursor() picks their frame by
        // row.
        s_opt.sprites[SPRITE_BAR] = uiwSpriteNew(layout, SPRITE_BAR, 0, PLAY_STOPPED, 0, 1);
        s_opt.sprites[SPRITE_PULSE] = uiwSpriteNew(layout, SPRITE_PULSE, 0, PLAY_STOPPED, 0, 1);
        uiwSpriteColorMode(s_opt.sprites[SPRITE_PULSE], COLOUR_MODE_PULSE);
    }
    feIconSlotCreate(0, 0);
    feIconSlotCreate(1, 1);
    // A direct save or load has no rows to show. Returning before redraw() also means the texts
    // are never attached.
    if (directChild()) {
        showSprites(0);
        return;
    }
    feSetHelpBarKind(FE_HELP_MENU);
    redraw(REDRAW_TEXTS | REDRAW_ARROWS | REDRAW_CURSOR);
}

void feOptionsTexts()
{
    // The mask keeps the index inside the two-entry table whatever the stored byte was.
    uiwTextSetMsgFit(s_opt.texts[VALUE_SLOT + ROW_OPTION], kOptionText[st().rows[ROW_OPTION].working & 1]);
    uiwTextSetMsgFit(s_opt.texts[VALUE_SLOT + ROW_ACTION_A], kActionText[0]);
    uiwTextSetMsgFit(s_opt.texts[VALUE_SLOT + ROW_ACTION_B], kActionText[1]);
}

// The arrows beside row 1's value while the cursor is on it.
void feOptionsArrows()
{
    bool arrows = st().cursor == ROW_OPTION && s_opt.sprites[SPRITE_BODY];
    if (arrows) {
        feIconSlotPlaceAtBox(0, s_opt.sprites[SPRITE_BODY], BOX_LEFT + ROW_OPTION);
        feIconSlotPlaceAtBox(1, s_opt.sprites[SPRITE_BODY], BOX_RIGHT + ROW_OPTION);
    }
    feIconSlotShow(0, arrows ? 1 : 0);
    feIconSlotShow(1, arrows ? 1 : 0);
}

void feOptionsCursor()
{
    int32_t c = st().cursor;
    uiwSetFrame(s_opt.sprites[SPRITE_BAR], c);
    uiwSetFrame(s_opt.sprites[SPRITE_PULSE], c);
    // The arrows depend on the cursor's row, so a cursor redraw brings them along.
    feOptionsArrows();
    for (int32_t r = 0; r < ROWS; r++) {
        uint32_t colour = uiwColorValue(r == c ? COLOUR_CURSOR : COLOUR_ROW);
        uiwTextColor(s_opt.texts[r], colour);
        // Row 0 has to be left out: VALUE_SLOT + 0 is text 3, the label of the last row, which
        // would be given the OK row's colour.
        if (r >= ROW_OPTION)
            uiwTextColor(s_opt.texts[VALUE_SLOT + r], colour);
    }
    feTicker(int32_t(kTicker[c]));
}

void feOptionsRedraw()
{
    uint32_t bits = s_opt.redraw;
    s_opt.redraw = 0;
    // The texts are attached once; a later request finds texts[0] set and leaves them be.
    if ((bits & REDRAW_TEXTS) && s_opt.sprites[SPRITE_BODY] && !s_opt.texts[0]) {
        for (int32_t t = 0; t < TEXTS; t++)
            s_opt.texts[t] = uiSpriteAttachText(s_opt.sprites[SPRITE_BODY], t, "");
        for (int32_t r = 0; r < ROWS; r++)
            uiwTextSetMsgFit(s_opt.texts[r], kLabel[r]);
        feOptionsTexts();
    }
    // Comes before the cursor's part, which shows the arrows again if the cursor is on row 1.
    if (bits & REDRAW_ARROWS) {
        feIconSlotShow(0, 0);
        feIconSlotShow(1, 0);
    }
    if (bits & REDRAW_CURSOR)
        feOptionsCursor();
    if (bits & REDRAW_VALUES)
        feOptionsTexts();
    if (st().step == STEP_ROWS) {
        uint8_t pulse[4];
        uiGetPulseColor(pulse);
        uiwSpriteColor(s_opt.sprites[SPRITE_PULSE], pulse);
    }
}

int32_t rowsInput()
{
    FeOptionsState &s = st();
    // Kept because the list input works on the rows themselves; comparing afterwards tells whether
    // the value really moved, and thus whether to sound and redraw.
    int32_t before = s.rows[ROW_OPTION].working;
    switch (feValueListInput(&s.cursor, ROW_OK, ROWS - 1, s.rows, ROWS)) {
    case 1:
        // Cancel closes the screen from the OK row and restores the value last committed. From
        // another row it first returns to OK, keeping the edit.
        if (s.cursor == ROW_OK) {
            s.rows[ROW_OPTION].working = s.rows[ROW_OPTION].committed;
            return 1;
        }
        s.cursor = ROW_OK;
        redraw(REDRAW_CURSOR);
        return 0;
    case 2:
        switch (s.cursor) {
        case ROW_OK: storeOption(); return 2;
        case ROW_OPTION:
            s.cursor = ROW_OK;
            redraw(REDRAW_CURSOR);
            return 0;
        // Action A stores the option first, so it runs with the value on screen. Action B does
        // not, and an uncommitted edit is lost when the row is read again afterwards.
        case ROW_ACTION_A: storeOption(); [[fallthrough]];
        default: s.step = STEP_ACTION; return 0;
        }
    case 3:
    case 4: redraw(REDRAW_CURSOR); return 0;
    case 5:
    case 6:
        if (s.cursor == ROW_OPTION && s.rows[ROW_OPTION].working != before) {
            sndPlay(SD_SELECT_02);
            redraw(REDRAW_VALUES);
        }
        return 0;
    default: return 0;
    }
}

int32_t feOptionsInput()
{
    FeOptionsState &s = st();
    // Returns 1 or 2 when the screen should close, 0 to go on. Each pair of steps sets g_feSaveOp
    // in one frame and drives feSaveStep() from the next until it reports done.
    switch (s.step) {
    case STEP_ROWS: return rowsInput();
    case STEP_DIRECT:
        g_feSaveOp = g_feMainMenu.child == CHILD_SAVE ? FE_OP_OPTIONS_SAVE : FE_OP_OPTIONS_LOAD;
        s.step = STEP_DIRECT_RUN;
        return 0;
    case STEP_DIRECT_RUN:
        if (!feSaveStep())
            return 0;
        g_feSaveOp = 0;
        return 1;
    case STEP_ACTION:
        showSprites(0);
        feIconSlotShow(0, 0);
        feIconSlotShow(1, 0);
        feSetHelpBarKind(FE_HELP_HIDE);
        // The cursor still tells which action was chosen, as rowsInput() does not run until the
        // action has ended.
        g_feSaveOp = s.cursor == ROW_ACTION_A ? FE_OP_OPTIONS_ACTION_A : FE_OP_OPTIONS_ACTION_B;
        s.step = STEP_ACTION_RUN;
        return 0;
    default:
        // A refused start (operation 43 has no action) counts as nothing
        // done: the row shows the stored value again either way.
        if (!feSaveStep())
            return 0;
        g_feSaveOp = 0;
        showSprites(1);
        // Both values come from the option data again, so the row shows what it holds after the
        // action and nothing is left to undo.
        s.rows[ROW_OPTION].committed = s.rows[ROW_OPTION].working = optionByte();
        redraw(REDRAW_VALUES | REDRAW_CURSOR);
        s.step = STEP_ROWS;
        return 0;
    }
}

void feOptionsDestroy()
{
    for (UiSprite *&s : s_opt.sprites)
        s = uiwSpriteFree(s);   // with their texts
    // The pointers died with their sprites. Null in texts[0] is also what lets feOptionsRedraw()
    // attach them next time.
    std::memset(s_opt.texts, 0, sizeof s_opt.texts);
    feTicker(1);
    feIconSlotsFree();
}

// One step a frame; 1 once closed.
int32_t feOptionsClosing()
{
    FeOptionsState &s = st();
    switch (s.closeStep) {
    case 0:
        feTicker(0);
        // Edit mode skips the save here and the cover below, so its closing takes three calls;
        // otherwise each step waits for its helper to finish.
        if (!editMode() && !feOptionSaveStep(0))
            return 0;
        s.closeStep = 1;
        return 0;
    case 1:
        if (!editMode() && !uiCoverScreen(PICTURE_MENU))
            return 0;
        feOptionsDestroy();
        s.closeStep = 2;
        return 0;
    default:
        s.closeStep = 0;
        return 1;
    }
}

}  // namespace

void feOptionsReset()
{
    // Freed before the memset, which would otherwise lose the pointers.
    for (UiSprite *&s : s_opt.sprites)
        s = uiwSpriteFree(s);
    std::memset(&s_opt, 0, sizeof s_opt);
    FeValueRow &r = st().rows[ROW_OPTION];
    // Folds any nonzero byte to 1, the row's maximum: a stored 5 becomes 1.
    r.committed = r.working = int16_t(optionByte() ? 1 : 0);
    r.maximum = 1;
    r.wrap = 1;
    if (directChild()) {
        st().step = STEP_DIRECT;
    } else {
        st().step = STEP_ROWS;
        feSetHeaderForMode(TITLE);
    }
}

int32_t feOptionsScreen()
{
    FeOptionsState &s = st();
    switch (s.seqStep) {
    case SEQ_CREATE:
        feOptionsReset();
        feOptionsCreate();
        feOptionsRedraw();
        // Set after feOptionsReset(), which clears seqStep with the rest. A direct child goes
        // straight to SEQ_RUN, with no uncovering.
        st().seqStep = directChild() ? SEQ_RUN : SEQ_OPEN;
        return 0;
    case SEQ_OPEN:
        feOptionsRedraw();
        if (uiUncoverScreen())
            s.seqStep = SEQ_RUN;
        return 0;
    case SEQ_RUN:
        // Drawn before the input is read, so a change made in this frame appears in the next.
        feOptionsRedraw();
        s.answer = feOptionsInput();
        if (s.answer == 1 || s.answer == 2)
            s.seqStep = SEQ_CLOSE;
        return 0;
    default:
        if (!feOptionsClosing())
            return 0;
        // The next call builds the screen anew.
        s.seqStep = SEQ_CREATE;
        if (!editMode())
            feMainMenuReset();
        return 1;
    }
}

// Both entry points drive the same s_opt, so they cannot run side by side.
int32_t feOptionFileScreen() { return feOptionsScreen(); }

const FeOptionsState &feOptionsState() { return s_opt.s; }
