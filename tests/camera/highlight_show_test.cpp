// Phase 14, the highlights after a period: the touch frame of a clip's
// replay window, the third viewing's rotation from clip to clip, the skip
// (the start button of a driving controller, or the peer's ended match), the
// overlay that a further viewing lifts, the replay playing through the fade
// and a decide press ending a viewing, the line-up preload (again in a new
// presentation), the wait for idle loads and the stadium flight; the shot
// choice, the follow camera's path and the touch slow motion; and the
// phase with no clip stored, which ends the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "prg/match/present/fade.h"
#include "prg/match/record/highlight.h"
#include "prg/camera/highlight_show.h"
#include "prg/match/core/match.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/core/records.h"
#include "prg/match/core/preplay.h"
#include "prg/match/rules/period_end.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/services/svc_sound.h"
#include "prg/motion/actor.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue.h"
#include "tests/match/rules/match_end_fixture.h"

namespace {

std::vector<int32_t> s_cues;
std::vector<float>   s_overlay;
int32_t              s_netActive = 0;
int32_t              s_loadsIdle = 1;
float                s_eye[3], s_target[3], s_dist, s_clip[2];

void    cuePlay(int32_t slot) { s_cues.push_back(slot); }
void    eyeSet(float x, float y, float z) { s_eye[0] = x, s_eye[1] = y, s_eye[2] = z; }
void    targetSet(float x, float y, float z) { s_target[0] = x, s_target[1] = y, s_target[2] = z; }
void    distSet(float d) { s_dist = d; }
void    clipSet(float n, float f) { s_clip[0] = n, s_clip[1] = f; }
void    overlaySet(float a) { s_overlay.push_back(a); }
int32_t netActive() { return s_netActive; }
int32_t loadsIdle() { return s_loadsIdle; }

class HighlightShowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(standinMatchStart(7, 60, 0, standinSetupDefaults()), 1);
        m_snd = mtSnd;
        m_gfx = mtGfx;
        m_net = mtNet;
        m_pre = mtPrePlay;
        m_cam = mtCam;
        MtCameraService cam = mtCam;
        cam.setEye = eyeSet;
        cam.setTarget = targetSet;
        cam.setProjectionDistance = distSet;
        cam.setClipPlanes = clipSet;
        mtCameraServiceSet(&cam);
        MtSoundService snd = mtSnd;
        snd.matchSlotPlay = cuePlay;
        mtSoundServiceSet(&snd);
        MtGfxService gfx = mtGfx;
        gfx.screenOverlay = overlaySet;
        mtGfxServiceSet(&gfx);
        MtNetService net = mtNet;
        net.isActive = netActive;
        mtNetServiceSet(&net);
        MtPrePlayService pre = mtPrePlay;
        pre.loadsIdle = loadsIdle;
        mtPrePlayServiceSet(&pre);
        s_cues.clear();
        s_overlay.clear();
        s_netActive = 0;
        s_loadsIdle = 1;
        gameSettings.matchOption = 0;
        gameSettings.presentationSetting = 0;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        mtHighlightsClear();
    }
    void TearDown() override
    {
        mtSoundServiceSet(&m_snd);
        mtGfxServiceSet(&m_gfx);
        mtNetServiceSet(&m_net);
        mtPrePlayServiceSet(&m_pre);
        mtCameraServiceSet(&m_cam);
    }
    // Clips 0..n-1 stored, each of kind `kind`.
    static void clipsStore(int32_t n, uint8_t kind)
    {
        for (int32_t i = 0; i < n; i++) {
            matchState.periodFramesLeft = uint32_t(5000 - 1000 * i);
            mtHighlightRecord(rplRing(), 255, 40, 5);
            mtHighlights.info[i].highlightKind = kind;
        }
    }
    // A clip of 100 frames with a touch at 60-62: its window starts at 40,
    // and at a priority above 29 it is viewed twice.
    static void touchRing()
    {
        for (int32_t i = 0; i < 100; i++) {
            rplRing()->frame[i].ball[0] = 0;
            rplRing()->frame[i].ballState = i >= 60 && i <= 62 ? 4 : 1;
        }
        matchState.replayFrame = 0;
    }
    // Clip `index`'s line-up: the players on the pitch but one of team 0,
    // who sits on the bench (squad slot 25).
    static void benchInLineup(int32_t index)
    {
        int32_t n[2] = {0, 0};
        for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
            const PlayerObject &p = motPlayers[id];
            ASSERT_LT(p.team, 2);
            ASSERT_LT(n[p.team], 11);
            mtHighlights.info[index].lineup[p.team * 11 + n[p.team]++] = p.squadSlot;
        }
        mtHighlights.info[index].lineup[3] = 25;
    }
    // No slot driven by a person: port 0 speaks; `pressed` is its new press.
    static void press(uint32_t pressed)
    {
        for (PadSlot &s : mtPadSlots)
            s.port = MT_PAD_FREE;
        for (MatchPadInput &p : matchPadInput)
            p = MatchPadInput{};
        matchPadInput[0].pressed = pressed;
    }
    static uint8_t step() { return mtPhaseGet(MT_LEVEL_STEP); }
    // Runs phase 14 for one displayed frame.
    static void frame()
    {
        gameSettings.tickRan = 0;
        mtPhase14();
    }
    MtCameraService  m_cam;
    MtSoundService   m_snd;
    MtGfxService     m_gfx;
    MtNetService     m_net;
    MtPrePlayService m_pre;
};

