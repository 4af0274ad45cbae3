// The ball carrier's run: where a run starts, how a segment is measured,
// a whole run to its remark, the remarks never said twice in a row, the
// box count, and the chaser remark of the rotating checks.
#include "tests/commentary/cmt_open_fixture.h"

#include "prg/commentary/cmt_run_local.h"
#include "prg/match/core/act_states.h"

namespace {

constexpr uint8_t CARRIER = 5;

class CmtRun : public CmtOpenPlay {
protected:
    void SetUp() override
    {
        CmtOpenPlay::SetUp();
        place(CARRIER, 0, 0);
        touchers({CARRIER, 4});
        kinds({5, 1});
        matchState.touchRepeat = 2;   // dribbling
        cmtStateSet(1, CMT_RUN_START);
        cmtPendingAdd(cmtRunTracker);
    }
    static void carrierTo(float x, float z, uint16_t heading = 0)
    {
        place(CARRIER, x, z);
        motPlayers[CARRIER].heading = heading;
    }
};

TEST_F(CmtRun, ABackwardCarrierStartsNoRun)
{
    struct Row {
        uint8_t id;
        uint16_t heading;
        int32_t step;
    } rows[] = {{CARRIER, 0x8000, CMT_RUN_START}, {CARRIER, 0x5000, CMT_RUN_START},
                {CARRIER, 0xafff, CMT_RUN_START}, {CARRIER, 0x4fff, CMT_RUN_FOLLOW},
                {16, 0x0000, CMT_RUN_START},      {16, 0x8000, CMT_RUN_FOLLOW}};   // 16 attacks toward -x
    for (const Row &r : rows) {
        cmtStateSet(1, CMT_RUN_START);
        place(r.id, 0, 0);
        motPlayers[r.id].heading = r.heading;
        touchers({r.id});
        cmtRunTracker();
        EXPECT_EQ(cmtStateGet(1), r.step) << int(r.id) << " " << r.heading;
    }
    // Deep in his own third the run does not start either.
    cmtStateSet(1, CMT_RUN_START);
    carrierTo(-8474, 0);
    touchers({CARRIER});
    cmtRunTracker();
    EXPECT_EQ(cmtStateGet(1), CMT_RUN_START);
    carrierTo(-8473, 0);
    cmtRunTracker();
    EXPECT_EQ(cmtStateGet(1), CMT_RUN_FOLLOW);
}

TEST_F(CmtRun, ASegmentIsMeasuredTo2560OrTheFinalThird)
{
    cmtRunTracker();
    ASSERT_EQ(cmtStateGet(1), CMT_RUN_FOLLOW);
    carrierTo(2559, 0);
    run(cmtRunTracker, 3);
    EXPECT_EQ(cmtStateGet(1), CMT_RUN_FOLLOW) << "2559 units: nothing yet";
    EXPECT_FLOAT_EQ(ctx().runDistSq, 2559.0f * 2559.0f);
    carrierTo(2560, 0);
    cmtRunTracker();
    EXPECT_EQ(cmtStateGet(1), CMT_RUN_STRAIGHT);
    // A short run that crosses into the final third ends at once, wide or
    // central.
    struct Row {
        float x, z;
        int32_t step;
    } rows[] = {{7961.5f, 5673, CMT_RUN_WIDE}, {7961.5f, 5672, CMT_RUN_CENTRAL}, {7960.5f, 0, CMT_RUN_FOLLOW}};
    for (const Row &r : rows) {
        cmtStateSet(1, CMT_RUN_START);
        carrierTo(7000, r.z);
        cmtRunTracker();
        carrierTo(r.x, r.z);
        cmtRunTracker();
        EXPECT_EQ(cmtStateGet(1), r.step) << r.x << " " << r.z;
    }
    // Turning away makes a new segment.
    cmtStateSet(1, CMT_RUN_START);
    carrierTo(0, 0);
    cmtRunTracker();
    motPlayers[CARRIER].heading = 0x3000;
    cmtRunTracker();
    EXPECT_EQ(cmtStateGet(1), CMT_RUN_SEGMENT);
    cmtRunTracker();
    EXPECT_EQ(cmtStateGet(1), CMT_RUN_FOLLOW);
    EXPECT_EQ(ctx().runBand, 2);
}

// A straight run through the middle: its sub-steps choose the slow central
// remark, name the carrier and wait for the voice; the same run again
// says nothing, for the remark is never said twice in a row.
TEST_F(CmtRun, AStraightRunIsSpokenOfOnceAndNotTwiceInARow)
{
    carrierTo(-2000, 0);
    cmtRunTracker();
    carrierTo(600, 0);
    for (int32_t i = 0; i < 12 && cmtStateGet(1) != CMT_RUN_SEGMENT; i++)
        cmtRunTracker();
    EXPECT_EQ(said(), std::vector<int32_t>({309}));
    EXPECT_EQ(ctx().subjectPlayerSide, 0);
    EXPECT_EQ(ctx().subjectPlayerSlot, motPlayers[CARRIER].squadSlot);
    EXPECT_EQ(ctx().runLastGroup, 309);
    clearRequests();
    cmtRunTracker();   // a new segment from here
    carrierTo(3200, 0);
    for (int32_t i = 0; i < 12 && cmtStateGet(1) != CMT_RUN_SEGMENT; i++)
        cmtRunTracker();
    EXPECT_TRUE(said().empty());
    // The same for the other slow lanes and the sideways run.
    struct Row {
        int32_t group;
    } rows[] = {{307}, {308}, {309}};
    for (const Row &r : rows) {
        ctx().runLastGroup = r.group;
        EXPECT_EQ(cmtRunNotLast(r.group), CMT_GROUP_NONE);
        EXPECT_EQ(cmtRunNotLast(r.group + 1), r.group + 1);
    }
    ctx().runBand = 1;
    ctx().runLastGroup = 313;
    cmtStateSet(1, CMT_RUN_SIDEWAYS);
    cmtRunSideways();
    EXPECT_EQ(cmtStateGet(1), CMT_RUN_SEGMENT);
    ctx().runLastGroup = 309;
    cmtStateSet(1, CMT_RUN_SIDEWAYS);
    cmtRunSideways();
    EXPECT_EQ(ctx().runGroup, 313);
    EXPECT_EQ(cmtStateGet(1), CMT_RUN_SAY);
}

// Only the first wide remark of a run waits, 180 frames counted by the
// length of the pending list; the next one goes straight on.
TEST_F(CmtRun, TheFirstWideRemarkOfARunWaits180Frames)
{
    cmtRunTracker();   // the run starts
    ASSERT_EQ(cmtStateGet(1), CMT_RUN_FOLLOW);
    ASSERT_EQ(ctx().pendingCount, 1u);
    ctx().runCase = CMT_RUN_WIDE;
    cmtStateSet(1, CMT_RUN_WAIT);
    int32_t runs = 0;
    while (cmtStateGet(1) == CMT_RUN_WAIT && runs < 400) {
        cmtRunTracker();
        runs++;
    }
    EXPECT_EQ(runs, 180);
    cmtStateSet(1, CMT_RUN_WAIT);
    cmtRunTracker();
    EXPECT_EQ(cmtStateGet(1), CMT_RUN_SEGMENT);
}

// The sub-steps' own limits: a cross of the side within 2999 frames, a
// sliding opponent within 2560, a fast carrier above speed 7808, and the
// score situation of a goalless draw.
TEST_F(CmtRun, TheSubStepsByTheirLimits)
{
    CommentaryContext &c = ctx();
    c.playFrame = 5000;
    const struct {
        int32_t crossFrame, group;
    } crosses[] = {{2001, 576}, {2000, CMT_GROUP_NONE}};
    for (const auto &r : crosses) {
        c.lastCrossFrame[0] = r.crossFrame;
        c.runGroup = CMT_GROUP_NONE;
        cmtStateSet(1, CMT_RUN_WIDE);
        cmtRunCrossRecent();
        EXPECT_EQ(c.runGroup, r.group) << r.crossFrame;
    }
    const struct {
        float x;
        int32_t step;
    } tackles[] = {{2559, CMT_RUN_WAIT}, {2560, CMT_RUN_CHECKS}};
    for (const auto &r : tackles) {
        place(13, r.x, 0);
        motPlayers[13].actState = ACT_ST_SLIDE;
        matchState.padFocusId[1][0] = 13;
        cmtStateSet(1, CMT_RUN_CHECKS);
        cmtRunTackleThreat();
        EXPECT_EQ(cmtStateGet(1), r.step) << r.x;
    }
    const struct {
        int32_t speed, group;
    } speeds[] = {{7809, 320}, {7808, 309}};
    for (const auto &r : speeds) {
        motPlayers[CARRIER].speed = r.speed;
        c.runLastGroup = CMT_GROUP_NONE;
        cmtStateSet(1, CMT_RUN_STRAIGHT);
        cmtRunChoose();
        EXPECT_EQ(c.runGroup, r.group) << r.speed;
    }
    scoreSet(0, 0);
    c.equaliserSide = 0;
    cmtStateSet(1, CMT_RUN_WIDE);
    cmtRunScoreSituation();
    EXPECT_EQ(c.runGroup, 580);
    scoreSet(1, 1);
    cmtStateSet(1, CMT_RUN_WIDE);
    cmtRunScoreSituation();
    EXPECT_EQ(c.runGroup, 581);
}

TEST_F(CmtRun, TheBoxCountNamesAPlayerOnlyWhenHisSideOutnumbers)
{
    auto inBox = [](int32_t first, int32_t n) {
        for (int32_t i = 0; i < n; i++)
            place(first + i, 10000, float(i * 500));
    };
    cmtStateSet(1, CMT_RUN_WIDE);
    inBox(9, 1);
    cmtRunBoxCount();
    EXPECT_EQ(ctx().runGroup, 593) << "one counted is none kept";
    inBox(9, 3);
    inBox(13, 3);   // their keeper and three: three kept, not outnumbered
    cmtRunBoxCount();
    EXPECT_EQ(ctx().runGroup, 588);
    place(15, 6000, 0);   // their keeper and two: as many as his side's two
    for (int32_t n = 0; n < 30; n++) {
        cmtRunBoxCount();
        EXPECT_EQ(ctx().runGroup, 588) << "level numbers never name a player";
    }
    for (int32_t id = 13; id < 16; id++)
        place(id, 6000, 0);   // out of the box again: only their keeper is in it
    int32_t named = 0, plain = 0;
    for (int32_t n = 0; n < 60; n++) {
        ctx().subjectPlayerSlot = 255;
        cmtRunBoxCount();
        if (ctx().runGroup == 592) {
            named++;
            uint8_t slot = ctx().subjectPlayerSlot;
            EXPECT_TRUE(slot == motPlayers[9].squadSlot || slot == motPlayers[10].squadSlot) << int(slot);
        } else {
            EXPECT_EQ(ctx().runGroup, 588);
            plain++;
        }
    }
    EXPECT_GT(named, 0);
    EXPECT_GT(plain, named) << "three tenths of the time";
    EXPECT_EQ(cmtStateGet(1), CMT_RUN_SAY);
}

TEST_F(CmtRun, TheChaserRemarkOnThe13thQualifyingCheckInTheFirst14Minutes)
{
    place(13, 300, 0);   // the opponent nearest the ball, 300 away
    matchState.padFocusId[1][0] = 13;
    matchState.ballOwnerId = CARRIER;
    for (int32_t i = 0; i < 12; i++)
        cmtChaserRemark();
    place(13, 3000, 0);
    cmtChaserRemark();   // a check that fails keeps the count
    EXPECT_TRUE(asked().empty());
    place(13, 300, 0);
    cmtChaserRemark();
    EXPECT_EQ(said(), std::vector<int32_t>({331}));
    EXPECT_EQ(ctx().chaserFrames, 0);
    minuteSet(15);
    for (int32_t i = 0; i < 20; i++)
        cmtChaserRemark();
    EXPECT_EQ(ctx().chaserFrames, 0);
    minuteSet(14);
    cmtChaserRemark();
    EXPECT_EQ(ctx().chaserFrames, 1);
    matchState.ballOwnerId = 0;
    cmtChaserRemark();
    EXPECT_EQ(ctx().chaserFrames, 0) << "no owner: the count starts again";
    // Only a carrier within 6681 of the halfway line counts.
    matchState.ballOwnerId = CARRIER;
    const struct {
        float x;
        int32_t counted;
    } rows[] = {{6681, 0}, {-6681, 0}, {6680, 1}, {-6680, 1}};
    for (const auto &r : rows) {
        ctx().chaserFrames = 0;
        carrierTo(r.x, 0);
        place(13, r.x + 300, 0);
        cmtChaserRemark();
        EXPECT_EQ(ctx().chaserFrames, r.counted) << r.x;
    }
}

// The remark names the opponent when the variant to be said starts with
// one of the three pressing clips, else the carrier.
TEST_F(CmtRun, TheChaserRemarkNamesWhomItsVariantSpeaksOf)
{
    std::vector<CmtGroupSource> groups(CMT_GROUPS, CmtGroupSource{{100, 100, 100}, {}});
    auto one = [](uint32_t clip) { return std::vector<PhraseStep>{PhraseStep{cdMake(1, 6, 0, 0, 1, clip), 0, 0}}; };
    groups[331] = {{100, 100, 100}, {one(140530), one(0x21c90)}};
    CmtTable t;
    std::string err;
    ASSERT_TRUE(cmtTableBuild(groups, &t, &err)) << err;
    *cmtTableOf(0) = std::move(t);
    cmtFlagSet(0, 0);
    cmtPhrasesResetAll();
    matchState.padFocusId[1][0] = 14;
    bool opponent = false, carrier = false;
    for (int32_t n = 0; n < 2; n++) {
        uint32_t clip = cdClip(cmtPhraseFirstClip(331));
        cmtChaserSubject(CARRIER, 331);
        if (clip == 140530) {
            EXPECT_EQ(ctx().subjectPlayerSide, 1);
            EXPECT_EQ(ctx().subjectPlayerSlot, motPlayers[14].squadSlot);
            opponent = true;
        } else {
            EXPECT_EQ(ctx().subjectPlayerSide, 0);
            EXPECT_EQ(ctx().subjectPlayerSlot, motPlayers[CARRIER].squadSlot);
            carrier = true;
        }
        cmtSay(331, CMT_WORD_PLAIN, 1);   // on to the next variant
    }
    EXPECT_TRUE(opponent && carrier);
}

}  // namespace
