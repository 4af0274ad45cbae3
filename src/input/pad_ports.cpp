// Pad ports: the eight console-style ports the game reads.
//
// Each frame every device port's report is fetched (after a short
// connection sequence once its device appears) and turned into the
// PadState of its pad port.  On a network host pad port 1 is fed by the
// client's reports; a client sends its own port 0 report to the host.
#include <cstring>

#include "plat/plat.h"
#include "input/pad.h"
#include "input/pad_local.h"

// Works in two passes a frame, both run by padServiceAll: the first walks the device ports,
// advancing their connection state and reading reports into s_ports, the second walks the pad
// ports, turning each report into s_pads through padConvert and offering it to padNetSend. The
// query functions at the end only read s_pads, so their answers hold from one service to the next.
// Device port and pad port numbers differ, and g_padPortOrder is the one link between them: pad
// port 1 reads device port 4.
const uint8_t g_padPortOrder[PAD_PORTS] = {0, 4, 1, 2, 3, 5, 6, 7};

PadNetHooks g_padNetHooks;

enum { NET_PEER_HOST = 999, NET_PEER_CLIENT = 2, NET_MSG_PAD = 10, PAD_SEND_IDLE_MS = 150 };

static PadPortRecord s_ports[PAD_PORTS];   // by device port
static PadState s_pads[PAD_PORTS];         // by pad port
static uint32_t s_activeMask;
static uint32_t s_lastSendMs;

struct RepeatSetting {
    uint32_t delay, interval;
};
// Indexed by repeat mode. The interval is used as a divisor in padConvert, so it must not be 0.
static const RepeatSetting s_repeat[3] = {{1, 1}, {14, 4}, {14, 1}};
// Delay and interval repeat s_repeat[1], in step with mode 1; change them together.
static const PadConfigRecord s_configStart = {1, 14, 4, nullptr};
static PadConfigRecord s_config = s_configStart;

// Pressure byte offsets in PadBuffer by button-word bit (0: none).
static const uint8_t s_pressureOffset[16] = {0, 0, 0, 0, 10, 8, 11, 9, 18, 19, 16, 17, 12, 13, 14, 15};

// 0 can mean "none" because byte 0 of a report is its status, not a pressure byte. Bit 5, for
// example, gives offset 8.
uint8_t padPressureOffset(int32_t bit) { return bit >= 0 && bit < 16 ? s_pressureOffset[bit] : 0; }
uint16_t padBufferWord(const PadBuffer &b) { return uint16_t(b.buttons[0] | b.buttons[1] << 8); }
void padBufferSetWord(PadBuffer &b, uint16_t w)
{
    b.buttons[0] = uint8_t(w);
    b.buttons[1] = uint8_t(w >> 8);
}

// Held bits 16-28 by report bit.
struct HeldBit {
    uint8_t held, report;
};
// Report bit 0 is listed twice, so one button sets both held bits 25 and 28.
static const HeldBit s_heldBits[] = {{0, 4},   {1, 5},   {2, 6},   {3, 7},   {16, 3},  {17, 14}, {18, 12},
                                     {19, 15}, {20, 13}, {21, 11}, {22, 9},  {23, 10}, {24, 8},  {25, 0},
                                     {26, 1},  {27, 2},  {28, 0}};

// Button bytes 0-7, 16, 17, 19, 20 by report bit; the rest below.
struct ByteBit {
    uint8_t byte, report;
};
static const ByteBit s_pressureBytes[] = {{0, 7},  {1, 5},  {2, 4},  {3, 6},   {4, 15},  {5, 13},
                                          {6, 12}, {7, 14}, {16, 10}, {17, 8}, {19, 11}, {20, 9}};
static const ByteBit s_digitalBytes[] = {{18, 1}, {21, 2}, {22, 3}, {23, 0}};

