// Match snapshots, the snapshot ring and the runner's restore check.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

#include "prg/match/record/hash.h"
#include "prg/match/record/highlight.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/record/snapshot.h"
#include "prg/match/record/replay_ring.h"
#include "prg/match/record/state_blocks.h"
#include "prg/match/record/stats.h"
#include "prg/match/core/steps.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/restart/restart.h"
#include "tools/match_standin/standin.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"
#include "tests/match/runner_exec.h"
#include "tools/match_runner/restore_check.h"
#include "tools/match_runner/runner_setup.h"

namespace {

void frame()
{
    mtMatchTick();
    standinHudPoll();
}

struct Snapshot : ::testing::Test {
    MatchSnapshot *snap = nullptr;

    void SetUp() override
    {
        RunnerSetup setup;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        for (int i = 0; i < 200; i++)
            frame();   // into the kick-off
        snap = mtSnapshotCreate();
        ASSERT_NE(snap, nullptr);
    }
    void TearDown() override
    {
        mtSnapshotRingClose();
        mtSnapshotFree(snap);
    }
};

std::vector<uint64_t> hashesOver(int frames)
{
    std::vector<uint64_t> h;
    for (int i = 0; i < frames; i++) {
        frame();
        h.push_back(mtStateHash());
    }
    return h;
}

TEST_F(Snapshot, RestoreRepeatsTheHashDrawsAndFrames)
{
    EXPECT_EQ(mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1), 0);   // a free entry changes nothing
    uint64_t before = mtStateHash();
    mtSnapshotSave(snap, MT_SNAP_KIND_FREE);
    ASSERT_EQ(mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1), 1);
    standinHudPoll();   // the HUD takes the redraw requests of the restore
    EXPECT_EQ(mtStateHash(), before);

    std::vector<int32_t> draws[2];
    for (auto &d : draws) {
        ASSERT_EQ(mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1), 1);
        for (int i = 0; i < 100; i++)
            d.push_back(mtRandom(1000));
    }
    EXPECT_EQ(draws[0], draws[1]);

    mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1);
    std::vector<uint64_t> first = hashesOver(500);
    mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1);
    EXPECT_EQ(hashesOver(500), first);
    EXPECT_NE(first.front(), first.back());   // the match moved meanwhile
}

// The sides' goals, cautions and sendings-off come back from the restored
// log: whatever the saved words held, they match its events after a restore.
TEST_F(Snapshot, RestoreRecountsGoalsAndCardsFromTheLog)
{
    MatchStatsHeader &h = matchStats.hdr;
    struct Logged {
        uint8_t code, team;
    };
    // A goal each, an own goal of side 1 (side 0's), a second caution of
    // side 0 (a sending-off and a caution), a caution of side 1.
    const Logged logged[] = {{31, 0}, {33, 1}, {34, 1}, {38, 0}, {39, 1}};
    const int base = h.eventCount;
    for (int t = 0; t < 2; t++)
        for (int w : {0, 13, 14})
            ASSERT_EQ(matchStats.team[t].word[w], 0);
    for (const Logged &l : logged) {
        MatchEvent &e = matchStats.log[h.eventCount++];
        e = MatchEvent{};
        e.code = l.code;
        e.team = l.team;
    }
    for (MatchTeamRecord &t : matchStats.team)
        for (int w : {0, 13, 14})
            t.word[w] = 7;
    mtSnapshotSave(snap, MT_SNAP_KIND_FREE);
    ASSERT_EQ(mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1), 1);
    EXPECT_EQ(h.eventCount, base + 5);
    EXPECT_EQ(matchStats.team[0].word[0], 2);
    EXPECT_EQ(matchStats.team[1].word[0], 1);
    EXPECT_EQ(matchStats.team[0].word[13], 1);
    EXPECT_EQ(matchStats.team[0].word[14], 1);
    EXPECT_EQ(matchStats.team[1].word[13], 1);
    EXPECT_EQ(matchStats.team[1].word[14], 0);
}

