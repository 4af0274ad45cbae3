// Frame job list: start-up order, clamping, order of adding, removal and the
// pool limit.
#include "core/framejob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Records the names of frame jobs as they run and compares the sequence with the expected one. The
// fixture installs hooks that write to g_log, rebuilds the job list before each test and clears
// the log; runOnce then performs one frame, and jobsOnce strips the fixed steps around the jobs.
// Tests add or remove small logging jobs and read the order, the list nodes or the counts. The
// numbers build on each other: 25 start-up jobs and 5 placeholders make 30 nodes, and 18 more can
// be added.
std::vector<std::string> g_log;

void logJob(const char *name) { g_log.push_back(name); }

FrameJobHooks recordingHooks()
{
    FrameJobHooks h = {};
// The start-up list expands this once per job, so a job added to that list is recorded here too,
// under its own name. The four hooks set by hand below are fixed steps outside the list.
#define RECORD(name, priority, flags) h.name = [] { logJob(#name); };
    FRAMEJOB_STARTUP_LIST(RECORD)
#undef RECORD
    h.camFrameUpdate = [] { logJob("camFrameUpdate"); };
    h.mdlSetFullScreenRect = [] { logJob("mdlSetFullScreenRect"); };
    h.edtFrameHook = [] { logJob("edtFrameHook"); };
    h.gfxClearColorApply = [] { logJob("gfxClearColorApply"); };
    return h;
}

void jobA() { logJob("A"); }
void jobB() { logJob("B"); }
void jobC() { logJob("C"); }

class FrameJobs : public ::testing::Test {
protected:
    void SetUp() override
    {
        FrameJobHooks h = recordingHooks();
        sysFrameJobsSetHooks(&h);
        sysFrameJobsSetEditHook(0);
        sysFrameJobsInit();
        g_log.clear();
    }
    void TearDown() override { sysFrameJobsSetHooks(nullptr); }

    static std::vector<std::string> runOnce()
    {
        g_log.clear();
        sysFrameJobsRun();
        return g_log;
    }
    // The jobs alone, without the fixed steps around them.
    static std::vector<std::string> jobsOnce()
    {
        // The cut assumes two fixed steps at either end, which holds while the edit hook is 0, as
        // SetUp leaves it.
        std::vector<std::string> all = runOnce();
        return std::vector<std::string>(all.begin() + 2, all.end() - 2);
    }
};

}  // namespace