// The touch frame: the first frame of 10-70 where the ball goes from
// running free (states 1, 2, 3, 8) to a touch, once it has been touched
// before; none in a clip shorter than 80 frames.
TEST_F(HighlightShowTest, TouchFrameIsTheMoveFromAFreeBallToATouch)
{
    struct Run {
        int32_t from, to;   // frames with ball state 4; the others run free
    };
    struct TouchCase {
        const char *what;
        int32_t     frames;
        Run         runs[3];
        uint16_t    touch;
    };
    const TouchCase cases[] = {
        {"touched, free, touched again", 100, {{0, 9}, {40, 41}, {-1, -1}}, 40},
        {"a first touch in the window", 100, {{20, 21}, {50, 52}, {-1, -1}}, 50},
        {"one touch only", 100, {{10, 11}, {-1, -1}, {-1, -1}}, 300},
        {"the second touch past frame 70", 100, {{0, 5}, {75, 76}, {-1, -1}}, 300},
        {"short clip", 79, {{0, 9}, {40, 41}, {-1, -1}}, 300},
    };
    for (const TouchCase &c : cases) {
        rplRingReset(rplRing());
        for (int32_t i = 0; i < c.frames; i++) {
            ReplayFrame &f = rplRing()->frame[i];
            f.ball[0] = 0;
            f.ballState = 1;
            for (const Run &r : c.runs)
                if (i >= r.from && i <= r.to)
                    f.ballState = 4;
        }
        matchState.highlightIndex = 0;
        mtHighlights.info[0].highlightKind = 1;
        mtHighlightWindowCompute();
        EXPECT_EQ(mtHighlightShow.window[0].touch, c.touch) << c.what;
    }
}

// The third viewing of a clip whose kind has no table of its own takes its
// shot from a rotation that moves on at every such viewing, so the clips of
// one loop are shown differently; a window starting before frame 20 takes
// the first shot of the rotation.
TEST_F(HighlightShowTest, ThirdViewingRotatesFromClipToClip)
{
    clipsStore(4, 1);
    mtHighlightShow.variantBase = 7;
    mtHighlightShow.rotation = 0;
    const uint16_t starts[4] = {40, 40, 40, 10};
    const uint8_t  shot[4] = {22, 20, 20, 22};
    const uint8_t  segKinds[4][2] = {{0, 0}, {21, 24}, {23, 23}, {0, 0}};
    for (uint8_t i = 0; i < 4; i++) {
        matchState.highlightIndex = i;
        matchState.highlightPass = 2;
        matchState.replaySpeed = 3;
        mtHighlightShow.window[i].start = starts[i];
        mtHighlightShow.window[i].featured = 5;
        mtHighlightShotChoose();
        EXPECT_EQ(mtHighlightShow.shotId, shot[i]) << "clip " << int(i);
        if (shot[i] == 20) {
            ASSERT_EQ(mtHighlightShow.segCount, 1) << "clip " << int(i);
            uint8_t k = mtHighlightShow.seg[0].kind;
            EXPECT_TRUE(k == segKinds[i][0] || k == segKinds[i][1]) << "clip " << int(i) << " kind " << int(k);
        }
    }
}

