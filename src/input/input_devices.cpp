// Input devices: keyboards and game controllers turned into the reports of
// the eight device ports.
//
// Up to eight attached devices are kept open, ordered by their instance id
// (16 bytes compared unsigned), and refreshed about once a second.  A game
// controller's inputs are laid out as numbered halves of axes, buttons and
// hat directions (inputLayout below) so that a button map of 24 input
// numbers per device (stored in settings.dat) says which input drives which
// report bit or stick half.  Device port 0 also reads fixed keys of the
// keyboard and the mouse buttons.
#include <cstdio>
#include <cstring>

#include "plat/input.h"
#include "input/pad.h"
#include "input/pad_local.h"
#include "input/input_hooks.h"

// Turns attached keyboards and controllers into per-port pad reports and answers the queries a
// button configuration screen needs. A status call for device port 0 is the frame's tick: it polls
// the open devices, counts down to the next device search and updates the mouse. padDeviceCheck
// runs that search once the countdown reaches 0. padReadDevice then builds a report from the state
// already polled, so the tick has to come before the reads of a frame. Ports and button maps refer
// to devices by id, not by position, because the sorted device array shifts as devices come and
// go.
enum { REFRESH_FRAMES = 60, NAME_SIZE = 64, INPUT_NAME_SIZE = 40 };

// What a controller input number reads.
enum InputSource : uint8_t { SRC_NONE, SRC_AXIS_BELOW, SRC_AXIS_ABOVE, SRC_BUTTON, SRC_POV };

// One numbered input of a controller. Which fields count depends on src, and a zeroed slot is
// SRC_NONE, which never reads as pressed.
struct InputSlot {
    InputSource src;
    uint8_t     n;      // axis 0-5 (sliders 6, 7), button, or POV hat
    uint8_t     dir;    // POV: 0 up, 1 right, 2 down, 3 left
};

struct InputDevice {
    bool        used;
    uint8_t     guid[16];
    uint8_t     kind;
    char        name[NAME_SIZE];
    bool        acquired;
    PlatPadCaps caps;
    // Laid-out inputs of a controller. For a keyboard this stays 0 and keyCount is used, so ask
    // deviceInputCount rather than reading either field.
    int32_t     inputCount;
    InputSlot   layout[PAD_INPUTS];
    // Strength of each input from 0.0 to 1.0; buttons and hat directions are 1.0 while down.
    float       values[PAD_INPUTS];
    // Bit i is set while input i is on, so PAD_INPUTS cannot exceed 32 without a wider type.
    uint32_t    mask;
    // Key states by key code; bit 0x80 means down.
    uint8_t     keys[PLAT_KEYS];
    int32_t     keyCount;
};

// The local copy of a device's button map. Records are not dropped when a device goes away, so its
// map is still there when it returns.
struct MapRecord {
    bool    used;
    uint8_t guid[16];
    // Entries 0-15 name the input for each report bit, 16-23 the stick halves in pairs; 0xff means
    // unmapped.
    uint8_t map[PAD_MAP_ENTRIES];
};

static InputDevice s_devices[PAD_MAX_DEVICES];   // sorted by guid, used entries first
static int32_t s_deviceCount;
// The ids handed out by padDeviceCount and padDeviceInfo, with entry 0 kept for the keyboard.
static uint8_t s_table[PAD_DEVICE_TABLE][16];
static int32_t s_tableLength;
// All zeros means the port is free. Callers' pad port numbers pass through g_padPortOrder first,
// while padPortStatus and padReadDevice index this directly with device * 4 + slot.
static uint8_t s_ports[PAD_PORTS][16];           // by device port
static MapRecord s_maps[PAD_DEVICE_TABLE + PAD_MAX_DEVICES];
// Status calls of device port 0 left until the next device search.
static int32_t s_refresh = REFRESH_FRAMES;
static bool s_enabled = true;
// While set, Escape is ignored until it has been seen up.
static bool s_escapeLatch;
// Progress of the Escape sequence: 0 idle, 1 bit 3 given, 2 bit 12 given, 3 held on with nothing
// more to give.
static int32_t s_escapeFrames;

