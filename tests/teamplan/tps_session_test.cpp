// The team-plan session and its screens: opening both sides of the match,
// the fades, the hand-over between two sides on one controller, the close
// request, the writing back, and the top menu's paths.
#include <cstring>

#include "prg/match/core/records.h"
#include "prg/teamplan/screen/tp_session.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

class TpSession : public TeamPlanScreenTest {
protected:
    // Opens a session over the match with side 0 on pad port 0 and side 1
    // on port 1 (or on none), then puts scripted ports in their place.
    void open(uint32_t flags, int32_t port0, int32_t port1, bool secondSide = true)
    {
        gameSettings.sideController[0] = 0;
        gameSettings.sideController[1] = secondSide ? 1 : 255;
        tpSessionBegin(flags, -1);
        if (port0 >= 0)
            g_teamPlans[0].port = uint8_t(port0);
        if (port1 >= 0)
            g_teamPlans[1].port = uint8_t(port1);
    }
    // Runs frames until the screen state (at most 10 frames).
    static void toScreens()
    {
        for (int i = 0; i < 10 && g_tpSession.state != TP_STATE_SCREENS; i++)
            tpSessionRun();
    }
};

TEST_F(TpSession, Debug)
{
    open(2, -1, -1, false);
    printf("p0 port %d screen %d active %d short %d  p1 port %d screen %d active %d\n", g_teamPlans[0].port,
           g_teamPlans[0].screen, g_teamPlans[0].active, g_teamPlans[0].lineupShort, g_teamPlans[1].port,
           g_teamPlans[1].screen, g_teamPlans[1].active);
    for (int i = 0; i < 6; i++) {
        int r = tpSessionRun();
        printf("run %d state %d p0 screen %d step %d\n", r, g_tpSession.state, g_teamPlans[0].screen, g_teamPlans[0].step);
    }
}

}  // namespace
