// Pad ports: reports turned into held, pressed, released and repeat words,
// button bytes, the stick dead zone, orientation and the connection steps.
#include <cstring>
#include <vector>

#include "input_fixture.h"

namespace {

class PadPorts : public InputTest {};

// Report bit 3 pressed for 30 frames; the frames (1-based) whose repeat word is set.
std::vector<int> repeatFrames(int32_t mode)
{
    padSetRepeatMode(mode);
    std::vector<int> frames;
    uint16_t bits = 0;
    padConvert(3, padReport(0), &bits);
    for (int f = 1; f <= 30; f++) {
        padConvert(3, padReport(1u << 3), &bits);
        if (padGetRepeat(3))
            frames.push_back(f);
        EXPECT_EQ(padGetPressed(3) != 0, f == 1) << "frame " << f;
    }
    return frames;
}

TEST_F(PadPorts, AutoRepeatFramesForEachMode)
{
    std::vector<int> mode0, mode2;
    for (int f = 3; f <= 30; f++)
        mode0.push_back(f);
    mode0.insert(mode0.begin(), 1);
    mode2.push_back(1);
    for (int f = 16; f <= 30; f++)
        mode2.push_back(f);
    EXPECT_EQ(repeatFrames(0), mode0);
    EXPECT_EQ(padSetRepeatMode(1), 0);
    // Mode 1: unchanged frames 16, 20, 24, 28 are frames 17, 21, 25, 29.
    EXPECT_EQ(repeatFrames(1), (std::vector<int>{1, 17, 21, 25, 29}));
    EXPECT_EQ(repeatFrames(2), mode2);
    EXPECT_EQ(padGetRepeat(3), 1u << 16);
}

// The configuration record the match engine reads follows the setters.
TEST_F(PadPorts, ConfigRecordFollowsModeAndHook)
{
    const PadConfigRecord *c = padGetConfigRecord();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->repeatMode, 1);
    EXPECT_EQ(c->repeatDelay, 14u);
    EXPECT_EQ(c->repeatInterval, 4u);
    EXPECT_EQ(c->hook, nullptr);
    padSetRepeatMode(0);
    EXPECT_EQ(c->repeatDelay, 1u);
    EXPECT_EQ(c->repeatInterval, 1u);
    padSetRepeatMode(7);   // refused: nothing changes
    EXPECT_EQ(c->repeatMode, 0);
    PadButtonHook hook = [](int32_t, uint16_t) -> uint16_t { return 0; };
    padSetButtonHook(hook);
    EXPECT_EQ(c->hook, hook);
    padInit();
    EXPECT_EQ(c->repeatMode, 1);
    EXPECT_EQ(c->repeatInterval, 4u);
}

TEST_F(PadPorts, StickBytesHaveADeadZone)
{
    struct Case {
        uint8_t stick, below, above;
    } cases[] = {{128, 0, 0}, {165, 0, 0}, {166, 0, 77}, {91, 0, 0}, {90, 75, 0}, {255, 0, 255}, {0, 255, 0}};
    uint16_t bits;
    for (const Case &c : cases) {
        PadBuffer r = padReport(0);
        r.leftX = c.stick;
        r.rightY = c.stick;
        padConvert(2, r, &bits);
        EXPECT_EQ(padGetButtonByte(2, 8), c.below) << int(c.stick);
        EXPECT_EQ(padGetButtonByte(2, 9), c.above) << int(c.stick);
        EXPECT_EQ(padGetButtonByte(2, 14), c.below) << int(c.stick);
        EXPECT_EQ(padGetButtonByte(2, 15), c.above) << int(c.stick);
        EXPECT_EQ(padByteHeld(2, 9), c.above != 0);
    }
    // Without analog sticks the stick bytes stay 0.
    PadBuffer r = padReport(0, 0x41);
    r.leftX = 255;
    padConvert(2, r, &bits);
    EXPECT_EQ(padGetButtonByte(2, 9), 0);
}

