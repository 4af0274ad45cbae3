// The SDL back end with an SDL virtual joystick under the offscreen driver
// (background joystick events allowed, since the hidden window has no focus).
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "input_fixture.h"
#include "plat/input_sdl.h"
#include "plat/plat_sdl.h"

namespace {

class SdlJoystick : public InputTest {};

void pump()
{
    PlatEvent ev;
    for (int i = 0; i < 3; i++)
        while (platPollEvent(&ev)) {
        }
}

TEST_F(SdlJoystick, VirtualHatAndButtonReachPadPortZero)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    platSdlInstall();
    platInputSdlInstall();
    ASSERT_TRUE(platInit());
    ASSERT_TRUE(platWindowCreate(640, 480, "test"));
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick *v = SDL_JoystickOpen(index);
    ASSERT_NE(v, nullptr);

    padInit();
    ASSERT_EQ(padDeviceCount(), 2);   // the keyboard and the virtual controller
    uint8_t g[16];
    ASSERT_EQ(padDeviceInfo(1, g), 1);
    EXPECT_EQ(padDeviceInputCount(g), 12);   // Y, X halves, 4 buttons, one hat
    padAssignDevice(0, g);
    // Up and right from the hat (inputs 8 and 9); button 0 is input 4,
    // report bit 3 in the default map.
    padSetButtonMapEntry(g, 4, 8);
    padSetButtonMapEntry(g, 5, 9);
    service(5);
    EXPECT_EQ(padGetHeld(0), 0u);

    SDL_JoystickSetVirtualHat(v, 0, SDL_HAT_RIGHTUP);
    SDL_JoystickSetVirtualButton(v, 0, 1);
    pump();
    service(1);
    EXPECT_EQ(padGetHeld(0) & (PAD_UP | PAD_RIGHT | PAD_DOWN | PAD_LEFT | 1u << 16), PAD_UP | PAD_RIGHT | 1u << 16);
    EXPECT_TRUE(padTestPressed(0, PAD_UP | PAD_RIGHT));

    SDL_JoystickSetVirtualHat(v, 0, SDL_HAT_CENTERED);
    SDL_JoystickSetVirtualButton(v, 0, 0);
    pump();
    service(1);
    EXPECT_EQ(padGetHeld(0), 0u);
    EXPECT_TRUE(padTestRepeat(0, 0));

    // Keys come from SDL key events by DirectInput code.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_DOWN;
    SDL_PushEvent(&key);
    padAssignDevice(0, g_platKeyboardGuid);
    pump();
    service(1);
    EXPECT_TRUE(padTestHeld(0, PAD_DOWN));

    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    pump();
    service(1);
    EXPECT_FALSE(padTestHeld(0, PAD_DOWN));

    // Every press counts once, however short: a press shows as down for one
    // frame and up the frame after, presses queued within a frame come out
    // over successive frames.  Each step pushes its events, then runs one
    // frame; 'P' marks a frame that must read a new press, 'H' a hold, '.'
    // no key.
    struct Case {
        const char *name;
        const char *events[6];   // per frame: 'd' key down, 'u' key up
        const char *expect;
    };
    const Case cases[] = {
        {"one tap in a frame", {"du"}, "P.."},
        {"two taps in a frame", {"dudu"}, "P.P.."},
        {"a tap right after a poll read a tap", {"du", "du"}, "P.P.."},
        {"a hold, then a tap inside its last frame", {"d", "", "udu"}, "PH.P.."},
        {"a held key stays held", {"d", "", "", "u"}, "PHH.."},
    };
    for (const Case &c : cases) {
        size_t frames = std::strlen(c.expect);
        for (size_t f = 0; f < frames; f++) {
            const char *ev = f < 6 && c.events[f] ? c.events[f] : "";
            for (; *ev; ev++) {
                key.type = *ev == 'd' ? SDL_KEYDOWN : SDL_KEYUP;
                SDL_PushEvent(&key);
            }
            pump();
            service(1);
            char want = c.expect[f];
            EXPECT_EQ(padTestPressed(0, PAD_DOWN), want == 'P') << c.name << ", frame " << f;
            EXPECT_EQ(padTestHeld(0, PAD_DOWN), want != '.') << c.name << ", frame " << f;
        }
    }

    // Controller buttons queue the same way: a tap between two frames,
    // shorter than either, is still a press.
    padAssignDevice(0, g);
    service(2);
    for (int taps = 1; taps <= 2; taps++) {
        for (int t = 0; t < taps; t++) {
            SDL_JoystickSetVirtualButton(v, 0, 1);
            SDL_JoystickUpdate();
            SDL_JoystickSetVirtualButton(v, 0, 0);
            SDL_JoystickUpdate();
        }
        for (int t = 0; t < taps; t++) {
            service(1);
            EXPECT_TRUE(padTestPressed(0, 1u << 16)) << taps << " taps, press " << t;
            service(1);
            EXPECT_FALSE(padTestHeld(0, 1u << 16)) << taps << " taps, press " << t;
        }
        service(1);
        EXPECT_FALSE(padTestHeld(0, 1u << 16)) << taps << " taps";
    }
    EXPECT_EQ(platSdlScancodeToKey(SDL_SCANCODE_RETURN), DIK_RETURN);
    EXPECT_EQ(platSdlKeyToScancode(DIK_RMENU), SDL_SCANCODE_RALT);

    padReset();
    SDL_JoystickClose(v);
    SDL_JoystickDetachVirtual(index);
    platShutdown();
    platFakeReset();
    platInputFakeReset();
}

}  // namespace
