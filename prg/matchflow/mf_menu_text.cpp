// The in-match menu kit's text slots (see mf_menu_kit.h): strings, numbers
// and messages written into built slots, the slot's own text used as a
// format, and the palette colours and outlines.
#include "prg/matchflow/mf_menu_kit.h"

#include <cstdio>
#include <cstring>

#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"

namespace {

enum : int32_t { OUTLINE_STYLE = 2 };

UiText *textOf(const MenuTextSlot *slot) { return slot ? uiSpriteAttachGetText(slot->attach) : nullptr; }

// No text object is given an empty string.
const char *shown(const char *s) { return s && *s ? s : " "; }

bool isFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIntConversion(char c) { return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X'; }

// The length of the conversion at f (after its '%'): flags, width,
// precision, then the conversion letter; 0 when it is no whole one.
int32_t conversionLength(const char *f)
{
    int32_t n = 0;
    while (isFlag(f[n]))
        n++;
    for (int32_t digits = 0; isDigit(f[n]) && digits < 2; digits++)
        n++;
    if (f[n] == '.') {
        n++;
        for (int32_t digits = 0; isDigit(f[n]) && digits < 2; digits++)
            n++;
    }
    return f[n] ? n + 1 : 0;
}

// Applies one value to a format: the first conversion that takes the value
// gets it (once); "%%" prints one %, any other % prints as it is.
void formatOne(char *out, int32_t size, const char *format, bool integer, int32_t v, const char *s)
{
    if (!out || size <= 0)
        return;
    if (size > MFL_FORMAT_MAX)
        size = MFL_FORMAT_MAX;
    int32_t o = 0;
    bool used = false;
    auto put = [&](const char *text, int32_t len) {
        for (int32_t i = 0; i < len && o < size - 1; i++)
            out[o++] = text[i];
    };
    for (const char *f = format ? format : ""; *f && o < size - 1;) {
        if (f[0] != '%') {
            put(f++, 1);
            continue;
        }
        if (f[1] == '%') {
            put(f, 1);
            f += 2;
            continue;
        }
        int32_t len = conversionLength(f + 1);
        char conv = len ? f[len] : 0;
        // A conversion longer than any printf needs (a run of flags) is
        // text: it would not fit the copy it is applied from.
        char one[16], text[MFL_FORMAT_MAX];
        bool fits = len + 2 <= int32_t(sizeof one);
        bool takes = !used && len && fits && (integer ? isIntConversion(conv) : conv == 's');
        if (!takes) {
            put(f++, 1);
            continue;
        }
        std::memcpy(one, f, size_t(len + 1));
        one[len + 1] = 0;
        int32_t w = integer ? std::snprintf(text, sizeof text, one, v) : std::snprintf(text, sizeof text, one, s);
        if (w > 0)
            put(text, w < int32_t(sizeof text) ? w : int32_t(sizeof text) - 1);
        used = true;
        f += len + 1;
    }
    out[o] = 0;
}

}  // namespace

void mflFormatInt(char *out, int32_t size, const char *format, int32_t v) { formatOne(out, size, format, true, v, ""); }

void mflFormatStr(char *out, int32_t size, const char *format, const char *s)
{
    formatOne(out, size, format, false, 0, s ? s : "");
}

void mflMenuTextSet(MenuTextSlot *slot, const char *s)
{
    if (UiText *t = textOf(slot))
        uiTextSetString(t, shown(s));
}

void mflMenuTextSetMsg(MenuTextSlot *slot, MsgId id)
{
    UiText *t = textOf(slot);
    if (!t || id == 0)
        return;
    const MsgBank *bank = uiMsgFindBankOfGroup(id);
    MsgId chain[MSG_ALT_CHAIN_MAX];
    int32_t n = bank ? uiMsgAltChain(bank, id, chain, MSG_ALT_CHAIN_MAX) : 0;
    if (n == 0) {
        uiTextSetString(t, shown(uiMsgGetText(id)));
        return;
    }
    // The shorter alternatives in turn, until one fits the slot's height.
    for (int32_t i = 0; i < n; i++) {
        uiTextSetString(t, shown(uiMsgBankGetText(bank, chain[i])));
        if (t->boxHeight <= 0.0f || uiTextGetHeight(t) <= t->boxHeight)
            return;
    }
}

void mflMenuTextSetNumber(MenuTextSlot *slot, int32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", v);
    mflMenuTextSet(slot, buf);
}

void mflMenuTextFormatInto(MenuTextSlot *slot, int32_t v)
{
    UiText *t = textOf(slot);
    if (!t)
        return;
    char format[MFL_FORMAT_MAX], buf[MFL_FORMAT_MAX];
    std::snprintf(format, sizeof format, "%s", uiTextGetString(t) ? uiTextGetString(t) : "");
    mflFormatInt(buf, sizeof buf, format, v);
    uiTextSetString(t, shown(buf));
}

void mflMenuTextFormatMsg(MenuTextSlot *slot, MsgId id)
{
    UiText *t = textOf(slot);
    if (!t)
        return;
    char format[MFL_FORMAT_MAX], buf[MFL_FORMAT_MAX];
    std::snprintf(format, sizeof format, "%s", uiTextGetString(t) ? uiTextGetString(t) : "");
    mflFormatStr(buf, sizeof buf, format, uiMsgGetText(id));
    uiTextSetString(t, shown(buf));
}

void mflMenuTextSetSlotMsgNumber(MenuTextSlot *slot, const UiSprite *sprite, int32_t textSlot, int32_t v)
{
    int32_t msg = uiSpriteGetSlotTextId(sprite, textSlot);
    if (msg > 0)
        mflMenuTextSetMsg(slot, MsgId(msg));
    mflMenuTextFormatInto(slot, v);
}

void mflMenuTextSetColor(MenuTextSlot *slot, int32_t index)
{
    UiText *t = textOf(slot);
    if (!t || index < 0 || index >= MFL_PALETTE_SIZE)
        return;
    uiTextSetColor(t, mflMenuPalette[index]);
    slot->colour = uint8_t(index);
}

void mflMenuTextSetOutline(MenuTextSlot *slot, int32_t index)
{
    UiText *t = textOf(slot);
    if (!t || index < 0 || index + 1 >= MFL_PALETTE_SIZE || slot->colour == index)
        return;
    uint8_t colours[8];
    std::memcpy(colours, mflMenuPalette[index], 4);
    std::memcpy(colours + 4, mflMenuPalette[index + 1], 4);
    uiTextSetOutline(t, OUTLINE_STYLE, colours);
    slot->colour = uint8_t(index);
}

void mflMenuTextShow(MenuTextSlot *slot, int32_t on)
{
    if (UiText *t = textOf(slot))
        uiTextSetVisible(t, uint8_t(on != 0));
}

const char *mflMenuTextGet(const MenuTextSlot *slot)
{
    UiText *t = textOf(slot);
    const char *s = t ? uiTextGetString(t) : nullptr;
    return s ? s : "";
}
