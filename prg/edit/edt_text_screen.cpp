// The keyboard screen of the text entry (layout 0x1011f): the special keys'
// labels, the text field, the 100 keys with their colours, the blinking
// caret and the key cursor (layout 0x10114); and the help bar.
#include <cstring>
#include <initializer_list>

#include "prg/edit/edt_text_local.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/screen/info_window.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"

namespace {

// Shows the state of g_edtText as sprites and texts, and sets the help bar to match.
// edtTextInputScreen(1) builds the screen once its layout is found, then refreshes labels,
// colours, caret and key cursor on each call; edtTextInputScreen(0) frees it all. What has been
// created is kept in s_screen, and the editing state is only read here. Positions come from boxes
// in the layout's sprites, so animation and box numbers must match the layout.
enum : int32_t {
    SPRITES = 16,                 // at most; one per animation of the layout
    TEXTS = 113,
    SPRITE_HIDDEN_A = 0,
    SPRITE_LABELS = 2,
    SPRITE_FIELD = 3,
    SPRITE_KEYS = 4,
    SPRITE_CURSOR_BOXES = 5,
    SPRITE_CARET_BOX = 7,
    SPRITE_HIDDEN_B = 9,
    SPRITE_HIDDEN_C = 10,
    SLOT_FIELD = 11,
    SLOT_FIRST_KEY = 12,
    SLOT_SPARE = 112,
    BOX_SPECIAL = 0,
    BOX_GRID = 1,
    BOX_CARET = 2,
    COLOUR_CURSOR = 3,
    COLOUR_SPECIAL = 5,
    COLOUR_TEXT = 2,
    CARET_FONT = 23,
    CARET_HOLD = 16,              // frames the caret stays after it moved
    CARET_PERIOD = 64,
    COLOUR_MODE_PULSE = 1,
    PLAY_STOPPED = 0,
};
const uint8_t kGrey[4] = {0x80, 0x80, 0x80, 0xff};
const uint8_t kBlack[4] = {0, 0, 0, 0xff};

// Help-bar items: select, delete, finish, the unused button 11, back.
const UiHelpItemId kHelp[5] = {
    {5, 0x006c0023}, {6, 0x006c0041}, {15, 0x006c001d}, {11, 0x002f0006}, {6, 0x006c0029},
};
// Indexes into kHelp, so both must keep the same order. Delete and back share button 6 with
// different messages.
enum { HELP_SELECT, HELP_DELETE, HELP_FINISH, HELP_SPARE, HELP_BACK };

// All zero means nothing is built, the state that freeScreen restores.
struct KeyScreen {
    int32_t built;
    int32_t spriteCount;
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *texts[TEXTS];
    int32_t shownKeyboard;        // the keyboard whose labels the keys show
    UiText *caret;
    float caretX;
    int32_t caretHold;
    uint32_t caretFrame;
    UiSprite *cursor[2];
};
KeyScreen s_screen;

// Null when the layout has fewer animations than the number asked for.
UiSprite *sprite(int32_t n) { return n < s_screen.spriteCount ? s_screen.sprites[n] : nullptr; }

void build()
{
    UiLayout *layout = uiLayoutFind(EDT_TEXT_LAYOUT);
    // Without the layout, built stays 0 and the next call tries again.
    if (!layout)
        return;
    const TextEntry &e = g_edtText;
    int32_t frame = edtTextKind(e.kind) ? edtTextKind(e.kind)->layoutFrame : 0;
    int32_t count = uiLayoutGetAnimCount(layout);
    s_screen.spriteCount = count < SPRITES ? count : SPRITES;
    for (int32_t a = 0; a < s_screen.spriteCount; a++) {
        UiSprite *s = uiwSpriteNew(layout, a, 0, PLAY_STOPPED, 0, 1);
        // Only animations with several frames depend on the kind; single-frame ones stay as
        // created.
        if (s && uiSpriteGetFrameCount(s) > 1)
            uiSpriteGoToFrame(s, int16_t(frame));
        s_screen.sprites[a] = s;
    }
    // A kind has at most 9 special keys, so their labels use slots 0 to 8 and stay clear of the
    // field's slot 11.
    int32_t labels = edtTextSpecialKeyCount(e.kind);
    for (int32_t i = 0; i < labels; i++) {
        const char *label = uiMsgGetText(MsgId(edtTextKeyLabelMsg(edtTextSpecialKeyAction(e.kind, i))));
        s_screen.texts[i] = uiSpriteAttachText(sprite(SPRITE_LABELS), i, label ? label : "");
    }
    s_screen.texts[SLOT_FIELD] = uiSpriteAttachText(sprite(SPRITE_FIELD), SLOT_FIELD, e.text);
    uint8_t ink[4];
    uiGetColor(COLOUR_TEXT, ink);
    uiAttachSetColor(s_screen.texts[SLOT_FIELD], ink);
    // Key k uses slot 12 + k, so the 100 keys fill slots 12 to 111, just before the spare one.
    for (int32_t k = 0; k < EDT_TEXT_KEYS; k++)
        s_screen.texts[SLOT_FIRST_KEY + k] = uiSpriteAttachText(sprite(SPRITE_KEYS), SLOT_FIRST_KEY + k, e.keys[k]);
    s_screen.texts[SLOT_SPARE] = uiSpriteAttachText(sprite(SPRITE_HIDDEN_B), SLOT_SPARE, "");
    for (int32_t n : {SPRITE_HIDDEN_B, SPRITE_HIDDEN_C, SPRITE_HIDDEN_A})
        uiwShow(sprite(n), 0);
    s_screen.shownKeyboard = e.keyboard;
    // An impossible position, so the first caret draw counts as a move and places the caret.
    s_screen.caretX = -1e9f;
    s_screen.built = 1;
}

// Needs a built screen, a valid kind and a non-null text, all of which it uses unchecked.
void refresh()
{
    const TextEntry &e = g_edtText;
    UiSpriteAttach *field = s_screen.texts[SLOT_FIELD];
    uiwTextSet(field, e.text);
    uiAttachShow(field, e.text[0] ? 1 : 0);
    // The labels are set again only after a keyboard switch, not on each frame.
    if (s_screen.shownKeyboard != e.keyboard) {
        for (int32_t k = 0; k < EDT_TEXT_KEYS; k++)
            uiwTextSet(s_screen.texts[SLOT_FIRST_KEY + k], e.keys[k]);
        s_screen.shownKeyboard = e.keyboard;
    }
    uint8_t cursor[4], special[4];
    uiGetColor(COLOUR_CURSOR, cursor);
    uiGetColor(COLOUR_SPECIAL, special);
    // This is -1 while the cursor is on the special column, so no grid key gets the cursor colour.
    int32_t under = edtTextKeyIndex();
    // The cursor colour wins over the others. Grey appears only in the letter kind, for keys past
    // index 25.
    for (int32_t k = 0; k < EDT_TEXT_KEYS; k++)
        uiAttachSetColor(s_screen.texts[SLOT_FIRST_KEY + k], k == under ? cursor : edtTextKeyUsable(k) ? kBlack : kGrey);
    int32_t labels = edtTextSpecialKeyCount(e.kind);
    for (int32_t i = 0; i < labels; i++)
        uiAttachSetColor(s_screen.texts[i], e.column == 0 && e.row == i ? cursor : special);
    // The letter kind types nothing, so it has no caret.
    if (!(edtTextKind(e.kind)->flags & EDT_KIND_LETTER_RESULT))
        edtTextCaretDraw();
    edtTextKeyCursorDraw();
}

void freeScreen()
{
    for (int32_t a = 0; a < s_screen.spriteCount; a++)
        uiwSpriteFree(s_screen.sprites[a]);   // with their texts
    edtTextCaretFree();
    edtTextKeyCursorFree();
    // Cleared last, as the calls above still need the pointers. With nothing built the sprite
    // count is 0 and the loop is skipped.
    std::memset(&s_screen, 0, sizeof s_screen);
}

}  // namespace

