// SDL2 input back end.
//
// Keyboard: SDL key events kept as 256 key bytes by DirectInput key code
// through the table below, cleared when the window loses the focus (the
// game reads the keyboard only while it is in front).  The game polls once
// a frame, so presses are queued: each press hands one poll a down and the
// poll after an up, so taps shorter than a frame, or several in one frame,
// each count once.  Controller buttons are queued the same way.
// Controllers: SDL's raw joystick API; axes 0-5 are X, Y, Z, Rx, Ry, Rz,
// axes 6 and 7 the sliders; an SDL axis -32768..32767 reads 0..65535, a hat
// reads as a POV angle.  SDL names a controller model, not a unit, so the
// instance id is the model's id with its last two bytes replaced by the
// unit's ordinal among attached units of that model: stable across restarts
// for the usual set-ups.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "plat/input.h"
#include "plat/input_sdl.h"
#include "plat/plat_sdl.h"

struct KeyPair {
    SDL_Scancode sc;
    uint8_t      code;
};

static const KeyPair s_keyTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64}, {SDL_SCANCODE_F14, 0x65}, {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70}, {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79}, {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_AUDIOPREV, 0x90}, {SDL_SCANCODE_LANG1, 0x94}, {SDL_SCANCODE_AUDIONEXT, 0x99},
    {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_AUDIOMUTE, 0xA0},
    {SDL_SCANCODE_CALCULATOR, 0xA1}, {SDL_SCANCODE_AUDIOPLAY, 0xA2}, {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE}, {SDL_SCANCODE_VOLUMEUP, 0xB0}, {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_COMMA, 0xB3}, {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_POWER, 0xDE}, {SDL_SCANCODE_SLEEP, 0xDF}, {SDL_SCANCODE_AC_SEARCH, 0xE5},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xE6}, {SDL_SCANCODE_AC_REFRESH, 0xE7}, {SDL_SCANCODE_AC_STOP, 0xE8},
    {SDL_SCANCODE_AC_FORWARD, 0xE9}, {SDL_SCANCODE_AC_BACK, 0xEA}, {SDL_SCANCODE_COMPUTER, 0xEB},
    {SDL_SCANCODE_MAIL, 0xEC}, {SDL_SCANCODE_MEDIASELECT, 0xED},
};

// One key or button as the game polls it: the latest event state, the
// presses no poll has handed out yet, and what the last poll read.
struct Latch {
    uint8_t down;
    uint8_t queued;
    uint8_t shown;
};
enum { LATCH_MAX_QUEUED = 255 };

static void latchPress(Latch *l)
{
    l->down = 1;
    if (l->queued < LATCH_MAX_QUEUED)
        l->queued++;
}

// A queued press shows as down for one poll; one that follows a poll which
// read down first shows an up, so every press makes its own edge.
static bool latchPoll(Latch *l)
{
    if (l->queued) {
        if (l->shown) {
            l->shown = 0;
        } else {
            l->shown = 1;
            l->queued--;
        }
    } else {
        l->shown = l->down;
    }
    return l->shown != 0;
}

static Latch s_keys[PLAT_KEYS];

uint8_t platSdlScancodeToKey(int32_t scancode)
{
    for (const KeyPair &p : s_keyTable)
        if (p.sc == scancode)
            return p.code;
    return 0;
}

int32_t platSdlKeyToScancode(uint8_t code)
{
    for (const KeyPair &p : s_keyTable)
        if (p.code == code)
            return p.sc;
    return SDL_SCANCODE_UNKNOWN;
}

static void keysClear()
{
    for (Latch &l : s_keys)
        l = Latch{};
}

static void onPadButton(const SDL_JoyButtonEvent &b);

static void onEvent(const SDL_Event *e)
{
    switch (e->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        uint8_t code = platSdlScancodeToKey(e->key.keysym.scancode);
        if (!code)
            return;
        if (e->type == SDL_KEYUP) {
            s_keys[code].down = 0;
            return;
        }
        // Auto-repeat is for text entry; the key was pressed once.
        if (!e->key.repeat && !s_keys[code].down)
            latchPress(&s_keys[code]);
        platInputKeyDown(code);
        return;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        onPadButton(e->jbutton);
        return;
    case SDL_WINDOWEVENT:
        if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            keysClear();
        return;
    default:
        return;
    }
}

// ------------------------------------------------------------ controllers

enum { MAX_OPEN = 16 };

