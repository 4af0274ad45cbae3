// Input devices: controller inputs, the reports of the device ports, the
// keyboard's fixed keys, the mouse, and assignments kept in settings.dat.
#include <cmath>
#include <cstring>

#include "input_fixture.h"
#include "shell/shell_main.h"
#include "shell/shell_settings.h"

namespace {

class InputDevices : public InputTest {
protected:
    // Device port 0's report of this frame (polls every device first).
    static PadBuffer readPort0()
    {
        padPortStatus(0, 0);
        PadBuffer r;
        padReadDevice(0, 0, &r);
        return r;
    }
    static uint16_t pressedOf(const PadBuffer &r) { return uint16_t(~padBufferWord(r)); }
};

// A controller with X and Y, 4 buttons and a hat: inputs 0-3 the axis
// halves, 4-7 the buttons, 8-11 the hat's up, right, down and left.
TEST_F(InputDevices, HatAnglesGiveDirections)
{
    PlatInputFakeDevice *d = addPad(1, 4, 1);
    uint8_t g[16];
    guid(1, g);
    padInputInit();
    EXPECT_EQ(padDeviceInputCount(g), 12);
    char name[32];
    padDeviceInputName(g, 9, name, sizeof name);
    EXPECT_STREQ(name, "Hat 0 E");
    struct Case {
        uint32_t pov;
        bool up, right, down, left;
    } cases[] = {{4500, 1, 1, 0, 0},  {4501, 0, 1, 0, 0},  {31500, 1, 0, 0, 1}, {0xFFFF0000u, 0, 0, 0, 0},
                 {0, 1, 0, 0, 0},     {13500, 0, 1, 1, 0}, {22500, 0, 0, 1, 1}, {PLAT_POV_CENTRED, 0, 0, 0, 0}};
    for (const Case &c : cases) {
        d->state.pov[0] = c.pov;
        padPortStatus(0, 0);
        EXPECT_EQ(padDeviceInputDown(g, 8), c.up) << c.pov;
        EXPECT_EQ(padDeviceInputDown(g, 9), c.right) << c.pov;
        EXPECT_EQ(padDeviceInputDown(g, 10), c.down) << c.pov;
        EXPECT_EQ(padDeviceInputDown(g, 11), c.left) << c.pov;
    }
}

// Hats are laid out only while the next index is below 28.
TEST_F(InputDevices, HatsStopBeforeIndex28)
{
    addPad(1, 20, 2);   // hat 0 at 24-27; hat 1 would start at 28
    addPad(2, 24, 1);   // the buttons end at 27: no hat
    padInputInit();
    for (uint8_t id : {1, 2}) {
        uint8_t g[16];
        guid(id, g);
        EXPECT_EQ(padDeviceInputCount(g), 28) << int(id);
        char name[32];
        padDeviceInputName(g, 28, name, sizeof name);
        EXPECT_STREQ(name, "?") << int(id);
    }
}

TEST_F(InputDevices, AxisHalvesAndTheStickByte)
{
    PlatInputFakeDevice *d = addPad(1, 4, 0);
    uint8_t g[16];
    guid(1, g);
    padInputInit();
    padAssignDevice(0, g);
    // Left stick from the X and Y halves.
    const uint8_t sticks[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; i++)
        padSetButtonMapEntry(g, 16 + i, sticks[i]);
    struct Case {
        uint32_t raw;
        float below, above;
        bool belowSet, aboveSet;
        uint8_t stick;   // (above - below) x 121 + 128
    } cases[] = {
        {0x4000, 0, 0, 0, 0, 128},    {0xbfff, 0, 0, 0, 0, 128},  {0x8000, 0, 0, 0, 0, 128},
        {0, 1, 0, 1, 0, 7},           {0xffff, 0, 1, 0, 1, 249},  {0x2000, 0.5f, 0, 1, 0, 67},
        {0xc000, 0, 0, 0, 1, 128},    {0x3fff, 1.0f / 16384, 0, 1, 0, 127},
    };
    for (const Case &c : cases) {
        d->state.axis[0] = c.raw;   // X: inputs 2 and 3
        PadBuffer r = readPort0();
        EXPECT_FLOAT_EQ(padDeviceInputValue(g, 2), c.below) << c.raw;
        EXPECT_FLOAT_EQ(padDeviceInputValue(g, 3), c.above) << c.raw;
        EXPECT_EQ(padDeviceInputDown(g, 2), c.belowSet) << c.raw;
        EXPECT_EQ(padDeviceInputDown(g, 3), c.aboveSet) << c.raw;
        EXPECT_EQ(r.leftX, c.stick) << c.raw;
        EXPECT_EQ(r.leftY, 128);
    }
    // A controller button through the map: map entry 14 -> button 2 (input 6).
    padSetButtonMapEntry(g, 14, 6);
    d->state.button[2] = 1;
    PadBuffer r = readPort0();
    EXPECT_EQ(pressedOf(r) & (1u << 14), 1u << 14);
    EXPECT_EQ(r.pressure[6], 255);   // bit 14's pressure byte
}

TEST_F(InputDevices, KeyboardAloneDrivesPortZero)
{
    padInputInit();
    PadBuffer r = readPort0();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.mode, PAD_MODE_PRESSURE);
    EXPECT_EQ(pressedOf(r), 0);
    EXPECT_EQ(r.leftX, 128);
    EXPECT_EQ(r.rightY, 128);

