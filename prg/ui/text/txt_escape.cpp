// Substitution escapes: button pictures, stick names and the pictures of
// the buttons the player has bound to actions.
#include <cstring>

#include "prg/ui/text/txt_decode.h"

namespace {

// Button pictures are private-use characters U+E000-U+E00F of the fonts.
#define PUA(n) "\xEE\x80" n
const char *const kButtonGlyphs[17] = {
    PUA("\x89"), PUA("\x88"), PUA("\x82"), PUA("\x80"), PUA("\x81"), PUA("\x83"),
    PUA("\x86"), PUA("\x84"), PUA("\x87"), PUA("\x85"), PUA("\x8F"), PUA("\x8E"),
    PUA("\x8A"), PUA("\x8B"), PUA("\x8C"), PUA("\x8D"), PUA("\x85") PUA("\x84"),
};
#undef PUA

// Entries 17-19 (left stick, right stick, direction pad) per text language.
const char *const kStickNames[UI_LANG_COUNT][3] = {
    {"left analog stick", "right analog stick", "directional button"},
    {"joystick analogique gauche", "joystick analogique droit", "touche directionnelle"},
    {"Linker Analog-Stick", "Rechter Analog-Stick", "Richtungstaste"},
    {"levetta analogica sinistra", "levetta analogica destra", "tasto direzionale"},
    {"", "", "手柄"},
    {"左スティック", "右スティック", "方向キー"},
    {"방향 키", "오른쪽 스틱", "방향 키"},
    {"模式左棍子", "模式右棍子", "定向按钮"},
    {"left analog stick", "right analog stick", "directional button"},
};

const char *resultString;
int32_t resultLength;
UiEscCallback slotCallbacks[5];
UiPadConfigReader padReader;
int32_t padUserSlot;
char joinedButtons[16];

void setEntry(int32_t entry)
{
    int32_t len = 0;
    const char *s = uiEscGetString(entry, &len);
    if (s)
        uiEscSetResult(s, len);
}

// Maps an argument letter through a table of entries ('a' first); -1 ends
// the table early and marks letters without a picture.
void byLetter(const char *arg, const int8_t *table, int32_t n)
{
    int32_t i = arg[0] - 'a';
    if (i >= 0 && i < n && table[i] >= 0)
        setEntry(table[i]);
}

void escIcon(const char *arg, TextDecodeState *)
{
    static const int8_t k[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 18, 19};
    byLetter(arg, k, int32_t(sizeof k));
}

void escIcon2(const char *arg, TextDecodeState *)
{
    static const int8_t k[] = {4, 2, 6, 7, 8, 9, 5, 3, 0};
    byLetter(arg, k, int32_t(sizeof k));
}

void escIcon3(const char *arg, TextDecodeState *)
{
    static const int8_t k[] = {0, 0, 15, 7, 14, 6, 7, 9, 7, 6, 5, 4, 4, 5};
    byLetter(arg, k, int32_t(sizeof k));
}

// The picture entry of a controller button number; -1 above 15.
int32_t boundEntry(uint8_t button)
{
    static const int8_t k[16] = {0, 10, 11, 1, 0, 0, 0, 0, 8, 9, 6, 7, 2, 3, 4, 5};
    return button < 16 ? k[button] : -1;
}

const uint8_t *padConfig()
{
    return padReader ? padReader(padUserSlot) : nullptr;
}

// Letter codes of the bound-button escapes: 0-11 a configuration byte,
// E(n) a fixed entry, J the joined pictures of bytes 10 and 9, N nothing.
enum : int8_t { N = -1, J = -2 };
constexpr int8_t E(int n) { return int8_t(32 + n); }

void escBound(const char *arg, const int8_t *codes, int32_t n)
{
    int32_t i = arg[0] - 'a';
    if (i < 0 || i >= n || codes[i] == N)
        return;
    int8_t c = codes[i];
    if (c >= 32) {
        setEntry(c - 32);
        return;
    }
    const uint8_t *cfg = padConfig();
    if (!cfg)
        return;   // no option data: nothing is substituted
    if (c == J) {
        int32_t a = boundEntry(cfg[10]), b = boundEntry(cfg[9]);
        int32_t la = 0, lb = 0;
        const char *sa = a >= 0 ? uiEscGetString(a, &la) : nullptr;
        const char *sb = b >= 0 ? uiEscGetString(b, &lb) : nullptr;
        if (!sa || !sb || la + lb >= int32_t(sizeof joinedButtons))
            return;
        std::memcpy(joinedButtons, sa, size_t(la));
        std::memcpy(joinedButtons + la, sb, size_t(lb));
        joinedButtons[la + lb] = 0;
        uiEscSetResult(joinedButtons, la + lb);
        return;
    }
    int32_t e = boundEntry(cfg[c]);
    if (e >= 0)
        setEntry(e);
}

void escKey(const char *arg, TextDecodeState *)
{
    //                         a  b  c  d  e  f  g  h  i  j  k   l   m      n      o      p      q
    static const int8_t k[] = {0, 1, 2, 3, 7, 4, 5, 6, 8, 9, 10, 11, E(17), E(18), E(17), E(11), E(18)};
    escBound(arg, k, int32_t(sizeof k));
}

void escKey2(const char *arg, TextDecodeState *)
{
    //                         a  b  c  d  e  f  g  h  i   j   k     l  m  n  o   p  q  r  s   t
    static const int8_t k[] = {0, 1, 8, 8, 9, 7, 5, 4, 10, 10, E(1), J, 6, 6, 10, 3, 6, 9, 10, 10};
    escBound(arg, k, int32_t(sizeof k));
}

}  // namespace

const char *uiEscGetString(int32_t entry, int32_t *length)
{
    const char *s = nullptr;
    if (entry >= 0 && entry < 17)
        s = kButtonGlyphs[entry];
    else if (entry >= 17 && entry < 20) {
        int32_t lang = uiLanguageGet();
        if (lang < 0 || lang >= UI_LANG_COUNT)
            lang = 0;
        s = kStickNames[lang][entry - 17];
    }
    if (length)
        *length = s ? int32_t(std::strlen(s)) : 0;
    return s;
}

void uiEscSetResult(const char *s, int32_t length)
{
    resultString = s;
    resultLength = length;
}

void uiEscReset(void)
{
    resultString = nullptr;
    resultLength = 0;
}

void uiEscSetCallback(int32_t slot, UiEscCallback cb)
{
    if (slot >= 0 && slot < 5)
        slotCallbacks[slot] = cb;
}

void uiEscInstallDefaults(void)
{
    uiEscSetCallback(0, escIcon);
    uiEscSetCallback(1, escIcon2);
    uiEscSetCallback(2, escKey);
    uiEscSetCallback(3, escKey2);
    uiEscSetCallback(4, escIcon3);
}

void uiEscSubst(int32_t slot, const char *arg, TextDecodeState *st)
{
    st->srcLength += 1;
    st->kind = TXT_SUBST;
    // A result left by an earlier escape must not stand for this one: an
    // argument without a picture substitutes nothing.
    uiEscReset();
    if (slot >= 0 && slot < 5 && slotCallbacks[slot])
        slotCallbacks[slot](arg, st);
    st->substitute = resultString ? resultString : "";
    st->outLength = uint8_t(resultString ? resultLength : 0);
}

void uiEscSetPadConfigReader(UiPadConfigReader reader)
{
    padReader = reader;
}

void uiEscSetPadConfig(int32_t userSlot)
{
    padUserSlot = userSlot;
}

int32_t uiEscGetPadConfig(void)
{
    return padUserSlot;
}