// The "below" and "above" bytes of a stick byte: 37 either side of the
// centre counts as centred.
static void stickBytes(uint8_t stick, uint8_t *below, uint8_t *above)
{
    // At most one of the two bytes is non-zero. Stick 200 gives v = 72 and above = 145; stick 0
    // gives v = -128 and below = 255; stick 255 gives above = 255.
    int32_t v = int32_t(stick) - 128;
    if (v >= -37 && v <= 37)
        v = 0;
    *above = v > 0 ? uint8_t(2 * v + 1) : 0;
    *below = v < 0 ? uint8_t(-2 * v - 1) : 0;
}

// The port must be 0-7, as it indexes s_pads directly. Call it once per port and frame: each call
// moves the current words into the previous ones and counts towards auto-repeat.
void padConvert(int32_t port, const PadBuffer &r, uint16_t *pressedBits)
{
    PadState &s = s_pads[port];
    // Saved before anything is overwritten, because the edges below compare the new words with
    // these.
    s.prevHeld = s.held;
    s.prevByteHeld = s.byteHeld;
    // Without data everything counts as let go, so buttons held when a device drops out show up as
    // released in this frame.
    if (r.status != 0) {
        s.held = s.byteHeld = 0;
        *pressedBits = 0;
        std::memset(s.buttonBytes, 0, sizeof s.buttonBytes);
    } else {
        // The report is active low: the word 0xFFEF becomes 0x0010, which sets held bit 0 (up).
        uint16_t p = uint16_t(~padBufferWord(r));
        bool pressure = r.mode == PAD_MODE_PRESSURE;
        const uint8_t *raw = reinterpret_cast<const uint8_t *>(&r);
        std::memset(s.buttonBytes, 0, sizeof s.buttonBytes);
        for (const ByteBit &b : s_pressureBytes)
            if (p & (1u << b.report))
                s.buttonBytes[b.byte] = pressure ? raw[s_pressureOffset[b.report]] : 255;
        for (const ByteBit &b : s_digitalBytes)
            if (p & (1u << b.report))
                s.buttonBytes[b.byte] = 255;
        if ((r.mode >> 4) == 7) {
            stickBytes(r.leftX, &s.buttonBytes[8], &s.buttonBytes[9]);
            stickBytes(r.leftY, &s.buttonBytes[10], &s.buttonBytes[11]);
            stickBytes(r.rightX, &s.buttonBytes[12], &s.buttonBytes[13]);
            stickBytes(r.rightY, &s.buttonBytes[14], &s.buttonBytes[15]);
        }
        // The hook supplies bits 4-15; with no hook they stay 0. The table below is then added on
        // top of its result.
        uint32_t held = s_config.hook ? s_config.hook(port, p) : 0;
        for (const HeldBit &h : s_heldBits)
            if (p & (1u << h.report))
                held |= 1u << h.held;
        s.held = held;
        // Derived from the bytes, so a stick pushed past the centre zone counts as held too: leftX
        // 200 fills byte 9 and sets bit 9.
        s.byteHeld = 0;
        for (int32_t i = 0; i < 24; i++)
            if (s.buttonBytes[i])
                s.byteHeld |= 1u << i;
        *pressedBits = p;
    }
    s.pressed = s.held & ~s.prevHeld;
    s.released = s.prevHeld & ~s.held;
    s.bytePressed = s.byteHeld & ~s.prevByteHeld;
    s.byteReleased = s.prevByteHeld & ~s.byteHeld;
    if (s.held == s.prevHeld && s.byteHeld == s.prevByteHeld) {
        s.unchanged++;
        s.repeat = s.byteRepeat = 0;
        // The multiple is taken of the whole count, not of the time since the delay. With delay 14
        // and interval 4, repeats come at unchanged = 16, 20, 24.
        if (s.unchanged > s_config.repeatDelay && s.unchanged % s_config.repeatInterval == 0) {
            s.repeat = s.held;
            s.byteRepeat = s.byteHeld;
        }
    } else {
        // A change in either word restarts the count for the whole pad, so pressing a second
        // button also interrupts the repeat of the first.
        s.repeat = s.pressed;
        s.byteRepeat = s.bytePressed;
        s.unchanged = 0;
    }
}

