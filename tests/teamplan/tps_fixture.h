// The team-plan screens' tests: a fresh 2D toolkit with the code-made test
// fonts 23 and 25 (27 is the toolkit's alias of 23), message file 9 and
// the texture pack of the build's data set, a cue trace, and the match
// set up as the runner starts it (TeamPlanTest).  Sessions are torn down
// after each test.
#pragma once

#include <cstring>
#include <vector>

#include "core/heap.h"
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
    static size_t count(uint32_t cue)
    {
        size_t n = 0;
        for (uint32_t c : cues())
            n += c == cue;
        return n;
    }
};
