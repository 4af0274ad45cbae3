// The device page of the device set-up: a row per pad port with its
// device, stepped with the keys or the arrows under the mouse, and the
// steps from building the page to its answer.
#include <cstring>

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

// The box groups stand eight apart, so with eight ports a box number gives both its group and its
// port. Box 35 is 19 past BOX_ROW, and 19 % 8 is 3, the right arrow of port 3. mouse() and
// hotSpotsRegister() both count on this order.
enum : int32_t {
    PORTS = FE_BTN_PORTS,
    LAYOUT_FRONT_END = 0x60101e0,   // member 6 of the language pack
    LAYOUT_OTHER = 0x101df,
    SPR_PAGE = 0,
    SPR_BAR = 1,
    SPR_PULSE = 2,
    SPR_HIGHLIGHT = 3,
    SPR_POINTER = 4,
    SPRITES = 5,
    SLOT_PORT = 0,                   // + port
    SLOT_NAME = 8,                   // + port
    SLOT_CONFIGURE = 16,             // + port
    SLOT_OK = 24,
    SLOT_CONFIGURE_CURSOR = 25,
    BOX_ROW = 16,
    BOX_LEFT = 24,
    BOX_RIGHT = 32,
    BOX_CONFIGURE = 40,
    BOX_OK = 48,
    BOX_CONFIGURE_CURSOR = 49,
    BOX_FIRST = BOX_ROW,
    BOX_LAST = BOX_CONFIGURE_CURSOR,
    ICON_LEFT = 0,
    ICON_RIGHT = 1,
    HEADER = 0x3860001,
    TICKER = 0x3860004,
    BACKGROUND = 4,
    HELP = 2,
    COLOUR_NORMAL = 2,
    COLOUR_CURRENT = 3,
    PICTURE_MENU = 20169,
    PICTURE_MATCH = 20199,
    PICTURE_FADE = 0,
    RESCAN_FRAMES = 60,
    ANSWER_BACK = 1,
    ANSWER_CONFIGURE = 2,
    ANSWER_OK = 128,
    STEP_BUILD = 0,
    STEP_UNCOVER = 1,
    STEP_RUN = 2,
    STEP_CLOSE = 3,
    STEP_SAVED = 100,
};
constexpr float kMouseOriginX = 256.0f, kMouseOriginY = 224.0f;

struct DevicePage {
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *names[PORTS];
    UiSpriteAttach *labels[PORTS];
    int32_t cursor;
    int32_t highlight;      // the highlighted box, -1 none
    int32_t frames;         // towards the rescan
    // Set by run() and kept while the page closes over several frames; close() hands it to the
    // caller.
    int32_t answer;
    int32_t step;
    // Frame counter for feOptSavedWindowStep(), which opens its window when it finds 0 here.
    int32_t savedFrames;
    // Set on the first pass through close(), which runs once a frame until the cover is done, so
    // the ticker is switched off a single time.
    int32_t tickerOff;
    int32_t covered;
};
DevicePage s_page;

bool inMode(int32_t m) { return sysModeGet(0) == m; }
// A 16-byte id of zeros stands for no device, both on a port and in the device table.
bool isZero(const uint8_t *id)
{
    for (int32_t i = 0; i < 16; i++)
        if (id[i])
            return false;
    return true;
}
bool hasDevice(int32_t port) { return !isZero(g_feDevices.ports[port].id); }
UiSprite *spr(int32_t k) { return s_page.sprites[k]; }

// The position comes packed, x in the low half and y in the high half. The int16_t casts keep the
// sign of negative values, and the origin is then moved to the middle: 0x00e00100 unpacks to 256,
// 224 and gives 0, 0.
void mousePoint(float *x, float *y)
{
    uint32_t p = padMousePos();
    *x = float(int16_t(p & 0xffff)) - kMouseOriginX;
    *y = float(int16_t(p >> 16)) - kMouseOriginY;
}

