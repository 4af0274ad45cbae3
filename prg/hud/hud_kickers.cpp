// The shoot-out kicker panel's records, requests, side steps, swap and
// network state (see hud_kickers.h); the drawing is in
// hud_kickers_view.cpp.
#include "prg/hud/hud_kickers.h"

#include <cstring>

#include "input/pad.h"
#include "prg/data/team_sheet.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/flags.h"
#include "prg/match/services/svc_net.h"
#include "shell/lang_select.h"
#include "snd/snd.h"

// Runs the choice of shoot-out kickers as a small state machine per side, from choosing through
// swapping and confirming to ready. mflShootOutPanelStep takes the match's show and hide requests,
// sets up both sides and then runs the selection each frame. Pad input moves a cursor and edits
// the team sheet's order directly, and the view functions redraw from that same data. In a network
// match each station steers its own side, sends its order and takes the other's, and a status word
// instead of the ready states decides the end. The kicker count must be known before the sides are
// set up.
KickerPanel mflKickerPanel;
HudKickerNet g_hudKickerNet;

namespace {

enum : int32_t {
    SHOOTOUT_ONLY = 7,
    LANGUAGES = 7,
    SEND_EVERY = 10,
    MSG_STATE_KIND = 2,
    NO_SELECTION = 255,
    KEEPER = 0,
};
// BOTH_CONFIRMED is the other three together: 0x8000 + 0x1 + 0x2 = 0x8003.
enum : uint32_t { NET_OPEN = 0x8000, NET_OWN_SENT = 0x1, NET_PEER_TAKEN = 0x2, BOTH_CONFIRMED = 0x8003 };
// These are bit numbers for shifting, not masks.
enum : int { BIT_PENDING = 0, BIT_SHOW = 1, BIT_RUNNING = 2, BIT_HIDE = 3 };

// The row index is the language number, so the rows must keep their order. Row 0 also serves
// numbers out of range.
const KickerCaptions kCaptions[LANGUAGES] = {
    {"P.K.", "\x11kb Exit", "\x11kb Reconfigure", "\x11ka Begin PK"},
    {"PEN.", "\x11kb Sortie", "\x11kb Reconfigurer", "\x11ka Commencer P\xc3\xa9n."},
    {"EMS", "\x11kb Ende", "\x11kb Rekonfigurieren", "\x11ka 11m starten."},
    {"Rigori", "\x11kb Esci", "\x11kb Riconfigura", "\x11ka Inizia Rigori"},
    {"P.K", "\x11kb Salir", "\x11kb Reconfigurar", "\x11ka Empezar penaltis"},
    {"PK", "\x11kb \xe8\xa8\xad\xe5\xae\x9a\xe7\xb5\x82\xe4\xba\x86",
     "\xe3\x81\x8a\xe5\xbe\x85\xe3\x81\xa1\xe3\x81\x8f\xe3\x81\xa0\xe3\x81\x95\xe3\x81\x84(\x11kb:"
     "\xe5\x86\x8d\xe8\xa8\xad\xe5\xae\x9a)",
     "\x11ka PK\xe9\x96\x8b\xe5\xa7\x8b"},
    {"P.K.", "\x11kb \xec\xa2\x85\xeb\xa3\x8c", "\x11kb \xec\x9e\xac\xea\xb5\xac\xec\x84\xb1",
     "\x11ka \xec\x8a\xb9\xeb\xb6\x80\xec\xb0\xa8\xea\xb8\xb0 \xec\x8b\x9c\xec\x9e\x91"},
};

KickerPanel &panel() { return mflKickerPanel; }
bool netActive() { return mtNet.isActive && mtNet.isActive(); }
bool host() { return mtNet.isHost && mtNet.isHost(); }
// The host is side 0 and the other station side 1, so both agree on who owns which side. Without a
// network session the answer is 1 and has no meaning.
int32_t localSide() { return host() ? 0 : 1; }

uint32_t &setupWord() { return matchFlags.word[MF_SHOOTOUT_SETUP]; }
bool setupBit(int bit) { return (setupWord() >> bit) & 1u; }
void setupClear(int bit) { setupWord() &= ~(1u << bit); }

bool present(int32_t side, uint8_t position)
{
    // The shoot-out order holds line-up positions, and the line-up turns a position into a squad
    // slot. An impossible position becomes 255, which fails the slot test, so the records are not
    // read out of range.
    uint8_t slot = position < MFL_KICKER_ORDER ? g_teamSheet[side].lineup[position] : 255;
    return slot < MT_SQUAD_SLOTS && mtPlayerRecords[side][slot].present;
}

// Among the first eleven entries the absent players go to the end, the
// others keeping their order; then the keeper moves up into the kickers
// when he lies beyond them.
void tidy(int32_t side)
{
    uint8_t *order = g_teamSheet[side].shootOutOrder;
    uint8_t kept[MFL_KICKER_ROWS], absent[MFL_KICKER_ROWS];
    int32_t nk = 0, na = 0;
    for (int32_t i = 0; i < MFL_KICKER_ROWS; i++) {
        if (present(side, order[i]))
            kept[nk++] = order[i];
        else
            absent[na++] = order[i];
    }
    // The two parts add up to eleven entries, so the order stays a rearrangement and loses nobody.
    std::memcpy(order, kept, size_t(nk));
    std::memcpy(order + nk, absent, size_t(na));
    int32_t count = panel().kickerCount;
    if (count <= 0)
        return;
    int32_t last = count - 1;
    // For example, with 10 kickers and the order 10, 9, ..., 1, 0 the keeper is at index 10. He
    // goes in at index 9 and the order becomes 10, 9, ..., 2, 0, 1. The player who stood ninth
    // from zero drops out of the kickers.
    for (int32_t i = count; i < MFL_KICKER_ROWS; i++) {
        if (order[i] != KEEPER)
            continue;
        // The keeper goes in at the last kicker's index, the others from
        // there on move down one.
        uint8_t moved[MFL_KICKER_ROWS];
        int32_t n = 0;
        for (int32_t j = 0; j < MFL_KICKER_ROWS; j++) {
            if (j == last)
                moved[n++] = KEEPER;
            if (j != i)
                moved[n++] = order[j];
        }
        std::memcpy(order, moved, sizeof moved);
        break;
    }
}

int32_t filledSlots(int32_t side)
{
    int32_t n = 0;
    for (int32_t i = 0; i < MT_SQUAD_SLOTS; i++)
        n += mtPlayerRecords[side][i].isEmpty ? 0 : 1;
    return n;
}

void moveCursor(int32_t side, uint32_t repeat)
{
    KickerSide &s = panel().side[side];
    // Up wins when both directions are held. The test for zero rows below also guards the division
    // by rowCount.
    int32_t step = (repeat & MFL_KICKER_BTN_UP) ? -1 : (repeat & MFL_KICKER_BTN_DOWN) ? 1 : 0;
    if (!step || s.rowCount == 0)
        return;
    int32_t c = s.cursor + step;
    // The long squad list stops at its ends, without a sound. The eleven-row list wraps round: up
    // from row 0 gives (-1 + 11) % 11 = 10.
    if (panel().orderOnly) {
        if (c < 0 || c >= s.rowCount)
            return;
    } else {
        c = (c + s.rowCount) % s.rowCount;
    }
    s.cursor = uint8_t(c);
    sndPlay(SD_SELECT_01);
    mflShootOutCursorUpdate(side);
}

void setState(int32_t side, uint8_t state)
{
    KickerSide &s = panel().side[side];
    s.state = state;
    // Makes the new state's set-up run at its first input step.
    s.entered = 0;
    mflShootOutCaptions(state, side);
}

// a and b in one press count as neither.
uint32_t decisive(uint32_t pressed)
{
    uint32_t ab = pressed & (MFL_KICKER_BTN_A | MFL_KICKER_BTN_B);
    return ab == (MFL_KICKER_BTN_A | MFL_KICKER_BTN_B) ? 0 : ab;
}

void choosing(int32_t side, uint32_t ab, uint32_t repeat)
{
    KickerSide &s = panel().side[side];
    if (!s.entered) {
        s.entered = 1;
        mflShootOutCursorUpdate(side);
    }
    moveCursor(side, repeat);
    if (ab == MFL_KICKER_BTN_A) {
        sndPlay(SD_DECIDE);
        setState(side, MFL_KICKER_SWAPPING);
    } else if (ab == MFL_KICKER_BTN_B) {
        sndPlay(SD_CANCEL);
        s.cursor = 0;
        s.scrollTop = 0;
        mflShootOutNumbersDraw(side);
        setState(side, MFL_KICKER_CONFIRMING);
        // Called after setState because the scroll arrows depend on the state, and it also brings
        // the highlight back to the first row.
        mflShootOutCursorUpdate(side);
    }
}

void swapping(int32_t side, uint32_t ab, uint32_t repeat)
{
    KickerSide &s = panel().side[side];
    if (!s.entered) {
        s.entered = 1;
        // Taken before the cursor moves, so the first pick is the row on which the button was
        // pressed.
        s.selection = s.cursor;
        mflShootOutCursorUpdate(side);
    }
    moveCursor(side, repeat);
    if (ab == MFL_KICKER_BTN_A) {
        // A refused swap keeps the state and the first pick, so the player can try another row.
        // Pressing twice on one row swaps it with itself and simply ends the swap.
        if (!mflShootOutSwap(side)) {
            sndPlay(SD_ERROR);
            return;
        }
        sndPlay(SD_DECIDE);
    } else if (ab == MFL_KICKER_BTN_B) {
        sndPlay(SD_CANCEL);
        mflShootOutRowsDraw(side);
    } else {
        // Without a decision the first pick must survive to the next frame. The two lines below
        // are only for a finished or cancelled swap.
        return;
    }
    s.selection = NO_SELECTION;
    setState(side, MFL_KICKER_CHOOSING);
}

}  // namespace

