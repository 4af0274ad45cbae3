// The replay ring: recording, the two position forms, posing from it and
// the check of an image read from outside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/match/record/highlight.h"
#include "prg/match/record/replay_ring.h"
#include "prg/motion/actor.h"

namespace {

struct ReplayRingTest : ::testing::Test {
    void SetUp() override
    {
        motActorsCreate();
        gameSettings = GameSettings{};
        gameSettings.frameRate = 60;
        matchState = MatchState{};
        ballObject = BallObject{};
        ballObject.active = 1;
        rplRingReset(rplRing());
        rplCursor = ReplayCursor{};
        rplCarry = ReplayCarry{};
        rplClearBuffer();
        for (PlayerObject &p : motPlayers)
            p.motion->live = 1;
    }
    // No later test finds a replay pose left behind.
    void TearDown() override
    {
        rplCursor = ReplayCursor{};
        rplRingReset(rplRing());
    }
    // Everyone moves on a path of his own; actor `absentId` leaves in the
    // frames [absentFrom, absentTo).
    static float place(int32_t id, int32_t frame, int32_t k) { return float(id * 100 + frame * (k + 1)) + 0.75f; }
    void recordFrames(int32_t n, int32_t from = 0, int32_t absentId = -1, int32_t absentFrom = 0,
                      int32_t absentTo = 0)
    {
        for (int32_t f = from; f < from + n; f++) {
            matchState.stoppageHold = 1;
            for (PlayerObject &p : motPlayers) {
                p.posX = place(p.id, f, 0);
                p.posY = -place(p.id, f, 1) / 64.0f;
                p.posZ = -place(p.id, f, 2);
                p.motion->live = p.id == absentId && f >= absentFrom && f < absentTo ? 0 : 1;
            }
            ballObject.posX = float(f * 7);
            ballObject.posZ = float(-f * 3);
            rplRecordFrame();
        }
    }
    static const ReplayFrame &frame(int32_t i) { return rplRing()->frame[i % RPL_FRAMES]; }
};

TEST_F(ReplayRingTest, ClearedRingHoldsNoFramesUntilRecorded)
{
    matchState.stoppageHold = 1;
    EXPECT_EQ(rplHasPreviousFrame(), 0);
    recordFrames(5);
    EXPECT_EQ(matchState.replayFrame, 5);
    EXPECT_EQ(rplHasPreviousFrame(), 1);
    for (int32_t i = 0; i < RPL_FRAMES; i++)
        EXPECT_EQ(rplFrameRecorded(frame(i)), i < 5) << i;
    matchState.stoppageHold = 0;
    EXPECT_EQ(rplHasPreviousFrame(), 0);   // only while armed
    rplClearBuffer();
    EXPECT_EQ(matchState.replayFrame, 0);
    EXPECT_FALSE(rplFrameRecorded(frame(0)));
    EXPECT_EQ(frame(0).actor[3].motionWord & RPL_M_ID, uint32_t(RPL_EMPTY_MOTION));
}

// The newest frame is absolute, the others differences; the playback form
// gives every frame back within the truncation, across the ring's wrap, and
// the recording form again gives the same differences.
TEST_F(ReplayRingTest, FormsRoundTripAcrossTheWrap)
{
    recordFrames(320);
    EXPECT_EQ(matchState.replayFrame, 20);
    EXPECT_EQ(rplCursor.lastRecorded, 19);
    ReplayRing recorded = *rplRing();
    // The frame before the wrap (299) was made a difference by frame 0's
    // recording: the frame before index 0 is 299.
    EXPECT_EQ(frame(299).actor[5].pos[0], int16_t((place(5, 299, 0) - place(5, 300, 0)) * 16.0f));
    rplDeltaEncode(0);
    for (int32_t f = 20; f < 320; f++) {
        const ReplayActorRecord &a = frame(f).actor[5];
        EXPECT_NEAR(a.pos[0], std::trunc(place(5, f, 0)), 1.0) << f;
        EXPECT_NEAR(a.pos[2], std::trunc(-place(5, f, 2)), 1.0) << f;
        EXPECT_NEAR(frame(f).ball[0], f * 7, 1.0) << f;
    }
    rplDeltaEncode(1);
    EXPECT_EQ(std::memcmp(rplRing(), &recorded, sizeof recorded), 0);
    gameSettings.matchType = 10;   // a loaded ring is never converted
    rplDeltaEncode(0);
    EXPECT_EQ(std::memcmp(rplRing(), &recorded, sizeof recorded), 0);
}

// A chain whose differences add up beyond the 16-bit word (a big jump, or a
// ring image read from a file) gives each frame the low 16 bits of its
// truncated position; a frame within the word's range is exact.
TEST_F(ReplayRingTest, PlaybackFormKeepsTheLow16BitsOfAnOverlongChain)
{
    recordFrames(RPL_FRAMES);
    const uint16_t last = rplCursor.lastRecorded;
    for (int32_t f = 0; f < RPL_FRAMES; f++) {
        ReplayActorRecord &a = rplRing()->frame[f].actor[4];
        if (f == last) {
            a.pos[0] = 30000;   // the absolute newest
        } else {
            a.pos[0] = 32000;   // each frame 2000 ahead of the next
        }
    }
    rplDeltaEncode(0);
    for (int32_t back : {1, 2, 100, RPL_FRAMES - 1}) {
        int32_t f = (last + RPL_FRAMES - back) % RPL_FRAMES;
        int32_t whole = 30000 + back * 2000;
        EXPECT_EQ(rplRing()->frame[f].actor[4].pos[0], int16_t(whole)) << back;
    }
}

// An absent actor's frames keep the tag in both forms; his last frame
// before leaving stays absolute (it was never made a difference), so both
// conversions start again from it.
TEST_F(ReplayRingTest, AbsentActorKeepsTheTagBothWays)
{
    recordFrames(40, 0, 7, 10, 15);
    for (int32_t f = 10; f < 15; f++) {
        EXPECT_EQ(frame(f).actor[7].pos[0], RPL_EMPTY_TAG) << f;
        EXPECT_EQ(frame(f).actor[7].pos[2], RPL_ABSENT_Z) << f;
    }
    EXPECT_EQ(frame(9).actor[7].pos[0], int16_t(std::trunc(place(7, 9, 0))));
    ReplayRing recorded = *rplRing();
    rplDeltaEncode(0);
    for (int32_t f : {0, 5, 9, 15, 30, 39}) {
        EXPECT_NEAR(frame(f).actor[7].pos[0], std::trunc(place(7, f, 0)), 1.0) << f;
    }
    EXPECT_EQ(frame(12).actor[7].pos[0], RPL_EMPTY_TAG);
    rplDeltaEncode(1);
    EXPECT_EQ(std::memcmp(rplRing(), &recorded, sizeof recorded), 0);
}

TEST_F(ReplayRingTest, PosingSwappedThenPlainGivesEachActorHisOwnRecord)
{
    recordFrames(30);
    rplDeltaEncode(0);
    rplCursor.clipStart = 0;
    rplCursor.clipEnd = 29;
    rplSeekFrame(12);
    EXPECT_EQ(rplCursor.sub, 0);
    rplApplyFrameSwapped(rplRing());
    EXPECT_EQ(motPlayers[3].posX, float(frame(12).actor[14].pos[0]));
    EXPECT_EQ(motPlayers[14].posX, float(frame(12).actor[3].pos[0]));
    EXPECT_EQ(motPlayers[0].actorIndex, 0);
    rplApplyFrame(rplRing());
    for (uint8_t id = 0; id < MOT_ACTOR_COUNT; id++) {
        // Sub-step 0 is frame 12 itself.
        EXPECT_EQ(motPlayers[id].actorIndex, id);
        EXPECT_EQ(motPlayers[id].posX, float(frame(12).actor[id].pos[0])) << int(id);
        EXPECT_EQ(motPlayers[id].posZ, float(frame(12).actor[id].pos[2])) << int(id);
    }
    EXPECT_EQ(ballObject.posX, float(frame(12).ball[0]));
    EXPECT_EQ(rplCursor.posed, 1);
    // Half-way to the next frame, in integer eighths.
    rplCursor.sub = 4;
    rplApplyFrame(rplRing());
    EXPECT_EQ(motPlayers[5].posX, float((4 * frame(12).actor[5].pos[0] + 4 * frame(13).actor[5].pos[0]) / 8));
}

TEST_F(ReplayRingTest, ImageCheckMarksUnknownMotionsAbsent)
{
    ReplayRing image;
    rplRingReset(&image);
    EXPECT_EQ(rplImageCheck(&image), -1);   // nothing recorded: nothing to show
    image.frame[4].ball[0] = 100;
    image.frame[4].actor[2].pos[0] = 50;
    image.frame[4].actor[2].motionWord = 2000;   // beyond the catalogue
    image.frame[4].actor[3].pos[0] = 60;
    image.frame[4].actor[3].motionWord = 1500;   // a special motion: loaded with its pack
    image.frame[4].actor[3].time = std::nanf("");
    image.frame[4].specialPack = 900;
    EXPECT_EQ(rplImageCheck(&image), 1);
    EXPECT_EQ(image.frame[4].actor[2].pos[0], RPL_EMPTY_TAG);
    EXPECT_EQ(image.frame[4].actor[3].pos[0], 60);
    EXPECT_EQ(image.frame[4].actor[3].time, 0.0f);
    EXPECT_EQ(image.frame[4].specialPack, 0xffff);
}

}  // namespace
