#include "prg/camera/cam_director.h"
#include "prg/camera/cam_event.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_play.h"
#include "prg/camera/cam_view.h"
#include "prg/camera/replay_play.h"
#include "tools/match_runner/runner_setup.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "prg/ai/ai.h"
#include "prg/keeper/keeper.h"
#include "prg/scenes/phases.h"
#include "prg/training/training_play.h"
#include "prg/camera/highlight_show.h"
#include "prg/ai/ai_pending.h"
#include "prg/data/db_gen.h"
#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/match_db/db_bridge.h"
#include "prg/match/act/act.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/people/squad.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/standin/stand_states.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"
#include "prg/scene/scene.h"
#include "core/random.h"
#include "tools/mkdata/motion/gen_motion_content.h"

// The two sides are teams of the generated database (made-up teams, the
// same bytes on every machine), set up by the match start stand-in.
static const char *s_teamNames[2] = {"Home", "Away"};
static int         s_dbBound;

const char *runnerTeamName(int side) { return s_teamNames[side ? 1 : 0]; }

// The ability words are those of the player's match record, as the game
// reads them.
static uint32_t dbAbilityWord(const PlayerObject *player, int32_t w)
{
    return s_dbBound ? mtPlayerAbilityWord(player, w) : 0;
}

void runnerMotionViews(const std::vector<MotContentFile> &built, std::vector<RunnerMotionFile> *files)
{
    files->clear();
    for (const MotContentFile &f : built)
        files->push_back({f.fileId, f.bank, f.set, f.bytes.data(), f.bytes.size()});
}

// The catalogue built in memory, kept for the life of the process.
static bool motionsBuilt(std::vector<RunnerMotionFile> *files, std::string *err)
{
    static std::vector<MotContentFile> built;
    if (!motBuildContent(&built, err))
        return false;
    runnerMotionViews(built, files);
    return true;
}

static RunnerMotionSource s_motionSource = motionsBuilt;

void runnerMotionSourceSet(RunnerMotionSource source) { s_motionSource = source ? source : motionsBuilt; }

// The motion catalogue as mkdata makes it, fetched once per process.
static std::vector<RunnerMotionFile> s_motionFiles;
static bool                          s_motionsFetched;

bool runnerMotionsFetch()
{
    std::string err;
    if (s_motionsFetched)
        return true;
    if (!s_motionSource(&s_motionFiles, &err)) {
        std::fprintf(stderr, "match_runner: the motion catalogue did not build: %s\n", err.c_str());
        return false;
    }
    s_motionsFetched = true;
    return true;
}

// The catalogue installed into the fixed banks.
static bool motionsInstall()
{
    if (!runnerMotionsFetch())
        return false;
    const std::vector<RunnerMotionFile> &files = s_motionFiles;
    for (int bank : {0, 1, 2, 3, 7}) {
        for (const RunnerMotionFile &f : files) {
            if (f.fileId != motFixedBankFile(bank))
                continue;
            char msg[160];
            // The source keeps the bytes for the process: no copy.
            if (motBankInstallKept(bank, f.data, f.size, msg, sizeof msg) != 0) {
                std::fprintf(stderr, "match_runner: motion bank %d: %s\n", bank, msg);
                return false;
            }
        }
    }
    // The motion sets (the set-piece packs of bank 4) load on demand from
    // the same catalogue.
    static uint32_t setFiles[MOT_SET_COUNT];
    for (int i = 0; i < MOT_SET_COUNT; i++)
        setFiles[i] = motSetFile(i);
    motSetMotionSetTable(setFiles, MOT_SET_COUNT);
    motSetBankReader(
        [](uint32_t id, const uint8_t **data, size_t *size, void *) {
            for (const RunnerMotionFile &f : s_motionFiles) {
                if (f.fileId == id) {
                    *data = f.data;
                    *size = f.size;
                    return true;
                }
            }
            return false;
        },
        nullptr);
    return true;
}

static void flowInstall()
{
    static const MtFlowService flow = {mtPlayerInjured, mtPlayerLooksUpfield, nullptr, nullptr, nullptr, nullptr,
                                       dbAbilityWord, mtPlayerStamina, mtPlayerMatchStamina, nullptr, nullptr,
                                       nullptr, dbRestartTakerChoose, mtSideOrderRebuild, mtPlayerSentOff, nullptr,
                                       mtPlayerAbsent};
    mtFlowServiceSet(&flow);
}

