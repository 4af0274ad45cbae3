// The command list's team-plan command: the match fades out, the
// team-plan screens run for both sides over the paused match, both plans
// are applied and the match fades back in under the list.
//
// The screens belong to the team plan, a layer above the match flow: the
// game fills the session service below (the runner's matches and the
// tests leave it empty or record it; without it the session ends at once).
#pragma once

#include <cstdint>

struct UiTask;

struct MflTeamPlanSession {
    void    (*loadResources)();           // starts the screens' loads; the runner waits for the loader
    void    (*begin)(uint32_t modeFlags);  // both sides of the match
    int32_t (*run)();                      // one frame; 1 once closed
    void    (*requestClose)();
    void    (*applyAndClose)();            // both plans into the match records
};
void mflTeamPlanSessionSet(const MflTeamPlanSession *session);

enum : uint32_t {
    MFL_TEAMPLAN_KIND_MATCH = 0,
    MFL_TEAMPLAN_KIND_REQUESTED = 1,     // opened while a break was requested
    MFL_TEAMPLAN_KIND_SHARED = 3,        // the training's shared squad
    MFL_TEAMPLAN_NETWORK = 0x40,
};

struct TeamPlanRunner {
    int32_t step;                  // 0-7
    uint32_t modeFlags;
    uint8_t savedScene[2];         // the scene state kept while the match is hidden
    UiTask *task;
};

int32_t mflTeamPlanOpen(int32_t controller, int32_t button, int32_t mode, int32_t id);
// 1 when no runner exists.
int32_t mflTeamPlanIdle();
TeamPlanRunner *mflTeamPlanRunner();
// One frame of the runner: 1 when it has ended.
int32_t mflTeamPlanRunnerStep();