void hotSpotsRegister()
{
    feHotSpotsClear();
    UiSprite *page = spr(SPR_PAGE);
    if (!page)
        return;
    // The arrows and configure buttons lie on their rows: they come first.
    for (int32_t box = BOX_LEFT; box <= BOX_LAST; box++) {
        float r[4] = {0, 0, 0, 0};
        uiwBoxRect(page, r, uint16_t(box));
        feHotSpotAdd(r[0], r[1], r[2], r[3], box);
    }
    for (int32_t box = BOX_ROW; box < BOX_LEFT; box++) {
        float r[4] = {0, 0, 0, 0};
        uiwBoxRect(page, r, uint16_t(box));
        feHotSpotAdd(r[0], r[1], r[2], r[3], box);
    }
}

void build()
{
    DevicePage &s = s_page;
    UiLayout *layout = uiwLayoutFind(inMode(SYS_MODE_SELECT) ? feLanguageId(LAYOUT_FRONT_END) : uint32_t(LAYOUT_OTHER));
    // Without a layout the loop makes nothing and the sprites stay null from the reset in
    // STEP_BUILD.
    for (int32_t k = 0; layout && k < SPRITES; k++)
        s.sprites[k] = uiwSpriteNew(layout, k, 0, 0, 0, 1);
    uiwSpriteColorMode(spr(SPR_PULSE), 1);
    uiwShow(spr(SPR_HIGHLIGHT), 0);
    if (UiSprite *page = spr(SPR_PAGE)) {
        for (int32_t p = 0; p < PORTS; p++) {
            s.labels[p] = uiwAttachMsgText(page, SLOT_PORT + p);
            uiwAttachMsgText(page, SLOT_CONFIGURE + p);
            // The name starts empty; draw() fills it in from the device table.
            s.names[p] = uiSpriteAttachText(page, SLOT_NAME + p, "");
        }
        uiwAttachMsgText(page, SLOT_OK);
        uiwAttachMsgText(page, SLOT_CONFIGURE_CURSOR);
    }
    feIconSlotCreate(ICON_LEFT, 0);
    feIconSlotCreate(ICON_RIGHT, 1);
    // Must follow the creation of the page sprite, as the rectangles are read from its boxes.
    hotSpotsRegister();
    feSetHeaderForMode(HEADER);
    feTicker(int32_t(TICKER));
    feTicker(1);
}

void release()
{
    for (UiSprite *&k : s_page.sprites)
        k = uiwSpriteFree(k);
    // The texts hang on the page sprite freed above, so their pointers are dropped here and not
    // freed one by one.
    std::memset(s_page.names, 0, sizeof s_page.names);
    std::memset(s_page.labels, 0, sizeof s_page.labels);
    feIconSlotFree(ICON_LEFT);
    feIconSlotFree(ICON_RIGHT);
}

// Whether stepping could give the port another device.
bool canStep(int32_t port)
{
    // A port that holds a device can be stepped whatever the others hold.
    if (hasDevice(port))
        return true;
    // An empty port needs a listed device that is not in use. Ports other than 0 also pass over
    // the one matching g_feDevices.first, so if that is the last free device, port 0 gets arrows
    // and port 1 gets none.
    for (const FeDevice &d : g_feDevices.devices)
        if (!isZero(d.id) && !d.inUse && (port == 0 || std::memcmp(d.id, g_feDevices.first, 16) != 0))
            return true;
    return false;
}

