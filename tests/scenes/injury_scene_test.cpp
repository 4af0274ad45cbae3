// The injury scenes in a running match: the injury stoppage's length after
// the fade-in at both rates, its skip and the restart it resumes; the
// stretcher scene's placement and the seriously injured player's way off;
// the returning player's minute.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "prg/camera/replay_play.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/core/records.h"
#include "prg/scenes/foul_local.h"
#include "prg/match/restart/restart.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/runner_setup.h"

namespace {

enum : uint8_t { HURT = 7, FOULER = 18 };

// The stretcher prop as the drawing would see it: loads taking a few
// frames, then attached, followed and freed.
struct StretcherSpy {
    int32_t loadFrames;      // frames the set's load still takes
    int32_t setLoads, packWaits, attached, follows, freed;
    int32_t followsBeforeAttach;
    int32_t ballVisible = -1;   // the ball model's last switch
};
StretcherSpy injSpy;
int32_t injSpyLoad(int32_t stage)
{
    if (stage == 0) {
        injSpy.setLoads++;
        return injSpy.loadFrames-- > 0 ? 0 : 1;
    }
    injSpy.packWaits++;
    return 1;
}
void injSpyAttach() { injSpy.attached++; }
void injSpyFollow()
{
    injSpy.follows++;
    injSpy.followsBeforeAttach += injSpy.attached == 0;
}
void injSpyFree() { injSpy.freed++; }
void injSpyBall(int32_t on) { injSpy.ballVisible = on; }

int32_t injuryNoTouch(PlayerObject *, int32_t) { return 0; }
int32_t injuryNoBlock(PlayerObject *) { return 0; }

// An injury record of the wanted class (1 light, 2 serious).
void injuryOfClass(MatchPlayerRecord *rec, int32_t cls)
{
    for (uint8_t sev = 0; sev <= 5; sev++) {
        for (uint8_t grade = 3; grade <= 5; grade++) {
            rec->injury = MtInjuryRecord{0, sev, grade};
            if (mtInjuryClass(rec) == cls)
                return;
        }
    }
    FAIL() << "no injury of class " << cls;
}

class InjuryScene : public ::testing::TestWithParam<int> {
protected:
    void start(int fps)
    {
        RunnerSetup setup;
        setup.fps = fps;
        setup.seed = 3;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        ballContactRoutinesSet(injuryNoTouch, injuryNoBlock);
        MtModelService mdl = mtMdl;
        mdl.stretcherPropLoad = injSpyLoad;
        mdl.stretcherPropAttach = injSpyAttach;
        mdl.stretcherPropFollow = injSpyFollow;
        mdl.stretcherPropFree = injSpyFree;
        mdl.ballVisibleSet = injSpyBall;
        mtModelServiceSet(&mdl);
        // Play, not the loading scene, whose step shares the phase byte.
        auto inPlay = [] {
            return mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY;
        };
        for (int f = 0; f < 600 && !inPlay(); f++)
            mtMatchTick();
        ASSERT_TRUE(inPlay());
    }
    void TearDown() override
    {
        ballContactRoutinesSet(nullptr, nullptr);
        mtModelServiceSet(nullptr);
        std::memset(mtPadPorts, 0, sizeof mtPadPorts);
    }
    static void enter(uint8_t phase)
    {
        mtPhaseSet(MT_LEVEL_PHASE, phase);
        mtPhaseSet(MT_LEVEL_STEP, 0);
    }
};

// Injury stoppage: frames from the end of the fade-in until the phase
// fades out, with and without a skip press held from the first frame, and
// the restart each pending kind resumes.
TEST_P(InjuryScene, StoppageResumesThePendingRestart)
{
    int fps = GetParam();
    start(fps);
    struct Case {
        uint8_t pending, phase, step;
    };
    static const Case cases[] = {{0, MT_PHASE_FREE_KICK, 5}, {1, MT_PHASE_THROW_IN, 3}, {2, MT_PHASE_CORNER, 3},
                                 {3, MT_PHASE_PENALTY, 2},   {5, MT_PHASE_GOAL_KICK, 5}, {6, MT_PHASE_KICKOFF, 2}};
    for (const Case &c : cases) {
        for (bool skip : {false, true}) {
            SCOPED_TRACE(testing::Message() << "pending " << int(c.pending) << " skip " << skip << " at " << fps);
            MatchPlayerRecord *rec = mtPlayerRecordOf(&motPlayers[HURT]);
            rec->injured = 1;
            rec->returnMinute = 255;
            matchState.injuryPending = 0;
            mtPeople.foul.injuredActor = HURT;
            matchState.pendingRestart = c.pending;
            motPlayers[1].targetZ = 777.0f;
            motPlayers[12].targetZ = -777.0f;
            mtFadeReset();
            enter(MT_PHASE_INJURY);
            int32_t fadedIn = -1, fadeOut = -1, resumed = -1, minute = -1;
            for (int f = 0; f < 20 * fps && resumed < 0; f++) {
                std::memset(mtPadPorts, 0, sizeof mtPadPorts);
                if (skip)
                    mtPadPorts[0].pressed = f % 2 ? 0 : 0x10000;
                uint8_t stepBefore = mtPhaseGet(MT_LEVEL_STEP);
                mtMatchTick();
                if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_INJURY) {
                    resumed = f;
                    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.phase);
                    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), c.step);
                    break;
                }
                if (stepBefore == 3 && fadedIn < 0 && mtFadeInDone())
                    fadedIn = f;
                if (stepBefore == 3 && mtPhaseGet(MT_LEVEL_STEP) == 4)
                    fadeOut = f;
                if (stepBefore == 2 && mtPhaseGet(MT_LEVEL_STEP) == 3) {
                    minute = mtMatchMinute();
                    EXPECT_EQ(motPlayers[HURT].actState, 70);
                    EXPECT_EQ(motPlayers[HURT].posZ, 8857.0f);
                }
            }
            ASSERT_GE(fadedIn, 0);
            ASSERT_GE(resumed, 0);
            // The scene fades in from black (the fade is idle after the
            // reset); a skip, pressed every second frame, ends it at the
            // next press after the fade-in.
            if (skip)
                EXPECT_LE(fadeOut - fadedIn, 1);
            else
                EXPECT_EQ(fadeOut - fadedIn, 4 * fps - 1);
            EXPECT_EQ(rec->returnMinute, minute);
            EXPECT_EQ(rec->injured, 0);
            if (c.pending != 3) {   // (the set-piece placement takes him on at once)
                EXPECT_EQ(motPlayers[HURT].actState, 7);
            }
            EXPECT_EQ(mtPeople.foul.injuredActor, 255);
            EXPECT_EQ(matchState.injuryPending, 0);
            if (c.pending == 3) {
                // Both teams on their set-piece places: the keepers on their lines.
                EXPECT_EQ(motPlayers[1].targetZ, 0.0f);
                EXPECT_EQ(motPlayers[12].targetZ, 0.0f);
            }
            mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
            mtPhaseSet(MT_LEVEL_STEP, 0);
        }
    }
}


