// UI tasks: stages, self-freeing, list stepping.
#include <string>

#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "tests/ui/ui_fixture.h"

namespace {

std::string g_log;
int g_startResults[8];
int g_startCalls;

int32_t logStart(void *, void *, UiTask *)
{
    g_log += 's';
    return g_startResults[g_startCalls++];
}
int32_t logRun(void *)
{
    g_log += 'r';
    return 1;
}
int32_t logRunForever(void *)
{
    g_log += 'r';
    return 0;
}
int32_t logFinish(void *)
{
    g_log += 'f';
    return 1;
}
int32_t childRun(void *)
{
    g_log += 'c';
    return 0;
}
int32_t spawnRun(void *)
{
    g_log += 'p';
    uiTaskAdd(uiTaskCreate(nullptr, childRun, nullptr, 0, nullptr));
    return 1;
}

class UiTasks : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestReset();
        uiCellPoolForget();
        uiScreensForget();
        uiScreensInit();
        // Only the tasks of the test on the list: the binding task goes.
        uiTaskDestroy(uiTaskListFirst(uiMainTaskList()));
        g_log.clear();
        g_startCalls = 0;
    }
    int listed() { return uiRecGetWord0(uiMainTaskList()->list); }
    void frames(int n, char mark = '|')
    {
        for (int i = 0; i < n; i++) {
            uiTaskRunFrame();
            g_log += mark;
        }
    }
};

TEST_F(UiTasks, EachFrameRunsOneStageAndTheFinishedTaskFreesItself)
{
    g_startResults[0] = 0, g_startResults[1] = 0, g_startResults[2] = 1;
    UiTask *t = uiTaskCreate(logStart, logRun, logFinish, 16, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(static_cast<uint8_t *>(uiTaskGetWork(t))[15], 0);
    uiTaskAdd(t);
    int before = uiGetFrameCount();
    frames(6);
    // start three times, run on the fourth frame, finish on the fifth.
    EXPECT_EQ(g_log, "s|s|s|r|f||");
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(uiGetFrameCount(), before + 6);
}

TEST_F(UiTasks, ATaskWithoutCallbacksLivesThreeFrames)
{
    uiTaskAdd(uiTaskCreate(nullptr, nullptr, nullptr, 0, nullptr));
    uiTaskRunFrame();
    uiTaskRunFrame();
    EXPECT_EQ(listed(), 1);
    uiTaskRunFrame();
    EXPECT_EQ(listed(), 0);
}

TEST_F(UiTasks, AListedTaskIsNotFreedAndKeepsRunning)
{
    UiTask *t = uiTaskCreate(nullptr, logRunForever, nullptr, 0, nullptr);
    uiTaskAdd(t);
    EXPECT_EQ(uiTaskFree(t), 0);
    frames(3);
    EXPECT_EQ(g_log, "|r|r|");
    // Destroyed in its run stage: no finish call.
    uiTaskDestroy(t);
    frames(1);
    EXPECT_EQ(g_log, "|r|r||");
    EXPECT_EQ(listed(), 0);
}

TEST_F(UiTasks, TasksAddedDuringThePassRunInTheSameFrameAfterTheirMaker)
{
    uiTaskAdd(uiTaskCreate(nullptr, spawnRun, nullptr, 0, nullptr));
    uiTaskAdd(uiTaskCreate(nullptr, logRunForever, nullptr, 0, nullptr));
    frames(2);
    // Frame 2: the maker runs, then the older task, then the new one's start.
    EXPECT_EQ(g_log, "|pr|");
    frames(1);
    EXPECT_EQ(g_log, "|pr|rc|");
}

}  // namespace
