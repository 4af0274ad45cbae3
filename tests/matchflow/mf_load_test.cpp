// Match loading and teardown on the runner's set-up: the order of the full
// and the short loading with the waits of the HUD loaders, steps out of
// range, what the teardown leaves behind (the attract demo's waiting on its
// fade), and the match overlay's drawing job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framejob.h"
#include "core/heap.h"
#include "gfx/gfx.h"
#include "prg/match/core/match.h"
#include "prg/match/core/preplay.h"
#include "prg/match/core/records.h"
#include "prg/match/people/looks.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/match_small.h"
#include "prg/match/present/trail.h"
#include "prg/match/record/snapshot.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_model.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_hud_load.h"
#include "prg/matchflow/mf_models.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_restart.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/sound/sound.h"
#include "prg/venue/venue.h"
#include "shell/shell_modes.h"
#include "tests/support/testkit.h"
#include "tools/match_runner/runner_setup.h"

namespace {

enum : uint8_t { FIRST_STEP = 0, LOAD_DONE = 8, SHORT_DONE = 3, UNLOAD_DONE = 8, DIRTY = 7 };
enum : uint32_t { BANK_FILE = 0x7100 };

// The HUD loaders, recorded: I record init, L load step, C resources
// created, S resources step, R release; each loader that can wait answers
// 0 at its first call in a row and 1 at the next.
std::string s_hud;
int32_t waitOnce(char c)
{
    bool again = !s_hud.empty() && s_hud.back() == c;
    s_hud += c;
    return again ? 1 : 0;
}
int32_t hudRecordInit()
{
    s_hud += 'I';
    return 1;
}
int32_t hudLoadStep() { return waitOnce('L'); }
void    hudCreate() { s_hud += 'C'; }
int32_t hudResourcesStep() { return waitOnce('S'); }
int32_t hudRelease() { return waitOnce('R'); }
const MflHudLoaders kRecordedHud = {hudRecordInit, hudLoadStep, hudCreate, hudResourcesStep, hudRelease};

// The motion banks asked for (their files are BANK_FILE + bank; none is
// read, so the installed banks stay).
std::vector<int> s_banks;
bool bankAsked(uint32_t file, const uint8_t **, size_t *, void *)
{
    s_banks.push_back(int(file - BANK_FILE));
    return false;
}

// The ball's model-layer calls: T texture loaded, M models made, X texture
// resource taken, F models freed.
std::string s_ball;
void        ballTexture(uint32_t, uint32_t) { s_ball += 'T'; }
void        ballModels() { s_ball += 'M'; }
const void *ballResource()
{
    s_ball += 'X';
    return nullptr;
}
void ballFree() { s_ball += 'F'; }

class MatchLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        tkHeapFresh();
        RunnerSetup setup;
        setup.seed = 7;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        gameSettings.matchType = 0;
        gameSettings.matchOption = MFL_OPTION_MATCH;
        sysModeSet(0, SYS_MODE_MATCH);
        s_hud.clear();
        s_banks.clear();
        s_ball.clear();
        mflHudLoadersInstall(&kRecordedHud);
        for (int bank = 0; bank < 4; bank++)
            motSetBankFile(bank, BANK_FILE + uint32_t(bank));
        motSetBankReader(bankAsked, nullptr);
        m_models = mtMdl;
        mtMdl.ballTextureLoad = ballTexture;
        mtMdl.ballModelCreate = ballModels;
        mtMdl.ballTextureResource = ballResource;
        mtMdl.ballModelFree = ballFree;
        mtBallLook.textureLoaded = 0;
    }
    void TearDown() override
    {
        mtMdl = m_models;
        motSetBankReader(nullptr, nullptr);
        mflHudLoadersInstall(nullptr);
        gfxFadeCancel();
        mflMatchMainReset();
    }

    // Runs a sequence to its end: the phase byte before each call, the
    // calls that answered 1 (the last one only), and the phase after.
    struct Run {
        std::vector<int> phases;
        int32_t          ones = 0;
        uint8_t          after = 0;
    };
    static Run run(int32_t (*sequence)(), void (*betweenFrames)() = nullptr)
    {
        Run r;
        mtPhaseSet(MT_LEVEL_PHASE, FIRST_STEP);
        int32_t done = 0;
        for (int32_t frame = 0; frame < 200 && !done; frame++) {
            int phase = mtPhaseGet(MT_LEVEL_PHASE);
            if (r.phases.empty() || r.phases.back() != phase)
                r.phases.push_back(phase);
            done = sequence();
            r.ones += done;
            if (betweenFrames)
                betweenFrames();
        }
        r.after = mtPhaseGet(MT_LEVEL_PHASE);
        return r;
    }

    MtModelService m_models;
};

