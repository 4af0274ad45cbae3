// The team-select grid's input: one side after the other with the current
// controller, each side with its own controller, the held random button
// that runs the cursor over random teams, and the sides' steps.
#include "prg/frontend/fe_grid.h"

#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "input/pad.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    // These are bit numbers for redraw(), not masks: sides 0 and 1 take bits 2 and 3 for the
    // cursor and bits 4 and 5 for the decided state.
    REDRAW_CURSOR = 2,            // + side
    REDRAW_DECIDED = 4,           // + side
    HUMANS_BOTH = 3,
    SUB_SIDE0 = 0,
    SUB_SIDE1 = 1,
    PICK_IDLE = 0,
    PICK_HELD = 1,
    PICK_ENDED = 2,
};

// Progress kept between calls, indexed by side. pickController holds the controllers latched when
// a random pick starts, so the release is judged on those; sideStep is 1 while that side's pick
// runs and 0 for normal input.
struct GridInputState {
    int32_t pickState[2];
    int32_t pickController[2];
    int32_t sideStep[2];
};
GridInputState s_input;

bool networkActive() { return g_padNetHooks.isActive && g_padNetHooks.isActive(); }

void redraw(int32_t bit) { g_feRedrawBits = feAddBits(g_feRedrawBits, 1u << bit); }

int16_t &subState(int32_t panel) { return g_fePanels[panel].state[FE_PANEL_STATE_WORDS - 1]; }

int32_t controllerOf(int32_t side)
{
    return (side == 0 ? g_feInput.controller : g_feInput.otherController) % FE_CONTROLLERS;
}

bool bothDecided() { return g_feGridSide[0].decided && g_feGridSide[1].decided; }

// A decided side's cursor stays put. undecide() relies on that, as it clears the mark of the cell
// the cursor stands on.
void moveUnlessDecided(int32_t side, int32_t code)
{
    FeGridSide &s = g_feGridSide[side];
    if (code && !s.decided)
        s.cursor = feGridMoveCursor(code, s.cursor, side);
}

void decide(int32_t side)
{
    FeGridSide &s = g_feGridSide[side];
    sndPlay(SD_DECIDE);
    g_feGrid[side][s.cursor].mark = 1;
    s.decided = 1;
    redraw(REDRAW_DECIDED + side);
}

void undecide(int32_t side)
{
    FeGridSide &s = g_feGridSide[side];
    g_feGrid[side][s.cursor].mark = 0;
    feKitPreviewFlagClear(side);
    s.decided = 0;
    redraw(REDRAW_DECIDED + side);
}

}  // namespace

// One controller serves both sides in turn. Returns 1 only when cancel comes in side 0's turn,
// otherwise 0; every other change of turn goes through the panel's sub-state.
int32_t feGridInput(int32_t panel, int32_t side)
{
    side &= 1;
    int32_t c = g_feInput.controller % FE_CONTROLLERS;
    FeGridSide &s = g_feGridSide[side];
    moveUnlessDecided(side, g_feInput.listMove[c]);
    int32_t action = g_feInput.action[c];
    if (action == FE_ACT_DECIDE && !s.decided) {
        decide(side);
        if (bothDecided()) {
            subState(panel) = FE_TEAM_SELECT_DONE;
        } else if (subState(panel) == SUB_SIDE0) {
            feGridShowSide1(1);
            subState(panel) = SUB_SIDE1;
        }
    } else if (action == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        g_feGrid[0][g_feGridSide[0].cursor].mark = 0;
        feKitPreviewFlagClear(0);
        // Both flags fall, so a cancel in side 1's turn also reopens side 0's choice and hands the
        // turn back to it.
        g_feGridSide[0].decided = g_feGridSide[1].decided = 0;
        redraw(REDRAW_DECIDED);
        redraw(REDRAW_DECIDED + 1);
        if (subState(panel) == SUB_SIDE0)
            return 1;
        if (subState(panel) == SUB_SIDE1) {
            feGridShowSide1(0);
            subState(panel) = SUB_SIDE0;
        }
    } else if ((action == FE_ACT_CATEGORY_DOWN || action == FE_ACT_CATEGORY_UP) && !s.decided) {
        feGridChangeCategory(side, action);
    } else if (action == FE_ACT_RANDOM_HELD && !s.decided) {
        subState(panel) = FE_TEAM_SELECT_RANDOM;
    }
    return 0;
}

