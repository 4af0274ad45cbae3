// The button page of the device set-up: the 24 pad functions of one
// device, each given the device input pressed after its slot is clicked,
// and the whole screen's flow from the device page through the button
// page to the controller-settings pages.
#include <cstring>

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
#include "input/pad.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

namespace {

// Runs two nested step machines, one call a frame. feControllerDeviceScreen moves between the
// device page, the button page and the settings pages by s_screenStep; feButtonPage goes by
// s_page.step through build, uncover, run, an optional warning or saved window, and close. The
// edited map, hover box and waiting flag live in g_feButtonPage, reached through rec(), while
// s_page holds the sprites and the pending answer. A run frame takes input first and then draws
// from that record. An answer of 1 or 2 is kept until the screen is covered and the sprites are
// released, and is then returned to the outer machine.
enum : int32_t {
    FUNCTIONS = FE_DEV_FUNCTIONS,
    LAYOUT_FRONT_END = 0x120101e0,   // member 18 of the language pack
    LAYOUT_OTHER = 0x10101df,        // member 1 of the controller-settings pack
    SPR_PAGE = 0,
    SPR_HOVER_PICTURE = 1,
    SPR_HOVER_SLOT = 2,
    SPR_BUTTONS = 3,                 // OK and cancel highlight
    SPR_POINTER = 4,
    SPRITES = 5,
    ANIM_MARKS = 5,                  // frame f: function f is mapped
    SLOT_VALUE = 26,                 // + picture box
    SLOT_DEVICE = 51,
    SLOT_FUNCTION = 52,              // + function
    BOX_OK = 24,
    BOX_DEFAULTS = 25,
    BOX_SLOT = 26,                   // + picture box
    BOX_CANCEL = 50,
    BOX_OK_TOO = 51,
    HEADER = 0x3860002,
    TICKER = 0x3860005,
    WARNING_TITLE = 0x3860014,
    WARNING_TEXT = 0x3860016,
    HELP = 19,
    COLOUR_VALUE = 2,
    PICTURE_MENU = 20169,
    PICTURE_MATCH = 20199,
    PICTURE_FADE = 0,
    ANSWER_CANCEL = 1,
    ANSWER_CONFIRM = 2,
    STEP_BUILD = 0,
    STEP_UNCOVER = 1,
    STEP_RUN = 2,
    STEP_WARNING = 30,
    STEP_SAVED = 50,
    STEP_CLOSE = 100,
    // The screen's steps.
    SCREEN_START = 0,
    SCREEN_DEVICES = 1,
    SCREEN_BUTTONS = 2,
    SCREEN_SETTINGS = 3,
};
// Half of 512 by 448: subtracting it moves the mouse from a top-left origin to the centred one the
// sprites and hot spots use.
constexpr float kMouseOriginX = 256.0f, kMouseOriginY = 224.0f;
constexpr float kWarningDepth = 100.0f;

// The picture box of pad function f.
const int32_t kPictureBox[FUNCTIONS] = {12, 13, 10, 11, 21, 20, 19, 18, 23, 0, 22, 1,
                                        2,  3,  4,  5,  17, 15, 14, 16, 6,  8, 9,  7};
struct Label {
    int32_t slot;
    uint32_t msg;
};
// Slots here are picture boxes, not functions. Both members of a pair such as 7 and 18 show the
// same message, and boxes not listed take their text from the layout in build.
const Label kLabels[] = {{7, 0x3860017},  {18, 0x3860017}, {8, 0x386001a},  {17, 0x386001a},
                         {9, 0x3860018},  {16, 0x3860018}, {10, 0x3860019}, {15, 0x3860019},
                         {19, 0x3850004}, {20, 0x3850003}, {21, 0x3850006}, {22, 0x3850005}};

// Zeroing this record is what restarts the page, since step 0 is STEP_BUILD. Sprites must be
// released before that, or their pointers are lost.
struct Page {
    UiSprite *sprites[SPRITES];
    UiSprite *marks[FUNCTIONS];
    UiSpriteAttach *values[FUNCTIONS];
    int32_t step;
    // Set when the run step ends and read again only after the cover, several frames later.
    int32_t answer;
    int32_t savedFrames;
    int32_t armed;          // the device had nothing pressed since the wait began
};
Page s_page;
int32_t s_screenStep;

bool inMode(int32_t m) { return sysModeGet(0) == m; }
UiSprite *spr(int32_t k) { return s_page.sprites[k]; }
FeButtonPage &rec() { return g_feButtonPage; }

// The function of a picture or slot box, -1 for the other boxes.
int32_t functionOfBox(int32_t box)
{
    // Picture boxes 0-23 and slot boxes 26-49 fold onto the same number. Box 38 becomes 12, which
    // kPictureBox gives to function 0, and box 12 itself gives function 0 too. Boxes 24, 25, 50
    // and 51 fall outside the range and give -1.
    int32_t b = box >= BOX_SLOT && box < BOX_SLOT + FUNCTIONS ? box - BOX_SLOT : box;
    if (b < 0 || b >= FUNCTIONS || b == BOX_OK || b == BOX_DEFAULTS)
        return -1;
    for (int32_t f = 0; f < FUNCTIONS; f++)
        if (kPictureBox[f] == b)
            return f;
    return -1;
}

void mousePoint(float *x, float *y)
{
    // The position comes packed, x in the low half and y in the high half, each read as signed so
    // that points left of or above the origin stay negative. For example 0x00e00100 is x 256, y
    // 224, the screen centre, and gives 0, 0.
    uint32_t p = padMousePos();
    *x = float(int16_t(p & 0xffff)) - kMouseOriginX;
    *y = float(int16_t(p >> 16)) - kMouseOriginY;
}

void valueText(int32_t f)
{
    // An unmapped function keeps the dashes, because the name lookup is skipped for it.
    char name[64] = "---";
    if (rec().map[f] != FE_DEV_UNMAPPED)
        padDeviceInputName(rec().device, rec().map[f], name, sizeof name);
    uiwTextSet(s_page.values[f], name);
    uiwTextColor(s_page.values[f], uiwColorValue(COLOUR_VALUE));
}

void valueTexts()
{
    for (int32_t f = 0; f < FUNCTIONS; f++)
        valueText(f);
}

// Builds what it can: without a layout no sprites, texts or hot spots are made, yet the help bar,
// header and ticker are still set and the page goes on to its next step.
void build()
{
    Page &s = s_page;
    UiLayout *layout = uiwLayoutFind(inMode(SYS_MODE_SELECT) ? feLanguageId(LAYOUT_FRONT_END) : uint32_t(LAYOUT_OTHER));
    // k serves both as the array index and as the layout's animation number, so the SPR_ values
    // must keep the layout's order.
    for (int32_t k = 0; layout && k < SPRITES; k++)
        s.sprites[k] = uiwSpriteNew(layout, k, 0, 0, 0, 1);
    // The two hover sprites and the button highlight start hidden; draw shows them once the hover
    // calls for it.
    for (int32_t k = SPR_HOVER_PICTURE; k <= SPR_BUTTONS; k++)
        uiwShow(spr(k), 0);
    for (int32_t f = 0; layout && f < FUNCTIONS; f++)
        s.marks[f] = uiwSpriteNew(layout, ANIM_MARKS, f, 0, 0, 0);
    uiwSpriteColorMode(spr(SPR_HOVER_SLOT), 1);
    // Hot spots left by the page before would otherwise answer clicks with their own numbers.
    feHotSpotsClear();
    if (UiSprite *page = spr(SPR_PAGE)) {
        bool fixed[FUNCTIONS] = {};
        for (const Label &l : kLabels) {
            uiwTextSetMsgFit(uiSpriteAttachText(page, l.slot, ""), l.msg);
            fixed[l.slot] = true;
        }
        // The other picture buttons carry their function's name.
        for (int32_t b = 0; b < FUNCTIONS; b++)
            if (!fixed[b])
                uiwAttachMsgText(page, b);
        // Names are placed by function but values by picture box: function 0 has its name in slot
        // 52 and its value in slot 26 + 12 = 38.
        for (int32_t f = 0; f < FUNCTIONS; f++) {
            uiwAttachMsgText(page, SLOT_FUNCTION + f);
            s.values[f] = uiSpriteAttachText(page, SLOT_VALUE + kPictureBox[f], "");
        }
        uiwAttachMsgText(page, BOX_OK);
        uiwAttachMsgText(page, BOX_DEFAULTS);
        uiwAttachMsgText(page, BOX_CANCEL);
        char name[256] = "";
        padDeviceName(rec().device, name, sizeof name);
        uiSpriteAttachText(page, SLOT_DEVICE, name);
        // The box number is the hot spot's id, so feHotSpotAt gives back what click and
        // functionOfBox expect. Boxes without an area are left out.
        for (int32_t box = 0; box <= BOX_OK_TOO; box++) {
            float r[4] = {0, 0, 0, 0};
            uiwBoxRect(page, r, uint16_t(box));
            if (r[2] > 0 && r[3] > 0)
                feHotSpotAdd(r[0], r[1], r[2], r[3], box);
        }
    }
    // Has to follow the attaching above, which fills the values array it writes to.
    valueTexts();
    feSetHelpBarKind(HELP);
    feSetHeaderForMode(HEADER);
    feTicker(int32_t(TICKER));
    feTicker(1);
}

void release()
{
    for (UiSprite *&k : s_page.sprites)
        k = uiwSpriteFree(k);
    for (UiSprite *&k : s_page.marks)
        k = uiwSpriteFree(k);
    // These point at texts attached to the page sprite, which has just been freed, so they must
    // not outlive it.
    std::memset(s_page.values, 0, sizeof s_page.values);
}

// Works out everything shown from the record each frame, so input code changes the record and
// leaves the sprites alone.
void draw()
{
    const FeButtonPage &b = rec();
    for (int32_t k = 0; k < FUNCTIONS; k++)
        uiwShow(s_page.marks[k], b.map[k] != FE_DEV_UNMAPPED);
    int32_t f = functionOfBox(b.hover);
    uiwShow(spr(SPR_HOVER_PICTURE), f >= 0);
    uiwShow(spr(SPR_HOVER_SLOT), f >= 0);
    if (f >= 0) {
        uiwSetFrame(spr(SPR_HOVER_PICTURE), kPictureBox[f]);
        uiwSetFrame(spr(SPR_HOVER_SLOT), kPictureBox[f]);
    }
    bool button = b.hover == BOX_OK || b.hover == BOX_CANCEL || b.hover == BOX_DEFAULTS;
    uiwShow(spr(SPR_BUTTONS), button);
    if (button)
        uiwSetFrame(spr(SPR_BUTTONS), b.hover == BOX_OK ? 0 : b.hover == BOX_DEFAULTS ? 1 : 2);
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    if (b.assigning)
        uiwSpriteColor(spr(SPR_HOVER_SLOT), pulse);
    float x, y, p[4] = {0, 0, 0, 0};
    mousePoint(&x, &y);
    uiwSpriteGetPos(spr(SPR_POINTER), p);
    // Just x and y change; the last two components are read first and written back as they were.
    uiwSpriteSetPos(spr(SPR_POINTER), UiwPos{x, y, p[2], p[3]});
}

// Scans from input 0 upwards, so of two inputs held together the lower-numbered one is taken.
// Returns -1 when nothing is held.
int32_t anyInputDown()
{
    int32_t n = padDeviceInputCount(rec().device);
    for (int32_t i = 0; i < n; i++)
        if (padDeviceInputDown(rec().device, i))
            return i;
    return -1;
}

// Waits on the hovered function and does nothing when the hover is elsewhere. The hover cannot
// move while assigning is set, so waiting can look the function up again from it.
void startWaiting()
{
    if (functionOfBox(rec().hover) < 0)
        return;
    rec().assigning = 1;
    s_page.armed = 0;
}

// While a function waits: the device's first pressed input, taken once
// everything held when the wait began has been let go.
void waiting()
{
    FeButtonPage &b = rec();
    if (padMouseButton(1, 1)) {
        sndPlay(SD_CANCEL);
        b.assigning = 0;
        return;
    }
    int32_t input = anyInputDown();
    // The press that opened the wait may come from this same device. One frame with nothing held
    // arms it, and a press is accepted from the next frame on; otherwise the decide button would
    // assign itself.
    if (!s_page.armed) {
        s_page.armed = input < 0;
        return;
    }
    if (input < 0)
        return;
    int32_t f = functionOfBox(b.hover);
    feButtonPageAssign(f, input);
    // Rewrites the texts of all functions, so any entry the assignment changed besides f is shown
    // as well.
    valueTexts();
    sndPlay(SD_DECIDE);
    b.assigning = 0;
    // The menu buttons are bound afresh after the map has changed, with the old binding taken off
    // first.
    feUnbindMenuButtons();
    feBindMenuButtons();
}

void hoverSet(int32_t box)
{
    // Repeated calls with the same box are silent, so the sound marks a change and does not play
    // on each mouse movement.
    if (box == rec().hover)
        return;
    rec().hover = box;
    sndPlay(SD_SELECT_01);
}

int32_t click(int32_t box)
{
    switch (box) {
    case BOX_OK:
    case BOX_OK_TOO: sndPlay(SD_DECIDE); return ANSWER_CONFIRM;
    case BOX_CANCEL: sndPlay(SD_CANCEL); return ANSWER_CANCEL;
    case BOX_DEFAULTS:
        sndPlay(SD_DECIDE);
        // The defaults are set in the pad layer and read back into the record, so the two agree.
        // The answer stays 0 because the page remains open.
        padResetButtonMap(rec().device);
        for (int32_t f = 0; f < FUNCTIONS; f++)
            rec().map[f] = padGetButtonMapEntry(rec().device, f);
        valueTexts();
        return 0;
    default:
        rec().slotClicked = 1;
        startWaiting();
        return 0;
    }
}

// The keys' hover steps through the 24 function slots and then the OK
// button, so a player without a mouse can reach the confirm.  Starting from
// a box outside that round (none yet, or one the mouse chose), either
// direction lands on function 0.
int32_t keyHoverStep(int32_t box, bool up)
{
    // The round has 25 stops in function order. Up from function 0 gives (0 + 24) % 25 = 24, the
    // OK button; down from OK gives 25 % 25 = 0, function 0, whose slot is box 38.
    const int32_t round = FUNCTIONS + 1;   // the OK button after the last function
    int32_t f = functionOfBox(box);
    int32_t at = box == BOX_OK ? FUNCTIONS : f;
    if (at < 0)
        return BOX_SLOT + kPictureBox[0];
    at = (at + (up ? round - 1 : 1)) % round;
    return at == FUNCTIONS ? int32_t(BOX_OK) : BOX_SLOT + kPictureBox[at];
}

// The menu keys move the hover; decide waits for an input on a hovered
// function and, on the hovered OK button, confirms as its click does;
// cancel leaves.
int32_t keys()
{
    int32_t c = g_feInput.controller;
    int32_t move = g_feInput.listMove[c], action = g_feInput.action[c];
    if (move & (FE_MOVE_UP | FE_MOVE_DOWN))
        hoverSet(keyHoverStep(rec().hover, (move & FE_MOVE_UP) != 0));
    // Read after the move above, so a decide in the same frame acts on the newly hovered box.
    int32_t box = rec().hover;
    if (action == FE_ACT_DECIDE && (box == BOX_OK || box == BOX_OK_TOO))
        return click(box);
    if (action == FE_ACT_DECIDE && functionOfBox(box) >= 0) {
        sndPlay(SD_DECIDE);
        startWaiting();
    } else if (action == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        return ANSWER_CANCEL;
    }
    return 0;
}

int32_t frame()
{
    FeButtonPage &b = rec();
    b.slotClicked = 0;
    int32_t answer = 0;
    // While a wait is on, neither hover nor menu keys are handled, so the button being assigned is
    // not also taken as decide or cancel.
    if (b.assigning) {
        waiting();
    } else {
        float x, y;
        mousePoint(&x, &y);
        if (padMouseButton(0, 1))
            answer = click(feHotSpotAt(x, y));
        // A mouse at rest does not set the hover, which lets the keys move it without its being
        // pulled back each frame.
        if (!b.assigning && (padMouseMoved() || b.slotClicked))
            hoverSet(feHotSpotAt(x, y));
        // Skipped when a click has given an answer or begun a wait, so one frame does not act
        // twice.
        if (!answer && !b.assigning)
            answer = keys();
    }
    draw();
    return answer;
}

// Called each frame until it returns true; the picture depends on the mode the screen was opened
// from.
bool cover()
{
    if (inMode(SYS_MODE_SELECT))
        return uiCoverScreen(PICTURE_MENU) != 0;
    if (inMode(SYS_MODE_PRE_MATCH))
        return uiCoverScreen(PICTURE_MATCH) != 0;
    return uiCoverScreen(PICTURE_FADE) != 0;
}

}  // namespace