// Keys the game never reads: the lock keys, the Japanese input keys, the
// application key and the power, web and media keys.
static const uint8_t s_releasedKeys[] = {0x3A, 0x45, 0x46, 0x94, 0x70, 0xDD, 0xDE, 0xDF, 0xE3,
                                         0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED};

static const uint8_t s_zeroGuid[16] = {};

static bool isZero(const uint8_t *g) { return std::memcmp(g, s_zeroGuid, 16) == 0; }

// The pointer goes into the sorted array, so it must not be kept across refreshDevices, which
// moves whole records. A null or all-zero id finds nothing, since collect never admits a zero id.
static InputDevice *findDevice(const uint8_t *guid)
{
    if (!guid)
        return nullptr;
    for (int32_t i = 0; i < s_deviceCount; i++)
        if (std::memcmp(s_devices[i].guid, guid, 16) == 0)
            return &s_devices[i];
    return nullptr;
}

// Finds a device's map or, with create, claims the first free record with every entry unmapped. It
// returns null when there is no match and either create is false or the array is full, so callers
// must check.
static MapRecord *findMap(const uint8_t *guid, bool create)
{
    MapRecord *free = nullptr;
    for (MapRecord &m : s_maps) {
        if (m.used && std::memcmp(m.guid, guid, 16) == 0)
            return &m;
        // The free record is only remembered here; it may be claimed once the whole array has been
        // searched, or one id could end up with two records.
        if (!m.used && !free)
            free = &m;
    }
    if (!create || !free)
        return nullptr;
    free->used = true;
    std::memcpy(free->guid, guid, 16);
    std::memset(free->map, 0xff, sizeof free->map);
    return free;
}

// ------------------------------------------------------- controller inputs

// Lays out the input numbers: 0-1 Y below/above, 2-3 X, then the buttons,
// the pairs of the other present axes and of the sliders, then four
// directions per hat while the next index is below 28.  The input count is
// the number of indices laid out, so every laid-out input can be chosen
// (a count of buttons + 4 x hats + 2 x sliders leaves out the axis indices
// and would put the last hats beyond the count).
static void inputLayout(InputDevice &d)
{
    // Slots past the last input stay SRC_NONE.
    std::memset(d.layout, 0, sizeof d.layout);
    // These four numbers are taken whatever the device has, so the first button is input 4 on
    // every controller. With 10 buttons, axes 2 and 5 and one hat, the buttons are 4-13, the axes
    // 14-17, the hat 18-21, and the count is 22.
    d.layout[0] = {SRC_AXIS_BELOW, 1, 0};
    d.layout[1] = {SRC_AXIS_ABOVE, 1, 0};
    d.layout[2] = {SRC_AXIS_BELOW, 0, 0};
    d.layout[3] = {SRC_AXIS_ABOVE, 0, 0};
    int32_t i = 4;
    for (int32_t b = 0; b < d.caps.buttons && i < PAD_INPUTS; b++)
        d.layout[i++] = {SRC_BUTTON, uint8_t(b), 0};
    // Axes 0 and 1 already have inputs 0-3, so the search starts at 2. A pair is laid out only if
    // both halves fit.
    for (int32_t a = 2; a < PLAT_PAD_AXES; a++)
        if ((d.caps.axes & (1u << a)) && i + 2 <= PAD_INPUTS) {
            d.layout[i++] = {SRC_AXIS_BELOW, uint8_t(a), 0};
            d.layout[i++] = {SRC_AXIS_ABOVE, uint8_t(a), 0};
        }
    for (int32_t s = 0; s < d.caps.sliders && i + 2 <= PAD_INPUTS; s++) {
        // Sliders are numbered after the axes, which lets the poll and the name table tell them
        // apart by n alone.
        d.layout[i++] = {SRC_AXIS_BELOW, uint8_t(PLAT_PAD_AXES + s), 0};
        d.layout[i++] = {SRC_AXIS_ABOVE, uint8_t(PLAT_PAD_AXES + s), 0};
    }
    for (int32_t p = 0; p < d.caps.povs && i < PAD_INPUTS - 4; p++)
        for (uint8_t dir = 0; dir < 4; dir++)
            d.layout[i++] = {SRC_POV, uint8_t(p), dir};
    d.inputCount = i;
}

