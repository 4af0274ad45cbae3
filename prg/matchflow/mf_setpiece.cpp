// The set-piece takers screen of the command list (see mf_subs.h): while
// the opener's side prepares a free kick, throw-in, corner or penalty it
// chooses who takes it (and, while the two-man prompt is up, the second
// player).  The choice is the restart's selection and, but for throw-ins,
// the side's standing taker for that kind of restart.
#include <cstring>

#include "core/heap.h"
#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/core/set_piece_bytes.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_subs.h"
#include "prg/motion/actor.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "snd/snd.h"

namespace {

// Runs one screen at a time, held in s_screen, on which a marked lineup row is handed to another
// player. mflSetPieceOpen builds the panel, suspends the other bindings and binds four handlers;
// up and down move the cursor, decide and back change the stage or start the close counter.
// Decisions pass through mflSetPieceAssignAndSend into the shared selection, the match state and
// the team sheet. step counts down to the close and finish takes down what opening set up. The
// selection holds lineup rows 0 to 10 but the standing takers hold squad slots, so the two must
// not be mixed.
enum : int32_t {
    POSITIONS = 11,
    ELEMENTS = 73,
    SLOT_NUMBER = 0,
    SLOT_STATUS = 11,
    SLOT_VALUE = 28,
    SLOT_FOOT = 33,
    SLOT_HIGHLIGHT = 34,
    SPRITE_PANEL = 0,
    SPRITE_HIGHLIGHT = 1,
    SPRITE_CHOICE = 2,
    SPRITE_MARK_ONE = 3,        // animation 15: the taker
    SPRITE_MARK_TAKER = 4,      // 16: the two-man taker
    SPRITE_MARK_SECOND = 5,     // 17: the second player
    SPRITE_MARK_THROW = 6,      // 19: the thrower
    ANIM_PANEL = 13,
    ANIM_HIGHLIGHT = 12,
    ANIM_CHOICE = 18,
    BOX_HIGHLIGHT = 61,
    CLOSE_FRAMES = 30,
    NAME_W = 100,
    NAME_H = 16,
    GROUP_KIND = 1,
    FIELD_BITS = 0x7f,
};
constexpr float GROUP_DEPTH = 1260.0f;
constexpr MsgId MSG_LEFT = 0xf0006, MSG_RIGHT = 0xf0008;
// Free-kick distances from the goal's centre, squared, in pitch units.
constexpr float GOAL_X = 13465.0f, NEAR_SQ = float(0x4000000), FAR_SQ = float(0x6400000);

// The layout numbers its boxes in runs of 11, one per row: row 3 has its name at box 76, its badge
// at 87 and its choice frame at 98.
int32_t nameBox(int32_t p) { return 73 + p; }
int32_t badgeBox(int32_t p) { return 84 + p; }
int32_t choiceBox(int32_t p) { return 95 + p; }

// The five values of the cursor player: (word, shift) of his database
// ability words.
const uint8_t kValueFields[5][2] = {{5, 20}, {4, 21}, {2, 21}, {3, 7}, {3, 14}};

}  // namespace


