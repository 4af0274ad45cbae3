// Network chat: text entry and the overlay of the last 17 lines.
#include "input/chat.h"

#include <cstring>

#include "plat/input.h"
#include "plat/plat.h"
#include "plat/textraster.h"
#include "gfx/gfx.h"
#include "input/input_hooks.h"
#include "input/pad.h"
#include "gfx/tex.h"
#include "core/textconv.h"

// Keeps a network chat in s_chat and turns it into a list of coloured quads each frame. Sent and
// received text goes through splitLines, which cuts it to the width limit and renders each piece
// into the next slot of a ring of line textures; slot 0 is kept for the line being typed. Keys and
// composed text meet in sysChatChar, which edits the input and redraws that slot. sysChatInit must
// come before entry can open, and the overlay must be on before a line is rendered, since that is
// when the slots get their texture memory. sysChatDraw then builds the quads and hands them to the
// draw hook.
enum {
    TEXELS = CHAT_LINE_WIDTH * CHAT_LINE_HEIGHT,
    IMAGE_BYTES = 64 + TEXELS * 2,   // a 16-bit texture image: header and texels
    NAME_UNITS = 64,
    // "(" + name + ")" + input, terminated
    SENT_UNITS = 1 + NAME_UNITS + 1 + CHAT_INPUT_MAX + 1,
    RECEIVE_BYTES = 2048,
    BLINK_PERIOD = 60,
};

static const uint32_t COLOUR_SENT = 0xffa0ffa0u;       // red 160, green 255, blue 160
static const uint32_t COLOUR_RECEIVED = 0xffffa0a0u;   // red 255, green 160, blue 160

struct ChatOverlay {
    bool     on;
    // The texture registry keeps pointers to these images, so their memory may be cleared or
    // reused only after gfxTexRelease.
    alignas(16) uint8_t images[CHAT_SLOTS][IMAGE_BYTES];   // registered while on
    const Texture *tex[CHAT_SLOTS];
    uint16_t *texels[CHAT_SLOTS];
    uint32_t colours[CHAT_SLOTS];
    // Goes up with each redraw of a slot and carries on when the overlay is switched off and on,
    // so a reader holding an old number still notices the change.
    uint32_t versions[CHAT_SLOTS];
    int32_t  nextSlot, oldestSlot, lineCount;
    uint8_t  surface[TEXELS];
    int32_t  cursorBlink, iconBlink;
    // Low byte of the last state sysChatOverlaySet accepted, used to act on changes alone.
    uint8_t  remembered;
    // entry
    char16_t input[CHAT_INPUT_MAX + 1];
    // The length counts UTF-16 units of the input; the width is measured with the leading '>'
    // included.
    int32_t  inputLength, inputWidth;
    bool     detached, entryOpen, newMessage;
    char16_t playerName[NAME_UNITS];
};

static ChatOverlay s_chat;
static SysChatSendFn s_send;
static SysChatDrawFn s_drawHook;
static SysChatSizeFn s_sizeSource;
static ChatQuad s_quads[CHAT_QUADS_MAX];
static int32_t s_quadCount;

// A null text counts as empty.
static int32_t unitLength(const char16_t *s)
{
    int32_t n = 0;
    while (s && s[n])
        n++;
    return n;
}

// ---------------------------------------------------------------- lines

// Draws the line into the surface and turns it into the slot's mask.
void sysChatRenderLine(int32_t slot, const char16_t *line, int32_t n)
{
    std::memset(s_chat.surface, 0, sizeof s_chat.surface);
    if (n > 0)
        platTextRasterGetOps()->draw(line, n, s_chat.surface, CHAT_LINE_WIDTH, CHAT_LINE_HEIGHT, 0, 0);
    // Set only while the overlay is on. Each covered texel becomes full white, so the line's
    // colour comes from the quad drawn with it.
    uint16_t *t = s_chat.texels[slot];
    for (int32_t i = 0; i < TEXELS; i++)
        t[i] = s_chat.surface[i] ? 0xffff : 0;
    s_chat.versions[slot]++;
    // The device texture was built from the earlier texels; without this mark it would go on
    // showing the old line.
    gfxTexMarkReload(CHAT_TEXTURE_BASE + uint32_t(slot));
}

