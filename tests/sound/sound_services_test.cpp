// Game-side sound services: the session record, the ambience record, the
// match slots, hooks and sequencing.
#include "snd_fixture.h"

#include "prg/sound/sound.h"
#include "tools/mkdata/sound/gen_sound.h"

using namespace sndtest;

namespace {

// Drives the game-side sound calls and checks what they leave behind: counters raised by stub
// operations, fields of the shared records, and whether the driver reports a cue as busy. The
// session table and the ambience table point at the same five counters, so entry n of runs() tells
// how often operation n ran, whichever table it was called through. Much of this state lives
// outside the fixture and outlasts a test, so SetUp blanks it each time.
int s_opRuns[5];
void op0() { s_opRuns[0]++; }
void op1() { s_opRuns[1]++; }
void op2() { s_opRuns[2]++; }
void op3() { s_opRuns[3]++; }
void op4() { s_opRuns[4]++; }
const SndSessionOps s_sessionOps = {{op0, op1, op2, op3, op4}};
const SndAmbienceOps s_ambOps = {{op0, op1, op2, op3, op4}};

class ServicesTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        static GenSoundSet set = [] {
            GenSoundSet s;
            genSoundSet(&s);
            return s;
        }();
        ASSERT_EQ(sndBankLoadMemory(set.bank.data(), uint32_t(set.bank.size())), 0);
        for (const GenSoundStream &s : set.streams)
            files()[sndFileId(SND_ARCHIVE_COMMON_SOUND, s.index)] = s.pcm;
        sndCommentarySessionEnd();
        *sndSessionRecord() = SndSessionRecord{};
        sndMatchStateClear();
        sndAmbienceReset();
        // Cleared after sndCommentarySessionEnd(), which runs operation 4 if an earlier test left
        // its session active; the other way round, that run would be counted here.
        std::memset(s_opRuns, 0, sizeof s_opRuns);
        sndSetGameStateQuery(nullptr);
        sndSetCommentaryOps(nullptr);
        sndSetMatchHooksSink(nullptr);
    }
    static std::vector<int> runs() { return std::vector<int>(s_opRuns, s_opRuns + 5); }
};

TEST_F(ServicesTest, SessionRunsItsOperationsOnlyWhileActive)
{
    sndCommentarySessionOp1();
    sndCommentarySessionUpdate();
    sndCommentarySessionEnd();
    EXPECT_EQ(runs(), (std::vector<int>{0, 0, 0, 0, 0}));

    sndSessionReplayEndSet(1);
    sndSessionHandOffSet(1);
    sndCommentarySessionStart(&s_sessionOps);
    EXPECT_EQ(sndSessionRecord()->active, 1);
    EXPECT_EQ(sndSessionReplayEndGet(), 0);
    EXPECT_EQ(sndSessionHandOffGet(), 0);
    sndSessionHandOffSet(1);
    sndCommentarySessionStart(&s_sessionOps);   // a second start does nothing
    EXPECT_EQ(sndSessionHandOffGet(), 1);
    sndCommentarySessionOp1();
    sndCommentarySessionOp2();
    sndCommentarySessionUpdate();
    sndCommentarySessionUpdate();
    // Operation 0 ran once for two starts, operation 3 once for each of the two updates, and
    // operation 4 waits for the end.
    EXPECT_EQ(runs(), (std::vector<int>{1, 1, 1, 2, 0}));

    sndReplayEndedSet(1);
    EXPECT_EQ(sndSessionReplayEndGet(), 1);
    sndSessionEndCountInc();
    sndCommentarySessionEnd();
    EXPECT_EQ(runs(), (std::vector<int>{1, 1, 1, 2, 1}));
    const SndSessionRecord &r = *sndSessionRecord();
    EXPECT_EQ(r.active, 0);
    EXPECT_EQ(r.replayEnd, 0);
    EXPECT_EQ(r.handOff, 0);
    EXPECT_EQ(sndSessionEndCount(), 1);   // the match-end counter stays
    sndCommentarySessionUpdate();
    EXPECT_EQ(s_opRuns[3], 2);
}

TEST_F(ServicesTest, MatchAudioRegisterStartsTheCommentarysSession)
{
    sndMatchAudioRegister();
    EXPECT_EQ(sndSessionRecord()->active, 0);   // no commentary registered
    sndSetCommentaryOps(&s_sessionOps);
    // The earlier call found no table and left the session unstarted, which does not stop a later
    // call from starting it.
    sndMatchAudioRegister();
    EXPECT_EQ(sndSessionRecord()->active, 1);
    EXPECT_EQ(s_opRuns[0], 1);
}

