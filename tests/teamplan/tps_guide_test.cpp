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

enum : uint8_t { TOPICS = 1, LESSON = 2, LS_START_NEXT = 1, LS_PAGE = 2, LS_SCRIPT_WAIT = 4, LS_CHOICE = 5, LS_CONFIRM = 6 };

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
    // Reads the lesson's pages (decide on each, the demonstrations run
    // between them) until step `n` of the lesson is in lesson state `at`.
    static void readTo(int n, uint8_t at)
    {
        const GuideLessonStep *want = tpGuideLesson(guide().topic, guide().kind) + n;
        for (int f = 0; f < 2000 && !(guide().step == want && guide().lessonState == at); f++)
            frame(guide().lessonState == LS_PAGE ? uint32_t(TP_BTN_DECIDE) : 0u);
        ASSERT_EQ(guide().step, want);
        ASSERT_EQ(guide().lessonState, at);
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

TEST_F(TpGuide, TheDemonstrationPlanWritesTheSlotAndRecordBytesItNames)
{
    TeamPlanWork real = side(0).work, demo = real;
    real.match.activeSlot = 1;
    demo.subsLeft = 0;
    demo.match.subCount = 3;
    std::memset(demo.eligible, 0, sizeof demo.eligible);
    tpGuideDemoPlan(&real, &demo);
    EXPECT_EQ(demo.subsLeft, 1);
    EXPECT_EQ(demo.match.subCount, 0);
    EXPECT_EQ(demo.eligible[demo.match.body.lineup[13]], 1);
    EXPECT_EQ((std::vector<int>{demo.match.kicker1, demo.match.kicker2, demo.match.kickerMode}),
              (std::vector<int>{255, 255, 0}));
    // The active slot and the record as bytes: instruction flags at
    // 32 + 9 p + k, per-player settings at 131 + p.
    const uint8_t *slot = reinterpret_cast<const uint8_t *>(&demo.match.body.slots[demo.match.activeSlot]);
    std::vector<int> set, settings;
    for (int b = 32; b < 32 + 99; b++)
        if (slot[b])
            set.push_back(b - 32);
    for (int p = 0; p < TP_ELEVEN; p++)
        settings.push_back(slot[131 + p]);
    EXPECT_EQ(set, (std::vector<int>{3 * 9 + 5, 4 * 9 + 5, 5 * 9 + 1, 6 * 9 + 4, 6 * 9 + 6, 7 * 9 + 4, 7 * 9 + 6,
                                     10 * 9 + 1, 10 * 9 + 5}));
    EXPECT_EQ(settings, (std::vector<int>{0, 1, 1, 2, 2, 0, 1, 1, 2, 2, 2}));
    EXPECT_EQ((std::vector<int>{slot[144], slot[164], slot[166]}), (std::vector<int>{1, 0, 2}));
    TeamPlanRecord rec{};
    rec.body = demo.match.body;
    const uint8_t *r = reinterpret_cast<const uint8_t *>(&rec);
    EXPECT_EQ(std::vector<int>(r + 102, r + 108), (std::vector<int>{0, 1, 3, 9, 1, 0}));
}

TEST_F(TpGuide, TheSessionKindPicksTheLessonVariants)
{
    for (int topic : {3, 10}) {
        const GuideLessonStep *plain = tpGuideLesson(topic, 2);
        EXPECT_NE(tpGuideLesson(topic, 0), plain) << topic;
        EXPECT_EQ(tpGuideLesson(topic, 1), tpGuideLesson(topic, 0)) << topic;
        EXPECT_EQ(tpGuideLesson(topic, 5), plain) << topic;
    }
    EXPECT_EQ(tpGuideLesson(3, 4), tpGuideLesson(3, 3));
    EXPECT_NE(tpGuideLesson(3, 3), tpGuideLesson(3, 0));
    EXPECT_NE(tpGuideLesson(3, 3), tpGuideLesson(3, 2));
    EXPECT_EQ(tpGuideLesson(10, 3), tpGuideLesson(10, 2));
}

TEST_F(TpGuide, TheLoadScriptsPageFillsFivePlansWithoutTheSidesOwnTeam)
{
    side(0).work.teamId = 2;
    open();
    topic(26);
    readTo(1, LS_PAGE);
    std::vector<int> ids;
    for (int i = 0; i < TP_PLAN_SLOTS; i++)
        ids.push_back(side(0).storedPlans[i].teamId);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 3, 4, 5, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST_F(TpGuide, TheApplyPageGivesTheDemonstrationPlanTwoKickers)
{
    open();
    topic(23);
    EXPECT_EQ(side(0).work.match.kicker1, side(0).work.match.body.lineup[8]);   // the taker plan
    EXPECT_EQ(side(0).work.match.kickerMode, 1);
    readTo(1, LS_PAGE);
    frame(TP_BTN_DECIDE);
    const TeamPlanMatchChoices &m = side(0).work.match;
    EXPECT_EQ((std::vector<int>{m.kicker1, m.kicker2, m.kickerMode}),
              (std::vector<int>{m.body.lineup[8], m.body.lineup[6], 2}));
    frame();
    EXPECT_EQ(guide().state, TOPICS);
}

TEST_F(TpGuide, TheLeaveQuestionGoesOnOnItsLowerRowAndEndsTheGuideOnItsUpper)
{
    TeamPlan &a = side(0);
    std::vector<uint8_t> work(sizeof a.work);
    std::memcpy(work.data(), &a.work, work.size());
    open();
    topic(0);
    readTo(2, LS_CONFIRM);
    EXPECT_EQ(guide().choice, 1);
    EXPECT_NE(guide().pageRoot, nullptr);
    frame(TP_BTN_DECIDE);   // stay: on to the next page
    EXPECT_EQ(guide().step, tpGuideLesson(0, 0) + 3);
    EXPECT_EQ(guide().lessonState, LS_START_NEXT);
    readTo(3, LS_PAGE);
    frame(TP_BTN_DECIDE);   // the last page: back to the topics
    frame();
    ASSERT_EQ(guide().state, TOPICS);
    topic(25);   // a page, then the question as the lesson's last step
    readTo(1, LS_CONFIRM);
    frame(TP_BTN_BACK);   // answers as the lower row does: the lesson ends
    frame();
    ASSERT_EQ(guide().state, TOPICS);
    EXPECT_EQ(a.guideActive, 1);
    topic(25);
    readTo(1, LS_CONFIRM);
    frame(TP_BTN_UP);
    frame(TP_BTN_DECIDE);
    EXPECT_EQ(a.guideActive, 0);
    EXPECT_EQ(guide().pageRoot, nullptr);
    EXPECT_EQ(std::memcmp(work.data(), &a.work, work.size()), 0);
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
    frame(TP_BTN_DECIDE);
    frame();
    ASSERT_EQ(guide().lessonState, LS_SCRIPT_WAIT);   // cut off in its demonstration
    tpSessionTeardown();
    EXPECT_EQ(tpInputScriptState(TP_PORT_SCRIPT_A), 0);   // the next guide's port is free
    EXPECT_EQ(a.guideActive, 0);
    EXPECT_EQ(a.port, TP_PORT_SCRIPT_B);
    EXPECT_EQ(std::memcmp(work.data(), &a.work, work.size()), 0);
    EXPECT_EQ(std::memcmp(&first, &a.storedPlans[0], sizeof first), 0);
}

}  // namespace