namespace {

SetPieceScreen *s_screen;

// Fills the table on the first call and returns the same one afterwards. The order must match the
// constants above: texts and quads take the slots in turn (11 numbers, 11 status quads, 6 white
// texts, then the values from 28, the foot at 33 and the highlight at 34), and the sprites follow
// the order in which their animations first appear. The total must stay at ELEMENTS: 5 * 11 + 6 +
// 5 + 7 = 73.
const MenuElementDesc *descriptors()
{
    static MenuElementDesc d[ELEMENTS];
    static bool made;
    if (made)
        return d;
    int32_t n = 0;
    for (int32_t p = 0; p < POSITIONS; p++)
        d[n++] = {ANIM_PANEL, MFL_EL_BOX, int16_t(nameBox(p))};
    for (int32_t p = 0; p < POSITIONS; p++)
        d[n++] = {ANIM_PANEL, MFL_EL_BOX, int16_t(badgeBox(p))};
    for (int32_t p = 0; p < POSITIONS; p++)
        d[n++] = {ANIM_PANEL, MFL_EL_BOX, int16_t(choiceBox(p))};
    for (int32_t p = 0; p < POSITIONS; p++)
        d[n++] = {ANIM_PANEL, MFL_EL_TEXT, int16_t(54 + p)};
    for (int32_t p = 0; p < POSITIONS; p++)
        d[n++] = {ANIM_PANEL, MFL_EL_QUAD_TEXTURED, int16_t(62 + p)};
    for (int32_t k = 0; k < 6; k++)
        d[n++] = {ANIM_PANEL, MFL_EL_TEXT_WHITE, int16_t(65 + k)};
    for (int32_t k = 0; k < 5; k++)
        d[n++] = {ANIM_PANEL, MFL_EL_TEXT, int16_t(71 + k)};
    d[n++] = {ANIM_PANEL, MFL_EL_TEXT_WHITE, 76};
    d[n++] = {ANIM_HIGHLIGHT, MFL_EL_QUAD, BOX_HIGHLIGHT};
    d[n++] = {ANIM_CHOICE, MFL_EL_BOX, 0};
    static const uint8_t kMarks[4] = {15, 16, 17, 19};
    for (uint8_t anim : kMarks)
        d[n++] = {anim, MFL_EL_SPRITE, MFL_EL_NONE};
    made = true;
    return d;
}

UiSprite *sprite(int32_t n) { return mflMenuSprite(&s_screen->sprites, n); }

void boxAt(int32_t box, float r[4])
{
    r[0] = r[1] = r[2] = r[3] = 0.0f;
    uiSpriteGetBoxRect(sprite(SPRITE_PANEL), r, uint16_t(box));
}

void spriteToBox(int32_t n, int32_t box)
{
    float r[4];
    boxAt(box, r);
    mflMenuSpriteMoveTo(sprite(n), r[0], r[1]);
}

int32_t takingSide() { return mflSetPieceTakingSide(); }

const MatchPlayerRecord *recordAt(int32_t side, int32_t p)
{
    uint8_t slot = g_teamSheet[side].lineup[p];
    return slot < MT_SQUAD_SLOTS ? &mtPlayerRecords[side][slot] : nullptr;
}

bool present(int32_t side, int32_t p)
{
    const MatchPlayerRecord *r = recordAt(side, p);
    return r && r->present;
}

// 255 means that nobody is selected and reads as row 0, so a marker still has a row to stand on.
int32_t taker() { return mflSetPieceSelection[0] == 255 ? 0 : mflSetPieceSelection[0]; }
int32_t second() { return mflSetPieceSelection[1] == 255 ? 0 : mflSetPieceSelection[1]; }

// The free kick's standing taker by the distance from the attacked goal:
// byte 4 near, byte 3 from 32 to 40 m, none beyond.
int32_t freeKickByte(int32_t side)
{
    float sign = motPlayers[mtTeamFirstId(side)].side ? -1.0f : 1.0f;
    float dx = ballObject.posX - sign * GOAL_X, dz = ballObject.posZ;
    float d = dx * dx + dz * dz;
    // The distances are compared squared: 8192 units squared is NEAR_SQ and 10240 squared is
    // FAR_SQ. With sign 1 and the ball at x 5465, z 0, dx is -8000 and d is 64,000,000, below
    // 67,108,864, so byte 4 is chosen. Exactly 8192 units out already gives byte 3.
    if (d < NEAR_SQ)
        return 4;
    return d < FAR_SQ ? 3 : -1;
}

void drawMarkers()
{
    SetPieceScreen &s = *s_screen;
    if (s.throwIn) {
        spriteToBox(SPRITE_MARK_THROW, choiceBox(taker()));
    } else if (s.twoPlayer) {
        spriteToBox(SPRITE_MARK_TAKER, choiceBox(taker()));
        spriteToBox(SPRITE_MARK_SECOND, choiceBox(second()));
    } else {
        spriteToBox(SPRITE_MARK_ONE, choiceBox(taker()));
    }
}

void drawValues()
{
    SetPieceScreen &s = *s_screen;
    const MatchPlayerRecord *r = recordAt(s.side, s.cursor);
    if (s.throwIn || !r)
        return;
    for (int32_t k = 0; k < 5; k++) {
        // Each value is seven bits wide, 0 to 127: the pair {5, 20} takes bits 20 to 26 of word 5.
        int32_t v = int32_t((r->baseAbilityWords[kValueFields[k][0]] >> kValueFields[k][1]) & FIELD_BITS);
        MenuTextSlot *slot = &s.slots[SLOT_VALUE + k];
        mflMenuTextSetNumber(slot, v);
        mflMenuTextSetColor(slot, mflRatingColour(v));
    }
    uint32_t foot = (r->baseAbilityWords[6] >> 21) & 3;
    mflMenuTextSetMsg(&s.slots[SLOT_FOOT], foot == 1 ? MSG_LEFT : MSG_RIGHT);
}

void drawCursor()
{
    SetPieceScreen &s = *s_screen;
    spriteToBox(SPRITE_HIGHLIGHT, badgeBox(s.cursor));
    // While the first player is still being picked, the choice frame travels with the cursor. In
    // stage 1 first stays put, which gives moveMarker both ends of the move.
    if (s.stage == 0)
        s.first = s.cursor;
    spriteToBox(SPRITE_CHOICE, choiceBox(s.first));
    drawValues();
}

void drawPositions()
{
    SetPieceScreen &s = *s_screen;
    int32_t from = s.throwIn ? 1 : 0;
    for (int32_t p = 0; p < POSITIONS; p++) {
        MenuTextSlot *number = &s.slots[SLOT_NUMBER + p];
        const MatchPlayerRecord *r = recordAt(s.side, p);
        // The number and status elements already exist from the table, so an unlisted row has to
        // hide them; its name and badge are simply not added.
        if (p < from || !r) {
            mflMenuTextShow(number, 0);
            uiQuadSetVisible(s.slots[SLOT_STATUS + p].quad, 0);
            continue;
        }
        int32_t colour = r->present ? MFL_PAL_SLOT_TEXT : MFL_PAL_REFUSED;
        float box[4];
        boxAt(nameBox(p), box);
        const float rect[4] = {box[0], box[1], float(NAME_W), float(NAME_H)};
        UiQuad *name = mflMenuGroupAddQuad(s.group, rect, nullptr);
        mflMenuNameQuad(name, s.side, g_teamSheet[s.side].lineup[p]);
        mflMenuQuadClampWidth(name);
        uiQuadSetColor(name, mflMenuPalette[colour]);
        mflMenuTextSetNumber(number, r->shirtNumber + 1);
        mflMenuTextSetColor(number, colour);
        boxAt(badgeBox(p), box);
        const float badgeRect[4] = {0.0f, 0.0f, box[2], box[3]};
        mflMenuBadgeQuadAt(mflMenuGroupAddQuad(s.group, badgeRect, nullptr), box[0], box[1],
                           mflRoleBadge(mtActiveStrategy(s.side).posCode[p]));
        mflMenuStatusIconQuad(s.slots[SLOT_STATUS + p].quad,
                              mflPlayerStatusIcon(s.side, g_teamSheet[s.side].lineup[p]));
        number->row = int8_t(p);
    }
}

// With a single marker the screen begins at stage 1: the current taker counts as the first pick
// and one decide finishes. The two-man prompt begins at stage 0, as the user must first say which
// marker moves. This has to run before drawMarkers and drawCursor, which depend on twoPlayer and
// stage.
void setUpMarkers()
{
    SetPieceScreen &s = *s_screen;
    s.stage = 1;
    s.moving = 1;
    auto hide = [](int32_t n) { uiSpriteSetVisible(sprite(n), 0); };
    if (s.throwIn) {
        hide(SPRITE_MARK_ONE);
        hide(SPRITE_MARK_TAKER);
        hide(SPRITE_MARK_SECOND);
        s.twoPlayer = 0;
        return;
    }
    s.twoPlayer = mtTwoManPromptActive() ? 1 : 0;
    if (s.twoPlayer) {
        hide(SPRITE_MARK_ONE);
        hide(SPRITE_MARK_THROW);
        s.stage = 0;
        s.moving = 0;
    } else {
        hide(SPRITE_MARK_TAKER);
        hide(SPRITE_MARK_SECOND);
        hide(SPRITE_MARK_THROW);
    }
}

void moveBy(int32_t step)
{
    SetPieceScreen &s = *s_screen;
    int32_t from = s.throwIn ? 1 : 0, span = POSITIONS - from;
    int32_t p = s.cursor;
    for (int32_t tries = 0; tries < span; tries++) {
        // Adding span keeps the remainder from going negative. In a throw-in, with from 1 and span
        // 10, a step of -1 from row 1 gives (-1 + 10) % 10 = 9, which is row 10. After one full
        // round without a fitting row the cursor stays where it was.
        p = from + ((p - from + step) % span + span) % span;
        if (!present(s.side, p))
            continue;
        if (s.twoPlayer && s.stage == 0 && p != taker() && p != second())
            continue;
        s.cursor = p;
        break;
    }
    sndPlay(SD_SELECT_01);
    drawCursor();
}

// Spares keep, the binding whose handler is running, because that one ends through the handler's
// UI_BIND_UNBIND_STOP return. Its entry becomes -1 so that the later release from finish does not
// meet it again.
void release(int32_t keep)
{
    mflMenuUnbindTable(s_screen->handles, 4, keep);
    for (int32_t &h : s_screen->handles)
        h = h == keep ? -1 : h;
}

// The rule of a decided move for one marker: the player on the cursor
// takes the marker's place when he held it, or the marker moves to him.
void moveMarker(int32_t which, int32_t held)
{
    SetPieceScreen &s = *s_screen;
    // With the taker on row 9 and the second player on row 7, picking 9 and then 7 swaps them:
    // marker 0 stood on first and goes to 7, marker 1 stood on the cursor and goes to 9. Had the
    // cursor gone to row 4, only marker 0 would move.
    if (held == s.cursor)
        mflSetPieceAssignAndSend(which, s.first);
    else if (held == s.first)
        mflSetPieceAssignAndSend(which, s.cursor);
}

int32_t onDecide(int32_t, int32_t, int32_t, int32_t id)
{
    SetPieceScreen &s = *s_screen;
    sndPlay(SD_DECIDE);
    if (s.stage == 0) {
        s.first = s.cursor;
        // 1 is the taker's marker and 2 the second player's; if both stand on one row, the taker's
        // wins.
        s.moving = s.cursor == second() && s.cursor != taker() ? 2 : 1;
        spriteToBox(SPRITE_CHOICE, choiceBox(s.first));
        s.stage = 1;
        return UI_BIND_CONSUME;
    }
    int32_t t = taker(), sec = second();
    moveMarker(0, t);
    if (s.twoPlayer)
        moveMarker(1, sec);
    drawMarkers();
    // The two-man prompt stays open for further moves; the user leaves it with onBack from stage
    // 0.
    if (s.twoPlayer) {
        s.stage = 0;
        s.moving = 0;
        drawCursor();
        return UI_BIND_CONSUME;
    }
    release(id);
    // Starting from 1, step returns 1 on its 30th call, so the new marker stays in view for a
    // while with the input already released.
    s.closeCounter = 1;
    return UI_BIND_UNBIND_STOP;
}

int32_t onBack(int32_t, int32_t, int32_t, int32_t id)
{
    SetPieceScreen &s = *s_screen;
    sndPlay(SD_CANCEL);
    if (s.twoPlayer && s.stage == 1) {
        s.stage = 0;
        s.moving = 0;
        drawCursor();
        return UI_BIND_CONSUME;
    }
    release(id);
    // Starting at the limit makes the very next step return 1, without the wait that follows a
    // decide.
    s.closeCounter = CLOSE_FRAMES;
    return UI_BIND_UNBIND_STOP;
}

int32_t onUp(int32_t, int32_t, int32_t, int32_t)
{
    moveBy(-1);
    return UI_BIND_CONSUME;
}

int32_t onDown(int32_t, int32_t, int32_t, int32_t)
{
    moveBy(1);
    return UI_BIND_CONSUME;
}

int32_t step(void *)
{
    SetPieceScreen &s = *s_screen;
    uint8_t c[4];
    uiGetPulseColor(c);
    uiQuadSetColor(s.slots[SLOT_HIGHLIGHT].quad, c);
    if (s.closeCounter && ++s.closeCounter > CLOSE_FRAMES)
        return 1;
    return 0;
}

// The order matters: release reads s_screen, so it comes before the pointer is cleared, and the
// block is freed only after both shared pointers have let go of it. The bindings and the command
// list come back last.
void finish(void *)
{
    SetPieceScreen *s = s_screen;
    if (!s)
        return;
    mflMenuSpritesDestroy(&s->sprites);
    uiGroupDestroy(s->group);
    release(-1);
    s_screen = nullptr;
    if (mflSubMenu == s)
        mflSubMenu = nullptr;
    memFree(s);
    uiBindingsResume();
    mflCmdListSubMenuEnded();
    mflCmdListShow(1);
    mflCmdListSetActive(0);
}

}  // namespace