TEST_F(PadPorts, ButtonBytesByModeAndHeldBits)
{
    uint16_t bits;
    PadBuffer r = padReport((1u << 7) | (1u << 0) | (1u << 1));
    r.pressure[1] = 100;   // the pressure byte of bit 7
    padConvert(1, r, &bits);
    EXPECT_EQ(bits, (1u << 7) | 3u);
    EXPECT_EQ(padGetButtonByte(1, 0), 100);   // pressure mode: the pressure
    EXPECT_EQ(padGetButtonByte(1, 23), 255);  // bit 0: digital in every mode
    EXPECT_EQ(padGetButtonByte(1, 18), 255);  // bit 1
    r.mode = 0x73;
    padConvert(1, r, &bits);
    EXPECT_EQ(padGetButtonByte(1, 0), 255);   // without pressure: 255
    // Held: bit 7 is left (held bit 3), bit 0 gives held bits 25 and 28, bit 1 held bit 26.
    EXPECT_EQ(padGetHeld(1), PAD_LEFT | 1u << 25 | 1u << 26 | 1u << 28);

    // The button hook adds bits 4-15 from the pressed word.
    padSetButtonHook([](int32_t, uint16_t pressed) -> uint16_t { return pressed & 0x80 ? 0x0010 : 0; });
    padConvert(1, r, &bits);
    EXPECT_TRUE(padTestHeld(1, PAD_LEFT | 0x10));
    // A report without data releases everything once.
    r.status = 255;
    padConvert(1, r, &bits);
    EXPECT_EQ(padGetHeld(1), 0u);
    EXPECT_EQ(padGetReleased(1), PAD_LEFT | 0x10u | 1u << 25 | 1u << 26 | 1u << 28);
    padConvert(1, r, &bits);
    EXPECT_EQ(padGetReleased(1), 0u);
}

TEST_F(PadPorts, OrientationTurnsDirectionsAndSticks)
{
    PadBuffer orig = padReport((1u << 4) | (1u << 6) | (1u << 1));   // up, down and bit 1
    orig.leftX = 10;
    orig.leftY = 200;
    orig.rightX = 250;
    orig.rightY = 3;
    PadBuffer b = orig;
    padOrientReport(b, 1);
    // Up (4) becomes bit 7, down (6) bit 5; bit 1 stays.
    EXPECT_EQ(uint16_t(~padBufferWord(b)), (1u << 7) | (1u << 5) | (1u << 1));
    EXPECT_EQ(b.leftX, 200);
    EXPECT_EQ(b.leftY, 245);
    padOrientReport(b, 2);
    EXPECT_EQ(0, std::memcmp(&b, &orig, sizeof b));
    padOrientReport(b, 3);
    EXPECT_EQ(b.rightX, 5);
    padOrientReport(b, 3);
    EXPECT_EQ(0, std::memcmp(&b, &orig, sizeof b));
    padOrientReport(b, 0);
    EXPECT_EQ(0, std::memcmp(&b, &orig, sizeof b));
}

TEST_F(PadPorts, KeyboardPortConnectsOnTheFifthServiceAndUnplugReleasesOnce)
{
    padInit();
    EXPECT_EQ(padPortMask(), 0xffu);
    platInputFakeKey(DIK_UP, true);
    for (int i = 1; i <= 4; i++) {
        padServiceAll();
        EXPECT_EQ(padGetHeld(0), 0u) << "service " << i;
    }
    padServiceAll();
    EXPECT_EQ(padGetHeld(0), PAD_UP);
    EXPECT_EQ(padConnectedMask() & 1u, 1u);

    // A controller on pad port 2: its button 0 (input 4) is report bit 3.
    PlatInputFakeDevice *d = addPad(1);
    for (int i = 0; i < 60; i++)   // the device list is refreshed once a second
        padServiceAll();
    uint8_t g[16];
    guid(1, g);
    padAssignDevice(2, g);
    service(5);
    d->state.button[0] = 0x80;
    service(1);
    EXPECT_EQ(padGetHeld(2), 1u << 16);
    // Pulled out: it reads nothing at once, and the next refresh of the
    // device list drops the port; the release is reported once.
    platInputFakeRemove(g);
    int releases = 0;
    for (int i = 0; i < 70; i++) {
        service(1);
        releases += padGetReleased(2) != 0;
    }
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(padGetHeld(2), 0u);
    EXPECT_EQ(padPortRecord(g_padPortOrder[2])->state, 0u);
    EXPECT_EQ(padPortRecord(g_padPortOrder[2])->report.status, 255);
}

}  // namespace