const KickerCaptions *mflShootOutCaptionTable(int32_t language)
{
    return &kCaptions[language >= 0 && language < LANGUAGES ? language : 0];
}

void mflShootOutPanelInit()
{
    for (int32_t side = 0; side < 2; side++) {
        uint8_t *order = g_teamSheet[side].shootOutOrder;
        for (int32_t i = 0; i < MFL_KICKER_ORDER; i++)
            order[i] = uint8_t(i < MFL_KICKER_ROWS ? MFL_KICKER_ROWS - 1 - i : i);
    }
    // Must come before the memset, which would wipe the pointers to the view's groups and texts.
    mflShootOutPanelDestroy();
    std::memset(&mflKickerPanel, 0, sizeof mflKickerPanel);
    panel().captions = mflShootOutCaptionTable(sysLanguageGet(LANG_KIND_TEXT));
    panel().orderOnly = gameSettings.matchType == SHOOTOUT_ONLY ? 1 : 0;
}

int32_t mflShootOutKickerCount()
{
    // The squad is not counted in this mode, so the panel numbers eleven kickers whoever is
    // present.
    if (gameSettings.matchType == SHOOTOUT_ONLY)
        return MFL_KICKER_ROWS;
    // Both sides must have the same number of kickers: 11 present against 9 gives 9 for each.
    int32_t count = MFL_KICKER_ROWS;
    for (int32_t side = 0; side < 2; side++) {
        int32_t n = 0;
        for (int32_t p = 0; p < MFL_KICKER_ROWS; p++)
            n += present(side, uint8_t(p)) ? 1 : 0;
        count = n < count ? n : count;
    }
    return count;
}