SetPieceScreen *mflSetPiece() { return s_screen; }
int32_t mflSetPieceCursor() { return s_screen ? s_screen->cursor : -1; }

int32_t mflSetPieceAvailable() { return mflSetPieceCanChange(mflControllerSide(gameSettings.pauseOpener)); }

// The checks come before the first write, so a return of 0 leaves everything unchanged. Row 4 is
// stored as 4 in the selection but as 5 in restartTakerMark. The standing takers store the squad
// slot, so they stay with the player when rows are swapped.
int32_t mflSetPieceAssign(int32_t p, int32_t which)
{
    int32_t side = takingSide();
    if (p < 0 || p >= POSITIONS || which < 0 || which > 1 || !present(side, p))
        return 0;
    mflSetPieceSelection[which] = uint8_t(p);
    // The match engine's own record of the restart's players.
    if (which == 0)
        matchState.restartTakerMark[side] = uint8_t(p + 1);
    else
        mtSetPieceBytes.b[0] = uint8_t(p);
    if (which != 0)
        return 1;
    uint8_t slot = g_teamSheet[side].lineup[p];
    uint8_t *standing = g_teamSheet[side].setPieceTakers;
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_THROW_IN:
        return 1;
    case MT_PHASE_CORNER: {
        float sign = motPlayers[mtTeamFirstId(side)].side ? -1.0f : 1.0f;
        // Bytes 0 and 1 hold the corner takers for the two halves of z, turned by the side's
        // direction. A stoppageZ of 500 picks byte 1 with sign 1 and byte 0 with sign -1.
        standing[matchState.stoppageZ * sign > 0.0f ? 1 : 0] = slot;
        return 1;
    }
    case MT_PHASE_PENALTY:
        standing[2] = slot;
        return 1;
    default:
        break;
    }
    if (mtTrainingKind0Variant1()) {
        gameSettings.trainingFixedTaker = uint32_t(p + 1);
        return 1;
    }
    // Beyond the far distance the choice counts for this restart alone, and the call still
    // succeeds.
    int32_t k = freeKickByte(side);
    if (k >= 0)
        standing[k] = slot;
    return 1;
}

