// The choosers' shared tests: the danger of a clearance, the stamp of a
// ball over a goal line, the neutral chooser's hand-over and the after-play
// remark.
#include "tests/commentary/cmt_fixture.h"

#include "prg/commentary/cmt_play.h"

#include "prg/match/ball/ball.h"
#include "prg/motion/actor.h"

namespace {

constexpr int32_t KICKER = 3;   // side 0, plays toward +x
constexpr int32_t NOW = 1000;

class CmtChoosers : public CmtTest {
protected:
    void SetUp() override
    {
        CmtTest::SetUp();
        for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject &p = motPlayers[id];
            p.id = uint8_t(id);
            p.side = id < 12 ? 0 : 1;
            p.aimDir = id < 12 ? 0 : 0x8000;
            p.posX = p.posZ = 0;
            p.outfield = 5;       // a defender's formation position
            p.positionCode = 0;   // the AI's own code does not count
        }
        // A defender deep in his own half clears a ball just crossed in.
        motPlayers[KICKER].posX = -9000;
        matchState.lastTouchers[1] = KICKER;
        matchState.landingX = matchState.landingZ = 0;
        matchState.shapeLineX[1] = 5000;
        ctx().playFrame = NOW;
        ctx().attackSign = 1;
        ctx().lastCrossFrame[1] = NOW - 100;
        ctx().keeperRemarkFrame[0] = CMT_NEVER;
        ctx().dangerTime[0][0] = 555;
    }
};

TEST_F(CmtChoosers, DangerOfAClearance)
{
    struct Row {
        const char *what;
        void (*change)(CommentaryContext &c, PlayerObject &p);
        int32_t result;
    } rows[] = {
        {"a clearance under a cross", [](CommentaryContext &, PlayerObject &) {}, 1},
        {"nobody touched the ball", [](CommentaryContext &, PlayerObject &) { matchState.lastTouchers[1] = 255; }, 0},
        {"the keeper kicks",
         [](CommentaryContext &, PlayerObject &p) {
             p.outfield = 0;
             p.positionCode = 5;
         },
         0},
        {"the keeper was just remarked on", [](CommentaryContext &c, PlayerObject &) { c.keeperRemarkFrame[0] = 701; },
         0},
        {"the cross 300 frames ago", [](CommentaryContext &c, PlayerObject &) { c.lastCrossFrame[1] = NOW - 300; }, 0},
        {"a shot instead of a cross",
         [](CommentaryContext &c, PlayerObject &) {
             c.lastCrossFrame[1] = CMT_NEVER;
             c.shotFrames[1][0] = NOW - 299;
         },
         1},
        {"the defence's line is close",
         [](CommentaryContext &, PlayerObject &) { matchState.shapeLineX[1] = 1279; }, 0},
        {"not deep in his half", [](CommentaryContext &, PlayerObject &p) { p.posX = -8217; }, 0},
        {"a wide kick toward a far landing",
         [](CommentaryContext &c, PlayerObject &p) {
             c.lastCrossFrame[1] = CMT_NEVER;
             p.posZ = 2345;
             matchState.landingZ = 8730;
         },
         1},
        {"a landing behind his own line",
         [](CommentaryContext &c, PlayerObject &) {
             c.lastCrossFrame[1] = CMT_NEVER;
             matchState.landingX = -13466;
         },
         1},
        {"two opponents in his area",
         [](CommentaryContext &c, PlayerObject &) {
             c.lastCrossFrame[1] = CMT_NEVER;
             matchState.shapeLineX[1] = 0;
             motPlayers[20].posX = motPlayers[21].posX = -9300;
         },
         1},
        {"one opponent in his area",
         [](CommentaryContext &c, PlayerObject &) {
             c.lastCrossFrame[1] = CMT_NEVER;
             motPlayers[20].posX = -9300;
         },
         0},
        {"a ground pass inside his own area",
         [](CommentaryContext &c, PlayerObject &p) {
             p.posX = -9300;
             c.groundPass = 1;
             c.passToX = -9300;
         },
         0},
    };
    for (const Row &r : rows) {
        SetUp();
        r.change(ctx(), motPlayers[KICKER]);
        EXPECT_EQ(cmtDangerTest(KICKER), r.result) << r.what;
        EXPECT_EQ(ctx().dangerTime[0][1], r.result ? 555 : CMT_NEVER) << r.what;
        EXPECT_EQ(ctx().dangerTime[0][0], r.result ? NOW : 555) << r.what;
    }
    // A pass that goes deep is no danger to remember, though the test holds.
    SetUp();
    ctx().passToX = -7450;
    EXPECT_EQ(cmtDangerTest(KICKER), 1);
    EXPECT_EQ(ctx().dangerTime[0][0], CMT_NEVER);
    EXPECT_EQ(cmtDangerTest(0), 0);
    EXPECT_EQ(cmtDangerTest(MOT_ACTOR_COUNT), 0);
}

