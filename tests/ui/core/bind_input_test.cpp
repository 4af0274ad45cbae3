// Input bindings: dispatch order, handler results, the button mapping and
// filter, suspension and the record limit, driven through the pad ports.
#include <initializer_list>
#include <string>

#include "prg/ui/core/bind_input.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "input/pad.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Report bits of the pad: up 4, right 5, down 6, left 7; report bit 12
// is binding button 6, bit 14 button 5.
enum { R_UP = 4, R_RIGHT = 5, R_DOWN = 6, R_LEFT = 7, R_B6 = 12, R_B5 = 14 };

std::string g_log;
int g_results[4];

int32_t handlerA(int32_t, int32_t, int32_t, int32_t)
{
    g_log += 'A';
    return g_results[0];
}
int32_t handlerB(int32_t, int32_t, int32_t, int32_t)
{
    g_log += 'B';
    return g_results[1];
}
int32_t handlerNew(int32_t, int32_t, int32_t, int32_t)
{
    g_log += 'N';
    return 0;
}
// Logs button and mode.
int32_t handlerWhich(int32_t c, int32_t button, int32_t mode, int32_t)
{
    g_log += std::to_string(c) + ":" + std::to_string(button) + "/" + std::to_string(mode) + " ";
    return 0;
}
int32_t handlerSelf(int32_t c, int32_t button, int32_t mode, int32_t id)
{
    g_log += 'S';
    uiUnbind(id);
    uiBindButton(c, button, mode, handlerNew);   // takes the record just freed
    return 2;
}

class UiBindings : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestReset();
        uiCellPoolForget();
        uiScreensForget();
        padReset();
        uiScreensInit();
        uiTaskRunFrame();   // the binding task's start stage
        g_log.clear();
        g_results[0] = g_results[1] = 0;
    }

    // One frame with these report bits down on pad port `port`.
    void frame(std::initializer_list<int> bits, int port = 0)
    {
        PadBuffer r{};
        r.mode = 0x41;
        uint16_t word = 0xFFFF;
        for (int b : bits)
            word &= (uint16_t)~(1u << b);
        padBufferSetWord(r, word);
        uint16_t pressed;
        padConvert(port, r, &pressed);
        uiTaskRunFrame();
    }
};

TEST_F(UiBindings, NewestHandlerRunsFirstAndResultsDecideTheRest)
{
    struct { int newer; const char *log; bool newerBound; } cases[] = {
        {0, "BA", true}, {1, "B", true}, {2, "BA", false}, {3, "B", false}, {7, "B", true},
    };
    for (const auto &c : cases) {
        int a = uiBindButton(0, 6, 0, handlerA);
        int b = uiBindButton(0, 6, 0, handlerB);
        g_results[1] = c.newer;
        g_log.clear();
        frame({R_B6});
        frame({});
        EXPECT_EQ(g_log, c.log) << "result " << c.newer;
        EXPECT_EQ(uiBindingRecord(b)->node.list == uiBindingsGetSet()->lists[6], c.newerBound) << c.newer;
        uiUnbind(a);
        uiUnbind(b);
    }
}

TEST_F(UiBindings, MappingFiresDiagonalsAndOneButtonPerPortAndMode)
{
    for (int button : {0, 1, 2, 3, 5, 6, 16, 17, 18, 19})
        uiBindButton(2, button, 0, handlerWhich);
    struct { std::initializer_list<int> bits; const char *log; } cases[] = {
        {{R_UP}, "2:0/0 "},
        {{R_UP, R_RIGHT}, "2:16/0 "},        // a diagonal, not up and right
        {{R_UP, R_LEFT}, "2:17/0 "},
        {{R_DOWN, R_RIGHT}, "2:18/0 "},
        {{R_DOWN, R_LEFT}, "2:19/0 "},
        {{R_B5, R_B6}, "2:6/0 "},            // button 6 comes first in the filter's order
        {{R_B5}, "2:5/0 "},
        {{R_RIGHT, R_B5}, "2:2/0 2:5/0 "},   // one direction and one button
    };
    for (const auto &c : cases) {
        frame({}, 2);
        g_log.clear();
        frame(c.bits, 2);
        EXPECT_EQ(g_log, c.log);
    }
}

TEST_F(UiBindings, AButtonPressDropsTheDirectionsRepeat)
{
    uiBindButton(0, 0, 1, handlerWhich);   // up, repeat
    uiBindButton(0, 6, 1, handlerWhich);
    uiBindButton(0, 0, 0, handlerWhich);   // up, pressed
    frame({R_UP});
    EXPECT_EQ(g_log, "0:0/0 0:0/1 ");
    frame({});
    g_log.clear();
    frame({R_UP, R_B6});
    EXPECT_EQ(g_log, "0:0/0 0:6/1 ");
}

TEST_F(UiBindings, SuspendBindUnbindActiveResumeBringsTheOlderHandlersBack)
{
    int a = uiBindButton(0, 6, 0, handlerA);
    uiBindingsSuspend();
    uiBindButton(0, 6, 0, handlerB);
    frame({R_B6});
    frame({});
    EXPECT_EQ(g_log, "B");
    uiUnbindActive();
    uiBindingsResume();
    g_log.clear();
    frame({R_B6});
    EXPECT_EQ(g_log, "A");
    EXPECT_EQ(uiBindingsGetSet()->lists[6]->count, 1);

    // Resuming before unbinding makes the older handler active too.
    uiBindingsSuspend();
    uiBindingsResume();
    uiUnbindActive();
    EXPECT_EQ(uiBindingsGetSet()->lists[6]->count, 0);
    EXPECT_EQ(uiBindingRecord(a)->node.list == uiBindingsGetSet()->lists[6], false);
}

TEST_F(UiBindings, AHandlerMayUnbindItselfAndBindANewOne)
{
    uiBindButton(1, 6, 0, handlerA);
    uiBindButton(1, 6, 0, handlerSelf);
    frame({R_B6}, 1);
    // The new handler took the freed record: result 2 must not unbind it,
    // and it does not run in the frame it was bound in.
    EXPECT_EQ(g_log, "SA");
    g_log.clear();
    frame({}, 1);
    frame({R_B6}, 1);
    EXPECT_EQ(g_log, "NA");
}

TEST_F(UiBindings, RangesAreCheckedAndThe641stBindingIsRefused)
{
    struct { int controller, button, mode; } bad[] = {
        {-1, 0, 0}, {8, 0, 0}, {0, -1, 0}, {0, 20, 0}, {0, 0, -1}, {0, 0, 4}, {7, 19, 4},
    };
    for (const auto &b : bad)
        EXPECT_EQ(uiBindButton(b.controller, b.button, b.mode, handlerA), -1)
            << b.controller << " " << b.button << " " << b.mode;
    EXPECT_EQ(uiBindButton(0, 0, 0, nullptr), -1);
    for (int i = 1; i <= 640; i++)
        ASSERT_EQ(uiBindButton(i % 8, i % 20, i % 4, handlerA), i);
    EXPECT_EQ(uiBindButton(0, 0, 0, handlerA), -1);
    // The most recently freed id is reused first.
    uiUnbind(17);
    uiUnbind(300);
    uiUnbind(0);
    uiUnbind(641);
    EXPECT_EQ(uiBindButton(0, 0, 0, handlerA), 300);
    EXPECT_EQ(uiBindButton(0, 0, 0, handlerA), 17);
    EXPECT_EQ(uiBindButton(0, 0, 0, handlerA), -1);
}

}  // namespace