TEST_F(Snapshot, HashBreakdownNamesEveryHashedRecord)
{
    MtHashParts a, b;
    mtStateHashParts(&a);
    ASSERT_GT(a.count, 20);
    matchState.kickerId ^= 1;
    matchStats.hdr.inPlayFrames += 1;
    mtStateHashParts(&b);
    char names[256];
    EXPECT_EQ(mtHashPartsDiff(&a, &b, names, sizeof names), 2);
    EXPECT_STREQ(names, "MatchState, MatchStats");
    // Every row the hash reads is copied by the snapshot, except the seed
    // that travels in the entry's header.
    int32_t n = 0;
    const MtRecordRow *rows = mtRecordRows(&n);
    for (int32_t i = 0; i < n; i++) {
        if (rows[i].flags & MT_REC_NO_SNAP) {
            EXPECT_STREQ(rows[i].name, "matchRandomSeed");
        }
    }
}

// The breakdown's word-wise hash of one record, as the restore check reads it.
uint64_t wordHash(const void *data, uint32_t n)
{
    const uint8_t *p = static_cast<const uint8_t *>(data);
    uint64_t h = 0xcbf29ce484222325ull;
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
    }
    for (; i < n; i++)
        h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

uint64_t partNamed(const MtHashParts &parts, const char *name)
{
    for (int32_t i = 0; i < parts.count; i++)
        if (!std::strcmp(parts.name[i], name))
            return parts.hash[i];
    ADD_FAILURE() << name << " not in the breakdown";
    return 0;
}

// Taken call after call, the breakdown reuses what it read before: a change
// at any place of a large record (the chunk edges, the tail after the last
// word), and the change undone, give the hash of the whole record.
TEST_F(Snapshot, HashBreakdownFollowsAChangeAnywhereInARecord)
{
    auto *bytes = reinterpret_cast<uint8_t *>(rplRing());
    const uint32_t size = sizeof(ReplayRing);
    ASSERT_NE(size % 8, 0u);   // the record ends in a tail of single bytes
    MtHashParts parts;
    mtStateHashParts(&parts);
    const uint64_t original = partNamed(parts, "ReplayRing");
    EXPECT_EQ(original, wordHash(bytes, size));
    for (uint32_t at : {0u, 7u, 4095u, 4096u, 4097u, size / 2, size - 9, size - 1}) {
        bytes[at] ^= 0x5a;
        mtStateHashParts(&parts);
        EXPECT_EQ(partNamed(parts, "ReplayRing"), wordHash(bytes, size)) << at;
        EXPECT_NE(partNamed(parts, "ReplayRing"), original) << at;
        bytes[at] ^= 0x5a;
        mtStateHashParts(&parts);
        EXPECT_EQ(partNamed(parts, "ReplayRing"), original) << at;
    }
}

// Live bytes: which port drives a slot and the team settings stay unless the
// controllers come from the snapshot; links and settings words stay always.
TEST_F(Snapshot, LiveControllerBytesAndTeamSettings)
{
    MtTeamSettingsSnap saved = {}, live = {}, now = {};
    saved.team[3][5] = 7;
    live.team[3][5] = 9;
    for (int keep = 0; keep < 2; keep++) {
        mtPadSlots[2].port = 1;
        mtPadSlots[2].actor = 4;
        mtFlow.teamSettingsRestore(&saved);
        gameSettings.paused = 0;
        mtSnapshotSave(snap, MT_SNAP_KIND_AUTO);
        mtPadSlots[2].port = 6;   // the player took another controller
        mtPadSlots[2].actor = 9;
        mtFlow.teamSettingsRestore(&live);
        gameSettings.paused = 1;
        ASSERT_EQ(mtSnapshotRestore(snap, MT_SNAP_KIND_AUTO, keep), 1);
        mtFlow.teamSettingsSave(&now);
        EXPECT_EQ(mtPadSlots[2].port, keep ? 1 : 6) << keep;
        EXPECT_EQ(mtPadSlots[2].actor, 4) << keep;
        EXPECT_EQ(now.team[3][5], keep ? 7 : 9) << keep;
        EXPECT_EQ(gameSettings.paused, 1) << keep;
    }
}

