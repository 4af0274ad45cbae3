// Controllers: the input devices (keyboards, game controllers), the mouse
// and the eight pad ports.
//
// Devices are read through the platform's input back end (plat/input.h)
// into console-style reports (PadBuffer) of eight device ports (device x 4 +
// slot); pad port j reads device port g_padPortOrder[j].  Every frame
// padServiceAll turns each report into the PadState of its pad port: held,
// pressed, released and auto-repeat words plus 24 analog button bytes.
// Device assignments and button maps live in settings.dat's device entries
// (shell_settings.h).  Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
    PAD_PORTS = 8,
    PAD_MAP_ENTRIES = 24,
    PAD_MAX_DEVICES = 8,       // devices kept open at once
    PAD_DEVICE_TABLE = 16,
    PAD_INPUTS = 32,           // inputs of a game controller
    PAD_READY = 6,             // connection state of a port that delivers data
    PAD_MODE_PRESSURE = 0x79,  // analog sticks and pressure bytes
};

// The 32-byte report of one device port; also sent to the network peer.
struct PadBuffer {
    uint8_t status;        // 0 data valid, 255 no data
    uint8_t mode;          // high nibble 7: analog sticks; 0x79: sticks and pressure bytes
    uint8_t buttons[2];    // uint16 little-endian, active low: a 0 bit is pressed
    uint8_t rightX, rightY, leftX, leftY;   // 0-255, 128 centre
    uint8_t pressure[12];  // bits 5, 7, 4, 6, 12, 13, 14, 15, 10, 11, 8, 9
    uint8_t unused[12];
};
static_assert(sizeof(PadBuffer) == 32);

// Byte offset in PadBuffer of the pressure byte of button-word bit b; 0
// for the bits without one.
uint8_t padPressureOffset(int32_t bit);
uint16_t padBufferWord(const PadBuffer &b);
void padBufferSetWord(PadBuffer &b, uint16_t word);

struct PadPortRecord {
    uint32_t  state;        // connection state 0-6, 6 ready
    uint8_t   actuators[6];
    uint16_t  pressedBits;  // the last NOT button word
    PadBuffer report;
};

struct PadState {
    uint32_t pressed, released, held, repeat, prevHeld, unchanged;
    uint32_t bytePressed, byteReleased, byteHeld, byteRepeat, prevByteHeld;
    uint8_t  buttonBytes[24];
};

// Held-word bits of the fixed buttons (bits 4-15 come from the button hook).
enum : uint32_t {
    PAD_UP = 1u << 0, PAD_RIGHT = 1u << 1, PAD_DOWN = 1u << 2, PAD_LEFT = 1u << 3,
};

extern const uint8_t g_padPortOrder[PAD_PORTS];   // {0, 4, 1, 2, 3, 5, 6, 7}

typedef uint16_t (*PadButtonHook)(int32_t port, uint16_t pressed);

// The pad layer's configuration, read by the match engine: the auto-repeat
// mode with its delay and interval in frames, and the button conversion hook.
struct PadConfigRecord {
    int32_t repeatMode;
    uint32_t repeatDelay, repeatInterval;
    PadButtonHook hook;
};

// ------------------------------------------------------------ pad ports

void padInit();
void padServiceAll();
void padConvert(int32_t port, const PadBuffer &report, uint16_t *pressedBits);
int32_t padSetRepeatMode(int32_t mode);   // returns the previous mode
PadButtonHook padSetButtonHook(PadButtonHook fn);   // returns the previous hook
const PadConfigRecord *padGetConfigRecord();

int32_t padTestPressed(int32_t p, uint32_t mask);
int32_t padTestHeld(int32_t p, uint32_t mask);
int32_t padTestRepeat(int32_t p, uint32_t mask);
uint32_t padGetPressed(int32_t p);
uint32_t padGetReleased(int32_t p);
uint32_t padGetHeld(int32_t p);
uint32_t padGetRepeat(int32_t p);
int32_t padBytePressed(int32_t p, int32_t b);
int32_t padByteReleased(int32_t p, int32_t b);
int32_t padByteHeld(int32_t p, int32_t b);
int32_t padByteRepeat(int32_t p, int32_t b);
uint32_t padGetBytePressed(int32_t p);
uint32_t padGetByteReleased(int32_t p);
uint32_t padGetByteHeld(int32_t p);
uint32_t padGetByteRepeat(int32_t p);
uint8_t padGetButtonByte(int32_t p, int32_t b);
uint32_t padConnectedMask();
uint32_t padPortMask();
const PadState *padState(int32_t p);              // null for a bad port
const PadPortRecord *padPortRecord(int32_t deviceport);