static const char *const s_axisNames[PLAT_PAD_AXES + PLAT_PAD_MAX_SLIDERS] = {
    "X Axis", "Y Axis", "Z Axis", "X Rotation", "Y Rotation", "Z Rotation", "Slider 0", "Slider 1"};

static void inputName(const InputDevice &d, int32_t i, char *out, size_t size)
{
    // The caller must have checked i against the input count.
    const InputSlot &s = d.layout[i];
    static const char *const dirs[4] = {" N", " E", " S", " W"};
    switch (s.src) {
    case SRC_AXIS_BELOW:
    case SRC_AXIS_ABOVE:
        std::snprintf(out, size, "%s%s", s_axisNames[s.n], s.src == SRC_AXIS_BELOW ? " -" : " +");
        return;
    case SRC_BUTTON:
        std::snprintf(out, size, "Button %d", s.n);
        return;
    case SRC_POV:
        std::snprintf(out, size, "Hat %d%s", s.n, dirs[s.dir]);
        return;
    default:
        std::snprintf(out, size, "?");
        return;
    }
}

// The below and above halves of a raw axis 0-65535: 0x4000 and less than
// 0xc000 read 0 on both sides.
static void axisHalves(uint32_t a, float *below, float *above, bool *setBelow, bool *setAbove)
{
    *setBelow = a < 0x4000;
    *setAbove = a >= 0xc000;
    *below = *setBelow ? float(0x4000 - a) / 16384.0f : 0.0f;
    *above = *setAbove ? float(a - 0xc000) / 16383.0f : 0.0f;
}

// The four directions of a POV angle; the bounds belong to both sides.
static bool povDirection(uint32_t v, int dir)
{
    // Values this high are no angle: the hat is centred and no direction is on.
    if (v >= 0xffff0000u)
        return false;
    // Angles are in hundredths of a degree. Since the bounds are shared, 4500 reads as both up and
    // right, while 9000 is right alone.
    switch (dir) {
    case 0: return v >= 31500 || v <= 4500;
    case 1: return v >= 4500 && v <= 13500;
    case 2: return v >= 13500 && v <= 22500;
    default: return v >= 22500 && v <= 31500;
    }
}

static void padDevicePoll(InputDevice &d)
{
    // Cleared before the poll, so a controller that fails to answer reads as fully released
    // instead of keeping its last state.
    std::memset(d.values, 0, sizeof d.values);
    d.mask = 0;
    PlatPadState st;
    d.acquired = platInputGetOps()->padPoll(d.guid, &st);
    if (!d.acquired)
        return;
    for (int32_t i = 0; i < d.inputCount; i++) {
        const InputSlot &s = d.layout[i];
        bool on = false;
        float v = 1.0f;
        if (s.src == SRC_AXIS_BELOW || s.src == SRC_AXIS_ABOVE) {
            // X and Y keep their numbers on devices without them; they read nothing then.
            if (s.n < 2 && !(d.caps.axes & (1u << s.n)))
                continue;
            uint32_t raw = s.n < PLAT_PAD_AXES ? st.axis[s.n] : st.slider[s.n - PLAT_PAD_AXES];
            float below, above;
            bool setBelow, setAbove;
            // A raw value of 0x2000 gives below = 8192 / 16384 = 0.5, and 0xffff gives above =
            // 1.0. At exactly 0xc000 the above half counts as on although its strength is still
            // 0.0.
            axisHalves(raw, &below, &above, &setBelow, &setAbove);
            on = s.src == SRC_AXIS_BELOW ? setBelow : setAbove;
            v = s.src == SRC_AXIS_BELOW ? below : above;
        } else if (s.src == SRC_BUTTON) {
            on = st.button[s.n] != 0;
        } else if (s.src == SRC_POV) {
            on = povDirection(st.pov[s.n], s.dir);
        }
        if (on) {
            d.values[i] = v;
            d.mask |= 1u << i;
        }
    }
}