struct OpenPad {
    uint8_t       guid[PLAT_INPUT_GUID_SIZE];
    SDL_Joystick *joy;
    Latch         button[PLAT_PAD_MAX_BUTTONS];
};
static OpenPad s_open[MAX_OPEN];

// Buttons come from events, so a tap shorter than a frame is not lost
// between two reads of the state.
static void onPadButton(const SDL_JoyButtonEvent &b)
{
    if (b.button >= PLAT_PAD_MAX_BUTTONS)
        return;
    for (OpenPad &p : s_open) {
        if (!p.joy || SDL_JoystickInstanceID(p.joy) != b.which)
            continue;
        if (b.state != SDL_PRESSED)
            p.button[b.button].down = 0;
        else if (!p.button[b.button].down)
            latchPress(&p.button[b.button]);
        return;
    }
}

// Takes the button events SDL has queued but the frame loop has not yet
// read, so a poll sees every press up to now.
static void drainPadButtons()
{
    SDL_Event e[16];
    int n;
    while ((n = SDL_PeepEvents(e, 16, SDL_GETEVENT, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP)) > 0)
        for (int i = 0; i < n; i++)
            onPadButton(e[i].jbutton);
}

static bool joystickUp()
{
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) {
        // Handles of an earlier SDL session died with it.
        for (OpenPad &p : s_open)
            p = OpenPad{};
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
            return false;
    }
    SDL_JoystickEventState(SDL_ENABLE);   // the buttons are read from events
    return true;
}

// The instance id of device index i.
static void guidOf(int i, uint8_t *out)
{
    SDL_JoystickGUID g = SDL_JoystickGetDeviceGUID(i);
    int ordinal = 0;
    for (int j = 0; j < i; j++) {
        SDL_JoystickGUID o = SDL_JoystickGetDeviceGUID(j);
        if (std::memcmp(o.data, g.data, 16) == 0)
            ordinal++;
    }
    std::memcpy(out, g.data, 16);
    out[14] = uint8_t(ordinal);
    out[15] = uint8_t(0x80 | (ordinal >> 8));   // never all zero
}

static int indexOf(const uint8_t *guid)
{
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n; i++) {
        uint8_t g[16];
        guidOf(i, g);
        if (std::memcmp(g, guid, 16) == 0)
            return i;
    }
    return -1;
}

static OpenPad *findOpen(const uint8_t *guid)
{
    if (!SDL_WasInit(SDL_INIT_JOYSTICK))
        return nullptr;
    for (OpenPad &p : s_open)
        if (p.joy && std::memcmp(p.guid, guid, 16) == 0)
            return &p;
    return nullptr;
}

static void sdlEnum(PlatInputEnumFn fn, void *user)
{
    PlatInputDevice d{};
    std::memcpy(d.guid, g_platKeyboardGuid, 16);
    d.kind = PLAT_INPUT_KEYBOARD;
    std::snprintf(d.name, sizeof d.name, "Keyboard");
    if (!fn(&d, user) || !joystickUp())
        return;
    SDL_JoystickUpdate();
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n; i++) {
        d = PlatInputDevice{};
        guidOf(i, d.guid);
        d.kind = PLAT_INPUT_PAD;
        const char *name = SDL_JoystickNameForIndex(i);
        std::snprintf(d.name, sizeof d.name, "%s", name ? name : "Controller");
        if (!fn(&d, user))
            return;
    }
}

static int clampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

static bool sdlPadOpen(const uint8_t *guid, PlatPadCaps *caps)
{
    if (!joystickUp())
        return false;
    OpenPad *slot = findOpen(guid);
    if (!slot) {
        for (OpenPad &p : s_open)
            if (!p.joy) {
                slot = &p;
                break;
            }
        int i = indexOf(guid);
        if (!slot || i < 0)
            return false;
        slot->joy = SDL_JoystickOpen(i);
        if (!slot->joy)
            return false;
        std::memcpy(slot->guid, guid, 16);
        // A button held at opening sends no event: start from its state.
        int n = clampInt(SDL_JoystickNumButtons(slot->joy), 0, PLAT_PAD_MAX_BUTTONS);
        for (int b = 0; b < n; b++)
            slot->button[b] = Latch{uint8_t(SDL_JoystickGetButton(slot->joy, b) ? 1 : 0), 0, 0};
    }
    int axes = SDL_JoystickNumAxes(slot->joy);
    *caps = PlatPadCaps{};
    caps->axes = uint8_t((1u << clampInt(axes, 0, PLAT_PAD_AXES)) - 1);
    caps->sliders = clampInt(axes - PLAT_PAD_AXES, 0, PLAT_PAD_MAX_SLIDERS);
    caps->buttons = clampInt(SDL_JoystickNumButtons(slot->joy), 0, PLAT_PAD_MAX_BUTTONS);
    caps->povs = clampInt(SDL_JoystickNumHats(slot->joy), 0, PLAT_PAD_MAX_POVS);
    return true;
}

