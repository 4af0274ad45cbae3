// The stored plans and their screen in a session over the match: copying
// between the items (the own plan only a source), the save folder's
// round trip of a side's ten plans (a damaged file changes nothing), the
// exchange question between two sides (refused and accepted), and the
// save items doing nothing while the other side is on a save operation.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "gfx/gfx.h"
#include "prg/data/gamedb.h"
#include "prg/data/save_ctrl.h"
#include "prg/data/save_file.h"
#include "prg/data/team_sheet.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tests/support/testkit_ui.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

class TpStoredPlans : public TeamPlanSessionTest {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/tl_tpstored_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        ASSERT_TRUE(savRootSet(root.c_str()));
        savReset();
        TeamPlanSessionTest::SetUp();
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < TP_PLAN_SLOTS; i++)
                tpPlanRecordFromDb(&side(s).storedPlans[i], TP_NEUTRAL_TEAM);
    }
    void TearDown() override
    {
        // The areas outlive the session: later tests find them neutral.
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < TP_PLAN_SLOTS; i++)
                tpPlanRecordFromDb(&tpStoredPlanArea(s)[i], TP_NEUTRAL_TEAM);
        TeamPlanSessionTest::TearDown();
        savReset();
        savRootSet(nullptr);
        std::filesystem::remove_all(root);
    }
    void idle(int s, int frames = 20)
    {
        for (int i = 0; i < frames; i++)
            press(s, 0);
    }
    void enter(int s)
    {
        tpScreenSet(&side(s), 31);
        idle(s);
        ASSERT_NE(side(s).planSource.root, nullptr);
    }
    void cursorTo(int s, int section, int index)
    {
        side(s).planSource.section = uint8_t(section);
        side(s).planSource.index = uint8_t(index);
    }
    static bool same(const TeamPlanRecord &a, const TeamPlanRecord &b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    // The pictures on screen this frame: a window left behind shows up here.
    static int32_t drawn()
    {
        uiUpdateRunAll();
        int32_t n = 0;
        for (uint8_t q = 0; q < UI_QUEUE_COUNT; q++)
            n += uiDrawQueueGet(q)->count;
        tkUiFlushQueues();
        return n;
    }
    std::string root;
};

TEST_F(TpStoredPlans, ItemsCopyIntoEachOtherAndTheOwnPlanIsOnlyASource)
{
    TeamPlan &p = side(0);
    TeamPlanRecord work;
    tpWorkToRecord(&p.work, &work);
    EXPECT_EQ(tpPlanCopyRecord(TP_PLAN_ITEM_WORK, &p, 3), 1);
    EXPECT_TRUE(same(p.storedPlans[3], work));
    EXPECT_EQ(tpPlanCopyRecord(TP_PLAN_ITEM_OWN, &p, 4), 1);
    EXPECT_TRUE(same(p.storedPlans[4], p.ownPlan));
    const TeamPlanRecord own = p.ownPlan;
    EXPECT_EQ(tpPlanCopyRecord(3, &p, TP_PLAN_ITEM_OWN), 0);
    EXPECT_EQ(tpPlanCopyRecord(TP_PLAN_ITEM_OWN, &p, TP_PLAN_ITEM_OWN), 0);
    EXPECT_TRUE(same(p.ownPlan, own));
    const TeamPlanRecord four = p.storedPlans[4];
    EXPECT_EQ(tpPlanCopyRecord(4, &p, 4), 1);
    EXPECT_TRUE(same(p.storedPlans[4], four));
    EXPECT_STREQ(tpRecordShownName(&p.storedPlans[3]), dbTeamName(p.work.teamId, 2));
    // On the screen: mark the work record, decide on slot 6; the copy
    // notice closes by itself and the slot lists the team.
    enter(0);
    cursorTo(0, 0, 1);
    press(0, TP_BTN_DECIDE);
    ASSERT_EQ(p.planSource.marked, TP_PLAN_ITEM_WORK);
    press(0, TP_BTN_DOWN);
    press(0, TP_BTN_RIGHT);
    ASSERT_EQ(tpPlanSelectCurrentItem(&p.planSource), 2);
    cursorTo(0, 1, 6);
    press(0, TP_BTN_DECIDE);
    EXPECT_EQ(p.step, 2);
    EXPECT_EQ(p.planSource.dimPanel->visible, 1);      // dimmed under the notice
    EXPECT_TRUE(same(p.storedPlans[6], work));
    EXPECT_EQ(p.planSource.slotTeam[6], p.work.teamId);
    idle(0, 25);
    EXPECT_EQ(p.step, 1);
    EXPECT_EQ(p.dialog.root, nullptr);
    EXPECT_EQ(p.planSource.dimPanel->visible, 0);
    // Back leaves for the top menu and takes the panel away.
    press(0, TP_BTN_BACK);
    EXPECT_EQ(p.screen, 1);
    EXPECT_EQ(p.planSource.root, nullptr);
}