int32_t mflShootOutSideController(int32_t side)
{
    // Only the station's own side reads a pad, and always port 0. The other side has no port here,
    // and its cursor and order come from mflShootOutReceive.
    if (netActive())
        return side == localSide() ? 0 : MFL_KICKER_NO_PORT;
    // An assigned controller comes first, then the first pad that belongs to the team.
    if (gameSettings.sideController[side] < MFL_KICKER_NO_PORT)
        return gameSettings.sideController[side];
    for (const PadSlot &slot : mtPadSlots)
        if (slot.port < MFL_KICKER_NO_PORT && slot.team == side)
            return slot.port;
    return MFL_KICKER_NO_PORT;
}

void mflShootOutSideInit(int32_t side)
{
    KickerSide &s = panel().side[side];
    s.port = uint8_t(mflShootOutSideController(side));
    s.state = MFL_KICKER_CHOOSING;
    s.entered = 0;
    s.selection = NO_SELECTION;
    s.cursor = 0;
    s.scrollTop = 0;
    // With eleven kickers no one can lie beyond them, so the order is left as it is. kickerCount
    // must be set before this call.
    if (panel().kickerCount <= 10)
        tidy(side);
    s.rowCount = uint8_t(panel().orderOnly ? filledSlots(side) : MFL_KICKER_ROWS);
}

