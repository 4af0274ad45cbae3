// The graphics options screen: the choice record with its row handlers,
// the screen's objects and its steps from opening to the main menu.
#include "prg/frontend/fe_opt_graphics.h"

#include <cstdio>

#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "shell/dispmode.h"
#include "shell/shell_main.h"
#include "shell/shell_settings.h"
#include "snd/snd.h"

namespace {

// Texts 0 to 4 are the row labels and 5 to 8 the values of rows 1 to 4. The confirm row has no
// value.
enum : int32_t {
    ROW_CONFIRM = 0,
    ROW_DISPLAY = 1,
    ROW_SIZE = 2,
    ROW_QUALITY = 3,
    ROW_BRIGHTNESS = 4,
    LAYOUT = 0x50101e0,   // member 5 of the language pack
    ANIM_LIST = 0,
    ANIM_VALUES = 1,
    ANIM_BAR = 2,
    ANIM_PULSE = 3,
    SPRITES = 4,
    TEXTS = 9,
    SLOT_VALUE = 5,        // value of row r in slot 4 + r
    ICON_LEFT = 0,
    ICON_RIGHT = 1,
    HELP = 8,
    HEADER = 0x3870001,
    MSG_DISPLAY = 0x3870002,
    MSG_SIZE = 0x3870003,
    MSG_QUALITY = 0x3870004,
    MSG_BRIGHTNESS = 0x3870006,
    MSG_WINDOW = 0x3870007,
    MSG_FULL_SCREEN = 0x3870008,
    MSG_QUALITY_HIGH = 0x3870009,
    MSG_QUALITY_MEDIUM = 0x387000a,
    MSG_QUALITY_LOW = 0x387000b,
    MSG_SAVED = 0x3870012,
    COLOUR_NORMAL = 2,
    COLOUR_CURRENT = 3,
    PICTURE_MENU = 20169,
    ACT_DEFAULTS = 8,
    DEFAULT_WIDTH = 800,
    DEFAULT_HEIGHT = 600,
    DEFAULT_QUALITY = 1,
    DEFAULT_BRIGHTNESS = 8,
    STEP_OPEN = 0,
    STEP_UNCOVER = 1,
    STEP_DRAW = 2,
    STEP_INPUT = 3,
    STEP_SAVING = 50,
    STEP_CLOSING = 100,
    STEP_COVER = 101,
};
constexpr float kSavedDepth = 100.0f;
const uint32_t kTickers[FE_GFX_ROWS] = {0xc80026, 0x387000d, 0x387000e, 0x387000f, 0x3870010};

struct GraphicsScreen {
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *texts[TEXTS];
    int32_t step;
    int32_t savedFrames;
    // The row whose ticker message was last sent; redraw() compares it with the cursor.
    int32_t tickerRow;
};
GraphicsScreen s_screen;

FeGraphicsChoice &rec() { return g_feGraphics; }

// Looks for an exact match of both sides. A size that is not in the list gives the fallback, so
// the caller decides what an unlisted size means.
int32_t modeIndexOf(int32_t w, int32_t h, int32_t fallback)
{
    for (int32_t i = 0; i < rec().modeCount; i++) {
        uint32_t mw, mh;
        sysDisplayModeAt(i, &mw, &mh);
        if (int32_t(mw) == w && int32_t(mh) == h)
            return i;
    }
    return fallback;
}

// Both limits are included. A step past them is refused, not clamped, and *v keeps its value: from
// 0 with dir -1 the new value is -1, below low, so the answer is 0.
int32_t stepWithin(int32_t *v, int32_t dir, int32_t low, int32_t high)
{
    int32_t n = *v + dir;
    if (n < low || n > high)
        return 0;
    *v = n;
    return 1;
}

// Copies the settings but not cursor, modeCount or modeIndex; whoever copies a size back must find
// modeIndex again.
void copyFive(FeGraphicsChoice *dst, const FeGraphicsChoice &src)
{
    dst->fullScreen = src.fullScreen;
    dst->width = src.width;
    dst->height = src.height;
    dst->quality = src.quality;
    dst->brightness = src.brightness;
}

// ------------------------------------------------------------- drawing

void setValue(int32_t row, const char *s) { uiwTextSet(s_screen.texts[SLOT_VALUE - 1 + row], s); }
// Rows 1 to 4 only. Row 0 would land on slot 4, the label of the brightness row.
void setValueMsg(int32_t row, uint32_t msg) { uiwTextSetMsgFit(s_screen.texts[SLOT_VALUE - 1 + row], msg); }

void valueTexts()
{
    const FeGraphicsChoice &g = rec();
    // Room enough for any two ints: 11 characters each, 3 between them and the end mark make 26.
    char s[32];
    setValueMsg(ROW_DISPLAY, g.fullScreen ? MSG_FULL_SCREEN : MSG_WINDOW);
    std::snprintf(s, sizeof s, "%d x %d", int(g.width), int(g.height));
    setValue(ROW_SIZE, s);
    const uint32_t quality[3] = {MSG_QUALITY_LOW, MSG_QUALITY_MEDIUM, MSG_QUALITY_HIGH};
    // A quality outside 0 to 2 is shown as low, which keeps the index inside the table.
    setValueMsg(ROW_QUALITY, quality[g.quality >= 0 && g.quality <= 2 ? g.quality : 0]);
    std::snprintf(s, sizeof s, "%d", int(g.brightness));
    setValue(ROW_BRIGHTNESS, s);
}

void arrows()
{
    const FeGraphicsChoice &g = rec();
    int32_t r = g.cursor;
    bool left = false, right = false;
    // An arrow is shown where a step that way would be accepted, matching the limits in
    // feGraphicsRowHandler(). The display row is a toggle, so both work. With three modes, index 2
    // gets the left arrow alone, as 2 + 1 is not below 3.
    switch (r) {
    case ROW_DISPLAY: left = right = true; break;
    case ROW_SIZE: left = g.modeIndex > 0; right = g.modeIndex + 1 < g.modeCount; break;
    case ROW_QUALITY: left = g.quality > 0; right = g.quality < FE_GFX_QUALITY_MAX; break;
    case ROW_BRIGHTNESS: left = g.brightness > 0; right = g.brightness < FE_GFX_BRIGHTNESS_MAX; break;
    default: break;
    }
    // Boxes 0 to 3 are the left arrows and 4 to 7 the right ones: row 1 uses 0 and 4, row 4 uses 3
    // and 7.
    if (r != ROW_CONFIRM && s_screen.sprites[ANIM_VALUES]) {
        feIconSlotPlaceAtBox(ICON_LEFT, s_screen.sprites[ANIM_VALUES], r - 1);
        feIconSlotPlaceAtBox(ICON_RIGHT, s_screen.sprites[ANIM_VALUES], r + 3);
    }
    feIconSlotShow(ICON_LEFT, left ? 1 : 0);
    feIconSlotShow(ICON_RIGHT, right ? 1 : 0);
}

void redraw()
{
    const FeGraphicsChoice &g = rec();
    for (int32_t r = 0; r < FE_GFX_ROWS; r++) {
        uint32_t c = uiwColorValue(r == g.cursor ? COLOUR_CURRENT : COLOUR_NORMAL);
        uiwTextColor(s_screen.texts[r], c);
        if (r != ROW_CONFIRM)
            uiwTextColor(s_screen.texts[SLOT_VALUE - 1 + r], c);
    }
    uiwSetFrame(s_screen.sprites[ANIM_BAR], g.cursor);
    uiwSetFrame(s_screen.sprites[ANIM_PULSE], g.cursor);
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    uiwSpriteColor(s_screen.sprites[ANIM_PULSE], pulse);
    arrows();
    // redraw() runs each frame of the input step, but the message is sent when the row changes,
    // not over and over.
    if (s_screen.tickerRow != g.cursor) {
        s_screen.tickerRow = g.cursor;
        feTicker(int32_t(kTickers[g.cursor]));
        feTicker(1);
    }
}

void objectsCreate()
{
    UiLayout *layout = uiwLayoutFind(feLanguageId(LAYOUT));
    for (int32_t a = 0; layout && a < SPRITES; a++)
        s_screen.sprites[a] = uiwSpriteNew(layout, a, 0, 0, 0, 1);
    uiwSpriteColorMode(s_screen.sprites[ANIM_PULSE], 1);
    UiSprite *list = s_screen.sprites[ANIM_LIST], *values = s_screen.sprites[ANIM_VALUES];
    s_screen.texts[0] = list ? uiwAttachMsgText(list, 0) : nullptr;
    const uint32_t labels[4] = {MSG_DISPLAY, MSG_SIZE, MSG_QUALITY, MSG_BRIGHTNESS};
    for (int32_t r = 1; r < FE_GFX_ROWS; r++) {
        s_screen.texts[r] = list ? uiSpriteAttachText(list, r, "") : nullptr;
        uiwTextSetMsgFit(s_screen.texts[r], labels[r - 1]);
        s_screen.texts[SLOT_VALUE - 1 + r] = values ? uiSpriteAttachText(values, SLOT_VALUE - 1 + r, "") : nullptr;
    }
    feIconSlotCreate(ICON_LEFT, 0);
    feIconSlotCreate(ICON_RIGHT, 1);
    // Reads the choice record, so feGraphicsChoiceOpen() must have filled it before the objects
    // are made.
    valueTexts();
    // Matches no row, so the first redraw() sends the ticker message.
    s_screen.tickerRow = -1;
    feSetHelpBarKind(HELP);
    feSetHeaderForMode(HEADER);
}

void objectsFree()
{
    for (UiSprite *&s : s_screen.sprites)
        s = uiwSpriteFree(s);   // with their texts
    for (UiSpriteAttach *&t : s_screen.texts)
        t = nullptr;
    feIconSlotFree(ICON_LEFT);
    feIconSlotFree(ICON_RIGHT);
}

void closeStep()
{
    GraphicsScreen &s = s_screen;
    // Once the option save is done the step moves on, so later frames wait for the cover alone and
    // do not run the save again.
    if (s.step == STEP_CLOSING) {
        if (!g_feModeHooks.optionSaveStep())
            return;
        s.step = STEP_COVER;
    }
    if (!uiCoverScreen(PICTURE_MENU))
        return;
    feTicker(0);
    objectsFree();
    // Leaves the screen ready to open from the start on the next call.
    s.step = STEP_OPEN;
    feMainMenuReset();
}

}  // namespace

