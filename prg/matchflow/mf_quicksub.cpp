// The quick-substitution screen of the command list (see mf_subs.h): one
// row per squad member of the opener's side, starters in the left column
// and the bench in the right; the first choice is a starter, the second
// any row, and the pair is swapped, queued or cancelled by the rules of
// mf_subs.cpp.  The shoulder buttons switch the badges for stamina bars.
#include <cstdio>
#include <cstring>

#include "core/heap.h"
#include "prg/data/db_records.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/rules/rules.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_subs.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "snd/snd.h"

namespace {

// Element order in descriptors() fixes these indices. With 23 rows and 16 markers, the number
// texts take slots 0 to 22, the status quads 23 to 45, the counter 46 and the marker quads 47 to
// 62. Sprite 0 is the panel, 1 to 16 are the markers and 17 is the cursor. Move an element there
// and the matching index here must move too.
enum : int32_t {
    ROWS = MFL_QUICKSUB_ROWS,
    MARKERS = MFL_QUICKSUB_MARKERS,
    ELEMENTS = 128,
    SLOT_NUMBER = 0,            // 23 number texts
    SLOT_STATUS = 23,           // 23 status icon boxes
    SLOT_COUNTER = 46,
    SLOT_MARKER = 47,           // 16 marker boxes
    SPRITE_MARKER = 1,
    SPRITE_CURSOR = 17,
    ANIM_MARKER = 12,
    ANIM_PANEL = 14,
    ANIM_CURSOR = 18,
    BOX_MARKER = 61,
    BAR_W = 32,
    BAR_H = 12,
    NAME_W = 100,
    NAME_H = 16,
    GROUP_TEXTURED = 1,
    GROUP_COLOURED = 2,
    PULSE_BASE = 51,
    PULSE_SWING = 16,
    PULSE_STEP = 2048,
};
enum : uint8_t {
    PAL_FIRST = 26,
    PAL_PITCH = 15,
    PAL_BENCH = 0,
    PAL_CURSOR_BENCH = 27,
    PAL_CURSOR_PITCH = 28,
    PAL_QUEUED_PITCH = 29,
    PAL_QUEUED_BENCH = 30,
};
constexpr MsgId CAPTION = 0xb002e;


QuickSubScreen *s_screen;

bool onPitch(int32_t row) { return row < MFL_SUB_STARTERS; }
// Box ids run in two blocks, one per column. Row 10 gives name box 127, the last starter, and row
// 11 jumps to 151, the first of the bench.
int32_t nameBox(int32_t row) { return onPitch(row) ? 117 + row : 151 + row - 11; }
int32_t badgeBox(int32_t row) { return onPitch(row) ? 128 + row : 163 + row - 11; }

// Builds the element table on the first call and hands out the same static array afterwards. The
// four runs of 23, the three texts, the two runs of 16 and the cursor add up to 128, which must
// equal ELEMENTS because the array has that size and the builder is given that count.
const MenuElementDesc *descriptors()
{
    static MenuElementDesc d[ELEMENTS];
    static bool made;
    if (made)
        return d;
    int32_t n = 0;
    for (int32_t r = 0; r < ROWS; r++)
        d[n++] = {ANIM_PANEL, MFL_EL_BOX, int16_t(nameBox(r))};
    for (int32_t r = 0; r < ROWS; r++)
        d[n++] = {ANIM_PANEL, MFL_EL_BOX, int16_t(badgeBox(r))};
    for (int32_t r = 0; r < ROWS; r++)
        d[n++] = {ANIM_PANEL, MFL_EL_TEXT, int16_t(onPitch(r) ? 79 + r : 91 + r - 11)};
    for (int32_t r = 0; r < ROWS; r++)
        d[n++] = {ANIM_PANEL, MFL_EL_QUAD_TEXTURED, int16_t(onPitch(r) ? 106 + r : 139 + r - 11)};
    d[n++] = {ANIM_PANEL, MFL_EL_TEXT, 77};
    d[n++] = {ANIM_PANEL, MFL_EL_TEXT_LOOSE, 78};
    d[n++] = {ANIM_PANEL, MFL_EL_TEXT_LOOSE, 90};
    for (int32_t m = 0; m < MARKERS; m++)
        d[n++] = {ANIM_MARKER, MFL_EL_SPRITE, MFL_EL_NONE};
    for (int32_t m = 0; m < MARKERS; m++)
        d[n++] = {uint8_t(MFL_EL_OWN_FIRST + m), MFL_EL_QUAD, BOX_MARKER};
    // Added after the markers so that it becomes sprite 17.
    d[n++] = {ANIM_CURSOR, MFL_EL_SPRITE, MFL_EL_NONE};
    made = true;
    return d;
}

UiSprite *panel() { return mflMenuSprite(&s_screen->sprites, 0); }
UiSprite *markerSprite(int32_t m) { return mflMenuSprite(&s_screen->sprites, SPRITE_MARKER + m); }

// Clears the rectangle first, so a box that isn't found leaves zeros for the callers here that
// ignore the result.
bool boxAt(int32_t box, float r[4])
{
    r[0] = r[1] = r[2] = r[3] = 0.0f;
    return uiSpriteGetBoxRect(panel(), r, uint16_t(box)) != nullptr;
}

// Rows follow the team sheet's lineup order, not squad slot numbers. A change of lineup therefore
// changes which player a row shows, and the rows have to be drawn again.
uint8_t slotAt(int32_t row) { return g_teamSheet[s_screen->side].lineup[row]; }
// Returns null for a lineup entry that names no squad slot. Callers test for it before reading the
// player.
const MatchPlayerRecord *recordAt(int32_t row)
{
    uint8_t slot = slotAt(row);
    return slot < MT_SQUAD_SLOTS ? &mtPlayerRecords[s_screen->side][slot] : nullptr;
}

// The squad size of the competition, no more than the side's filled
// records.
int32_t rowCount(int32_t side)
{
    int32_t filled = 0;
    for (int32_t row = 0; row < MT_SQUAD_SLOTS; row++) {
        uint8_t slot = g_teamSheet[side].lineup[row];
        if (slot < MT_SQUAD_SLOTS && !mtPlayerRecords[side][slot].isEmpty)
            filled++;
    }
    // The smallest of three limits wins: with a squad size of 18 and 20 filled records the screen
    // has 18 rows, with 16 filled it has 16, and it can't exceed the 23 rows the element table
    // provides.
    int32_t n = matchRules.squadSize < filled ? matchRules.squadSize : filled;
    return n < ROWS ? n : ROWS;
}

// Pending substitutions sit in the sheet right behind those already made. With one made and two
// pending, entries 1 and 2 are searched and entry 0 is left out. A row counts as queued whether
// its player is coming on or going off.
bool inQueue(int32_t row)
{
    int32_t side = s_screen->side;
    uint8_t slot = slotAt(row);
    const TeamSheet &sh = g_teamSheet[side];
    int32_t from = matchState.subsMade[side], to = from + matchState.subsPending[side];
    for (int32_t k = from; k < to && k < MFL_SUB_ENTRIES; k++)
        if (sh.subs[k].on == slot || sh.subs[k].off == slot)
            return true;
    return false;
}

bool selectable(int32_t row)
{
    const QuickSubScreen &q = *s_screen;
    // While the partner is being chosen, the first choice stays selectable because deciding on it
    // again takes the choice back. The other rows depend on the substitution rules for that pair.
    if (q.stage == 1)
        return row == q.first || mflSubAllowed(q.side, q.first, row);
    const MatchPlayerRecord *r = recordAt(row);
    return r && r->present && !r->sentOff && (onPitch(row) || !r->subInvolved);
}

// The first choice is tested before selectable(), which would also accept it, so that it gets its
// own colour rather than the plain pitch colour.
int32_t rowColour(int32_t row)
{
    if (s_screen->stage == 1 && row == s_screen->first)
        return PAL_FIRST;
    if (!selectable(row))
        return MFL_PAL_REFUSED;
    return onPitch(row) ? PAL_PITCH : PAL_BENCH;
}

// The four palette entries from c as a quad's vertex colours.
void paletteRun(int32_t c, uint8_t out[16])
{
    // The index wraps at the end of the palette, so a run starting at one of the last entries
    // continues from entry 0.
    for (int32_t v = 0; v < 4; v++)
        std::memcpy(out + 4 * v, mflMenuPalette[(c + v) % MFL_PALETTE_SIZE], 4);
}

// The bar fills its frame less one pixel on each side by the stamina
// left; a player without a match stamina has an empty bar.
void drawBar(int32_t row, const MatchPlayerRecord &r)
{
    QuickSubScreen &q = *s_screen;
    float box[4];
    boxAt(badgeBox(row), box);
    float inner = float(BAR_W - 2);
    // A missing or negative maximum becomes 0, which the divisions below test for, and stamina
    // above the maximum counts as full. For 3000 of 4000 the width is 30 * 3000 / 4000 = 22.5
    // pixels and f is 191.
    uint32_t cur = r.stamina, full = r.staminaMax > 0 ? uint32_t(r.staminaMax) : 0;
    uint32_t used = full && cur < full ? cur : full;
    float w = full ? inner * float(used) / float(full) : 0.0f;
    int32_t f = full ? int32_t(255u * used / full) : 0;
    // The frame starts at box x - 4 and y + 2, as set in buildQuads. The extra pixel on each axis
    // puts the bar just inside it.
    uiQuadSetRect(q.bar[row], box[0] - 4 + 1, box[1] + 2 + 1, w, float(BAR_H - 2));
    // The left vertices stay pure green. The right ones gain equal amounts of the first and third
    // bytes, so a fuller bar fades towards white at its right end.
    const uint8_t c[16] = {0, 255, 0, 255, uint8_t(f), 255, uint8_t(f), 255,
                           0, 255, 0, 255, uint8_t(f), 255, uint8_t(f), 255};
    uiQuadSetVertexColors(q.bar[row], c);
}

// Fills the row's quads from its current player. It adds a new name quad each time without
// removing the old one, so drawAllRows takes that out beforehand. A row without a record is left
// as it was.
void drawRow(int32_t row)
{
    QuickSubScreen &q = *s_screen;
    const MatchPlayerRecord *r = recordAt(row);
    if (!r)
        return;
    float box[4];
    boxAt(badgeBox(row), box);
    // A starter's badge shows the role the active strategy gives that row. A bench player has no
    // such role, so the registered position from the low four bits of the ability word is used.
    int32_t badge = onPitch(row) ? mflRoleBadge(mtActiveStrategy(q.side).posCode[row])
                                 : mflRegPosBadge(int32_t(r->abilityWords[0] & 15));
    mflMenuBadgeQuadAt(q.badge[row], box[0], box[1], badge);
    mflMenuTextSetNumber(&q.slots[SLOT_NUMBER + row], r->shirtNumber + 1);
    mflMenuStatusIconQuad(q.slots[SLOT_STATUS + row].quad, mflPlayerStatusIcon(q.side, slotAt(row)));
    float nb[4];
    boxAt(nameBox(row), nb);
    const float rect[4] = {nb[0], nb[1], float(NAME_W), float(NAME_H)};
    // Starting again from the full 100 by 16 rectangle keeps the previous player's clamped width
    // from carrying over to the new name.
    q.name[row] = mflMenuGroupAddQuad(q.groups[0], rect, nullptr);
    mflMenuNameQuad(q.name[row], q.side, slotAt(row));
    mflMenuQuadClampWidth(q.name[row]);
    drawBar(row, *r);
    // A redraw can happen in either mode, so visibility is set again here by the same rule as in
    // onToggleMode.
    uiQuadSetVisible(q.badge[row], uint8_t(q.mode == 0));
    uiQuadSetVisible(q.bar[row], uint8_t(q.mode == 1));
    uiQuadSetVisible(q.frame[row], uint8_t(q.mode == 1));
}

void drawAllRows()
{
    QuickSubScreen &q = *s_screen;
    for (int32_t row = 0; row < q.rows; row++) {
        // On the first run the pointers are still null from the zeroed allocation, and there is
        // nothing to remove.
        if (q.name[row])
            uiGroupRemoveQuad(q.groups[0], q.name[row]);
        q.name[row] = nullptr;
        drawRow(row);
    }
}

// Queued changes count as used: one made and one pending out of three reads "2/3".
void drawCounter()
{
    int32_t side = s_screen->side;
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d", matchState.subsMade[side] + matchState.subsPending[side],
                  mflSubAllowance());
    mflMenuTextSet(&s_screen->slots[SLOT_COUNTER], text);
}