void mflShootOutSideInput(int32_t side, uint32_t pressed, uint32_t repeat)
{
    KickerSide &s = panel().side[side];
    uint32_t ab = decisive(pressed);
    switch (s.state) {
    case MFL_KICKER_CHOOSING:
        choosing(side, ab, repeat);
        break;
    case MFL_KICKER_SWAPPING:
        swapping(side, ab, repeat);
        break;
    case MFL_KICKER_CONFIRMING:
        if (ab == MFL_KICKER_BTN_A) {
            sndPlay(SD_DECIDE);
            // The state has to be ready before the send, since mflShootOutSend marks the choice as
            // sent only in that state.
            setState(side, MFL_KICKER_READY);
            // The local side's ready event: its confirmed choice goes out now.
            if (netActive() && side == localSide())
                mflShootOutSend();
        } else if (ab == MFL_KICKER_BTN_B) {
            sndPlay(SD_CANCEL);
            setState(side, MFL_KICKER_CHOOSING);
        }
        break;
    default:
        // A ready side may go back to choosing, but not one without a controller, which stays
        // ready.
        if (ab == MFL_KICKER_BTN_B && s.port < MFL_KICKER_NO_PORT) {
            sndPlay(SD_CANCEL);
            setState(side, MFL_KICKER_CHOOSING);
            if (side == localSide())
                panel().netStatus &= ~NET_OWN_SENT;   // choosing again: not confirmed any more
        }
        break;
    }
}

int32_t mflShootOutSideStep(int32_t side)
{
    KickerSide &s = panel().side[side];
    if (s.port >= MFL_KICKER_NO_PORT) {
        // Set only once, so that the captions are not redrawn every frame.
        if (s.state != MFL_KICKER_READY)
            setState(side, MFL_KICKER_READY);
    } else {
        // The low four bits of the byte repeat are added because up and down are read there, as
        // 0x1 and 0x4.
        mflShootOutSideInput(side, padGetPressed(s.port), padGetRepeat(s.port) | (padGetByteRepeat(s.port) & 0xF));
    }
    mflShootOutViewPulse(side);
    return s.state == MFL_KICKER_READY ? 1 : 0;
}

int32_t mflShootOutSwap(int32_t side)
{
    KickerSide &s = panel().side[side];
    uint8_t a = s.cursor, b = s.selection;
    if (a >= MFL_KICKER_ORDER || b >= MFL_KICKER_ORDER)
        return 0;
    TeamSheet &sh = g_teamSheet[side];
    uint8_t ea = sh.shootOutOrder[a], eb = sh.shootOutOrder[b];
    // Absent players cannot be moved, neither as first pick nor as target.
    if (!present(side, ea) || !present(side, eb))
        return 0;
    int32_t count = panel().kickerCount;
    // The line-up changes here, not the order. If row 2 holds position 8 and row 14 position 14,
    // the two positions exchange players, and the substitute kicks third in the other's place.
    if (a >= MFL_KICKER_ROWS || b >= MFL_KICKER_ROWS) {
        // Below the eleventh row: the substitute comes into the line-up.
        uint8_t t = sh.lineup[ea];
        sh.lineup[ea] = sh.lineup[eb];
        sh.lineup[eb] = t;
        matchState.lineupChanged = 1;
    } else {
        // Keeps what tidy set up: the keeper stays among the kickers. With 9 kickers he cannot be
        // swapped with row 9 or 10.
        if ((ea == KEEPER && b >= count) || (eb == KEEPER && a >= count))
            return 0;
        sh.shootOutOrder[a] = eb;
        sh.shootOutOrder[b] = ea;
    }
    mflShootOutRowsDraw(side);
    return 1;
}

int32_t mflShootOutRun()
{
    // Side 0 steps first: both sides' steps run every frame, in this order.
    int32_t ready = mflShootOutSideStep(0);
    ready &= mflShootOutSideStep(1);
    if (!netActive())
        return ready;
    uint32_t status = panel().netStatus;
    uint32_t frame = g_hudKickerNet.frame ? g_hudKickerNet.frame() : 0;
    // The status is read before this send, so the round that finds both sides confirmed still
    // sends the order once more before it ends. Otherwise a message goes out every tenth frame,
    // which repeats one that got lost.
    if (frame % SEND_EVERY == 0 || status == BOTH_CONFIRMED)
        mflShootOutSend();
    return status == BOTH_CONFIRMED ? 1 : 0;
}