// Returns 0 to go on, 1 to leave the panel, 2 to start a random pick, which feGridSideStep then
// runs. Cancel first takes back the side's own decision; only an undecided side 0 can leave, and
// on the network it gets the error sound instead.
int32_t feGridInputOwn(int32_t panel, int32_t side)
{
    side &= 1;
    int32_t c = controllerOf(side);
    FeGridSide &s = g_feGridSide[side];
    moveUnlessDecided(side, g_feInput.listMove[c]);
    switch (g_feInput.action[c]) {
    case FE_ACT_DECIDE:
        if (s.decided)
            sndPlay(SD_ERROR);
        else
            decide(side);
        return 0;
    case FE_ACT_CANCEL:
        if (s.decided) {
            sndPlay(SD_CANCEL);
            undecide(side);
        } else if (side == 0 && subState(panel) == FE_TEAM_SELECT_BOTH) {
            if (networkActive()) {
                sndPlay(SD_ERROR);
            } else {
                sndPlay(SD_CANCEL);
                return 1;
            }
        }
        return 0;
    case FE_ACT_RANDOM:
        return s.decided ? 0 : 2;
    case FE_ACT_CATEGORY_DOWN:
    case FE_ACT_CATEGORY_UP:
        if (!s.decided)
            feGridChangeCategory(side, g_feInput.action[c]);
        return 0;
    default:
        return 0;
    }
}

// Returns 1 to leave and 2 once both sides have decided. While a pick runs feGridInputOwn is not
// called, so the side can neither decide nor cancel until the pick ends.
int32_t feGridSideStep(int32_t panel, int32_t side)
{
    side &= 1;
    int32_t &st = s_input.sideStep[side];
    if (st == 0) {
        int32_t r = feGridInputOwn(panel, side);
        if (r == 2)
            st = 1;
        else if (r == 1)
            return 1;
    } else if (feGridRandomPick(side)) {
        st = 0;
        if (bothDecided())
            return 2;
    }
    return !networkActive() && bothDecided() ? 2 : 0;
}

// The first call only latches the controllers. Each later call draws a cell while the button is
// held, the call that sees it released draws nothing, and the one after that returns 1 and goes
// back to idle.
int32_t feGridRandomPick(int32_t index)
{
    index &= 1;
    int32_t &state = s_input.pickState[index];
    switch (state) {
    case PICK_IDLE:
        s_input.pickController[0] = g_feInput.controller % FE_CONTROLLERS;
        s_input.pickController[1] =
            (matchState.humanSides == HUMANS_BOTH ? g_feInput.otherController : g_feInput.controller) % FE_CONTROLLERS;
        state = PICK_HELD;
        return 0;
    case PICK_HELD: {
        if (g_feInput.action[s_input.pickController[index]] != FE_ACT_RANDOM_HELD) {
            state = PICK_ENDED;
            return 0;
        }
        int32_t other = 1 - index;
        // With both picks held, only side 0 sounds.
        if (index == 0 || s_input.pickState[0] != PICK_HELD)
            sndPlay(SD_SELECT_01);
        int32_t cell = feGridRandomCell(index);
        // Draws again while the cell equals the decided other side's cursor. The limit of 65 x
        // 1000 = 65000 draws ends the loop when no other cell turns up; the last draw is then
        // kept.
        for (int32_t n = 0; n < FE_GRID_CELLS * 1000 && g_feGridSide[other].decided && cell == g_feGridSide[other].cursor; n++)
            cell = feGridRandomCell(index);
        g_feGridSide[index].cursor = cell;
        redraw(REDRAW_CURSOR + index);
        return 0;
    }
    default:
        state = PICK_IDLE;
        return 1;
    }
}

void feGridRandomDone(int32_t panel)
{
    // Side 0 picks until it has decided, then side 1; when the pick ends, the sub-state returns to
    // that same side's turn.
    int32_t i = g_feGridSide[0].decided ? 1 : 0;
    if (feGridRandomPick(i))
        subState(panel) = int16_t(g_feGridSide[0].decided ? SUB_SIDE1 : SUB_SIDE0);
}

void feGridInputReset() { s_input = GridInputState{}; }