// The stoppage's placement and its end: the referee stands (224, 540), the
// players on the pitch face the centre spot in state 253, the injured one
// lies beyond the touchline facing 16384 with no behaviour (a player whose
// kept-shown byte is set is left as he is); afterwards a
// player no longer on the pitch is shown only while his kept-shown byte is
// set.  The other skip button (0x40000) cuts the scene as well; with no
// injured actor the phase goes straight to the fade-out and the restart.
TEST_P(InjuryScene, StoppagePlacesTheActorsAndShowsOnlyThoseTakingPart)
{
    int fps = GetParam();
    start(fps);
    enum : uint8_t { GONE = 9, KEPT = 20, MARKED = 21 };   // MARKED: on the pitch, kept-shown byte set
    for (bool none : {false, true}) {
        SCOPED_TRACE(testing::Message() << (none ? "no injured actor" : "injured actor") << " at " << fps);
        MatchPlayerRecord *gone = mtPlayerRecordOf(&motPlayers[GONE]), *kept = mtPlayerRecordOf(&motPlayers[KEPT]);
        gone->onPitch = 0;
        gone->injured = 0;
        kept->onPitch = 0;
        kept->injured = 1;
        MatchPlayerRecord *marked = mtPlayerRecordOf(&motPlayers[MARKED]);
        marked->onPitch = 1;
        marked->injured = 1;
        for (uint8_t id : {GONE, KEPT, MARKED}) {
            motPlayers[id].actState = ACT_ST_STAND;
            motPlayers[id].facing = 0x1234;
        }
        mtPlayerRecordOf(&motPlayers[HURT])->onPitch = 1;
        motPlayers[HURT].aiBehaviour = 5;
        mtPeople.foul.injuredActor = none ? 255 : HURT;
        matchState.pendingRestart = 1;
        mtFadeReset();
        enter(MT_PHASE_INJURY);
        bool placed = false, resumed = false;
        int shownFrames = 0;
        for (int f = 0; f < 20 * fps && !resumed; f++) {
            std::memset(mtPadPorts, 0, sizeof mtPadPorts);
            mtPadPorts[0].pressed = 0x40000;
            uint8_t stepBefore = mtPhaseGet(MT_LEVEL_STEP);
            mtMatchTick();
            shownFrames += stepBefore == 3;
            resumed = mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_INJURY;
            if (stepBefore != 2 || mtPhaseGet(MT_LEVEL_STEP) != 3)
                continue;
            placed = true;
            const PlayerObject &p = motPlayers[HURT], &ref = motPlayers[0];
            EXPECT_EQ(p.actState, ACT_ST_INJURED);
            EXPECT_EQ(p.actSub, 8);
            EXPECT_TRUE(p.motion->motionId == 1434 || p.motion->motionId == 1435);
            EXPECT_EQ(p.facing, 16384);
            EXPECT_EQ(p.heading, 16384);
            EXPECT_EQ(p.aiBehaviour, 0);
            EXPECT_EQ(ref.actState, ACT_ST_REFEREE);
            EXPECT_EQ(ref.motion->motionId, MOT_ID_STAND);
            for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
                const PlayerObject &o = motPlayers[id];
                if (id == HURT || id == GONE || id == KEPT || id == MARKED)
                    continue;
                EXPECT_EQ(o.actState, ACT_ST_SCENE_WALK) << id;
                EXPECT_EQ(o.facing, uint16_t(mtAngleTo(o.posX, o.posZ, 0.0f, 0.0f))) << id;
            }
            for (uint8_t id : {GONE, KEPT, MARKED}) {
                EXPECT_EQ(motPlayers[id].actState, ACT_ST_STAND) << int(id);
                EXPECT_EQ(motPlayers[id].facing, 0x1234) << int(id);
            }
        }
        ASSERT_TRUE(resumed);
        EXPECT_EQ(placed, !none);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_THROW_IN);
        if (!none) {
            // The button held from the start cuts the scene once faded in.
            EXPECT_LT(shownFrames, 4 * fps);
        }
        EXPECT_EQ(motPlayers[GONE].motion->shown, 0);
        EXPECT_EQ(motPlayers[GONE].motion->live, 0);
        EXPECT_EQ(motPlayers[KEPT].motion->shown, 1);
        EXPECT_EQ(motPlayers[KEPT].motion->live, 1);
        gone->onPitch = kept->onPitch = 1;
        kept->injured = marked->injured = 0;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        mtPhaseSet(MT_LEVEL_STEP, 0);
    }
}
// The stretcher scene with a seriously injured fouled player standing at
// x 13000: placed at 12457 for the stretcher, then off the match and beside
// the pitch, and after his wait out in sub-state 9, no longer present.  A
// light one comes back and records his minute.  One who need not be carried
// gets no bearers and no stretcher: the scene hides the HUD and the ball
// and shows him where he stands.  A skip pressed in the scene's first frame
// ends it in that frame.
TEST_P(InjuryScene, StretcherCarriesTheSeriouslyInjuredOff)
{
    int fps = GetParam();
    start(fps);
    // The match's set-up: the injured-player word names nobody, not the
    // referee (actor 0).
    mtPeople.foul.injuredActor = 0;
    phsHandlersInstall();
    EXPECT_EQ(mtPeople.foul.injuredActor, 255);
    struct Row {
        int32_t cls;
        uint8_t injuryKind;   // 2: the foul phase's stretcher test says carry him; 0: it does not
        bool    skipFirst;    // a skip press in the first frame of the scene's play
    };
    static const Row rows[] = {{2, 2, false}, {1, 2, true}, {1, 0, false}};
    for (const Row &row : rows) {
        int32_t cls = row.cls;
        bool carried = row.injuryKind != 0;
        SCOPED_TRACE(testing::Message() << "class " << cls << " kind " << int(row.injuryKind) << " skip "
                                        << row.skipFirst << " at " << fps);
        PlayerObject *v = &motPlayers[HURT];
        MatchPlayerRecord *rec = mtPlayerRecordOf(v);
        injuryOfClass(rec, cls);
        rec->onPitch = 1;
        rec->injured = 1;
        matchState.kickerId = FOULER;
        matchState.secondActorId = HURT;
        matchState.injuryPending = 1;
        matchState.injuredTeam = v->team;
        matchState.injuredSlot = v->squadSlot;
        // His side's remembered restart taker, actor 4, takes the free kick
        // (the play during the wait below runs clear of fouls with him; with
        // actor 6, once the team AI read the players' own position classes,
        // a foul stopped the 50 Hz play within a second; with actor 5, once
        // the team task candidate's urge roll was drawn whenever its gate is
        // asked, actor 21 fouled actor 10 some 24 frames into the light
        // injury's 60 Hz wait, and the wait, which runs only in play, did not
        // end).
        matchState.restartTakerMark[v->team] = uint8_t(4 - (motPlayers[4].side ? 12 : 1) + 1);
        matchState.stoppageX = 0.0f;
        matchState.stoppageZ = 0.0f;
        mtPeople.foul.injuryKind = row.injuryKind;
        mtPeople.foul.sceneKind = 1;
        v->posX = 13000.0f;
        v->posZ = 0.0f;
        v->actState = ACT_ST_STAND;
        mtFadeReset();
        injSpy = StretcherSpy{};
        injSpy.loadFrames = 3;
        matchFlags.word[MF_HUD_VISIBLE] = 1u << 1;   // the HUD up
        enter(MT_PHASE_AFTER_FOUL);
        bool staged = false;
        int32_t playFrames = 0;
        for (int f = 0; f < 30 * fps && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_AFTER_FOUL; f++) {
            uint8_t before = mtPhaseGet(MT_LEVEL_STEP);
            std::memset(mtPadPorts, 0, sizeof mtPadPorts);
            if (row.skipFirst && before == 3 && playFrames == 0)
                mtPadPorts[0].pressed = 0x10000;
            playFrames += before == 3;
            if (before == 3)
                matchFlags.word[MF_PROFILE_DETAIL] = 0;
            mtMatchTick();
            if (before == 3 && !row.skipFirst) {
                // The profile's second request from the third frame of the
                // play on, for a player who is not leaving.
                bool wanted = !carried && playFrames >= 3 && playFrames <= 5 * fps;
                EXPECT_EQ(mtFlagPeek(MF_PROFILE_DETAIL, 1), wanted ? 1 : 0) << "play frame " << playFrames;
            }
            if (before == 2 && mtPhaseGet(MT_LEVEL_STEP) == 3) {
                staged = true;
                EXPECT_EQ(mtFlagPeek(MF_HUD_VISIBLE, 0), 1);
                EXPECT_EQ(mtFlagPeek(MF_HUD_VISIBLE, 1), 0) << "the HUD hidden";
                EXPECT_EQ(injSpy.ballVisible, 0) << "the ball hidden";
                if (carried) {
                    EXPECT_EQ(v->posX, 12457.0f + 219.1f);   // he leaves: the carried pose's offset
                    EXPECT_EQ(v->actState, 70);
                    EXPECT_EQ(v->actSub, 6);
                    // Placed once the set and its pack were there, and with him.
                    EXPECT_EQ(injSpy.setLoads, 4);
                    EXPECT_GE(injSpy.packWaits, 1);
                    EXPECT_EQ(injSpy.attached, 1);
                    EXPECT_EQ(injSpy.follows, 0);
                    // The bearers around where he lay, all facing 0xc000.
                    const struct {
                        float dx, dz;
                        uint16_t motion;
                    } bearers[] = {{0.0f, 0.0f, 1436}, {450.4f, -8.8f, 1437}, {396.0f, -629.1f, 1435},
                                   {-10.8f, -551.4f, 1434}};
                    for (int i = 0; i < 4; i++) {
                        const PhsExtraActor *b = phsExtraActorGet(i);
                        ASSERT_NE(b, nullptr);
                        EXPECT_EQ(b->posX, 12457.0f + bearers[i].dx) << i;
                        EXPECT_EQ(b->posZ, 0.0f + bearers[i].dz) << i;
                        EXPECT_EQ(b->posY, v->posY) << i;
                        EXPECT_EQ(b->motionId, bearers[i].motion) << i;
                        EXPECT_EQ(b->heading, 0xc000) << i;
                        EXPECT_EQ(b->moveDir, 0xc000) << i;
                    }
                } else {
                    // Nothing loaded, nobody placed: he stays where he stood.
                    EXPECT_EQ(v->posX, 13000.0f);
                    EXPECT_EQ(v->posZ, 0.0f);
                    EXPECT_EQ(v->actState, 0);
                    EXPECT_EQ(injSpy.setLoads + injSpy.packWaits + injSpy.attached, 0);
                    EXPECT_EQ(motPlayers[FOULER].motion->shown, 0);
                    EXPECT_EQ(v->motion->shown, 1);
                }
            }
            if (before == 3 && mtPhaseGet(MT_LEVEL_STEP) == 4) {
                EXPECT_EQ(playFrames, row.skipFirst ? 1 : 5 * fps + 1);
                EXPECT_EQ(phsRecords.scene.sceneSkipped, row.skipFirst ? 1 : 0);
            }
        }
        std::memset(mtPadPorts, 0, sizeof mtPadPorts);
        EXPECT_TRUE(staged);
        EXPECT_EQ(injSpy.ballVisible, 1) << "the ball back with the scene's end";
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_FREE_KICK);
        if (!carried) {
            EXPECT_EQ(injSpy.freed, 0);
            rec->injury = MtInjuryRecord{};
            rec->injured = 0;
            mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
            mtPhaseSet(MT_LEVEL_STEP, 0);
            continue;
        }
        // It follows bearer 0 through the scene and its fade-out, and goes
        // with the scene's end.
        EXPECT_EQ(injSpy.attached, 1);
        EXPECT_GE(injSpy.follows, row.skipFirst ? 1 : 5 * fps);
        EXPECT_EQ(injSpy.followsBeforeAttach, 0);
        EXPECT_EQ(injSpy.freed, 1);
        EXPECT_EQ(rec->onPitch, cls == 2 ? 0 : 1);
        // The free kick's set-up leaves the carried player waiting beside
        // the pitch: he does not walk back into play.
        for (int f = 0; f < 3 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK; f++) {
            mtMatchTick();
            EXPECT_EQ(v->actState, 70);
            EXPECT_EQ(v->actSub, 7);
            EXPECT_EQ(v->posZ, 9625.0f);
        }
        // Beside the pitch during play: the wait, then out or back.
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        phsInjuredSidelineStart();
        EXPECT_EQ(v->actState, 70);
        EXPECT_EQ(v->actSub, 7);
        EXPECT_EQ(v->posZ, 9625.0f);
        v->keeper.pauseSeconds = 1;
        rec->returnMinute = 255;
        for (int f = 0; f < 2 * fps && v->actSub == 7; f++)
            mtMatchTick();
        // His wait over, the injury stoppage's word names him until he has
        // left or is back.
        EXPECT_EQ(mtPeople.foul.injuredActor, HURT);
        if (cls == 2) {
            EXPECT_EQ(v->actSub, 9);
            for (int f = 0; f < 5 * fps; f++)
                mtMatchTick();
            EXPECT_EQ(v->actState, 70);
            EXPECT_EQ(v->actSub, 9);
            EXPECT_EQ(rec->onPitch, 0);
        } else {
            EXPECT_EQ(v->actSub, 10);
            for (int f = 0; f < 20 * fps && v->actState == ACT_ST_INJURED; f++)
                mtMatchTick();
            EXPECT_NE(v->actState, 70);
            EXPECT_EQ(rec->returnMinute, mtMatchMinute());
            EXPECT_EQ(rec->onPitch, 1);
        }
        EXPECT_EQ(mtPeople.foul.injuredActor, 255);
        v->actState = ACT_ST_STAND;
        v->actSub = 0;
        rec->injury = MtInjuryRecord{};
        rec->onPitch = 1;
        rec->injured = 0;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        mtPhaseSet(MT_LEVEL_STEP, 0);
    }
}