// The training words stay live in every kind, except that the retry (kind
// 1) takes the ones after the drill from the snapshot.
TEST_F(Snapshot, RetryTakesTheTrainingWordsAfterTheDrill)
{
    for (int32_t kind : {0, 1, 2}) {
        gameSettings.trainingDrill = 2;
        gameSettings.trainingSetting1 = 5;
        mtSnapshotSave(snap, kind);
        gameSettings.trainingDrill = 3;
        gameSettings.trainingSetting1 = 8;
        ASSERT_EQ(mtSnapshotRestore(snap, kind, 0), 1);
        EXPECT_EQ(gameSettings.trainingDrill, 3u) << kind;
        EXPECT_EQ(gameSettings.trainingSetting1, kind == 1 ? 5u : 8u) << kind;
    }
}

int32_t s_snapBankReady;
int32_t s_snapModelsOn = 1;
int32_t snapBankReady() { return s_snapBankReady; }
void snapModelsEnable(int32_t on) { s_snapModelsOn = on; }

TEST_F(Snapshot, HeldSpecialMotionWaitsForItsBank)
{
    // The hold waits on bank 4 and the restored match's set, whatever the
    // model service says of its own banks.
    MtModelService mdl = mtMdl;
    mdl.motionSetReady = snapBankReady;
    mdl.enable = snapModelsEnable;
    mtModelServiceSet(&mdl);
    s_snapBankReady = 0;
    mtSnapshotRingOpenSized(MT_SNAP_KIND_FREE, 2, 60);
    SnapshotRing *ring = mtSnapshotRingGet();
    ASSERT_NE(ring, nullptr);
    mtTakerMotionsLoad(motGetMotionSetFile(59));
    ASSERT_EQ(mtTakerMotionsLoaded(), 1) << "the set is not in the runner's data";
    uint16_t was = motInstances[5].motionId;
    motInstances[5].motionId = 1490;
    mtSnapshotSave(snap, MT_SNAP_KIND_FREE);
    motInstances[5].motionId = was;

    // While the set's file cannot be read bank 4 stays empty and the match
    // waits with the model passes off.
    static uint32_t files[MOT_SET_COUNT];
    for (int i = 0; i < MOT_SET_COUNT; i++)
        files[i] = motSetFile(i);
    files[59] = 0xfffffff0u;
    motSetMotionSetTable(files, MOT_SET_COUNT);
    ASSERT_EQ(mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1), 1);
    EXPECT_EQ(ring->motionHold, 1);
    EXPECT_EQ(s_snapModelsOn, 0);
    uint32_t tick = gameSettings.matchFrame;
    mtMatchTick();   // held: no scene tick
    EXPECT_EQ(mtSnapshotMotionHoldStep(), 1);
    EXPECT_EQ(gameSettings.matchFrame, tick);
    EXPECT_EQ(mtTakerMotionsLoaded(), 0);

    // The file can be read again: the hold loads it, the motions restart
    // and the models come back.
    files[59] = motSetFile(59);
    motSetMotionSetTable(files, MOT_SET_COUNT);
    mtMatchTick();
    EXPECT_EQ(mtTakerMotionsLoaded(), 1);
    EXPECT_EQ(ring->motionHold, 0);
    EXPECT_EQ(s_snapModelsOn, 1);
    EXPECT_EQ(gameSettings.matchFrame, tick + 1);
    mtModelServiceSet(nullptr);

    // The restart plays a held motion from its clip start.
    motInstances[5].motionId = 1490;
    motInstances[5].time = 5.0f;
    mtSnapshotMotionsRestart();
    EXPECT_EQ(motInstances[5].motionId, 1490);
    EXPECT_EQ(motInstances[5].time, 0.0f);
}

