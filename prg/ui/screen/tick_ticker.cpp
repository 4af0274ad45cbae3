// Ticker line: level and text fades, the band sprite, scrolling copies.
#include "prg/ui/screen/tick_ticker.h"

#include <cstring>

#include "prg/ui/core/col_colour.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_object.h"
#include "core/heap.h"

namespace {

const float kW = 512.0f;
UiTicker g;

// Takes a private copy of the string, so the line does not depend on the caller's buffer. It only
// raises UI_TICKER_CHANGED: the old text objects stay on screen until uiTickerStep has faded them
// out. A null string, or a failed allocation, leaves g.text null and the next rebuild shows
// nothing.
void setText(const char *s)
{
    if (s && g.text && std::strcmp(s, g.text) == 0)
        return;   // the same text: the fade goes on
    memFree(g.text);
    g.text = nullptr;
    if (s) {
        size_t n = std::strlen(s) + 1;
        g.text = static_cast<char *>(memAlloc(uint32_t(n)));
        if (g.text)
            std::memcpy(g.text, s, n);
    }
    g.lineFlags |= UI_TICKER_CHANGED;
}

void destroyTexts()
{
    for (UiText *&t : g.texts) {
        uiTextDestroy(t);
        t = nullptr;
    }
}

// Works in coordinates centred on the screen, so x runs from -256 to 256 and the line starts at 32
// - 256 = -224. A line wider than 476 is first tried with tighter spacing; if that is still too
// wide, normal spacing returns and the line will scroll.
void buildLine()
{
    float depth = g.bandDepth - 1 < 0 ? 0 : g.bandDepth - 1;
    UiTextPos pos = {32 - kW / 2, g.baseY + 3, depth};
    g.texts[0] = uiTextCreate(23, &pos, g.text);
    float w = uiTextGetWidth(g.texts[0]);
    if (w > kW - 36) {
        const float tight[2] = {-1, 0};
        uiTextSetSpacing(g.texts[0], tight);
        w = uiTextGetWidth(g.texts[0]);
        if (w > kW - 36) {
            const float none[2] = {0, 0};
            uiTextSetSpacing(g.texts[0], none);
            w = uiTextGetWidth(g.texts[0]);
        }
    }
    g.lineWidth = w;
    if (w > kW - 36) {
        // The second copy trails the first by the line width plus a gap of 82. With w = 500 it
        // starts at -224 + 500 + 82 = 358, beyond the right edge at 256.
        UiTextPos second = {pos.x + w + 82, pos.y, depth};
        g.texts[1] = uiTextCreate(23, &second, g.text);
    }
    uint8_t c[4];
    uiGetColor(g.colour, c);
    for (UiText *t : g.texts)
        uiTextSetColor(t, c);
}

void bandStep()
{
    bool on = (g.on & 2) != 0;
    if (on && g.enabled) {
        if (!g.band) {
            UiLayout *l = uiLayoutFind(UI_TICKER_LAYOUT);
            if (l)   // its texture pack may have come in after the layout
                uiLayoutBindTextures(l);
            // When the layout is not found the band stays null, and the lookup is tried again on
            // the next step.
            g.band = l ? uiSpriteCreate(l) : nullptr;
            if (g.band) {
                uiSpriteSetAnim(g.band, 0);
                uiSpriteSetPlayState(g.band, 2);
                g.bandFlags |= 1;
            }
        }
        uiSpriteSetVisible(g.band, 1);
    } else if (g.band) {
        uiSpriteSetVisible(g.band, 0);
        // The band is hidden at once but destroyed only when the level reaches 0, so switching on
        // again before then reuses the sprite.
        if (g.level == 0) {
            uiSpriteDestroy(g.band);
            g.band = nullptr;
            g.bandFlags &= ~1u;
        }
    }
    if (g.band) {
        float d = uiSpriteGetMinDepth(g.band);
        g.bandDepth = d > 10000 ? 10000 : d;
        // The refresh bit waits here until a band exists, so the alpha may be set before the
        // sprite is created.
        if (g.bandFlags & 4) {
            uiSpriteSetColorMode(g.band, (g.bandFlags & 2) ? 2 : 0);
            g.bandFlags &= ~4u;
        }
        if (g.bandFlags & 2)
            uiSpriteSetAlpha(g.band, uint8_t(g.level * g.bandAlpha / 256));
    }
}

void scrollStep()
{
    // The hold runs out once per rebuild. The flag is then set for short lines too; the width test
    // below is what keeps them still.
    if (g.hold > 0 && --g.hold == 0)
        g.lineFlags |= UI_TICKER_SCROLLING;
    if (!(g.lineFlags & UI_TICKER_SCROLLING) || g.lineWidth <= kW - 36)
        return;
    g.speed = g.speed + 0.15f > 1.2f ? 1.2f : g.speed + 0.15f;
    for (int32_t i = 0; i < 2; i++) {
        UiText *t = g.texts[i];
        if (!t)
            continue;
        float x = t->x - g.speed;
        // A copy that has wholly left the screen goes behind the other one. With a width of 500
        // that happens below x = -756; if the other copy is then at -174, the new x is -174 + 500
        // + 82 = 408.
        if (x < -g.lineWidth - kW / 2) {
            UiText *other = g.texts[i ^ 1];
            x = other ? other->x + g.lineWidth + 82 : kW / 2 - 18;
        }
        uiTextSetPos(t, x, t->y);
        uiTextSetDepth(t, g.bandDepth - 1);
    }
}

}  // namespace