TEST_F(FrameJobs, StartupJobsRunInTheirOrderBetweenTheFixedSteps)
{
    const std::vector<std::string> expected = {
        "camFrameUpdate", "mdlSetFullScreenRect",
        "gfxRenderBeginJob", "objFrameJob", "objDrawPass1", "uiUpdateRunAll", "mdlBallModelJob",
        "mdlMatchModelPrepJob", "mdlProjectJob", "mdlListUpdateJob", "mdlDrawPass0Job", "mdlActorBoneJob",
        "mdlActorHeightJob", "mdlEffectsJob", "mtTrailUpdateJob", "objDrawPass2", "uiDrawQueueFlush2",
        "mdlDrawPass12Job", "objDrawPass3", "mtTrailDrawJob", "uiDrawQueueFlush0", "gfxFadeStep",
        "gfxRenderEndJob", "camApplyDepthEffect", "uiDrawQueueFlush3", "gfxFramePhasesJob", "uiDrawQueueFlush1",
        "mdlSetFullScreenRect", "gfxClearColorApply"};
    EXPECT_EQ(runOnce(), expected);

    // Placeholders bracket the start-up jobs: 3 at priority 0, 2 at 47.
    std::vector<int> priorities;
    // The list is a ring closed by the sentinel, so a walk starts after it and stops on reaching
    // it again.
    for (FrameJob *n = sysFrameJobSentinel()->next; n != sysFrameJobSentinel(); n = n->next)
        priorities.push_back(n->priority);
    // 25 start-up jobs and 5 placeholders; the placeholders log nothing and so are absent from the
    // run above.
    ASSERT_EQ(priorities.size(), 30u);
    EXPECT_EQ(std::vector<int>(priorities.begin(), priorities.begin() + 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(std::vector<int>(priorities.end() - 2, priorities.end()), (std::vector<int>{47, 47}));

    sysFrameJobsSetEditHook(1);
    std::vector<std::string> withEdit = runOnce();
    EXPECT_EQ(withEdit[withEdit.size() - 2], "edtFrameHook");
}

TEST_F(FrameJobs, PrioritiesClampAndEqualOnesKeepTheOrderOfAdding)
{
    FrameJob *low = sysFrameJobAdd(jobA, 0);
    FrameJob *high = sysFrameJobAdd(jobB, 200);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    // Added jobs are held to 3..44, so 0 becomes 3 and 200 becomes 44, which keeps them between
    // the placeholders at 0 and 47.
    EXPECT_EQ(low->priority, 3);
    EXPECT_EQ(high->priority, 44);
    EXPECT_EQ(low->flags, 1);
    std::vector<std::string> jobs = jobsOnce();
    EXPECT_EQ(jobs[0], "gfxRenderBeginJob");
    EXPECT_EQ(jobs[1], "A");  // after the start-up job of priority 3
    EXPECT_EQ(jobs.back(), "B");

    // Starts again from the start-up jobs alone, without A and B.
    sysFrameJobsInit();
    sysFrameJobAddEx(jobC, 10, 7);
    sysFrameJobAdd(jobA, 10);
    jobs = jobsOnce();
    auto at = std::find(jobs.begin(), jobs.end(), "mdlListUpdateJob");
    ASSERT_NE(at, jobs.end());
    EXPECT_EQ(std::vector<std::string>(at, at + 4),
              (std::vector<std::string>{"mdlListUpdateJob", "C", "A", "mdlDrawPass0Job"}));
    EXPECT_EQ(sysFrameJobAdd(nullptr, 10), nullptr);
}

TEST_F(FrameJobs, RemovalTakesTheFirstAndFreesItsNode)
{
    // Three results to tell apart: the sentinel when the job is not listed, the removed node when
    // it is, and null for a null function.
    EXPECT_EQ(sysFrameJobRemove(jobA), sysFrameJobSentinel());  // not listed: no change
    EXPECT_EQ(jobsOnce().size(), 25u);

    FrameJob *first = sysFrameJobAdd(jobA, 20);
    sysFrameJobAdd(jobB, 20);
    FrameJob *second = sysFrameJobAdd(jobA, 30);
    EXPECT_EQ(sysFrameJobRemove(jobA), first);
    EXPECT_EQ(first->function, nullptr);
    std::vector<std::string> jobs = jobsOnce();
    EXPECT_EQ(std::count(jobs.begin(), jobs.end(), "A"), 1);
    // Shows which A went: had the one at priority 30 been removed, the remaining A would run
    // before B.
    EXPECT_LT(std::find(jobs.begin(), jobs.end(), "B"), std::find(jobs.begin(), jobs.end(), "A"));
    EXPECT_EQ(sysFrameJobAdd(jobC, 5), first) << "the freed node is reused";
    EXPECT_EQ(sysFrameJobRemove(jobA), second);
    EXPECT_EQ(sysFrameJobRemove(nullptr), nullptr);
}

TEST_F(FrameJobs, PoolTakesEighteenAddedJobsAndRefusesMore)
{
    for (int i = 0; i < 18; i++)
        ASSERT_NE(sysFrameJobAdd(jobA, 10), nullptr) << i;
    // The 30 start-up nodes and these 18 use up the pool; the refused job must not reach the list
    // either.
    EXPECT_EQ(sysFrameJobAdd(jobB, 10), nullptr);
    std::vector<std::string> jobs = jobsOnce();
    EXPECT_EQ(std::count(jobs.begin(), jobs.end(), "A"), 18);
    EXPECT_EQ(std::count(jobs.begin(), jobs.end(), "B"), 0);
}

namespace {
void selfRemover()
{
    logJob("self");
    // The walk is standing on this very node, so its way onward has to survive the removal until
    // the job returns.
    sysFrameJobRemove(selfRemover);
    sysFrameJobRemove(jobC);  // a later job, removed before its turn
}
}  // namespace

// A job that removes itself (and a later job) while the list runs leaves the
// walk intact: every other job still runs once.
TEST_F(FrameJobs, RemovalDuringTheRunDoesNotDerailIt)
{
    sysFrameJobAdd(selfRemover, 10);
    sysFrameJobAdd(jobA, 10);
    sysFrameJobAdd(jobC, 12);
    std::vector<std::string> jobs = jobsOnce();
    EXPECT_EQ(jobs.size(), 27u);  // 25 + self + A
    EXPECT_EQ(std::count(jobs.begin(), jobs.end(), "self"), 1);
    EXPECT_EQ(std::count(jobs.begin(), jobs.end(), "A"), 1);
    // C was still listed when the run began, so the walk has to notice a removal made during the
    // same run.
    EXPECT_EQ(std::count(jobs.begin(), jobs.end(), "C"), 0);
    EXPECT_EQ(jobs.back(), "uiDrawQueueFlush1");

    jobs = jobsOnce();
    EXPECT_EQ(jobs.size(), 26u);
    EXPECT_EQ(std::count(jobs.begin(), jobs.end(), "self"), 0);
    // Both nodes were returned to the pool after the run.
    int used = 0;
    for (FrameJob *n = sysFrameJobSentinel()->next; n != sysFrameJobSentinel(); n = n->next)
        used++;
    // The 30 start-up nodes and A; nodes merely marked as removed would make it 33.
    EXPECT_EQ(used, 31);
}
