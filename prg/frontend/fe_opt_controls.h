// The controller options: the device set-up screen (which input device
// drives each pad port, and the button map of a device), the button
// configuration of a port (which of the eight buttons does what, and five
// control settings) and the host that runs them over the pre-match menu
// or the paused match.  Device assignments and maps live in settings.dat,
// the port configurations in the option data.  Main thread only.
#pragma once

#include <cstdint>

enum : int32_t {
    FE_BTN_PORTS = 8,
    FE_BTN_LIST = 8,            // buttons of the list
    FE_BTN_RECORD = 17,         // configuration bytes edited
    FE_BTN_SETTINGS = 7,        // setting rows 0-6 (4 and 5 unused)
    FE_BTN_NO_PICK = 255,
    FE_DEV_TABLE = 16,
    FE_DEV_FUNCTIONS = 24,
    FE_DEV_UNMAPPED = 255,
};

// ---------------------------------------------------------------------------
// Button configuration (fe_opt_buttons.cpp, screen in fe_opt_buttons_screen.cpp)

struct FeButtonConfig {
    uint8_t working[FE_BTN_PORTS][FE_BTN_RECORD];   // the records at create
    int32_t mapA[FE_BTN_PORTS][FE_BTN_LIST];        // list position -> function
    int32_t mapB[FE_BTN_PORTS][FE_BTN_LIST];
    uint8_t settings[FE_BTN_PORTS][FE_BTN_SETTINGS];
    uint8_t minima[FE_BTN_SETTINGS], maxima[FE_BTN_SETTINGS];
    uint8_t port;
    uint8_t mode;                                   // 0 top entries, 1 list, 2 setting rows
    uint8_t top;                                    // 0 done, 1 reset
    uint8_t list;
    uint8_t firstPick, secondPick;
    uint8_t shownSet;                               // 0 set A, 1 set B
    uint8_t row;                                    // 0, 1, 2, 3 or 6
    int32_t scroll;                                 // 0-3
    uint8_t storeFlag;
    uint8_t warning;
    uint32_t refresh;                               // FE_BTN_REFRESH_*
    int32_t result;                                 // page result: 1 leave
};
extern FeButtonConfig g_feButtons;

enum : uint32_t {
    FE_BTN_REFRESH_CURSOR = 1,
    FE_BTN_REFRESH_SETTINGS = 2,
    FE_BTN_REFRESH_SET = 4,
    FE_BTN_REFRESH_PICK = 8,
};

// The list's button codes in list order.
extern const uint8_t g_feButtonCodes[FE_BTN_LIST];

// The state back to mode 0 on `port` (the network player's own port when
// there is one).
void feButtonScreenReset(int32_t port);
void feButtonConfigLoad();
void feButtonConfigStore();
void feButtonTopInput(int32_t c);
void feButtonListInput(int32_t c);
void feButtonRowsInput(int32_t c);
int32_t feButtonSwapValid();
void feButtonSwap();
// The invalid-swap message: 1 open, 2 update, 3 close.
void feButtonWarning(int32_t op);
void feButtonResetPort();
// The map of the shown set of the port being edited.
int32_t *feButtonShownMap();

// Controller-settings runner over the button configuration: 0 while it
// runs, 1 once left (the configuration stored or restored).
int32_t feRunButtonConfigScreen(int32_t port);
void feButtonScreenFree();   // tests

// ---------------------------------------------------------------------------
// Device set-up (fe_opt_devices.cpp, fe_opt_devpage.cpp, fe_opt_btnpage.cpp)

struct FeDevice {
    uint8_t id[16];             // all zero: an empty slot
    char name[256];
    uint8_t inUse;
};
struct FeDevicePort {
    uint8_t id[16];             // zero: no device
    int32_t port;
};
struct FeDeviceTable {
    FeDevice devices[FE_DEV_TABLE];
    uint8_t first[16];          // device 0, the input layer's first
    FeDevicePort ports[FE_BTN_PORTS];
    FeDevicePort saved[FE_BTN_PORTS];
};
extern FeDeviceTable g_feDevices;

struct FeButtonPage {
    uint8_t device[16];
    int32_t port;
    int32_t map[FE_DEV_FUNCTIONS];     // device input of pad function f, 255 none
    int32_t saved[FE_DEV_FUNCTIONS];
    int32_t hover;
    int32_t assigning;
    int32_t slotClicked;
    int32_t moved;
};
extern FeButtonPage g_feButtonPage;

// The table from the input layer (at most 16 entries, none in use).
void feDeviceTableRead();
// The ports from the settings, those whose device is attached; the saved
// copy too.
void feDevicePortsRead();
// Previous (-1) or next (+1) free device for a port (device 0 only for
// port 0; past either end none for ports 1-7, a wrap for port 0).
void feDeviceStep(int32_t port, int32_t dir);
// 1 when the port assignment differs from the saved copy.
int32_t feDevicePortsChanged();
// Writes the assignment into the settings and the input layer.
void feDevicePortsApply();
// The rescan: ports whose device vanished take the first free one.
void feDeviceRescan();
// 1 when the device the settings assign to the port is attached.
int32_t fePortHasDevice(int32_t port);

void feButtonPageSetDevice(const uint8_t *device, int32_t port);
// The device's first pressed input taken for pad function f: every other
// function with it loses it; the map is written to the input layer.
void feButtonPageAssign(int32_t f, int32_t input);
// 1 when one of the pad functions that must be mapped is not.
int32_t feButtonPageMissingRequired();
int32_t feButtonPageChanged();
// The saved map back into the input layer.
void feButtonPageRestore();

// Hot spots shared by both pages.
enum : int32_t { FE_HOTSPOTS = 64 };
struct FeHotSpot {
    float x, y, w, h;
    int32_t box;        // -1 free
};
void feHotSpotsClear();
void feHotSpotAdd(float x, float y, float w, float h, int32_t box);
// The first hot spot containing the point, or -1.
int32_t feHotSpotAt(float x, float y);

// One frame of the device page: 0 open, 1 back, 2 configure, 128 OK.
int32_t feDevicePage();
int32_t feDevicePageCursor();
void feDevicePageFree();   // tests
// One frame of the button page: 0 open, 1 cancelled, 2 confirmed.
int32_t feButtonPage();
// One frame of the whole screen: 1 once left.
int32_t feControllerDeviceScreen();
void feDeviceScreenReset();   // tests

// The options item's controller settings in the front end: the screen
// with its own message file.
void feMenuControllerSettings();

// The controller-settings host over the pre-match menu (mode 5) or the
// paused match: one step per call, 1 when done.
int32_t feControllerSettingsHost();