void teamBytesDirty()
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].team = DIRTY;
}

// The full loading: the match crowd, then venue, players (each actor's team
// byte), ball (texture, models, texture resource), the HUD and its panels
// (each wait waited out), motion banks 1-3 alone and the sound banks, one
// step a frame through steps 0-6, ending at step 8 with one answer 1.
TEST_F(MatchLoading, FullSequenceInOrder)
{
    sndAmbienceRecord()->programme = 0;
    teamBytesDirty();
    Run r = run(mflMatchLoadStep);
    EXPECT_EQ(r.phases, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(r.ones, 1);
    EXPECT_EQ(r.after, LOAD_DONE);
    EXPECT_EQ(mflMatchLoadStep(), 1);
    EXPECT_EQ(sndAmbienceRecord()->programme, 1);
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        EXPECT_EQ(motPlayers[id].team, id <= 11 ? 0 : 1) << id;
    EXPECT_EQ(s_ball, "TMX");
    EXPECT_EQ(s_hud, "ILLCSS");
    EXPECT_EQ(s_banks, (std::vector<int>{1, 2, 3}));
}

// The short loading of a quick start: the HUD and its panels and motion
// bank 3 alone; the players and the ball stay as the scene before left
// them.  Steps 0-3, one answer 1.
TEST_F(MatchLoading, ShortSequenceTakesTheHudAndBankThree)
{
    teamBytesDirty();
    Run r = run(mflMatchLoadShortStep);
    EXPECT_EQ(r.phases, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(r.ones, 1);
    EXPECT_EQ(r.after, SHORT_DONE);
    EXPECT_EQ(s_hud, "ILLCSS");
    EXPECT_EQ(s_banks, (std::vector<int>{3}));
    EXPECT_EQ(s_ball, "");
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        EXPECT_EQ(motPlayers[id].team, DIRTY) << id;
}

// The model service's kind setter as the game installs it: the kind
// stored, a model not set up yet wanted when its motion is shown.
void modelKindSet(int32_t actor, uint8_t kind, int32_t wantSetup)
{
    ModelObject *m = mdlActorModel(&motPlayers[actor]);
    m->kind = kind;
    if (wantSetup && m->state == MDL_STATE_NONE)
        m->state = MDL_STATE_WANTED;
}

int32_t playersLoad() { return mflPlayerModelsLoadStep(); }

// Runs the players' step from step 0 to its answer 1; the frames it took.
int32_t playersRun()
{
    mtPhaseSet(MT_LEVEL_STEP, FIRST_STEP);
    int32_t frames = 1;
    while (!playersLoad() && frames < 50)
        frames++;
    return frames;
}

// With no scene before it (the shoot-out starts cold: no model wanted, no
// player shown) the players' step leaves the 22 models built, each wearing
// the kit atlas of its side and kind.  Run again over built models (the
// pre-match scene's case) it builds nothing twice and holds no more kit
// textures; the teardown's removal takes the models and their atlases.
TEST_F(MatchLoading, PlayerModelsStepBuildsTheTwentyTwoWithTheirKits)
{
    mdlStartup();
    mdlCreateActorModels();
    mdlResetKitCache();
    mtMdl.kindSet = modelKindSet;
    for (PlayerObject &p : motPlayers)
        p.motion->live = 0;

    EXPECT_LT(playersRun(), 50);
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        SCOPED_TRACE(id);
        const ModelObject *m = mdlActorModel(&motPlayers[id]);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->state, MDL_STATE_READY);
        EXPECT_EQ(m->kind, id == 1 || id == 12 ? MDL_KIND_KEEPER : MDL_KIND_OUTFIELD);
        EXPECT_NE(mdlKitTexture(m), 0u);
        EXPECT_EQ(motPlayers[id].motion->live, 1);
    }
    const ModelObject *keeper = mdlActorModel(&motPlayers[1]);
    const ModelObject *outfield = mdlActorModel(&motPlayers[2]);
    EXPECT_NE(mdlKitTexture(keeper), mdlKitTexture(outfield));
    uint32_t inUse = mdlKitTexturesInUse();

    uint32_t first = mdlKitTexture(outfield);
    EXPECT_LT(playersRun(), 50);
    EXPECT_EQ(mdlKitTexturesInUse(), inUse);
    EXPECT_EQ(mdlKitTexture(outfield), first);

    mtMdl.remove = [](int32_t actor) {
        ModelObject *m = mdlActorModel(&motPlayers[actor]);
        mdlDestroy(m);
        mdlReleaseModelTextures(m);
    };
    mtMdl.stateGet = [](int32_t actor) { return int32_t(mdlActorModel(&motPlayers[actor])->state); };
    mtPlayerModelsRemove();
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        EXPECT_EQ(mdlActorModel(&motPlayers[id])->state, MDL_STATE_NONE) << id;
        EXPECT_EQ(mdlKitTexture(mdlActorModel(&motPlayers[id])), 0u) << id;
    }
    EXPECT_EQ(mdlKitTexturesInUse(), 0u);
    mdlResetKitCache();
    mdlStartup();
}

