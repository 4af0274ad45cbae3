// What the set-up screens (match settings, controller set-up and the
// points award) need from subsystems that are not in the tree yet.  feSetupHooksReset puts back the stand-ins, each named with
// its subsystem on the game's stand-in list.
#pragma once

#include <cstdint>

struct FeSetupHooks {
    // Match flow: selects the match ball 0-6 and stores it in the fixture.
    void (*setBallKind)(int32_t ball);
    // Career engine: teams played by humans; the competition kind.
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
};
extern FeSetupHooks g_feSetupHooks;
void feSetupHooksReset();