static void sdlPadClose(const uint8_t *guid)
{
    if (OpenPad *p = findOpen(guid)) {
        SDL_JoystickClose(p->joy);
        *p = OpenPad{};
    }
}

static uint32_t povOf(Uint8 hat)
{
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return PLAT_POV_CENTRED;
    }
}

static bool sdlPadPoll(const uint8_t *guid, PlatPadState *out)
{
    OpenPad *p = findOpen(guid);
    if (!p || !SDL_JoystickGetAttached(p->joy))
        return false;
    SDL_JoystickUpdate();
    drainPadButtons();
    *out = PlatPadState{};
    int axes = SDL_JoystickNumAxes(p->joy);
    for (int i = 0; i < PLAT_PAD_AXES + PLAT_PAD_MAX_SLIDERS; i++) {
        uint32_t v = i < axes ? uint32_t(int32_t(SDL_JoystickGetAxis(p->joy, i)) + 32768) : 0x8000u;
        if (i < PLAT_PAD_AXES)
            out->axis[i] = v;
        else
            out->slider[i - PLAT_PAD_AXES] = v;
    }
    int hats = SDL_JoystickNumHats(p->joy);
    for (int i = 0; i < PLAT_PAD_MAX_POVS; i++)
        out->pov[i] = i < hats ? povOf(SDL_JoystickGetHat(p->joy, i)) : PLAT_POV_CENTRED;
    int buttons = clampInt(SDL_JoystickNumButtons(p->joy), 0, PLAT_PAD_MAX_BUTTONS);
    for (int i = 0; i < buttons; i++)
        out->button[i] = latchPoll(&p->button[i]) ? 0x80 : 0;
    return true;
}

// ------------------------------------------------------- keyboard, mouse

static bool sdlKeyboardPoll(uint8_t *keys)
{
    for (int i = 0; i < PLAT_KEYS; i++)
        keys[i] = latchPoll(&s_keys[i]) ? 0x80 : 0;
    return true;
}

static int32_t sdlKeyCount() { return 0xEE; }   // one past the highest code of the table

static bool sdlKeyName(int32_t code, char *out, size_t size)
{
    if (code <= 0 || code >= PLAT_KEYS)
        return false;
    int32_t sc = platSdlKeyToScancode(uint8_t(code));
    const char *name = sc != SDL_SCANCODE_UNKNOWN ? SDL_GetScancodeName(SDL_Scancode(sc)) : "";
    if (!name || !name[0])
        return false;
    std::snprintf(out, size, "%s", name);
    return true;
}

static bool sdlMousePoll(PlatMouseState *out)
{
    *out = PlatMouseState{};
    SDL_Window *w = platSdlWindow();
    if (!w)
        return false;
    out->windowActive = SDL_GetKeyboardFocus() == w;
    out->overWindow = SDL_GetMouseFocus() == w;
    int x = 0, y = 0;
    Uint32 b = SDL_GetMouseState(&x, &y);
    if (out->windowActive && !out->overWindow) {
        // Outside the window SDL keeps the last inside position: ask the
        // desktop and take the window's position off.
        int wx = 0, wy = 0;
        SDL_GetGlobalMouseState(&x, &y);
        SDL_GetWindowPosition(w, &wx, &wy);
        x -= wx;
        y -= wy;
    }
    out->x = x;
    out->y = y;
    out->buttons = (b & SDL_BUTTON_LMASK ? 1u : 0u) | (b & SDL_BUTTON_RMASK ? 2u : 0u) |
                   (b & SDL_BUTTON_MMASK ? 8u : 0u);
    return true;
}

static const PlatInputOps s_sdlInputOps = {
    "sdl",           sdlEnum,     sdlPadOpen,  sdlPadClose,  sdlPadPoll,
    sdlKeyboardPoll, sdlKeyCount, sdlKeyName,  sdlMousePoll,
};

void platInputSdlInstall()
{
    keysClear();
    platInputSetOps(&s_sdlInputOps);
    platSdlSetEventHook(onEvent);
}