// Loading into the work record: the line-up order is the work record's in
// a plain match and the stored plan's beyond it; side 1 of a shared squad
// keeps its order and reads an attack setting of 0 as 2.
TEST_F(TpStoredPlans, LoadingIntoTheWorkRecordFollowsTheSessionKind)
{
    struct Case {
        int side;
        uint8_t kind;
        bool recordOrder;
        uint8_t attack;
    };
    const Case cases[] = {{0, 0, false, 0}, {0, 1, false, 0}, {0, 2, true, 0}, {1, 3, false, 2}, {1, 4, false, 2}};
    for (const Case &c : cases) {
        TeamPlan &p = side(c.side);
        const uint8_t flags = p.modeFlags;
        p.modeFlags = uint8_t((flags & ~uint32_t(TP_KIND_MASK)) | c.kind);
        TeamPlanRecord rec;
        tpWorkToRecord(&p.work, &rec);
        std::swap(rec.body.lineup[1], rec.body.lineup[2]);
        for (TeamStrategySlot &slot : rec.body.slots)
            slot.attack = 0;
        p.storedPlans[5] = rec;
        uint8_t order[TP_SQUAD];
        std::memcpy(order, p.work.match.body.lineup, sizeof order);
        EXPECT_EQ(tpPlanCopyRecord(5, &p, TP_PLAN_ITEM_WORK), 1);
        const uint8_t *want = c.recordOrder ? rec.body.lineup : order;
        EXPECT_EQ(std::memcmp(p.work.match.body.lineup, want, TP_ELEVEN), 0) << int(c.kind);
        for (const TeamStrategySlot &slot : p.work.match.body.slots)
            EXPECT_EQ(slot.attack, c.attack) << int(c.kind);
        p.modeFlags = flags;
    }
}

