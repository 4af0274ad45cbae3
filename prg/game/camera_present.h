// The camera's place in the game: its start-up steps, its two frame jobs,
// its renderer table on the graphics engine, the view the model layer
// culls with, and the director's entries of the match's services.
#pragma once

struct SysStartupSteps;
struct FrameJobHooks;

void gameCameraWire(SysStartupSteps &s, FrameJobHooks &jobs);
// The director's entries of the match's services (after the match's own
// tables are set).
void gameCameraServicesWire();