// A lightly injured player is carried off (off the pitch, marked injured)
// and waits beside the pitch: the free kick that follows does not stop for
// him, and only once at most half his wait is left does the next restart's
// injury check bring him back through the injury stoppage.
TEST_P(InjuryScene, LightlyInjuredCarriedOffWaitsOutTheFreeKick)
{
    int fps = GetParam();
    start(fps);
    PlayerObject *v = &motPlayers[HURT];
    MatchPlayerRecord *rec = mtPlayerRecordOf(v);
    injuryOfClass(rec, 1);
    rec->onPitch = 1;
    rec->injured = 0;
    rec->injuryMinute = 0;   // an early injury: the minute is not what counts
    matchState.kickerId = FOULER;
    matchState.secondActorId = HURT;
    matchState.injuryPending = 1;
    matchState.injuredTeam = v->team;
    matchState.injuredSlot = v->squadSlot;
    matchState.stoppageX = 0.0f;
    matchState.stoppageZ = 0.0f;
    mtPeople.foul.injuryKind = 1;
    mtPeople.foul.sceneKind = 1;
    mtFadeReset();
    enter(MT_PHASE_AFTER_FOUL);
    for (int f = 0; f < 30 * fps && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_AFTER_FOUL; f++)
        mtMatchTick();
    ASSERT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_FREE_KICK);
    EXPECT_EQ(rec->onPitch, 0);
    EXPECT_EQ(rec->injured, 1);
    uint8_t wait = v->keeper.pauseSeconds;
    EXPECT_GT(int32_t(wait), mtInjuryStoppageLimit(v));
    bool stopped = false;
    for (int f = 0; f < 60 * fps && mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY; f++) {
        mtMatchTick();
        stopped = stopped || mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_INJURY;
    }
    EXPECT_FALSE(stopped) << "the free kick is taken without him";
    EXPECT_EQ(v->actState, 70);
    EXPECT_EQ(v->actSub, 7);
    EXPECT_EQ(rec->onPitch, 0);
    // Half his wait done: the next restart stops for him.
    v->keeper.pauseSeconds = uint8_t(mtInjuryStoppageLimit(v));
    EXPECT_EQ(mtInjuryStoppageCheck(), 1);
    EXPECT_EQ(mtPeople.foul.injuredActor, HURT);
    v->actState = ACT_ST_STAND;
    v->actSub = 0;
    v->keeper.pauseSeconds = 0;
    rec->injury = MtInjuryRecord{};
    rec->onPitch = 1;
    rec->injured = 0;
    matchState.injuryPending = 0;
}

