// The pass remarks: the rule runner (one rule a run, the first that applies
// ends the list, said or not), the direction, lay-off, keeper and wing
// rules, the passing move's four remarks, the quiet-play sub-rules, and the
// through ball's and one-two's follow-ups.
#include "tests/commentary/cmt_open_fixture.h"

#include "prg/match/core/act_states.h"

#include <algorithm>

namespace {

constexpr uint8_t PASSER = 5, MATE = 6;

class CmtPassRules : public CmtOpenPlay {
protected:
    void SetUp() override
    {
        CmtOpenPlay::SetUp();
        place(PASSER, 0, 0);
        place(MATE, 1000, 0);
        touchers({PASSER, 7});
        kinds({1, 0});   // after a held ball: the onward rule does not apply
    }
    // The pass record a kick of the passer leaves.
    static void pass(int32_t kind, uint16_t dir, float lenSq, float fromZ = 0, float toZ = 0)
    {
        CommentaryContext &c = ctx();
        c.passKind = kind;
        c.passDir = dir;
        c.passLenSq = lenSq;
        c.passFromX = 0;
        c.passFromZ = fromZ;
        c.passToX = 1000;
        c.passToZ = toZ;
        c.passerId = PASSER;
        c.receiverId = MATE;
        c.remarkPair[0] = c.remarkPair[1] = CMT_GROUP_NONE;
        c.ruleCursor = 0;
        ballObject.direction = dir;
        cmtPendingAdd(cmtPassRuleRunner);
    }
    // Runs the runner until it leaves; the runs it took.
    static int32_t runOut()
    {
        int32_t runs = 0;
        while (pending(cmtPassRuleRunner) && runs < 20) {
            cmtPassRuleRunner();
            runs++;
        }
        return runs;
    }
};

constexpr float LONG = 8000.0f * 8000.0f, MIDDLE = 4000.0f * 4000.0f;

TEST_F(CmtPassRules, TheFirstRuleThatAppliesEndsTheList)
{
    struct Row {
        int32_t kind;
        uint16_t dir;
        float lenSq;
        int32_t runs, group;
    } rows[] = {
        {RC_PASS_KIND_NEAR, 0x0000, 1000.0f, 9, 239},     // rule 8 applies to kinds 0-2 whatever the way
        {RC_PASS_KIND_SHORT, 0x4000, MIDDLE, 9, 244},
        {RC_PASS_KIND_MIDDLE, 0xe800, MIDDLE, 9, 246},
        {RC_PASS_KIND_LONG, 0x8000, LONG, 9, 238},        // a long ball back: rule 8
        {RC_PASS_KIND_LONG, 0x0800, LONG, 11, 247},       // a long ball forward: on to rule 10
    };
    for (const Row &r : rows) {
        clearRequests();
        pass(r.kind, r.dir, r.lenSq);
        EXPECT_EQ(runOut(), r.runs) << r.kind << " " << r.dir;
        EXPECT_EQ(asked(), std::vector<int32_t>({r.group})) << r.kind << " " << r.dir;
    }
    // Refused (the voice is busy), the rule still ends the list.
    voice(1, 0);
    clearRequests();
    pass(RC_PASS_KIND_NEAR, 0, 1000.0f);
    EXPECT_EQ(runOut(), 9);
    EXPECT_EQ(asked(), std::vector<int32_t>({239}));
    EXPECT_TRUE(said().empty());
}

TEST_F(CmtPassRules, DirectionGroupsByTheWayThePassGoes)
{
    struct Row {
        uint16_t dir;
        float lenSq, fromZ, toZ;
        int32_t group;
        uint8_t note;
    } rows[] = {
        {0x0000, 1638399.0f, 0, 0, 239, 19}, {0x1fff, MIDDLE, 0, 0, 246, 19}, {0xd001, MIDDLE, 0, 0, 246, 19},
        {0x2000, MIDDLE, 0, 0, 244, 19},     {0x5fff, MIDDLE, 0, -5000, 244, 19},
        {0x6000, MIDDLE, 0, 0, 238, 13},     {0x9fff, MIDDLE, 0, 0, 238, 13},
        {0xa000, MIDDLE, 0, 5000, 242, 19},  {0xd000, MIDDLE, 0, 0, 242, 19},
    };
    for (const Row &r : rows) {
        pass(RC_PASS_KIND_MIDDLE, r.dir, r.lenSq, r.fromZ, r.toZ);
        int32_t pair[2] = {CMT_GROUP_NONE, CMT_GROUP_NONE};
        uint8_t keep = 0;
        ASSERT_EQ(cmtRuleDirection(pair, &keep), 1) << r.dir;
        EXPECT_EQ(pair[0], r.group) << r.dir;
        EXPECT_EQ(keep, 1);
        EXPECT_EQ(ctx().passNote, r.note) << r.dir;
    }
    pass(RC_PASS_KIND_LONG, 0x6000, LONG);
    int32_t pair[2];
    uint8_t keep;
    EXPECT_EQ(cmtRuleDirection(pair, &keep), 0) << "a long ball not backward is not rule 8's";
}

// Passer, keeper, passer and back to the keeper: nothing is said of it;
// any other pass back to the keeper is.
TEST_F(CmtPassRules, TheKeepersExchangeEndsTheListSilently)
{
    touchers({PASSER, 1, PASSER});
    pass(RC_PASS_KIND_MIDDLE, 0x8000, MIDDLE);
    ctx().receiverId = 1;
    EXPECT_EQ(runOut(), 6);
    EXPECT_TRUE(asked().empty());
    touchers({PASSER, 7, 1});
    pass(RC_PASS_KIND_MIDDLE, 0x8000, MIDDLE);
    ctx().receiverId = 1;
    EXPECT_EQ(runOut(), 6);
    EXPECT_EQ(said(), std::vector<int32_t>({233}));
}

TEST_F(CmtPassRules, WingPlayStraightBackEndsSilently)
{
    pass(RC_PASS_KIND_LONG, 0x0800, LONG, 6000, -6000);
    ballObject.direction = 0x8000;   // the ball now goes straight back
    EXPECT_EQ(runOut(), 11);
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(ctx().passNote, 18);
    // Across from one wing to the other it applies; inward from wide of
    // the other side it does not.
    pass(RC_PASS_KIND_LONG, 0x0800, LONG, 6000, -6000);
    ballObject.direction = 0x4000;
    int32_t pair[2];
    uint8_t keep;
    ASSERT_EQ(cmtRuleWingPlay(pair, &keep), 1);
    EXPECT_TRUE(pair[0] == 249 || pair[0] == 250);
    ctx().passFromZ = -6000;
    EXPECT_EQ(cmtRuleWingPlay(pair, &keep), 0);
}

TEST_F(CmtPassRules, ThePassingMoveIsSaidAtMostFourTimesInItsOrder)
{
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < 4; i++)
        expected.push_back(280 + ctx().remarkOrder[i]);
    for (int32_t n = 0; n < 5; n++) {
        pass(RC_PASS_KIND_NEAR, 0, 1000.0f);
        ctx().passChain = 4;
        runOut();
        if (n < 4) {
            EXPECT_EQ(ctx().passChain, 0) << "said: the chain starts again";
        }
    }
    std::vector<int32_t> moves;
    for (int32_t g : said())
        if (g >= 280 && g <= 283)
            moves.push_back(g);
    EXPECT_EQ(moves, expected);
    EXPECT_EQ(ctx().moveRemarkCount, 4);
    EXPECT_EQ(said().back(), 239) << "the fifth move is spoken of by the direction rule";
}