// Bank 5 comes back to the set it held when the snapshot was taken, or to
// nothing, whatever later frames loaded into it; a load given but not yet
// made keeps its file.
TEST_F(Snapshot, SceneBankComesBackToTheSavedSet)
{
    const struct {
        int saved, later;   // -1: the bank empty
    } cases[] = {{123, 122}, {-1, 122}, {122, -1}, {124, 124}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved << " then " << c.later);
        motFreeBank(5);
        if (c.saved >= 0)
            motBankLoadSet(5, c.saved);
        ASSERT_EQ(motIsBankLoaded(5), c.saved >= 0 ? 1 : 0) << "the set is not in the runner's data";
        mtSnapshotSave(snap, MT_SNAP_KIND_FREE);
        motFreeBank(5);
        if (c.later >= 0)
            motBankLoadSet(5, c.later);
        ASSERT_EQ(mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1), 1);
        if (c.saved >= 0)
            EXPECT_EQ(motBankHoldsSet(5, c.saved), 1);
        else
            EXPECT_EQ(motIsBankLoaded(5), 0);
    }
    motFreeBank(5);
    motSetBankFile(5, motGetMotionSetFile(125));
    mtSnapshotSave(snap, MT_SNAP_KIND_FREE);
    motBankLoadSet(5, 122);
    ASSERT_EQ(mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1), 1);
    EXPECT_EQ(motIsBankLoaded(5), 0);
    ASSERT_EQ(motLoadBank(5), 1);
    EXPECT_EQ(motBankHoldsSet(5, 125), 1);
    motFreeBank(5);
}

// The kick-off's set loaded into bank 4 by the scenes before play is the
// taker's set of the match: a restore that finds another pack there brings
// the kick-off's back.
TEST_F(Snapshot, KickOffSetLoadedBeforePlayComesBackOnRestore)
{
    enum { KICKOFF_SET = 59, OTHER_PACK = 57 };
    mtTakerMotionsLoad(motGetMotionSetFile(OTHER_PACK));
    mtPrePlay.bankLoad(4, KICKOFF_SET);
    ASSERT_EQ(motBankHoldsSet(4, KICKOFF_SET), 1) << "the set is not in the runner's data";
    mtSnapshotSave(snap, MT_SNAP_KIND_FREE);
    mtTakerMotionsLoad(motGetMotionSetFile(OTHER_PACK));
    ASSERT_EQ(mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1), 1);
    EXPECT_EQ(motBankHoldsSet(4, KICKOFF_SET), 1);
    // Bank 5 is no taker's: its load leaves the taker's set alone.
    mtPrePlay.bankLoad(5, 122);
    EXPECT_EQ(matchState.takerMotionSet, KICKOFF_SET);
    motFreeBank(5);
}

// The open ring counts every frame of play, recorded frames too: the
// recorder stores the ring's frame as the scene tick does when nothing is
// recorded.
TEST_F(Snapshot, RingCountsTheFramesThatAreRecorded)
{
    mtSnapshotRingOpenSized(MT_SNAP_KIND_FREE, 2, 60);
    SnapshotRing *ring = mtSnapshotRingGet();
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(mtSnapshotRingActive(), 1);
    for (int i = 0; i < 3000 && matchState.stoppageHold != 1; i++)
        frame();
    ASSERT_EQ(matchState.stoppageHold, 1);
    int recorded = 0;
    uint32_t before = ring->frameCount;
    for (int i = 0; i < 30 && matchState.stoppageHold == 1; i++) {
        uint16_t index = matchState.replayFrame;
        frame();
        recorded += matchState.replayFrame != index;
    }
    ASSERT_GT(recorded, 0);
    EXPECT_GE(ring->frameCount - before, uint32_t(recorded));
}