// The skip: the start button newly pressed on a port that drives a slot
// (port 0 when none does), or in network play the peer's status saying its
// match has ended.  It clears the overlay, plays effect cue 0 and ends the
// show.  The decide button is no skip of the show.
TEST_F(HighlightShowTest, SkipTakesTheStartButtonOrThePeersEnd)
{
    struct SkipCase {
        const char *what;
        uint8_t     slotPort;   // 255: no slot driven
        uint8_t     port;
        uint32_t    pressed;
        int32_t     net;
        uint8_t     peerFlags;
        int32_t     skip;
    };
    const SkipCase cases[] = {
        {"start on the driving port", 2, 2, 0x10000, 0, 0, 1},
        {"decide on the driving port", 2, 2, 0x20000, 0, 0, 0},
        {"start on a port driving nothing", 2, 0, 0x10000, 0, 0, 0},
        {"start on port 0, no slot driven", 255, 0, 0x10000, 0, 0, 1},
        {"start on port 3, no slot driven", 255, 3, 0x10000, 0, 0, 0},
        {"the peer's match ended", 2, 2, 0, 1, NET_STATUS_MATCH_ENDED, 1},
        {"the peer holds play", 2, 2, 0, 1, NET_STATUS_HOLD, 0},
        {"ended flag outside network play", 2, 2, 0, 0, NET_STATUS_MATCH_ENDED, 0},
    };
    for (const SkipCase &c : cases) {
        for (PadSlot &s : mtPadSlots)
            s.port = MT_PAD_FREE;
        mtPadSlots[0].port = c.slotPort;
        for (MatchPadInput &p : matchPadInput)
            p = MatchPadInput{};
        matchPadInput[c.port].pressed = c.pressed;
        s_netActive = c.net;
        netMatch.sync.peerFlags = c.peerFlags;
        gameSettings.tickRan = 0;
        s_cues.clear();
        s_overlay.clear();
        mtPhaseSet(MT_LEVEL_STEP, 8);
        EXPECT_EQ(mtPhase14SkipTest(), c.skip) << c.what;
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), c.skip ? 11 : 8) << c.what;
        if (c.skip) {
            EXPECT_EQ(s_cues, std::vector<int32_t>{0}) << c.what;
            EXPECT_EQ(s_overlay, std::vector<float>{0.0f}) << c.what;
        } else {
            EXPECT_TRUE(s_cues.empty()) << c.what;
        }
    }
}

// A further viewing lifts the overlay over 30 frames by 1 - (n / 30)^2 and
// clears it; the next clip's players are preloaded once per clip, not again
// for the further viewing.
TEST_F(HighlightShowTest, FurtherViewingLiftsTheOverlay)
{
    touchRing();
    clipsStore(2, 1);
    benchInLineup(1);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_HIGHLIGHTS);
    mtPhaseSet(MT_LEVEL_STEP, 4);
    matchState.highlightIndex = 0;
    uint8_t before = mtPeople.squad.preloadCount;
    int f = 0;
    for (; f < 400 && !(matchState.highlightPass == 1 && mtPhaseGet(MT_LEVEL_STEP) == 7); f++)
        frame();
    ASSERT_LT(f, 400) << "no further viewing";
    EXPECT_EQ(mtPeople.squad.preloadCount, before + 1);
    EXPECT_EQ(mtPeople.squad.preloadLast, 25);

    s_overlay.clear();
    int32_t frames = 0;
    for (; frames < 40 && mtPhaseGet(MT_LEVEL_STEP) == 7; frames++)
        frame();
    EXPECT_EQ(frames, 30);
    ASSERT_GE(s_overlay.size(), 30u);
    for (int k = 1; k < 30; k++) {
        float t = float(k) / 30.0f;
        EXPECT_FLOAT_EQ(s_overlay[size_t(k - 1)], 1.0f - t * t) << k;
    }
    EXPECT_EQ(s_overlay[29], 0.0f);
    EXPECT_EQ(mtPeople.squad.preloadCount, before + 1);
}

// How often a clip is viewed: a second time when its priority is above 29
// (its window has a start), a third when it also records a play (type 0)
// of a kind other than 2 with a featured actor.  Each viewing is ended by
// a decide press.
TEST_F(HighlightShowTest, ViewingsByPriorityTypeKindAndFeaturedActor)
{
    struct Case {
        uint8_t priority, recordType, kind, featured;
        int     viewings;
    } const cases[] = {
        {29, 0, 1, 5, 1}, {30, 0, 1, 5, 3}, {30, 5, 1, 5, 2}, {30, 0, 2, 5, 2}, {30, 0, 1, 23, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "priority " << int(c.priority) << " type " << int(c.recordType)
                                        << " kind " << int(c.kind) << " featured " << int(c.featured));
        mtHighlightsClear();
        matchState.highlightPass = 0;
        touchRing();
        clipsStore(1, c.kind);
        HighlightInfo &in = mtHighlights.info[0];
        in.priority = c.priority;
        in.recordType = c.recordType;
        in.featuredId = c.featured;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_HIGHLIGHTS);
        mtPhaseSet(MT_LEVEL_STEP, 4);
        matchState.highlightIndex = 0;
        int viewings = 0;
        for (int f = 0; f < 2000 && step() < 9; f++) {
            press(step() == 8 ? 0x20000 : 0);
            frame();
            viewings = std::max(viewings, matchState.highlightPass + 1);
        }
        EXPECT_GE(step(), 9);
        EXPECT_EQ(viewings, c.viewings);
    }
}

