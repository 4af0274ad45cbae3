// The done screen of a side, the notices that a stored plan was loaded or
// that the squad is short, and the port-binding screens of a
// formation-preset session.
#include "prg/teamplan/screen/tps_local.h"
#include "shell/shell_frame.h"

namespace {

// The SCREEN values are numbers handed to tpScreenSet. The two FRAMES values both stand for one
// second, each at its own frame rate.
enum : int32_t {
    SCREEN_TOP = 1,
    SCREEN_SHORT = 33,
    SCREEN_PORTS = 34,
    FRAMES_60HZ = 60,
    FRAMES_50HZ = 50,
};

bool presetSession(const TeamPlan *p) { return (p->modeFlags & TP_FLAG_PRESET) != 0; }

// The notice place of screens 16 and 35.
void noticePlace(const TeamPlan *p, float out[2])
{
    out[0] = p->side ? 87.0f : -247.0f;
    out[1] = -25.0f;
}

// The port bound to a squad index, -1 when none is.
int32_t portOf(const TeamPlan *p, int32_t squadIndex)
{
    // Scans upward, so the lowest port wins if two ports hold the same squad index.
    for (int32_t port = 0; port < TP_PORTS; port++)
        if (p->work.match.portPlayer[port] == squadIndex)
            return port;
    return -1;
}

}  // namespace

// Returns 1 on each call while the side stays done and 0 on the call that goes back. Like the
// other screens here, it needs step to be 0 on entry, since that runs its set-up.
int32_t tpScreenDone(TeamPlan *p)
{
    if (p->step == 0) {
        const TeamPlan *o = p->other;
        if (o && o->screen != p->screen && !tpSharedSquad(p->modeFlags))
            tpMenuSetMessage(&p->menu, tpMsgText(0x3F0011), tpMsgText(0x3F0012), 1);
        // The press that chose done is not read again by this screen.
        p->step = 1;
        return 1;
    }
    tpMenuBlink(&p->menu);
    // Going back is possible only in TP_STATE_SCREENS. In any other state the press is ignored and
    // the side stays done.
    if (g_tpSession.state == TP_STATE_SCREENS && (tpInputPressed(p->port) & TP_BTN_BACK)) {
        tpCue(TP_CUE_CANCEL);
        tpScreenSet(p, presetSession(p) ? SCREEN_PORTS : SCREEN_TOP);
        return 0;
    }
    return 1;
}

int32_t tpScreenPlanLoaded(TeamPlan *p)
{
    if (p->step == 0) {
        tpMenuSetMessage(&p->menu, nullptr, tpMsgText(0x3F0013), 1);
        p->frames = 0;
        p->step = 1;
        return 0;
    }
    // The opening call does not count. At 60 frames the sixtieth call after it moves on, and any
    // button press does so earlier.
    int32_t limit = sysGetFrameRateMode() == 1 ? FRAMES_50HZ : FRAMES_60HZ;
    bool pressed = tpInputPressed(p->port) != 0;
    if (pressed)
        tpCue(TP_CUE_DECIDE);
    if (pressed || ++p->frames >= limit)
        tpScreenSet(p, SCREEN_TOP);
    return 0;
}

int32_t tpScreenShortSquad(TeamPlan *p)
{
    if (p->step == 0) {
        int16_t at[2];
        tpCentrePlace(p, at);
        const float rect[4] = {float(at[0]), float(at[1]), 164, 204};
        tpNoticeOpenCentred(&p->dialog, rect, tpMsgText(0x10C0005), TP_DEPTH);
        p->step = 1;
        return 0;
    }
    // Any result but decide keeps the notice open, so this screen has no way back.
    if (tpNoticeWaitInput(&p->dialog, p->port) != TP_RES_DECIDE)
        return 0;
    tpDialogClose(&p->dialog);
    p->menuCursor[0] = 1;
    tpScreenSet(p, SCREEN_TOP);
    return 0;
}

int32_t tpScreenPortBindingIntro(TeamPlan *p)
{
    if (p->step == 0) {
        float at[2];
        noticePlace(p, at);
        const float rect[4] = {at[0], at[1] - 20, 160, 253};
        tpNoticeOpenCentred(&p->dialog, rect, tpMsgText(0x10C0006), TP_DEPTH);
        p->step = 1;
        return 0;
    }
    if (tpNoticeWaitInput(&p->dialog, p->port) == TP_RES_DECIDE) {
        tpDialogClose(&p->dialog);
        tpScreenSet(p, SCREEN_PORTS);
    }
    return 0;
}

// Step 1 picks a player who holds a port, step 2 the player who takes it over. Returns 1 only when
// the side backs out of step 1.
int32_t tpScreenPortBinding(TeamPlan *p)
{
    if (p->step == 0) {
        p->pickedPlayer = p->pickedPort = 0;
        tpPlayerDataOpen(p, 0, 0);
        tpMenuClearTexts(&p->menu);
        // The ports mode returns before tpPanelsEditMode reaches tpPlayerDataClose, so the panel
        // opened above stays up.
        tpPanelsEditMode(p, TP_PANELS_PORTS);
        tpFieldSetMode(&p->board, 0);
        p->step = 1;
        return 0;
    }
    int32_t r = tpListPortInput(&p->list, p->port);
    int32_t row = p->list.takerRow;
    uint8_t si = row >= 0 && row < TP_SQUAD ? p->work.match.body.lineup[row] : uint8_t(TP_NONE);
    if (p->step == 1) {
        if (r == TP_RES_BACK) {
            tpPanelsEditMode(p, TP_PANELS_NORMAL);
            tpScreenSet(p, 0);
            return 1;
        }
        if (r != TP_RES_DECIDE)
            return 0;
        // Only a player with a port can be picked first, because step 2 needs a port to hand over.
        int32_t port = portOf(p, si);
        if (port < 0) {
            tpCue(TP_CUE_REFUSE);
            return 0;
        }
        p->pickedPort = uint8_t(port);
        p->pickedPlayer = si;
        tpListPortLabel(&p->list, row, port);
        p->step = 2;
        return 0;
    }
    if (r == TP_RES_DECIDE) {
        // The taker's old port goes to the picked player before the taker gets the picked port.
        // With port 0 on 5 and port 1 on 7, picking 5 and then 7 swaps them. In the reverse order
        // this loop would overwrite the new binding. A taker without a port matches nothing here,
        // and the picked player ends up with none.
        for (uint8_t &bound : p->work.match.portPlayer)
            if (bound == si)
                bound = p->pickedPlayer;
        p->work.match.portPlayer[p->pickedPort] = si;
        tpListPortLabelClear(&p->list);
        tpPanelsReload(p);
        p->step = 1;
    } else if (r == TP_RES_BACK) {
        tpListPortLabelClear(&p->list);
        p->step = 1;
    }
    return 0;
}
