// The team-plan guide on side 0 of a session over the match: the topic
// list's cursor, long pages in parts, the quit-or-stay box, a lesson's
// demonstration on the scripted port (silent once its script is over), the
// demonstration plan with squad statuses, the button name in a page, the
// other side taking over the real stored plans while the guide runs, and
// the end giving back the work record, stored plans and columns exactly.
#include <cstring>
#include <tuple>
#include <vector>

#include "prg/data/team_sheet.h"
#include "prg/teamplan/screen/tps_guide.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

enum : uint8_t { TOPICS = 1, LESSON = 2, LS_PAGE = 2, LS_SCRIPT_WAIT = 4, LS_CHOICE = 5 };

class TpGuide : public TeamPlanSessionTest {
protected:
    void SetUp() override
    {
        TeamPlanSessionTest::SetUp();
        // The guide's scripted port for side 0 is port A: the side's real
        // port is port B here.
        side(0).port = TP_PORT_SCRIPT_B;
        side(0).active = 1;
        side(1).active = 0;
        for (int i = 0; i < TP_PLAN_SLOTS; i++)
            tpPlanRecordFromDb(&side(0).storedPlans[i], i < 3 ? i + 5 : TP_NEUTRAL_TEAM);
    }
    void TearDown() override
    {
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < TP_PLAN_SLOTS; i++)
                tpPlanRecordFromDb(&tpStoredPlanArea(s)[i], TP_NEUTRAL_TEAM);
        TeamPlanSessionTest::TearDown();
    }
    // One frame of side 0 with its real port pressing `word`.
    static void frame(uint32_t word = 0)
    {
        static InputScript script[2];
        tick();
        if (tpInputScriptState(TP_PORT_SCRIPT_B) == 1)
            tpInputScriptStep(TP_PORT_SCRIPT_B);   // the last press ends
        script[0] = {0, word};
        script[1] = {0, 0};
        if (word)
            tpInputScriptStart(TP_PORT_SCRIPT_B, script);
        tpPlanFrame(&side(0));
    }
    static TeamPlanGuide &guide() { return side(0).guide; }
    static void open()
    {
        tpScreenSet(&side(0), 1);
        tpMenuSetCursor(&side(0).menu, 9);
        frame();
        frame(TP_BTN_DECIDE);
        ASSERT_EQ(side(0).guideActive, 1);
        frame();   // the title and the topic list
        ASSERT_EQ(guide().state, TOPICS);
    }
    static void topic(int n)
    {
        guide().topic = uint8_t(n);
        tpGuideTopicScroll(&guide());
        frame(TP_BTN_DECIDE);
        ASSERT_EQ(guide().state, LESSON);
    }
};

TEST_F(TpGuide, TheTopicListMovesJumpsAndRefusesADisabledTopic)
{
    side(1).work.teamId = TP_NEUTRAL_TEAM;
    open();
    EXPECT_EQ(side(0).port, TP_PORT_SCRIPT_A);
    EXPECT_EQ(guide().topicEnabled[21], 0);
    // {button, topic after, the first visible topic after, move cues}
    const std::vector<std::tuple<uint32_t, int, int, size_t>> steps = {
        {TP_BTN_UP, 0, 0, 0},     {TP_BTN_DOWN, 1, 0, 1},   {TP_BTN_RIGHT, 26, 5, 2},
        {TP_BTN_DOWN, 26, 5, 2},  {TP_BTN_LEFT, 0, 0, 3},   {TP_BTN_UP | TP_BTN_LEFT, 0, 0, 3},
    };
    for (auto [button, at, first, moves] : steps) {
        frame(button);
        EXPECT_EQ(guide().topic, at) << button;
        EXPECT_EQ(guide().topicFirst, first) << button;
        EXPECT_EQ(count(TP_CUE_MOVE), moves) << button;
    }
    guide().topic = 21;
    frame(TP_BTN_DECIDE);
    EXPECT_EQ(count(TP_CUE_REFUSE), 1u);
    EXPECT_EQ(guide().state, TOPICS);
    frame(TP_BTN_BACK);
    EXPECT_EQ(side(0).guideActive, 0);
    EXPECT_EQ(side(0).port, TP_PORT_SCRIPT_B);
    EXPECT_EQ(guide().listRoot, nullptr);
    EXPECT_EQ(guide().titleRoot, nullptr);
}