// The presentation starts only once every load is idle.
TEST_F(HighlightShowTest, IntroWaitsForIdleLoads)
{
    clipsStore(1, 1);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_HIGHLIGHTS);
    mtPhaseSet(MT_LEVEL_STEP, 1);
    matchState.savedPeriod = 1;   // no stadium flight after the second half
    s_loadsIdle = 0;
    for (int f = 0; f < 5; f++)
        frame();
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 1);
    s_loadsIdle = 1;
    frame();
    EXPECT_NE(mtPhaseGet(MT_LEVEL_STEP), 1);
    EXPECT_NE(mtPhaseGet(MT_LEVEL_STEP), 2);
}

// The shot of a viewing by pass, kind of event and variant: the shot, its
// mode, lens, the actor it frames and its segments.  A further viewing of a
// touch with a window from frame 20 on follows the featured actor; one
// before frame 20 follows the ball toward the goal.
TEST_F(HighlightShowTest, ShotChoiceByPassKindAndVariant)
{
    struct Seg {
        uint8_t  speed, cut, mode, actor;
        uint16_t start;
        float    lens;
    };
    struct ChoiceCase {
        const char *what;
        uint8_t     pass, kind, variantIndex, variant, side;
        uint16_t    start;
        uint8_t     shot, mode;
        float       lens;
        uint8_t     follow, lead;
        int32_t     segs;   // -1: drawn, the last one checked
        Seg         last;
    };
    const uint8_t general[2] = {8, 12};   // the general table's first pair
    const ChoiceCase cases[] = {
        {"goal, keeper shot", 0, 9, 3, 1, 1, 300, 7, 3, 10.0f, 12, 0, 0, {}},
        {"goal, wide keeper shot", 0, 10, 3, 2, 0, 300, 10, 3, 15.0f, 1, 0, 0, {}},
        {"near miss, keeper shot", 0, 11, 2, 1, 0, 300, 11, 3, 8.0f, 1, 0, 0, {}},
        {"goal, second viewing", 1, 9, 1, 3, 1, 40, 13, 1, 15.0f, 255, 1, 0, {}},
        {"touch, early window", 1, 1, 0, 0, 0, 10, general[0], 1, 10.0f, 5, 1, 0, {}},
        {"touch, window from 20", 1, 1, 0, 0, 1, 40, general[1], 2, 10.0f, 5, 255, -1, {3, 1, 1, 0, 40, 0.0f}},
        {"kind 20", 1, 20, 0, 0, 1, 40, 1, 1, 10.0f, 255, 0, 2, {2, 2, 0, 0, 45, 0.0f}},
    };
    for (const ChoiceCase &c : cases) {
        HighlightShow &s = mtHighlightShow;
        matchState.highlightIndex = 0;
        matchState.highlightPass = c.pass;
        matchState.replaySpeed = 3;
        mtHighlights.info[0].highlightKind = c.kind;
        mtHighlights.info[0].recordType = 0;
        ReplayWindow &w = s.window[0];
        w.start = c.start, w.endSide = 300, w.touch = 300, w.featured = 5, w.positiveSide = c.side;
        s.variant[c.variantIndex] = c.variant;
        s.followId = 255;
        mtHighlightShotChoose();
        EXPECT_EQ(s.shotId, c.shot) << c.what;
        EXPECT_EQ(s.shotMode, c.mode) << c.what;
        EXPECT_EQ(s.shotLens, c.lens) << c.what;
        if (c.follow != 255) {
            EXPECT_EQ(s.followId, c.follow) << c.what;
        }
        if (c.lead != 255) {
            EXPECT_EQ(s.shotLeadToGoal, c.lead) << c.what;
        }
        if (c.segs >= 0)
            EXPECT_EQ(s.segCount, c.segs) << c.what;
        else
            EXPECT_GE(s.segCount, 1) << c.what;
        if (c.segs != 0 && s.segCount > 0) {
            const ShotSegment &g = s.seg[s.segCount - 1];
            EXPECT_EQ(g.speed, c.last.speed) << c.what;
            EXPECT_EQ(g.cut, c.last.cut) << c.what;
            EXPECT_EQ(g.start, c.last.start) << c.what;
            if (g.cut != 2) {
                EXPECT_EQ(g.mode, c.last.mode) << c.what;
                EXPECT_TRUE(g.lens == 10.0f || g.lens == 15.0f) << c.what;
            }
        }
    }
    // Kind 20's first segment turns to the keeper of the side (12 on the
    // positive side) at the window's start with lens 30 at speed 1.
    const ShotSegment &g = mtHighlightShow.seg[0];
    EXPECT_EQ(g.speed, 1);
    EXPECT_EQ(g.mode, 2);
    EXPECT_EQ(g.actor, 12);
    EXPECT_EQ(g.start, 40);
    EXPECT_EQ(g.lens, 30.0f);
}