// The front end's calls of a restart: A its set-up of the restarted match,
// C the roll of the random conditions (which may change the weather).
std::string s_fe;
uint8_t     s_rolledWeather;
void feAgain() { s_fe += 'A'; }
void feRoll()
{
    s_fe += 'C';
    matchSetup.weather = s_rolledWeather;
}
// L0 / L1 the loads of the scene it goes back to (1: the shoot-out's), K
// the shoot-out's kits.
void feLoads(int32_t shootout) { s_fe += shootout ? "L1" : "L0"; }
void feKits() { s_fe += 'K'; }

// A restart without a team change asks the front end for the restarted
// match's set-up and (but in the shoot-out) for new random conditions; the
// venue stays only when the conditions come back the same.  The reduced
// teardown gives back the models' kit textures.  When other teams come to
// a kept venue its team data are reloaded into heap area 11, which goes
// once the venue's objects are refreshed, the venue loading in the
// default area again.
TEST_F(MatchLoading, RestartAsksTheFrontEndAndKeepsTheVenueOnlyForTheSameConditions)
{
    struct Case {
        const char *name;
        int32_t     matchType;
        int         weatherChange;
        const char *calls;
        uint8_t     venueKept;
        bool        otherTeams;   // the venue's team data reloaded
    };
    const Case cases[] = {
        {"friendly, same conditions", 0, 0, "ACL0", 1, false},
        {"friendly, the roll brings rain", 0, 1, "ACL0", 0, false},
        {"shoot-out, no roll", MFL_GAME_SHOOTOUT, 1, "AL1K", 1, false},
        {"friendly, same conditions, other teams", 0, 0, "ACL0", 1, true},
    };
    mdlStartup();
    mdlCreateActorModels();
    mdlResetKitCache();
    mtMdl.kindSet = modelKindSet;
    mflPrepareMatchAgainOf = feAgain;
    mflConditionsRollOf = feRoll;
    mflRestartResourcesLoadOf = feLoads;
    mflShootoutKitsLoadOf = feKits;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (PlayerObject &p : motPlayers)
            p.motion->live = 0;
        playersRun();
        ASSERT_GT(mdlKitTexturesInUse(), 0u);
        gameSettings.matchType = c.matchType;
        matchSetup.weather = 0;
        s_rolledWeather = uint8_t(c.weatherChange);
        mflBreak.teams[0] = matchSetup.teamId[0];
        mflBreak.teams[1] = uint16_t(matchSetup.teamId[1] + (c.otherTeams ? 1 : 0));
        s_fe.clear();
        mflRestartStepsReset();
        int32_t frames = 0;
        bool reloadArea = false;
        while (!mflMatchRestartStep() && frames < 200) {
            frames++;
            reloadArea |= scnVenueLoadHeapArea() == 11 && memAreaExists(11);
        }
        EXPECT_LT(frames, 200);
        EXPECT_EQ(s_fe, c.calls);
        EXPECT_EQ(mflVenueKept, c.venueKept);
        EXPECT_EQ(reloadArea, c.otherTeams);
        EXPECT_EQ(memAreaExists(11), 0);
        EXPECT_EQ(scnVenueLoadHeapArea(), 0);
        EXPECT_EQ(mdlKitTexturesInUse(), 0u);
    }
    mflPrepareMatchAgainOf = nullptr;
    mflConditionsRollOf = nullptr;
    mflRestartResourcesLoadOf = nullptr;
    mflShootoutKitsLoadOf = nullptr;
    matchSetup.weather = 0;
    mdlResetKitCache();
    mdlStartup();
}