TEST_F(CmtChoosers, EventStampOfABallOverALine)
{
    // eventByte1 is the out player's team; eventByte2 the side of the goal
    // the ball went past (its exit z in the attack frame), not the end.
    struct Row {
        uint8_t outPlayer;
        float outZ;
        int32_t sign;
        uint8_t team, behind;
    } rows[] = {{15, 2000, 1, 1, 0}, {15, -2000, 1, 1, 1}, {4, 2000, -1, 0, 1}, {0, 1, 1, 0, 0}, {40, 1, 1, 0, 0}};
    for (PlayerObject &p : motPlayers)
        p.team = p.side;   // the first half
    motPlayers[0].team = 1;   // no player: player 1 stands in, not actor 0
    for (const Row &r : rows) {
        matchState.restartRefId = r.outPlayer;
        ballObject.outX = -13465.0f;   // the end does not matter
        ballObject.outZ = r.outZ;
        ctx().attackSign = r.sign;
        cmtFlagSet(20, 0);
        cmtEventStamp();
        EXPECT_EQ(ctx().eventByte1, r.team) << int(r.outPlayer);
        EXPECT_EQ(ctx().eventByte2, r.behind) << int(r.outPlayer) << " " << r.outZ;
        EXPECT_EQ(cmtFlagTest(20), 1);
    }
    // In the second half player 4 plays for team 1 on side 0.
    motPlayers[4].team = 1;
    matchState.restartRefId = 4;
    cmtEventStamp();
    EXPECT_EQ(ctx().eventByte1, 1);
}

// The neutral chooser hands over once the last toucher's side is in the
// attacking third (6732.5 along its direction).
TEST_F(CmtChoosers, NeutralChooserHandsOverInTheAttackingThird)
{
    struct Row {
        uint8_t toucher;
        float ballX;
        bool handed;
    } rows[] = {{KICKER, 6733, true}, {KICKER, 6732, false}, {15, -6733, true}, {15, 6733, false}, {255, 6733, true}};
    motPlayers[0].aimDir = 0x8000;   // no toucher: player 1 stands in, not actor 0
    for (const Row &r : rows) {
        matchState.lastTouchers[0] = r.toucher;
        ballObject.posX = r.ballX;
        EXPECT_EQ(cmtInPlayChooserStart(0), 1);
        CmtFn want = r.handed ? CmtFn(cmtIpChooser) : CmtFn(cmtNeutralChooser);
        EXPECT_EQ(ctx().inPlayChooser, want) << int(r.toucher) << " " << r.ballX;
    }
    EXPECT_EQ(cmtInPlayChooserStart(2), 0);   // no such chooser: the last one stays
    EXPECT_EQ(ctx().inPlayChooser, CmtFn(cmtIpChooser));
}

int32_t s_remarkSaid;
int32_t remark(void) { return s_remarkSaid; }

TEST_F(CmtChoosers, AfterPlayRemarkEndsTheStepWhenItSpeaks)
{
    for (int32_t said : {0, 1}) {
        cmtStateSet(2, 0);
        s_remarkSaid = said;
        ctx().afterPlayChooser = remark;
        cmtAfterPlayRemark();
        EXPECT_EQ(cmtStateGet(2), said ? 6 : 0) << said;
    }
    cmtStateSet(2, 0);
    ctx().afterPlayChooser = nullptr;
    EXPECT_EQ(cmtAfterPlayRemark(), 0);
    EXPECT_EQ(cmtStateGet(2), 0);
}

}  // namespace
