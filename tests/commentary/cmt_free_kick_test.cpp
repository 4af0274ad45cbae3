// The free kick: the first remark by distance and angle, the rule list,
// the chain started again for a new kicker, the hand-back to play and the
// abandonment.
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/ai/ai_scratch.h"
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

using Said = std::vector<int32_t>;

class CmtFreeKick : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        std::memset(mtPlayerRecords, 0, sizeof mtPlayerRecords);
        std::memset(&aiScratch, 0, sizeof aiScratch);
        cmtPendingClear();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    }
    // A free kick taken by actor k from (x, z), x along the pitch; the
    // kicker stands on the ball and the restart waits for him.
    static void freeKick(uint8_t k, float x, float z = 0.0f)
    {
        matchState.kickerId = k;
        matchState.stoppageX = x;
        matchState.stoppageZ = z;
        motPlayers[k].posX = ballObject.posX = x;
        motPlayers[k].posZ = ballObject.posZ = z;
        gameSettings.restartPrompt = 1;
        cmtWatchClear();   // the last kick's watchers, as its hand-back leaves them
        cmtStateSet(0, CMT_PH_FREE_KICK);
        frames(2);
    }
    static void unavailable(int32_t group) { cmtGroupRecord(group)->available = 0; }
    // The first remarks asked for (the groups of the variant line among them).
    static std::set<int32_t> firstRemarks(uint8_t k, float x, float z)
    {
        std::set<int32_t> seen;
        for (int32_t n = 0; n < 60; n++) {
            clearRequests();
            freeKick(k, x, z);
            for (const CmtRequest &r : requests())
                if (r.group >= 506 && r.group <= 511)
                    seen.insert(r.group);
        }
        return seen;
    }
};

TEST_F(CmtFreeKick, AFarFreeKickStraightAtGoalMaySayAllThreeRemarks)
{
    EXPECT_EQ(firstRemarks(5, 7500.0f, 0.0f), (std::set<int32_t>{506, 507, 509, 510}));
}

TEST_F(CmtFreeKick, AFarFreeKickAtAnotherAngleNeverSaysTheStraightRemark)
{
    // The world angle from a side attacking -x to its goal is half a turn.
    std::set<int32_t> seen = firstRemarks(15, -7500.0f, 0.0f);
    EXPECT_EQ(seen.count(507), 0u);
    EXPECT_EQ(seen.count(506), 1u);
}

TEST_F(CmtFreeKick, AFarFreeKickFromTheSideNeverSaysTheStraightRemark)
{
    // Near the goal line, wide: the angle to the goal is more than an
    // eighth of a turn and a little from the line of play.
    motPlayers[5].posX = 12000.0f;
    motPlayers[5].posZ = 5000.0f;
    uint16_t a = uint16_t(actAngleToAttackedGoal(&motPlayers[5]));
    ASSERT_TRUE(a >= 0x3000 && a <= 0xd000) << a;
    std::set<int32_t> seen = firstRemarks(5, 12000.0f, 5000.0f);
    EXPECT_EQ(seen.count(507), 0u);
    EXPECT_EQ(seen.count(506), 1u);
}

TEST_F(CmtFreeKick, TheMiddleDistanceRemarkIsLanguageZerosOwn)
{
    EXPECT_EQ(firstRemarks(5, 5000.0f, 0.0f), (std::set<int32_t>{508, 509, 510}));
    EXPECT_TRUE(firstRemarks(5, 1000.0f, 0.0f).empty());
    ctx().language = 2;
    EXPECT_TRUE(firstRemarks(5, 5000.0f, 0.0f).empty());
    EXPECT_EQ(firstRemarks(5, 1000.0f, 0.0f).count(508), 1u);
}

TEST_F(CmtFreeKick, TheVariantLineByTheFreeKicksKind)
{
    // The set-piece flag marks an indirect free kick; the foul's own kind
    // does not decide it.
    const struct {
        uint8_t flag, foulKind;
        int32_t variant;
    } rows[] = {{0, 0, 510}, {0, 1, 510}, {1, 0, 511}};
    for (const auto &r : rows) {
        matchState.setPieceFlag = r.flag;
        matchState.foulRestart = r.foulKind;
        EXPECT_EQ(firstRemarks(5, 5000.0f, 0.0f), (std::set<int32_t>{508, 509, r.variant})) << int(r.flag);
    }
}

TEST_F(CmtFreeKick, TheWallIsCountedOnlyFromTwoToFive)
{
    // The score, the close range and the far distance speak first.
    for (int32_t g : {528, 515, 516})
        unavailable(g);
    const struct {
        uint8_t wall;
        int32_t group;
    } rows[] = {{1, 0}, {2, 519}, {3, 520}, {4, 521}, {5, 522}, {6, 0}};
    for (const auto &r : rows) {
        aiScratch.wallSize = r.wall;
        bool spoke = false;
        for (int32_t n = 0; n < 20; n++) {
            clearRequests();
            freeKick(5, 7500.0f);
            frames(1);
            Said s = said();
            for (int32_t g = 519; g <= 522; g++) {
                if (g != r.group) {
                    EXPECT_EQ(std::count(s.begin(), s.end(), g), 0) << int(r.wall);
                }
            }
            spoke |= r.group != 0 && std::count(s.begin(), s.end(), r.group) > 0;
        }
        EXPECT_EQ(spoke, r.group != 0) << int(r.wall);
    }
}