// Over "take the other side's" and "swap" the other side is asked to show
// its plans, elsewhere and on leaving that is withdrawn; the section titles
// grey while the other side is on a save operation, the upper two in a
// network session too; a user-made team's plan is listed under its code.
TEST_F(TpStoredPlans, TheOtherSideShowsItsPlansOverTheSideActionsAndTitlesGrey)
{
    enter(0);
    cursorTo(0, 3, 0);
    const struct {
        uint32_t button;
        int item;
        uint8_t shown;
    } moves[] = {{TP_BTN_RIGHT, 13, 0}, {TP_BTN_RIGHT, 14, 1}, {TP_BTN_RIGHT, 15, 1},
                 {TP_BTN_RIGHT, 16, 0}, {TP_BTN_LEFT, 15, 1},  {TP_BTN_UP, 11, 0}};
    for (const auto &m : moves) {
        press(0, m.button);
        EXPECT_EQ(tpPlanSelectCurrentItem(&side(0).planSource), m.item);
        EXPECT_EQ(side(1).showPlanSource, m.shown) << m.item;
    }
    side(1).showPlanSource = 1;
    auto lit = [](int section) { return side(0).planSource.titleQuads[section]->colours[0][0] == 0; };
    const struct {
        uint8_t otherBrowsing, network;
        bool upper, lower;
    } titles[] = {{0, 0, true, true}, {1, 0, false, false}, {0, 1, false, true}};
    const uint8_t flags = side(0).modeFlags;
    for (const auto &t : titles) {
        side(1).browsingPlans = t.otherBrowsing;
        side(0).modeFlags = uint8_t(t.network ? flags | TP_FLAG_NETWORK : flags);
        press(0, 0);
        EXPECT_EQ(lit(0) && lit(1), t.upper);
        EXPECT_EQ(lit(2) && lit(3), t.lower);
        EXPECT_EQ(lit(0) || lit(1), t.upper);
        EXPECT_EQ(lit(2) || lit(3), t.lower);
    }
    side(0).modeFlags = flags;
    side(1).browsingPlans = 0;
    press(0, TP_BTN_BACK);
    EXPECT_EQ(side(0).screen, 1);
    EXPECT_EQ(side(1).showPlanSource, 0);
    TeamPlanRecord own;
    tpPlanRecordFromDb(&own, side(0).work.teamId);
    own.teamId = 209;
    std::memcpy(own.code, "XYZ", 3);
    EXPECT_STREQ(tpRecordShownName(&own), "XYZ");
}

TEST_F(TpStoredPlans, TheSaveFolderGivesTheTenPlansBackAndADamagedFileChangesNothing)
{
    TeamPlan &p = side(0);
    // The user's penalty taker and captain, kept in slot 3.
    p.work.match.body.takers[4] = p.work.match.body.lineup[9];
    p.work.match.body.captain = p.work.match.body.lineup[8];
    ASSERT_EQ(tpPlanCopyRecord(TP_PLAN_ITEM_WORK, &p, 3), 1);
    ASSERT_EQ(tpPlanCopyRecord(TP_PLAN_ITEM_OWN, &p, 7), 1);
    TeamPlanRecord kept[TP_PLAN_SLOTS];
    std::memcpy(kept, p.storedPlans, sizeof kept);
    enter(0);
    cursorTo(0, 3, 0);                          // save
    press(0, TP_BTN_DECIDE);
    EXPECT_EQ(p.browsingPlans, 1);
    idle(0, 5);
    EXPECT_EQ(p.step, 1);
    EXPECT_EQ(p.browsingPlans, 0);
    EXPECT_EQ(savGetResult(), SAV_RESULT_SAVED);
    // Slot 3 cleared (the third button and yes), then loaded back.
    cursorTo(0, 1, 3);
    press(0, TP_BTN_THIRD);
    ASSERT_EQ(p.step, 3);
    press(0, TP_BTN_UP);
    press(0, TP_BTN_DECIDE);
    EXPECT_EQ(p.storedPlans[3].teamId, TP_NEUTRAL_TEAM);
    EXPECT_EQ(p.planSource.slotTeam[3], -1);
    cursorTo(0, 3, 1);                          // load
    press(0, TP_BTN_DECIDE);
    idle(0, 5);
    EXPECT_EQ(savGetResult(), SAV_RESULT_LOADED);
    EXPECT_EQ(std::memcmp(p.storedPlans, kept, sizeof kept), 0);
    EXPECT_EQ(p.planSource.slotTeam[3], p.work.teamId);
    // Loading slot 3 into the work record brings the taker and captain back.
    p.work.match.body.captain = p.work.match.body.lineup[0];
    ASSERT_EQ(tpPlanCopyRecord(3, &p, TP_PLAN_ITEM_WORK), 1);
    EXPECT_EQ(p.work.match.body.takers[4], kept[3].body.takers[4]);
    // A damaged file (a byte flipped, cut short, shorter than its header,
    // empty, one byte too long) is refused and the plans in memory stay.
    char name[32];
    ASSERT_TRUE(savOpFileName(13, name, sizeof name));
    std::string file;
    for (const auto &e : std::filesystem::recursive_directory_iterator(root))
        if (e.path().filename() == name)
            file = e.path().string();
    ASSERT_FALSE(file.empty());
    std::string good;
    {
        std::ifstream in(file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(good.size(), 200u);
    std::string flipped = good;
    flipped[100] = char(flipped[100] ^ 0xff);
    const std::string damaged[] = {flipped, good.substr(0, good.size() / 2), good.substr(0, 4), "", good + '\0'};
    tpStoredPlanClear(&p, 3);
    std::memcpy(kept, p.storedPlans, sizeof kept);
    for (const std::string &bytes : damaged) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), std::streamsize(bytes.size()));
        }
        press(0, TP_BTN_DECIDE);
        idle(0, 5);
        EXPECT_EQ(savGetResult(), SAV_RESULT_DAMAGED) << bytes.size();
        EXPECT_EQ(std::memcmp(p.storedPlans, kept, sizeof kept), 0) << bytes.size();
        EXPECT_EQ(p.step, 1);
        EXPECT_EQ(p.browsingPlans, 0);
    }
}

