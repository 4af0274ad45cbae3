// Fake input back end.
#include "plat/input_fake.h"

#include <cstdio>
#include <cstring>

// Answers the PlatInputOps calls from one static state, s_in, which tests fill and change through
// the pointers handed out here. platInputFakeReset must come first in a test: it drops earlier
// devices, adds the keyboard and installs this back end. Devices lie packed at the front of an
// array and are looked up by guid on each call, so a change to a device shows at the next poll.
static PlatInputFakeState s_in;

PlatInputFakeDevice *platInputFakeFind(const uint8_t *guid)
{
    for (int32_t i = 0; i < s_in.deviceCount; i++)
        if (std::memcmp(s_in.devices[i].info.guid, guid, PLAT_INPUT_GUID_SIZE) == 0)
            return &s_in.devices[i];
    return nullptr;
}

static void centre(PlatPadState &s)
{
    s = PlatPadState{};
    // Zero would read as an axis pushed fully to one end, so axes and sliders rest at the middle.
    for (uint32_t &a : s.axis)
        a = 0x8000;
    for (uint32_t &a : s.slider)
        a = 0x8000;
    for (uint32_t &p : s.pov)
        p = PLAT_POV_CENTRED;
}

static PlatInputFakeDevice *add(const uint8_t *guid, uint8_t kind, const char *name)
{
    if (s_in.deviceCount == PLAT_INPUT_FAKE_DEVICES)
        return nullptr;
    PlatInputFakeDevice &d = s_in.devices[s_in.deviceCount++];
    // The slot may still hold a device that was removed earlier.
    d = PlatInputFakeDevice{};
    std::memcpy(d.info.guid, guid, PLAT_INPUT_GUID_SIZE);
    d.info.kind = kind;
    std::snprintf(d.info.name, sizeof d.info.name, "%s", name);
    // Tests clear these flags to make opening or polling the device fail.
    d.openOk = d.pollOk = true;
    centre(d.state);
    return &d;
}

PlatInputFakeState *platInputFakeReset()
{
    s_in = PlatInputFakeState{};
    s_in.keyCount = 0xEE;
    s_in.keyboardOk = true;
    s_in.mouse.x = s_in.mouse.y = -1;
    add(g_platKeyboardGuid, PLAT_INPUT_KEYBOARD, "Keyboard");
    platInputSetOps(&g_platInputFakeOps);
    return &s_in;
}

PlatInputFakeState *platInputFake() { return &s_in; }

PlatInputFakeDevice *platInputFakeAddPad(const uint8_t *guid, const PlatPadCaps &caps, const char *name)
{
    // Null when the device table is full.
    PlatInputFakeDevice *d = add(guid, PLAT_INPUT_PAD, name);
    if (d)
        d->caps = caps;
    return d;
}

void platInputFakeRemove(const uint8_t *guid)
{
    PlatInputFakeDevice *d = platInputFakeFind(guid);
    if (!d)
        return;
    int32_t i = int32_t(d - s_in.devices);
    // Closes the gap: removing device 1 of 4 moves two entries down. Pointers to later devices
    // then refer to a different entry, so look them up again.
    std::memmove(&s_in.devices[i], &s_in.devices[i + 1], sizeof s_in.devices[0] * size_t(s_in.deviceCount - i - 1));
    s_in.deviceCount--;
}

// Bit 7 marks a key as down, hence 0x80.
void platInputFakeKey(uint8_t code, bool down) { s_in.keys[code] = down ? 0x80 : 0; }

static void fakeEnum(PlatInputEnumFn fn, void *user)
{
    s_in.enumCalls++;
    s_in.enumVisited = 0;
    for (int32_t i = 0; i < s_in.deviceCount; i++) {
        // Counted before the callback runs, so the device that stops the enumeration is included.
        s_in.enumVisited++;
        if (!fn(&s_in.devices[i].info, user))
            return;
    }
}

static bool fakePadOpen(const uint8_t *guid, PlatPadCaps *caps)
{
    PlatInputFakeDevice *d = platInputFakeFind(guid);
    // The keyboard is refused too, as it is read through fakeKeyboardPoll.
    if (!d || !d->openOk || d->info.kind != PLAT_INPUT_PAD)
        return false;
    d->open = true;
    *caps = d->caps;
    return true;
}

static void fakePadClose(const uint8_t *guid)
{
    if (PlatInputFakeDevice *d = platInputFakeFind(guid))
        d->open = false;
}

static bool fakePadPoll(const uint8_t *guid, PlatPadState *out)
{
    PlatInputFakeDevice *d = platInputFakeFind(guid);
    if (!d || !d->pollOk)
        return false;
    *out = d->state;
    return true;
}

static bool fakeKeyboardPoll(uint8_t *keys)
{
    if (!s_in.keyboardOk)
        return false;
    std::memcpy(keys, s_in.keys, PLAT_KEYS);
    return true;
}

static int32_t fakeKeyCount() { return s_in.keyCount; }

static bool fakeKeyName(int32_t code, char *out, size_t size)
{
    // Code 0 and codes from keyCount up have no name; after a reset, 1 to 0xED do.
    if (code <= 0 || code >= s_in.keyCount)
        return false;
    std::snprintf(out, size, "Key %02X", code);
    return true;
}

static bool fakeMousePoll(PlatMouseState *out)
{
    *out = s_in.mouse;
    return true;
}

const PlatInputOps g_platInputFakeOps = {
    "fake",        fakeEnum,         fakePadOpen, fakePadClose, fakePadPoll,
    fakeKeyboardPoll, fakeKeyCount, fakeKeyName, fakeMousePoll,
};

// Runs one reset during static initialisation, so the keyboard is there without an explicit call.
static const bool s_ready = (platInputFakeReset(), true);
