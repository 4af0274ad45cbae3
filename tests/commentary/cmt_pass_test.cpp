// The pass classification: the kind of each kick by the length, the wing
// zone, a ball beyond the offside line, a one-two's return and the set
// pieces, and which kinds get their follow-up remark.
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/match/ball/ball.h"
#include "prg/motion/actor.h"

namespace {

constexpr int32_t PASSER = 5, MATE = 6;

class CmtPass : public CmtPlayTest {
protected:
    // A kick by the passer from (x, z) of touch kind k (kick type t) to the
    // team-mate standing at (tx, tz); kind 2 kicks land there instead.
    static void kick(int32_t passer, float x, float z, float tx, float tz, int32_t k = 1, uint8_t t = 0)
    {
        PlayerObject &p = motPlayers[passer];
        p.posX = x;
        p.posZ = z;
        p.act.kickKind = t;
        p.act.passReceiver = MATE;
        motPlayers[MATE].posX = tx;
        motPlayers[MATE].posZ = tz;
        matchState.landingX = int32_t(tx);
        matchState.landingZ = int32_t(tz);
        ctx().ownerHistory[0] = uint8_t(passer);
        ctx().ownerSideHistory[0] = p.team;
        ctx().touchKindHistory[0] = uint8_t(k);
        cmtPendingClear();
        cmtPendingAdd(cmtPassWatch);
        cmtPassWatch();
    }
    static CmtFn follow() { return ctx().pendingCount ? ctx().pending[0] : nullptr; }
};

TEST_F(CmtPass, LengthBandsAreStrict)
{
    struct Row {
        float length;
        int32_t kind;
    } rows[] = {{1792, RC_PASS_KIND_NEAR},   {1793, RC_PASS_KIND_SHORT}, {3072, RC_PASS_KIND_SHORT},
                {3073, RC_PASS_KIND_MIDDLE}, {7168, RC_PASS_KIND_MIDDLE}, {7169, RC_PASS_KIND_LONG}};
    for (const Row &r : rows) {
        kick(PASSER, -3000, 0, -3000 + r.length, 0);
        EXPECT_EQ(ctx().passKind, r.kind) << r.length;
        EXPECT_EQ(follow(), CmtFn(cmtPassRuleRunner)) << r.length;
        EXPECT_EQ(cmtPendingHas(cmtPassWatch), 0) << "the watcher runs once";
    }
    EXPECT_FLOAT_EQ(ctx().passLenSq, 7169.0f * 7169.0f);
}

// The wing zone: a lofted ball before the penalty-area line is an early
// cross, from level with it or beyond a centering pass, lofted or not.
TEST_F(CmtPass, WingBallsAreCrossesByTheirDepth)
{
    kick(PASSER, 9000, 6000, 12000, 0, 2);
    EXPECT_EQ(ctx().passKind, RC_PASS_KIND_EARLYCROSS);
    EXPECT_EQ(follow(), nullptr) << "from beyond the middle zone only the always-spoken kinds follow";
    kick(PASSER, 9300, 6000, 12000, 0, 2);
    EXPECT_EQ(ctx().passKind, RC_PASS_KIND_CENTERING);
    EXPECT_EQ(follow(), CmtFn(cmtCrossRunner));
    kick(PASSER, 9300, -6000, 12000, 0, 1);
    EXPECT_EQ(ctx().groundPass, 1);
    EXPECT_EQ(ctx().passKind, RC_PASS_KIND_CENTERING);
    // Side 1 attacks toward -x: the same ball mirrored is the same cross.
    kick(15, -9300, -6000, -12000, 0, 2);
    EXPECT_EQ(ctx().attackSign, -1);
    EXPECT_FLOAT_EQ(ctx().passFromX, 9300.0f);
    EXPECT_EQ(ctx().passKind, RC_PASS_KIND_CENTERING);
}

TEST_F(CmtPass, ThroughBallsAndOneTwosFromTheWing)
{
    matchState.defenceLineX[1] = 9000.0f;
    matchState.passTargetX = 9600;
    kick(PASSER, 8000, 5000, 10500, 1000, 1, 1);
    EXPECT_EQ(ctx().passKind, RC_PASS_KIND_THROUGH);
    EXPECT_EQ(follow(), CmtFn(cmtThroughWatch));
    matchState.passTargetX = 9512;   // not more than 512 beyond the line
    kick(PASSER, 8000, 5000, 10500, 1000, 1, 1);
    EXPECT_EQ(ctx().passKind, RC_PASS_KIND_MIDDLE);
    // A one-two's return is measured by its length inside the wing zone.
    kick(PASSER, 8000, 5000, 9000, 3000, 1, 4);
    EXPECT_EQ(ctx().passKind, RC_PASS_KIND_SHORT);
    kick(PASSER, 0, 0, 1000, 2000, 1, 4);
    EXPECT_EQ(ctx().passKind, RC_PASS_KIND_12RETRUN);
    EXPECT_EQ(follow(), CmtFn(cmtOneTwoWatch));
}

TEST_F(CmtPass, SetPiecesTakeTheirKindAndClearTheNextKick)
{
    struct Row {
        uint8_t next;
        int32_t kind;
        CmtFn follow;
        uint8_t note;
    } rows[] = {{1, RC_PASS_KIND_CK, cmtCornerRunner, 0},
                {2, RC_PASS_KIND_GOALKICK, nullptr, 1},
                {3, RC_PASS_KIND_FK, nullptr, 0}};
    for (const Row &r : rows) {
        ctx().nextKickKind = r.next;
        ctx().sameSideTouches = 4;
        ctx().passChain = 3;
        kick(PASSER, 13000, 9000, 0, 0);   // far out: the corner still follows
        EXPECT_EQ(ctx().passKind, r.kind) << int(r.next);
        EXPECT_EQ(follow(), r.follow) << int(r.next);
        EXPECT_EQ(ctx().passNote, r.note) << int(r.next);
        EXPECT_EQ(ctx().nextKickKind, 0);
        EXPECT_EQ(ctx().sameSideTouches, 4) << "set pieces leave the counters";
        EXPECT_EQ(ctx().passChain, 3);
    }
}

// A keeper's open-play kicks are not followed up, but a centering pass is.
TEST_F(CmtPass, KeeperKicksGetNoFollowUp)
{
    struct Row {
        float x, z, tx, tz;
        int32_t k;
        uint8_t t;
        int32_t kind;
    } rows[] = {{0, 0, 1000, 0, 1, 0, RC_PASS_KIND_NEAR},     {0, 0, 2000, 0, 1, 0, RC_PASS_KIND_SHORT},
                {0, 0, 5000, 0, 1, 0, RC_PASS_KIND_MIDDLE},   {-9000, 0, 0, 0, 1, 0, RC_PASS_KIND_LONG},
                {0, 0, 1000, 2000, 1, 4, RC_PASS_KIND_12RETRUN}, {0, 0, 1000, 0, 1, 1, RC_PASS_KIND_THROUGH},
                {9000, 6000, 12000, 0, 2, 0, RC_PASS_KIND_EARLYCROSS}};
    matchState.defenceLineX[1] = -9000.0f;
    for (const Row &r : rows) {
        matchState.passTargetX = r.kind == RC_PASS_KIND_THROUGH ? 0 : -20000;
        kick(1, r.x, r.z, r.tx, r.tz, r.k, r.t);
        EXPECT_EQ(ctx().passKind, r.kind) << r.kind;
        EXPECT_EQ(follow(), nullptr) << r.kind;
    }
    kick(1, 9300, 6000, 12000, 0, 2);
    EXPECT_EQ(follow(), CmtFn(cmtCrossRunner));
}

// A pass aimed at the opposing keeper is measured to the player nearest
// the ball on the passer's side; a pass with no receiver names the nearest
// team-mate to the match's pass point.
TEST_F(CmtPass, PassPointOfAKeeperAimAndOfNoReceiver)
{
    motPlayers[8].posX = 4000;
    motPlayers[8].posZ = 300;
    matchState.padFocusId[0][0] = 8;
    motPlayers[PASSER].act.passReceiver = 12;
    motPlayers[PASSER].posX = 0;
    ctx().ownerHistory[0] = PASSER;
    ctx().touchKindHistory[0] = 1;
    cmtPassWatch();
    EXPECT_FLOAT_EQ(ctx().passToX, 4000.0f);
    EXPECT_FLOAT_EQ(ctx().passToZ, 300.0f);

    for (int32_t id = 2; id <= 11; id++)
        motPlayers[id].posX = -5000.0f;
    motPlayers[9].posX = 2500;
    motPlayers[PASSER].act.passReceiver = 255;
    matchState.passTargetX = 2400;
    matchState.passTargetZ = 100;
    cmtPassWatch();
    EXPECT_EQ(ctx().receiverId, 9);
    EXPECT_FLOAT_EQ(ctx().passToX, 2500.0f);
    EXPECT_FLOAT_EQ(ctx().passToZ, 0.0f);
}

TEST_F(CmtPass, LanesOfAMirroredZ)
{
    struct Row {
        float z;
        int32_t lane;
    } rows[] = {{0, 1}, {4364, 1}, {-4364, 1}, {4364.5f, 2}, {-4364.5f, 0}, {9000, 2}};
    for (const Row &r : rows)
        EXPECT_EQ(cmtLaneOf(r.z), r.lane) << r.z;
}

}  // namespace