int32_t feButtonPage()
{
    Page &s = s_page;
    switch (s.step) {
    case STEP_BUILD:
        build();
        s.step = STEP_UNCOVER;
        return 0;
    case STEP_UNCOVER:
        draw();
        if (uiUncoverScreen())
            s.step = STEP_RUN;
        return 0;
    case STEP_RUN: {
        int32_t answer = frame();
        if (!answer)
            return 0;
        s.answer = answer;
        if (answer == ANSWER_CANCEL) {
            feButtonPageRestore();
            s.step = STEP_CLOSE;
        } else if (feButtonPageMissingRequired()) {
            feOptWindowOpen(WARNING_TEXT, kWarningDepth, WARNING_TITLE);
            s.step = STEP_WARNING;
        } else {
            // The counter must start at 0 for the saved window, which is shown only if the map
            // differs; an unchanged map goes straight to the close.
            s.savedFrames = 0;
            s.step = feButtonPageChanged() ? STEP_SAVED : STEP_CLOSE;
        }
        return 0;
    }
    case STEP_WARNING: {
        feOptWindowUpdate();
        int32_t action = g_feInput.action[g_feInput.controller];
        // A click closes it; so do the menu keys, for a player without a mouse.
        if (padMouseButton(0, 1) || action == FE_ACT_DECIDE || action == FE_ACT_CANCEL) {
            feOptWindowClose();
            s.step = STEP_RUN;
        }
        return 0;
    }
    case STEP_SAVED:
        draw();
        if (feOptSavedWindowStep(&s.savedFrames))
            s.step = STEP_CLOSE;
        return 0;
    default: {
        if (!cover())
            return 0;
        feTicker(0);
        feHotSpotsClear();
        release();
        // Copied out first, because the next line wipes the answer together with the step.
        int32_t answer = s.answer;
        s = Page{};
        return answer;
    }
    }
}