void edtTextInputScreen(int32_t on)
{
    if (!on) {
        freeScreen();
        return;
    }
    if (!s_screen.built)
        build();
    if (s_screen.built)
        refresh();
}

UiSpriteAttach *edtTextScreenText(int32_t n) { return n >= 0 && n < TEXTS ? s_screen.texts[n] : nullptr; }
UiText *edtTextScreenCaret() { return s_screen.caret; }

void edtTextCaretDraw()
{
    const TextEntry &e = g_edtText;
    float box[4];
    if (!uiSpriteGetBoxRect(sprite(SPRITE_CARET_BOX), box, BOX_CARET))
        return;
    // Created on the first draw that finds the caret box; if creation fails, the next draw tries
    // again.
    if (!s_screen.caret) {
        UiTextPos pos = {box[0], box[1], uiSpriteGetBoxDepth(sprite(SPRITE_CARET_BOX), BOX_CARET)};
        s_screen.caret = uiTextCreate(CARET_FONT, &pos, "|");
        if (!s_screen.caret)
            return;
        // The field's ink: the font's own white would vanish on the field.
        uint8_t ink[4];
        uiGetColor(COLOUR_TEXT, ink);
        uiTextSetColor(s_screen.caret, ink);
    }
    char before[EDT_TEXT_MAX_BYTES + 1] = {};
    std::strncpy(before, e.text, sizeof before - 1);
    // Cuts the copy at the caret, so the width measured is that of the text before it.
    before[edtTextByteOf(before, e.caret)] = 0;
    float x = box[0] + edtTextPixelWidth(CARET_FONT, before);
    // Typing, deleting or moving the caret shifts x, which restarts the hold and keeps the caret
    // solid while the user works.
    if (x != s_screen.caretX) {
        s_screen.caretX = x;
        s_screen.caretHold = CARET_HOLD;
        uiTextSetPos(s_screen.caret, x, box[1]);
    }
    // A triangle wave over the period: shown on its upper half.
    uint32_t t = s_screen.caretFrame++ % CARET_PERIOD;
    // The wave climbs from 0 to 31 and falls back to 0. It is at least 16 for t from 16 to 47, so
    // the caret shows for 32 of 64 frames.
    uint32_t wave = t < CARET_PERIOD / 2 ? t : CARET_PERIOD - 1 - t;
    bool shown = s_screen.caretHold > 0 || wave >= CARET_PERIOD / 4;
    // The frame of the move counts as one of the 16. The blink counter runs on during the hold, so
    // blinking resumes wherever the wave then is.
    if (s_screen.caretHold > 0)
        s_screen.caretHold--;
    uiTextSetVisible(s_screen.caret, shown ? 1 : 0);
}