TEST_F(TpStoredPlans, AnExchangeIsAskedAndARefusalKeepsBothSides)
{
    ASSERT_EQ(tpPlanCopyRecord(TP_PLAN_ITEM_WORK, &side(0), 0), 1);
    ASSERT_EQ(tpPlanCopyRecord(TP_PLAN_ITEM_WORK, &side(1), 1), 1);
    ASSERT_TRUE(side(0).active && side(1).active);
    TeamPlanRecord before[2][TP_PLAN_SLOTS];
    for (int s = 0; s < 2; s++)
        std::memcpy(before[s], side(s).storedPlans, sizeof before[s]);
    enter(0);
    enter(1);
    const int32_t shown = drawn();
    for (bool accept : {false, true}) {
        cursorTo(0, 3, 3);                     // swap with the other side
        press(0, TP_BTN_DECIDE);
        EXPECT_EQ(side(0).step, 8);
        EXPECT_EQ(side(1).planCopyStep, 1);
        press(1, 0);
        EXPECT_EQ(side(1).planCopyStep, 2);
        EXPECT_EQ(side(1).step, 10);
        press(0, 0);
        if (accept)
            press(1, TP_BTN_UP);
        press(1, TP_BTN_DECIDE);
        EXPECT_EQ(side(1).planCopyStep, accept ? 3 : 4);
        EXPECT_EQ(side(1).step, 1);
        press(0, 0);
        if (!accept) {
            EXPECT_EQ(side(0).step, 9);
            EXPECT_NE(side(0).dialog.root, nullptr);
            for (int s = 0; s < 2; s++)
                EXPECT_EQ(std::memcmp(side(s).storedPlans, before[s], sizeof before[s]), 0);
            press(0, TP_BTN_DECIDE);
            EXPECT_EQ(side(0).step, 1);
            // The waiting notice went with the refusal's.
            EXPECT_EQ(drawn(), shown);
            continue;
        }
        EXPECT_EQ(side(0).step, 1);
        EXPECT_EQ(side(1).planCopyStep, 0);
        EXPECT_EQ(std::memcmp(side(0).storedPlans, before[1], sizeof before[1]), 0);
        EXPECT_EQ(std::memcmp(side(1).storedPlans, before[0], sizeof before[0]), 0);
        EXPECT_EQ(side(1).planSource.slotTeam[0], side(0).work.teamId);
    }
}

