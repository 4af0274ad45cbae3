// The team-plan screens as pictures, headless on the OpenGL device with a
// 512 x 448 back buffer (one unit of the 2D screen is one pixel), over the
// data set's fonts, message file 9 and texture pack, compared with golden
// PNGs under tests/golden/teamplan/ (TL_UPDATE_GOLDEN rewrites them).
#include "gfx/gfx.h"
#include "gfx/tex.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/ui/core/ui_system.h"
#include "tests/support/testkit_ui.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

const uint8_t kClear[3] = {16, 24, 32};

class TpPicture : public TeamPlanScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tkGlStart(512, 448, kClear));
        TeamPlanScreenTest::SetUp();
        gfxPresentFrame();
        tkUiFontsStart(0);
        ASSERT_TRUE(tkUiFontFromDataSet(UI_FONT_WKM) && tkUiFontFromDataSet(UI_FONT_WKB));
    }
    void TearDown() override
    {
        TeamPlanScreenTest::TearDown();
        uiTestReset();
        gfxTexRegistryShutdown();
        tkGlStop();
    }
    void expectGolden(const char *name)
    {
        uiUpdateRunAll();
        tkUiFlushQueues();
        gfxPresentFrame();
        std::vector<uint8_t> px;
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(tkReadBack(&px, &w, &h));
        EXPECT_TRUE(tkGoldenCompare("teamplan", name, px, w, h, 3, w * h / 500));
    }
    // A session with both sides on one scripted port, in its screen state.
    static void session()
    {
        gameSettings.sideController[0] = 0;
        gameSettings.sideController[1] = 1;
        tpSessionBegin(2, -1);
        g_teamPlans[0].port = g_teamPlans[1].port = TP_PORT_SCRIPT_A;
        for (int i = 0; i < 10 && g_tpSession.state != TP_STATE_SCREENS; i++)
            tpSessionRun();
    }
};

// Side 0's top menu with its cursor, side 1 waiting for its turn, both
// team bars, the backdrop.
TEST_F(TpPicture, BothSidesOnOneControllerShowTheMenuAndTheWaitingMessage)
{
    session();
    ASSERT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    tpMenuSetCursor(&g_teamPlans[0].menu, 2);
    expectGolden("session_one_port");
}

struct Fill {
    static void items(void *, int32_t, PopupFill *f)
    {
        f->width = 90;
        f->items[0] = "Left";
        f->items[1] = "Centre";
        f->items[2] = "Right";
        f->enabledGiven = 1;
        f->enabled[0] = f->enabled[1] = 1;
        f->title = "Side";
        f->side = 0;
    }
};

// The dialogs and small panels: a confirmation (on "no"), the copied
// notice, the short-squad notice, a popup list beside side 0's menu with a
// greyed item, the opponent list and side 1's done message.
TEST_F(TpPicture, DialogsPopupAndOpponentList)
{
    session();
    TeamPlan &a = g_teamPlans[0], &b = g_teamPlans[1];
    a.menu.popup.fill = Fill::items;
    tpPopupOpen(&a.menu.popup, 0);
    tpPopupSetCursor(&a.menu.popup, 1);
    const float confirm[4] = {91, -215, 157, 135};
    tpConfirmOpen(&b.dialog, confirm, TP_DEPTH, tpMsgText(0x10C0012), TP_FONT_SMALL);
    const float copied[2] = {-240, 150};
    tpNoticeOpenCopied(&a.dialog, copied, TP_DEPTH);
    const int16_t list[2] = {-246, -40};
    tpOppListCreate(&a.oppList, list, 0, TP_DEPTH, 0);
    tpOppListLoad(&a.oppList, &b.work);
    tpOppListSelect(&a.oppList, 3);
    tpMessageMenuClear(&b);
    b.active = 1;
    tpMenuShow(&b.menu, 1);
    tpMenuSetMessage(&b.menu, tpMsgText(0x3F0011), tpMsgText(0x3F0012), 1);
    const float shortRect[4] = {84, -70, 164, 204};
    static TeamPlanDialog notice;
    tpNoticeOpenCentred(&notice, shortRect, tpMsgText(0x10C0005), TP_DEPTH);
    expectGolden("dialogs_and_panels");
    tpDialogClose(&notice);
}

}  // namespace
