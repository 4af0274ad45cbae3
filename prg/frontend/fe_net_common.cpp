// What the host and client screens share: the cipher key, the own names,
// the formatting of the host's question, the panel sequencer and the plain
// text windows (a message with or without a yes and a no row).
#include "prg/frontend/fe_net_local.h"

#include <cstdio>
#include <cstring>

#include "prg/frontend/fe_services.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/widget/menu_window.h"
#include "shell/shell_settings.h"

namespace {

// The fixed entry the key is read from: the same text in every language, so
// players whose games speak different languages still agree.
constexpr uint32_t kNetKeyMsg = 0x38A0010;
constexpr int32_t kKeyBytes = 8;
constexpr int32_t kRowFirst = 1 + UI_MENU_COLUMNS;
constexpr UiRect kWindowRect = {-150.0f, -40.0f, 300.0f, 90.0f};
constexpr uint8_t kFrameStyle = 0;
constexpr int32_t kStyleOpen = 2;

// The length of the longest prefix of `s` no longer than `room` bytes that
// ends on a whole UTF-8 character.
int32_t utf8Fit(const char *s, int32_t length, int32_t room)
{
    if (length <= room)
        return length;
    int32_t n = room;
    while (n > 0 && (uint8_t(s[n]) & 0xC0) == 0x80)
        n--;
    return n;
}

// false once the text had to be cut: nothing more is added after a cut.
bool append(char *dst, int32_t size, int32_t &used, const char *src, int32_t length)
{
    int32_t n = utf8Fit(src, length, size - 1 - used);
    std::memcpy(dst + used, src, size_t(n));
    used += n;
    dst[used] = 0;
    return n == length;
}

}  // namespace

void netCipherKey(uint8_t key[16])
{
    std::memset(key, 0, 16);
    const char *text = uiMsgGetText(kNetKeyMsg);
    if (!text)
        return;
    size_t n = std::strlen(text);
    std::memcpy(key, text, n < size_t(kKeyBytes) ? n : size_t(kKeyBytes));
}

void netOwnName(char *dst, const char *fallback)
{
    const char *name = sysSettingsPlayerName();
    if (!name || !name[0])
        name = fallback;
    std::snprintf(dst, NET_NAME_MAX, "%s", name);
    dst[utf8Fit(dst, int32_t(std::strlen(dst)), NET_NAME_MAX - 1)] = 0;
}

void netFormatName(char *dst, int32_t size, const char *format, const char *name)
{
    if (size <= 0)
        return;
    dst[0] = 0;
    int32_t used = 0;
    const char *at = std::strstr(format, "%s");
    if (!at) {
        append(dst, size, used, format, int32_t(std::strlen(format)));
        return;
    }
    if (append(dst, size, used, format, int32_t(at - format)) && append(dst, size, used, name, int32_t(std::strlen(name))))
        append(dst, size, used, at + 2, int32_t(std::strlen(at + 2)));
}

void netAddrDotted(uint32_t a, char *out, int32_t size)
{
    std::snprintf(out, size_t(size), "%u.%u.%u.%u", a & 0xFF, (a >> 8) & 0xFF, (a >> 16) & 0xFF, a >> 24);
}

int32_t netScreenSequence(int32_t panel, int32_t &step)
{
    switch (step) {
    case 0:
        fePanelCreate(panel);
        step = 1;
        return 0;
    case 1: {
        int32_t open = fePanelOpening(panel);
        fePanelUpdate(panel);
        if (open)
            step = 2;
        return 0;
    }
    case 2: {
        int32_t r = fePanelRun(panel);
        fePanelUpdate(panel);
        if (r == 1 || r == 2)
            step = 3;
        return 0;
    }
    default:
        fePanelUpdate(panel);
        if (fePanelClosing(panel) != 1)
            return 0;
        step = 0;
        return g_fePanelResult;
    }
}

UiMenuWindow *netWindowOpen(const NetWindowText &text, int32_t answers, float depth)
{
    UiMenuWindow *w = uiMenuWinCreate();
    if (!w)
        return nullptr;
    UiMenuContent c = {};
    c.entries[0] = text.string ? UiMenuContentEntry{1, text.string, 0} : UiMenuContentEntry{2, nullptr, text.msgId};
    if (answers) {
        c.entries[kRowFirst] = {2, nullptr, kNetYesMsg};
        c.entries[kRowFirst + 1] = {2, nullptr, kNetNoMsg};
    }
    c.titleSpacing = 8.0f;
    uiMenuWinSetFrameStyle(w, kFrameStyle);
    uiMenuWinSetRect(w, &kWindowRect);
    uiMenuWinSetDepth(w, depth);
    uiMenuWinSetStyle(w, kStyleOpen);
    uiMenuWinSetContent(w, &c);
    uiMenuWinShowCursor(w, 1);
    uiMenuWinOpen(w);
    uiMenuWinUpdate(w);
    if (answers)
        uiMenuWinSelectRow(w, 0);
    return w;
}

void netWindowClose(UiMenuWindow *&w)
{
    if (w)
        uiMenuWinDestroy(w);
    w = nullptr;
}

void netWindowShow(UiMenuWindow *w, int32_t on)
{
    if (!w)
        return;
    uiMenuWinSetVisible(w, on);
    if (on)
        uiMenuWinUpdate(w);
}

const FeNetInput netInput()
{
    int32_t c = g_feInput.controller < FE_CONTROLLERS ? g_feInput.controller : 0;
    return {g_feInput.listMove[c], g_feInput.dirPress[c], g_feInput.action[c]};
}

void netSyncResetStep()
{
    if (g_netSessionSteps.syncReset)
        g_netSessionSteps.syncReset(0);
}

void netNoLostPeer(int32_t) {}

void netScreensReset()
{
    netHostScreenReset();
    netClientScreenReset();
    netAddrEntryReset();
    netFlowsReset();
}
