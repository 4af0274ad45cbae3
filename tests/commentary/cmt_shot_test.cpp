// The shot remarks: the record of a shot, a second shot in quick
// succession, the shots that say nothing, the stakes of a cup tie's late
// chance, the two requests from the box, and the attack kind.
#include "tests/commentary/cmt_open_fixture.h"

#include "prg/match/core/act_states.h"

namespace {

constexpr uint8_t SHOOTER = 9;

class CmtShot : public CmtOpenPlay {
protected:
    // A shot of the match's kind k by the shooter from (x, z) at frame f.
    static void shoot(uint8_t k, float x, float z, int32_t f = 1000)
    {
        place(SHOOTER, x, z);
        touchers({SHOOTER, 8});
        kinds({4, 1});
        matchState.kickOrigin = k;
        ctx().playFrame = f;
        clearRequests();
        cmtPendingAdd(cmtShotWatch);
        cmtShotWatch();
    }
};

TEST_F(CmtShot, TheShotIsRecorded)
{
    ballObject.speed = 9000;
    ballObject.vertSpeed = -32.0f;
    shoot(6, 7000, -1000, 2000);
    const CommentaryContext &c = ctx();
    EXPECT_FALSE(pending(cmtShotWatch));
    EXPECT_EQ(c.eventByte1, 0);
    EXPECT_EQ(c.shooterId, SHOOTER);
    EXPECT_EQ(c.shotKind, 6);
    EXPECT_EQ(c.shotStyle, 0);
    EXPECT_EQ(c.shotSpeed, 9000);
    EXPECT_EQ(c.shotLow, 1);
    EXPECT_FLOAT_EQ(c.shotFromX, 7000.0f);
    EXPECT_EQ(c.shotFrames[0][0], 2000);
    EXPECT_EQ(c.shotCount[0], 1);
    EXPECT_EQ(c.earlyShots[0], 1);
    EXPECT_EQ(c.subjectPlayerSlot, motPlayers[SHOOTER].squadSlot);
    EXPECT_EQ(said(), std::vector<int32_t>({394}));
    // A ball rising faster than -32 is not low; from frame 3600 a shot is
    // no early one.
    ballObject.vertSpeed = -33.0f;
    shoot(6, 7000, -1000, 3599);
    EXPECT_EQ(c.shotLow, 0);
    EXPECT_EQ(c.earlyShots[0], 2);
    shoot(6, 7000, -1000, 3600);
    EXPECT_EQ(c.earlyShots[0], 2);
    // The shot kinds the shooter's state or a keeper's touch change.
    struct Row {
        uint8_t origin, state, lastIsOwnKeeper, kind, style;
    } rows[] = {{4, ACT_ST_SIDE_VOLLEY, 0, 2, 0}, {14, 0, 0, 4, 3}, {0, 0, 0, 0, 2}, {12, 0, 0, 12, 0}};
    for (const Row &r : rows) {
        motPlayers[SHOOTER].actState = r.state;
        shoot(r.origin, 7000, 0);
        EXPECT_EQ(c.shotKind, r.kind) << int(r.origin);
        EXPECT_EQ(c.shotStyle, r.style) << int(r.origin);
    }
}

TEST_F(CmtShot, ASecondShotFromTheBoxSoonAfterTheFirst)
{
    shoot(4, 10000, 0, 1000);
    shoot(4, 10000, 0, 1299);
    EXPECT_EQ(said(), std::vector<int32_t>({381}));
    // After the other side's keeper touched it.
    ctx().shotFrames[0][0] = 1000;
    place(SHOOTER, 10000, 0);
    touchers({SHOOTER, 12});
    kinds({11, 4});
    ctx().playFrame = 1200;
    clearRequests();
    cmtShotWatch();
    EXPECT_EQ(said(), std::vector<int32_t>({382}));
    // 300 frames on it is no second shot: the box remark instead.
    shoot(4, 10000, 0, 1500);
    EXPECT_EQ(said(), std::vector<int32_t>({397, 396}));
}

TEST_F(CmtShot, TheBoxZoneOfTheShotRules)
{
    const struct {
        float x, z;
        int32_t in;
    } rows[] = {{8986, 0, 1}, {8985, 0, 0}, {8986, 5415, 1}, {8986, -5415, 1}, {8986, 5416, 0}, {8986, -5416, 0}};
    for (const auto &r : rows)
        EXPECT_EQ(cmtShotInBox(r.x, r.z), r.in) << r.x << " " << r.z;
}

TEST_F(CmtShot, ShotsThatSayNothing)
{
    for (uint8_t k : {4, 5, 9}) {
        shoot(k, 5000, 0);
        EXPECT_TRUE(said().empty()) << int(k) << " from outside the box";
    }
    shoot(15, 10000, 0);
    EXPECT_TRUE(asked().empty()) << "kind 15 is only recorded";
    EXPECT_EQ(ctx().shotKind, 15);
    EXPECT_EQ(ctx().shotCount[0], 4);
}

TEST_F(CmtShot, TheStakesOfALateChanceInACupTie)
{
    CommentaryContext &c = ctx();
    c.compType = 5;
    c.compStage = 8;
    gameSettings.currentPeriod = 1;
    struct Row {
        int32_t minute;
        uint8_t tie;
        int32_t lead;
        std::vector<int32_t> said;
    } rows[] = {
        {81, 1, 0, {385}},        {80, 1, 0, {397, 396}},   // not after minute 80: the box remark
        {85, 2, 0, {397, 396}},   {85, 0, -1, {397, 396}},  // the gate closes the whole rule
    };
    int32_t frame = 40000;   // the shots far apart: none is a second shot
    for (const Row &r : rows) {
        minuteSet(r.minute);
        c.tieState[0] = r.tie;
        c.lead[0] = r.lead;
        shoot(4, 10000, 0, frame += 1000);
        EXPECT_EQ(said(), r.said) << r.minute << " " << int(r.tie) << " " << r.lead;
    }
    // Extra time under the golden goal opens it; elsewhere a side a goal
    // down is told its chance to level.
    gameSettings.currentPeriod = 2;
    matchSetup.goalRuleExtraTime = 1;
    c.lead[0] = -1;
    EXPECT_EQ(cmtShotGate(0), 1);
    shoot(4, 10000, 0, 60000);
    EXPECT_EQ(said(), std::vector<int32_t>({383}));
    matchSetup.goalRuleExtraTime = 2;
    EXPECT_EQ(cmtShotGate(0), 0);
    c.compType = 0;
    shoot(4, 10000, 0, 70000);
    EXPECT_EQ(said(), std::vector<int32_t>({383}));
}

// The box rule asks for both of its groups, the second even when the first
// was refused (the voice long busy makes the word the plain one).
TEST_F(CmtShot, TheBoxRuleAsksTwice)
{
    voice(1, 20000);
    shoot(4, 10000, 0);
    EXPECT_EQ(asked(), std::vector<int32_t>({397, 396}));
    EXPECT_TRUE(said().empty());
    for (const CmtRequest &r : requests())
        EXPECT_EQ(r.word, CMT_WORD_PLAIN) << r.group;
    voice(1, 9999);
    shoot(4, 10000, 0, 9000);
    EXPECT_EQ(said(), std::vector<int32_t>({397, 396})) << "a short wait: it may start while the voice is busy";
}

TEST_F(CmtShot, TheAttackKind)
{
    CommentaryContext &c = ctx();
    place(SHOOTER, 5000, 0);
    struct Row {
        uint8_t before;
        int32_t passKind;
        float fromZ;
        uint8_t shotKind;
        int32_t runFrames;
        float lineX;
        int32_t kind;
    } rows[] = {
        {1, RC_PASS_KIND_CENTERING, 100, 4, 0, 9000, 2}, {2, RC_PASS_KIND_CENTERING, -100, 4, 0, 9000, 3},
        {3, RC_PASS_KIND_CK, 0, 4, 0, 9000, 5},          {1, RC_PASS_KIND_FK, 0, 4, 0, 9000, 7},
        {1, RC_PASS_KIND_LONG, 0, 4, 0, 9000, 0},        {5, RC_PASS_KIND_CK, 0, 8, 0, 9000, 10},
        {5, 0, 0, 15, 0, 9000, 9},                       {5, 0, 0, 4, 0, 4999, 6},
        {5, 0, 0, 4, 301, 9000, 1},                      {5, 0, 0, 4, 300, 9000, 0},
    };
    for (const Row &r : rows) {
        kinds({4, r.before});
        c.passKind = r.passKind;
        c.passFromZ = r.fromZ;
        c.shotKind = r.shotKind;
        c.runFrames = r.runFrames;
        matchState.defenceLineX[1] = r.lineX;
        EXPECT_EQ(cmtAttackKind(SHOOTER), r.kind) << int(r.before) << " " << r.passKind;
    }
}

}  // namespace
