// Camera hooks and fog, sound hooks and the end sequence, training flags and
// the screen fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/random.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/core/records.h"
#include "prg/match/present/sound.h"
#include "tools/match_standin/standin.h"
#include "prg/match/core/training_flags.h"

class Hooks : public ::testing::Test {
protected:
    void SetUp() override { standinResetAll(); }
};

// ---------------------------------------------------------------------------
// Camera.

TEST_F(Hooks, CameraRequestsWithoutAHandlerAreIgnored)
{
    EXPECT_EQ(mtCameraModeSet(MT_CAM_MODE_STANDARD), 0);
    EXPECT_EQ(mtCameraModeRequest(MT_CAM_MODE_STANDARD), 0);
    EXPECT_EQ(mtCameraModeGet(), MT_CAM_MODE_NONE);
    EXPECT_EQ(standinCount("cam.switch"), 0);
}

TEST_F(Hooks, RepeatingACameraModeDoesNotSwitchAgain)
{
    standinCameraSwitchInstall();
    EXPECT_EQ(mtCameraModeRequest(MT_CAM_MODE_STANDARD), 1);
    EXPECT_EQ(mtCameraModeRequest(MT_CAM_MODE_STANDARD), 0);
    EXPECT_EQ(standinCount("cam.switch 3"), 1);
    EXPECT_EQ(mtCameraModeSet(MT_CAM_MODE_STANDARD), 1);  // a set always switches
    EXPECT_EQ(standinCount("cam.switch 3"), 2);
    EXPECT_EQ(mtCameraModeGet(), MT_CAM_MODE_STANDARD);

    // The stand-in director answers the kick-off's wait for a shot cue.
    mtCameraModeRequest(MT_CAM_MODE_OPENING_ZOOM);
    EXPECT_EQ(standin.cameraShotCue, 1);
    mtCameraStateBytesClear();
    EXPECT_EQ(standin.cameraShotCue, 0);
}

TEST_F(Hooks, CameraResetLeavesTheModeAndSetsTheDefaultView)
{
    standinCameraSwitchInstall();
    mtCameraModeRequest(MT_CAM_MODE_TAKER);
    standin.log.clear();
    mtCameraReset();
    const std::vector<std::string> want = {
        "cam.resetView", "cam.switch 0", "cam.resetRandom", "cam.clip 50 16000",
        "cam.dist 1430", "cam.eye 0 -10000 5000", "cam.target 0 0 0",
    };
    EXPECT_EQ(standin.log, want);
    EXPECT_EQ(mtCameraModeGet(), MT_CAM_MODE_NONE);
}

TEST_F(Hooks, FogKinds)
{
    standin.hasLight = 1;
    standin.light = MtVenueLight{{10, 20, 30}, 255, {1, 2, 3}, 100, 9000};
    standinCameraSwitchInstall();

    mtFogApply(1);
    EXPECT_EQ(standinCount("gfx.clear 10 20 30 128"), 1);
    EXPECT_EQ(standinCount("gfx.fogMode 255"), 1);
    EXPECT_EQ(standinCount("gfx.fogRange 100 9000"), 1);

    struct Case { uint8_t mode, kind; const char *line; };
    const Case zoomed[] = {
        {MT_CAM_MODE_OPENING_ZOOM, 0, "gfx.fogMode 51"},         // 255 x 0.2 truncated
        {MT_CAM_MODE_EVENT_REFEREE, 3, "gfx.fogMode 204"},       // 255 x 0.8
        {MT_CAM_MODE_MATCH_OR_STANDARD, 13, "gfx.fogMode 255"},  // kind 13 and above: factor 1.0
        {MT_CAM_MODE_TAKER, 0, nullptr},                         // not a zoomed-fog mode: fog untouched
        {MT_CAM_MODE_NONE, 0, nullptr},
    };
    for (const Case &c : zoomed) {
        mtCameraModeSet(c.mode);
        standin.cameraKind = c.kind;
        standin.log.clear();
        mtFogApply(2);
        if (c.line) {
            EXPECT_EQ(standinCount(c.line), 1) << int(c.mode);
            EXPECT_EQ(standinCount("gfx.fogOn"), 1);
        } else {
            EXPECT_TRUE(standin.log.empty()) << int(c.mode);
        }
    }

    standin.log.clear();
    mtFogApply(0);
    EXPECT_EQ(standinCount("gfx.clearReset"), 1);
    EXPECT_EQ(standinCount("gfx.fogOff"), 1);
    standin.log.clear();
    mtFogApply(3);
    standin.hasLight = 0;  // a venue without a light record keeps its fog
    mtFogApply(1);
    EXPECT_TRUE(standin.log.empty());
}