// The recorded input frames: the frame start steps the index back (from 0
// to the buffer's last frame), a replaying frame feeds the frame at the
// index to the pads and moves on (wrapping), and replaying stops at its
// end frame.
TEST_F(Snapshot, RingReplaysItsInputFramesAndStopsAtTheEnd)
{
    gameSettings.matchType = 0;
    mtSnapshotRingOpenSized(MT_SNAP_KIND_FREE, 2, 3);   // six input frames
    SnapshotRing *ring = mtSnapshotRingGet();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->inputFrames, nullptr);
    ring->inputFrames[5 * MT_PAD_PORTS].pressed = 0x1234;
    ring->inputIndex = 0;
    mtSnapshotRingFrameStart();
    EXPECT_EQ(ring->inputIndex, 5u);
    ring->replaying = 1;
    ring->replayEnd = 0;
    uint32_t counted = ring->frameCount, browsed = ring->browseFrames;
    mtSnapshotRingStoreFrame();
    EXPECT_EQ(matchPadInput[0].pressed, 0x1234u);
    EXPECT_EQ(ring->inputIndex, 0u);
    EXPECT_EQ(ring->frameCount, counted + 1);
    mtSnapshotRingFrameEnd();
    EXPECT_EQ(ring->replaying, 0);
    EXPECT_EQ(ring->browseFrames, browsed + 1);
}

// ---------------------------------------------------------------------------
// The ring.

struct Ring : Snapshot {
    SnapshotRing *ring = nullptr;

    void SetUp() override
    {
        Snapshot::SetUp();
        gameSettings.matchType = 5;
        gameSettings.trainingKind = 0;
        gameSettings.trainingVariant = 0;
        gameSettings.trainingTime = 0;   // a snapshot at every hook call
        mtSnapshotRingOpen(MT_SNAP_KIND_AUTO);
        ring = mtSnapshotRingGet();
        ASSERT_NE(ring, nullptr);
    }
    void push(int n)
    {
        for (int i = 0; i < n; i++)
            mtSnapshotRingHook();
    }
};

TEST_F(Ring, OpensOnceAndWrapsAfterTenAutomaticSnapshots)
{
    EXPECT_EQ(gameSettings.snapshotRing, 1);
    EXPECT_EQ(ring->capacity, 10u);
    EXPECT_EQ(ring->cursor, -1);
    EXPECT_EQ(ring->inputFrames, nullptr);
    mtSnapshotRingOpen(MT_SNAP_KIND_RETRY);   // open: nothing changes
    EXPECT_EQ(ring->kind, MT_SNAP_KIND_AUTO);
    EXPECT_EQ(mtSnapshotRingAny(ring), 0);
    push(10);
    EXPECT_EQ(ring->next, 0u);
    EXPECT_EQ(ring->oldest, 1u);
    matchState.kickerId = 17;   // the eleventh snapshot overwrites entry 0
    push(1);
    EXPECT_EQ(ring->next, 1u);
    EXPECT_EQ(ring->oldest, 2u);
    matchState.kickerId = 3;
    ring->cursor = -2;   // entry 0
    ASSERT_EQ(mtSnapshotRestoreAtCursor(ring, 0, 0), 1);
    EXPECT_EQ(matchState.kickerId, 17);
    mtSnapshotClearRequest(ring);
    EXPECT_EQ(mtSnapshotRingAny(ring), 0);
}

// The hook takes a snapshot every interval frames or on request, never
// while browsing, and counts again from 0.
// The training time is the open ring's interval as well; without the ring
// flag it is only stored.
TEST_F(Ring, TrainingTimeSetsTheOpenRingsInterval)
{
    ASSERT_EQ(gameSettings.snapshotRing, 1);
    mtTrainingTimeSet(4);
    EXPECT_EQ(gameSettings.trainingTime, 4);
    EXPECT_EQ(ring->interval, 4u);
    gameSettings.snapshotRing = 0;
    mtTrainingTimeSet(9);
    EXPECT_EQ(gameSettings.trainingTime, 9);
    EXPECT_EQ(ring->interval, 4u);
    gameSettings.snapshotRing = 1;
}