// Turns a report the way the network session's orientation asks (1, 2 or
// 3 quarter turns of the direction bits and sticks); 0 leaves it.
void padOrientReport(PadBuffer &b, int32_t orientation);
// padOrientReport with the session's orientation, only in the match scene
// and phases that use it.
void padOrientBuffer(PadBuffer &b);

// The network game as the pad layer sees it.  Null entries: no network.
struct PadNetHooks {
    int32_t (*isActive)();
    int32_t (*isHost)();
    // orientation, pad-send switch, local-pad switch; null when no session
    const uint8_t *(*sessionPadFlags)();
    int32_t (*peerReport)(int32_t peer, uint8_t *out32);   // 0 when the peer has sent one
    uint16_t (*localPeerId)();
    uint8_t *(*sessionTrailer)();                            // 8 bytes sent behind the report
    void (*send)(int32_t peer, uint32_t flags, const void *msg, uint32_t len);
    int32_t (*phaseGet)(int32_t level);                      // match scene 0, phase 1
};
extern PadNetHooks g_padNetHooks;

// The 48-byte pad message a client sends to the host.
struct NetPadMessage {
    uint16_t  type;        // 10
    uint16_t  peer;
    uint32_t  timeMs;
    PadBuffer report;
    uint8_t   trailer[8];  // the session's; the word at byte 40 is cleared after a send
};
static_assert(sizeof(NetPadMessage) == 48);
void padNetSend(int32_t port);

// -------------------------------------------------------- input devices

int32_t padInputInit();
void padInputShutdown();
int32_t padDeviceCheck(int32_t p);
int32_t padPortStatus(int32_t device, int32_t slot);
void padReadDevice(int32_t device, int32_t slot, PadBuffer *report);
int32_t padDeviceCount();
int32_t padDeviceInfo(int32_t i, uint8_t *out16);
int32_t padDeviceName(const uint8_t *guid, char *out, size_t size);
int32_t padDeviceInputCount(const uint8_t *guid);
int32_t padDeviceInputName(const uint8_t *guid, int32_t i, char *out, size_t size);
int32_t padDeviceInputDown(const uint8_t *guid, int32_t i);
int32_t padPortDevice(int32_t port, uint8_t *out16);
void padAssignDevice(int32_t port, const uint8_t *guid);
int32_t padGetButtonMapEntry(const uint8_t *guid, int32_t entry);
int32_t padSetButtonMapEntry(const uint8_t *guid, int32_t entry, uint8_t value);
int32_t padResetButtonMap(const uint8_t *guid);
void padInputEnable();
void padInputDisable();
int32_t padInputEnabled();
void padWideToAscii(char *out, const char16_t *wide, size_t size);

// Value 0-1 of input i of an open device (for tests and the config screen).
float padDeviceInputValue(const uint8_t *guid, int32_t i);

// -------------------------------------------------------------- mouse

void padMouseInit();
void padMouseFrame();
void padMouseUpdate();
int32_t padMouseMoved();
uint32_t padMousePos();                 // x low 16 bits, y high 16 bits
int32_t padMouseButton(int32_t bit, int32_t word);   // word 0 held, 1 newly pressed
void padMouseSetActive(int32_t frames);
int32_t padMouseIsActive();
// Where the mouse scaling takes the display size (the back buffer's); tests
// replace it.  Null restores the graphics engine's display size.
typedef void (*PadMouseSizeFn)(uint32_t *w, uint32_t *h);
void padMouseSetSizeSource(PadMouseSizeFn fn);

// Back to the state before start-up (tests).
void padReset();