// Moves one marker sprite to the row's badge, then colours and shows the quad held in the matching
// slot. The quad comes from the marker's own element, so the two share the index m.
void placeMarker(int32_t m, int32_t row, int32_t colour)
{
    float box[4];
    boxAt(badgeBox(row), box);
    mflMenuSpriteMoveTo(markerSprite(m), box[0], box[1]);
    uiSpriteSetVisible(markerSprite(m), 1);
    if (UiQuad *quad = s_screen->slots[SLOT_MARKER + m].quad) {
        uiQuadSetColor(quad, mflMenuPalette[colour]);
        uiQuadSetVisible(quad, 1);
    }
}

// Recomputes all colours and markers from the current cursor, stage and queue, so callers change
// the state first and then call this. Markers are dealt out afresh in row order: with the cursor
// on row 2 and queued rows 5 and 14, markers 0, 1 and 2 are used and 3 to 15 hidden.
void highlight()
{
    QuickSubScreen &q = *s_screen;
    float box[4];
    boxAt(badgeBox(q.cursor), box);
    mflMenuSpriteMoveTo(mflMenuSprite(&q.sprites, SPRITE_CURSOR), box[0], box[1]);
    int32_t m = 0;
    q.cursorMarker = -1;
    for (int32_t row = 0; row < q.rows; row++) {
        int32_t c = rowColour(row);
        mflMenuTextSetColor(&q.slots[SLOT_NUMBER + row], c);
        uint8_t colours[16];
        paletteRun(c, colours);
        if (q.name[row])
            uiQuadSetVertexColors(q.name[row], colours);
        bool cursor = row == q.cursor, queuedRow = inQueue(row);
        // The text colours are already set by now, so running out of markers costs a row its
        // marker but not its colour.
        if ((!cursor && !queuedRow) || m >= MARKERS)
            continue;
        if (cursor)
            q.cursorMarker = m;
        // The cursor's colour takes precedence on a queued row. step() reads the same two cursor
        // entries, so the pulse keeps this colour.
        int32_t colour = cursor ? (onPitch(row) ? PAL_CURSOR_PITCH : PAL_CURSOR_BENCH)
                                : (onPitch(row) ? PAL_QUEUED_PITCH : PAL_QUEUED_BENCH);
        placeMarker(m++, row, colour);
    }
    for (; m < MARKERS; m++) {
        uiSpriteSetVisible(markerSprite(m), 0);
        uiQuadSetVisible(s_screen->slots[SLOT_MARKER + m].quad, 0);
    }
}

