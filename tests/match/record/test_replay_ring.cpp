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
#include "prg/motion/motion_internal.h"
#include "prg/motion/motion_writer.h"
#include "prg/motion/pose.h"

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

// ---------------------------------------------------------------------------
// Between two recorded frames an actor is posed from a pair of recorded
// poses chosen over his five neighbour frames.

struct RecordedPose {
    uint16_t motion;
    float    time;
    uint8_t  flags;
};

struct ReplayPairTest : ReplayRingTest {
    static constexpr uint16_t kRecord = 5;
    // Frames 10-14 of actor 5 as -2..+2 around frame 12, at sub-step s.
    void placeFrames(const RecordedPose (&f)[5], uint8_t s)
    {
        for (int k = 0; k < 5; k++) {
            ReplayActorRecord &r = rplRing()->frame[10 + k].actor[kRecord];
            r = ReplayActorRecord{};
            r.motionWord = f[k].motion;
            r.time = f[k].time;
            r.flags = f[k].flags;
            r.weight = 1;
            rplCursor.near[k] = uint16_t(10 + k);
        }
        matchState.replayFrame = 12;
        rplCursor.sub = s;
    }
    static int instance() { return motPlayers[kRecord].motion.index; }
    void TearDown() override
    {
        motPosePairClear(instance());
        ReplayRingTest::TearDown();
    }
};

TEST_F(ReplayPairTest, EachPairKindGivesThePoseCodeItsTwoFramesAndWeight)
{
    struct Case {
        const char  *name;
        RecordedPose f[5];   // -2, -1, current, +1, +2
        uint8_t      sub;
        int          from, to;   // frames of the pair, -1 for none
        float        weight;
    };
    const Case cases[] = {
        {"steady: current to next by s/8", {{5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {5, 4, 0}, {5, 5, 0}}, 4, 2, 3, 0.5f},
        {"on the frame itself: no pair", {{5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {5, 4, 0}, {5, 5, 0}}, 0, -1, -1, 0},
        {"next two equal: half step", {{5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {5, 4, 0}, {5, 4, 0}}, 4, 2, 3, 0.25f},
        {"current repeats: previous pair", {{5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {5, 3, 0}, {5, 4, 0}}, 6, 1, 2, 0.875f},
        {"change ahead: next pair, mirrored", {{5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {6, 0, 0}, {6, 1, 4}}, 4, 3, 4, 0.25f},
        {"change behind and ahead", {{5, 1, 0}, {4, 9, 0}, {5, 3, 0}, {6, 0, 0}, {6, 1, 0}}, 2, 1, 2, 0.625f},
        {"change ahead into a cross-fade", {{5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {6, 0, 0}, {7, 0, 2}}, 4, 2, 3, 0.5f},
        // Without the rule for generic motions this would blend +1 into +2.
        {"generic motion two ahead", {{5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {6, 0, 0}, {1500, 0, 0}}, 4, 2, 3, 0.25f},
        // And this one would see a motion change behind and take the previous pair.
        {"generic motion one behind", {{5, 1, 0}, {1500, 0, 0}, {5, 3, 0}, {6, 0, 0}, {6, 1, 0}}, 4, 3, 4, 0.25f},
    };
    for (const Case &c : cases) {
        placeFrames(c.f, c.sub);
        rplApplyActor(&motPlayers[kRecord], kRecord, rplRing());
        const MotPosePair *pair = motPosePairOf(instance());
        if (c.from < 0) {
            EXPECT_EQ(pair, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(pair, nullptr) << c.name;
        const RecordedPose &a = c.f[c.from], &b = c.f[c.to];
        EXPECT_EQ(pair->from.motionId, a.motion) << c.name;
        EXPECT_EQ(pair->from.time, a.time) << c.name;
        EXPECT_EQ(pair->from.mirror, (a.flags & RPL_F_MIRROR) ? 1 : 0) << c.name;
        EXPECT_EQ(pair->to.motionId, b.motion) << c.name;
        EXPECT_EQ(pair->to.time, b.time) << c.name;
        EXPECT_EQ(pair->to.mirror, (b.flags & RPL_F_MIRROR) ? 1 : 0) << c.name;
        EXPECT_EQ(pair->weight, c.weight) << c.name;
    }
    // Play moving the instance on leaves the pair behind.
    motPlayers[kRecord].motion->time += 1.0f;
    EXPECT_EQ(motPosePairOf(instance()), nullptr);
    // An actor absent in the frame keeps no pair from an earlier one.
    placeFrames(cases[0].f, 4);
    rplApplyActor(&motPlayers[kRecord], kRecord, rplRing());
    ASSERT_NE(motPosePairOf(instance()), nullptr);
    rplRing()->frame[12].actor[kRecord].pos[0] = RPL_EMPTY_TAG;
    rplRing()->frame[13].actor[kRecord].pos[0] = RPL_EMPTY_TAG;
    rplApplyActor(&motPlayers[kRecord], kRecord, rplRing());
    EXPECT_EQ(motPosePairOf(instance()), nullptr);
}

TEST_F(ReplayPairTest, OnARecordedFrameThePoseIsTheFramesOwnAndBetweenFramesThePair)
{
    // A clip whose thigh bends further with every key.
    motTableResetForTests();
    MotClipSource bend = motClipRest(5, 20);
    for (size_t k = 0; k < bend.keys.size(); k++) {
        MotPose p;
        motRestPose(&p);
        p.rot[MOT_BONE_THIGH_R] = motQuatAxisAngle(1, 0, 0, -0.1 * double(k));
        motPoseToKey(p, &bend.keys[k]);
    }
    std::vector<uint8_t> bank = motFileWrite({motClipRest(0, 20), bend}, {});
    ASSERT_EQ(motBankInstall(0, bank.data(), bank.size(), nullptr, 0), 0);
    // The current frame repeats in the next one: between frames the pair
    // is the previous frame and the current one.
    const RecordedPose f[5] = {{5, 2, 0}, {5, 4, 0}, {5, 8, 0}, {5, 8, 0}, {5, 12, 0}};
    auto posed = [&](uint8_t s) {
        placeFrames(f, s);
        rplApplyActor(&motPlayers[kRecord], kRecord, rplRing());
        motUpdateInstancePose(instance());
        return motActorPoses[instance()].pose;
    };
    MotPose own, prev, want;
    motSampleClipPose(5, 8.0f, 0, &own);
    MotPose atFrame = posed(0);
    EXPECT_EQ(std::memcmp(&atFrame, &own, sizeof own), 0);
    motSampleClipPose(5, 4.0f, 0, &prev);
    motBlendPoses(prev, own, 0.75f, &want);
    MotPose between = posed(4);
    EXPECT_EQ(std::memcmp(&between, &want, sizeof want), 0);
    EXPECT_GT(std::fabs(between.rot[MOT_BONE_THIGH_R].x - own.rot[MOT_BONE_THIGH_R].x), 0.01f);
    motTableResetForTests();
}

}  // namespace