void sysChatAddLineTex(const char16_t *line, int32_t n, uint32_t colour)
{
    int32_t slot = s_chat.nextSlot;
    sysChatRenderLine(slot, line, n);
    s_chat.colours[slot] = colour;
    // Runs through 1 to CHAT_MESSAGE_LINES and back to 1, never reaching slot 0, which holds the
    // input line.
    s_chat.nextSlot = slot % CHAT_MESSAGE_LINES + 1;
    s_chat.lineCount++;
    if (s_chat.lineCount > CHAT_MESSAGE_LINES - 1)
        s_chat.oldestSlot = s_chat.oldestSlot % CHAT_MESSAGE_LINES + 1;
}

static void splitLines(const char16_t *text, uint32_t colour)
{
    int32_t pos = 0, total = unitLength(text);
    while (pos < total) {
        int32_t n = total - pos;
        // Drops one unit at a time from the end until the piece is narrower than the limit, so
        // lines break between units and not at spaces.
        while (n > 0 && platTextRasterGetOps()->measure(text + pos, n) >= CHAT_WIDTH_LIMIT)
            n--;
        // A single unit as wide as the limit still makes a line of its own;
        // the text always moves on.
        if (n == 0)
            n = 1;
        sysChatAddLineTex(text + pos, n, colour);
        pos += n;
    }
}

void sysChatSplitLines(const char16_t *text, uint8_t r, uint8_t g, uint8_t b)
{
    // Packs an opaque colour with alpha in the top byte: 160, 255, 160 gives 0xffa0ffa0.
    splitLines(text, 0xff000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b);
}

void sysChatUpdateInput(const char16_t *input)
{
    char16_t line[CHAT_INPUT_MAX + 2];
    line[0] = u'>';
    int32_t n = 1;
    // Stops after CHAT_INPUT_MAX units, which leaves room for the terminator behind the prompt.
    for (int32_t i = 0; input && input[i] && n < CHAT_INPUT_MAX + 1; i++)
        line[n++] = input[i];
    line[n] = 0;
    sysChatRenderLine(0, line, n);
    // Serves twice: as the cursor's position in sysChatDraw and as the width check in sysChatChar.
    s_chat.inputWidth = platTextRasterGetOps()->measure(line, n);
}

// ---------------------------------------------------------------- entry

void sysChatInit(void *)
{
    s_chat.detached = true;
    platTextInput(false);
    // These keys are passed on as control characters; sysChatChar ignores them while the entry is
    // closed.
    platInputSetKeyDownHandler([](uint8_t code) {
        switch (code) {
        case DIK_ESCAPE: sysChatChar(27); break;
        case DIK_RETURN:
        case DIK_NUMPADENTER: sysChatChar(13); break;
        case DIK_BACK: sysChatChar(8); break;
        case DIK_TAB: sysChatChar(9); break;
        default: break;
        }
    });
}

void sysChatRelease()
{
    if (s_chat.on)
        sysChatOverlayOff();
    platInputSetKeyDownHandler(nullptr);
    // Must follow sysChatOverlayOff, because closing an open entry switches text input off again.
    if (s_chat.detached)
        platTextInput(true);
    s_chat.detached = false;
}

// The platform hands over composed text, so there is no code page and no
// pending lead byte to drop.
void sysChatCodePage() {}

void sysChatEntryOpen()
{
    if (!s_chat.detached || !s_chat.on || s_chat.entryOpen)
        return;
    // Paired with padInputEnable in sysChatEntryClose; the entryOpen checks in both methods keep
    // repeated calls from unbalancing the two.
    padInputDisable();
    platTextInput(true);
    s_chat.entryOpen = true;
    s_chat.inputLength = 0;
    s_chat.input[0] = 0;
    sysChatUpdateInput(s_chat.input);
    s_chat.newMessage = false;
}

void sysChatEntryClose()
{
    if (!s_chat.entryOpen)
        return;
    padInputEnable();
    platTextInput(false);
    s_chat.entryOpen = false;
    s_chat.newMessage = false;
}

void sysChatEntryToggle()
{
    if (!s_chat.on)
        return;
    if (s_chat.entryOpen)
        sysChatEntryClose();
    else
        sysChatEntryOpen();
}