// ------------------------------------------------------------ network

static bool netActive() { return g_padNetHooks.isActive && g_padNetHooks.isActive(); }
static bool netHost() { return netActive() && g_padNetHooks.isHost && g_padNetHooks.isHost(); }

static const uint8_t *sessionFlags()
{
    return g_padNetHooks.sessionPadFlags ? g_padNetHooks.sessionPadFlags() : nullptr;
}

void padOrientReport(PadBuffer &b, int32_t orientation)
{
    if (orientation < 1 || orientation > 3)
        return;
    // New direction bit of old bits 4-7 (up, right, down, left) per quarter turn.
    static const uint8_t dirTo[4][4] = {{4, 5, 6, 7}, {7, 4, 5, 6}, {5, 6, 7, 4}, {6, 7, 4, 5}};
    uint16_t w = padBufferWord(b);
    // Clearing the four bits marks all directions as pressed; the loop then sets the released ones
    // again. With orientation 1 and only up pressed, bits 5, 6 and 7 move to 4, 5 and 6, bit 7
    // stays 0, and the result is left.
    uint16_t out = uint16_t(w & ~0x00f0u);
    for (int32_t i = 0; i < 4; i++)
        if (w & (1u << (4 + i)))   // released (active low) moves with its direction
            out = uint16_t(out | (1u << dirTo[orientation][i]));
    padBufferSetWord(b, out);
    if ((b.mode >> 4) != 7)
        return;
    // Both old values are copied first because x is overwritten before y is computed. Orientation
    // 1 turns (128, 0), stick up, into (0, 127), stick left, matching the direction bits.
    auto turn = [orientation](uint8_t &x, uint8_t &y) {
        uint8_t ox = x, oy = y;
        if (orientation == 1) {
            x = oy;
            y = uint8_t(255 - ox);
        } else if (orientation == 2) {
            x = uint8_t(255 - oy);
            y = ox;
        } else {
            x = uint8_t(255 - ox);
            y = uint8_t(255 - oy);
        }
    };
    turn(b.leftX, b.leftY);
    turn(b.rightX, b.rightY);
}

void padOrientBuffer(PadBuffer &b)
{
    const uint8_t *f = sessionFlags();
    if (!f || !g_padNetHooks.phaseGet)
        return;
    int32_t phase = g_padNetHooks.phaseGet(1);
    if (g_padNetHooks.phaseGet(0) == 5 && ((phase >= 0 && phase <= 4) || phase == 9))
        padOrientReport(b, f[0]);
}

void padNetSend(int32_t port)
{
    const uint8_t *f = sessionFlags();
    if (port != 0 || !netActive() || netHost() || !f || !f[1] || !g_padNetHooks.send)
        return;
    // Pad port 0 reads device port 0, so this record and s_pads[0] describe the same controller.
    const PadPortRecord &dev0 = s_ports[0];
    if (dev0.state != PAD_READY || dev0.report.status != 0)
        return;
    uint32_t now = platTimeMs();
    // A press or release is sent at once, anything else only after more than 150 ms. This relies
    // on padConvert having run for port 0 in this frame. The unsigned difference stays right when
    // the millisecond clock wraps.
    if (s_pads[0].pressed == 0 && s_pads[0].released == 0 && now - s_lastSendMs <= PAD_SEND_IDLE_MS)
        return;
    NetPadMessage m{};
    m.type = NET_MSG_PAD;
    m.peer = g_padNetHooks.localPeerId ? g_padNetHooks.localPeerId() : 0;
    m.timeMs = now;
    // A copy, so the turn applied below reaches the host but leaves the local report as it was
    // read.
    m.report = dev0.report;
    uint8_t *trailer = g_padNetHooks.sessionTrailer ? g_padNetHooks.sessionTrailer() : nullptr;
    if (trailer)
        std::memcpy(m.trailer, trailer, sizeof m.trailer);
    padOrientBuffer(m.report);
    g_padNetHooks.send(NET_PEER_HOST, 0, &m, sizeof m);
    if (trailer)
        std::memset(trailer, 0, 4);   // the one-shot word at message byte 40
    s_lastSendMs = now;
}

