// The address entry over the client's list: four octets of an IPv4 address
// edited with the arrows (up and down change the octet, ten at a time after
// twenty held steps; left and right pick the octet), kept in the settings
// file's last network address when confirmed.
#include "prg/frontend/fe_net_local.h"

#include <cmath>
#include <cstdio>

#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "shell/shell_settings.h"
#include "snd/snd.h"

NetAddrEntry g_netAddrEntry;

namespace {

enum : int32_t {
    STEP_OPEN = 0,
    STEP_SLIDE = 1,
    STEP_EDIT = 2,
    STEP_STORE = 3,
    STEP_CLOSE = 100,
    SLIDE_FRAMES = 6,
    OCTETS = 4,
    OCTET_MAX = 255,
    FAST_AFTER = 20,     // held steps before the step grows
    FAST_STEP = 10,
    RESULT_OPEN = 1,
    RESULT_CANCELLED = 1,
    RESULT_CONFIRMED = 2,
};
constexpr float kAlphaStart = 64.0f, kAlphaDone = 192.0f, kSlideHeight = 120.0f;
constexpr int32_t kAddressSlot = 0;
// Member 25 of the front end's language pack.
constexpr uint32_t kLayout = 0x190101e0;
// The layout's sprites (one animation each) and boxes.
enum : int32_t {
    SPRITE_BACKING = 0,
    SPRITE_OCTET = 1,          // 1-4
    BOX_ARROW_UP = 0,
    BOX_ARROW_DOWN = 1,
    DIGITS_PER_OCTET = 3,
    ICON_UP = 0,               // the front end's icon slots, kinds 2 and 3
    ICON_DOWN = 1,
    ICON_KIND_UP = 2,
    ICON_KIND_DOWN = 3,
    PLAY_STOPPED = 0,
    COLOUR_PARTS_ALPHA = 2,    // the parts' colours with the sprite's alpha
    COLOUR_SPRITE = 1,         // the sprite's colour (the pulse)
};

NetAddrEntry &E() { return g_netAddrEntry; }

int32_t octetValue(uint32_t a, int32_t i) { return int32_t((a >> (8 * i)) & 0xFF); }

uint32_t withOctet(uint32_t a, int32_t i, int32_t v)
{
    uint32_t shift = uint32_t(8 * i);
    return (a & ~(0xFFu << shift)) | (uint32_t(v) << shift);
}

UiSprite *octetSprite(const NetAddrEntry &e, int32_t i) { return e.sprites[SPRITE_OCTET + i]; }

// Alpha and vertical position of the sprites and the digits' alpha.
void applySlide()
{
    NetAddrEntry &e = E();
    uint8_t alpha = uint8_t(e.alpha);
    for (UiSprite *s : e.sprites) {
        if (!s)
            continue;
        uiSpriteSetAlpha(s, alpha);
        float pos[4];
        uiwSpriteGetPos(s, pos);
        uiwSpriteSetPos(s, {pos[0], e.offsetY, pos[2], pos[3]});
    }
    uint8_t colour[4] = {255, 255, 255, alpha};   // light on the octets' blue
    for (UiSpriteAttach *t : e.digits)
        uiAttachSetColor(t, colour);
    for (UiSpriteAttach *t : e.separators)
        uiAttachSetColor(t, colour);
}

// The digits, and once the slide is done the arrows on the edited octet's
// boxes and its pulse.
void draw()
{
    NetAddrEntry &e = E();
    netAddrDigits(e.address, e.slots);
    for (int32_t k = 0; k < NET_ADDR_DIGIT_SLOTS; k++) {
        const char digit[2] = {e.slots[k] ? e.slots[k] : ' ', 0};
        uiwTextSet(e.digits[k], digit);
    }
    if (!e.done)
        return;
    UiSprite *edited = octetSprite(e, e.octet);
    if (!edited)
        return;
    feIconSlotPlaceAtBox(ICON_UP, edited, BOX_ARROW_UP);
    feIconSlotPlaceAtBox(ICON_DOWN, edited, BOX_ARROW_DOWN);
    feIconSlotShow(ICON_UP, 1);
    feIconSlotShow(ICON_DOWN, 1);
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    pulse[3] = uint8_t(kAlphaDone);
    for (int32_t i = 0; i < OCTETS; i++) {
        UiSprite *s = octetSprite(e, i);
        uiSpriteSetColorMode(s, i == e.octet ? COLOUR_SPRITE : COLOUR_PARTS_ALPHA);
        if (i == e.octet)
            uiSpriteSetColor(s, pulse);
    }
}

// The six sprites with their digit and separator texts, both arrows hidden.
void build()
{
    NetAddrEntry &e = E();
    UiLayout *layout = uiwLayoutFind(netAddrEntryLayout());
    if (!layout)
        return;
    for (int32_t s = 0; s < NET_ADDR_SPRITES; s++) {
        e.sprites[s] = uiwSpriteNew(layout, s, 0, PLAY_STOPPED, 0, 1);
        uiSpriteSetColorMode(e.sprites[s], COLOUR_PARTS_ALPHA);
    }
    for (int32_t k = 0; k < NET_ADDR_DIGIT_SLOTS; k++)
        e.digits[k] = uiSpriteAttachText(octetSprite(e, k / DIGITS_PER_OCTET), k % DIGITS_PER_OCTET, " ");
    for (int32_t k = 0; k < NET_ADDR_SEPARATORS; k++)
        e.separators[k] = uiSpriteAttachText(e.sprites[SPRITE_BACKING], k, ".");
    feIconSlotCreate(ICON_UP, ICON_KIND_UP);
    feIconSlotCreate(ICON_DOWN, ICON_KIND_DOWN);
}

// The sprites go with their texts, and the arrows.
void release()
{
    NetAddrEntry &e = E();
    for (UiSprite *&s : e.sprites)
        s = uiwSpriteFree(s);
    for (UiSpriteAttach *&t : e.digits)
        t = nullptr;
    for (UiSpriteAttach *&t : e.separators)
        t = nullptr;
    feIconSlotFree(ICON_UP);
    feIconSlotFree(ICON_DOWN);
}

void open()
{
    release();
    NetAddrEntry &e = E();
    e = NetAddrEntry{};
    e.address = sysSettingsAddressGet(kAddressSlot);
    e.alpha = kAlphaStart;
    e.offsetY = -kSlideHeight;
    e.result = RESULT_OPEN;
    build();
    applySlide();
    netClientListDim(1);
    feSetHelpBarKind(kNetHelpMenu);
    e.step = STEP_SLIDE;
}

void slide()
{
    NetAddrEntry &e = E();
    float n = float(e.slideFrames);
    float b = 1.0f - (n - 6.0f) * (n - 6.0f) * 0.027777778f;
    e.alpha = std::sin(n * 0.2617994f) * 128.0f + 64.0f;
    e.offsetY = -(1.0f - b) * kSlideHeight;
    if (++e.slideFrames >= SLIDE_FRAMES) {
        e.alpha = kAlphaDone;
        e.offsetY = 0.0f;
        e.done = 1;
        e.step = STEP_EDIT;
    }
    applySlide();
}

void edit()
{
    NetAddrEntry &e = E();
    FeNetInput in = netInput();
    if (in.action == FE_ACT_DECIDE) {
        sndPlay(SD_DECIDE);
        e.step = STEP_STORE;
        return;
    }
    if (in.action == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        e.result = RESULT_CANCELLED;
        e.step = STEP_CLOSE;
        return;
    }
    if (in.press & (FE_PRESS_UP | FE_PRESS_DOWN)) {
        sndPlay(SD_SELECT_01);
        e.stepCount = 0;
    }
    if (in.press & (FE_PRESS_LEFT | FE_PRESS_RIGHT)) {
        sndPlay(SD_SELECT_02);
        e.stepCount = 0;
    }
    int32_t size = e.stepCount > FAST_AFTER ? FAST_STEP : 1;
    int32_t v = octetValue(e.address, e.octet);
    if (in.move & FE_MOVE_UP) {
        v += size;
        e.address = withOctet(e.address, e.octet, v > OCTET_MAX ? 0 : v);
        sndPlay(SD_SELECT_01);
        e.stepCount++;
    } else if (in.move & FE_MOVE_DOWN) {
        v -= size;
        e.address = withOctet(e.address, e.octet, v < 0 ? OCTET_MAX : v);
        sndPlay(SD_SELECT_01);
        e.stepCount++;
    } else if (in.move & FE_MOVE_LEFT) {
        e.octet = e.octet == 0 ? OCTETS - 1 : e.octet - 1;
        sndPlay(SD_SELECT_02);
    } else if (in.move & FE_MOVE_RIGHT) {
        e.octet = e.octet == OCTETS - 1 ? 0 : e.octet + 1;
        sndPlay(SD_SELECT_02);
    }
}

int32_t close()
{
    NetAddrEntry &e = E();
    netClientListDim(0);
    release();
    feSetHelpBarKind(kNetHelpList);
    e.step = STEP_OPEN;
    return e.result;
}

}  // namespace

int32_t netAddrEntryRun()
{
    NetAddrEntry &e = E();
    switch (e.step) {
    case STEP_OPEN: open(); break;
    case STEP_SLIDE: slide(); break;
    case STEP_EDIT: edit(); break;
    case STEP_STORE:
        sysSettingsAddressSet(e.address, kAddressSlot);
        sysSettingsSave();
        e.result = RESULT_CONFIRMED;
        e.step = STEP_CLOSE;
        break;
    default: return close();
    }
    draw();
    return 0;
}

uint32_t netAddrEntryValue() { return E().address; }

void netAddrDigits(uint32_t address, char out[NET_ADDR_DIGIT_SLOTS + 1])
{
    char text[32];
    std::snprintf(text, sizeof text, "%3d.%3d.%3d.%3d", octetValue(address, 0), octetValue(address, 1),
                  octetValue(address, 2), octetValue(address, 3));
    int32_t n = 0;
    for (const char *p = text; *p && n < NET_ADDR_DIGIT_SLOTS; p++)
        if (*p != '.')
            out[n++] = *p;
    out[n] = 0;
}

void netAddrEntryReset()
{
    release();
    E() = NetAddrEntry{};
}

uint32_t netAddrEntryLayout() { return feLanguageId(kLayout); }
