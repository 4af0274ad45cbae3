// The address entry over the client's list: four octets of an IPv4 address
// edited with the arrows (up and down change the octet, ten at a time after
// twenty held steps; left and right pick the octet), kept in the settings
// file's last network address when confirmed.
#include "prg/frontend/fe_net_local.h"

#include <cmath>
#include <cstdio>

#include "prg/frontend/fe_services.h"
#include "prg/ui/widget/menu_window.h"
#include "shell/shell_settings.h"
#include "snd/snd.h"

// Holds the address entry's state, which netAddrEntryRun() moves one step a call through opening,
// sliding in, editing, storing and closing. Every step but the closing one ends in draw(), so the
// window and the digit slots follow an edit in the same call. The run returns 0 until close()
// hands back 1 for cancelled or 2 for confirmed. The address stays readable through
// netAddrEntryValue() until the next opening or reset.
NetAddrEntry g_netAddrEntry;

namespace {

enum : int32_t {
    STEP_OPEN = 0,
    STEP_SLIDE = 1,
    STEP_EDIT = 2,
    STEP_STORE = 3,
    STEP_CLOSE = 100,
    SLIDE_FRAMES = 6,
    OCTETS = 4,
    OCTET_MAX = 255,
    FAST_AFTER = 20,     // held steps before the step grows
    FAST_STEP = 10,
    RESULT_OPEN = 1,
    RESULT_CANCELLED = 1,
    RESULT_CONFIRMED = 2,
};
constexpr float kAlphaStart = 64.0f, kAlphaDone = 192.0f, kSlideHeight = 120.0f;
constexpr float kDepth = 900.0f;
constexpr int32_t kAddressSlot = 0;

NetAddrEntry &E() { return g_netAddrEntry; }

int32_t octetValue(uint32_t a, int32_t i) { return int32_t((a >> (8 * i)) & 0xFF); }

// Clears the octet's byte, then puts v in; v must lie in 0 to 255, or its upper bits would spill
// into the next octets. edit() sees to that.
uint32_t withOctet(uint32_t a, int32_t i, int32_t v)
{
    uint32_t shift = uint32_t(8 * i);
    return (a & ~(0xFFu << shift)) | (uint32_t(v) << shift);
}

void draw()
{
    NetAddrEntry &e = E();
    netAddrDigits(e.address, e.slots);
    if (!e.win)
        return;
    // Brackets stand where the arrow icons would sit: on the edited octet.
    char text[40];
    int32_t n = 0;
    for (int32_t i = 0; i < OCTETS; i++) {
        const char *form = i == e.octet ? "[%3d]" : " %3d ";
        n += std::snprintf(text + n, sizeof text - size_t(n), form, octetValue(e.address, i));
        // The dot replaces snprintf's terminating zero and the next octet writes a new one; no dot
        // follows the last octet, so the text ends terminated after 23 characters.
        if (i + 1 < OCTETS)
            text[n++] = '.';
    }
    UiMenuContentEntry t = {1, text, 0};
    uiMenuWinSetItem(e.win, 0, 0, &t);
    uiMenuWinUpdate(e.win);
}

void open()
{
    NetAddrEntry &e = E();
    if (e.win)
        uiMenuWinDestroy(e.win);
    e = NetAddrEntry{};
    e.address = sysSettingsAddressGet(kAddressSlot);
    e.alpha = kAlphaStart;
    e.offsetY = -kSlideHeight;
    e.result = RESULT_OPEN;
    e.win = netWindowOpen({0, "  0.  0.  0.  0"}, 0, kDepth);
    netClientListDim(1);
    feSetHelpBarKind(kNetHelpMenu);
    e.step = STEP_SLIDE;
}

void slide()
{
    NetAddrEntry &e = E();
    float n = float(e.slideFrames);
    // A parabola easing out, the factor being 1/36: n = 0 gives b = 0 and an offset of -120, n = 3
    // gives b = 0.75 and -30. The alpha follows a quarter sine from 64 towards 192.
    float b = 1.0f - (n - 6.0f) * (n - 6.0f) * 0.027777778f;
    e.alpha = std::sin(n * 0.2617994f) * 128.0f + 64.0f;
    e.offsetY = -(1.0f - b) * kSlideHeight;
    if (++e.slideFrames < SLIDE_FRAMES)
        return;
    // The sixth call, with n = 5, sets the exact end values over the computed ones.
    e.alpha = kAlphaDone;
    e.offsetY = 0.0f;
    e.done = 1;
    e.step = STEP_EDIT;
}

void edit()
{
    NetAddrEntry &e = E();
    FeNetInput in = netInput();
    if (in.action == FE_ACT_DECIDE) {
        sndPlay(SD_DECIDE);
        e.step = STEP_STORE;
        return;
    }
    if (in.action == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        e.result = RESULT_CANCELLED;
        e.step = STEP_CLOSE;
        return;
    }
    if (in.press & (FE_PRESS_UP | FE_PRESS_DOWN)) {
        sndPlay(SD_SELECT_01);
        e.stepCount = 0;
    }
    if (in.press & (FE_PRESS_LEFT | FE_PRESS_RIGHT)) {
        sndPlay(SD_SELECT_02);
        e.stepCount = 0;
    }
    // Counts 0 to 20 step by one, later ones by ten; a fresh press has set the count back to 0.
    int32_t size = e.stepCount > FAST_AFTER ? FAST_STEP : 1;
    int32_t v = octetValue(e.address, e.octet);
    if (in.move & FE_MOVE_UP) {
        v += size;
        // Past the end the octet lands on the other limit with no carry: 250 + 10 gives 0, not 4,
        // and 5 - 10 below gives 255.
        e.address = withOctet(e.address, e.octet, v > OCTET_MAX ? 0 : v);
        sndPlay(SD_SELECT_01);
        e.stepCount++;
    } else if (in.move & FE_MOVE_DOWN) {
        v -= size;
        e.address = withOctet(e.address, e.octet, v < 0 ? OCTET_MAX : v);
        sndPlay(SD_SELECT_01);
        e.stepCount++;
    } else if (in.move & FE_MOVE_LEFT) {
        e.octet = e.octet == 0 ? OCTETS - 1 : e.octet - 1;
        sndPlay(SD_SELECT_02);
    } else if (in.move & FE_MOVE_RIGHT) {
        e.octet = e.octet == OCTETS - 1 ? 0 : e.octet + 1;
        sndPlay(SD_SELECT_02);
    }
}

int32_t close()
{
    NetAddrEntry &e = E();
    netClientListDim(0);
    if (e.win)
        uiMenuWinDestroy(e.win);
    // open() and netAddrEntryReset() test this pointer, so it must not outlive the window.
    e.win = nullptr;
    feSetHelpBarKind(kNetHelpList);
    e.step = STEP_OPEN;
    return e.result;
}

}  // namespace