// The first viewing of a clip with a touch frame: the plain replay camera
// at lens 5 with no lens ramp, and one re-aim at the touch back to lens 4.
TEST_F(HighlightShowTest, FirstViewingReframesAtTheTouch)
{
    HighlightShow &s = mtHighlightShow;
    matchState.highlightIndex = 0;
    matchState.highlightPass = 0;
    matchState.replaySpeed = 4;
    mtHighlights.info[0].highlightKind = 1;
    mtHighlights.info[0].recordType = 0;
    ReplayWindow &w = s.window[0];
    w.start = 40, w.endSide = 60, w.touch = 55, w.featured = 5, w.positiveSide = 1;
    mtHighlightShotChoose();
    EXPECT_EQ(s.shotId, 0);
    EXPECT_EQ(s.shotMode, 0);
    EXPECT_EQ(s.shotLens, 5.0f);
    EXPECT_EQ(s.shotLensRamp, 0);
    ASSERT_EQ(s.segCount, 1);
    const ShotSegment &g = s.seg[0];
    EXPECT_EQ(g.speed, 4);
    EXPECT_EQ(g.cut, 1);
    EXPECT_EQ(g.mode, 0);
    EXPECT_EQ(g.follow, 0);
    EXPECT_EQ(g.start, 55);
    EXPECT_EQ(g.lens, 4.0f);
}

// A shot of the follow camera (shot 22) with nothing to cut to: its
// progress over the clip moves from the first frame on (a = replay speed of
// b = 8 x the frames left) and eases; the eye takes the wanted point at once
// and then 5 % of the way a frame.  Toward the negative-x goal x is negated,
// and a mirrored shot negates z.
TEST_F(HighlightShowTest, FollowCameraStartsOnItsPathAndEases)
{
    struct FollowCase {
        uint8_t side, mirror;
        float   sx, sz;   // the sign of x and of z
    };
    const FollowCase cases[] = {{1, 0, 1.0f, 1.0f}, {0, 1, -1.0f, -1.0f}};
    for (const FollowCase &c : cases) {
        rplRingReset(rplRing());
        touchRing();
        HighlightShow &s = mtHighlightShow;
        s.lastFrame = 99;
        s.replayPos = 0;
        matchState.replaySpeed = 3;
        s.shotId = 22, s.shotMode = 4, s.shotFrame = 0, s.shotSpeed = 3;
        s.sideFlag = c.side, s.shotMirror = c.mirror;
        s.segNext = s.segCount = 0;
        s.shotLeadToGoal = 0, s.shotLensRamp = 0;
        // The row: start (13000, -50, 9000), end (7000, -800, 9500), lens 50 to 15.
        auto eased = [](float a) {
            float t = a / 792.0f;
            return 1.0f - (1.0f - t) * (1.0f - t);
        };
        float t = eased(3.0f);
        float want[3] = {c.sx * (13000.0f + t * -6000.0f), -50.0f + t * -750.0f, c.sz * (9000.0f + t * 500.0f)};
        mtHighlightShotCamera();
        EXPECT_NEAR(s_eye[0], want[0], 0.01f) << int(c.side);
        EXPECT_NEAR(s_eye[1], want[1], 0.01f) << int(c.side);
        EXPECT_NEAR(s_eye[2], want[2], 0.01f) << int(c.side);
        EXPECT_NEAR(s.shotLens, (1.0f - t) * 50.0f + t * 15.0f, 1e-4f) << int(c.side);
        float eye0[3] = {s_eye[0], s_eye[1], s_eye[2]};
        s.replayPos = uint16_t(s.replayPos + 2 * matchState.replaySpeed);
        mtHighlightShotCamera();
        float t2 = eased(6.0f);
        float want2[3] = {c.sx * (13000.0f + t2 * -6000.0f), -50.0f + t2 * -750.0f, c.sz * (9000.0f + t2 * 500.0f)};
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(s_eye[k], eye0[k] + (want2[k] - eye0[k]) * 0.05f, 0.01f) << int(c.side) << " axis " << k;
    }
}