// While the challenge follow-up is pending no rule speaks and the list
// runs to its end.
TEST_F(CmtPassRules, NoPassRuleSpeaksDuringAChallenge)
{
    cmtPendingAdd(cmtIpChallengeFollow);
    pass(RC_PASS_KIND_NEAR, 0, 1000.0f);
    EXPECT_EQ(runOut(), 11);
    EXPECT_TRUE(asked().empty());
}

TEST_F(CmtPassRules, LongBallFromDeepAndLayOff)
{
    CommentaryContext &c = ctx();
    pass(RC_PASS_KIND_LONG, 0x0000, LONG);
    c.passFromX = -8000;
    c.runFrames = 42;
    int32_t pair[2];
    uint8_t keep;
    EXPECT_EQ(cmtRuleLongBallFromDeep(pair, &keep), 0) << "the run must have lasted over 42";
    c.runFrames = 43;
    matchState.shapeLineX[1] = 3839.0f;
    matchState.shapeFrontX[0] = -1279.0f;
    EXPECT_EQ(runOut(), 1);
    EXPECT_EQ(said(), std::vector<int32_t>({300, 299}));
    EXPECT_EQ(c.longBallCount[0], 1);

    clearRequests();
    pass(RC_PASS_KIND_SHORT, 0x8000, MIDDLE);
    matchState.lastTouchers[1] = MATE;   // the receiver played it to him
    place(7, -500, 0);                   // the owner before him stands behind
    c.ownerHistory[1] = 7;
    EXPECT_EQ(runOut(), 7);
    EXPECT_EQ(said(), std::vector<int32_t>({234}));
    EXPECT_EQ(c.passNote, 8);
}