// Every camera kind's zoom on a fog value of 255, and every camera mode: only
// the zoomed-fog modes touch the fog.
TEST_F(Hooks, ZoomedFogEveryKindAndMode)
{
    standin.hasLight = 1;
    standin.light = MtVenueLight{{10, 20, 30}, 255, {1, 2, 3}, 100, 9000};
    standinCameraSwitchInstall();
    const int wantByKind[14] = {51, 102, 153, 204, 255, 178, 178, 178, 51, 51, 102, 153, 255, 255};
    mtCameraModeSet(MT_CAM_MODE_STANDARD);
    for (uint8_t kind = 0; kind < 14; kind++) {
        standin.cameraKind = kind;
        standin.log.clear();
        mtFogApply(2);
        EXPECT_EQ(standinCount(("gfx.fogMode " + std::to_string(wantByKind[kind])).c_str()), 1) << int(kind);
    }
    const uint8_t zoomedModes[] = {1, 2, 3, 4, 6, 10, 14, 19, 20, 21};
    standin.cameraKind = 4;
    for (uint8_t mode = 0; mode <= 32; mode++) {
        bool zoomed = std::find(std::begin(zoomedModes), std::end(zoomedModes), mode) != std::end(zoomedModes);
        mtCameraModeSet(mode);
        standin.log.clear();
        mtFogApply(2);
        EXPECT_EQ(standinCount("gfx.fogOn"), zoomed ? 1 : 0) << int(mode);
    }
}

// ---------------------------------------------------------------------------
// Sound hooks.

namespace {
int g_hookRuns[4];
void hook0() { g_hookRuns[0]++; }
void hook1() { g_hookRuns[1]++; }
void hook2() { g_hookRuns[2]++; }
void hook3() { g_hookRuns[3]++; }
const MtSoundHookFn g_hooks[4] = {hook0, hook1, hook2, hook3};
}  // namespace

TEST_F(Hooks, DelayedHooksRunOnceOnTime)
{
    for (int &n : g_hookRuns)
        n = 0;
    mtSoundHooksSet(g_hooks);
    mtDelayedHook1();
    for (int f = 0; f < 20; f++)
        mtDelayedHooksRun();
    mtDelayedHook2();  // refused: a delay is pending
    mtDelayedHook3();
    for (int f = 0; f < 19; f++)
        mtDelayedHooksRun();
    EXPECT_EQ(g_hookRuns[1], 0);
    mtDelayedHooksRun();  // frame 40
    EXPECT_EQ(g_hookRuns[1], 1);
    for (int f = 0; f < 50; f++)
        mtDelayedHooksRun();
    EXPECT_EQ(g_hookRuns[1], 1);
    EXPECT_EQ(g_hookRuns[2], 0);
    EXPECT_EQ(g_hookRuns[3], 0);

    // With channel 1 busy only hook 3 schedules.
    standin.channelBusy = 1;
    mtDelayedHook1();
    mtDelayedHook2();
    EXPECT_EQ(matchSoundHooks.delayFrames, 0u);
    mtDelayedHook3();
    EXPECT_EQ(matchSoundHooks.delayFrames, 10u);
    for (int f = 0; f < 10; f++)
        mtDelayedHooksRun();
    EXPECT_EQ(g_hookRuns[3], 1);
    EXPECT_EQ(matchSoundHooks.delayIndex, uint32_t(MT_DELAY_NONE));

    // Hook 2 waits 40 frames like hook 1.
    standin.channelBusy = 0;
    mtDelayedHook2();
    for (int f = 0; f < 39; f++)
        mtDelayedHooksRun();
    EXPECT_EQ(g_hookRuns[2], 0);
    mtDelayedHooksRun();
    EXPECT_EQ(g_hookRuns[2], 1);

    mtSoundHook0Run();
    EXPECT_EQ(g_hookRuns[0], 1);
    mtSoundHooksSet(nullptr);  // no hooks: nothing runs, nothing breaks
    mtSoundHook0Run();
    mtDelayedHook3();
    for (int f = 0; f < 10; f++)
        mtDelayedHooksRun();
    EXPECT_EQ(g_hookRuns[0], 1);
}