TEST_F(Ring, AutomaticSnapshotsEveryIntervalOrOnRequest)
{
    mtSnapshotRingSetInterval(3);
    const struct {
        uint32_t frames;
        int32_t  takeNow, browsing;
        bool     pushed;
    } rows[] = {{1, 0, 0, false}, {2, 0, 0, false}, {3, 0, 0, true}, {6, 0, 0, true},
                {4, 1, 0, true},  {3, 0, 1, false}, {4, 1, 1, false}};
    for (const auto &r : rows) {
        ring->frameCount = r.frames;
        ring->takeNow = r.takeNow;
        ring->browsing = r.browsing;
        uint32_t before = ring->next;
        mtSnapshotRingHook();
        EXPECT_EQ(ring->next != before, r.pushed) << r.frames << " " << r.takeNow << " " << r.browsing;
        if (r.pushed) {
            EXPECT_EQ(ring->frameCount, 0u);
            EXPECT_EQ(ring->takeNow, 0);
        }
    }
    ring->browsing = 0;
}

TEST_F(Ring, CursorNormaliseAndNearestUsedWrap)
{
    const struct {
        uint32_t oldest;
        int32_t  cursor, normalised;
    } cases[] = {{0, 12, 2}, {0, -1, 9}, {0, -11, 9}, {3, 4, 4}, {3, 8, -2}, {3, -2, -2}, {9, 1, -9}, {9, -11, -1}};
    for (const auto &c : cases) {
        ring->oldest = c.oldest;
        ring->cursor = c.cursor;
        mtSnapshotCursorNormalise(ring);
        EXPECT_EQ(ring->cursor, c.normalised) << c.oldest << " " << c.cursor;
    }
    ring->oldest = 0;
    mtSnapshotRingEntry(ring, 2)->inUse = 1;
    mtSnapshotRingEntry(ring, 5)->inUse = 1;
    EXPECT_EQ(mtSnapshotNearestUsed(ring, 4), 2u);
    EXPECT_EQ(mtSnapshotNearestUsed(ring, 5), 5u);
    EXPECT_EQ(mtSnapshotNearestUsed(ring, 1), 5u);   // wraps below 0
    mtSnapshotRingClearAll(ring);
    EXPECT_EQ(mtSnapshotNearestUsed(ring, 7), 7u);   // none used: back where it started
}

TEST_F(Ring, BrowsingStepsWithinTheValidRangeAndResumes)
{
    for (uint8_t k : {11, 12, 13}) {
        matchState.kickerId = k;
        push(1);
    }
    matchState.trainingWord = 1;   // the training asks to go back
    EXPECT_EQ(mtSnapshotRingHolds(), 1);
    standin.log.clear();
    standin.logOn = true;
    mtSnapshotRingBrowse(ring);
    EXPECT_EQ(ring->browsing, 1);
    EXPECT_EQ(ring->cursor, 2);   // the newest
    EXPECT_EQ(matchState.kickerId, 13);
    EXPECT_EQ(standinCount("snd.slot"), 0);   // asked by the training: no cue

    auto step = [&](uint32_t pressed) {
        matchPadInput[0].pressed = pressed;
        mtSnapshotRingBrowse(ring);
        matchPadInput[0].pressed = 0;
    };
    step(1u << 21);   // forward from the newest: refused
    EXPECT_EQ(ring->cursor, 2);
    EXPECT_EQ(standinCount("snd.slot"), 0);
    step(1u << 23);
    step(1u << 23);
    EXPECT_EQ(ring->cursor, 0);
    EXPECT_EQ(matchState.kickerId, 11);
    EXPECT_EQ(standinCount("snd.slot 6"), 2);
    step(1u << 23);   // back from the oldest: refused
    EXPECT_EQ(ring->cursor, 0);
    EXPECT_EQ(standinCount("snd.slot 6"), 2);
    step(1u << 21);
    EXPECT_EQ(matchState.kickerId, 12);

    // Leaving: the restored entry is the only valid one and play resumes.
    matchPadInput[0].repeat = 1u << 28;
    mtSnapshotRingBrowse(ring);
    matchPadInput[0].repeat = 0;
    EXPECT_EQ(ring->browsing, 0);
    EXPECT_EQ(ring->oldest, 1u);
    EXPECT_EQ(ring->cursor, 0);
    EXPECT_EQ(standinCount("snd.slot 0"), 1);
    for (uint32_t i = 0; i < ring->capacity; i++)
        EXPECT_EQ(mtSnapshotRingEntry(ring, i)->inUse, i == 1 ? 1u : 0u) << i;
    EXPECT_EQ(mtSnapshotRingHolds(), 0);
    uint32_t tick = gameSettings.matchFrame;
    frame();
    EXPECT_EQ(gameSettings.matchFrame, tick + 1);
}