// The long ball from deep: kicked from behind x -7961 into the other
// half, with the other side's middle line short of 3840 and the passer's
// own front line beyond -1280.
TEST_F(CmtPassRules, TheLongBallFromDeepByItsLines)
{
    CommentaryContext &c = ctx();
    const struct {
        float fromX, toX, middle, front;
        int32_t applies;
    } rows[] = {
        {-7962, 1, 3839, -1279, 1}, {-7961, 1, 3839, -1279, 0}, {-7962, 0, 3839, -1279, 0},
        {-7962, 1, 3840, -1279, 0}, {-7962, 1, 3839, -1280, 0},
    };
    for (const auto &r : rows) {
        pass(RC_PASS_KIND_LONG, 0x0000, LONG);
        c.passFromX = r.fromX;
        c.passToX = r.toX;
        c.runFrames = 43;
        matchState.shapeLineX[1] = r.middle;
        matchState.shapeFrontX[0] = r.front;
        int32_t pair[2];
        uint8_t keep;
        EXPECT_EQ(cmtRuleLongBallFromDeep(pair, &keep), r.applies) << r.fromX << " " << r.toX << " " << r.middle
                                                                   << " " << r.front;
    }
}

// The opening remark: after frame 2400 while the kick-off half has not
// been left; once said it clears the flag.
TEST_F(CmtPassRules, TheOpeningRemarkOnceAfterFrame2400)
{
    CommentaryContext &c = ctx();
    int32_t pair[2];
    uint8_t keep;
    cmtFlagSet(4, 1);
    c.playFrame = 2400;
    EXPECT_EQ(cmtRuleOpening(pair, &keep), 0);
    c.playFrame = 2401;
    cmtFlagSet(4, 0);
    EXPECT_EQ(cmtRuleOpening(pair, &keep), 0) << "the half was left";
    cmtFlagSet(4, 1);
    pass(RC_PASS_KIND_NEAR, 0, 1000.0f);
    EXPECT_EQ(runOut(), 2);
    EXPECT_EQ(said(), std::vector<int32_t>({279}));
    EXPECT_EQ(cmtFlagTest(4), 0);
}

// The lay-off back to the player who played it: a header, a ball from
// wide of 5848.4302 into the lane, or a ball back to a man behind.
TEST_F(CmtPassRules, TheLayOffByHowItWasPlayed)
{
    CommentaryContext &c = ctx();
    const struct {
        uint8_t kind;
        float fromZ, toZ, beforeX;
        uint16_t dir;
        int32_t group;
    } rows[] = {
        {8, 0, 0, 500, 0x0000, 235},        {1, 5849, 4364, 500, 0x0000, 236}, {1, -5849, -4364, 500, 0x0000, 236},
        {1, 5848, 0, -500, 0x8000, 234},    {1, 5849, 4365, -500, 0x6001, 234}, {1, 5849, 4365, -500, 0x6000, 0},
        {1, 0, 0, 500, 0x8000, 0},
    };
    for (const auto &r : rows) {
        pass(RC_PASS_KIND_SHORT, r.dir, MIDDLE, r.fromZ, r.toZ);
        matchState.lastTouchers[1] = MATE;
        kinds({r.kind, 0});
        place(7, r.beforeX, 0);
        c.ownerHistory[1] = 7;
        int32_t pair[2] = {CMT_GROUP_NONE, CMT_GROUP_NONE};
        uint8_t keep = 0;
        int32_t applies = cmtRuleLayOff(pair, &keep);
        EXPECT_EQ(applies ? pair[0] : 0, r.group) << int(r.kind) << " " << r.fromZ << " " << r.toZ << " " << r.dir;
    }
}

TEST_F(CmtPassRules, QuietPlayByTheScore)
{
    CommentaryContext &c = ctx();
    c.playFrame = 1200;
    c.ballZoneFrames = 420;
    struct Row {
        int32_t goals0, goals1, lead, minute;
        uint8_t zone;
        int32_t group;
    } rows[] = {{1, 1, 0, 30, 1, 298}, {2, 1, 1, 89, 2, 284}, {0, 3, -3, 30, 0, 289}};
    for (const Row &r : rows) {
        scoreSet(r.goals0, r.goals1);
        c.lead[0] = r.lead;
        minuteSet(r.minute);
        c.ballZone = r.zone;
        c.subjectSide = CMT_NONE;
        int32_t pair[2] = {CMT_GROUP_NONE, CMT_GROUP_NONE};
        uint8_t keep = 1;
        ASSERT_EQ(cmtRuleQuietPlay(pair, &keep), 1) << r.group;
        EXPECT_EQ(pair[0], r.group);
        EXPECT_EQ(keep, 0) << "said once a session";
        EXPECT_EQ(cmtSubjectSide(), 0);
    }
    c.ballZoneFrames = 419;
    int32_t pair[2];
    uint8_t keep;
    EXPECT_EQ(cmtRuleQuietPlay(pair, &keep), 0);
}