// A post or bar hit plays slot 5 on a draw of 0 below 2 from the game-wide
// generator and slot 4 on a draw of 1.
TEST_F(Hooks, PostHitCuePlaysSlotFiveOnADrawOfZero)
{
    int seen[2] = {0, 0};
    for (int k = 0; k < 16; k++) {   // the k-th draw after one seed
        sysRandomSeed(0, 4242u);
        for (int i = 0; i < k; i++)
            sysRandomBelow(2);
        const uint32_t draw = sysRandomBelow(2);
        sysRandomSeed(0, 4242u);
        for (int i = 0; i < k; i++)
            sysRandomBelow(2);
        standinResetAll();
        mtEffectCueRandom45();
        EXPECT_EQ(standinCount(draw == 0 ? "snd.slot 5" : "snd.slot 4"), 1) << "draw " << k;
        EXPECT_EQ(standinCount(draw == 0 ? "snd.slot 4" : "snd.slot 5"), 0) << "draw " << k;
        seen[draw]++;
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST_F(Hooks, EndOfPeriodSequence)
{
    // The value handed on is 10 plus a draw below 3 of the game-wide
    // generator.
    for (uint32_t seed : {1u, 77u, 4242u, 123457u, 9000001u}) {
        sysRandomSeed(0, seed);
        const uint32_t expected = 10u + sysRandomBelow(3);
        sysRandomSeed(0, seed);
        matchSoundHooks.sequenceActive = 0;
        mtEndSequenceStart();
        EXPECT_EQ(matchSoundHooks.sequenceValue, expected) << "seed " << seed;
        mtEndSequenceStop();
    }
    standinResetAll();
    standin.channelBusy = 1;
    mtEndSequenceStart();
    EXPECT_EQ(matchSoundHooks.sequenceActive, 1);
    EXPECT_GE(matchSoundHooks.sequenceValue, 10u);
    EXPECT_LE(matchSoundHooks.sequenceValue, 12u);
    EXPECT_EQ(standinCount("snd.slot 16"), 0);  // step A waits for channel 1

    uint32_t value = matchSoundHooks.sequenceValue;
    mtEndSequenceStart();  // a running sequence is not restarted
    EXPECT_EQ(matchSoundHooks.sequenceValue, value);

    standin.channelBusy = 0;
    standin.endReady = 0;
    mtEndSequencePoll();
    EXPECT_EQ(standinCount("snd.slot 16"), 1);
    EXPECT_EQ(standinCount("mdl.effectSound 0"), 1);
    mtEndSequencePoll();  // step B waits for the sound system
    EXPECT_EQ(standinCount("snd.slot 17"), 0);
    standin.endReady = 1;
    mtEndSequencePoll();
    mtEndSequencePoll();
    EXPECT_EQ(standinCount("snd.slot 17"), 1);
    EXPECT_EQ(matchSoundHooks.sequenceDone, 1);

    mtEndSequenceStop();
    EXPECT_EQ(matchSoundHooks.sequenceActive, 0);
    EXPECT_EQ(standinCount("snd.endStop"), 1);
    EXPECT_EQ(standinCount("mdl.effectSound 1"), 1);
}

// ---------------------------------------------------------------------------
// Training flags.

TEST_F(Hooks, TrainingFlagsOutsideTraining)
{
    gameSettings.trainingKind = 2;
    gameSettings.trainingDrill = 16;
    EXPECT_EQ(mtTrainingKindGet(), 5u);
    EXPECT_EQ(mtTrainingVariantGet(), 5u);
    EXPECT_EQ(mtTrainingDrillGet(), 39u);
    EXPECT_EQ(mtTrainingSituationGet(), 0u);
    EXPECT_EQ(mtTrainingKindIs2(), 0);
    EXPECT_EQ(mtTrainingSceneSpecial() | mtTrainingAiSpecial() | mtTrainingGoalLineSpecial(), 0);
    mtTrainingKindSet(1);
    EXPECT_EQ(gameSettings.trainingKind, 2u);
}

TEST_F(Hooks, TrainingSpecialSituationTable)
{
    struct Case {
        uint32_t kind, variant, situation, drill, s0, s1, s2;
        int32_t scene, ai, goalLine;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1, 0, 1, 1, 0, 1},
        {0, 1, 0, 0, 1, 1, 1, 0, 0, 0},   // only variant 0 reads the settings
        {1, 0, 6, 0, 0, 0, 0, 1, 1, 1},
        {1, 0, 7, 0, 0, 0, 0, 1, 1, 1},
        {1, 0, 5, 0, 1, 1, 1, 0, 0, 0},
        {2, 0, 0, 16, 0, 0, 0, 1, 0, 1},
        {2, 0, 0, 24, 0, 0, 0, 0, 1, 1},
        {2, 0, 0, 36, 0, 0, 0, 1, 0, 1},  // the ends of both drill lists
        {2, 0, 0, 30, 0, 0, 0, 0, 1, 1},
        {2, 0, 0, 32, 0, 0, 0, 0, 0, 1},  // between them: neither
        {2, 0, 0, 39, 0, 0, 0, 0, 0, 1},  // kind 2: the goal-line test always holds
        {3, 0, 6, 16, 1, 1, 1, 0, 0, 0},  // kind 3: never
        {4, 3, 0, 0, 0, 1, 1, 0, 1, 1},
        {5, 0, 6, 16, 1, 1, 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        standinResetAll();
        gameSettings.matchType = 5;
        gameSettings.trainingKind = c.kind;
        gameSettings.trainingVariant = c.variant;
        gameSettings.trainingSituation = c.situation;
        gameSettings.trainingDrill = c.drill;
        mtTrainingSetting0Set(c.s0);
        mtTrainingSetting1Set(c.s1);
        mtTrainingSetting2Set(c.s2);
        EXPECT_EQ(mtTrainingSceneSpecial(), c.scene) << c.kind << "/" << c.drill;
        EXPECT_EQ(mtTrainingAiSpecial(), c.ai) << c.kind << "/" << c.drill;
        EXPECT_EQ(mtTrainingGoalLineSpecial(), c.goalLine) << c.kind << "/" << c.drill;
    }
}

TEST_F(Hooks, TrainingSettersStoreOnlyInTheirKind)
{
    gameSettings.matchType = 5;
    mtTrainingKindSet(1);
    mtTrainingVariantSet(3);  // kind 1 has no variant
    EXPECT_EQ(gameSettings.trainingVariant, 0u);
    mtTrainingSituationByteSet(0x1234);
    EXPECT_EQ(gameSettings.trainingSituationByte, 0x34u);
    mtTrainingDrillSet(7);
    EXPECT_EQ(gameSettings.trainingDrill, 0u);
    mtTrainingKindSet(0);
    mtTrainingVariantSet(3);
    EXPECT_EQ(mtTrainingKind0Variant3(), 1);
    EXPECT_EQ(mtTrainingKind0Variant0(), 0);
    gameSettings.trainingFixedTaker = 1;
    EXPECT_EQ(mtTrainingFixedTaker(), 1);
    mtTrainingTimeSet(90);
    EXPECT_EQ(mtTrainingTimeGet(), 90);
}

// ---------------------------------------------------------------------------
// Fade.

TEST_F(Hooks, FadeRunsBetweenClearAndCovered)
{
    EXPECT_EQ(mtFadeScreenClear(), 1);
    EXPECT_EQ(mtFadeInDone(), 0);  // no fade-in has happened
    int calls = 0;
    while (!mtFadeStep(1, 64))
        calls++;
    EXPECT_EQ(calls, 3);           // 64, 128, 192, then 255
    EXPECT_EQ(mtFadeLevel(), 255);
    EXPECT_EQ(mtFadeScreenClear(), 0);
    EXPECT_EQ(mtFadeStep(1, 64), 1);
    EXPECT_EQ(mtFadeStep(0, 200), 0);
    EXPECT_EQ(mtFadeIsDone(), 0);
    EXPECT_EQ(mtFadeStep(0, 200), 1);
    EXPECT_EQ(mtFadeInDone(), 1);
    EXPECT_EQ(mtFadeScreenClear(), 1);
}

// A fade asked for the other way while one runs starts from its own start
// level, not from where the running one had got to.
TEST_F(Hooks, FadeTurnedMidwayRestartsFromItsStart)
{
    mtFadeStep(1, 64);
    mtFadeStep(1, 64);
    ASSERT_EQ(mtFadeLevel(), 128);
    EXPECT_EQ(mtFadeStep(0, 64), 0);  // from black: 255 - 64
    EXPECT_EQ(mtFadeLevel(), 191);
    mtFadeStart(1, 16);               // a self-running fade-out from clear
    EXPECT_EQ(mtFadeLevel(), 16);
    mtFadeFrame();
    EXPECT_EQ(mtFadeLevel(), 32);
    EXPECT_EQ(mtFadeStep(0, 16), 0);
    EXPECT_EQ(mtFadeLevel(), 239);
}

// The fade is idle after a reset: a fade-in asked then fades in from black
// (stepped by its caller or running by itself) instead of reporting done at
// once, and the picture counts as faded in only at its end.
TEST_F(Hooks, FadeInFromIdleStartsFromBlack)
{
    EXPECT_EQ(mtFadeStep(0, 64), 0);
    EXPECT_EQ(mtFadeLevel(), 191);
    EXPECT_EQ(mtFadeScreenClear(), 0);
    int calls = 1;
    while (!mtFadeStep(0, 64))
        calls++;
    EXPECT_EQ(calls, 3);           // 191, 127, 63, then 0
    EXPECT_EQ(mtFadeInDone(), 1);

    standinResetAll();
    mtFadeStart(0, 16);
    EXPECT_EQ(mtFadeLevel(), 239);
    mtFadeFrame();
    EXPECT_EQ(mtFadeLevel(), 223);
    EXPECT_EQ(mtFadeInDone(), 0);
}