TEST_F(TpGuide, ALongPageComesInPartsAndBackAsksWhetherToQuit)
{
    open();
    // A page window with room for one line and the label below it.
    tpGuideSetPlacer(&guide(), 0, [](void *, float r[4]) {
        const float small[4] = {-60, -40, 120, 48};
        std::memcpy(r, small, sizeof small);
    }, nullptr);
    topic(0);
    ASSERT_EQ(guide().lessonState, LS_PAGE);
    EXPECT_EQ(guide().allShown, 0);
    EXPECT_EQ(guide().pageLines, 1);
    frame(TP_BTN_DECIDE);
    EXPECT_EQ(guide().firstLine, 1);
    EXPECT_EQ(guide().lessonState, LS_PAGE);
    EXPECT_EQ(guide().step, tpGuideLesson(0, 0));   // still the first page
    frame(TP_BTN_BACK);
    EXPECT_EQ(guide().lessonState, LS_CHOICE);
    EXPECT_EQ(guide().choice, 1);
    frame(TP_BTN_DECIDE);   // stay
    EXPECT_EQ(guide().lessonState, LS_PAGE);
    EXPECT_EQ(guide().firstLine, 1);
    frame(TP_BTN_BACK);
    frame(TP_BTN_UP);
    EXPECT_EQ(guide().choice, 0);
    frame(TP_BTN_DECIDE);   // quit the lesson
    frame();
    EXPECT_EQ(guide().state, TOPICS);
    EXPECT_EQ(guide().firstLine, 0);
    EXPECT_EQ(side(0).menu.cursor, 9);
    EXPECT_EQ(side(0).screen, 1);
}

TEST_F(TpGuide, TheDemonstrationDrivesTheScreensAndThePortIsSilentAfterIt)
{
    open();
    topic(2);   // down, decide, down: into the line-up menu
    frame(TP_BTN_DECIDE);
    frame();
    ASSERT_EQ(guide().lessonState, LS_SCRIPT_WAIT);
    int frames = 0;
    while (guide().lessonState == LS_SCRIPT_WAIT && frames++ < 400)
        frame();
    EXPECT_EQ(side(0).screen, 2);
    EXPECT_EQ(side(0).menu.cursor, 1);
    EXPECT_EQ(guide().lessonState, 1);   // the next page comes
    for (int i = 0; i < 5; i++) {
        frame();
        EXPECT_EQ(tpInputPressed(TP_PORT_SCRIPT_A), 0u);
    }
    EXPECT_EQ(side(0).screen, 2);
    EXPECT_EQ(guide().lessonState, LS_PAGE);
}

TEST_F(TpGuide, TheStatusPlanLeavesFivePlayersOutAndTheTakerPlanNamesOne)
{
    TeamPlanWork real = side(0).work, demo = real;
    tpGuideDemoPlanA(&real, &demo);
    std::vector<int> out;
    for (int p = 0; p < TP_ELEVEN; p++)
        if (!demo.available[demo.match.body.lineup[p]])
            out.push_back(p);
    EXPECT_EQ(out, (std::vector<int>{1, 4, 6, 7, 9}));
    const TeamStrategySlot &s = demo.match.body.slots[demo.match.activeSlot];
    EXPECT_EQ((std::vector<int>{s.instr[6][4], s.instr[6][6], s.instr[2][0], s.setting[2], s.attack}),
              (std::vector<int>{1, 1, 0, 1, 2}));
    EXPECT_EQ((std::vector<int>{demo.match.body.buttons[0], demo.match.body.buttons[1], demo.match.body.buttons[2],
                                demo.match.body.buttons[3], demo.match.kicker1}),
              (std::vector<int>{0, 1, 3, 9, 255}));
    tpGuideDemoPlanB(&real, &demo);
    EXPECT_EQ(demo.match.kicker1, demo.match.body.lineup[8]);
    EXPECT_EQ(demo.match.kickerMode, 1);
}