// The carried-off player's place beside the pitch is on his own side's
// half of the touchline, and his wait comes from the match length and the
// injury class, a length setting without a row of its own (1, and any
// above 5) taking the 10 / 20 / 30 seconds row.
TEST_P(InjuryScene, SidelineWaitByLengthSideAndClass)
{
    start(GetParam());
    struct Case {
        uint8_t length, side;
        int32_t cls;
        float x;
        uint8_t seconds;
    };
    const Case cases[] = {
        {0, 0, 0, -4488.3335f, 5},  {0, 1, 2, 4488.3335f, 15}, {1, 0, 1, -4488.3335f, 20},
        {1, 1, 2, 4488.3335f, 30},  {2, 0, 2, -4488.3335f, 45}, {3, 1, 1, 4488.3335f, 40},
        {4, 0, 1, -4488.3335f, 50}, {5, 1, 2, 4488.3335f, 90}, {7, 0, 1, -4488.3335f, 20},
    };
    PlayerObject *v = &motPlayers[HURT];
    MatchPlayerRecord *rec = mtPlayerRecordOf(v);
    ASSERT_NE(rec, nullptr);
    const uint8_t side = v->side, length = matchSetup.matchLength;
    matchState.secondActorId = HURT;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << int(c.length) << " side " << int(c.side) << " class " << c.cls);
        if (c.cls == 0)
            rec->injury = MtInjuryRecord{};
        else
            injuryOfClass(rec, c.cls);
        ASSERT_EQ(mtInjuryClass(rec), c.cls);
        matchSetup.matchLength = c.length;
        v->side = c.side;
        phsFoulWork().stretcherCarry = 1;
        const int16_t added = matchState.addedTimeFrames;
        phsInjuredSidelineStart();
        const int16_t grew = int16_t(matchState.addedTimeFrames - added);
        matchState.addedTimeFrames = added;
        mtAddedTimeAdd(5);
        EXPECT_EQ(grew, int16_t(matchState.addedTimeFrames - added)) << "five minutes' weight of stoppage";
        EXPECT_GT(grew, 0);
        EXPECT_EQ(v->posX, c.x);
        EXPECT_EQ(v->posZ, 9625.0f);
        EXPECT_EQ(v->keeper.pauseSeconds, c.seconds);
        EXPECT_EQ(v->actState, 70);
        EXPECT_EQ(v->actSub, 7);
    }
    phsFoulWork().stretcherCarry = 0;
    matchSetup.matchLength = length;
    v->side = side;
    v->actState = ACT_ST_STAND;
    v->actSub = 0;
    v->keeper.pauseSeconds = 0;
    rec->injury = MtInjuryRecord{};
}

