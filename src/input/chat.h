// Network chat: the text entry and the overlay of the last 17 lines.
//
// Each line is rasterised once, when it is added, into a 512 x 24 mask of
// 16-bit texels (0xFFFF where there is ink); slot 0 holds the input line,
// slots 1-17 the message lines in a ring.  While the overlay is on, slot i
// is texture number CHAT_TEXTURE_BASE + i in the texture registry, marked
// for reload whenever its line changes.  The overlay exists only while
// the network transport is active; the entry takes typed text only while it
// is open (the platform's text input runs only then), and the pads get no
// input meanwhile.
#pragma once

#include <cstdint>

enum {
    CHAT_LINE_WIDTH = 512,
    CHAT_LINE_HEIGHT = 24,
    CHAT_SLOTS = 18,
    CHAT_MESSAGE_LINES = 17,
    CHAT_INPUT_MAX = 63,        // UTF-16 units of the input line
    CHAT_WIDTH_LIMIT = 500,     // the line width minus half the line height
    CHAT_RECEIVE_MAX = 511,     // characters of a received text, exclusive
    CHAT_TEXTURE_BASE = 49000,  // texture numbers of the slots
    CHAT_ICON_TEXTURE = 0x5400,
};

// Entry.
void sysChatInit(void *window);
void sysChatRelease();
void sysChatCodePage();
void sysChatEntryToggle();
void sysChatEntryOpen();
void sysChatEntryClose();
// One unit typed: 8 Backspace, 9 Tab, 13 Enter, 27 Escape, else a character.
void sysChatChar(char16_t unit);
// Composed text from the platform (UTF-8), unit by unit.
void sysChatText(const char *utf8);
void sysChatSend(const char16_t *line);
void sysChatUpdateInput(const char16_t *input);

// Overlay.
void sysChatOverlayOn();
void sysChatOverlayOff();
void sysChatOverlaySet(int32_t state);
void sysChatOverlayReset();
int32_t sysChatOverlayIsOn();
void sysChatAddLine(const char *utf8);
void sysChatReceive(const char *utf8);
void sysChatSplitLines(const char16_t *text, uint8_t r, uint8_t g, uint8_t b);
void sysChatAddLineTex(const char16_t *line, int32_t n, uint32_t colour);
// Rasterises n units of a line into slot's texture as a white mask.
void sysChatRenderLine(int32_t slot, const char16_t *line, int32_t n);
void sysChatDraw();

// Where finished lines go (the network chat's send); null: nowhere.
typedef void (*SysChatSendFn)(const char *utf8);
void sysChatSetSendHook(SysChatSendFn fn);

// What the overlay draws this frame, in screen pixels of the render target.
enum ChatQuadKind : uint8_t { CHAT_QUAD_PLAIN, CHAT_QUAD_LINE, CHAT_QUAD_ICON };
struct ChatQuad {
    ChatQuadKind kind;
    int32_t  slot;              // CHAT_QUAD_LINE: the line slot
    float    x, y, w, h;
    uint32_t colour[4];         // ARGB at top left, top right, bottom left, bottom right
};
enum { CHAT_QUADS_MAX = 24 };
// The device draws the quads (after the frame jobs); null: nobody draws.
typedef void (*SysChatDrawFn)(const ChatQuad *quads, int32_t n);
void sysChatSetDrawHook(SysChatDrawFn fn);
const ChatQuad *sysChatDrawList(int32_t *n);
// Where the overlay takes the render size; null: the graphics engine's.
typedef void (*SysChatSizeFn)(uint32_t *w, uint32_t *h);
void sysChatSetSizeSource(SysChatSizeFn fn);

// State for the device and for tests.
struct ChatView {
    bool     on, entryOpen, detached, newMessage;
    int32_t  nextSlot, oldestSlot, lineCount;
    int32_t  inputLength, inputWidth;
    int32_t  cursorBlink, iconBlink;
    const char16_t *input;
};
ChatView sysChatView();
const uint16_t *sysChatLineTexels(int32_t slot);   // 512 x 24, rows top-down; null when off
uint32_t sysChatLineColour(int32_t slot);
uint32_t sysChatLineVersion(int32_t slot);          // counts the slot's re-renders

void sysChatReset();   // tests