void edtTextCaretFree()
{
    if (s_screen.caret)
        uiTextDestroy(s_screen.caret);
    // Null lets a later draw create the caret again.
    s_screen.caret = nullptr;
}

void edtTextKeyCursorDraw()
{
    const TextEntry &e = g_edtText;
    UiLayout *layout = uiLayoutFind(EDT_TEXT_CURSOR_LAYOUT);
    UiSprite *boxes = sprite(SPRITE_CURSOR_BOXES);
    float box[4];
    bool grid = e.column > 0;
    // Without the cursor layout or the box nothing is drawn this frame; a later call can still
    // succeed.
    if (!layout || !uiSpriteGetBoxRect(boxes, box, uint16_t(grid ? BOX_GRID : BOX_SPECIAL)))
        return;
    // The two cursor sprites are the layout's animations 0 and 1. Only the second one pulses.
    for (int32_t i = 0; i < 2; i++)
        if (!s_screen.cursor[i])
            s_screen.cursor[i] = uiwSpriteNew(layout, i, 0, PLAY_STOPPED, 0, 1);
    uiwSpriteColorMode(s_screen.cursor[1], COLOUR_MODE_PULSE);
    float depth = uiSpriteGetBoxDepth(boxes, uint16_t(grid ? BOX_GRID : BOX_SPECIAL));
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    for (UiSprite *s : s_screen.cursor) {
        float pos[4] = {0, 0, 0, 0};
        // Read first so that the fourth component keeps its value; the other three are replaced
        // below.
        uiSpriteGetPos(s, pos);
        // Whole boxes over from the first key of the column.
        pos[0] = box[0] + (grid ? float(e.column - 1) * box[2] : 0.0f);
        // box[2] and box[3] serve as the size of one cell. Column 3 of row 2 lies two widths right
        // and two heights down from the first key.
        pos[1] = box[1] + float(e.row) * box[3];
        pos[2] = depth;
        uiwSetFrame(s, grid ? 1 : 0);
        uiSpriteSetPos(s, pos);
    }
    uiwSpriteColor(s_screen.cursor[1], pulse);
}

void edtTextKeyCursorFree()
{
    for (UiSprite *&s : s_screen.cursor)
        s = uiwSpriteFree(s);
}

void edtTextInputHelpBar()
{
    // An open info window takes over the bar: select and finish are hidden, and button 6 shows
    // back instead of delete.
    if (uiInfoWinIsOpen()) {
        uiHelpBarHideButton(5);
        uiHelpBarHideButton(15);
        uiHelpBarSetOne(kHelp[HELP_BACK].button, kHelp[HELP_BACK].msgId);
        return;
    }
    // Letter kinds show select alone, as there is no text to delete or finish.
    if (edtTextKind(g_edtText.kind) && (edtTextKind(g_edtText.kind)->flags & EDT_KIND_LETTER_RESULT)) {
        uiHelpBarSetIds(&kHelp[HELP_SELECT], 1);
        return;
    }
    auto item = [](int32_t n, bool shown) {
        if (shown)
            uiHelpBarSetOne(kHelp[n].button, kHelp[n].msgId);
        else
            uiHelpBarHideButton(kHelp[n].button);
    };
    item(HELP_SELECT, true);
    item(HELP_DELETE, g_edtText.text && g_edtText.text[0]);
    // Uses the same test as edtTextFinish, so the item shows only while finishing would work.
    item(HELP_FINISH, edtTextAccepted() != 0);
    item(HELP_SPARE, false);
}