FeGraphicsChoice g_feGraphics;
// The settings as they were on opening: cancel copies them back, and feGraphicsChanged() compares
// against them.
FeGraphicsChoice g_feGraphicsEntry;

void feGraphicsChoiceOpen()
{
    FeGraphicsChoice &g = rec();
    float w, h;
    sysDisplaySizeGet(&w, &h);
    g.fullScreen = sysIsFullScreen();
    g.width = int32_t(w);
    g.height = int32_t(h);
    g.quality = sysQualityGet();
    g.brightness = sysBrightnessGet();
    g.modeCount = sysDisplayModeCount();
    // A current size that is not in the list starts at index 0 while width and height stay as they
    // are, so the first step to the right picks mode 1.
    g.modeIndex = modeIndexOf(g.width, g.height, 0);
    g.cursor = 0;
    g_feGraphicsEntry = FeGraphicsChoice{};
    copyFive(&g_feGraphicsEntry, g);
}

// Returns 1 when the value changed, which feGraphicsInput() takes as its cue for the sound.
int32_t feGraphicsRowHandler(int32_t row, int32_t dir)
{
    FeGraphicsChoice &g = rec();
    switch (row) {
    case ROW_DISPLAY:
        // With two states the direction does not matter: left and right both flip it.
        g.fullScreen = g.fullScreen ? 0 : 1;
        return 1;
    case ROW_SIZE: {
        // With an empty list the upper limit is -1 and each step is refused, so sysDisplayModeAt()
        // is not asked for a mode that is not there.
        if (!stepWithin(&g.modeIndex, dir, 0, g.modeCount - 1))
            return 0;
        uint32_t w, h;
        sysDisplayModeAt(g.modeIndex, &w, &h);
        g.width = int32_t(w);
        g.height = int32_t(h);
        return 1;
    }
    case ROW_QUALITY: return stepWithin(&g.quality, dir, 0, FE_GFX_QUALITY_MAX);
    case ROW_BRIGHTNESS: return stepWithin(&g.brightness, dir, 0, FE_GFX_BRIGHTNESS_MAX);
    default: return sysReturnZero();   // the confirm row has nothing to change
    }
}