void draw()
{
    DevicePage &s = s_page;
    for (int32_t p = 0; p < PORTS; p++) {
        const uint8_t *id = g_feDevices.ports[p].id;
        // The dashes stay for a port without a device and for one whose id is not in the table.
        const char *name = "--------";
        for (const FeDevice &d : g_feDevices.devices)
            if (!isZero(id) && std::memcmp(d.id, id, 16) == 0)
                name = d.name;
        uiwTextSet(s.names[p], name);
        uint32_t colour = uiwColorValue(p == s.cursor ? COLOUR_CURRENT : COLOUR_NORMAL);
        uiwTextColor(s.names[p], colour);
        uiwTextColor(s.labels[p], colour);
    }
    uiwSetFrame(spr(SPR_BAR), s.cursor);
    uiwSetFrame(spr(SPR_PULSE), s.cursor);
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    uiwSpriteColor(spr(SPR_PULSE), pulse);
    bool arrows = canStep(s.cursor);
    // The arrows sit in the middle of their boxes.
    for (int32_t k = 0; k < 2 && spr(SPR_PAGE); k++) {
        // The rectangle is x, y, width, height: a box at x 10 with width 20 puts the arrow at 20.
        float r[4] = {0, 0, 0, 0};
        uiwBoxRect(spr(SPR_PAGE), r, uint16_t((k ? BOX_RIGHT : BOX_LEFT) + s.cursor));
        feIconSlotPlace(k ? ICON_RIGHT : ICON_LEFT, r[0] + r[2] * 0.5f, r[1] + r[3] * 0.5f);
    }
    feIconSlotShow(ICON_LEFT, arrows);
    feIconSlotShow(ICON_RIGHT, arrows);
    uiwShow(spr(SPR_HIGHLIGHT), s.highlight >= BOX_FIRST);
    // Frames count from the first box, so box 16 shows frame 0 and the OK box, 48, shows frame 32.
    if (s.highlight >= BOX_FIRST)
        uiwSetFrame(spr(SPR_HIGHLIGHT), s.highlight - BOX_FIRST);
    float x, y;
    mousePoint(&x, &y);
    // The present position is read first because the last two components must go back unchanged;
    // the mouse sets x and y alone.
    float p[4] = {0, 0, 0, 0};
    uiwSpriteGetPos(spr(SPR_POINTER), p);
    uiwSpriteSetPos(spr(SPR_POINTER), UiwPos{x, y, p[2], p[3]});
}

int32_t configure()
{
    // A port without a device has nothing to configure: no sound, and the 0 keeps the page open.
    if (!hasDevice(s_page.cursor))
        return 0;
    sndPlay(SD_DECIDE);
    return ANSWER_CONFIGURE;
}

int32_t mouse()
{
    DevicePage &s = s_page;
    bool click = padMouseButton(0, 1) != 0;
    // A mouse at rest with no click leaves cursor and highlight alone; otherwise it would pull the
    // cursor back to its row after each key press.
    if (!padMouseMoved() && !click)
        return 0;
    float x, y;
    mousePoint(&x, &y);
    int32_t box = feHotSpotAt(x, y);
    s.highlight = -1;
    // Boxes 16 to 47 belong to a port and take the cursor with them. The two boxes after them
    // light up but leave the cursor where it is.
    if (box >= BOX_ROW && box < BOX_OK) {
        s.cursor = (box - BOX_ROW) % PORTS;
        s.highlight = box;
    } else if (box == BOX_OK || box == BOX_CONFIGURE_CURSOR) {
        s.highlight = box;
    }
    if (!click)
        return 0;
    // The cursor was set from this same box above, so the step goes to the port whose arrow was
    // clicked: box 26 steps port 2 back, box 34 steps it forward.
    if (box >= BOX_LEFT && box < BOX_CONFIGURE) {
        sndPlay(SD_SELECT_02);
        feDeviceStep(s.cursor, box < BOX_RIGHT ? -1 : 1);
        return 0;
    }
    if ((box >= BOX_CONFIGURE && box < BOX_OK) || box == BOX_CONFIGURE_CURSOR)
        return configure();
    if (box == BOX_OK) {
        sndPlay(SD_DECIDE);
        return ANSWER_OK;
    }
    return 0;
}

int32_t keys()
{
    DevicePage &s = s_page;
    int32_t c = g_feInput.controller;
    int32_t move = g_feInput.listMove[c], action = g_feInput.action[c];
    if (move & (FE_MOVE_UP | FE_MOVE_DOWN)) {
        sndPlay(SD_SELECT_01);
        // Up adds PORTS - 1 where it might subtract 1, so the sum never goes negative: with eight
        // ports, up from 0 gives 7 % 8, the last port.
        s.cursor = (s.cursor + ((move & FE_MOVE_UP) ? PORTS - 1 : 1)) % PORTS;
    } else if (move & (FE_MOVE_LEFT | FE_MOVE_RIGHT)) {
        sndPlay(SD_SELECT_02);
        feDeviceStep(s.cursor, (move & FE_MOVE_LEFT) ? -1 : 1);
    }
    // Tested after the move, so a press of both in one frame configures the row just reached.
    if (action == FE_ACT_DECIDE)
        return configure();
    if (action == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        return ANSWER_BACK;
    }
    return 0;
}