static void keyboardPoll(InputDevice &d)
{
    // The count is read again at each poll and capped to the size of keys, because deviceButton
    // uses it as its bound.
    d.keyCount = platInputGetOps()->keyboardKeyCount();
    if (d.keyCount > PLAT_KEYS)
        d.keyCount = PLAT_KEYS;
    d.acquired = platInputGetOps()->keyboardPoll(d.keys);
    if (!d.acquired) {
        std::memset(d.keys, 0, sizeof d.keys);
        return;
    }
    // Cleared in the polled state itself, so these keys are hidden from reports, from the fixed
    // keys and from the configuration queries alike.
    for (uint8_t k : s_releasedKeys)
        if (k < d.keyCount)
            d.keys[k] = 0;
}

// Takes any map entry: the range test comes before the shift, so an unmapped 0xff on a controller
// is simply not pressed.
static bool deviceButton(const InputDevice &d, int32_t i)
{
    if (d.kind == PLAT_INPUT_KEYBOARD)
        return i >= 0 && i < d.keyCount && (d.keys[i] & 0x80);
    return i >= 0 && i < PAD_INPUTS && (d.mask & (1u << i));
}

static float deviceValue(const InputDevice &d, int32_t i)
{
    if (d.kind == PLAT_INPUT_KEYBOARD)
        return deviceButton(d, i) ? 1.0f : 0.0f;
    return i >= 0 && i < PAD_INPUTS ? d.values[i] : 0.0f;
}

static int32_t deviceInputCount(const InputDevice &d)
{
    return d.kind == PLAT_INPUT_KEYBOARD ? d.keyCount : d.inputCount;
}

// ------------------------------------------------------------ device list

struct FoundSet {
    PlatInputDevice dev[PAD_MAX_DEVICES];
    int32_t         count;
};

// Enumeration callback that gathers devices into the FoundSet behind user. Repeated ids are
// skipped, and so are zero ids, because zero stands for "no device" in the port table. The result
// says whether there is room for another.
static bool collect(const PlatInputDevice *dev, void *user)
{
    FoundSet &f = *static_cast<FoundSet *>(user);
    bool known = false;
    for (int32_t i = 0; i < f.count; i++)
        known = known || std::memcmp(f.dev[i].guid, dev->guid, 16) == 0;
    if (!known && !isZero(dev->guid) && f.count < PAD_MAX_DEVICES)
        f.dev[f.count++] = *dev;
    return f.count < PAD_MAX_DEVICES;
}

// Only controllers were opened through padOpen, so only they are closed. Clearing the record also
// drops its stale input state.
static void closeDevice(InputDevice &d)
{
    if (d.kind == PLAT_INPUT_PAD)
        platInputGetOps()->padClose(d.guid);
    d = InputDevice{};
}

// Insertion sort by id, so the order does not depend on the order in which the platform lists
// devices.
static void sortDevices()
{
    for (int32_t i = 1; i < s_deviceCount; i++)
        for (int32_t j = i; j > 0 && std::memcmp(s_devices[j - 1].guid, s_devices[j].guid, 16) > 0; j--) {
            InputDevice t = s_devices[j];
            s_devices[j] = s_devices[j - 1];
            s_devices[j - 1] = t;
        }
}