// ------------------------------------------------------------ service

// One connection step per frame: a device delivers data from the fifth
// service after it is found.
static void padPortConnectStep(PadPortRecord &r, int32_t k)
{
    // On a host, device ports other than 0 skip the sequence and can deliver data from the next
    // service.
    if (netHost() && k != 0) {
        r.state = PAD_READY;
        return;
    }
    switch (r.state) {
    case 0: case 1: r.state = 2; break;
    case 2: r.state = 3; break;
    case 3: r.state = 4; break;
    case 4: r.state = PAD_READY; break;
    case PAD_READY: break;
    default: r.state = 0; break;
    }
}

static void padPortRead(int32_t k)
{
    PadPortRecord &r = s_ports[k];
    const uint8_t *f = sessionFlags();
    // This is device port 4. The client feeds it unless the session's local-pad switch is set;
    // without session flags the client feeds it as well.
    if (k == g_padPortOrder[1] && netHost() && !(f && f[2])) {
        uint8_t buf[32];
        if (g_padNetHooks.peerReport && g_padNetHooks.peerReport(NET_PEER_CLIENT, buf) == 0)
            std::memcpy(&r.report, buf, sizeof r.report);
        else
            r.report.status = 255;
        return;
    }
    // Device port 6, for example, is device 1, slot 2.
    padReadDevice(k / 4, k % 4, &r.report);
}

void padServiceAll()
{
    // The device list is refreshed here about once a second, so controllers
    // plugged in or pulled out while the game runs are seen.
    padPortMask();
    for (int32_t k = 0; k < PAD_PORTS; k++) {
        PadPortRecord &r = s_ports[k];
        if (!(s_activeMask & (1u << k))) {
            r.state = 0;
            continue;
        }
        int32_t status = padPortStatus(k / 4, k % 4);
        // An active port on a host counts as ready whatever its own device says, so the client's
        // reports can come through it.
        if (netHost())
            status = PAD_READY;
        if (status == 0) {
            r.state = 0;
            continue;
        }
        // Assume no data until a read succeeds; a port that is still connecting or has just been
        // lost keeps this value.
        r.report.status = 255;
        bool usable = status == PAD_READY || status == 2;
        // A ready port that becomes unusable drops to state 2, not 0, so it needs three usable
        // services to be ready again and delivers data on the fourth.
        if (r.state == PAD_READY) {
            if (usable)
                padPortRead(k);
            else
                r.state = 2;
        } else if (usable) {
            padPortConnectStep(r, k);
        }
    }
    for (int32_t j = 0; j < PAD_PORTS; j++) {
        PadPortRecord &r = s_ports[g_padPortOrder[j]];
        // Also covers the ports the first pass skipped, whose records still hold an old report.
        if (r.state != PAD_READY)
            r.report.status = 255;
        // Must come before padNetSend, which looks at the edges computed here.
        padConvert(j, r.report, &r.pressedBits);
        padNetSend(j);
    }
}

uint32_t padPortMask()
{
    // Rebuilt from nothing on each call: device 0 contributes 0x0f and device 1 contributes 0xf0.
    s_activeMask = 0;
    for (int32_t device = 0; device < 2; device++)
        if (padDeviceCheck(device))
            s_activeMask |= 0xfu << (device * 4);
    return s_activeMask;
}

void padInit()
{
    // Comes first because padPortMask below asks for devices. The button hook and the PadStates
    // are left alone; padReset clears those too.
    padInputInit();
    for (PadPortRecord &r : s_ports)
        r = PadPortRecord{};
    s_activeMask = 0;
    padSetRepeatMode(s_configStart.repeatMode);
    padPortMask();
}