int32_t shortBanks() { return mflMotionBanksLoadStep(8); }

// A step out of range restarts its sequence at 0 (which runs in the same
// call) and never reports done.
TEST_F(MatchLoading, StepsOutOfRangeRestartTheirSequence)
{
    struct Case {
        const char *name;
        int32_t (*sequence)();
        int     level;
        uint8_t value;
        uint8_t phaseAfter, stepAfter;
    };
    const Case cases[] = {
        {"full loading", mflMatchLoadStep, MT_LEVEL_PHASE, 9, 1, 0},
        {"short loading", mflMatchLoadShortStep, MT_LEVEL_PHASE, 4, 0, 1},
        {"HUD and panels", mflHudPanelsLoadStep, MT_LEVEL_STEP, 11, 0, 1},
        {"motion banks", shortBanks, MT_LEVEL_STEP, 3, 0, 0},
        {"commentary end", mflCommentaryEndStep, MT_LEVEL_STEP, 3, 0, 0},
        {"teardown", mflMatchUnloadStep, MT_LEVEL_PHASE, 9, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mtPhaseState = ScenePhaseStep{{MT_SCENE_MATCH, 0, 0}};
        mtPhaseSet(c.level, c.value);
        EXPECT_EQ(c.sequence(), 0);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.phaseAfter);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), c.stepAfter);
    }
}