// Drops devices that are gone and opens the new ones.
static void refreshDevices()
{
    FoundSet found{};
    platInputGetOps()->enumDevices(collect, &found);
    // Devices still present keep their record, so a controller in use is not closed and opened
    // again.
    for (int32_t i = 0; i < s_deviceCount;) {
        bool present = false;
        for (int32_t j = 0; j < found.count; j++)
            present = present || std::memcmp(found.dev[j].guid, s_devices[i].guid, 16) == 0;
        if (present) {
            i++;
            continue;
        }
        closeDevice(s_devices[i]);
        // The last record fills the gap and i stays put, so the moved record is checked too. This
        // breaks the order, which the sort at the end restores.
        s_devices[i] = s_devices[s_deviceCount - 1];
        s_devices[--s_deviceCount] = InputDevice{};
    }
    for (int32_t j = 0; j < found.count; j++) {
        const PlatInputDevice &f = found.dev[j];
        // Skips devices that are already open, and new ones once the array is full.
        if (findDevice(f.guid) || s_deviceCount == PAD_MAX_DEVICES)
            continue;
        InputDevice d{};
        d.used = true;
        std::memcpy(d.guid, f.guid, 16);
        d.kind = f.kind;
        std::snprintf(d.name, sizeof d.name, "%s", f.name);
        if (d.kind == PLAT_INPUT_PAD) {
            if (!platInputGetOps()->padOpen(d.guid, &d.caps))
                continue;   // a device that cannot be opened is left out
            inputLayout(d);
        } else if (d.kind == PLAT_INPUT_KEYBOARD) {
            // Set here so that the number of inputs is known before the first poll.
            d.keyCount = platInputGetOps()->keyboardKeyCount();
        } else {
            continue;
        }
        s_devices[s_deviceCount++] = d;
    }
    sortDevices();
}

// Entry 0 the keyboard, then the controllers in device order.
static void rebuildTable()
{
    std::memset(s_table, 0, sizeof s_table);
    s_tableLength = 0;
    for (int32_t i = 0; i < s_deviceCount; i++)
        if (s_devices[i].kind == PLAT_INPUT_KEYBOARD) {
            std::memcpy(s_table[0], s_devices[i].guid, 16);
            s_tableLength = 1;
            break;
        }
    // With two controllers and no keyboard the length is 3, and the controllers are still entries
    // 1 and 2.
    if (s_tableLength == 0)
        s_tableLength = 1;   // entry 0 stays the keyboard's, empty
    for (int32_t i = 0; i < s_deviceCount && s_tableLength < PAD_DEVICE_TABLE; i++)
        if (s_devices[i].kind == PLAT_INPUT_PAD)
            std::memcpy(s_table[s_tableLength++], s_devices[i].guid, 16);
}

static void pollAll()
{
    for (int32_t i = 0; i < s_deviceCount; i++) {
        InputDevice &d = s_devices[i];
        if (d.kind == PLAT_INPUT_KEYBOARD)
            keyboardPoll(d);
        else
            padDevicePoll(d);
    }
}

// ------------------------------------------------------------- interface

void padInputEnable()
{
    s_enabled = true;
    // An Escape already held when input comes back must be let go before it counts.
    s_escapeLatch = true;
}

void padInputDisable() { s_enabled = false; }
int32_t padInputEnabled() { return s_enabled; }

void padAssignDevice(int32_t port, const uint8_t *guid)
{
    if (port < 0 || port >= PAD_PORTS)
        return;
    // The pad port is translated for the local table only; the shell hooks get the caller's own
    // number.
    uint8_t *slot = s_ports[g_padPortOrder[port]];
    // An all-zero id is the configuration screen's "none": the port is
    // freed rather than a zero device registered.
    if (!guid || isZero(guid)) {
        std::memset(slot, 0, 16);
        g_inputShellHooks.assignPort(nullptr, uint8_t(port));
        return;
    }
    std::memcpy(slot, guid, 16);
    g_inputShellHooks.registerDevice(guid);
    g_inputShellHooks.assignPort(guid, uint8_t(port));
    // Brings the shell's stored map into the local copy that the reports use. If no record is
    // free, the device reads as unmapped.
    MapRecord *m = findMap(guid, true);
    if (m)
        g_inputShellHooks.mapGet(guid, m->map);
}

