// Frame job list.
#include "core/framejob.h"

#include <cstring>

// Keeps a fixed pool of nodes in a circular list around a sentinel, sorted by priority, and calls
// the listed functions once per run between a few frame hooks. A node is free exactly when its
// function is null: inserting takes the first free one and unlinking zeroes it. sysFrameJobsInit
// wipes the pool, so it has to come before modes add their jobs. While a run is under way a
// removal only marks its node, and a sweep after the walk unlinks the marked ones.
static FrameJob s_pool[FRAME_JOB_POOL];
// Linked to itself from the start, so a walk over an empty list ends at once and linking needs no
// null or end cases.
static FrameJob s_sentinel = {&s_sentinel, &s_sentinel, nullptr, 0, 0, 0, 0};
static FrameJobHooks s_hooks;
static uint8_t s_editHook;
static bool s_running;
static bool s_pendingRemovals;

static void frameJobPlaceholder(void) {}

// One trampoline per start-up job, so each row has a function of its own and
// the owner can be wired (or re-wired) at any time through the hooks.
#define FRAMEJOB_TRAMPOLINE(name, priority, flags) \
    static void frameJob_##name(void)               \
    {                                               \
        if (s_hooks.name)                           \
            s_hooks.name();                         \
    }
FRAMEJOB_STARTUP_LIST(FRAMEJOB_TRAMPOLINE)
#undef FRAMEJOB_TRAMPOLINE

struct FrameJobRow {
    FrameJobFn function;
    uint8_t priority;
    uint8_t flags;
};

// Priorities 0 and 47 lie outside the 3..44 that sysFrameJobAddEx allows, so jobs added through it
// stay between these rows.
static const FrameJobRow k_placeholders[] = {
    {frameJobPlaceholder, 0, 1}, {frameJobPlaceholder, 0, 1}, {frameJobPlaceholder, 0, 1},
    {frameJobPlaceholder, 47, 1}, {frameJobPlaceholder, 47, 1},
};

static const FrameJobRow k_startupJobs[] = {
#define FRAMEJOB_ROW(name, priority, flags) {frameJob_##name, priority, flags},
    FRAMEJOB_STARTUP_LIST(FRAMEJOB_ROW)
#undef FRAMEJOB_ROW
};
static_assert(sizeof k_startupJobs / sizeof k_startupJobs[0] == 25);

// Copies the table, so the caller's may go afterwards; the trampolines read the copy at call time.
void sysFrameJobsSetHooks(const FrameJobHooks *hooks) { s_hooks = hooks ? *hooks : FrameJobHooks{}; }
const FrameJobHooks *sysFrameJobsHooks(void) { return &s_hooks; }

void sysFrameJobsSetEditHook(uint8_t on) { s_editHook = on; }

FrameJob *sysFrameJobSentinel(void) { return &s_sentinel; }

// Takes the first free node and links it before the first node of greater
// priority, so equal priorities keep the order of adding.
static FrameJob *frameJobInsert(FrameJobFn function, uint8_t priority, uint8_t flags)
{
    FrameJob *node = nullptr;
    // A node marked removed still has its function, so it is not reused before the sweep.
    for (FrameJob &candidate : s_pool)
        if (!candidate.function) {
            node = &candidate;
            break;
        }
    if (!node)
        return nullptr;  // full: refused rather than overwriting a live job
    node->function = function;
    node->priority = priority;
    node->flags = flags;
    node->removed = 0;
    FrameJob *at = s_sentinel.next;
    // Adding priority 10 to 0, 10, 24, 47 passes the equal 10 and stops at 24.
    while (at != &s_sentinel && at->priority <= priority)
        at = at->next;
    node->next = at;
    node->previous = at->previous;
    at->previous->next = node;
    at->previous = node;
    return node;
}

static void frameJobUnlink(FrameJob *node)
{
    node->previous->next = node->next;
    node->next->previous = node->previous;
    std::memset(node, 0, sizeof *node);
}

void sysFrameJobsInit(void)
{
    std::memset(s_pool, 0, sizeof s_pool);
    s_sentinel.previous = s_sentinel.next = &s_sentinel;
    s_pendingRemovals = false;
    for (const FrameJobRow &row : k_placeholders)
        frameJobInsert(row.function, row.priority, row.flags);
    for (const FrameJobRow &row : k_startupJobs)
        sysFrameJobAddEx(row.function, row.priority, row.flags);
}

FrameJob *sysFrameJobAddEx(FrameJobFn function, uint8_t priority, uint8_t flags)
{
    if (!function)
        return nullptr;
    if (priority > FRAME_JOB_PRIORITY_MAX)
        priority = FRAME_JOB_PRIORITY_MAX;
    if (priority < FRAME_JOB_PRIORITY_MIN)
        priority = FRAME_JOB_PRIORITY_MIN;
    return frameJobInsert(function, priority, flags);
}

FrameJob *sysFrameJobAdd(FrameJobFn function, uint8_t priority) { return sysFrameJobAddEx(function, priority, 1); }

FrameJob *sysFrameJobRemove(FrameJobFn function)
{
    if (!function)
        return nullptr;
    for (FrameJob *node = s_sentinel.next; node != &s_sentinel; node = node->next) {
        // Skipping marked nodes lets a second removal in the same run reach a duplicate entry of
        // the function.
        if (node->function != function || node->removed)
            continue;
        if (s_running) {
            // The run holds a pointer into the list: unlink after it.
            node->removed = 1;
            s_pendingRemovals = true;
        } else {
            frameJobUnlink(node);
        }
        return node;
    }
    return &s_sentinel;
}

static inline void frameHook(FrameJobFn fn)
{
    if (fn)
        fn();
}

void sysFrameJobsRun(void)
{
    frameHook(s_hooks.camFrameUpdate);
    frameHook(s_hooks.mdlSetFullScreenRect);
    s_running = true;
    for (FrameJob *node = s_sentinel.next; node != &s_sentinel;) {
        // A job added between the running node and this saved one waits for the next frame; one
        // sorted after the saved node still runs in this frame.
        FrameJob *next = node->next;  // read before the call
        if (!node->removed)
            node->function();
        node = next;
    }
    s_running = false;
    if (s_pendingRemovals) {
        s_pendingRemovals = false;
        // Walks the pool, not the list, since unlinking zeroes the node's own links.
        for (FrameJob &node : s_pool)
            if (node.function && node.removed)
                frameJobUnlink(&node);
    }
    frameHook(s_hooks.mdlSetFullScreenRect);
    if (s_editHook)
        frameHook(s_hooks.edtFrameHook);
    frameHook(s_hooks.gfxClearColorApply);
}
