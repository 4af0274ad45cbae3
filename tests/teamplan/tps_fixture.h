// The team-plan screens' tests: a fresh 2D toolkit with the code-made test
// fonts 23 and 25 (27 is the toolkit's alias of 23), message file 9 and
// the texture pack of the build's data set, a cue trace, and the match
// set up as the runner starts it (TeamPlanTest).  Sessions are torn down
// after each test.
#pragma once

#include <cstring>
#include <vector>

#include "core/heap.h"
#include "prg/match/core/records.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/text/msg_bank.h"
#include "tests/support/testkit.h"
#include "tests/teamplan/tp_fixture.h"
#include "tests/ui/font_fixture.h"

class TeamPlanScreenTest : public TeamPlanTest {
protected:
    static std::vector<uint32_t> &cues()
    {
        static std::vector<uint32_t> c;
        return c;
    }
    void SetUp() override
    {
        uiTestReset();
        tkUiFontsStart(0);
        ASSERT_EQ(textfix::attachFont(UI_FONT_WKM, textfix::font23()), 1);
        ASSERT_EQ(textfix::attachFont(UI_FONT_WKB, textfix::font25()), 1);
        uiBakedTextInit();
        uint32_t size = 0;
        void *msg = tkDataSetEntry("E_TEXT.AFS", 22, &size);
        ASSERT_NE(msg, nullptr);
        uiMsgParseFile(uiLangMsgFile(9), msg, size, memGetCurrentArea());
        memFree(msg);
        void *pack = tkDataSetEntry("E_TEXT.AFS", 23, &size);
        ASSERT_NE(pack, nullptr);
        const char *why = nullptr;
        ASSERT_NE(uiTexPackRegister(uiLangResourceId(13), pack, size, memGetCurrentArea(), &why), nullptr) << why;
        memFree(pack);
        TeamPlanTest::SetUp();
        std::memset(&g_tpSession, 0, sizeof g_tpSession);
        g_tpSession.state = TP_STATE_DONE;
        tpInputScriptsReset();
        cues().clear();
        tpCueWatch = [](uint32_t c) { cues().push_back(c); };
    }
    void TearDown() override
    {
        tpSessionTeardown();
        for (TeamPlan &p : g_teamPlans)
            tpPlanClear(&p);
        tpCueWatch = nullptr;
        uiMsgUnload(uiLangMsgFile(9));
        uiTexPackUnload(uiLangResourceId(13));
        TeamPlanTest::TearDown();
    }
    // One session frame for tests that drive panels without a session.
    static void tick() { g_tpSession.sessionFrame++; }
    // One frame in which scripted port `port` presses `word` (nothing for 0).
    static void pressPort(int32_t port, uint32_t word)
    {
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        tpInputScriptsReset();
        if (word)
            tpInputScriptStart(port, script);
        tick();
    }
    static size_t count(uint32_t cue)
    {
        size_t n = 0;
        for (uint32_t c : cues())
            n += c == cue;
        return n;
    }
};

// A session over the match with side 0 on scripted port A and side 1 on
// port B, in its screen state.  press() runs one frame of a side's screen
// with its port pressing `word` (nothing for 0).
class TeamPlanSessionTest : public TeamPlanScreenTest {
protected:
    void SetUp() override
    {
        TeamPlanScreenTest::SetUp();
        gameSettings.sideController[0] = 0;
        gameSettings.sideController[1] = 1;
        tpSessionBegin(0, -1);
        g_teamPlans[0].port = TP_PORT_SCRIPT_A;
        g_teamPlans[1].port = TP_PORT_SCRIPT_B;
        for (int i = 0; i < 10 && g_tpSession.state != TP_STATE_SCREENS; i++)
            tpSessionRun();
        ASSERT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    }
    static TeamPlan &side(int s) { return g_teamPlans[s & 1]; }
    static int32_t press(int s, uint32_t word)
    {
        pressPort(s ? TP_PORT_SCRIPT_B : TP_PORT_SCRIPT_A, word);
        return tpScreenDispatch(&side(s));
    }
};