int32_t padInputInit()
{
    // The devices must be open before the ports are looked up, since only attached devices are
    // assigned below.
    refreshDevices();
    rebuildTable();
    for (int32_t j = 0; j < PAD_PORTS; j++) {
        uint8_t guid[16];
        g_inputShellHooks.guidForPort(uint8_t(j), guid);
        // If the device stored for port 0 is not attached, the first device in the settings takes
        // its place.
        if (j == 0) {
            const InputDevice *d = findDevice(guid);
            if (!d) {
                InputDeviceEntry devices[SYS_INPUT_DEVICES];
                g_inputShellHooks.devicesGet(devices);
                std::memcpy(guid, devices[0].guid, 16);
                g_inputShellHooks.assignPort(guid, 0);
            }
        }
        if (!isZero(guid) && findDevice(guid))
            padAssignDevice(j, guid);
    }
    // Loads the maps of all known devices, attached or not, so one plugged in later already has
    // its map.
    InputDeviceEntry devices[SYS_INPUT_DEVICES];
    g_inputShellHooks.devicesGet(devices);
    for (const InputDeviceEntry &e : devices)
        if (!isZero(e.guid))
            if (MapRecord *m = findMap(e.guid, true))
                std::memcpy(m->map, e.map, PAD_MAP_ENTRIES);
    s_refresh = REFRESH_FRAMES;
    padMouseInit();
    return 1;
}

// Ports, maps and the id table are kept; with a count of 0, every device lookup now fails.
void padInputShutdown()
{
    for (int32_t i = 0; i < s_deviceCount; i++)
        closeDevice(s_devices[i]);
    s_deviceCount = 0;
}

// The search runs only for p = 0, and only after padPortStatus has counted s_refresh down to 0.
int32_t padDeviceCheck(int32_t p)
{
    if (p == 0 && s_refresh == 0) {
        refreshDevices();
        rebuildTable();
        s_refresh = REFRESH_FRAMES;
    }
    return 1;
}

// For device port 0 this is more than a query: it polls every device and advances the countdown
// and the mouse, so call it once per frame. The other ports only look up their device; device 1,
// slot 2 is port 6.
int32_t padPortStatus(int32_t device, int32_t slot)
{
    int32_t k = device * 4 + slot;
    if (k < 0 || k >= PAD_PORTS)
        return 0;
    if (k == 0) {
        pollAll();
        if (s_refresh > 0)
            s_refresh--;
        padMouseFrame();
        // Ready even without an assigned device, because fixed keys and mouse buttons can still
        // feed this port.
        return PAD_READY;
    }
    return findDevice(s_ports[k]) ? PAD_READY : 0;
}

// A cleared bit means pressed. Bits with a pressure byte also get full pressure; an offset of 0
// means the bit has none.
static void press(PadBuffer &r, int32_t bit)
{
    padBufferSetWord(r, uint16_t(padBufferWord(r) & ~(1u << bit)));
    if (uint8_t off = padPressureOffset(bit))
        reinterpret_cast<uint8_t *>(&r)[off] = 255;
}

// Turns two opposing inputs into one stick byte: b alone gives 128 + 121 = 249, a alone 128 - 121
// = 7, and both or neither 128.
static uint8_t stickByte(const InputDevice &d, const uint8_t *m, int a, int b)
{
    float v = (deviceValue(d, m[b]) - deviceValue(d, m[a])) * 121.0f + 128.0f;
    return uint8_t(int32_t(v));
}

static void fillFromDevice(PadBuffer &r, const InputDevice &d)
{
    // Looked up without creating, so reading a report never uses up a map record.
    MapRecord *rec = findMap(d.guid, false);
    uint8_t map[PAD_MAP_ENTRIES];
    if (rec)
        std::memcpy(map, rec->map, sizeof map);
    else
        std::memset(map, 0xff, sizeof map);
    r.status = 0;
    r.mode = PAD_MODE_PRESSURE;
    uint16_t word = 0xffff;
    for (int32_t i = 0; i < 16; i++) {
        if (deviceButton(d, map[i]))
            word = uint16_t(word & ~(1u << i));
        // Pressure follows the input's strength: a half-deflected axis gives int(0.5 * 255) = 127,
        // a button 255.
        if (uint8_t off = padPressureOffset(i))
            reinterpret_cast<uint8_t *>(&r)[off] = uint8_t(int32_t(deviceValue(d, map[i]) * 255.0f));
    }
    padBufferSetWord(r, word);
    r.leftY = stickByte(d, map, 16, 17);
    r.leftX = stickByte(d, map, 18, 19);
    r.rightY = stickByte(d, map, 20, 21);
    r.rightX = stickByte(d, map, 22, 23);
}