// The camera's target: the look-at point itself in a shot's first frame,
// then each frame (replay speed / 4) x k of the way toward it, with k by
// shot mode (0.05 for the plain framing, 0.1 for modes 1-3, 0.2 for 4-5).
TEST_F(HighlightShowTest, TargetEasesTowardTheLookAtPointByShotMode)
{
    const float k[6] = {0.05f, 0.1f, 0.1f, 0.1f, 0.2f, 0.2f};
    for (uint8_t mode = 0; mode < 6; mode++) {
        rplRingReset(rplRing());
        for (int32_t i = 0; i < 100; i++) {
            ReplayFrame &f = rplRing()->frame[i];
            f.ball[0] = int16_t(1000 + 40 * i), f.ball[1] = -300, f.ball[2] = int16_t(-20 * i);
            f.ballState = 1;
        }
        HighlightShow &s = mtHighlightShow;
        s.lastFrame = 99;
        s.replayPos = 0;
        matchState.replaySpeed = 3;
        s.shotId = 1, s.shotMode = mode, s.shotFrame = 0, s.shotSpeed = 3;
        s.followId = 5, s.followFlag = 0, s.shotBallWeight = 0.3f;
        s.segNext = s.segCount = 0;
        s.shotLeadToGoal = 0, s.shotLensRamp = 0;
        mtHighlightShotCamera();
        for (int a = 0; a < 3; a++)
            EXPECT_EQ(s_target[a], s.look[a]) << int(mode);
        float old[3] = {s_target[0], s_target[1], s_target[2]};
        s.replayPos = 8 * 10;
        mtHighlightShotCamera();
        for (int a = 0; a < 3; a++)
            EXPECT_NEAR(s_target[a], old[a] + (3.0f / 4.0f) * k[mode] * (s.look[a] - old[a]), 0.01f)
                << "mode " << int(mode) << " axis " << a;
    }
}

// Lead to goal: the look-at point moves toward the goal of the clip's side
// by 80 x D / r (D the eye's distance, r = D x 0.2 x lens / 11.2 kept
// within 500-3000), or onto the goal point when that is nearer.
TEST_F(HighlightShowTest, LeadToGoalMovesTheLookAtPointTowardTheGoal)
{
    const struct {
        float ballX, lens, lookX;
    } cases[] = {
        {1000.0f, 15.0f, 1000.0f + 896.0f / 3.0f},   // r = 1098.2, not held
        {1000.0f, 4.0f, 1656.0f},                     // r = 292.9, held at 500
        {13300.0f, 4.0f, 13465.0f},                   // the goal is nearer than 656
    };
    for (const auto &c : cases) {
        rplRingReset(rplRing());
        for (int32_t i = 0; i < 100; i++) {
            ReplayFrame &f = rplRing()->frame[i];
            f.ball[0] = int16_t(c.ballX), f.ball[1] = -300, f.ball[2] = 0;
            f.ballState = 1;
        }
        HighlightShow &s = mtHighlightShow;
        s.lastFrame = 99;
        s.replayPos = 0;
        matchState.replaySpeed = 4;
        s.shotId = 1, s.shotMode = 1, s.shotFrame = 0, s.shotSpeed = 4;
        s.shotLens = c.lens, s.sideFlag = 1;
        s.segNext = s.segCount = 0;
        s.shotLeadToGoal = 1, s.shotLensRamp = 0;
        // The eye 4100 from the look-at point (ball y - 100): 900 up, 4000 across.
        s.camPoint[0] = c.ballX, s.camPoint[1] = -1300.0f, s.camPoint[2] = 4000.0f, s.camPoint[3] = 0.0f;
        mtHighlightShotCamera();
        EXPECT_NEAR(s_target[0], c.lookX, 0.05f) << c.ballX << " " << c.lens;
        EXPECT_EQ(s_target[1], -400.0f);
        EXPECT_EQ(s_target[2], 0.0f);
    }
}