    // The default keyboard map: bit 3 Space, bits 4-7 the arrows, bit 14 X.
    struct Case {
        uint8_t key1, key2;
        uint16_t pressed;
    } cases[] = {
        {DIK_RETURN, 0, 1u << 14},    {DIK_RETURN, DIK_LMENU, 0}, {DIK_RETURN, DIK_RMENU, 0},
        {DIK_UP, 0, 1u << 4},         {DIK_RIGHT, 0, 1u << 5},    {DIK_DOWN, DIK_LEFT, 3u << 6},
        {0x39, 0, 1u << 3},           {0x3A, 0, 0},   // Caps Lock always reads released
    };
    for (const Case &c : cases) {
        std::memset(m_in->keys, 0, sizeof m_in->keys);
        platInputFakeKey(c.key1, true);
        if (c.key2)
            platInputFakeKey(c.key2, true);
        EXPECT_EQ(pressedOf(readPort0()), c.pressed) << int(c.key1) << "+" << int(c.key2);
    }
    // Another device port without a device has no data.
    PadBuffer other;
    padReadDevice(0, 1, &other);
    EXPECT_EQ(other.status, 255);
}

TEST_F(InputDevices, EscapeGivesTwoFramesEvenOnATapAndIsLatchedAfterEnable)
{
    padInputInit();
    platInputFakeKey(DIK_ESCAPE, true);
    EXPECT_EQ(pressedOf(readPort0()), 1u << 3);
    EXPECT_EQ(pressedOf(readPort0()), 1u << 12);
    EXPECT_EQ(pressedOf(readPort0()), 0);
    EXPECT_EQ(pressedOf(readPort0()), 0);
    platInputFakeKey(DIK_ESCAPE, false);
    readPort0();

    // Disabled: no data at all; enabling while Escape is held gives nothing
    // until it is let go.
    platInputFakeKey(DIK_ESCAPE, true);
    padInputDisable();
    EXPECT_EQ(readPort0().status, 255);
    padInputEnable();
    EXPECT_EQ(pressedOf(readPort0()), 0);
    EXPECT_EQ(pressedOf(readPort0()), 0);
    platInputFakeKey(DIK_ESCAPE, false);
    readPort0();
    platInputFakeKey(DIK_ESCAPE, true);
    EXPECT_EQ(pressedOf(readPort0()), 1u << 3);
    platInputFakeKey(DIK_ESCAPE, false);
    EXPECT_EQ(pressedOf(readPort0()), 1u << 12);
    EXPECT_EQ(pressedOf(readPort0()), 0);

    // A tap read down for one frame only still gives both frames.
    platInputFakeKey(DIK_ESCAPE, true);
    EXPECT_EQ(pressedOf(readPort0()), 1u << 3);
    platInputFakeKey(DIK_ESCAPE, false);
    EXPECT_EQ(pressedOf(readPort0()), 1u << 12);
    EXPECT_EQ(pressedOf(readPort0()), 0);
    EXPECT_EQ(pressedOf(readPort0()), 0);
}

TEST_F(InputDevices, AnyButtonLatchCollectsPortZero)
{
    padInputInit();
    sysAnyButtonLatchEnable(1);
    platInputFakeKey(DIK_UP, true);
    readPort0();
    platInputFakeKey(DIK_UP, false);
    platInputFakeKey(0x39, true);
    readPort0();
    EXPECT_EQ(sysAnyButtonLatchGet(), (1u << 4) | (1u << 3));
    sysAnyButtonLatchEnable(0);
}

TEST_F(InputDevices, EnumerationStopsAtEightAndUnknownIdsGiveNothing)
{
    for (uint8_t i = 1; i <= 10; i++)
        addPad(i);
    padInputInit();
    EXPECT_EQ(m_in->enumVisited, 8);
    EXPECT_EQ(padDeviceCount(), 8);   // the keyboard and seven controllers
    uint8_t e0[16], e1[16], e2[16];
    ASSERT_EQ(padDeviceInfo(0, e0), 1);
    EXPECT_EQ(0, std::memcmp(e0, g_sysKeyboardGuid, 16));
    padDeviceInfo(1, e1);
    padDeviceInfo(2, e2);
    EXPECT_LT(std::memcmp(e1, e2, 16), 0);   // controllers in id order
    EXPECT_EQ(padDeviceInfo(8, e0), 0);
    EXPECT_EQ(padDeviceInfo(0, nullptr), 0);

    uint8_t unknown[16] = {1};
    char name[8];
    EXPECT_EQ(padDeviceName(unknown, name, sizeof name), 0);
    EXPECT_EQ(padDeviceInputCount(unknown), 0);
    EXPECT_EQ(padDeviceInputName(unknown, 0, name, sizeof name), 0);
    EXPECT_STREQ(name, "?");
    EXPECT_EQ(padDeviceInputDown(unknown, 0), 0);
    char16_t wide[] = {u'P', u'a', 0x00e9, u'd', 0};
    padWideToAscii(name, wide, 4);
    EXPECT_STREQ(name, "Pa?");
}