TEST_F(TpGuide, APageNamesTheSidesShoulderButton)
{
    for (auto [scheme, name] : {std::tuple{0, "L1"}, std::tuple{9, "R2"}, std::tuple{10, "R1"}, std::tuple{11, "L2"}}) {
        char line[64] = "Hold L1 and press";
        tpGuideLineMark(line, scheme);
        EXPECT_STREQ(line, (std::string("Hold ") + name + " and press").c_str());
    }
    char end[64];
    std::memset(end, 'x', sizeof end);
    std::memcpy(end + 61, "L1", 3);   // the marker ends the buffer
    tpGuideLineMark(end, 9);
    EXPECT_EQ(std::string(end + 61), "R2");
}

TEST_F(TpGuide, TheOtherSideTakesTheRealPlansWhileTheGuideShowsNeutralOnes)
{
    const TeamPlanRecord first = side(0).storedPlans[0];
    open();
    topic(26);   // the stored-plan lesson makes the ten plans neutral
    EXPECT_EQ(side(0).storedPlans[0].teamId, TP_NEUTRAL_TEAM);
    tpStoredPlansCopyFromOther(&side(1));
    EXPECT_EQ(std::memcmp(&side(1).storedPlans[0], &first, sizeof first), 0);
}

TEST_F(TpGuide, EndingTheGuideGivesEverythingBackExactly)
{
    TeamPlan &a = side(0);
    std::vector<uint8_t> work(sizeof a.work), plans(sizeof(TeamPlanRecord) * TP_PLAN_SLOTS);
    std::memcpy(work.data(), &a.work, work.size());
    std::memcpy(plans.data(), a.storedPlans, plans.size());
    std::vector<uint8_t> columns(a.list.cycle, a.list.cycle + a.list.cycleCount);
    open();
    EXPECT_NE(std::memcmp(work.data(), &a.work, work.size()), 0);   // the demonstration plan
    topic(26);
    // Through the lesson's pages and demonstrations, then leave the guide.
    for (int f = 0; f < 2000 && guide().state == LESSON; f++)
        frame(guide().lessonState == LS_PAGE ? uint32_t(TP_BTN_DECIDE) : 0u);
    ASSERT_EQ(guide().state, TOPICS);
    EXPECT_NE(a.storedPlans[0].teamId, TP_NEUTRAL_TEAM);   // the five teams' plans
    frame(TP_BTN_BACK);
    ASSERT_EQ(a.guideActive, 0);
    EXPECT_EQ(std::memcmp(work.data(), &a.work, work.size()), 0);
    EXPECT_EQ(std::memcmp(plans.data(), a.storedPlans, plans.size()), 0);
    EXPECT_EQ(std::vector<uint8_t>(a.list.cycle, a.list.cycle + a.list.cycleCount), columns);
    EXPECT_EQ(a.port, TP_PORT_SCRIPT_B);
}

TEST_F(TpGuide, ASessionClosedDuringTheGuideKeepsTheRealPlan)
{
    TeamPlan &a = side(0);
    std::vector<uint8_t> work(sizeof a.work);
    std::memcpy(work.data(), &a.work, work.size());
    const TeamPlanRecord first = a.storedPlans[0];
    open();
    topic(26);
    ASSERT_NE(std::memcmp(work.data(), &a.work, work.size()), 0);
    EXPECT_EQ(side(1).list.other, &guide().savedWork);   // the other side sees the real plan
    tpSessionTeardown();
    EXPECT_EQ(a.guideActive, 0);
    EXPECT_EQ(a.port, TP_PORT_SCRIPT_B);
    EXPECT_EQ(std::memcmp(work.data(), &a.work, work.size()), 0);
    EXPECT_EQ(std::memcmp(&first, &a.storedPlans[0], sizeof first), 0);
}

}  // namespace