// Returns the pointer given by the previous caller, not the internal copy, so a screen can put the
// earlier text back. That string must still be alive if it is used again.
const char *uiTickerSetText(const char *text)
{
    const char *prev = g.callerText;
    g.callerText = text;
    setText(text);
    g.on |= 2;
    g.enabled = 1;
    g.colour = 0;
    return prev;
}

void uiTickerSetMsg(uint32_t msgId) { uiTickerSetText(uiMsgGetText(msgId)); }

void uiTickerClear()
{
    g.callerText = nullptr;
    setText(nullptr);
}

int32_t uiTickerEnable(int32_t on)
{
    int32_t was = (g.on & 2) ? 1 : 0;
    // Switching on from off drops any leftover text, while enabling an enabled ticker leaves its
    // line alone.
    if (on && !was) {
        uiTickerClear();
        g.colour = 0;
    } else if (!on) {
        uiTickerClear();
    }
    if (on)
        g.on |= 2;
    else
        g.on &= ~2u;
    g.enabled = 1;
    return was;
}

void uiTickerSetBandAlpha(int32_t n)
{
    if (n == -1) {
        g.bandFlags = (g.bandFlags & ~2u) | 4;
        return;
    }
    g.bandAlpha = n;
    g.bandFlags |= 2 | 4;
}

void uiTickerResetBandAlpha() { uiTickerSetBandAlpha(-1); }

// Clears the whole state without releasing anything, so a running ticker must go through
// uiTickerShutdown first.
void uiTickerInit()
{
    std::memset(&g, 0, sizeof(g));
    g.baseY = 160;
    g.task = uiTaskCreate(nullptr, uiTickerStep, nullptr, 0, nullptr);
    uiTaskAdd(g.task);
}

void uiTickerShutdown()
{
    destroyTexts();
    uiSpriteDestroy(g.band);
    memFree(g.text);
    if (g.task)
        uiTaskDestroy(g.task);
    std::memset(&g, 0, sizeof(g));
}

// A text change takes several steps: fade falls by 32 a step to 0, CHANGED becomes REBUILD, and
// the following step builds the new line and starts raising fade again. The level moves separately
// by 64, so 0, 64, 128, 192, 255 takes four steps.
int32_t uiTickerStep(void *)
{
    bool on = (g.on & 2) != 0;
    g.level = on ? (g.level + 64 > 255 ? 255 : g.level + 64) : (g.level - 64 < 0 ? 0 : g.level - 64);
    bandStep();
    bool built = (g.lineFlags & UI_TICKER_REBUILD) != 0;
    if (built) {
        destroyTexts();
        if (g.text)
            buildLine();
        g.lineFlags &= ~uint32_t(UI_TICKER_REBUILD | UI_TICKER_SCROLLING);
        g.hold = 64;
        g.speed = 0;
        g.fade = 0;
    }
    if (g.lineFlags & UI_TICKER_CHANGED) {
        g.fade = g.fade - 32 < 0 ? 0 : g.fade - 32;
        if (g.fade == 0) {
            g.lineFlags &= ~uint32_t(UI_TICKER_CHANGED);
            g.lineFlags |= UI_TICKER_REBUILD;
        }
    } else {
        g.fade = g.fade + 32 > 255 ? 255 : g.fade + 32;
    }
    for (UiText *t : g.texts)
        uiTextSetAlpha(t, uint8_t(g.level * g.fade / 255));
    if (!built)   // the hold counts from the frame after the line appears
        scrollStep();
    return 0;
}

const UiTicker *uiTickerState() { return &g; }