void sysChatSend(const char16_t *line)
{
    // A UTF-16 unit needs at most three bytes in UTF-8, so a full line from enter fits with room
    // to spare.
    char utf8[SENT_UNITS * 8];
    sysUtf16ToUtf8(line, utf8, sizeof utf8);
    if (s_send)
        s_send(utf8);
    s_chat.inputLength = 0;
}

static void enter()
{
    if (s_chat.inputLength > 0) {
        char16_t line[SENT_UNITS];
        int32_t n = 0;
        line[n++] = u'(';
        // The bound works out to 65: the name fills at most positions 1 to 64, the bracket takes
        // 65 at the latest, and a full input with its terminator ends exactly at the last unit of
        // the array.
        for (int32_t i = 0; s_chat.playerName[i] && n < SENT_UNITS - 2 - CHAT_INPUT_MAX; i++)
            line[n++] = s_chat.playerName[i];
        line[n++] = u')';
        for (int32_t i = 0; i < s_chat.inputLength; i++)
            line[n++] = s_chat.input[i];
        line[n] = 0;
        // The sender's own line is shown here, whether or not a send hook is set.
        splitLines(line, COLOUR_SENT);
        sysChatSend(line);
        s_chat.inputLength = 0;
        s_chat.input[0] = 0;
    }
    sysChatUpdateInput(s_chat.input);
}

void sysChatChar(char16_t c)
{
    if (c == 0 || !s_chat.detached || !s_chat.on || !s_chat.entryOpen)
        return;
    // Restarts the blink so that the cursor is visible right after a keystroke.
    s_chat.cursorBlink = 0;
    switch (c) {
    case 27:
        sysChatEntryClose();
        return;
    case 13:
        enter();
        return;
    case 8:
        if (s_chat.inputLength >= 1)
            s_chat.input[--s_chat.inputLength] = 0;
        sysChatUpdateInput(s_chat.input);
        return;
    default:
        break;
    }
    // Tests the width before the new character is added, so the character that reaches the limit
    // is kept and the next one refused. Backspace and Return are handled above and still work on a
    // full line.
    if (s_chat.inputWidth >= CHAT_WIDTH_LIMIT)
        return;
    // Has to come before the test below, which would reject a tab as a control character.
    if (c == 9)
        c = u' ';
    if (c < 32 || s_chat.inputLength >= CHAT_INPUT_MAX)
        return;
    s_chat.input[s_chat.inputLength++] = c;
    s_chat.input[s_chat.inputLength] = 0;
    sysChatUpdateInput(s_chat.input);
}

void sysChatText(const char *utf8)
{
    char16_t units[64];
    sysUtf8ToUtf16(utf8, units, 64);
    // Each unit passes the same checks as a key, so once an escape in the text closes the entry,
    // the rest is ignored.
    for (int32_t i = 0; units[i]; i++)
        sysChatChar(units[i]);
}

// -------------------------------------------------------------- overlay

void sysChatOverlayOn()
{
    // A second pass would register every image twice, while sysChatOverlayOff releases each once.
    if (s_chat.on)
        return;
    platTextRasterGetOps()->open(g_inputShellHooks.fontFace(), CHAT_LINE_HEIGHT);
    // The name's bytes are widened as Latin-1 (the settings keep 8-bit names).
    const char *name = g_inputShellHooks.playerName();
    int32_t n = 0;
    for (; name[n] && n < NAME_UNITS - 1; n++)
        s_chat.playerName[n] = char16_t(uint8_t(name[n]));
    s_chat.playerName[n] = 0;
    // The line textures: white masks in the 16-bit format, all clear.
    std::memset(s_chat.images, 0, sizeof s_chat.images);
    for (int32_t i = 0; i < CHAT_SLOTS; i++) {
        uint32_t number = CHAT_TEXTURE_BASE + uint32_t(i);
        s_chat.tex[i] = gfxTexImageCreate(s_chat.images[i], number, TEX_TYPE_16, CHAT_LINE_WIDTH, CHAT_LINE_HEIGHT);
        s_chat.texels[i] = reinterpret_cast<uint16_t *>(gfxTexImageData(s_chat.tex[i]));
        TexAdd(s_chat.tex[i]);
        gfxTexMarkReload(number);
        s_chat.versions[i]++;
    }
    // Colour 0 has zero alpha, and the masks are clear too, so unused slots show nothing.
    std::memset(s_chat.colours, 0, sizeof s_chat.colours);
    s_chat.nextSlot = s_chat.oldestSlot = 1;
    s_chat.lineCount = 0;
    s_chat.newMessage = false;
    s_chat.on = true;
}