// A full ring: the entry next in line to be overwritten still holds the
// earliest snapshot.  Browsing runs from it to the newest and never wraps.
// Filled past its capacity the ring keeps the last ten snapshots; browsing
// walks them from the earliest to the newest and refuses to wrap at either
// end.  With oldest at 0 or 1 the two ends sit at cursors capacity - 1 and
// capacity - 2 instead of -1 and -2.
struct FullRing : Ring, ::testing::WithParamInterface<int> {};

TEST_P(FullRing, BrowsesInTimeOrderWithoutWrapping)
{
    const int n = GetParam();
    for (int k = 1; k <= n; k++) {
        matchState.kickerId = uint8_t(k);
        push(1);
    }
    const int cap = int(ring->capacity);
    ASSERT_EQ(ring->next, uint32_t(n % cap));
    ASSERT_EQ(ring->oldest, uint32_t((n + 1) % cap));
    const int earliestCursor = ring->oldest == 0 ? cap - 1 : -1;
    const int newestCursor = ring->oldest <= 1 ? cap - 2 : -2;
    const int earliest = n - cap + 1;
    standin.log.clear();
    standin.logOn = true;
    matchState.trainingWord = 1;
    mtSnapshotRingBrowse(ring);   // from cursor -1: the earliest kept
    EXPECT_EQ(ring->cursor, earliestCursor);
    EXPECT_EQ(matchState.kickerId, earliest);
    auto step = [&](uint32_t pressed) {
        matchPadInput[0].pressed = pressed;
        mtSnapshotRingBrowse(ring);
        matchPadInput[0].pressed = 0;
    };
    step(1u << 23);   // back onto the newest: refused
    EXPECT_EQ(ring->cursor, earliestCursor);
    EXPECT_EQ(matchState.kickerId, earliest);
    for (int k = earliest + 1; k <= n; k++) {
        step(1u << 21);
        EXPECT_EQ(matchState.kickerId, k);
    }
    EXPECT_EQ(ring->cursor, newestCursor);
    EXPECT_EQ(standinCount("snd.slot 6"), cap - 1);
    step(1u << 21);   // forward from the newest onto the earliest: refused
    EXPECT_EQ(ring->cursor, newestCursor);
    EXPECT_EQ(matchState.kickerId, n);
    EXPECT_EQ(standinCount("snd.slot 6"), cap - 1);
}

// 12 snapshots leave oldest at 3, 19 at 0 and 20 at 1.
INSTANTIATE_TEST_SUITE_P(Pushes, FullRing, ::testing::Values(12, 19, 20));

// ---------------------------------------------------------------------------
// The restore check.

uint32_t s_planted;

int plantedStep(void *, uint32_t)
{
    frame();
    s_planted += 1;   // a record the hash reads and the snapshot leaves out
    return 0;
}
void none(void *) {}
void noneQuiet(void *, int) {}