TEST_F(InputDevices, AssignmentsSurviveARestartAndAZeroIdUnassigns)
{
    addPad(1, 4, 1);
    uint8_t g[16];
    guid(1, g);
    padInit();
    padAssignDevice(2, g);
    padSetButtonMapEntry(g, 4, 9);   // up <- the hat's right
    ASSERT_EQ(sysSettingsSave(), 1);

    // A new start: settings from the file, devices found again.
    padReset();
    sysSettingsReset();
    sysSettingsLoad();
    padInit();
    uint8_t out[16];
    ASSERT_EQ(padPortDevice(2, out), 1);
    EXPECT_EQ(0, std::memcmp(out, g, 16));
    EXPECT_EQ(padGetButtonMapEntry(g, 4), 9);
    EXPECT_EQ(sysInputDevicePortForGuid(g), 2);
    EXPECT_EQ(padPortDevice(0, out), 1);   // the keyboard kept port 0
    EXPECT_EQ(0, std::memcmp(out, g_sysKeyboardGuid, 16));

    // The pad words follow the controller.
    platInputFakeFind(g)->state.pov[0] = 9000;
    service(6);
    EXPECT_TRUE(padTestHeld(2, PAD_UP));   // (the default map also gives the hat's right to bit 10)

    // "None": the port is freed and no zero id is registered.
    const uint8_t zero[16] = {};
    padAssignDevice(2, zero);
    EXPECT_EQ(padPortDevice(2, out), 0);
    EXPECT_EQ(0, std::memcmp(out, zero, 16));
    EXPECT_EQ(sysInputDevicePortForGuid(g), 0xff);
    SettingsFile s;
    sysSettingsGet(&s);
    int zeros = 0;
    for (const InputDeviceEntry &e : s.devices)
        zeros += std::memcmp(e.guid, zero, 16) == 0 && e.port < 8;
    EXPECT_EQ(zeros, 0);
    service(1);
    EXPECT_EQ(padGetHeld(2), 0u);
}

// The mouse: display 1024 x 896 so one pixel is half a virtual unit.
void size1024(uint32_t *w, uint32_t *h)
{
    *w = 1024;
    *h = 896;
}

TEST_F(InputDevices, MouseButtonsPositionAndUse)
{
    padMouseSetSizeSource(size1024);
    padInputInit();
    PlatMouseState &m = m_in->mouse;
    // A click while another window is in front gives nothing; the position
    // is taken while the cursor is over the game window.
    m = PlatMouseState{false, true, 200, 100, 1};
    padMouseFrame();
    EXPECT_EQ(padMouseButton(0, 0), 0);
    EXPECT_EQ(padMousePos(), (50u << 16) | 100u);
    EXPECT_EQ(padMouseMoved(), 1);
    // In front, cursor outside the client area: still taken.
    m = PlatMouseState{true, false, -20, 1000, 1 | 8};
    padMouseFrame();
    EXPECT_EQ(padMouseButton(0, 1), 1);
    EXPECT_EQ(padMouseButton(3, 0), 1);
    EXPECT_EQ(int16_t(padMousePos() & 0xffff), -10);
    EXPECT_EQ(int16_t(padMousePos() >> 16), 500);
    // Read twice in a frame: one update, the flag stays.
    m.x = 0;
    EXPECT_EQ(padMouseMoved(), 1);
    EXPECT_EQ(int16_t(padMousePos() & 0xffff), -10);
    padMouseFrame();
    EXPECT_EQ(padMouseButton(0, 1), 0);   // still held: not new
    EXPECT_EQ(padMouseButton(0, 0), 1);

    // The buttons press port 0's bits only while the mouse is in use.
    EXPECT_EQ(pressedOf(readPort0()), 0);
    padMouseSetActive(2);
    EXPECT_EQ(pressedOf(readPort0()), (1u << 14) | (1u << 15));
    EXPECT_EQ(pressedOf(readPort0()), 0);   // the countdown ran out
    EXPECT_EQ(padMouseIsActive(), 0);

    // No display size yet: the position is left alone.
    padMouseSetSizeSource([](uint32_t *w, uint32_t *h) { *w = *h = 0; });
    m.x = 300;
    padMouseFrame();
    EXPECT_EQ(padMouseMoved(), 0);
}

}  // namespace