TEST_F(CmtPassRules, ThroughBallFollowUpByWhoReachesIt)
{
    CommentaryContext &c = ctx();
    struct Row {
        uint8_t toucher;
        float x;
        uint8_t note;
        int32_t group;   // said; 1163 nothing
    } rows[] = {
        {MATE, 5000, 2, 265},   {MATE, 9000, 2, CMT_GROUP_NONE}, {MATE, 5000, 7, 267},
        {15, -5000, 2, 272},    {12, -5000, 2, CMT_GROUP_NONE},   // the keeper's interception
    };
    for (const Row &r : rows) {
        clearRequests();
        touchers({PASSER});
        c.passerId = PASSER;
        c.passNote = r.note;
        c.throughPending = 1;
        cmtPendingClear();
        cmtPendingAdd(cmtThroughFollow);
        run(cmtThroughFollow, 3);
        EXPECT_TRUE(pending(cmtThroughFollow)) << "it waits while the passer has the ball";
        place(r.toucher, r.x, 0);
        touchers({r.toucher, PASSER});
        cmtThroughFollow();
        EXPECT_FALSE(pending(cmtThroughFollow));
        EXPECT_TRUE(pending(cmtRunTracker));
        EXPECT_EQ(c.throughPending, 0);
        std::vector<int32_t> s = said();
        EXPECT_EQ(s.empty() ? CMT_GROUP_NONE : s[0], r.group) << int(r.toucher) << " " << r.x;
    }
    // A defender (by his formation position, not the AI's code) beyond
    // 7961 turns the remark into his.
    motPlayers[MATE].outfield = 3;
    motPlayers[MATE].positionCode = 12;
    place(MATE, 8000, 0);
    EXPECT_EQ(cmtIpDefenderForward(MATE, 268), 270);
    motPlayers[MATE].outfield = 12;
    motPlayers[MATE].positionCode = 3;
    EXPECT_EQ(cmtIpDefenderForward(MATE, 268), 268);
    motPlayers[MATE].outfield = 3;
    place(MATE, 7961, 0);
    EXPECT_EQ(cmtIpDefenderForward(MATE, 268), 268) << "not beyond 7961";
}

// The through ball's note: half the time by where it goes, central up to
// |z| 5819.3335, else wide (7) or the near side (3 or 4); the other half
// the kick's own (2 for a ground ball).
TEST_F(CmtPassRules, TheThroughBallsNoteByWhereItGoes)
{
    CommentaryContext &c = ctx();
    motPlayers[PASSER].act.kickKind = 1;
    touchers({PASSER});
    const struct {
        float toZ;
        std::vector<uint8_t> notes;
    } rows[] = {{5819.3335f, {2, 5}}, {-5819.3335f, {2, 5}}, {5820, {2, 3, 7}}, {-5820, {2, 4, 7}}};
    for (const auto &r : rows) {
        std::vector<uint8_t> seen;
        for (int32_t n = 0; n < 40; n++) {
            groupsReset();
            c.passToZ = r.toZ;
            cmtPendingAdd(cmtThroughWatch);
            cmtThroughWatch();
            if (std::find(seen.begin(), seen.end(), c.passNote) == seen.end())
                seen.push_back(c.passNote);
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, r.notes) << r.toZ;
    }
}

TEST_F(CmtPassRules, OneTwoSpeaksTwiceAndRunsOn)
{
    cmtPendingAdd(cmtOneTwoWatch);
    cmtOneTwoWatch();
    EXPECT_EQ(ctx().passNote, 9);
    EXPECT_TRUE(pending(cmtOneTwoFollow));
    cmtStateSet(1, 4);
    cmtOneTwoFollow();
    EXPECT_EQ(said(), std::vector<int32_t>({277, 278}));
    EXPECT_EQ(ctx().passNote, 0);
    EXPECT_EQ(cmtStateGet(1), 0);
    EXPECT_TRUE(pending(cmtRunTracker));
    // A refused start has no follow-up.
    cmtPendingClear();
    voice(1, 0);
    cmtOneTwoWatch();
    EXPECT_FALSE(pending(cmtOneTwoFollow));
}

}  // namespace