// The stretcher scene's restart follows only while both sides have more
// than 6 able players: a side left with 6 (the carried player not counted)
// ends the match there instead of taking the free kick.
TEST_P(InjuryScene, StretcherSceneEndsAMatchLeftShortOfPlayers)
{
    int fps = GetParam();
    start(fps);
    // The replay's share of the match, as the game installs it.
    MtCameraService kept = mtCam;
    rplServicesInstall();
    for (int32_t sentOff : {3, 4}) {
        SCOPED_TRACE(testing::Message() << sentOff << " off at " << fps);
        PlayerObject *v = &motPlayers[HURT];
        std::vector<MatchPlayerRecord *> off;
        for (int32_t id = 1; id < MOT_ACTOR_COUNT && int32_t(off.size()) < sentOff; id++) {
            MatchPlayerRecord *r = mtPlayerRecordOf(&motPlayers[id]);
            if (id != HURT && id != 1 && motPlayers[id].team == v->team && r && r->onPitch) {
                r->onPitch = 0;
                off.push_back(r);
            }
        }
        MatchPlayerRecord *rec = mtPlayerRecordOf(v);
        rec->onPitch = 1;
        rec->injured = 1;   // carried off: not able to play
        matchState.kickerId = FOULER;
        matchState.secondActorId = HURT;
        matchState.injuryPending = 0;
        mtPeople.foul.injuryKind = 0;
        mtPeople.foul.sceneKind = 1;
        mtFadeReset();
        enter(MT_PHASE_AFTER_FOUL);
        for (int f = 0; f < 30 * fps && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_AFTER_FOUL; f++) {
            std::memset(mtPadPorts, 0, sizeof mtPadPorts);
            mtMatchTick();
        }
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), sentOff == 4 ? MT_PHASE_PERIOD_END : MT_PHASE_FREE_KICK);
        for (MatchPlayerRecord *r : off)
            r->onPitch = 1;
        rec->injured = 0;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        mtPhaseSet(MT_LEVEL_STEP, 0);
    }
    mtCameraServiceSet(&kept);
}

