// The match command list (see mf_cmdlist.h): its record, build, refresh,
// cursor, close and the changes applied after it.
#include "prg/matchflow/mf_cmdlist.h"

#include <cstring>

#include "core/heap.h"
#include "input/pad.h"
#include "prg/hud/hud.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/match/record/replay_ring.h"
#include "prg/match/restart/restart.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_training_pages.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "snd/snd.h"

// ApplyChanges compares both bytes with the saved pair, so a change to either player's choice
// counts. The two pairs start equal, so nothing reads as changed until a selection differs from
// its saved copy.
uint8_t mflSetPieceSelection[2] = {255, 255};
uint8_t mflSetPieceSelectionSaved[2] = {255, 255};
// Untyped because its owners differ: mf_commands.cpp stores either a ConfirmDialog or a SpeedPanel
// here. Check which menu is open before casting it.
void *mflSubMenu;

namespace {

// The BOX_ and SLOT_ values are places inside the panel's animation, not indexes into
// CommandList::slots. The title, for example, is place 0 in the animation but slots[18] in the
// list. Row i uses box 2 + i and text place 2 + i, so row 17 takes place 19 and the network text
// follows at 20.
enum : int32_t {
    ANIM_PANEL = 0,
    ANIM_CURSOR = 1,
    ANIM_ROW = 2,
    BOX_BACKGROUND = 0,
    BOX_ROW_STEP = 1,
    BOX_FIRST_ROW = 2,
    SLOT_FIRST_ROW = 2,
    SLOT_TITLE = 0,
    SLOT_CONTROLLER = 1,
    SLOT_NETWORK = 20,
    SPRITE_CURSOR = 19,
    MEASURE_FONT = 23,
    SHORT_LIST = 5,
    WIDEN = 100,
    NETWORK_PANEL_FRAME = 2,
    MOTION_BANK_SHOOTOUT = 5,
    TRAINING_GAME = 5,
};
enum : uint8_t {
    PHASE_FREE_KICK = 2,
    PHASE_THROW_IN = 3,
    PHASE_CORNER = 4,
    PHASE_GOAL_KICK = 9,
    PHASE_PENALTY = 24,
};
// Rows are looked up by these ids instead of by position, because the same command can stand at a
// different row in each menu kind.
constexpr MsgId CAPTION_TAKERS = 0xc001c, CAPTION_THROW_IN = 0xc0029, CAPTION_TEAM_PLAN = 0xc0004,
                CAPTION_QUICK_SUB = 0xb002e, CAPTION_REPLAY = 0xc001d, CAPTION_TRAINING_CHOICE = 0xd0052,
                NETWORK_LABEL = 0x1f90006;
constexpr CueCode CMD_LIST_CLOSED = 0x82000001;

// The descriptors: 18 row boxes, 18 row texts, the title, controller and
// network texts, 18 row sprites, the cursor, the background box and the
// box whose height is a row's.
const MenuElementDesc *descriptors()
{
    // Filled on the first call and reused afterwards. The order is a contract with the list's
    // indexes: counting just the texts and the quad gives slots 0-17 for the rows, then 18 title,
    // 19 controller, 20 network and 21 background. The sprites follow the panel (0) as rows 1-18
    // and cursor 19. Moving an entry means changing the MFL_CMD_SLOT_ constants and SPRITE_CURSOR
    // with it.
    static MenuElementDesc d[MFL_CMD_ELEMENTS];
    static bool made;
    if (!made) {
        int32_t n = 0;
        for (int32_t i = 0; i < MFL_CMD_ROWS; i++)
            d[n++] = {ANIM_PANEL, MFL_EL_BOX, int16_t(BOX_FIRST_ROW + i)};
        for (int32_t i = 0; i < MFL_CMD_ROWS; i++)
            d[n++] = {ANIM_PANEL, MFL_EL_TEXT, int16_t(SLOT_FIRST_ROW + i)};
        d[n++] = {ANIM_PANEL, MFL_EL_TEXT, SLOT_TITLE};
        d[n++] = {ANIM_PANEL, MFL_EL_TEXT, SLOT_CONTROLLER};
        d[n++] = {ANIM_PANEL, MFL_EL_TEXT, SLOT_NETWORK};
        for (int32_t i = 0; i < MFL_CMD_ROWS; i++)
            d[n++] = {ANIM_ROW, MFL_EL_SPRITE, MFL_EL_NONE};
        d[n++] = {ANIM_CURSOR, MFL_EL_SPRITE, MFL_EL_NONE};
        d[n++] = {ANIM_PANEL, MFL_EL_QUAD, BOX_BACKGROUND};
        d[n++] = {ANIM_PANEL, MFL_EL_BOX, BOX_ROW_STEP};
        made = true;
    }
    return d;
}

CommandList *s_list;

UiSprite *panel() { return s_list ? mflMenuSprite(&s_list->sprites, 0) : nullptr; }
UiSprite *rowSprite(int32_t i) { return s_list ? mflMenuSprite(&s_list->sprites, 1 + i) : nullptr; }
UiSprite *cursorSprite() { return s_list ? mflMenuSprite(&s_list->sprites, SPRITE_CURSOR) : nullptr; }
// Read afresh at each use, so a rebind follows an opener that has changed since the list was
// opened.
int32_t opener() { return gameSettings.pauseOpener; }

int32_t moveUp(int32_t, int32_t, int32_t, int32_t)
{
    mflCmdListMove(-1);
    return UI_BIND_CONSUME;
}

int32_t moveDown(int32_t, int32_t, int32_t, int32_t)
{
    mflCmdListMove(1);
    return UI_BIND_CONSUME;
}

// Searches the row table's own captions, not the copies in captions[]. The takers row is therefore
// still found under CAPTION_TAKERS while it displays the throw-in caption. Returns -1 when the
// kind has no such row or no list is open.
int32_t rowOf(MsgId caption)
{
    for (int32_t i = 0; s_list && i < s_list->length; i++)
        if (s_list->rows[i].caption == caption)
            return i;
    return -1;
}

// Greys a row out but never clears a flag; build() resets them all. The test for a row above 0
// skips both a missing caption (-1) and row 0, which must stay selectable for the cursor walk in
// mflCmdListMove to have a place to stop.
void disable(MsgId caption, bool off)
{
    int32_t row = rowOf(caption);
    if (row > 0 && off)
        s_list->disabled[row] = 1;
}

// Which rows may be chosen now (a disabled row is drawn grey and the
// cursor passes it).
void availability()
{
    CommandList &l = *s_list;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    int32_t takers = rowOf(CAPTION_TAKERS);
    if (takers >= 0) {
        // Only the displayed copy changes, since the row table is constant and shared. The new
        // text reaches the screen at the next mflCmdListRefresh.
        l.captions[takers] = phase == PHASE_THROW_IN ? CAPTION_THROW_IN : CAPTION_TAKERS;
        if (takers > 0 && !mflSetPieceCanChange(mflControllerSide(opener())))
            l.disabled[takers] = 1;
    }
    bool noHuman = mflHumanControllerCount() == 0;
    disable(CAPTION_TEAM_PLAN, noHuman);
    disable(CAPTION_QUICK_SUB, noHuman);
    if (l.kind == MFL_MENU_TRAINING_12 || l.kind == MFL_MENU_TRAINING_5) {
        if (gameSettings.trainingKind == 1) {
            // The training value is held at 0 while the list is open. It has to be saved before
            // being cleared, because mflCmdListClose writes the saved value back.
            l.savedTrainingValue = trnCurrentValue();
            trnCurrentValueSet(0);
            int32_t state = trnStateValue();
            disable(CAPTION_TRAINING_CHOICE, state != 4 && state != 5);
        } else {
            disable(CAPTION_TRAINING_CHOICE, !rplHasPreviousFrame());
        }
    }
    if (l.kind == MFL_MENU_FREE_TRAINING_1)
        disable(0xd0025, !mflTrnSettingsAvailable());
    if (l.kind == MFL_MENU_FREE_TRAINING || l.kind == MFL_MENU_FREE_TRAINING_1) {
        disable(0xd0014, !mflTrnMatchFlagCmdAvailable());
        disable(0xd003e, !mflTrnFlagCmdAvailable());
    }
    if (l.kind == MFL_MENU_NETWORK)
        uiSpriteGoToFrame(panel(), NETWORK_PANEL_FRAME);
    disable(CAPTION_REPLAY, !rplHasPreviousFrame());
}

// The background widens with the longest caption and grows with the rows.
void backgroundSize()
{
    CommandList &l = *s_list;
    float box0[4] = {0, 0, 0, 0}, box1[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(panel(), box0, BOX_BACKGROUND);
    uiSpriteGetBoxRect(panel(), box1, BOX_ROW_STEP);
    UiQuad *q = l.slots[MFL_CMD_SLOT_BACKGROUND].quad;
    if (!q)
        return;
    // The panel's box 0 is drawn for five rows, and each row more or less changes the height by
    // one box 1 height. Twelve rows add 7 heights, while three rows take 2 away. The width is the
    // box's own plus the widest caption plus 100.
    uiQuadSetRect(q, 0.0f, 0.0f, box0[2] + l.widest + float(WIDEN), box0[3] + float(l.length - SHORT_LIST) * box1[3]);
    const uint8_t colours[16] = {255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255, 0};
    uiQuadSetVertexColors(q, colours);
}

// A controller's device that gives several ports shows the shared label.
bool deviceShared(int32_t port)
{
    uint8_t mine[16], other[16];
    if (!padPortDevice(port, mine))
        return false;
    for (int32_t p = 0; p < PAD_PORTS; p++)
        if (p != port && padPortDevice(p, other) && std::memcmp(mine, other, sizeof mine) == 0)
            return true;
    return false;
}

// Ports 0 and 1 have a plain and a shared label: port 0 gives 0x640071 alone and 0x640073 when its
// device also serves another port; port 1 gives 0x640072 or 0x640077. Ports 2-7 use the table
// whatever their device, and any other number, such as 255 for no opener, gives 0.
MsgId controllerLabel(int32_t c)
{
    static const MsgId kHigh[6] = {0x640074, 0x640075, 0x640076, 0x640078, 0x640079, 0x64007a};
    if (c == 0 || c == 1)
        return deviceShared(c) ? (c == 0 ? 0x640073 : 0x640077) : MsgId(0x640071 + c);
    return c >= 2 && c <= 7 ? kHigh[c - 2] : 0;
}

// Ties the list to the present opener. Old handles must be unbound beforehand because they are
// overwritten here, except decide's, which mflCmdListRefresh unbinds and binds itself. Entry 0 of
// the table is null for that reason: decide's handler changes with the cursor.
void bindList()
{
    CommandList &l = *s_list;
    static const MflMenuHandler kHandlers[4] = {nullptr, mflCmdListResume, moveUp, moveDown};
    mflMenuBindTable(opener(), l.listHandles, kHandlers, 4);
    l.openHandle = uiBindButton(opener(), MFL_MENU_OPEN_BUTTON, 0, mflCmdListResume);
    mflMenuTextSetMsg(&l.slots[MFL_CMD_SLOT_CONTROLLER], controllerLabel(opener()));
    mflCmdListRefresh();
    uiSpriteSetPlayState(cursorSprite(), UI_SPRITE_PLAYING);
}

// The step reports 0 while the list is in use and 1 once a command or resume has set the result,
// or when no list exists.
int32_t stepTask(void *) { return mflCmdListStep(); }
void finishTask(void *) { mflCmdListClose(-1); }

// Fills the list from the kind's row table. All 18 rows are created whatever the length, and the
// spare ones are hidden, so sprite and slot indexes stay fixed. It also clears the disabled flags
// and measures the widest caption, so it must run before availability() and backgroundSize().
void build()
{
    CommandList &l = *s_list;
    l.rows = mflCmdListRows(l.kind, mflCmdListUnlocked(), &l.length);
    if (l.length > MFL_CMD_ROWS)
        l.length = MFL_CMD_ROWS;
    mflMenuBuildElements(&l.sprites, l.slots, nullptr, mflPause.menuLayout, descriptors(), MFL_CMD_ELEMENTS);
    l.widest = 0.0f;
    for (int32_t i = 0; i < MFL_CMD_ROWS; i++) {
        bool used = i < l.length;
        // Captions are copied so that availability() can swap one without touching the table.
        l.captions[i] = used ? l.rows[i].caption : 0;
        l.disabled[i] = 0;
        float box[4];
        // Row sprites are separate from the panel, so each is moved onto the panel's box for its
        // row.
        if (uiSpriteGetBoxRect(panel(), box, uint16_t(BOX_FIRST_ROW + i)))
            mflMenuSpriteMoveTo(rowSprite(i), box[0], box[1]);
        if (!used) {
            mflMenuTextShow(&l.slots[i], 0);
            uiSpriteSetVisible(rowSprite(i), 0);
            continue;
        }
        mflMenuTextSetMsg(&l.slots[i], l.captions[i]);
        float w = uiStrWidth(mflMenuTextGet(&l.slots[i]), MEASURE_FONT);
        if (w > l.widest)
            l.widest = w;
    }
    if (mtNet.isActive()) {
        MenuTextSlot *net = &l.slots[MFL_CMD_SLOT_NETWORK];
        mflMenuTextSetMsg(net, NETWORK_LABEL);
        mflMenuTextFormatInto(net, mtNet.localNode());
        mflMenuTextSetColor(net, MFL_PAL_DARK);
    } else {
        // Offline the slot gets a blank, so the network label does not show.
        mflMenuTextSet(&l.slots[MFL_CMD_SLOT_NETWORK], " ");
    }
}

}  // namespace

CommandList *mflCmdList() { return s_list; }

int32_t mflCmdListOpen()
{
    // Opening twice is harmless: the list already open is kept and 1 is returned. A failed
    // allocation returns 0.
    if (s_list)
        return 1;
    uint8_t kind = mflMenuKind();
    // Kept for the commands: quit and the league plan read the kind from here instead of from the
    // list.
    mflPause.menuKind[1] = kind;
    // Just the shoot-out's menu keeps this motion bank loaded. For another kind it is freed here,
    // even if the allocation below then fails.
    if (kind != MFL_MENU_SHOOTOUT && motIsBankLoaded(MOTION_BANK_SHOOTOUT))
        motFreeBank(MOTION_BANK_SHOOTOUT);
    s_list = static_cast<CommandList *>(memCalloc(1, sizeof(CommandList)));
    if (!s_list)
        return 0;
    CommandList &l = *s_list;
    l.kind = kind;
    // The zeroed allocation would leave 0 in the handles, so they are set to -1 for no binding.
    // Refresh and close pass them to unbind even if nothing was ever bound.
    l.decideHandle = l.openHandle = -1;
    for (int32_t &h : l.listHandles)
        h = -1;
    // The sprite array lives inside the CommandList, so the sprites must be destroyed before the
    // list is freed.
    l.sprites = MenuSpriteList{0, MFL_CMD_SPRITES, l.spriteStore};
    build();
    l.task = mflMenuStepTaskCreate(stepTask, finishTask, nullptr);
    mflCmdListStep();
    // Flags and captions have to be settled before bindList(), whose refresh draws them. The
    // background is sized after availability(), which may move the panel to another frame.
    availability();
    backgroundSize();
    // With the prompt pending the list opens without bindings, and they are made when
    // mflCmdListRebind runs.
    if (!mflNetSetPiecePromptPending())
        bindList();
    mtReqSubstitutionPanelClear();
    gameSettings.lineupChanged = 0;
    return 1;
}

int32_t mflCmdListStep() { return s_list ? s_list->result : 1; }

// Ends the list without freeing it: the result is set for the step to report, and mflCmdListClose
// does the freeing. The id of the running binding is passed as the one to keep, and the return
// value asks for that binding to be removed.
int32_t mflCmdListResume(int32_t, int32_t, int32_t, int32_t id)
{
    if (!s_list)
        return UI_BIND_UNBIND_STOP;
    sndPlay(SD_PAUSE);
    s_list->result = 1;
    mflMenuUnbindTable(s_list->listHandles, 4, id);
    mflMenuUnbindTable(&s_list->decideHandle, 1, id);
    mflMenuUnbindTable(&s_list->openHandle, 1, id);
    if (mtNet.isActive())
        mflStatusLinesShow(0);
    return UI_BIND_UNBIND_STOP;
}

void mflCmdListRefresh()
{
    if (!s_list)
        return;
    CommandList &l = *s_list;
    // Decide is rebound on each redraw so that it runs the handler of the row under the cursor.
    // The cursor starts at row 0 and steps over disabled rows, so a greyed command is not bound.
    mflMenuUnbindTable(&l.decideHandle, 1, -1);
    const MflMenuHandler decide[1] = {l.rows[l.cursor].handler};
    mflMenuBindTable(opener(), &l.decideHandle, decide, 1);
    for (int32_t i = 0; i < l.length; i++) {
        mflMenuTextSetMsg(&l.slots[i], l.captions[i]);
        uiSpriteSetVisible(rowSprite(i), 1);
        // Disabled wins over current, so a greyed row keeps its grey outline even if the cursor is
        // on it.
        int32_t outline = l.disabled[i]     ? MFL_PAL_OUTLINE_DISABLED
                          : i == l.cursor ? MFL_PAL_OUTLINE_CURRENT
                                          : MFL_PAL_OUTLINE_OTHER;
        mflMenuTextSetOutline(&l.slots[i], outline);
    }
    float box[4];
    if (uiSpriteGetBoxRect(panel(), box, uint16_t(BOX_FIRST_ROW + l.cursor)))
        mflMenuSpriteMoveTo(cursorSprite(), box[0], box[1]);
    // The cursor sprite takes the place of the row's own sprite. The loop above showed them all
    // first, which brings back the one hidden at the previous cursor position.
    uiSpriteSetVisible(rowSprite(l.cursor), 0);
}

void mflCmdListMove(int32_t step)
{
    if (!s_list || s_list->length <= 0)
        return;
    CommandList &l = *s_list;
    sndPlay(SD_SELECT_01);
    // Row 0 is never disabled, so the walk ends.
    int32_t row = l.cursor;
    for (int32_t tries = 0; tries < l.length; tries++) {
        // Adding the length keeps the sum from going negative, so the walk wraps both ways. With 5
        // rows, up from row 0 gives (0 - 1 + 5) % 5 = 4; if row 4 is disabled, the next try gives
        // 3.
        row = (row + step + l.length) % l.length;
        if (!l.disabled[row])
            break;
    }
    l.cursor = row;
    mflCmdListRefresh();
}

int32_t mflCmdListFind(MsgId caption) { return rowOf(caption); }

// A nonzero argument means that a sub-menu has taken over: the cursor stops, the panel returns to
// frame 0 and, in a network match, the status lines go. Zero starts the cursor again.
void mflCmdListSetActive(int32_t on)
{
    if (!s_list)
        return;
    if (on) {
        uiSpriteSetPlayState(cursorSprite(), 0);
        uiSpriteGoToFrame(panel(), 0);
    } else {
        uiSpriteSetPlayState(cursorSprite(), UI_SPRITE_PLAYING);
    }
    if (mtNet.isActive())
        mflStatusLinesShow(on ? 0 : 1);
}

void mflCmdListShow(int32_t on)
{
    if (!s_list)
        return;
    uint8_t v = uint8_t(on != 0);
    // Sprite 0 is the panel and 1-18 are the rows, hence i - 1. With 6 rows, sprites 1-6 show and
    // 7-18 stay hidden even when the list is switched on.
    for (int32_t i = 0; i < s_list->sprites.count; i++)
        uiSpriteSetVisible(s_list->sprites.sprites[i], v && (i == 0 || i == SPRITE_CURSOR || i - 1 < s_list->length));
    for (int32_t i = 0; i < MFL_CMD_ROWS; i++)
        mflMenuTextShow(&s_list->slots[i], v && i < s_list->length);
    if (UiSpriteAttach *bg = s_list->slots[MFL_CMD_SLOT_BACKGROUND].attach)
        uiGroupSetVisible(static_cast<UiGroup *>(bg->object), v);
    // The loop has just shown the cursor's row sprite too, so it is hidden again as in
    // mflCmdListRefresh.
    if (v)
        uiSpriteSetVisible(rowSprite(s_list->cursor), 0);
}

void mflCmdListSubMenuEnded()
{
    if (s_list)
        s_list->netOpenCounter++;
}

// Takes down everything mflCmdListOpen made. Whatever needs the list (sprites, handles, task,
// saved training value) comes before memFree, since l refers into that block. A second call finds
// s_list null and does nothing. keep names a binding to leave alone, with -1 for none.
void mflCmdListClose(int32_t keep)
{
    if (!s_list)
        return;
    CommandList &l = *s_list;
    if (!mtNet.isActive()) {
        sndPlay(CMD_LIST_CLOSED);
        if (mflHumanControllerCount() == 0)
            mflPortsInUseUpdate();
    }
    mflMenuSpritesDestroy(&l.sprites);
    mflMenuUnbindTable(&l.openHandle, 1, keep);
    mflMenuUnbindTable(&l.decideHandle, 1, keep);
    mflMenuUnbindTable(l.listHandles, 4, keep);
    mflMenuStepTaskCancel(l.task);
    if (l.kind == MFL_MENU_TRAINING_12 || (l.kind == MFL_MENU_TRAINING_5 && gameSettings.trainingKind == 1))
        trnCurrentValueSet(l.savedTrainingValue);
    uiBindingsResume();
    mflPauseButtonsBind();
    memFree(s_list);
    s_list = nullptr;
    hudScoreClockInvalidate();
    // 255 stands for no opener. It is reset after the unbinding, which works from handles and
    // needs no controller number.
    gameSettings.pauseOpener = 255;
    gameSettings.paused = MFL_PAUSE_CLOSING;
}

void mflCmdListRebind()
{
    if (!s_list)
        return;
    CommandList &l = *s_list;
    uiBindingsResume();
    // Decide is missing here on purpose: bindList() ends in a refresh that unbinds it from its old
    // handle.
    mflMenuUnbindTable(&l.openHandle, 1, -1);
    mflMenuUnbindTable(l.listHandles, 4, -1);
    l.openHandle = -1;
    for (int32_t &h : l.listHandles)
        h = -1;
    bindList();
    uiBindingsSuspend();
}

void mflCmdListSaveSelection() { std::memcpy(mflSetPieceSelectionSaved, mflSetPieceSelection, 2); }

int32_t mflCmdListHeapBusy()
{
    // The area's existence is tested first, so no count is asked of an area that was never made.
    return memAreaExists(MFL_CMD_HEAP_AREA) && memAreaLiveCount(MFL_CMD_HEAP_AREA) > 0 ? 1 : 0;
}

// Allowed in the match scene before the restart is taken, and not at a goal kick. In a training
// game the phase must also agree with the pending restart: 0 for a free kick, 2 for a corner, 3
// for a penalty. A corner phase with restart 0 pending gives 0. A throw-in has no such check.
int32_t mflSetPieceCanChange(int32_t side)
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (mtPhaseGet(MT_LEVEL_SCENE) != MT_SCENE_MATCH || mtRestartState.restartTaken)
        return 0;
    if (phase != PHASE_FREE_KICK && phase != PHASE_THROW_IN && phase != PHASE_CORNER && phase != PHASE_PENALTY)
        return 0;
    if (gameSettings.matchType == TRAINING_GAME) {
        uint8_t kind = matchState.pendingRestart;
        if ((phase == PHASE_FREE_KICK && kind != 0) || (phase == PHASE_CORNER && kind != 2) ||
            (phase == PHASE_PENALTY && kind != 3))
            return 0;
    }
    return side == mflSetPieceTakingSide() ? 1 : 0;
}

