// Platform layer: keyboards, game controllers and the mouse, polled.
//
// One table of operations (PlatInputOps) per back end, like PlatOps: the
// fake one (input_fake.h, the default, driven by tests) and the SDL2 one
// (input_sdl.h).  Devices are known by a 16-byte instance id; the keyboard
// reports 256 key bytes indexed by DirectInput key code (bit 7 = down), a
// game controller reports raw axes 0-65535, POV hats in hundredths of a
// degree and button bytes, the way the game's device layer reads them.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
    PLAT_INPUT_GUID_SIZE = 16,
    PLAT_PAD_AXES = 6,          // X, Y, Z, Rx, Ry, Rz
    PLAT_PAD_MAX_SLIDERS = 2,
    PLAT_PAD_MAX_POVS = 4,
    PLAT_PAD_MAX_BUTTONS = 128,
    PLAT_KEYS = 256,
};

enum PlatInputKind : uint8_t { PLAT_INPUT_KEYBOARD = 1, PLAT_INPUT_PAD = 3 };

// The system keyboard's instance id, the one settings files record.
inline constexpr uint8_t g_platKeyboardGuid[PLAT_INPUT_GUID_SIZE] = {
    0x61, 0x2B, 0x1D, 0x6F, 0xA0, 0xD5, 0xCF, 0x11, 0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};

// POV value of a centred hat.
inline constexpr uint32_t PLAT_POV_CENTRED = 0xFFFFFFFFu;

struct PlatInputDevice {
    uint8_t guid[PLAT_INPUT_GUID_SIZE];
    uint8_t kind;               // PlatInputKind
    char    name[64];
};

// What a game controller has: axis bits 0-5 = X, Y, Z, Rx, Ry, Rz present.
struct PlatPadCaps {
    uint8_t axes;
    int32_t buttons;            // at most PLAT_PAD_MAX_BUTTONS
    int32_t povs;               // at most PLAT_PAD_MAX_POVS
    int32_t sliders;            // at most PLAT_PAD_MAX_SLIDERS
};

// One poll of a game controller (absent inputs read 0x8000 / centred / 0).
struct PlatPadState {
    uint32_t axis[PLAT_PAD_AXES];           // 0-65535
    uint32_t slider[PLAT_PAD_MAX_SLIDERS];  // 0-65535
    uint32_t pov[PLAT_PAD_MAX_POVS];        // hundredths of a degree; 0xFFFF0000 and up centred
    uint8_t  button[PLAT_PAD_MAX_BUTTONS];  // non-zero = down
};

// The mouse over the game window: position in client pixels (it may lie
// outside the client area), buttons bit 0 left, 1 right, 3 middle.
struct PlatMouseState {
    bool     windowActive;      // the game window has the focus
    bool     overWindow;        // the cursor is over the game window
    int32_t  x, y;
    uint32_t buttons;
};

// Called once per attached device; return false to stop the enumeration.
typedef bool (*PlatInputEnumFn)(const PlatInputDevice *dev, void *user);

struct PlatInputOps {
    const char *name;
    void (*enumDevices)(PlatInputEnumFn fn, void *user);        // keyboards first, then controllers
    bool (*padOpen)(const uint8_t *guid, PlatPadCaps *caps);    // false: cannot be used
    void (*padClose)(const uint8_t *guid);
    bool (*padPoll)(const uint8_t *guid, PlatPadState *out);    // false: lost until the next poll
    bool (*keyboardPoll)(uint8_t *keys);                        // 256 bytes; false: not readable
    int32_t (*keyboardKeyCount)();                              // key codes below this exist
    bool (*keyName)(int32_t code, char *out, size_t size);      // false: the key has no name
    bool (*mousePoll)(PlatMouseState *out);
};

void platInputSetOps(const PlatInputOps *ops);
const PlatInputOps *platInputGetOps();

// Key presses for text entry: the back end calls platInputKeyDown with the
// DirectInput key code of every key-down (repeats included); the text entry
// installs the handler.
typedef void (*PlatKeyDownFn)(uint8_t code);
void platInputSetKeyDownHandler(PlatKeyDownFn fn);
void platInputKeyDown(uint8_t code);

// DirectInput key codes the game names.
enum : uint8_t {
    DIK_ESCAPE = 0x01, DIK_BACK = 0x0E, DIK_TAB = 0x0F, DIK_RETURN = 0x1C, DIK_LMENU = 0x38,
    DIK_F10 = 0x44, DIK_NUMPADENTER = 0x9C, DIK_RMENU = 0xB8, DIK_UP = 0xC8, DIK_LEFT = 0xCB,
    DIK_RIGHT = 0xCD, DIK_DOWN = 0xD0,
};