// Shot 25's touch slow motion: the replay runs at speed 1 from 4 frames
// before a touch up to it and at speed 2 from the touch on, also through a
// touch that lasts (frames 40-49); it slows again before the next touch.
TEST_F(HighlightShowTest, TouchSlowMotionEndsAtTheTouch)
{
    rplRingReset(rplRing());
    for (int32_t i = 0; i < 100; i++) {
        rplRing()->frame[i].ball[0] = 0;
        rplRing()->frame[i].ballState = (i >= 40 && i <= 49) || (i >= 70 && i <= 72) ? 4 : 1;
    }
    HighlightShow &s = mtHighlightShow;
    s.lastFrame = 99;
    s.replayPos = 0;
    matchState.replaySpeed = 2;
    s.shotId = 25, s.shotMode = 4, s.shotFrame = 0, s.shotSpeed = 2;
    s.sideFlag = 1, s.shotMirror = 0;
    s.segNext = s.segCount = 0;
    s.shotLeadToGoal = 0, s.shotLensRamp = 0;
    uint8_t speedAt[100] = {};
    for (int n = 0; n < 400 && s.replayPos / 8 < 90; n++) {
        mtHighlightShotCamera();
        speedAt[s.replayPos / 8] = matchState.replaySpeed;
        s.replayPos = uint16_t(s.replayPos + 2 * matchState.replaySpeed);
    }
    const struct {
        int32_t frame;
        uint8_t speed;
    } want[] = {{30, 2}, {36, 1}, {39, 1}, {40, 2}, {45, 2}, {55, 2}, {66, 1}, {69, 1}, {70, 2}, {80, 2}};
    for (const auto &w : want)
        EXPECT_EQ(speedAt[w.frame], w.speed) << "frame " << w.frame;
}

}  // namespace

namespace {

// The first viewing plays while it fades in (full speed: a frame a frame),
// and a decide press then does not end it; once it plays on its own a
// decide press ends it and the further viewing begins, and a start press
// while that one lifts its overlay ends the show.
TEST_F(HighlightShowTest, ViewingPlaysThroughItsFadeAndEndsOnADecidePress)
{
    touchRing();
    clipsStore(2, 1);
    press(0);
    mtFadeReset();
    mtFadeStep(1, 255);   // the screen black, as the clip's preparation leaves it
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_HIGHLIGHTS);
    mtPhaseSet(MT_LEVEL_STEP, 4);
    matchState.highlightIndex = 0;
    for (int f = 0; f < 10 && step() != 7; f++)
        frame();
    ASSERT_EQ(step(), 7);
    uint16_t pos = mtHighlightShow.replayPos;
    EXPECT_EQ(pos, 8) << "the frame that began the fade played";
    int fading = 0;
    for (; fading < 40 && step() == 7; fading++) {
        press(fading < 10 ? 0x20000 : 0);
        frame();
        EXPECT_EQ(mtHighlightShow.replayPos, pos + 8) << fading;
        pos = mtHighlightShow.replayPos;
    }
    EXPECT_EQ(fading, 15);
    EXPECT_EQ(mtFadeLevel(), 0);
    ASSERT_EQ(step(), 8);
    EXPECT_EQ(matchState.highlightPass, 0);

    press(0x20000);
    frame();
    EXPECT_EQ(matchState.highlightPass, 1);
    EXPECT_EQ(step(), 5);
    press(0);
    frame();
    ASSERT_EQ(step(), 7);
    press(0x10000);
    frame();
    EXPECT_EQ(step(), 11);
}

// A new presentation preloads its first clip's next one again, though the
// last one was skipped before its end; the variant base moves on by one
// (wrapping at 10000) and the third viewing's rotation goes on where the
// last presentation left it, in a later match too.
TEST_F(HighlightShowTest, NewPresentationPreloadsAgainAndKeepsTheRotation)
{
    touchRing();
    clipsStore(2, 1);
    benchInLineup(1);
    gameSettings.currentPeriod = 1;   // no stadium flight
    mtHighlightShow.rotation = 2;
    mtHighlightShow.baseTaken = 1;
    mtHighlightShow.variantBase = 9999;
    for (int show = 0; show < 2; show++) {
        press(0);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_HIGHLIGHTS);
        mtPhaseSet(MT_LEVEL_STEP, 0);
        uint8_t before = mtPeople.squad.preloadCount;
        for (int f = 0; f < 100 && step() != 8; f++)
            frame();
        ASSERT_EQ(step(), 8) << show;
        EXPECT_EQ(mtPeople.squad.preloadCount, before + 1) << show;
        EXPECT_EQ(mtHighlightShow.rotation, 2) << show;
        EXPECT_EQ(mtHighlightShow.variantBase, show) << show;
        press(0x10000);
        frame();
        ASSERT_EQ(step(), 11) << show;
        press(0);
        frame();
        frame();
        EXPECT_EQ(gameSettings.currentPeriod, 1) << show;
    }
    mtHighlightsClear();   // the next match
    EXPECT_EQ(mtHighlightShow.baseTaken, 1);
    EXPECT_EQ(mtHighlightShow.variantBase, 1);
    EXPECT_EQ(mtHighlightShow.rotation, 2);
}