void mflSetPieceAssignAndSend(int32_t which, int32_t p)
{
    if (mflSetPieceAssign(p, which) && mtNet.isActive())
        mflNetLineupSend(takingSide());
}

int32_t mflSetPieceOpen(int32_t controller, int32_t, int32_t, int32_t)
{
    int32_t side = mflControllerSide(controller);
    if (side < 0 || !mflSetPieceCanChange(side) || s_screen || mflSubMenu) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    auto *s = static_cast<SetPieceScreen *>(memCalloc(1, sizeof(SetPieceScreen)));
    // Nothing has been hidden or suspended yet, so a failed allocation needs no undoing.
    if (!s) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    if (!mflNetSetPiecePromptPending())
        sndPlay(SD_DECIDE);
    // The panel spans the screen: the list steps aside until it closes.
    mflCmdListSetActive(1);
    mflCmdListShow(0);
    uiBindingsSuspend();
    // Set before the building starts, since sprite and the draw functions work through this
    // pointer.
    s_screen = s;
    mflSubMenu = s;
    s->controller = controller;
    for (int32_t &h : s->handles)
        h = -1;
    s->group = mflMenuGroupCreate(GROUP_KIND, GROUP_DEPTH);
    s->sprites = MenuSpriteList{0, MFL_SETPIECE_SPRITES, s->spriteStore};
    mflMenuBuildElements(&s->sprites, s->slots, nullptr, mflPause.menuLayout, descriptors(), ELEMENTS);
    s->throwIn = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_THROW_IN ? 1 : 0;
    uiSpriteGoToFrame(sprite(SPRITE_PANEL), int16_t(s->throwIn));
    uiSpriteGoToFrame(sprite(SPRITE_CHOICE), 1);
    s->side = side;
    s->cursor = taker();
    // The keeper is not listed for a throw-in: the cursor starts on the
    // first outfield player instead.
    if (s->throwIn && s->cursor == 0)
        s->cursor = 1;
    // Stage 1 does not copy the cursor in drawCursor, so the single-marker screen needs its first
    // player set here.
    s->first = s->cursor;
    drawPositions();
    setUpMarkers();
    drawMarkers();
    drawCursor();
    s->task = mflMenuStepTaskCreate(step, finish, nullptr);
    static const MflMenuHandler kHandlers[4] = {onDecide, onBack, onUp, onDown};
    mflMenuBindTable(controller, s->handles, kHandlers, 4);
    return UI_BIND_CONSUME;
}