// Taking over the other side's plans and clearing all ask first; a swap
// with a side that has no user happens at once; a question is withdrawn by
// the asker's cancel, and the asked side's question then goes away.
TEST_F(TpStoredPlans, TheSideActionsTakeSwapClearAndWithdraw)
{
    ASSERT_EQ(tpPlanCopyRecord(TP_PLAN_ITEM_WORK, &side(0), 0), 1);
    ASSERT_EQ(tpPlanCopyRecord(TP_PLAN_ITEM_WORK, &side(1), 1), 1);
    TeamPlanRecord theirs[TP_PLAN_SLOTS], mine[TP_PLAN_SLOTS];
    std::memcpy(theirs, side(1).storedPlans, sizeof theirs);
    std::memcpy(mine, side(0).storedPlans, sizeof mine);
    enter(0);
    // The other side asked while on another screen, then withdrawn.
    cursorTo(0, 3, 3);
    press(0, TP_BTN_DECIDE);
    EXPECT_EQ(side(0).step, 7);
    EXPECT_EQ(side(1).planCopyStep, 1);
    press(0, TP_BTN_BACK);
    EXPECT_EQ(side(0).step, 1);
    EXPECT_EQ(side(1).planCopyStep, 0);
    EXPECT_EQ(side(0).dialog.root, nullptr);
    // Both on this screen: the asked side's question closes when withdrawn.
    enter(1);
    press(0, TP_BTN_DECIDE);
    press(1, 0);
    ASSERT_EQ(side(1).step, 10);
    press(0, TP_BTN_BACK);
    press(1, 0);
    EXPECT_EQ(side(1).step, 1);
    EXPECT_EQ(side(1).dialog.root, nullptr);
    EXPECT_EQ(std::memcmp(side(0).storedPlans, mine, sizeof mine), 0);
    // A side without a user is not asked.
    side(1).active = 0;
    press(0, TP_BTN_DECIDE);
    side(1).active = 1;
    EXPECT_EQ(side(0).step, 1);
    EXPECT_EQ(side(1).planSourceRefresh, 1);
    EXPECT_EQ(std::memcmp(side(0).storedPlans, theirs, sizeof theirs), 0);
    EXPECT_EQ(std::memcmp(side(1).storedPlans, mine, sizeof mine), 0);
    // Take over the other side's (now the former own) plans: no, then yes.
    cursorTo(0, 3, 2);
    for (bool yes : {false, true}) {
        press(0, TP_BTN_DECIDE);
        ASSERT_EQ(side(0).step, 6);
        if (yes)
            press(0, TP_BTN_UP);
        press(0, TP_BTN_DECIDE);
        EXPECT_EQ(side(0).step, 1);
        EXPECT_EQ(std::memcmp(side(0).storedPlans, yes ? mine : theirs, sizeof mine), 0) << yes;
    }
    EXPECT_EQ(side(0).planSource.slotTeam[0], side(0).work.teamId);
    // Clear all.
    cursorTo(0, 3, 4);
    press(0, TP_BTN_DECIDE);
    ASSERT_EQ(side(0).step, 11);
    press(0, TP_BTN_UP);
    press(0, TP_BTN_DECIDE);
    for (int i = 0; i < TP_PLAN_SLOTS; i++) {
        EXPECT_EQ(side(0).storedPlans[i].teamId, TP_NEUTRAL_TEAM);
        EXPECT_EQ(side(0).planSource.slotTeam[i], -1);
    }
}

TEST_F(TpStoredPlans, TheSaveItemsWaitWhileTheOtherSideIsOnASaveOperation)
{
    enter(0);
    side(1).browsingPlans = 1;
    for (int item : {0, 1}) {
        cursorTo(0, 3, item);
        press(0, TP_BTN_DECIDE);
        EXPECT_EQ(side(0).step, 1);
        EXPECT_EQ(side(0).browsingPlans, 0);
    }
    EXPECT_EQ(savOpState(), 0);
    side(1).browsingPlans = 0;
    press(0, TP_BTN_DECIDE);
    EXPECT_EQ(side(0).browsingPlans, 1);
}

}  // namespace