TEST_F(ServicesTest, AmbienceStartsOnceAndEndsOnce)
{
    sndAmbienceInit();
    sndAmbienceEnd();
    EXPECT_EQ(runs(), (std::vector<int>{0, 0, 0, 0, 0}));

    sndAmbienceStart(&s_ambOps);
    SndAmbienceRecord *r = sndAmbienceRecord();
    EXPECT_EQ(r->started, 1);
    EXPECT_EQ(r->on, 1);
    EXPECT_EQ(r->cues[0], SND_CUE_CROWD_BASE);
    EXPECT_EQ(r->cues[42], SND_CUE_CROWD_BASE + 42);
    EXPECT_EQ(sndCrowdLevel(6, 0), 3);
    // A fresh start writes 1 here, so a 3 that survives shows that the record was not set up
    // again.
    r->programme = 3;
    sndAmbienceStart(&s_ambOps);   // already started: the record is kept
    EXPECT_EQ(r->programme, 3);

    sndAmbienceInit();
    sndAmbienceUpdate();
    sndAmbienceHalt();
    sndCrowdServiceStep();
    sndAmbienceEnd();
    sndAmbienceEnd();
    sndAmbienceUpdate();
    // The five calls from init to the first end each ran one operation; the second end and the
    // update after it ran none.
    EXPECT_EQ(runs(), (std::vector<int>{1, 1, 1, 1, 1}));
    sndAmbienceStart(&s_ambOps);   // not until reset
    EXPECT_EQ(r->programme, 3);
    sndAmbienceReset();
    sndAmbienceStart(&s_ambOps);
    EXPECT_EQ(r->programme, 1);
    sndAmbienceEnd();
    EXPECT_EQ(s_opRuns[4], 2);
}

TEST_F(ServicesTest, CrowdCuesFollowOnOffAndGameState)
{
    // Static because only a lambda without captures converts to a function pointer, and such a
    // lambda can still read a static local. The value outlasts the test, hence the assignment
    // below.
    static int32_t state;
    state = 0;
    sndSetGameStateQuery([] { return state; });
    sndAmbienceStart(&sndAmbienceDirector);
    sndAmbienceInit();
    CueCode bed = sndAmbienceRecord()->cues[SND_CROWD_BED_LOW];
    EXPECT_EQ(sndEffectBusy(bed), 1);

    state = 7;   // the crowd is left as it is
    sndAmbienceStop(SND_CROWD_BED_LOW);
    EXPECT_EQ(sndEffectBusy(bed), 1);
    sndCrowdLoopPlay(SND_CROWD_OOH);
    EXPECT_EQ(sndEffectBusy(SND_CUE_CROWD_BASE + SND_CROWD_OOH), 0);
    state = 0;

    sndAmbienceRecord()->off = 1;
    sndAmbienceStop();
    EXPECT_EQ(sndEffectBusy(bed), 1);
    sndAmbienceRecord()->off = 0;
    sndAmbienceStop();
    EXPECT_EQ(sndEffectBusy(bed), 0);

    sndCrowdSetActive(1);
    EXPECT_EQ(sndEffectBusy(bed), 1);
    EXPECT_EQ(sndEffectBusy(SND_CUE_CROWD_BASE + SND_CROWD_BED_HIGH), 1);
    sndCrowdSetActive(0);
    // This way of stopping is given 30 frames before the bed must be quiet, unlike
    // sndAmbienceStop(), which is checked at once.
    frames(30);
    EXPECT_EQ(sndEffectBusy(bed), 0);
    sndCrowdLoopPlay(SND_CROWD_BED_LOW);   // off: nothing plays
    sndCrowdLoopPlay(99);
    EXPECT_EQ(sndEffectBusy(bed), 0);
}

TEST_F(ServicesTest, CrowdQueriesAndResetFlag)
{
    sndAmbienceStart(&sndAmbienceDirector);
    sndAmbienceRecord()->level[1] = 5;
    // The code makes no difference to the result: each one tried, even -1, gives the level stored
    // at the second argument.
    for (int32_t code : {0, 6, 13, 74, 95, 96, -1})
        EXPECT_EQ(sndCrowdLevel(code, 1), 5) << code;
    EXPECT_EQ(sndCrowdLevel(6, 2), 0);
    EXPECT_EQ(sndCrowdSituation(), 0);

    // Argument 1 sets the flag and argument 2 reads and clears it, so the reads give 0, then 1
    // after the set, then 0 again.
    EXPECT_EQ(sndCrowdResetFlag(2), 0);
    sndCrowdResetFlag(1);
    EXPECT_EQ(sndCrowdResetFlag(2), 1);
    EXPECT_EQ(sndCrowdResetFlag(2), 0);
}