// After the first half a venue shot with bit 6 in its flags flies the
// camera: its distance, eye and target move linearly from the shot's start
// to its end over 120 frames (100 at 50 Hz); the fade-in goes on while it
// flies, and its fade-out starts 16 frames before the end, or at a decide
// press; the camera flies on through the fade-out's 16 frames, the first
// of them the frame it starts on.  The first clip's players are preloaded
// as the flight starts.
TEST_F(HighlightShowTest, StadiumFlightAfterTheFirstHalf)
{
    clipsStore(1, 1);
    benchInLineup(0);
    ASSERT_GT(objVenueShotCount(), 0u);
    struct FlightCase {
        uint8_t rateMode;
        int32_t total, pressAt, fadeOutAt, lastFrame;
    };
    const FlightCase cases[] = {{0, 120, 0, 104, 119}, {1, 100, 0, 84, 99}, {0, 120, 30, 30, 45}};
    for (const FlightCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "rate " << int(c.rateMode) << " press " << c.pressAt);
        gameSettings.frameRateMode = c.rateMode;
        matchState.savedPeriod = 0;
        press(0);
        mtFadeReset();
        mtFadeStep(1, 255);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_HIGHLIGHTS);
        mtPhaseSet(MT_LEVEL_STEP, 1);
        s_clip[0] = s_clip[1] = 0.0f;
        uint8_t before = mtPeople.squad.preloadCount;
        frame();
        ASSERT_EQ(step(), 2);
        EXPECT_EQ(mtPeople.squad.preloadCount, before + 1);
        EXPECT_EQ(mtPeople.squad.preloadLast, 25);
        EXPECT_EQ(s_clip[0], 50.0f);
        EXPECT_EQ(s_clip[1], 16000.0f);
        const HighlightShow &h = mtHighlightShow;
        bool venueShot = false;
        ScnShot shot;
        for (uint32_t n = 0; objVenueShotEntry(n, &shot); n++)
            venueShot = venueShot || ((shot.flags & 0x40) && shot.startEye[0] == h.flightEye[0][0] &&
                                      shot.endTarget[2] == h.flightTarget[1][2] && shot.endDistance == h.flightDist[1]);
        EXPECT_TRUE(venueShot);

        auto cameraAt = [&](int32_t k) {
            float t = float(std::min(k, c.total)) / float(c.total);
            EXPECT_FLOAT_EQ(s_dist, h.flightDist[0] + t * (h.flightDist[1] - h.flightDist[0])) << k;
            for (int a = 0; a < 3; a++) {
                EXPECT_FLOAT_EQ(s_eye[a], h.flightEye[0][a] + t * (h.flightEye[1][a] - h.flightEye[0][a])) << k;
                EXPECT_FLOAT_EQ(s_target[a], h.flightTarget[0][a] + t * (h.flightTarget[1][a] - h.flightTarget[0][a]))
                    << k;
            }
        };
        int32_t k = 1;
        for (; k <= c.total && matchFade.direction == 0; k++) {
            press(k == c.pressAt ? 0x20000 : 0);
            frame();
            cameraAt(k);
            if (k == 15) {
                EXPECT_EQ(mtFadeLevel(), 0) << "the picture is clear while it flies";
            }
        }
        EXPECT_EQ(k - 1, c.fadeOutAt);
        press(0);
        for (; k <= c.total + 20 && step() == 2; k++) {
            frame();
            cameraAt(k);
        }
        EXPECT_NE(step(), 2);
        EXPECT_EQ(h.flightCounter, c.lastFrame);
    }
}

}  // namespace

TEST_F(MatchEndTest, PhaseHighlightsWithoutClipEnds)
{
    mtHighlightsClear();
    gameSettings.presentationSetting = 0;
    gameSettings.matchOption = 0;
    mtPeriodEnd.afterPeriodCode = 1;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_HIGHLIGHTS);
    for (int f = 0; f < 300 && !gameSettings.matchEnded; f++) {
        gameSettings.tickRan = 0;
        mtPhase14();
    }
    EXPECT_EQ(gameSettings.matchEnded, 1u);
    EXPECT_LT(mtPhaseGet(MT_LEVEL_STEP), 13);
}
