// Panel 2, the team select: each human side picks its team on the grid,
// one after the other with the current controller or both at once with
// their own controllers, the team's name and ratings following the
// cursor; on closing the teams go into the fixture, with a stored team's
// pending load and the clash-free kits of the pair.
#include "prg/frontend/fe_grid.h"

#include "prg/data/fixture.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_ratings.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/model/mdl_tex.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/team/kit_kit.h"
#include "fs/loader.h"
#include "input/pad.h"

namespace {

enum : int32_t {
    PANEL = FE_PANEL_TEAM_SELECT,
    TITLE = 0x12c0054,
    HELP_GRID = 3,
    HELP_NETWORK = 16,
    BACKGROUND_MAIN = 1,
    HUMANS_BOTH = 3,
    REDRAW_HALF0 = 1,
    REDRAW_HALF1 = 2,
    REDRAW_CURSOR0 = 4,
    REDRAW_CURSOR1 = 8,
    REDRAW_CATEGORY0 = 16,
    REDRAW_CATEGORY1 = 32,
    REDRAW_BOTH = 64,
    PICTURE_BACK = 20169,
    MAIN_ITEM_COMPETITION = 6,
    // Save-data loads of stored teams (user teams 289 and 290).
    OP_BOTH = 33,
    OP_HOME_AWAY_NATION = 34,
    OP_HOME_AWAY_CLUB = 35,
    OP_AWAY_HOME_CLUB = 36,
    OP_AWAY_HOME_NATION = 37,
    OP_TRAINING = 38,
};

struct TeamSelect {
    // 0 set up, 1 opening, 2 choosing, 3 closing, 4 hand back the result, 5 return from a later
    // screen.
    int32_t runStep;
    int32_t closeStep;            // 0 first call, 1 covering
    int32_t releaseHandle;        // the session's callback of this panel
};
TeamSelect s_ts;

// A hook that is not installed counts as no network.
bool networkActive() { return g_padNetHooks.isActive && g_padNetHooks.isActive(); }
bool training() { return gameSettings.matchType == FE_MATCH_TYPE_TRAINING; }

// The panel's last state word: 0 or 1 is the side choosing alone, other values are the
// FE_TEAM_SELECT_ states that tsRun branches on.
int16_t &subState() { return g_fePanels[PANEL].state[FE_PANEL_STATE_WORDS - 1]; }

void redraw(uint32_t mask) { g_feRedrawBits = feAddBits(g_feRedrawBits, mask); }

// Side 0 chooses first: side 1's half waits hidden.
void startSide0()
{
    feGridShowSide1(0);
    feGridShowCursor(0, 1);
}

// A side's cursor on its fixture team, in that team's category.
void sideFromFixture(int32_t side)
{
    FeGridSide &s = g_feGridSide[side];
    int32_t team = matchSetup.teamId[side];
    s.category = int16_t(feGridCategoryOf(team));
    feGridFill(side, s.category);
    int32_t cell = feGridCellOf(side, team);
    s.cursor = cell < 0 ? 0 : cell;
}

// The preview of a decided side's team in the side's preview slot.
void previewSlot(int32_t side, int32_t team)
{
    gameSettings.kitChoice[side] = 0;
    if (!feKitPreviewTeam(side, team, 1))
        return;
    gameSettings.kitChoice[side] = 1;
    uiKitSetupTeam(side);
    mdlAcquireKitTexture(feKitPreviewModel(side));
}

int32_t pendingSaveOp(int32_t home, int32_t away)
{
    if (home == FE_TEAM_STORED) {
        // Training must be tested before the pair: closeFirst gives both sides the home team
        // there, so a stored team would otherwise come out as OP_BOTH.
        if (training())
            return OP_TRAINING;
        if (away == FE_TEAM_STORED)
            return OP_BOTH;
        // The operation depends on the opponent's grid category. A stored home team against a side
        // in category 1 gives 34, against one in any other category 35.
        return g_feGridSide[1].category != 1 ? OP_HOME_AWAY_CLUB : OP_HOME_AWAY_NATION;
    }
    if (away == FE_TEAM_STORED) {
        if (training())
            return OP_TRAINING;
        return g_feGridSide[0].category == 1 ? OP_AWAY_HOME_NATION : OP_AWAY_HOME_CLUB;
    }
    return 0;
}

int32_t closeFirst()
{
    // Over the network the close waits, called again each frame, until the other machine has
    // chosen: the host watches side 1, the guest side 0. Nothing is written to the fixture before
    // that.
    if (networkActive()) {
        int32_t peer = g_padNetHooks.isHost && g_padNetHooks.isHost() ? 1 : 0;
        if (!g_feTeamSelectNet.chosen[peer])
            return 0;
        feGridPlaceCursor(0);
        feGridPlaceCursor(1);
    }
    int32_t home = feGridCursorTeam(0);
    int32_t away = training() ? home : feGridCursorTeam(1);
    matchSetup.teamId[0] = uint16_t(home);
    matchSetup.teamId[1] = uint16_t(away);
    // Worked out while a stored team is still marked FE_TEAM_STORED; the swap to the user team
    // numbers comes further down.
    g_feSaveOp = pendingSaveOp(home, away);
    // Result 1 drops the pending load and releases the match assets instead of previewing, though
    // the teams have already gone into the fixture.
    if (g_fePanelResult == 1) {
        g_feSaveOp = 0;
        feReleaseMatchAssets();
    } else {
        previewSlot(0, home);
        previewSlot(1, away);
        // With the same marker on both sides, the home id is set to 0 just while the home body is
        // previewed, then put back so that feChooseKits sees the marker again.
        if (home == FE_TEAM_STORED && away == FE_TEAM_STORED) {
            matchSetup.teamId[0] = 0;
            feKitPreviewHomeBody();
            matchSetup.teamId[0] = FE_TEAM_STORED;
        }
    }
    feChooseKits();
    // After feChooseKits, the shared marker becomes a separate user team for each side, so two
    // stored teams no longer have the same id.
    if (matchSetup.teamId[0] == FE_TEAM_STORED)
        matchSetup.teamId[0] = FE_USER_TEAM_HOME;
    if (matchSetup.teamId[1] == FE_TEAM_STORED)
        matchSetup.teamId[1] = FE_USER_TEAM_AWAY;
    // From here tsClose skips this function, so the fixture is written once however many frames
    // the cover takes.
    s_ts.closeStep = 1;
    return 0;
}

int32_t tsCreate(int32_t)
{
    feGridClear(0);
    feGridClear(1);
    // In a network game the categories already held in the grid sides are used, not those of the
    // fixture teams.
    if (networkActive()) {
        for (int32_t side = 0; side < 2; side++)
            feGridFill(side, g_feGridSide[side].category);
    } else {
        sideFromFixture(0);
        if (!training())
            sideFromFixture(1);
    }
    feGridBuild();
    feSetHeaderForMode(TITLE);
    feGridEmblems(0);
    if (!training())
        feGridEmblems(1);
    if (networkActive()) {
        // The team select's release now covers the loader's resources;
        // a second create replaces its own callback rather than adding one.
        g_feSetupHooks.netFrameCallbackCancel(g_feTeamSelectNet.loaderCallback);
        g_feTeamSelectNet.loaderCallback = 0;
        g_feSetupHooks.netFrameCallbackCancel(s_ts.releaseHandle);
        s_ts.releaseHandle = g_feSetupHooks.netFrameCallbackAdd(feNetTeamSelectRelease);
        feSetHelpBarKind(HELP_NETWORK);
        feBackgroundSet(BACKGROUND_MAIN);
        g_feTeamSelectNet.lastCategory = g_feTeamSelectNet.lastCursor = g_feTeamSelectNet.lastDecided = -1;
    } else {
        feSetHelpBarKind(HELP_GRID);
    }
    // Each test in tsUpdate also accepts this bit, so the first update draws both halves in full.
    redraw(REDRAW_BOTH);
    return 0;
}

// Refreshes just what the bits ask for, then clears them. A mask of 20 (4 + 16) places side 0's
// cursor, writes its team name and redoes its tints, but leaves the emblems alone.
int32_t tsUpdate(int32_t)
{
    uint32_t bits = g_feRedrawBits;
    if (bits & (REDRAW_BOTH | REDRAW_HALF0))
        feGridEmblems(0);
    if ((bits & (REDRAW_BOTH | REDRAW_HALF1)) && !training())
        feGridEmblems(1);
    for (int32_t side = 0; side < 2; side++) {
        if (bits & ((side ? REDRAW_CURSOR1 : REDRAW_CURSOR0) | REDRAW_BOTH)) {
            feGridPlaceCursor(side);
            feSetTeamNameText(feGridCursorTeam(side), feGridNameText(side));
        }
        if (bits & ((side ? REDRAW_CATEGORY1 : REDRAW_CATEGORY0) | REDRAW_BOTH)) {
            feGridTints(side);
            feGridCategoryTexts();
            feGridPageTexts();
        }
    }
    // A preview starts only with the loader idle and exactly one side decided. Once both have
    // decided, closeFirst previews the pair.
    if (fsLoadAllIdle()) {
        const FeGridSide &a = g_feGridSide[0], &b = g_feGridSide[1];
        if (a.decided && !b.decided)
            previewSlot(0, feGridCursorTeam(0));
        else if (!a.decided && b.decided)
            previewSlot(1, feGridCursorTeam(1));
    }
    for (int32_t side = 0; side < 2; side++)
        feRatingBarsUpdate(side, feGridCursorTeam(side));
    g_feRedrawBits = 0;
    return networkActive() ? 1 : 0;
}

int32_t tsOpening(int32_t) { return uiUncoverScreen() ? 1 : 0; }

// 0 keeps the panel running; 1 or 2 ends it and becomes the panel result that tsClose and the
// caller read.
int32_t tsRun(int32_t panel)
{
    switch (subState()) {
    case 0:
    case 1:
        return feGridInput(panel, subState());
    case FE_TEAM_SELECT_BOTH: {
        if (networkActive())
            return feNetTeamSelectSync();
        // Both sides are stepped before either answer is looked at, so neither loses its input for
        // the frame. A 1 outweighs a 2: home 2 with away 1 leaves with 1.
        int32_t away = feGridSideStep(panel, 1);
        int32_t home = feGridSideStep(panel, 0);
        if (home == 1 || away == 1)
            return 1;
        return home == 2 || away == 2 ? 2 : 0;
    }
    case FE_TEAM_SELECT_RANDOM:
        feGridRandomDone(panel);
        return 0;
    case FE_TEAM_SELECT_DONE:
        return 2;
    default:
        return 0;
    }
}

// The first call settles the teams; later calls poll one cover or fade until it reports done. The
// choice between them must come out the same each frame, so it rests on values settled before the
// covering starts.
int32_t tsClose(int32_t)
{
    if (s_ts.closeStep == 0)
        return closeFirst();
    int32_t covered;
    if (g_feMainMenu.item == MAIN_ITEM_COMPETITION) {
        covered = g_feSaveOp == 0 && g_fePanelResult == 2 && g_feMainMenu.subItem != 0
                      ? uiLoadingEnd(0)
                      : uiCoverScreen(feBackgroundPicture());
    } else if (g_feSaveOp) {
        covered = uiCoverScreen(feBackgroundPicture());
    } else if (g_fePanelResult == 2) {
        // The grid stays behind the kit selection, greyed.
        if (!feGridShow(0))
            return 0;
        // This way out skips feGridFree, so the grid stays built and step 5 of feRunTeamSelect can
        // bring it forward again.
        s_ts.closeStep = 0;
        return 1;
    } else {
        covered = uiCoverScreen(PICTURE_BACK);
    }
    if (!covered)
        return 0;
    // Freed only once the screen is covered, so the grid does not vanish in view.
    feGridFree();
    s_ts.closeStep = 0;
    return 1;
}

}  // namespace