int32_t netAddrEntryRun()
{
    NetAddrEntry &e = E();
    switch (e.step) {
    case STEP_OPEN: open(); break;
    case STEP_SLIDE: slide(); break;
    case STEP_EDIT: edit(); break;
    case STEP_STORE:
        sysSettingsAddressSet(e.address, kAddressSlot);
        sysSettingsSave();
        e.result = RESULT_CONFIRMED;
        e.step = STEP_CLOSE;
        break;
    default: return close();
    }
    draw();
    return 0;
}

uint32_t netAddrEntryValue() { return E().address; }

void netAddrDigits(uint32_t address, char out[NET_ADDR_DIGIT_SLOTS + 1])
{
    char text[32];
    std::snprintf(text, sizeof text, "%3d.%3d.%3d.%3d", octetValue(address, 0), octetValue(address, 1),
                  octetValue(address, 2), octetValue(address, 3));
    int32_t n = 0;
    for (const char *p = text; *p && n < NET_ADDR_DIGIT_SLOTS; p++)
        if (*p != '.')
            out[n++] = *p;
    out[n] = 0;
}

void netAddrEntryReset()
{
    NetAddrEntry &e = E();
    if (e.win)
        uiMenuWinDestroy(e.win);
    e = NetAddrEntry{};
}