// Returns to choosing a starter and restricts the cursor to rows 0 to 10. A cursor left on the
// bench is folded back into the column, so row 14 becomes row 3. The counter is redrawn here
// because a successful mflSubTry may just have changed the queue.
void toStageZero()
{
    QuickSubScreen &q = *s_screen;
    q.stage = 0;
    q.cycle = MFL_SUB_STARTERS;
    q.cursor %= MFL_SUB_STARTERS;
    q.first = -1;
    drawCounter();
    highlight();
}

void releaseBindings(int32_t keep) { mflMenuUnbindTable(s_screen->handles, MFL_QUICKSUB_HANDLERS, keep); }

int32_t onDecide(int32_t, int32_t, int32_t, int32_t)
{
    QuickSubScreen &q = *s_screen;
    if (q.stage == 0) {
        // The second choice may be any row, so the cursor's cycle grows from the starters to the
        // whole list.
        q.cycle = q.rows;
        q.first = q.cursor;
        q.stage = 1;
        sndPlay(SD_DECIDE);
        highlight();
        return UI_BIND_CONSUME;
    }
    if (q.cursor == q.first) {
        sndPlay(SD_CANCEL);
        toStageZero();
        return UI_BIND_CONSUME;
    }
    // A refused pair leaves stage and first choice alone, so the player can go straight on to
    // another partner.
    if (!mflSubTry(q.side, q.cursor, q.first)) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    sndPlay(SD_DECIDE);
    // When the second choice is a starter, the rows are drawn again from the lineup. With a bench
    // row, toStageZero is enough: it updates the counter and the queue markers.
    if (onPitch(q.cursor))
        drawAllRows();
    toStageZero();
    return UI_BIND_CONSUME;
}