// While the match camera's shot is busy the scene's play holds its count
// and takes no skip: it lasts as many frames longer as the camera was busy.
int32_t g_camBusyFrames;
uint8_t camBusy()
{
    if (g_camBusyFrames <= 0)
        return 0;
    g_camBusyFrames--;
    return 1;
}

TEST_P(InjuryScene, StretcherPlayWaitsWhileTheMatchCameraIsBusy)
{
    int fps = GetParam();
    start(fps);
    MtCameraService kept = mtCam;
    MtCameraService cam = mtCam;
    cam.matchBusyFlags = camBusy;
    mtCameraServiceSet(&cam);
    int32_t frames[2] = {};
    for (int32_t busy : {0, 1}) {
        PlayerObject *v = &motPlayers[HURT];
        matchState.kickerId = FOULER;
        matchState.secondActorId = HURT;
        matchState.injuryPending = 0;
        mtPeople.foul.injuryKind = 0;
        mtPeople.foul.sceneKind = 1;
        v->actState = ACT_ST_STAND;
        mtFadeReset();
        enter(MT_PHASE_AFTER_FOUL);
        g_camBusyFrames = -1;
        for (int f = 0; f < 30 * fps && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_AFTER_FOUL; f++) {
            uint8_t step = mtPhaseGet(MT_LEVEL_STEP);
            if (step == 3 && g_camBusyFrames < 0)
                g_camBusyFrames = busy ? 40 : 0;
            std::memset(mtPadPorts, 0, sizeof mtPadPorts);
            // A skip pressed while the camera is busy is not taken.
            if (busy && step == 3 && frames[busy] == 5)
                mtPadPorts[0].pressed = 0x10000;
            frames[busy] += step == 3;
            mtMatchTick();
        }
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        mtPhaseSet(MT_LEVEL_STEP, 0);
    }
    EXPECT_EQ(frames[0], 5 * fps + 1);
    EXPECT_EQ(frames[1], frames[0] + 40);
    mtCameraServiceSet(&kept);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, InjuryScene, ::testing::Values(60, 50));

}  // namespace