// The first attached keyboard, whether or not it is assigned to a port.
static const InputDevice *keyboard()
{
    for (int32_t i = 0; i < s_deviceCount; i++)
        if (s_devices[i].kind == PLAT_INPUT_KEYBOARD)
            return &s_devices[i];
    return nullptr;
}

// Fixed keys of device port 0.  Return (without Alt) and the arrows press
// their bits; Escape gives one frame of bit 3, then one of bit 12, then
// nothing until it is let go.  A tap of Escape read down for one frame only
// still gives its frame of bit 12.  Each fixed key sets its own bit's
// pressure.
static void keyboardOverlay(PadBuffer &r)
{
    const InputDevice *kb = keyboard();
    if (!kb)
        return;
    auto down = [kb](uint8_t k) { return deviceButton(*kb, k); };
    if (down(DIK_RETURN) && !down(DIK_LMENU) && !down(DIK_RMENU))
        press(r, 14);
    if (down(DIK_UP))
        press(r, 4);
    if (down(DIK_RIGHT))
        press(r, 5);
    if (down(DIK_DOWN))
        press(r, 6);
    if (down(DIK_LEFT))
        press(r, 7);
    if (!down(DIK_ESCAPE)) {
        s_escapeLatch = false;
        // Escape came up after a single frame down, so the frame of bit 12 is still owed. Moving
        // to 2 makes the next frame without Escape return to 0.
        if (s_escapeFrames == 1) {
            s_escapeFrames = 2;
            press(r, 12);
        } else {
            s_escapeFrames = 0;
        }
        return;
    }
    if (s_escapeLatch)
        return;
    // Advances on each read that gets here, so reading device port 0 twice in a frame would
    // shorten the sequence. It stops at 3 while the key is held.
    if (s_escapeFrames < 3)
        s_escapeFrames++;
    if (s_escapeFrames == 1)
        press(r, 3);
    else if (s_escapeFrames == 2)
        press(r, 12);
}

void padReadDevice(int32_t device, int32_t slot, PadBuffer *report)
{
    int32_t k = device * 4 + slot;
    PadBuffer &r = *report;
    // The report starts as "nothing connected" with status 255, and is returned like that when
    // input is off, the port is out of range or no device is found.
    r = PadBuffer{};
    r.status = 255;
    padBufferSetWord(r, 0);
    if (!s_enabled || k < 0 || k >= PAD_PORTS)
        return;
    if (const InputDevice *d = findDevice(s_ports[k])) {
        fillFromDevice(r, *d);
    } else if (k == 0) {
        // Device port 0 without a device gets a neutral report, all bits released and sticks
        // centred, so that the overlay has something to press into.
        r.status = 0;
        r.mode = PAD_MODE_PRESSURE;
        padBufferSetWord(r, 0xffff);
        r.leftX = r.leftY = r.rightX = r.rightY = 128;
    }
    if (k != 0 || r.status != 0)
        return;
    keyboardOverlay(r);
    // Word 0 selects the held buttons rather than the newly pressed ones, so a bit stays down as
    // long as the mouse button does.
    if (padMouseIsActive()) {
        if (padMouseButton(0, 0))
            press(r, 14);
        if (padMouseButton(1, 0))
            press(r, 12);
        if (padMouseButton(3, 0))
            press(r, 15);
    }
    // Done last so that keys and mouse count too. The inversion turns cleared bits into set ones:
    // a report word of 0xbfff, bit 14 pressed, is passed on as 0x4000.
    g_inputShellHooks.anyButtonCollect(uint16_t(~padBufferWord(r)));
}

int32_t padDeviceCount() { return s_tableLength; }

int32_t padDeviceInfo(int32_t i, uint8_t *out)
{
    if (!out || i < 0 || i >= s_tableLength)
        return 0;
    std::memcpy(out, s_table[i], 16);
    return 1;
}

int32_t padDeviceName(const uint8_t *guid, char *out, size_t size)
{
    const InputDevice *d = findDevice(guid);
    if (!d || !out || size == 0)
        return 0;
    std::snprintf(out, size, "%s", d->name);
    // Replaced byte by byte, so one character of several bytes becomes several question marks.
    for (char *p = out; *p; p++)
        if (uint8_t(*p) & 0x80)
            *p = '?';
    return 1;
}