// The teardown from the closing to its end leaves the scene empty: the
// frame-interval request of before the match, the snapshot ring closed, the
// statistics and the ball trail stopped, the ball's models freed, motion banks 1-3 freed (bank
// 0 kept), the scene-object layer off, the hold, queued substitution and
// line-up bytes cleared, no controlled actors, period 0, every actor's
// motion stopped, the commentary session and the crowd ended, the HUD
// released (its wait waited out), the venue no longer kept; steps 0-5 and
// 7, with one answer 1 at the end (step 8).
TEST_F(MatchLoading, TeardownLeavesTheSceneEmpty)
{
    gameSettings.matchHold = 1;
    matchState.subsPending[0] = 2;
    matchState.subsPending[1] = 1;
    matchState.lineupChanged = 1;
    for (PadSlot &slot : mtPadSlots)
        slot.actor = 5;
    mtSetPeriod(3);
    gfxSetFrameIntervalRequest(1);
    gameSettings.savedFrameInterval = 2;
    gameSettings.frameIntervalSaved = 1;
    mtSnapshotRingOpen(2);
    gameSettings.snapshotRing = 1;
    mtStatsStart();
    trailStart(1);
    mflVenueKept = 1;
    objEnable(1);
    sndAmbienceEnd();
    sndAmbienceReset();
    sndAmbienceStart(&sndAmbienceDirector);
    sndCommentarySessionEnd();
    static const SndSessionOps kSession = {};
    sndCommentarySessionStart(&kSession);
    for (PlayerObject &p : motPlayers)
        motStart(p.motion.get(), MOT_ID_RUN, 0.0f);
    ASSERT_TRUE(motIsBankLoaded(0) && motIsBankLoaded(3));

    Run r = run(mflMatchUnloadStep);
    EXPECT_EQ(r.phases, (std::vector<int>{0, 1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(r.ones, 1);
    EXPECT_EQ(r.after, UNLOAD_DONE);
    EXPECT_EQ(gfxGetFrameIntervalRequest(), 2u);
    EXPECT_EQ(gameSettings.frameIntervalSaved, 0);
    EXPECT_EQ(mtSnapshotRingGet(), nullptr);
    EXPECT_EQ(mtStatsRoot()->running, 0);
    EXPECT_EQ(trailControl.trailMode, 0u);
    EXPECT_EQ(s_ball, "F");
    EXPECT_EQ(motIsBankLoaded(0), 1);
    for (int bank = 1; bank <= 3; bank++)
        EXPECT_EQ(motIsBankLoaded(bank), 0) << bank;
    EXPECT_EQ(objEnabled(), 0);
    EXPECT_EQ(gameSettings.matchHold, 0);
    EXPECT_EQ(matchState.subsPending[0] | matchState.subsPending[1], 0);
    EXPECT_EQ(matchState.lineupChanged, 0);
    for (const PadSlot &slot : mtPadSlots)
        EXPECT_EQ(slot.actor, MT_NO_ACTOR);
    EXPECT_EQ(gameSettings.currentPeriod, 0);
    for (const PlayerObject &p : motPlayers)
        EXPECT_EQ(p.motion->motionId, MOT_ID_REST);
    EXPECT_EQ(sndSessionRecord()->active, 0);
    EXPECT_EQ(sndAmbienceRecord()->ended, 1);
    EXPECT_EQ(s_hud, "RR");
    EXPECT_EQ(mflVenueKept, 0);
}

// The full teardown gives back what the players' step took: every model
// (the referee's too) destroyed and no kit atlas held.
TEST_F(MatchLoading, TeardownGivesBackTheModelsAndTheirKits)
{
    mdlStartup();
    mdlCreateActorModels();
    mdlResetKitCache();
    mtMdl.kindSet = modelKindSet;
    for (PlayerObject &p : motPlayers)
        p.motion->live = 0;
    playersRun();
    ASSERT_GT(mdlKitTexturesInUse(), 0u);
    mdlActorModel(&motPlayers[0])->state = MDL_STATE_READY;
    for (PlayerObject &p : motPlayers)
        p.motion->shown = 1;

    run(mflMatchUnloadStep);
    EXPECT_EQ(mdlKitTexturesInUse(), 0u);
    for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++) {
        EXPECT_EQ(mdlActorModel(&motPlayers[id])->state, MDL_STATE_NONE) << id;
        // The players no longer shown; the referee keeps his flag.
        EXPECT_EQ(motPlayers[id].motion->shown, id == 0 ? 1 : 0) << id;
    }
    mdlResetKitCache();
    mdlStartup();
}

// The attract demo's teardown waits for the UI's fade (8 a frame) where a
// match waits for the loading screen's end.
TEST_F(MatchLoading, TheAttractDemoTeardownWaitsForTheFade)
{
    gameSettings.matchOption = MFL_OPTION_DEMO;
    gfxFadeReset();
    mtPhaseSet(MT_LEVEL_PHASE, FIRST_STEP);
    EXPECT_EQ(mflMatchUnloadStep(), 0);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), FIRST_STEP);
    gfxFadeStep();
    EXPECT_EQ(gfxFadeLevel(), 8);
    for (int32_t frame = 0; frame < 100 && mtPhaseGet(MT_LEVEL_PHASE) == FIRST_STEP; frame++) {
        EXPECT_EQ(mflMatchUnloadStep(), 0);
        gfxFadeStep();
    }
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), 1);
    EXPECT_EQ(gfxFadeState(), 2);
    gameSettings.matchOption = MFL_OPTION_MATCH;
}