// modeIndex is not compared: width and height decide, so stepping away and back to the same size
// counts as no change.
int32_t feGraphicsChanged()
{
    const FeGraphicsChoice &g = rec(), &e = g_feGraphicsEntry;
    return g.fullScreen != e.fullScreen || g.width != e.width || g.height != e.height || g.quality != e.quality ||
           g.brightness != e.brightness;
}

void feGraphicsDefaults()
{
    FeGraphicsChoice &g = rec();
    g.fullScreen = 1;
    g.width = DEFAULT_WIDTH;
    g.height = DEFAULT_HEIGHT;
    g.quality = DEFAULT_QUALITY;
    g.brightness = DEFAULT_BRIGHTNESS;
    // If the default size is not in the list, the index stays where it was while width and height
    // still take the defaults.
    g.modeIndex = modeIndexOf(DEFAULT_WIDTH, DEFAULT_HEIGHT, g.modeIndex);
}

// Brightness is left out because feGraphicsInput() has already sent it to the system on each
// change.
void feGraphicsApply()
{
    const FeGraphicsChoice &g = rec();
    sysFullScreenSet(g.fullScreen);
    sysDisplayModeApply(uint32_t(g.width), uint32_t(g.height));
    sysQualitySet(g.quality);
}

int32_t feGraphicsInput(int32_t c)
{
    FeGraphicsChoice &g = rec();
    int32_t move = g_feInput.listMove[c], action = g_feInput.action[c];
    if (move & FE_MOVE_UP) {
        // Wraps at both ends: up from the confirm row goes to the last row, and down from there
        // comes back to 0.
        g.cursor = g.cursor == 0 ? FE_GFX_ROWS - 1 : g.cursor - 1;
        sndPlay(SD_SELECT_01);
    } else if (move & FE_MOVE_DOWN) {
        g.cursor = g.cursor == FE_GFX_ROWS - 1 ? 0 : g.cursor + 1;
        sndPlay(SD_SELECT_01);
    } else if (move & (FE_MOVE_LEFT | FE_MOVE_RIGHT)) {
        if (feGraphicsRowHandler(g.cursor, (move & FE_MOVE_LEFT) ? -1 : 1))
            sndPlay(SD_SELECT_02);
        // Takes effect at once, so the player sees it while stepping. The other settings wait for
        // the confirm row.
        sysBrightnessSet(g.brightness);
    }
    if (action == FE_ACT_DECIDE) {
        // Deciding on a setting's row merely moves the cursor to the confirm row; a second press
        // there accepts.
        if (g.cursor != ROW_CONFIRM) {
            g.cursor = ROW_CONFIRM;
            return 0;
        }
        sndPlay(SD_DECIDE);
        if (feGraphicsChanged())
            feGraphicsApply();
        return 2;
    }
    if (action == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        // Puts back the settings from opening. The mode index is not among those copied and is
        // looked up again, and the brightness must be sent back because it was already in force.
        copyFive(&g, g_feGraphicsEntry);
        g.modeIndex = modeIndexOf(g.width, g.height, 0);
        sysBrightnessSet(g.brightness);
        return 1;
    }
    // Fills in the defaults and stays on the screen. Apart from the brightness they reach the
    // system when the player confirms, and cancel still undoes them.
    if (action == ACT_DEFAULTS) {
        sndPlay(SD_DECIDE);
        feGraphicsDefaults();
        sysBrightnessSet(g.brightness);
    }
    return 0;
}