void sysChatOverlayOff()
{
    if (!s_chat.on)
        return;
    // Gives pad input back; sysChatEntryToggle does nothing once the overlay is off.
    sysChatEntryClose();
    platTextRasterGetOps()->close();
    for (int32_t i = 0; i < CHAT_SLOTS; i++) {
        gfxTexRelease(s_chat.tex[i]);
        s_chat.tex[i] = nullptr;
        s_chat.texels[i] = nullptr;
    }
    s_chat.on = false;
}

void sysChatOverlaySet(int32_t state)
{
    // Repeating a state has no effect, and nothing is remembered while the transport is inactive.
    // The remembered state starts at 0, so a first 0 is ignored and a first 1 switches the overlay
    // on.
    if (!g_inputShellHooks.netTransportActive() || uint8_t(state) == s_chat.remembered)
        return;
    s_chat.remembered = uint8_t(state);
    if (state == 0)
        sysChatOverlayOff();
    else if (state == 1)
        sysChatOverlayOn();
}

// Leaves the overlay itself as it is; a following state 1 counts as a change again, while a 0 does
// not.
void sysChatOverlayReset() { s_chat.remembered = 0; }
int32_t sysChatOverlayIsOn() { return s_chat.on; }

void sysChatReceive(const char *utf8)
{
    if (!s_chat.on || !utf8)
        return;
    // The text came over the network: only a terminated text short enough
    // to hold fewer than 511 characters is taken.
    size_t bytes = strnlen(utf8, RECEIVE_BYTES);
    // The length test comes first, so characters are counted only in a text known to be
    // terminated.
    if (bytes == RECEIVE_BYTES || sysUtf8CharCount(utf8) >= CHAT_RECEIVE_MAX)
        return;
    char16_t units[CHAT_RECEIVE_MAX + 1];
    sysUtf8ToUtf16(utf8, units, CHAT_RECEIVE_MAX + 1);
    splitLines(units, COLOUR_RECEIVED);
    // An open entry already shows the line; otherwise this makes the icon blink until the entry is
    // opened.
    if (!s_chat.entryOpen)
        s_chat.newMessage = true;
}

void sysChatAddLine(const char *utf8) { sysChatReceive(utf8); }

// ----------------------------------------------------------------- draw

static void renderSize(uint32_t *w, uint32_t *h)
{
    if (s_sizeSource)
        s_sizeSource(w, h);
    else {
        *w = gfxRenderWidth();
        *h = gfxRenderHeight();
    }
    // If either side is zero both are replaced, since a zero size would collapse the quads.
    if (!*w || !*h) {
        *w = 640;
        *h = 480;
    }
}

static void quad(ChatQuadKind kind, int32_t slot, float x, float y, float w, float h, uint32_t c0, uint32_t c1,
                 uint32_t c2, uint32_t c3)
{
    // Quads beyond the capacity are dropped.
    if (s_quadCount < CHAT_QUADS_MAX)
        s_quads[s_quadCount++] = ChatQuad{kind, slot, x, y, w, h, {c0, c1, c2, c3}};
}

