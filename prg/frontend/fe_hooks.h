// What the set-up screens (match settings, controller set-up and the
// points award) need from subsystems that are not in the tree yet.  feSetupHooksReset puts back the stand-ins, each named with
// its subsystem on the game's stand-in list.
#pragma once

#include <cstdint>

struct FeSetupHooks {
    // Match flow: selects the match ball 0-6 and stores it in the fixture.
    void (*setBallKind)(int32_t ball);
    // Career engine: teams played by humans; the competition kind (255
    // without a career).
    int32_t (*careerHumanTeams)();
    int32_t (*careerCompetitionKind)();
    // Training mode: its sub-mode, the sub-mode's variant query, and
    // whether sub-mode 0 (the free training match) is on top.
    int32_t (*trainingSubMode)();
    int32_t (*trainingSubModeVariant)();
    int32_t (*trainingSubModeZero)();
    // Network session: the network player's controller port while the
    // network-player flag is set, else 255.
    int32_t (*networkPlayerPort)();
    // Career engine: the career's start choice (0: its own club, team
    // 210, is rated), and competition option bit 12 (the competition keeps
    // its own kits).
    int32_t (*careerStartChoice)();
    int32_t (*careerOptionBit12)();
    // Match presentation: the line-up scene's set-up behind the grid.
    void (*lineupScenesSetup)();
    // Network session: a frame callback of the session (its handle, 0 when
    // none) and its cancel.
    int32_t (*netFrameCallbackAdd)(int32_t (*fn)());
    void (*netFrameCallbackCancel)(int32_t handle);
    // The main menu's two network flows, one frame each (the answer is not
    // read).  Their stand-in shows the "still to come" window and brings the
    // menu back.
    int32_t (*menuNetworkFlowA)();
    int32_t (*menuNetworkFlowB)();
    // The pre-match menu's row hosts, one step a frame, 1 when done: the
    // team-plan session of row 1 (the game runs feVsTeamPlan), and the
    // controller set-up, controller-settings and sound-options hosts of
    // rows 4, 5 and 6 (the pause menu runs the last two too).  Career
    // engine: the user team's plan stored from the match into its
    // competition record (side 1 when the user team is away).
    int32_t (*vsTeamPlan)();
    int32_t (*vsControllerSetupHost)();
    int32_t (*vsControllerSettingsHost)();
    int32_t (*vsSoundOptionsHost)();
    void (*vsStorePlan)(int32_t side);
    // The extras list's screens, one step a frame (the game wires the
    // real ones; until then each answers at once): the trophy room, the credits and the music player answer 1 when they
    // have finished; the save-data step answers 1 (back to the list) or 2
    // (leave the extras).
    int32_t (*extrasTrophyRoom)();
    int32_t (*extrasSaveStep)();
    int32_t (*extrasCredits)();
    int32_t (*extrasMusicPlayer)();
    // Career engine: the league, cup and career settings panels (4, 6 and
    // 5) and the draw (panel 9) of the main menu's competition flows, one
    // step a frame: 0 while they run, then 1 back or 2 forward.  Their
    // stand-in shows the "still to come" window and answers 1.
    int32_t (*leagueSettingsPanel)();
    int32_t (*cupSettingsPanel)();
    int32_t (*careerSettingsPanel)();
    int32_t (*drawPanel)();
    // Career engine: the work record's competition settings reset with the
    // team records of teams 64-201 (`carInitTeamRecord` (id, index)), and
    // competition option bit 10 cleared as the mode-select panel opens.
    void (*competitionSetupReset)();
    void (*competitionBit10Clear)();
    // Edit mode: the club maker of a new career club, 1 when done.
    int32_t (*clubMaker)();
    // Training mode: its settings panel (8) as the panels above, the
    // conditions of the chosen entry, and its sub-mode stack.
    int32_t (*trainingSettingsPanel)();
    void (*trainingConditions)();
    void (*trainingPushSubMode)(int32_t mode, int32_t a, int32_t b, int32_t child);
    void (*trainingPopSubMode)();
    // Career engine, for the competition settings panels: a team record's
    // set-up for a team (`carInitTeamRecord` (team, index)) and the team
    // record i holds (0xffff none); structure entry n's slot count and
    // legs, the structure's slots in use, the flow section's team byte; the
    // first cup round's team count, and its team count and slot list
    // 0..n-1 set; the sum of the team counts of the structure's entries;
    // the current kind's group and family; the pending points award of a
    // class; and the competition mode's screen cover, 1 when covered.
    void (*careerInitTeamRecord)(int32_t team, int32_t index);
    int32_t (*careerTeamOfRecord)(int32_t index);
    void (*careerSetEntrySlotCount)(int32_t entry, int32_t count);
    int32_t (*careerEntrySlotCount)(int32_t entry);
    void (*careerSetEntryLegs)(int32_t entry, int32_t legs);
    int32_t (*careerEntryLegs)(int32_t entry);
    void (*careerSetSlotsInUse)(int32_t slots);
    void (*careerSetFlowTeamByte)(int32_t teams);
    int32_t (*careerFirstRoundTeams)();
    void (*careerSetFirstRound)(int32_t teams);
    int32_t (*careerEntryTeamsSum)();
    int32_t (*careerKindGroup)();
    int32_t (*careerKindFamily)();
    void (*careerSetPendingAward)(int32_t cls);
    int32_t (*careerCoverScreen)();
};
extern FeSetupHooks g_feSetupHooks;
void feSetupHooksReset();