void feGraphicsOptionsScreen()
{
    GraphicsScreen &s = s_screen;
    switch (s.step) {
    case STEP_OPEN:
        feGraphicsChoiceOpen();
        objectsCreate();
        s.step = STEP_UNCOVER;
        return;
    case STEP_UNCOVER:
        if (uiUncoverScreen())
            s.step = STEP_DRAW;
        return;
    case STEP_DRAW:
        redraw();
        s.step = STEP_INPUT;
        return;
    case STEP_INPUT: {
        int32_t answer = feGraphicsInput(0);
        valueTexts();
        redraw();
        // Written on each input frame, so it reads 0 until the player answers, then 1 for cancel
        // or 2 for confirm.
        g_fePanelResult = int8_t(answer);
        if (answer == 1 || answer == 2) {
            s.savedFrames = 0;
            // The opening settings are not updated on confirm, so a confirmed change still shows
            // here and leads to the saved window. After a cancel the two records agree and the
            // screen closes directly.
            s.step = feGraphicsChanged() ? STEP_SAVING : STEP_CLOSING;
        }
        return;
    }
    case STEP_SAVING:
        if (feOptSavedWindowStep(&s.savedFrames))
            s.step = STEP_CLOSING;
        return;
    // Takes both STEP_CLOSING and STEP_COVER, which closeStep() tells apart.
    default:
        closeStep();
        return;
    }
}

// Tears everything down at once from any step, without saving or covering, and forgets the choice
// and the opening settings.
void feGraphicsReset()
{
    objectsFree();
    feOptWindowClose();
    s_screen = GraphicsScreen{};
    g_feGraphics = g_feGraphicsEntry = FeGraphicsChoice{};
}

int32_t feOptSavedWindowStep(int32_t *frames)
{
    int32_t &n = *frames;
    // The first call opens the window and saves the settings, so they must be applied before it.
    // The caller's counter has to be 0 at that point.
    if (n == 0) {
        feOptWindowOpen(MSG_SAVED, kSavedDepth);
        sysSettingsSave();
    }
    n++;
    feOptWindowUpdate();
    // The window is hidden one frame before it is closed. Were FE_GFX_SAVED_FRAMES 60, call 61
    // would hide it and call 62 would close it and return 1.
    if (n == FE_GFX_SAVED_FRAMES + 1)
        feOptWindowHide();
    if (n < FE_GFX_SAVED_FRAMES + 2)
        return 0;
    feOptWindowClose();
    // Back to 0, so the same counter can serve for another showing.
    n = 0;
    return 1;
}
