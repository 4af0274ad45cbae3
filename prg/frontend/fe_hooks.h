// What the set-up screens (match settings, controller set-up, the points
// award and the pre-match team plan) need from subsystems that are not in
// the tree yet.  feSetupHooksReset puts back the stand-ins, each named with
// its subsystem on the game's stand-in list.
#pragma once

#include <cstdint>

struct FeSetupHooks {
    // Match flow: the officials chooser (both team ids, kind, short-list
    // flag, keep-first flag; the referee in and out, then the other three).
    void (*chooseOfficials)(uint16_t home, uint16_t away, int32_t kind, int32_t shortList, int32_t keepFirst,
                            uint8_t officials[4]);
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
    // Team plan: its screens' resources (an area pair), a session begun
    // with flags and a background picture, one frame of it (1 once it has
    // ended), and the plans applied with the session closed.
    void (*teamPlanLoad)(int32_t area0, int32_t area1);
    void (*teamPlanBegin)(int32_t flags, int32_t picture);
    int32_t (*teamPlanRun)();
    void (*teamPlanApplyAndClose)();
};
extern FeSetupHooks g_feSetupHooks;
void feSetupHooksReset();