void sysChatDraw()
{
    // Cleared before the overlay check, so sysChatDrawList reports an empty list while the overlay
    // is off.
    s_quadCount = 0;
    if (!s_chat.on)
        return;
    uint32_t rw, rh;
    renderSize(&rw, &rh);
    float W = float(rw), H = float(rh);
    // Lines are laid out on a 512 by 448 screen and scaled: at a render height of 896, a row is
    // twice CHAT_LINE_HEIGHT.
    float K = H * float(CHAT_LINE_HEIGHT) / 448.0f, D = W * float(CHAT_LINE_WIDTH) / 512.0f;
    if (s_chat.entryOpen) {
        // A shaded backdrop: dark red at the top left, dark blue at the bottom right.
        quad(CHAT_QUAD_PLAIN, -1, 0, 0, W, H, 0xa0800000u, 0xa0000000u, 0xa0000000u, 0xa0000080u);
        s_chat.cursorBlink = (s_chat.cursorBlink + 1) % (BLINK_PERIOD + 1);
        // The counter advances per draw, not by time: values 0 to 29 show the cursor and 30 to 60
        // hide it.
        if (s_chat.cursorBlink < 30)
            quad(CHAT_QUAD_PLAIN, -1, W * float(s_chat.inputWidth) / 512.0f, 17 * K, 2 * W / 512.0f, 0.75f * K,
                 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu);
        for (int32_t i = 0; i < CHAT_MESSAGE_LINES; i++) {
            // Row 0 is the slot to be overwritten next and the bottom row the newest line: with
            // nextSlot 3, the rows start at slot 3 and end at slot 2.
            int32_t slot = (s_chat.nextSlot - 1 + i) % CHAT_MESSAGE_LINES + 1;
            uint32_t c = s_chat.colours[slot];
            quad(CHAT_QUAD_LINE, slot, 0, float(i) * K, D, K, c, c, c, c);
        }
        quad(CHAT_QUAD_LINE, 0, 0, 17 * K, D, K, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu);
    } else {
        // The icon stays while nothing new waits and blinks while unread
        // lines do: the counter runs 1 to 60, then 0.  It is drawn at the
        // icon texture's own size; until that texture is loaded there is
        // nothing to draw.
        s_chat.iconBlink = s_chat.newMessage ? (s_chat.iconBlink + 1) % (BLINK_PERIOD + 1) : 0;
        const Texture *icon = gfxTexGetSource(CHAT_ICON_TEXTURE);
        if (s_chat.iconBlink < 30 && icon) {
            // Scaled like the lines and centred at the bottom: a 64-texel-wide icon at render
            // width 1024 is 128 wide and starts at 448.
            float iw = float(icon->width) * W / 512.0f, ih = float(icon->height) * H / 448.0f;
            quad(CHAT_QUAD_ICON, -1, (W - iw) / 2, H - ih, iw, ih, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                 0xffffffffu);
        }
    }
    if (s_drawHook)
        s_drawHook(s_quads, s_quadCount);
}

void sysChatSetSendHook(SysChatSendFn fn) { s_send = fn; }
void sysChatSetDrawHook(SysChatDrawFn fn) { s_drawHook = fn; }
void sysChatSetSizeSource(SysChatSizeFn fn) { s_sizeSource = fn; }

const ChatQuad *sysChatDrawList(int32_t *n)
{
    *n = s_quadCount;
    // Points at the shared array, which the next sysChatDraw overwrites.
    return s_quads;
}

ChatView sysChatView()
{
    return ChatView{s_chat.on,          s_chat.entryOpen,   s_chat.detached,   s_chat.newMessage,
                    s_chat.nextSlot,    s_chat.oldestSlot,  s_chat.lineCount,  s_chat.inputLength,
                    s_chat.inputWidth,  s_chat.cursorBlink, s_chat.iconBlink,  s_chat.input};
}

const uint16_t *sysChatLineTexels(int32_t slot)
{
    return s_chat.on && slot >= 0 && slot < CHAT_SLOTS ? s_chat.texels[slot] : nullptr;
}

uint32_t sysChatLineColour(int32_t slot) { return slot >= 0 && slot < CHAT_SLOTS ? s_chat.colours[slot] : 0; }
uint32_t sysChatLineVersion(int32_t slot) { return slot >= 0 && slot < CHAT_SLOTS ? s_chat.versions[slot] : 0; }

void sysChatReset()
{
    // Must precede the memset, which wipes both these pointers and the images the registry still
    // refers to.
    for (const Texture *t : s_chat.tex)
        if (t)
            gfxTexRelease(t);
    std::memset(&s_chat, 0, sizeof s_chat);
    s_send = nullptr;
    s_drawHook = nullptr;
    s_sizeSource = nullptr;
    s_quadCount = 0;
    platInputSetKeyDownHandler(nullptr);
}