void mflShootOutPanelCreate()
{
    if (panel().shown)
        return;
    // The view comes first, since the row and number drawing returns at once when there is none.
    for (int32_t side = 0; side < 2; side++) {
        mflShootOutViewCreate(side);
        mflShootOutRowsDraw(side);
        mflShootOutNumbersDraw(side);
        mflShootOutCaptions(MFL_KICKER_CHOOSING, side);
        mflShootOutCursorUpdate(side);
    }
    panel().shown = 1;
}

void mflShootOutPanelDestroy()
{
    for (int32_t side = 0; side < 2; side++)
        mflShootOutViewDestroy(side);
    panel().shown = 0;
    panel().running = 0;
}

void mflShootOutPanelStep()
{
    KickerPanel &p = panel();
    // Hide is looked at before show, and each uses up the pending bit. If both are asked for
    // together, the panel is hidden and the show bit waits for the next pending bit.
    if (setupBit(BIT_PENDING) && setupBit(BIT_HIDE)) {
        setupClear(BIT_HIDE);
        setupClear(BIT_PENDING);
        if (p.shown) {
            mflShootOutPanelDestroy();
            if (netActive())
                hudKickerNetStatusShow(0);
        }
        mtShootoutSetupReport(0);
    }
    if (setupBit(BIT_PENDING) && setupBit(BIT_SHOW)) {
        setupClear(BIT_SHOW);
        setupClear(BIT_PENDING);
        if (!p.shown) {
            // The order matters: the count feeds the side set-up, and both feed the first drawing.
            p.kickerCount = uint8_t(mflShootOutKickerCount());
            mflShootOutSideInit(0);
            mflShootOutSideInit(1);
            mflShootOutPanelCreate();
            p.netStatus = 0;
            if (netActive()) {
                p.netStatus = NET_OPEN;
                hudKickerNetStatusShow(1);
            }
            p.running = 1;
            mtShootoutSetupReport(1);
        }
    }
    // The end of the selection leaves the panel on screen, and a hide request removes it later.
    if (p.running && mflShootOutRun()) {
        p.running = 0;
        mtShootoutSetupReport(0);
    }
}

int32_t mflShootOutSend()
{
    int32_t side = localSide();
    const KickerSide &s = panel().side[side];
    // Two bytes of kind, two of node, one of message type, cursor, selection and eleven order
    // entries make the 18 bytes.
    uint8_t msg[MFL_KICKER_MSG_BYTES] = {};
    uint16_t kind = MFL_KICKER_MSG_KIND, node = mtNet.localNode ? mtNet.localNode() : 0;
    std::memcpy(msg, &kind, 2);
    std::memcpy(msg + 2, &node, 2);
    msg[4] = MSG_STATE_KIND;
    msg[5] = s.cursor;
    msg[6] = s.selection;
    std::memcpy(msg + 7, g_teamSheet[side].shootOutOrder, MFL_KICKER_ROWS);
    // A failed send leaves the status word alone, so the choice is not counted as sent and a later
    // send can still mark it.
    if (!g_hudKickerNet.send || !g_hudKickerNet.send(msg, MFL_KICKER_MSG_BYTES))
        return -1;
    if (s.state == MFL_KICKER_READY && (panel().netStatus & NET_OPEN))
        panel().netStatus |= NET_OWN_SENT;
    return 0;
}

int32_t mflShootOutReceive(const uint8_t *msg, uint32_t bytes)
{
    if (!msg || bytes < MFL_KICKER_MSG_BYTES)
        return 0;
    uint16_t kind = 0;
    std::memcpy(&kind, msg, 2);
    if (kind != MFL_KICKER_MSG_KIND)
        return 0;
    int32_t side = 1 - localSide();
    KickerSide &s = panel().side[side];
    uint8_t cursor = msg[5], selection = msg[6];
    // All checks come before the first write, so a refused message changes nothing. Before the
    // side is set up rowCount is 0 and every cursor is refused.
    if (cursor >= s.rowCount || (selection != NO_SELECTION && selection >= s.rowCount))
        return 0;
    for (int32_t i = 0; i < MFL_KICKER_ROWS; i++)
        if (msg[7 + i] >= MFL_KICKER_ORDER)
            return 0;
    s.cursor = cursor;
    s.selection = selection;
    // The order too: both machines then kick in the same order.
    std::memcpy(g_teamSheet[side].shootOutOrder, msg + 7, MFL_KICKER_ROWS);
    mflShootOutRowsDraw(side);
    if (panel().netStatus & NET_OPEN)
        panel().netStatus |= NET_PEER_TAKEN;
    return 1;
}