// Back undoes one step at a time: during the second choice it returns to the first, and from there
// it closes the screen. Closing here means setting done, while finish() does the freeing.
int32_t onBack(int32_t, int32_t, int32_t, int32_t id)
{
    QuickSubScreen &q = *s_screen;
    sndPlay(SD_CANCEL);
    if (q.stage == 1) {
        toStageZero();
        return UI_BIND_CONSUME;
    }
    releaseBindings(id);
    // The handle of the running callback is left to the return value below. Clearing it here keeps
    // finish() from releasing it a second time.
    for (int32_t &h : q.handles)
        h = h == id ? -1 : h;
    q.done = 1;
    return UI_BIND_UNBIND_STOP;
}

int32_t moveBy(int32_t step)
{
    QuickSubScreen &q = *s_screen;
    // Adding the cycle before the remainder keeps the result from going negative: up from row 0
    // with 11 rows gives (0 - 1 + 11) % 11 = 10.
    if (q.cycle > 0)
        q.cursor = (q.cursor + step + q.cycle) % q.cycle;
    sndPlay(SD_SELECT_01);
    highlight();
    return UI_BIND_CONSUME;
}

int32_t onUp(int32_t, int32_t, int32_t, int32_t) { return moveBy(-1); }
int32_t onDown(int32_t, int32_t, int32_t, int32_t) { return moveBy(1); }