// The director as the game installs it, on a fresh CameraState and view.
static void directorInstall()
{
    camDirectorServicesInstall();
    camMatchServicesInstall();
    rplServicesInstall();
    camModeHandlerSet();
    camState = CameraState{};
    // The match camera's record is match state (its control flags are
    // hashed): a second match in one process starts from a fresh one too.
    camMatch = MatchCamera{};
    // So are the event cameras' records (hashed: they choose the featured
    // player and draw from the match's channel).
    camEvents = CamEventRecords{};
    camPlayReset();
    camUserChoiceSet(2, 0, CAM_FOLLOW_NONE);
    camResetView();
    camResetCommittedViews();
}

bool runnerSetup(const RunnerSetup &opt)
{
    mtStandTargetsSet(0, 0);
    // The common start: records, rules, both squads, the venue of our
    // content (stadium 0, day, dry), the frame-rate set and the seed.
    if (!standinMatchStart(opt.seed, opt.fps, opt.fast, opt.fixture)) {
        std::fprintf(stderr, "match_runner: the generated database or the venue data did not install\n");
        return false;
    }
    s_dbBound = 1;
    for (int side = 0; side < 2; side++) {
        const char *name = dbTeamName(opt.fixture.team[side], 0);
        s_teamNames[side] = name ? name : (side ? "Away" : "Home");
    }
    flowInstall();
    if (opt.motions && !motionsInstall())
        return false;

    std::memset(actPadMatchOptions, 0, sizeof actPadMatchOptions);
    if (opt.motions)
        for (PlayerObject &p : motPlayers)
            motStart(p.motion.get(), MOT_ID_REST, 0.0f);
    mtActionStatesInstallDefaults();
    // The pre-play services give their quiet answers (every scene a skip may
    // cut short is skipped at once; the highlights read the pad script
    // themselves), with the computer's hooks in them: the AI's and the
    // keepers' match reset and the computer managers' substitutions at each
    // break.  Set before the installs, which add those hooks, so a single
    // run and a batch match play the same match.
    mtPrePlayServiceSet(nullptr);
    // With the motion catalogue the scenes load their motion sets (the
    // kick-off's set, the shoot-out's line, the period-end scenes') and
    // reset the scene objects through the built routines; the skip stays
    // asked for at once.
    if (opt.motions)
        mtPrePlayBuiltInstall(0);
    aiInstall();
    gkInstall();
    // The match phases fill the phase and top-state slots, as the match
    // flow's scene start will: the stretcher bearers' kit byte and the
    // frame-rate control as the scene hook (end code 0, start code 1).
    phsHandlersInstall();
    trnHandlersInstall();
    camHandlersInstall();
    if (opt.director)
        directorInstall();
    phsSceneModelParamSet(74);
    phsSceneHookSet(runnerFrameRateControlSet, 0, 1);
    // The team AI's kick-off places, squad members 0-10 until the period
    // start binds the line-ups.
    for (int side = 0; side < 2; side++) {
        for (int pos = 0; pos < 11; pos++) {
            PlayerObject *p = &motPlayers[1 + side * 11 + pos];
            aiStandKickoffPlace(p->id, &p->posX, &p->posZ);
            p->facing = p->aimDir;
            p->targetX = p->posX;
            p->targetZ = p->posZ;
            p->squadSlot = static_cast<uint8_t>(pos);
        }
    }
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        actRatingsCache(&motPlayers[id]);
    aiMatchReset(matchSetup.fastPlay);
    matchState.lastTouchers[0] = MT_NO_ACTOR;
    mtPhaseStandInSet(nullptr);
    return true;
}

// The headless runner has no frame pacing: the frame-rate control routine
// the scene hook selects is only kept.
static int32_t s_frameRateRoutine;
void    runnerFrameRateControlSet(int32_t routine) { s_frameRateRoutine = routine; }
int32_t runnerFrameRateControl() { return s_frameRateRoutine; }

void runnerActorsShow()
{
    for (PlayerObject &p : motPlayers)
        p.motion->live = 1;
}

static void standInFrame()
{
    mtMatchUpdate();
    PlayerObject *holder = nullptr;
    if (ballObject.state == BALL_HANDS && matchState.ballHolderId >= 1 && matchState.ballHolderId <= 22)
        holder = &motPlayers[matchState.ballHolderId];
    ballStepReal(holder, 1);
}

void runnerPhaseStandIn(int on) { mtPhaseStandInSet(on ? standInFrame : nullptr); }
