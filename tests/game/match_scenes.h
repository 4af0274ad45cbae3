// What each costed match frame showed and where its draws came from: the
// camera's mode and kind, the match's phase, and the draws and state
// changes of every start-up frame job (the rest, the mode's own jobs and
// the overlays, in one last slot), optionally with the fragments written,
// over the frame and by job (occlusion queries round each job and each
// stretch between them: they make the rasteriser count, so the cost
// figures of such a run read a little high).  The breakdown groups
// the frames by scene and says which scenes the slowest 1 % come from.
#pragma once

#include "core/framejob.h"
#include "gd/gl.h"

#include <cstdint>
#include <vector>

enum { SCENE_JOB_SLOTS = 26 };   // the 25 start-up jobs, then the rest

struct FrameCost {
    double cpu, sim, draw, driver;
    double draws, states, triangles, fill;
    uint8_t camMode, camKind, phase;
    uint16_t jobDraws[SCENE_JOB_SLOTS], jobStates[SCENE_JOB_SLOTS];
    uint32_t jobFill[SCENE_JOB_SLOTS];
};

// The GL state changes the device counts: programs, textures, blending,
// framebuffers and attachments.
uint32_t glStateChanges(const GdGlStats &g);
// The value below which the share q of the values lie.
double frameQuantile(std::vector<double> v, double q);

// Wraps the frame list's start-up jobs to count their draws.
void sceneJobsInstall(bool countFill);
void sceneJobsRemove();
// At the frame's start (before its jobs) and before its present.
void sceneFrameBegin();
void sceneFrameEnd();
// After the present, with f's draws and states set: fills in the scene,
// the counts by job and the fill of the frame just ended, whole and by job
// (a fill run waits here for the rasteriser), and starts the next frame's
// counts from zero.
void sceneFrameTake(FrameCost *f);
// Prints the breakdown by scene and the worst 1 %'s draws (and, when
// counted, fill) by job.
void sceneReport(const std::vector<FrameCost> &frames);