// Filled by position: the closing call stands before the run call, and the order must match
// FePanelOps.
const FePanelOps g_feTeamSelectPanelOps = {tsCreate, tsUpdate, tsOpening, tsClose, tsRun};

// Called every frame; returns 0 while the panel is busy and the panel result when it has closed.
int32_t feRunTeamSelect()
{
    switch (s_ts.runStep) {
    case 0:
        g_feGridSide[0].decided = 0;
        // In training nobody picks for side 1, so it counts as decided from the start.
        g_feGridSide[1].decided = training() ? 1 : 0;
        subState() = int16_t(matchState.humanSides == HUMANS_BOTH ? FE_TEAM_SELECT_BOTH : 0);
        // g_fePanelResult still holds the previous panel's answer here: 2 builds the panel afresh,
        // anything else is taken as coming back to it. Training always builds.
        if (g_fePanelResult == 2 || training()) {
            fePanelCreate(PANEL);
            fePanelUpdate(PANEL);
            if (subState() == 0)
                startSide0();
            s_ts.runStep = 1;
        } else {
            s_ts.runStep = 5;
        }
        return 0;
    case 1:
        fePanelUpdate(PANEL);
        if (fePanelOpening(PANEL) != 0)
            s_ts.runStep = 2;
        return 0;
    case 2: {
        int32_t r = fePanelRun(PANEL);
        if (r == 1 || r == 2) {
            // Stored before the closing step, since closeFirst and tsClose choose their path by
            // it.
            g_fePanelResult = int8_t(r);
            s_ts.runStep = 3;
        }
        fePanelUpdate(PANEL);
        return 0;
    }
    case 3:
        if (fePanelClosing(PANEL) != 0)
            s_ts.runStep = 4;
        return 0;
    case 4:
        // Rewound before returning, so the next call starts a new visit.
        s_ts.runStep = 0;
        return g_fePanelResult;
    // A grid that tsClose freed is created again; one left behind the kit selection is shown
    // again, and this step repeats until feGridShow reports done. Both then go through the opening
    // step.
    default:
        // Back from a later screen: the grid comes forward again.
        if (!feGridBuilt()) {
            fePanelCreate(PANEL);
        } else if (!feGridShow(1)) {
            return 0;
        }
        if (subState() == 0)
            startSide0();
        s_ts.runStep = 1;
        return 0;
    }
}

// Puts the run and close steps back to 0 together with the grid, so the next feRunTeamSelect
// starts from its set-up step.
void feTeamSelectReset()
{
    s_ts = TeamSelect{};
    feGridReset();
}