// The priorities of the listed jobs running the function (the match
// overlay's by default).
std::string overlayJobs(FrameJobFn function = mtOverlayDraw)
{
    std::string out;
    FrameJob *end = sysFrameJobSentinel();
    for (FrameJob *j = end->next; j && j != end; j = j->next)
        if (j->function == function)
            out += std::to_string(j->priority) + " ";
    return out;
}

// The match overlay's drawing job (priority 10) is listed exactly while the
// match's overlay flag is on, once however often the flag is seen on.
TEST_F(MatchLoading, OverlayJobListedWhileTheFlagIsOn)
{
    matchFlags.overlayTask = 0;
    EXPECT_EQ(mflMatchOverlayTaskSync(), 1);
    EXPECT_EQ(overlayJobs(), "");
    matchFlags.overlayTask = 1;
    EXPECT_EQ(mflMatchOverlayTaskSync(), 0);
    EXPECT_EQ(mflMatchOverlayTaskSync(), 0);
    EXPECT_EQ(overlayJobs(), "10 ");
    matchFlags.overlayTask = 0;
    EXPECT_EQ(mflMatchOverlayTaskSync(), 1);
    EXPECT_EQ(mflMatchOverlayTaskSync(), 1);
    EXPECT_EQ(overlayJobs(), "");
}

// The replay's offside line is drawn by a job (priority 10) listed exactly
// while the line is shown, once however often it is seen shown.  The line
// starts unlisted; hiding it takes the job out at the next pass only.
TEST_F(MatchLoading, OffsideLineJobListedWhileTheLineIsShown)
{
    EXPECT_EQ(replayLineCallbackOffGet(), 1);
    EXPECT_EQ(mflReplayLineTaskSync(), 1);
    EXPECT_EQ(overlayJobs(replayLineDraw), "");
    replayLineBuild(-2400.0f);
    replayLineShow(1);
    EXPECT_EQ(overlayJobs(replayLineDraw), "");
    EXPECT_EQ(mflReplayLineTaskSync(), 0);
    EXPECT_EQ(mflReplayLineTaskSync(), 0);
    EXPECT_EQ(overlayJobs(replayLineDraw), "10 ");
    replayLineShow(0);
    EXPECT_EQ(overlayJobs(replayLineDraw), "10 ");
    EXPECT_EQ(mflReplayLineTaskSync(), 1);
    EXPECT_EQ(mflReplayLineTaskSync(), 1);
    EXPECT_EQ(overlayJobs(replayLineDraw), "");
}

}  // namespace

namespace {

int32_t s_refereeShown;
void    refereeVisible(int32_t actor, int32_t on)
{
    if (actor == 0)
        s_refereeShown = on;
}
uint8_t refereeKind(int32_t actor) { return actor == 0 ? MT_MODEL_ACTOR0 : MT_MODEL_OUTFIELD; }

}  // namespace

// A scene before the match may leave the referee hidden (a demonstration
// of the ceremony ends without handing over): both loadings draw him again.
TEST_F(MatchLoading, BothLoadingsDrawTheRefereeAgain)
{
    mdlStartup();
    mdlCreateActorModels();
    mtMdl.kindSet = modelKindSet;
    mtMdl.kindGet = refereeKind;
    mtMdl.visibleSet = refereeVisible;
    s_refereeShown = 0;
    playersRun();
    EXPECT_EQ(s_refereeShown, 1) << "the full loading's models";
    s_refereeShown = 0;
    run(mflMatchLoadShortStep);
    EXPECT_EQ(s_refereeShown, 1) << "the short loading";
}