int32_t mflSetPieceTakingSide()
{
    // The remainder keeps other ids inside the actor array.
    uint8_t kicker = matchState.kickerId == 255 ? 1 : uint8_t(matchState.kickerId % MOT_ACTOR_COUNT);
    // The period's low bit flips the side: an actor with side 0 gives 0 in period 2 and 1 in
    // period 3.
    return (motPlayers[kicker].side & 1) ^ (gameSettings.currentPeriod & 1);
}

void mflCmdListApplyChanges()
{
    // The substitutions are taken over before the pending flags are read below.
    mtSubsTakeOver();
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    bool restart = mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH && !mtRestartState.restartTaken &&
                   (phase == PHASE_FREE_KICK || phase == PHASE_GOAL_KICK || phase == PHASE_THROW_IN ||
                    phase == PHASE_CORNER || phase == PHASE_PENALTY);
    if (restart) {
        bool changed = matchState.subsPending[0] || matchState.subsPending[1] || matchState.lineupChanged;
        // A line-up change takes precedence over a new taker, as just one step can be set. At a
        // corner, a pending substitution sets step 3 even if the taker changed as well, while a
        // new taker alone sets step 7. A goal kick reacts only to line-up changes.
        if (changed) {
            uint8_t step = phase == PHASE_PENALTY ? 2 : phase == PHASE_THROW_IN || phase == PHASE_CORNER ? 3 : 5;
            mtPhaseSet(MT_LEVEL_STEP, step);
        } else if (std::memcmp(mflSetPieceSelection, mflSetPieceSelectionSaved, 2) != 0 && phase != PHASE_GOAL_KICK) {
            uint8_t step = phase == PHASE_PENALTY ? 9 : phase == PHASE_FREE_KICK ? 10 : 7;
            mtPhaseSet(MT_LEVEL_STEP, step);
        }
    }
    mflNetClientFadeOut();
}