int32_t padDeviceInputCount(const uint8_t *guid)
{
    const InputDevice *d = findDevice(guid);
    return d ? deviceInputCount(*d) : 0;
}

int32_t padDeviceInputName(const uint8_t *guid, int32_t i, char *out, size_t size)
{
    if (!out || size == 0)
        return 0;
    // Written first, so the caller has a valid string even when the call fails or the platform has
    // no name for the key.
    std::snprintf(out, size, "?");
    const InputDevice *d = findDevice(guid);
    if (!d || i < 0 || i >= deviceInputCount(*d))
        return 0;
    if (d->kind == PLAT_INPUT_KEYBOARD) {
        char name[INPUT_NAME_SIZE];
        if (platInputGetOps()->keyName(i, name, sizeof name))
            std::snprintf(out, size, "%s", name);
        for (char *p = out; *p; p++)
            if (uint8_t(*p) & 0x80)
                *p = '?';
        return 1;
    }
    inputName(*d, i, out, size);
    return 1;
}

int32_t padDeviceInputDown(const uint8_t *guid, int32_t i)
{
    const InputDevice *d = findDevice(guid);
    return d && deviceButton(*d, i) ? 1 : 0;
}

float padDeviceInputValue(const uint8_t *guid, int32_t i)
{
    const InputDevice *d = findDevice(guid);
    return d ? deviceValue(*d, i) : 0.0f;
}

int32_t padPortDevice(int32_t port, uint8_t *out)
{
    if (port < 0 || port >= PAD_PORTS || !out)
        return 0;
    // The id is copied out even if its device is not attached; the result tells the two cases
    // apart.
    std::memcpy(out, s_ports[g_padPortOrder[port]], 16);
    return findDevice(out) ? 1 : 0;
}

int32_t padGetButtonMapEntry(const uint8_t *guid, int32_t entry)
{
    MapRecord *m = guid ? findMap(guid, false) : nullptr;
    if (!m || entry < 0 || entry >= PAD_MAP_ENTRIES)
        return 0xff;
    return m->map[entry];
}

int32_t padSetButtonMapEntry(const uint8_t *guid, int32_t entry, uint8_t value)
{
    if (!guid || entry < 0 || entry >= PAD_MAP_ENTRIES)
        return 1;
    if (MapRecord *m = findMap(guid, true))
        m->map[entry] = value;
    uint8_t map[PAD_MAP_ENTRIES];
    // The settings copy is changed only for a device that has a port. It is read in full first, so
    // the other entries keep their values.
    if (g_inputShellHooks.portForGuid(guid) != -1) {
        g_inputShellHooks.mapGet(guid, map);
        map[entry] = value;
        g_inputShellHooks.mapSet(guid, map);
    }
    return 1;
}

int32_t padResetButtonMap(const uint8_t *guid)
{
    if (!guid)
        return 0;
    // The shell's map is reset first and then read back, which keeps the local copy equal to it.
    g_inputShellHooks.mapDefault(guid);
    if (MapRecord *m = findMap(guid, true))
        g_inputShellHooks.mapGet(guid, m->map);
    return 1;
}

void padWideToAscii(char *out, const char16_t *wide, size_t size)
{
    if (!out || size == 0)
        return;
    size_t n = 0;
    // Stops one short of size to leave room for the terminator. A null input gives an empty
    // string, and a surrogate pair gives two question marks.
    for (; wide && wide[n] && n + 1 < size; n++)
        out[n] = wide[n] >= 128 ? '?' : char(wide[n]);
    out[n] = 0;
}

void padInputResetState()
{
    // Runs first because controllers must be closed while their records still hold the ids.
    padInputShutdown();
    std::memset(s_table, 0, sizeof s_table);
    s_tableLength = 0;
    std::memset(s_ports, 0, sizeof s_ports);
    for (MapRecord &m : s_maps)
        m = MapRecord{};
    s_refresh = REFRESH_FRAMES;
    s_enabled = true;
    s_escapeLatch = false;
    s_escapeFrames = 0;
}
