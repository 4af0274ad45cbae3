// Frame job list: functions without arguments that the frame body calls once
// per frame in priority order (lower first, equal priorities in order of
// adding).  Filled at start-up from a fixed table; modes add and remove their
// own jobs.  The jobs of the start-up table belong to other subsystems and
// reach the list through FrameJobHooks.
#pragma once

#include <cstdint>

typedef void (*FrameJobFn)(void);

struct FrameJob {
    FrameJob *previous;
    FrameJob *next;
    FrameJobFn function;  // null marks a free node
    uint8_t priority;
    uint8_t flags;        // stored, not read by the run
    uint8_t removed;      // removal asked for during a run; unlinked after it
    uint8_t pad;
};

enum : uint32_t {
    FRAME_JOB_POOL = 48,  // 30 start-up jobs and up to 18 added by modes
    FRAME_JOB_PRIORITY_MIN = 3,
    FRAME_JOB_PRIORITY_MAX = 44,
};

// The start-up jobs in run order: name, priority, flags.
#define FRAMEJOB_STARTUP_LIST(X)       \
    X(gfxRenderBeginJob, 3, 1)         \
    X(objFrameJob, 4, 1)               \
    X(objDrawPass1, 5, 1)              \
    X(uiUpdateRunAll, 6, 1)            \
    X(mdlBallModelJob, 7, 0)           \
    X(mdlMatchModelPrepJob, 8, 0)      \
    X(mdlProjectJob, 9, 0)             \
    X(mdlListUpdateJob, 10, 1)         \
    X(mdlDrawPass0Job, 11, 1)          \
    X(mdlActorBoneJob, 12, 1)          \
    X(mdlActorHeightJob, 13, 1)        \
    X(mdlEffectsJob, 14, 1)            \
    X(mtTrailUpdateJob, 15, 1)         \
    X(objDrawPass2, 16, 1)             \
    X(uiDrawQueueFlush2, 17, 1)        \
    X(mdlDrawPass12Job, 18, 1)         \
    X(objDrawPass3, 19, 1)             \
    X(mtTrailDrawJob, 20, 1)           \
    X(uiDrawQueueFlush0, 21, 1)        \
    X(gfxFadeStep, 22, 1)              \
    X(gfxRenderEndJob, 24, 1)          \
    X(camApplyDepthEffect, 25, 1)      \
    X(uiDrawQueueFlush3, 26, 1)        \
    X(gfxFramePhasesJob, 27, 1)        \
    X(uiDrawQueueFlush1, 28, 1)

// The services of other subsystems that the list calls; an unset entry does
// nothing, so the list runs before its owners exist.
struct FrameJobHooks {
#define FRAMEJOB_HOOK_FIELD(name, priority, flags) FrameJobFn name;
    FRAMEJOB_STARTUP_LIST(FRAMEJOB_HOOK_FIELD)
#undef FRAMEJOB_HOOK_FIELD
    FrameJobFn camFrameUpdate;        // first, before the jobs
    FrameJobFn mdlSetFullScreenRect;  // before and after the jobs
    FrameJobFn edtFrameHook;          // after the jobs, while the edit hook flag is set
    FrameJobFn gfxClearColorApply;    // last
};
void sysFrameJobsSetHooks(const FrameJobHooks *hooks);  // null clears them
const FrameJobHooks *sysFrameJobsHooks(void);            // the table in force
void sysFrameJobsSetEditHook(uint8_t on);              // the edit mode's hook flag

// Empties the list, inserts the five bracketing placeholders and the 25
// start-up jobs.
void sysFrameJobsInit(void);
// Priorities are clamped to 3..44.  A null function does nothing (null
// result); a full pool refuses the job (null result).
FrameJob *sysFrameJobAdd(FrameJobFn function, uint8_t priority);
FrameJob *sysFrameJobAddEx(FrameJobFn function, uint8_t priority, uint8_t flags);
// Takes out the first node holding the function and returns it, or the
// sentinel when it is not listed (null for a null function).  During a run
// the node stops running at once and is unlinked when the run ends.
FrameJob *sysFrameJobRemove(FrameJobFn function);
FrameJob *sysFrameJobSentinel(void);
// Runs the list once: camera update, full-screen model rectangle, every job,
// the rectangle again, the edit hook when flagged, the clear colour.
void sysFrameJobsRun(void);
