// Controller ports when a side opens: which port edits the side, how many
// line-up members side 0 may select, and the players the ports' user
// profiles name, moved into the selectable part of the line-up.
#include <cstring>

#include "prg/data/option_data.h"
#include "prg/match/people/pads.h"
#include "prg/match/services/svc_net.h"
#include "tests/teamplan/tp_fixture.h"

namespace {

constexpr int PROFILE_PLAYER = 50;   // the user profile's byte naming his player

void slotsSet(std::initializer_list<std::pair<uint8_t, uint8_t>> portAndTeam)
{
    mtPadSlotsReset();
    int i = 0;
    for (auto [port, team] : portAndTeam) {
        mtPadSlots[i].port = port;
        mtPadSlots[i].team = team;
        i++;
    }
}

// The side's own port setting when it differs from the other side's; else
// the first slot playing for the side, the user port (0 until match flow)
// before any other; 255 without one.
TEST_F(TeamPlanTest, PortOfASide)
{
    struct Case {
        uint8_t own, other;
        std::initializer_list<std::pair<uint8_t, uint8_t>> slots;
        int32_t want;
    };
    const Case cases[] = {
        {3, 5, {{2, 0}}, 3},
        {3, 3, {{2, 0}}, 2},              // both sides on one setting: the slots decide
        {255, 255, {{4, 0}, {0, 0}}, 0},  // the user port's slot wins
        {255, 255, {{4, 0}, {6, 0}}, 4},
        {255, 255, {{4, 1}}, 255},
    };
    for (const Case &c : cases) {
        slotsSet(c.slots);
        gameSettings.sideController[0] = c.own;
        gameSettings.sideController[1] = c.other;
        EXPECT_EQ(tpPortSelect(0, 0), c.want) << int(c.own) << " " << int(c.other);
    }
    EXPECT_EQ(tpPortSelect(2, 0), 255);
    mtPadSlotsReset();
}

// A network session edits the local side on port 0 (side 0 on the host,
// side 1 on the client) whatever the settings say; kind 3 takes the user
// port (0 until match flow).
TEST_F(TeamPlanTest, PortOfASideInANetworkSessionAndInKindThree)
{
    MtNetService saved = mtNet;
    slotsSet({{4, 0}, {6, 1}});
    gameSettings.sideController[0] = 3;
    gameSettings.sideController[1] = 5;
    struct Case {
        int32_t (*isHost)();
        uint32_t modeFlags;
        int32_t  want[2];
    };
    const Case cases[] = {
        {[]() { return 1; }, TP_FLAG_NETWORK, {0, 255}},
        {[]() { return 0; }, TP_FLAG_NETWORK, {255, 0}},
        {[]() { return 0; }, 3, {0, 0}},
        {[]() { return 0; }, 2, {3, 5}},
    };
    for (const Case &c : cases) {
        mtNet.isHost = c.isHost;
        for (int side = 0; side < 2; side++)
            EXPECT_EQ(tpPortSelect(side, c.modeFlags), c.want[side]) << c.modeFlags << " host " << c.isHost();
    }
    mtNet = saved;
    mtPadSlotsReset();
}

TEST_F(TeamPlanTest, SelectLimitCountsSideZerosSlotsAndIsAtLeastTwo)
{
    slotsSet({{0, 0}});
    EXPECT_EQ(tpSelectLimit(0), 2);
    slotsSet({{0, 0}, {1, 0}, {2, 0}, {3, 1}});
    EXPECT_EQ(tpSelectLimit(0), 3);
    EXPECT_EQ(tpSelectLimit(1), 0);
    mtPadSlotsReset();
}

// A bound player at or beyond the last selectable position moves to the
// last selectable member no port is bound to; the store writes the bound
// players back into the profiles.
TEST_F(TeamPlanTest, PortsBindTheirProfilesPlayersWithinTheSelectableMembers)
{
    static TeamPlanWork w;
    tpWorkBuild(0, &w, 0, 0);
    for (int p = 0; p < 32; p++)
        w.match.body.lineup[p] = uint8_t(p);
    w.selectableCount = 6;
    slotsSet({{2, 0}, {5, 0}, {7, 1}});
    struct Case {
        uint8_t named, want;
    };
    const Case cases[] = {{3, 3}, {5, 4}, {20, 5}};
    for (const Case &c : cases) {
        optUserProfile(0)[PROFILE_PLAYER] = c.named;
        optUserProfile(1)[PROFILE_PLAYER] = 1;
        EXPECT_EQ(tpPadSidesFind(0, &w), 1);
        EXPECT_EQ(w.match.portPlayer[2], c.want) << int(c.named);
        EXPECT_EQ(w.match.portPlayer[5], 1);
        EXPECT_EQ(w.match.portPlayer[7], 255) << "a port of the other side";
        w.match.portPlayer[2] = 9;
        tpPadSidesStore(0, &w);
        EXPECT_EQ(optUserProfile(0)[PROFILE_PLAYER], 9);
    }
    slotsSet({{7, 1}});
    EXPECT_EQ(tpPadSidesFind(0, &w), 0);
    mtPadSlotsReset();
}

}  // namespace