int32_t feControllerDeviceScreen()
{
    switch (s_screenStep) {
    case SCREEN_START:
        g_fePanelResult = 0;
        s_screenStep = SCREEN_DEVICES;
        return 0;
    case SCREEN_DEVICES: {
        int32_t r = feDevicePage();
        if (!r)
            return 0;
        int32_t port = feDevicePageCursor();
        // The button page's record is set for the chosen device on both ways out, before the
        // result is looked at.
        feButtonPageSetDevice(g_feDevices.ports[port].id, port);
        if (r == 2) {
            s_screenStep = SCREEN_BUTTONS;
            return 0;
        }
        // Back at the start step, so the next opening begins anew; this branch is the one way the
        // screen returns 1.
        s_screenStep = SCREEN_START;
        if (inMode(SYS_MODE_SELECT))
            feMainMenuReset();
        return 1;
    }
    case SCREEN_BUTTONS: {
        int32_t r = feButtonPage();
        if (r == 1)
            s_screenStep = SCREEN_DEVICES;
        else if (r == 2)
            s_screenStep = SCREEN_SETTINGS;
        return 0;
    }
    default:
        // Finishing the settings pages leads back to the device page, as a cancelled button page
        // does, and does not leave the screen.
        if (feRunButtonConfigScreen(rec().port))
            s_screenStep = SCREEN_DEVICES;
        return 0;
    }
}

void feDeviceScreenReset()
{
    feDevicePageFree();
    // Must come before s_page is cleared, while the sprite pointers are still known.
    release();
    feButtonScreenFree();
    s_page = Page{};
    s_screenStep = SCREEN_START;
}
