// The button configuration's screen and its runner: the panel with the
// top entries, the button list with each button's function, the settings
// rows that scroll, the controller picture, and the steps from building
// the screen to leaving it.
#include <cstring>

#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_opt_controls.h"
#include "prg/frontend/fe_opt_graphics.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_decode.h"
#include "fs/loader.h"
#include "input/pad.h"
#include "shell/shell_modes.h"

namespace {

// The SPR_ values are also the member numbers passed to uiwSpriteNew, so their order has to match
// the layout. STEP_BUILD and LEAVE_FINISH are both 0, so a zeroed s_screen starts by building and
// its leaving starts by storing.
enum : int32_t {
    LAYOUT_FRONT_END = 0x140101e0,   // member 20 of the language pack
    LAYOUT_OTHER = 0x20101df,        // member 2 of the controller-settings pack
    SPR_PANEL = 0,
    SPR_PICTURE = 1,
    SPR_TOP_CURSOR = 2,
    SPR_LIST_CURSOR = 3,
    SPR_ROWS = 4,
    SPR_ROW_CURSOR = 5,
    SPR_PICK = 6,
    SPR_PULSE = 7,                   // the pulsing copy of the cursor in use
    SPRITES = 8,
    SLOT_TITLE = 11,
    SLOT_PORT = 21,
    SLOT_SET = 22,
    SLOT_FUNCTION = 25,              // + list position
    SLOT_BUTTON = 40,                // + list position: the button's name
    SLOT_ROW_VALUE = 7,              // + row, on the rows sprite
    ROW_H = 20,
    ROWS_SHOWN = 4,
    BOX_SCROLL = 2,                  // on the panel: the scroll bar's track
    PULSE_TOP = 0,                   // frames of the pulsing cursor
    PULSE_LIST = 2,
    PULSE_ROWS = 10,
    ICON_LEFT = 0,
    ICON_RIGHT = 1,
    MSG_TITLE = 0x6f000e,
    MSG_SET_A = 0x50014,
    MSG_SET_B = 0x50013,
    HEADER = 0x50000,
    HELP_SET = 6,
    PICTURE_MENU = 20169,
    PICTURE_MATCH = 20199,
    PICTURE_FADE = 0,
    STEP_BUILD = 0,
    STEP_UNCOVER = 1,
    STEP_RUN = 2,
    STEP_LEAVE = 3,
    STEP_SAVE = 4,                   // the controller settings' save
    STEP_SAVE_RUN = 5,
    STEP_SAVE_BACK = 6,
    RESULT_LEAVE = 1,
    RESULT_SAVE = 11,
    OP_CONTROLLER_SAVE = 53,
    SAVE_LOADED = 4,
    LEAVE_FINISH = 0,
    LEAVE_SAVE = 1,
    LEAVE_COVER = 2,
};

// Indexed by the function number held in mapA or mapB, not by list position. Functions 4-7 carry
// the same messages in both sets; only 0-3 differ.
const uint32_t kFunctionA[8] = {0x50015, 0x50017, 0x50019, 0x50018, 0x50008, 0x50009, 0x5001f, 0x5001e};
const uint32_t kFunctionB[8] = {0x5001a, 0x5001b, 0x5001d, 0x5001c, 0x50008, 0x50009, 0x5001f, 0x5001e};
// The ids skip 0x640073 and 0x640077, which feButtonScreenCreate puts in for ports 0 and 1 when a
// whole group of four ports is present.
const uint32_t kPortLabel[8] = {0x640071, 0x640072, 0x640074, 0x640075, 0x640076, 0x640078, 0x640079, 0x64007a};
const uint32_t kRow0Values[5] = {0x5000e, 0x5000f, 0x50010, 0x50011, 0x50012};
const char *const kButtonNames[8] = {"B", "A", "Y", "X", "L1", "R1", "L2", "R2"};
constexpr float kScrollBarStep = 0.5f;   // the bar's position per row of scroll

// The text pointers refer to attachments on the panel and rows sprites and are valid only between
// create and destroy. The entries for rows 4 and 5, and the value of row 3, stay null.
struct ButtonScreen {
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *funcs[8];
    UiSpriteAttach *set;
    UiSpriteAttach *values[FE_BTN_SETTINGS];
    UiSpriteAttach *labels[FE_BTN_SETTINGS];
    // In the units of ROW_H, not in rows: it trails cfg().scroll * ROW_H while the rows slide.
    float shownScroll;
    int32_t frame;
    int32_t step;
    int32_t leaveStep;
    int32_t port;                    // the controller being configured
};
ButtonScreen s_screen;

FeButtonConfig &cfg() { return g_feButtons; }
bool inMode(int32_t m) { return sysModeGet(0) == m; }
UiSprite *spr(int32_t k) { return s_screen.sprites[k]; }

void setMsg(UiSpriteAttach *t, uint32_t msg) { uiwTextSetMsgFit(t, msg); }

// ------------------------------------------------------ display steps

void feButtonSetName() { setMsg(s_screen.set, cfg().shownSet ? MSG_SET_B : MSG_SET_A); }

// Goes from list position to function number to message: with set A shown and 3 stored at position
// 0, the first line gets kFunctionA[3], 0x50018. An entry outside 0-7 leaves the line's former
// text in place.
void feButtonFunctionTexts()
{
    const FeButtonConfig &b = cfg();
    const int32_t *map = b.shownSet ? b.mapB[b.port] : b.mapA[b.port];
    const uint32_t *names = b.shownSet ? kFunctionB : kFunctionA;
    for (int32_t j = 0; j < FE_BTN_LIST; j++)
        if (map[j] >= 0 && map[j] < 8)
            setMsg(s_screen.funcs[j], names[map[j]]);
}

// Row 3 has no value text; its setting shows only in the controller picture. Setting 0 at 1 and
// setting 3 at 1 select frame 1 + 2 * 1 = 3.
void feButtonSettingTexts()
{
    const FeButtonConfig &b = cfg();
    const uint8_t *v = b.settings[b.port];
    // A value above 4 would index past the five messages, so it falls back to the first.
    setMsg(s_screen.values[0], kRow0Values[v[0] < 5 ? v[0] : 0]);
    setMsg(s_screen.values[1], v[1] ? 0x5000f : 0x5000e);
    setMsg(s_screen.values[2], v[2] ? 0x6c000a : 0x6c000b);
    setMsg(s_screen.values[6], v[6] ? 0x50015 : 0x5000c);
    uiwSetFrame(spr(SPR_PICTURE), v[0] + 2 * v[3]);
}

// The mode decides which of the three cursors is visible, but all three frames are set, so a
// cursor is already in place when its mode comes back.
void feButtonCursor()
{
    const FeButtonConfig &b = cfg();
    uiwShow(spr(SPR_TOP_CURSOR), b.mode == 0);
    uiwShow(spr(SPR_LIST_CURSOR), b.mode == 1);
    uiwShow(spr(SPR_ROW_CURSOR), b.mode == 2);
    uiwSetFrame(spr(SPR_TOP_CURSOR), b.top);
    uiwSetFrame(spr(SPR_LIST_CURSOR), b.list);
    uiwSetFrame(spr(SPR_ROW_CURSOR), b.row);
    // One sprite pulses for all three cursors, its frames laid end to end: 0-1 for the top
    // entries, 2-9 for the list, then the rows from 10. List position 3 gives frame 5, row 6 gives
    // frame 16.
    int32_t pulse = b.mode == 0 ? PULSE_TOP + b.top : b.mode == 1 ? PULSE_LIST + b.list : PULSE_ROWS + b.row;
    uiwSetFrame(spr(SPR_PULSE), pulse);
}

// FE_BTN_NO_PICK (255) is no list position, so the frame is set only when a first button has been
// picked.
void feButtonPickMarker()
{
    const FeButtonConfig &b = cfg();
    uiwShow(spr(SPR_PICK), b.firstPick != FE_BTN_NO_PICK);
    if (b.firstPick != FE_BTN_NO_PICK)
        uiwSetFrame(spr(SPR_PICK), b.firstPick);
}

void feButtonPortArrows()
{
    // Counts the connected pads bit by bit; a mask of 0x05 gives 2 and shows both arrows. With one
    // pad or none there is no other port to switch to.
    uint32_t mask = padConnectedMask();
    int32_t ports = 0;
    for (int32_t p = 0; p < 8; p++)
        ports += (mask >> p) & 1;
    feIconSlotShow(ICON_LEFT, ports > 1);
    feIconSlotShow(ICON_RIGHT, ports > 1);
}

// The rows frame and its cursors slide towards the scroll: a quarter of a
// row a frame, and every fourth frame straight there.
void feButtonScroll()
{
    ButtonScreen &s = s_screen;
    float target = float(cfg().scroll * ROW_H);
    // From rest at 0 with the frame counter on a multiple of four, a scroll of one row shows 5,
    // 10, 15 and then 20. The counter never waits for a scroll, so a move that begins just before
    // a fourth frame jumps at once.
    if (++s.frame % 4 == 0) {
        s.shownScroll = target;
    } else {
        // The step is clamped to the distance left, so the slide cannot overshoot the target.
        float step = float(ROW_H) * 0.25f;
        float d = target - s.shownScroll;
        s.shownScroll += d > step ? step : d < -step ? -step : d;
    }
    // Rows outside the four shown are hidden.
    for (int32_t r = 0; r < FE_BTN_SETTINGS; r++) {
        // A row counts as shown while y lies between -10 and 70, that is, while at least about
        // half of it is inside the four-row window. At rest on scroll 3, rows 3-6 sit at 0, 20, 40
        // and 60 and are shown, and row 2 at -20 is hidden.
        float y = float(r * ROW_H) - s.shownScroll;
        uint8_t shown = y > -0.5f * float(ROW_H) && y < float(ROW_H) * (float(ROWS_SHOWN) - 0.5f) ? 1 : 0;
        uiwTextShow(s.labels[r], shown);
        uiwTextShow(s.values[r], shown);
    }
    const int32_t moving[3] = {SPR_ROWS, SPR_ROW_CURSOR, SPR_PULSE};
    for (int32_t k : moving) {
        // The pulsing cursor follows the rows only while it is on them.
        float y = k != SPR_PULSE || cfg().mode == 2 ? -s.shownScroll : 0.0f;
        float p[4] = {0, 0, 0, 0};
        // The position is read first so that only y changes; the other three components go back as
        // they were. The pulsing cursor returns to y 0 as soon as the mode leaves the rows.
        uiwSpriteGetPos(spr(k), p);
        uiwSpriteSetPos(spr(k), UiwPos{p[0], y, p[2], p[3]});
    }
    // The bar takes the target scroll, not the sliding value, so it moves ahead of the rows.
    // Scroll 3 puts it at 1.5.
    feScrollBarSetPos(float(cfg().scroll) * kScrollBarStep);
}

// Row 0 has one message per value, counted up from 0xcc0002, so value 4 gives 0xcc0006. The
// table's entries for rows 0 and 1 are not read, because those rows are handled before it.
void feButtonTicker()
{
    const FeButtonConfig &b = cfg();
    static const uint32_t rows[FE_BTN_SETTINGS] = {0, 0, 0xcc0008, 0xcc000d, 0, 0, 0xcc0009};
    uint32_t msg = 0;
    if (b.mode == 0)
        msg = b.top ? 0xcc0007 : 0xc80026;
    else if (b.mode == 1)
        msg = b.firstPick == FE_BTN_NO_PICK ? 0xcc0000 : 0xcc0001;
    else if (b.row == 0)
        msg = 0xcc0002 + b.settings[b.port][0];
    else if (b.row == 1)
        msg = b.settings[b.port][1] ? 0x50025 : 0x50026;
    else
        msg = rows[b.row];
    feTicker(int32_t(msg));
    feTicker(1);
}

// Redraws only what the refresh bits ask for, while arrows, scroll, warning and pulse colour run
// on each call. The ticker text depends on mode, cursor, pick and settings alike, so any bit
// renews it.
void feButtonConfigUpdate()
{
    FeButtonConfig &b = cfg();
    if (b.refresh & FE_BTN_REFRESH_SETTINGS)
        feButtonSettingTexts();
    if (b.refresh & FE_BTN_REFRESH_CURSOR)
        feButtonCursor();
    if (b.refresh & FE_BTN_REFRESH_SET) {
        feButtonSetName();
        feButtonFunctionTexts();
    }
    if (b.refresh & FE_BTN_REFRESH_PICK) {
        feButtonPickMarker();
        feButtonFunctionTexts();
    }
    if (b.refresh)
        feButtonTicker();
    feButtonPortArrows();
    feButtonScroll();
    feButtonWarning(2);
    // The whole mask is cleared after the drawing, so a bit has to be set before this call to take
    // effect; one raised by a step inside it would be lost.
    b.refresh = 0;
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    uiwSpriteColor(spr(SPR_PULSE), pulse);
}

// -------------------------------------------------------------- objects

// The settings rows' scroll bar in the panel's box, its thumb the share of
// the rows shown among the row places.
void scrollBarCreate(const UiSprite *panel)
{
    float box[4] = {0, 0, 0, 0};
    uiwBoxRect(panel, box, BOX_SCROLL);
    // A box without height gives no track to place a thumb on, so no bar is created.
    if (box[3] <= 0)
        return;
    float depth = uiSpriteGetBoxDepth(panel, BOX_SCROLL);
    // The thumb gets 4/7 of the track: a box 70 high gives a thumb of 40.
    feScrollBarCreate(box[0], box[1], depth, 0, box[3], box[3] * float(ROWS_SHOWN) / float(FE_BTN_SETTINGS));
}

// Reads the port and the shown set from g_feButtons, so the reset and the load have to come first.
// The set, function and value texts are created empty and get their words from the next
// feButtonConfigUpdate.
void feButtonScreenCreate()
{
    ButtonScreen &s = s_screen;
    UiLayout *layout = uiwLayoutFind(inMode(SYS_MODE_SELECT) ? feLanguageId(LAYOUT_FRONT_END) : uint32_t(LAYOUT_OTHER));
    for (int32_t k = 0; layout && k < SPRITES; k++)
        s.sprites[k] = uiwSpriteNew(layout, k, 0, 0, 0, 1);
    uiwSpriteColorMode(spr(SPR_PULSE), 1);
    UiSprite *panel = spr(SPR_PANEL), *rows = spr(SPR_ROWS);
    if (panel) {
        uiwAttachMsgText(panel, 0);
        uiwAttachMsgText(panel, 1);
        setMsg(uiSpriteAttachText(panel, SLOT_TITLE, ""), MSG_TITLE);
        UiSpriteAttach *port = uiSpriteAttachText(panel, SLOT_PORT, "");
        uint32_t mask = padPortMask();
        uint32_t label = kPortLabel[cfg().port];
        // All four low bits must be present: a mask of 0x1f switches port 0 to the group label,
        // 0x1e does not. Port 1 makes the same test on the high four bits.
        if (cfg().port == 0 && (mask & 0x0f) == 0x0f)
            label = 0x640073;
        if (cfg().port == 1 && (mask & 0xf0) == 0xf0)
            label = 0x640077;
        setMsg(port, label);
        uiwTextShow(port, 0);
        s.set = uiSpriteAttachText(panel, SLOT_SET, "");
        for (int32_t j = 0; j < FE_BTN_LIST; j++) {
            s.funcs[j] = uiSpriteAttachText(panel, SLOT_FUNCTION + j, "");
            uiSpriteAttachText(panel, SLOT_BUTTON + j, kButtonNames[j]);
        }
    }
    for (int32_t r = 0; rows && r < FE_BTN_SETTINGS; r++) {
        // Rows 4 and 5 are unused but keep their places in the arrays, so a row number stays the
        // index of its setting, label and value.
        if (r == 4 || r == 5)
            continue;
        s.labels[r] = uiwAttachMsgText(rows, r);
        s.values[r] = r == 3 ? nullptr : uiSpriteAttachText(rows, SLOT_ROW_VALUE + r, "");
    }
    feIconSlotCreateAtBox(ICON_LEFT, 0, panel, 0);
    feIconSlotCreateAtBox(ICON_RIGHT, 1, panel, 1);
    scrollBarCreate(panel);
    feSetHeaderForMode(HEADER);
    feSetHelpBarKind(HELP_SET + cfg().shownSet);
    s.shownScroll = 0;
    s.frame = 0;
    // All bits are set so that the first update fills each text and places each cursor.
    cfg().refresh = FE_BTN_REFRESH_CURSOR | FE_BTN_REFRESH_SETTINGS | FE_BTN_REFRESH_SET | FE_BTN_REFRESH_PICK;
}

// Each sprite entry takes what uiwSpriteFree returns, and the text pointers are cleared with them
// so that none outlives its sprite. The step, leaving step and port are left alone, as the runner
// still needs them.
void feButtonScreenDestroy()
{
    for (UiSprite *&k : s_screen.sprites)
        k = uiwSpriteFree(k);
    std::memset(s_screen.funcs, 0, sizeof s_screen.funcs);
    std::memset(s_screen.values, 0, sizeof s_screen.values);
    std::memset(s_screen.labels, 0, sizeof s_screen.labels);
    s_screen.set = nullptr;
    feIconSlotFree(ICON_LEFT);
    feIconSlotFree(ICON_RIGHT);
    feScrollBarDestroy();
    feOptWindowClose();
}

// Polled once per frame until it returns 1. Outside the menu and the pre-match the background is
// released only after the fade has finished, since it may still be seen until then.
int32_t coverDone()
{
    if (inMode(SYS_MODE_SELECT))
        return uiCoverScreen(PICTURE_MENU);
    if (inMode(SYS_MODE_PRE_MATCH))
        return uiCoverScreen(PICTURE_MATCH);
    if (!uiCoverScreen(PICTURE_FADE))
        return 0;
    feBackgroundRelease();
    return 1;
}

// The leaving step: the configuration stored (or restored), the option
// file saved in the front end, the screen covered and closed, the button
// icons of message texts back on configuration 0.
int32_t feButtonConfigLeave()
{
    ButtonScreen &s = s_screen;
    switch (s.leaveStep) {
    case LEAVE_FINISH:
        feButtonConfigStore();
        // Only the front end goes through the option file's save; elsewhere the leaving goes
        // straight to the cover.
        s.leaveStep = inMode(SYS_MODE_SELECT) ? LEAVE_SAVE : LEAVE_COVER;
        return 0;
    case LEAVE_SAVE:
        feTicker(0);
        // Called again each frame until it reports that the save is over; the cover waits for it.
        if (!g_feModeHooks.optionSaveStep())
            return 0;
        s.leaveStep = LEAVE_COVER;
        return 0;
    default:
        // The sprites are destroyed only behind a finished cover, so the page does not vanish in
        // view.
        if (!coverDone())
            return 0;
        feTicker(0);
        feButtonScreenDestroy();
        // The front end's button icons show user slot 0's configuration.
        uiEscSetPadConfig(0);
        // Rewound so that the next visit's leaving begins with the store again.
        s.leaveStep = LEAVE_FINISH;
        return 1;
    }
}

// The save of the controller settings from the pages: the save screens
// take the pads while they run, then the page comes back (read again when
// the save loaded a file).
void saveStart(ButtonScreen &s)
{
    savScreenKeepResources(1);
    feSetHelpBarKind(FE_HELP_HIDE);
    feTicker(0);
    // Both steps that can follow lead to saveBack, which binds the buttons again; a new way out of
    // the save has to do the same.
    feUnbindMenuButtons();
    // A start the save system refuses leaves nothing to run.
    s.step = savOpStart(OP_CONTROLLER_SAVE, s.port) ? STEP_SAVE_RUN : STEP_SAVE_BACK;
}

void saveBack(ButtonScreen &s)
{
    // The step is left unchanged while files are loading, so this is tried again on the next
    // frame.
    if (!fsLoadAllIdle())
        return;
    feBindMenuButtons();
    if (savGetResult() == SAVE_LOADED)
        feButtonConfigLoad();
    // The result still holds RESULT_SAVE; if it stayed, STEP_RUN would take it as a new request
    // and start the save over.
    cfg().result = 0;
    feSetHelpBarKind(HELP_SET + cfg().mode);
    cfg().refresh |= FE_BTN_REFRESH_SETTINGS | FE_BTN_REFRESH_SET | FE_BTN_REFRESH_PICK;
    s.step = STEP_RUN;
}

// The mode is read once, so a handler that changes it hands over to the next handler only on the
// following frame.
void pageInput()
{
    int32_t c = g_feInput.controller;
    switch (cfg().mode) {
    case 0: feButtonTopInput(c); break;
    case 1: feButtonListInput(c); break;
    default: feButtonRowsInput(c); break;
    }
}

}  // namespace