void run()
{
    DevicePage &s = s_page;
    // Looks for plugged or pulled devices once in 60 frames rather than on each one.
    if (++s.frames >= RESCAN_FRAMES) {
        s.frames = 0;
        feDeviceRescan();
    }
    // The mouse goes first; the keys are read when it gave no answer, so one frame yields one
    // answer.
    int32_t answer = mouse();
    if (!answer)
        answer = keys();
    draw();
    if (!answer)
        return;
    s.answer = answer;
    // Going back skips this, leaving changed ports unapplied. OK and configure apply them and show
    // the saved window before the page closes.
    if (answer != ANSWER_BACK && feDevicePortsChanged()) {
        feDevicePortsApply();
        s.savedFrames = 0;
        s.step = STEP_SAVED;
        return;
    }
    s.step = STEP_CLOSE;
}

bool cover()
{
    if (inMode(SYS_MODE_SELECT))
        return uiCoverScreen(PICTURE_MENU) != 0;
    if (inMode(SYS_MODE_PRE_MATCH))
        return uiCoverScreen(PICTURE_MATCH) != 0;
    if (!uiCoverScreen(PICTURE_FADE))
        return false;
    // The background stays up when the answer is to configure, and goes with any other answer.
    if (s_page.answer != ANSWER_CONFIGURE)
        feBackgroundRelease();
    return true;
}

int32_t close()
{
    DevicePage &s = s_page;
    if (!s.tickerOff) {
        s.tickerOff = 1;
        feTicker(0);
    }
    // Nothing is freed until the cover reports done, so the page does not vanish while still in
    // view.
    if (!cover())
        return 0;
    if (!inMode(SYS_MODE_SELECT))
        uiScreenHeaderDestroy();
    feHotSpotsClear();
    release();
    if (!inMode(SYS_MODE_SELECT) && s.answer != ANSWER_CONFIGURE)
        feSetHelpBarKind(FE_HELP_DESTROY);
    // Copied out before the reset wipes them. The reset also puts step back to STEP_BUILD, so the
    // next call of feDevicePage() starts afresh.
    int32_t answer = s.answer, cursor = s.cursor;
    s = DevicePage{};
    s.cursor = cursor;   // the port the button page configures
    return answer;
}

}  // namespace

int32_t feDevicePageCursor() { return s_page.cursor; }

// Called once a frame: 0 while the page is up, then the answer from close() one time. Input is not
// read before STEP_RUN, when the uncovering has ended.
int32_t feDevicePage()
{
    DevicePage &s = s_page;
    switch (s.step) {
    case STEP_BUILD:
        // Clears the cursor too, so the port kept by close() can be read up to the moment the page
        // opens again.
        s = DevicePage{};
        s.highlight = -1;
        feDeviceTableRead();
        feDevicePortsRead();
        if (!inMode(SYS_MODE_SELECT) && !inMode(SYS_MODE_PRE_MATCH))
            feBackgroundSet(BACKGROUND);
        build();
        s.step = STEP_UNCOVER;
        return 0;
    case STEP_UNCOVER:
        draw();
        if (!uiUncoverScreen())
            return 0;
        feSetHelpBarKind(HELP);
        s.step = STEP_RUN;
        return 0;
    case STEP_RUN:
        run();
        return 0;
    case STEP_SAVED:
        draw();
        if (feOptSavedWindowStep(&s.savedFrames))
            s.step = STEP_CLOSE;
        return 0;
    default:
        return close();
    }
}

// Drops the page at once, from whatever step it is in, without cover or answer. The cursor goes
// back to 0 as well.
void feDevicePageFree()
{
    release();
    feHotSpotsClear();
    s_page = DevicePage{};
}
