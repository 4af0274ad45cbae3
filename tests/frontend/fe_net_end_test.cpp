// The network game's end window: it binds the menu buttons for itself,
// waits while no press comes (clearing the frame's events), and answers 1
// on decide or cancel with the buttons unbound again.
#include "fe_setup_fixture.h"

#include "prg/frontend/fe_net_unavailable.h"
#include "prg/frontend/fe_services.h"

namespace {

class FeNetEnd : public SetupLogic {
protected:
    void TearDown() override
    {
        netEndWindowReset();
        feUnbindMenuButtons();
        SetupLogic::TearDown();
    }
};

TEST_F(FeNetEnd, WaitsForDecideOrCancelWithItsOwnButtons)
{
    for (int32_t action : {FE_ACT_DECIDE, FE_ACT_CANCEL}) {
        feUnbindMenuButtons();
        input(0, 0, 0, action);   // a press before the window is up is not its answer
        EXPECT_EQ(netEndWindow(), 0);
        EXPECT_EQ(feMenuButtonsBound(), 1);
        input(0, FE_MOVE_UP, FE_PRESS_UP, 0);
        EXPECT_EQ(netEndWindow(), 0);
        EXPECT_EQ(g_feInput.listMove[0], 0);
        input(0, 0, 0, action);
        EXPECT_EQ(netEndWindow(), 1) << action;
        EXPECT_EQ(feMenuButtonsBound(), 0);
    }
}

}  // namespace