TEST_F(CmtFreeKick, TheRuleListInOrder)
{
    // Side 0's kicker (player 5) two up unless a row says otherwise: each
    // row's rule is the first that applies once the earlier rules are
    // refused; the rule list runs only within 6732.5 of the goal.
    const struct {
        const char *what;
        float       x, z;
        int32_t     lead, goals0, goals1, equaliser, compType;
        uint32_t    specialist;   // the free-kick ability, 7 bits
        Said        refused;
        int32_t     inBox;
        std::set<int32_t> groups;   // the rule's remarks (empty: none)
    } rows[] = {
        {"one down", 7500.0f, 0.0f, -1, 0, 1, 255, 0, 0, {}, 0, {529, 530}},
        {"one down, the second leg's equaliser", 7500.0f, 0.0f, -1, 0, 1, 0, 5, 0, {}, 0, {531}},
        {"level without a goal", 7500.0f, 0.0f, 0, 0, 0, 255, 0, 0, {}, 0, {528}},
        {"level, the equaliser", 7500.0f, 0.0f, 0, 1, 1, 0, 0, 0, {}, 0, {531}},
        {"a free-kick ability of 90", 7500.0f, 0.0f, 2, 2, 0, 255, 0, 95, {515, 516}, 0, {}},
        {"the specialist", 7500.0f, 0.0f, 2, 2, 0, 255, 0, 127, {}, 0, {513, 514}},
        {"the distance", 7500.0f, 0.0f, 2, 2, 0, 255, 0, 0, {}, 0, {515, 516}},
        {"three defenders in the area", 7500.0f, 0.0f, 2, 2, 0, 255, 0, 0, {515, 516}, 3, {524}},
        {"six defenders in the area", 7500.0f, 0.0f, 2, 2, 0, 255, 0, 0, {515, 516}, 6, {527}},
        {"the edge of the area", 8500.0f, 0.0f, 2, 2, 0, 255, 0, 0, {515, 516}, 0, {535}},
        {"short of the edge", 7500.0f, 0.0f, 2, 2, 0, 255, 0, 0, {515, 516}, 0, {}},
        {"too far from the goal for the rules", 7000.0f, 2500.0f, 0, 0, 0, 255, 0, 0, {}, 0, {}},
    };
    for (const auto &r : rows) {
        for (int32_t g : r.refused)
            unavailable(g);
        for (int32_t n = 0; n < 12; n++) {
            scoreSet(r.goals0, r.goals1);
            ctx().lead[0] = int8_t(r.lead);
            ctx().equaliserSide = uint8_t(r.equaliser);
            ctx().compType = uint8_t(r.compType);
            mtPlayerRecords[0][motPlayers[5].squadSlot].abilityWords[5] = r.specialist << 20;
            for (int32_t id = 13; id < 23; id++)
                motPlayers[id].posX = id < 13 + r.inBox ? 10000.0f : 0.0f;
            clearRequests();
            freeKick(5, r.x, r.z);
            ASSERT_FALSE(said().empty()) << r.what;   // the first remark
            clearRequests();
            frames(1);
            Said s = said();
            std::set<int32_t> got(s.begin(), s.end());
            if (r.groups.empty()) {
                EXPECT_TRUE(got.empty()) << r.what;
            } else {
                ASSERT_FALSE(s.empty()) << r.what;
                EXPECT_EQ(r.groups.count(s[0]), 1u) << r.what << " " << s[0];
            }
            if (r.groups.count(513))
                break;   // said once a match
        }
        for (int32_t g : r.refused)
            cmtGroupRecord(g)->available = 1;
    }
    for (int32_t id = 13; id < 23; id++)
        motPlayers[id].posX = 0.0f;
}

TEST_F(CmtFreeKick, ALateFreeKickForTheSideBehindIsSaidOnceAMatch)
{
    // One down: the score's rule would speak too, but the late kick's
    // comes first.
    scoreSet(0, 1);
    ctx().lead[0] = -1;
    gameSettings.currentPeriod = 1;
    matchState.periodFramesLeft = 0;
    int32_t times = 0;
    for (int32_t n = 0; n < 40; n++) {
        clearRequests();
        freeKick(5, 7500.0f);
        frames(1);
        times += wasSaid(512);
    }
    EXPECT_EQ(times, 1);
}

TEST_F(CmtFreeKick, ANewKickerStartsTheChainAgain)
{
    freeKick(5, 1000.0f);
    EXPECT_EQ(ctx().minuteMark, 5);
    EXPECT_EQ(ctx().subjectPlayerSlot, motPlayers[5].squadSlot);
    matchState.kickerId = 7;
    frames(2);
    EXPECT_EQ(ctx().minuteMark, 7);
    EXPECT_EQ(ctx().subjectPlayerSlot, motPlayers[7].squadSlot);
}

TEST_F(CmtFreeKick, TheKickTakenHandsBackToPlay)
{
    freeKick(5, 1000.0f);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_FREE_KICK);
    matchState.lastTouchers[0] = 5;
    ballObject.contactKind = 1;
    ballObject.speed = 100;
    frames(1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
    EXPECT_EQ(ctx().nextKickKind, 3);
    EXPECT_EQ(ctx().watchCount, 0u);
    EXPECT_TRUE(cmtPendingHas(cmtIpPhaseWatch));
}

TEST_F(CmtFreeKick, PlayResumedHandsBackWithoutTheKickSeen)
{
    freeKick(5, 1000.0f);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    frames(1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
}

TEST_F(CmtFreeKick, AnAbandonmentGoesToTheMatchEnd)
{
    freeKick(5, 1000.0f);
    matchState.resultForced = 1;
    frames(1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_MATCH_END);
    EXPECT_EQ(ctx().abandoned, 1);
    EXPECT_EQ(cmtStateGet(1), 0);   // the match end's row 0
}

}  // namespace