int32_t onColumn(int32_t, int32_t, int32_t, int32_t)
{
    QuickSubScreen &q = *s_screen;
    // The first choice must be a starter, so there is no second column to go to yet.
    if (q.stage != 1)
        return UI_BIND_CONSUME;
    // Keeps the height in the column where it can. Row 3 goes to 14 and back; with 16 rows, row 8
    // would reach 19 and stops at 15. A twelfth bench row, 22, would return to 11 and stops at 10.
    if (onPitch(q.cursor)) {
        int32_t last = q.rows - 1;
        q.cursor = q.cursor + 11 < last ? q.cursor + 11 : last;
    } else {
        q.cursor = q.cursor - 11 < 10 ? q.cursor - 11 : 10;
    }
    sndPlay(SD_SELECT_01);
    highlight();
    return UI_BIND_CONSUME;
}

int32_t onToggleMode(int32_t, int32_t, int32_t, int32_t)
{
    QuickSubScreen &q = *s_screen;
    q.mode = 1 - q.mode;
    sndPlay(SD_SELECT_02);
    for (int32_t row = 0; row < q.rows; row++) {
        uiQuadSetVisible(q.badge[row], uint8_t(q.mode == 0));
        uiQuadSetVisible(q.bar[row], uint8_t(q.mode == 1));
        uiQuadSetVisible(q.frame[row], uint8_t(q.mode == 1));
    }
    return UI_BIND_CONSUME;
}

// The cursor marker pulses over a 32-frame period.
int32_t step(void *)
{
    QuickSubScreen &q = *s_screen;
    q.frames++;
    if (q.cursorMarker >= 0)
        if (UiQuad *quad = q.slots[SLOT_MARKER + q.cursorMarker].quad) {
            uint8_t c[4];
            // The colour is copied from the palette each frame so that just the fourth byte pulses
            // and the palette itself stays unchanged.
            std::memcpy(c, mflMenuPalette[onPitch(q.cursor) ? PAL_CURSOR_PITCH : PAL_CURSOR_BENCH], 4);
            // The angle wraps at 65536, and 65536 / 2048 gives the 32 frames. Frame 8 stands at
            // 16384, a quarter of the way round.
            int32_t angle = int32_t((q.frames * PULSE_STEP) & 0xffff);
            c[3] = uint8_t(PULSE_BASE - mtSinMul(angle, PULSE_SWING));
            uiQuadSetColor(quad, c);
        }
    return q.done;
}

// Undoes mflQuickSubOpen and is where the screen's memory is released. The bindings must go before
// s_screen is cleared, because releaseBindings reads the handles through it. Input and the command
// list come back last, once nothing refers to the freed screen.
void finish(void *)
{
    QuickSubScreen *q = s_screen;
    if (!q)
        return;
    mflMenuSpritesDestroy(&q->sprites);
    uiGroupDestroy(q->groups[0]);
    uiGroupDestroy(q->groups[1]);
    releaseBindings(-1);
    s_screen = nullptr;
    if (mflSubMenu == q)
        mflSubMenu = nullptr;
    memFree(q);
    uiBindingsResume();
    mflCmdListSubMenuEnded();
    mflCmdListShow(1);
    mflCmdListSetActive(0);
}