// Runs one step per call and returns 1 only on the call that completes the leaving. The port
// argument is read in STEP_BUILD alone; a different value passed later has no effect until the
// screen is built again.
int32_t feRunButtonConfigScreen(int32_t port)
{
    ButtonScreen &s = s_screen;
    switch (s.step) {
    case STEP_BUILD:
        s.port = port;
        feButtonScreenReset(port);
        feButtonConfigLoad();
        feButtonScreenCreate();
        // Fills the texts while the screen is still covered, so the empty ones made by create are
        // not seen.
        feButtonConfigUpdate();
        s.step = STEP_UNCOVER;
        return 0;
    case STEP_UNCOVER:
        feButtonConfigUpdate();
        if (uiUncoverScreen())
            s.step = STEP_RUN;
        return 0;
    case STEP_RUN:
        // Input comes before the update so that a press shows in the same frame.
        pageInput();
        feButtonConfigUpdate();
        if (cfg().result == RESULT_LEAVE)
            s.step = STEP_LEAVE;
        else if (cfg().result == RESULT_SAVE)
            s.step = STEP_SAVE;
        return 0;
    case STEP_SAVE:
        saveStart(s);
        return 0;
    case STEP_SAVE_RUN:
        if (savOpRun() == 1)
            s.step = STEP_SAVE_BACK;
        return 0;
    case STEP_SAVE_BACK:
        saveBack(s);
        return 0;
    default:
        if (!feButtonConfigLeave())
            return 0;
        // Back to the first step, so the next call opens the screen afresh.
        s.step = STEP_BUILD;
        return 1;
    }
}

// Works from any step: clearing the whole state also rewinds both step counters, so the next run
// starts with a build.
void feButtonScreenFree()
{
    feButtonScreenDestroy();
    s_screen = ButtonScreen{};
}