TEST_F(Snapshot, RestoreCheckNamesAPlantedRecordAtItsFrame)
{
    RestoreCheckHooks hooks = {nullptr, plantedStep, none, none, noneQuiet};
    RestoreMismatch bad = {};
    EXPECT_EQ(restoreCheckWindow(hooks, 200, 50, &bad), 0);   // nothing planted yet
    ASSERT_EQ(mtStateBlockAddHashOnly("PlantedCounter", &s_planted, sizeof s_planted), 0);
    int status = restoreCheckWindow(hooks, 250, 50, &bad);
    mtStateBlockRemove(&s_planted);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(bad.frame, 251u);
    EXPECT_EQ(bad.records, 1);
    EXPECT_STREQ(bad.names, "PlantedCounter");

    uint32_t n = 0, m = 0;
    EXPECT_TRUE(restoreCheckParse("300:600", &n, &m));
    EXPECT_EQ(n, 300u);
    EXPECT_EQ(m, 600u);
    EXPECT_TRUE(restoreCheckParse("300", &n, &m));
    EXPECT_EQ(m, 300u);
    for (const char *bad : {"", "0", "300:200", "3x", "300:", ":600"})
        EXPECT_FALSE(restoreCheckParse(bad, &n, &m)) << bad;
}

int runnerStatus(const std::string &args, std::string *out, const std::string &runner = runnerBuiltPath())
{
    int st = 0;
    *out = runnerExec(args, &st, runner);
    return st >= 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Whole idle matches at both frame rates, and scripted goals, a goal kick
// and a throw-in (the ball in the net while a window restores).  The 60 Hz
// match and the scripts restore in the sanitized runner; the 50 Hz match,
// whose output alone is read, in the optimised one when there is one (both
// builds play the same bits).  The sanitizers still see 50 Hz restores over
// kick-off and throw-ins (the restarts' throw-in test) and restores over the
// periods' ends at 60 Hz here; a 50 Hz window over a period's end runs
// unsanitized only.
TEST(RunnerRestoreCheck, WholeMatchesAndGoalLineScriptsRepeat)
{
    for (const char *fps : {"60", "50"}) {
        std::string checked;
        std::string runner = fps[0] == '6' ? runnerBuiltPath() : runnerFastPath();
        ASSERT_EQ(runnerStatus(std::string("--fps ") + fps + " --restore-check 300:600", &checked, runner), 0)
            << checked;
        EXPECT_NE(checked.find("result: "), std::string::npos);
        EXPECT_NE(checked.find(", no difference"), std::string::npos) << checked;
        if (fps[0] == '6') {
            // The same match as without the check (played by the optimised
            // runner when there is one: both builds play the same bits).
            std::string plain;
            ASSERT_EQ(runnerStatus("--fps 60", &plain, runnerFastPath()), 0) << plain;
            size_t at = checked.find("restore check: ");
            std::string without = checked.substr(0, at) + checked.substr(checked.find('\n', at) + 1);
            EXPECT_EQ(without, plain);
        }
    }
    const char *scripts[] = {
        "p1 ball 11000 0\np1 kick 9000 0 0\n700 ball 11000 0\n700 kick 9000 0 0\n"
        "1300 ball 0 8000\n1300 kick 6000 0xC000 0\n",
        "p1 ball 11000 2500\np1 kick 9000 0 0\n900 ball -11000 -2500\n900 kick 9000 0x8000 300\n",
    };
    int k = 0;
    for (const char *text : scripts) {
        std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-restore" + std::to_string(k++) + ".txt";
        FILE *f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
        std::string out;
        EXPECT_EQ(runnerStatus("--script " + path + " --max-frames 1800 --restore-check 300:600", &out), 0) << out;
        EXPECT_NE(out.find(", no difference"), std::string::npos) << out;
        std::remove(path.c_str());
    }
}

}  // namespace