TEST_F(ServicesTest, HandOffCountsDownThenHandsOver)
{
    sndAmbienceStart(&sndAmbienceDirector);
    sndAmbienceInit();
    // A wait of 3 takes two steps, not three: 3 to 2 keeps the step function, 2 to 1 swaps in the
    // done function, and by then the high bed is playing.
    SndHandOffContext ctx{sndAmbienceHandOffStep, 3};
    ctx.handOff(&ctx);
    EXPECT_EQ(ctx.ambienceWait, 2);
    EXPECT_EQ(ctx.handOff, sndAmbienceHandOffStep);
    ctx.handOff(&ctx);
    EXPECT_EQ(ctx.ambienceWait, 1);
    EXPECT_EQ(ctx.handOff, sndAmbienceHandOffDone);
    EXPECT_EQ(sndEffectBusy(SND_CUE_CROWD_BASE + SND_CROWD_BED_HIGH), 1);
}

TEST_F(ServicesTest, SlotsPlayOnlyOnceRegistered)
{
    sndMatchSlotPlay(2);
    EXPECT_EQ(sndEffectBusy(SND_CUE_SLOT_BASE + 2), 0);
    static const SndMatchSoundHooks *handed;
    handed = nullptr;
    sndSetMatchHooksSink([](const SndMatchSoundHooks *h) { handed = h; });
    sndMatchCallbacksRegister();
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed, sndMatchHooks());
    for (int32_t slot = -1; slot <= SND_MATCH_SLOTS; slot++) {
        sndMatchSlotPlay(slot);
        // The range tests come first so that -1 and SND_MATCH_SLOTS, the values just outside each
        // end, are not turned into a cue code.
        bool heard = slot >= 0 && slot < SND_MATCH_SLOTS && sndEffectBusy(SND_CUE_SLOT_BASE + CueCode(slot));
        EXPECT_EQ(heard, slot >= 0 && slot < SND_MATCH_SLOTS && sndSlotHasSound(slot)) << slot;
    }
    for (SndOp hook : handed->hook)
        ASSERT_NE(hook, nullptr);
}

TEST_F(ServicesTest, SequencingDoesNothingUntilRegistered)
{
    SndSnapshot before, after;
    sndGetSnapshot(&before);
    for (int32_t k = -1; k <= 7; k++)
        sndSeqOp(k);
    sndGetSnapshot(&after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

    sndMatchAudioRegister();
    sndSeqOp(0);
    EXPECT_EQ(sndEffectBusy(SND_CUE_WHISTLE_SHORT), 1);
    sndSeqOp(4);
    EXPECT_EQ(sndEffectBusy(SND_CUE_WHISTLE_DOUBLE), 1);
    sndMatchStateClear();
    // The earlier whistle may still be sounding; stopping it makes the busy check below depend on
    // sndSeqOp(0) alone.
    sndStop(SND_CUE_WHISTLE_SHORT);
    sndSeqOp(0);
    EXPECT_EQ(sndEffectBusy(SND_CUE_WHISTLE_SHORT), 0);
}

TEST_F(ServicesTest, EndSequencePendsUntilTheWhistleEnds)
{
    EXPECT_EQ(sndEndPending(), 0);
    EXPECT_NE(sndEndReady(), 0);
    sndEndPlay(9);   // out of range: nothing
    EXPECT_EQ(sndEndPending(), 0);
    sndEndPlay(11);
    EXPECT_EQ(sndEndPending(), 1);
    EXPECT_EQ(sndEndReady(), 0);
    int n = 0;
    // The limit keeps a sequence that does not end from hanging the test. The checks below want
    // more than 60 and fewer than 600 frames, so over 1 s and under 10 s.
    while (sndEndPending() && n < 600)
        frames(1), n++;
    EXPECT_LT(n, 600);
    EXPECT_GT(n, 60);
    sndEndPlay(12);
    sndEndStop();
    EXPECT_EQ(sndEndPending(), 0);
}

TEST_F(ServicesTest, ChannelOneGatesTheEntranceAndTheGoalCheer)
{
    sndPlay(SND_CUE_INTRO);
    EXPECT_EQ(sndEntranceClosingCue(), 0);
    sndMatchCallbacksRegister();
    sndAmbienceStart(&sndAmbienceDirector);
    sndMatchGoalCueHook();
    SndSnapshot s;
    sndGetSnapshot(&s);
    EXPECT_EQ(s.effectsSounding, 0);
    // Long enough for the intro to end. While it holds channel 1, the closing cue returns 0 and
    // the goal hook starts no effect.
    frames(180);
    EXPECT_EQ(sndEntranceClosingCue(), 1);
    EXPECT_EQ(sndLastCommand(), SND_CMD_ENTRANCE_CLOSING);
    sndMatchGoalCueHook();
    sndGetSnapshot(&s);
    EXPECT_EQ(s.effectsSounding, 1);
}

}  // namespace