// Creates the quads that the menu elements don't supply. Badges share the textured group with the
// names, which drawRow adds, while frames and bars use the coloured one. Both groups take the
// depth of the first name box.
void buildQuads()
{
    QuickSubScreen &q = *s_screen;
    float depth = uiSpriteGetBoxDepth(panel(), uint16_t(nameBox(0)));
    q.groups[0] = mflMenuGroupCreate(GROUP_TEXTURED, depth);
    q.groups[1] = mflMenuGroupCreate(GROUP_COLOURED, depth);
    static const uint8_t kFrame[16] = {0, 32, 127, 255, 0, 32, 127, 255, 0, 32, 127, 255, 0, 32, 127, 255};
    for (int32_t row = 0; row < q.rows; row++) {
        float box[4];
        boxAt(badgeBox(row), box);
        // The badge quad is placed by its position (mflMenuBadgeQuadAt).
        const float badge[4] = {0.0f, 0.0f, box[2], box[3]};
        q.badge[row] = mflMenuGroupAddQuad(q.groups[0], badge, nullptr);
        const float frame[4] = {box[0] - 4, box[1] + 2, float(BAR_W), float(BAR_H)};
        q.frame[row] = mflMenuGroupAddQuad(q.groups[1], frame, kFrame);
        // The frame's rectangle is just a starting value, which drawBar replaces with the stamina
        // width.
        q.bar[row] = mflMenuGroupAddQuad(q.groups[1], frame, nullptr);
    }
    // The elements are built for all 23 rows, so the number and status icon of rows past the squad
    // have to be hidden.
    for (int32_t row = q.rows; row < ROWS; row++) {
        mflMenuTextShow(&q.slots[SLOT_NUMBER + row], 0);
        uiQuadSetVisible(q.slots[SLOT_STATUS + row].quad, 0);
    }
}

void bindScreen()
{
    // Both column buttons jump to the opposite column and both shoulder buttons flip the mode, so
    // each pair shares one handler.
    static const MflMenuHandler kHandlers[MFL_QUICKSUB_HANDLERS] = {onDecide, onBack,   onUp,         onDown,
                                                       onColumn, onColumn, onToggleMode, onToggleMode};
    mflMenuBindTable(s_screen->controller, s_screen->handles, kHandlers, MFL_QUICKSUB_HANDLERS);
}

}  // namespace

QuickSubScreen *mflQuickSub() { return s_screen; }

// Available when the command list holds this caption and at least one human controller takes part.
int32_t mflQuickSubAvailable() { return mflCmdListFind(CAPTION) >= 0 && mflHumanControllerCount() > 0 ? 1 : 0; }

// Opens the screen for the side of the controller that asked. A controller without a side, or a
// screen or submenu already open, gets the error sound and nothing changes. From here on finish()
// owns the cleanup.
int32_t mflQuickSubOpen(int32_t controller, int32_t, int32_t, int32_t)
{
    int32_t side = mflControllerSide(controller);
    if (!mflQuickSubAvailable() || side < 0 || s_screen || mflSubMenu) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    // Zeroed memory is relied on: stage, badge mode, frame count and name quads all start from it.
    auto *q = static_cast<QuickSubScreen *>(memCalloc(1, sizeof(QuickSubScreen)));
    if (!q) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    sndPlay(SD_DECIDE);
    // The panel spans the screen: the list steps aside until it closes.
    mflCmdListSetActive(1);
    mflCmdListShow(0);
    uiBindingsSuspend();
    // Must be set before the build steps below, since the helpers they call reach the screen
    // through this pointer.
    s_screen = q;
    mflSubMenu = q;
    q->controller = controller;
    q->side = side;
    q->rows = rowCount(side);
    for (int32_t &h : q->handles)
        h = -1;
    q->sprites = MenuSpriteList{0, MFL_QUICKSUB_SPRITES, q->spriteStore};
    mflMenuBuildElements(&q->sprites, q->slots, nullptr, mflPause.menuLayout, descriptors(), ELEMENTS);
    // The panel's frame is chosen by the number of unused rows: 18 players give frame 5.
    uiSpriteGoToFrame(panel(), int16_t(ROWS - q->rows));
    buildQuads();
    drawAllRows();
    q->cycle = MFL_SUB_STARTERS;
    q->first = -1;
    toStageZero();
    bindScreen();
    q->task = mflMenuStepTaskCreate(step, finish, nullptr);
    return UI_BIND_CONSUME;
}