int32_t padSetRepeatMode(int32_t mode)
{
    int32_t old = s_config.repeatMode;
    // A mode outside 0-2 changes nothing but still returns the current one.
    if (mode >= 0 && mode <= 2) {
        s_config.repeatMode = mode;
        s_config.repeatDelay = s_repeat[mode].delay;
        s_config.repeatInterval = s_repeat[mode].interval;
    }
    return old;
}

PadButtonHook padSetButtonHook(PadButtonHook fn)
{
    PadButtonHook old = s_config.hook;
    s_config.hook = fn;
    return old;
}

// Points at the live record, so later mode and hook changes show through it.
const PadConfigRecord *padGetConfigRecord() { return &s_config; }

// ------------------------------------------------------------ queries

static const PadState &pad(int32_t p)
{
    // A bad port reads as a pad with nothing pressed.
    static const PadState none{};
    return p >= 0 && p < PAD_PORTS ? s_pads[p] : none;
}

const PadState *padState(int32_t p) { return p >= 0 && p < PAD_PORTS ? &s_pads[p] : nullptr; }
const PadPortRecord *padPortRecord(int32_t k) { return k >= 0 && k < PAD_PORTS ? &s_ports[k] : nullptr; }

// Every bit of the mask must be set: mask 5 against pressed 4 gives 0. An empty mask gives 1, even
// for a bad port.
int32_t padTestPressed(int32_t p, uint32_t m) { return (pad(p).pressed & m) == m; }
int32_t padTestHeld(int32_t p, uint32_t m) { return (pad(p).held & m) == m; }
int32_t padTestRepeat(int32_t p, uint32_t m) { return (pad(p).repeat & m) == m; }
uint32_t padGetPressed(int32_t p) { return pad(p).pressed; }
uint32_t padGetReleased(int32_t p) { return pad(p).released; }
uint32_t padGetHeld(int32_t p) { return pad(p).held; }
uint32_t padGetRepeat(int32_t p) { return pad(p).repeat; }

static int32_t bitOf(uint32_t w, int32_t b) { return b >= 0 && b < 24 ? (w >> b) & 1u : 0; }
int32_t padBytePressed(int32_t p, int32_t b) { return bitOf(pad(p).bytePressed, b); }
int32_t padByteReleased(int32_t p, int32_t b) { return bitOf(pad(p).byteReleased, b); }
int32_t padByteHeld(int32_t p, int32_t b) { return bitOf(pad(p).byteHeld, b); }
int32_t padByteRepeat(int32_t p, int32_t b) { return bitOf(pad(p).byteRepeat, b); }
uint32_t padGetBytePressed(int32_t p) { return pad(p).bytePressed; }
uint32_t padGetByteReleased(int32_t p) { return pad(p).byteReleased; }
uint32_t padGetByteHeld(int32_t p) { return pad(p).byteHeld; }
uint32_t padGetByteRepeat(int32_t p) { return pad(p).byteRepeat; }
uint8_t padGetButtonByte(int32_t p, int32_t b) { return b >= 0 && b < 24 ? pad(p).buttonBytes[b] : 0; }

uint32_t padConnectedMask()
{
    uint32_t m = 0;
    // Bits are device ports, not pad ports, and ports still connecting count as well.
    for (int32_t k = 0; k < PAD_PORTS; k++)
        if (s_ports[k].state != 0)
            m |= 1u << k;
    return m & s_activeMask;
}

void padReset()
{
    for (PadPortRecord &r : s_ports)
        r = PadPortRecord{};
    for (PadState &s : s_pads)
        s = PadState{};
    s_activeMask = 0;
    s_config = s_configStart;
    s_lastSendMs = 0;
    g_padNetHooks = PadNetHooks{};
    padInputResetState();
    padMouseResetState();
}
