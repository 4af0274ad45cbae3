// Phase 14: the highlights of the match after a period.  Every stored clip
// is copied into the replay ring and replayed once or several times, each
// viewing with a camera shot chosen by the kind of event, between fades;
// after the first half a flight over the stadium comes first.  Outside
// network play the presentation loops until a controller skips.
#include "prg/match/replay/highlight.h"

#include <cmath>

#include "core/random.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/look_at.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/match/present/sound.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/present/trail.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue.h"

// Runs the presentation as a step machine that mtPhase14 advances, with the step kept in the phase
// state and the rest shared through mtHighlightShow and matchState. For each viewing,
// mtHighlightSetup places the replay, chooses a shot and runs the camera once; mtHighlightPlayStep
// then moves the replay, poses the actors and runs the camera again until the clip is done. The
// shot code writes the replay speed that the next play step uses, so camera and playback drive
// each other. Period and ends are saved at the start and put back by mtPhase14Finish, which every
// way out passes through.
enum : uint16_t { WIN_NONE = 300 };

static HighlightShow &hs() { return mtHighlightShow; }
static uint8_t step() { return mtPhaseGet(MT_LEVEL_STEP); }
static void    stepSet(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }
// highlightIndex reaches HL_SLOTS once the last slot has been shown, so the modulo keeps this
// lookup, and the one for the window, inside the array.
static const HighlightInfo &info() { return mtHighlights.info[matchState.highlightIndex % HL_SLOTS]; }
static ReplayWindow &window() { return hs().window[matchState.highlightIndex % HL_SLOTS]; }
// A negative index reads frame 0 and one past the ring wraps round, so callers may look one frame
// ahead without a check of their own.
static const ClipFrame &ringFrame(int32_t i) { return mtReplayRing.frame[i < 0 ? 0 : i % HL_RING_FRAMES]; }
// replayPos counts eighths of a frame. This lets slow speeds hold a frame over several calls:
// positions 80 to 87 all show frame 10.
static uint16_t replayFrame() { return uint16_t(hs().replayPos / 8); }
static void overlaySet(float opacity) { mtGfx.screenOverlay(opacity); }

// ---------------------------------------------------------------------------
// Variant counters: the same clip is shown with other shots on later showings.

static const uint8_t kVariantModuli[9] = {14, 12, 2, 3, 3, 3, 2, 2, 3};

// All nine counters come from one base, each by its own modulus. A base of 37 gives 9 for modulus
// 14, 1 for 12 and 1 for 3, so moving the base by one shifts every rotation together.
static void variantsSeed()
{
    HighlightShow &s = hs();
    for (int i = 0; i < 9; i++)
        s.variant[i] = uint8_t(s.variantBase % kVariantModuli[i]);
}

static void variantBaseAdvance() { hs().variantBase = uint16_t((hs().variantBase + 1) % 10000); }

// The program's first presentation draws its base; every later one, in this
// match or a later one, takes the base after the last one's, so a clip seen
// again is shot differently.
static void variantBaseNext()
{
    HighlightShow &s = hs();
    if (s.baseTaken) {
        variantBaseAdvance();
        return;
    }
    s.variantBase = uint16_t(sysRandomBelow(100));
    s.baseTaken = 1;
}

// Returns the counter as it was and then moves it on, so the answer is always below the modulus of
// that counter and can serve directly as a table row.
static uint8_t mtHighlightVariantNext(int32_t i)
{
    uint8_t v = hs().variant[i];
    hs().variant[i] = uint8_t((v + 1) % kVariantModuli[i]);
    return v;
}

// ---------------------------------------------------------------------------
// The replay window of a clip.

// The first frame among 10-70 where the ball state moves from inside
// {1, 2, 3, 8} (the ball on its own) to outside it, after the ball has been
// outside it earlier in the clip: the touch that follows an earlier one.
static bool ballFree(int32_t i)
{
    uint8_t st = ringFrame(i).ballState;
    return st == 1 || st == 2 || st == 3 || st == 8;
}

// The scan starts at frame 0 although a touch counts only from frame 10, because the earlier
// frames may already set `outside`. With the ball held at frame 5, free from 20 to 33 and held
// again at 34, the answer is 34. Clips of fewer than 80 frames have no touch.
static uint16_t touchFrame(int32_t last)
{
    if (last + 1 < 80)
        return WIN_NONE;
    bool outside = false;
    for (int32_t i = 0; i <= 70; i++) {
        if (i >= 10 && outside && ballFree(i - 1) && !ballFree(i))
            return uint16_t(i);
        outside = outside || !ballFree(i);
    }
    return WIN_NONE;
}

// Counts on from frame 0 to the first empty tag, so frames behind a gap do not belong to the clip.
// An empty clip gives -1, which callers must test before they use it as an index.
static int32_t clipLastFrame()
{
    int32_t last = -1;
    for (int32_t i = 0; i < HL_CLIP_FRAMES && ringFrame(i).tag != HL_EMPTY_TAG; i++)
        last = i;
    return last;
}

// Compares squared distances on the ground plane only, the height left out. The squares are held
// in 64 bits because positions are in sixteenths of a unit. On a tie the lower id wins, as only a
// strictly smaller distance replaces the best.
static uint8_t nearestToBall(const ClipFrame &f)
{
    uint8_t best = 1;
    int64_t bestD = -1;
    for (uint8_t id = 1; id <= 22; id++) {
        int64_t dx = f.actor[id].pos[0] - f.ballPos[0], dz = f.actor[id].pos[2] - f.ballPos[2];
        int64_t d = dx * dx + dz * dz;
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = id;
        }
    }
    return best;
}

// Works on the clip now in the ring, so the clip must be loaded first. The result is stored per
// slot and reused when the presentation loops.
void mtHighlightWindowCompute()
{
    ReplayWindow &w = window();
    const HighlightInfo &in = info();
    // All three marks are cleared before the early returns below. A start left at WIN_NONE tells
    // mtHighlightSetup that the clip gets a single viewing.
    w.start = w.endSide = w.touch = WIN_NONE;
    w.featured = in.featuredId;
    int32_t last = clipLastFrame();
    w.positiveSide = last >= 0 && ringFrame(last).ballPos[0] > 0 ? 1 : 0;
    if (last < 0)
        return;
    uint8_t k = in.highlightKind;
    if (k >= 9 && k <= 12)
        return;
    if (k == 18 || k == 19) {
        w.featured = nearestToBall(ringFrame(last));
        return;
    }
    w.touch = touchFrame(last);
    if (k == 20) {
        w.endSide = WIN_NONE;
        // This kind takes the last frame in state 4, not the first frame of that run. An end at
        // 155 gives a start of 135; an end below 20 leaves the start at WIN_NONE, where the other
        // kinds fall back to 0.
        for (int32_t i = last; i >= 0; i--)
            if (ringFrame(i).ballState == 4) {
                w.endSide = uint16_t(i);
                break;
            }
        if (w.endSide != WIN_NONE && w.endSide >= 20 && w.endSide <= 299)
            w.start = uint16_t(w.endSide - 20);
        return;
    }
    int32_t i = last;
    while (i >= 0 && ringFrame(i).ballState != 4)
        i--;
    if (i >= 0) {
        // Walks back to the first frame of the last run in state 4. With that state on frames 150
        // to 155 the end mark is 150 and the start 130, so the replay has 20 frames of build-up.
        while (i > 0 && ringFrame(i - 1).ballState == 4)
            i--;
        w.endSide = uint16_t(i);
        w.start = w.endSide >= 20 ? uint16_t(w.endSide - 20) : 0;
    }
}

// ---------------------------------------------------------------------------
// The shot choice.

static const uint8_t kGeneralPairs[14][2] = {{8, 12}, {2, 2}, {3, 4}, {9, 13}, {1, 1}, {5, 6}, {7, 11},
                                             {8, 12}, {6, 5}, {3, 4}, {9, 13}, {4, 3}, {5, 6}, {11, 7}};
static const uint8_t kGoalPairs[12][2] = {{8, 12}, {2, 2}, {3, 4}, {9, 13}, {1, 1}, {5, 6},
                                          {8, 12}, {6, 5}, {3, 4}, {9, 13}, {4, 3}, {5, 6}};

// Queues a change of shot for a later replay frame. At most two are held and a third is dropped.
// They must be added in order of start, since segmentApply looks only at the next one. A negative
// start, such as 5 - 10, becomes 0.
static void segAdd(uint8_t kind, uint8_t speed, uint8_t cut, uint8_t mode, uint8_t actor, uint8_t follow,
                   int32_t start, float lens)
{
    HighlightShow &s = hs();
    if (s.segCount >= 2)
        return;
    ShotSegment &g = s.seg[s.segCount++];
    g = ShotSegment{kind, speed, cut, mode, actor, follow, uint16_t(start < 0 ? 0 : start), lens, 0.0f};
}

// Mode 0 goes with shot 0, which mtHighlightShotChoose enforces at the end whatever id is passed
// here.
static void shotSet(uint8_t id, uint8_t mode, float lens)
{
    hs().shotId = id;
    hs().shotMode = mode;
    hs().shotLens = lens;
}

// Chooses the shot for the first, full-length viewing. The default case keeps one fixed camera
// point and varies only the lens and what it looks at.
static void pass0Choose()
{
    HighlightShow &s = hs();
    const HighlightInfo &in = info();
    const ReplayWindow &w = window();
    uint8_t sp = matchState.replaySpeed;
    bool pos = s.sideFlag != 0;
    uint8_t keeper = pos ? 12 : 1;
    switch (in.highlightKind) {
    case 9: case 10: {
        uint8_t v = mtHighlightVariantNext(3);
        if (v == 0) {
            shotSet(0, 0, 4.0f);
        } else {
            shotSet(v == 1 ? (pos ? 7 : 11) : (pos ? 14 : 10), 3, v == 1 ? 10.0f : 15.0f);
            s.followId = keeper;
            s.shotBallWeight = 0.3f;
        }
        break;
    }
    case 11: case 12:
        if (mtHighlightVariantNext(2) == 0) {
            shotSet(0, 0, 4.0f);
        } else {
            shotSet(pos ? 7 : 11, 3, 8.0f);
            s.followId = keeper;
            s.shotBallWeight = 0.8f;
        }
        break;
    case 18: case 19: {
        s.followId = w.featured;
        float bz = float(ringFrame(0).ballPos[2]), bx = float(ringFrame(0).ballPos[0]);
        if (bz > 0.0f) {
            shotSet(bx < 0.0f ? 15 : 16, 3, 25.0f);
            s.shotBallWeight = 0.2f;
        } else {
            shotSet(1, 3, 30.0f);
            s.shotBallWeight = 0.3f;
        }
        segAdd(0, sp, 0, 0, 0, 0, 35, 4.0f);
        break;
    }
    default: {
        shotSet(0, 0, 4.0f);
        int32_t last = clipLastFrame();
        // Near the end of the clip the aim passes from the ball to the featured player. With a
        // last frame of 200 this happens at frame 170; clips with a last frame of 30 or less have
        // no room for it.
        if (in.recordType == 6 && w.featured < 23 && last > 30) {
            segAdd(0, sp, 1, 0, w.featured, 1, last - 30, 4.0f);
        } else if (w.touch == WIN_NONE) {
            s.shotLensRamp = 1;
            // One case in three keeps lens 4, one moves from 5 to 4 and one from 4 to 5. The
            // segment starts at frame 0, so it is applied at the end of the first camera call:
            // that call snaps to the opening lens and the later ones creep towards the new value.
            uint32_t r = sysRandomBelow(3);
            if (r == 1) {
                s.shotLens = 5.0f;
                segAdd(0, sp, 1, 0, 0, 0, 0, 4.0f);
            } else if (r == 2) {
                segAdd(0, sp, 1, 0, 0, 0, 0, 5.0f);
            }
        } else {
            // Opens at lens 5 and starts moving to 4 when the replay reaches the touch frame.
            s.shotLens = 5.0f;
            segAdd(0, sp, 1, 0, 0, 0, w.touch, 4.0f);
        }
        break;
    }
    }
}

static void pass1Choose()
{
    HighlightShow &s = hs();
    const HighlightInfo &in = info();
    const ReplayWindow &w = window();
    uint8_t sp = matchState.replaySpeed;
    int32_t side = s.sideFlag ? 1 : 0;
    switch (in.highlightKind) {
    case 9: case 10: case 11: case 12:
        shotSet(kGoalPairs[mtHighlightVariantNext(1) % 12][side], 1, 15.0f);
        s.shotLeadToGoal = 1;
        break;
    case 18: case 19: {
        uint8_t v = mtHighlightVariantNext(4);
        float bx = float(ringFrame(0).ballPos[0]) / 16.0f, bz = float(ringFrame(0).ballPos[2]) / 16.0f;
        if (v == 0 || (v == 2 && bz < 0.0f)) {
            shotSet(17, 1, 10.0f);
            s.refFlag = 1;
            s.refPoint[0] = bx < 0.0f ? -13465.0f : 13465.0f;
            s.refPoint[1] = -250.0f;
            s.refPoint[2] = 0.0f;
            s.refRange = 1500.0f;
        } else {
            shotSet(uint8_t(17 + v), 1, 15.0f);
            s.refFlag = 0;
        }
        s.sideFlag = bx >= 0.0f ? 1 : 0;
        break;
    }
    // The replay begins at w.start with speed 1, a quarter of a frame a call, so the first five
    // frames last 20 calls. The second segment has cut 2 and changes nothing but the speed, to 2.
    case 20:
        shotSet(1, 1, 10.0f);
        segAdd(0, 1, 1, 2, side ? 12 : 1, 0, w.start, 30.0f);
        segAdd(0, 2, 2, 0, 0, 0, w.start + 5, 0.0f);
        break;
    default:
        s.followId = w.featured;
        s.shotId = kGeneralPairs[mtHighlightVariantNext(0) % 14][side];
        // These clips have no featured player to aim at or too little build-up before w.start, so
        // they take the plain shot on the ball, led towards the goal.
        if (in.highlightKind == 2 || w.featured > 22 || w.start < 20) {
            s.shotMode = 1;
            s.shotLens = 10.0f;
            s.shotLeadToGoal = 1;
        } else {
            s.shotMode = 2;
            s.shotLens = 10.0f;
            if (sysRandomBelow(2) != 0) {
                segAdd(0, sp, 1, 2, w.featured, 0, w.start - 10, 20.0f);
                segAdd(0, sp, 1, 1, 0, 0, w.start, 15.0f);
            } else {
                s.shotLeadToGoal = 1;
                segAdd(0, sp, 1, 1, 0, 0, w.start, 10.0f);
            }
        }
        break;
    }
}

// The lens passed on is only carried along: for shots 20 and up followCamera sets its own lens on
// the first camera call.
static void mirrored(uint8_t id)
{
    shotSet(id, 4, hs().shotLens);
    hs().shotMirror = sysRandomBelow(2) == 1 ? 1 : 0;
}

static void pass2Choose()
{
    HighlightShow &s = hs();
    const HighlightInfo &in = info();
    const ReplayWindow &w = window();
    uint8_t sp = matchState.replaySpeed;
    s.shotSwitchFrame = 0;
    switch (in.highlightKind) {
    case 9: case 10: {
        uint8_t v = mtHighlightVariantNext(7);
        if (v == 0) {
            shotSet(23, 1, s.shotLens);
        } else if (v == 1) {
            shotSet(21, 2, s.shotLens);
            s.followId = w.featured;
        }
        break;
    }
    case 11: case 12: {
        uint8_t v = mtHighlightVariantNext(8);
        if (v == 0) {
            shotSet(21, 2, s.shotLens);
            s.followId = w.featured;
        } else if (v == 1) {
            mirrored(22);
        } else {
            shotSet(23, 1, s.shotLens);
        }
        break;
    }
    case 18: case 19: {
        uint8_t v = mtHighlightVariantNext(6);
        if (v == 0)
            shotSet(25, 4, s.shotLens);
        else if (v == 1)
            shotSet(26, 5, s.shotLens);
        break;
    }
    default: {
        // Its own rotation moves on at every such viewing, so the clips of
        // one loop take turns.
        uint8_t r = w.start < 20 ? 0 : s.rotation;
        s.rotation = uint8_t((s.rotation + 1) % 3);
        if (r == 0) {
            mirrored(22);
        } else {
            mirrored(20);
            s.shotSwitchFrame = w.start;
            if (r == 1)
                segAdd(sysRandomBelow(2) ? 24 : 21, sp, 0, 2, w.featured, 0, w.start - 10, s.shotLens);
            else
                segAdd(23, sp, 0, 1, 0, 0, w.start - 10, s.shotLens);
        }
        break;
    }
    }
}

// Needs replaySpeed, replayPos and the clip's window set beforehand, as the shot starts from them.
// Setting shotFrame to 0 makes the next camera call snap to the new shot instead of gliding there
// from the last one, and clearing the segment counts drops changes still queued by a viewing that
// was cut short.
void mtHighlightShotChoose()
{
    HighlightShow &s = hs();
    s.shotFrame = 0;
    s.shotSpeed = matchState.replaySpeed;
    s.sideFlag = window().positiveSide;
    s.shotLeadToGoal = s.shotLensRamp = s.followFlag = 0;
    s.segNext = s.segCount = 0;
    s.shotBallWeight = 0.0f;
    switch (matchState.highlightPass) {
    case 0: pass0Choose(); break;
    case 1: pass1Choose(); break;
    default: pass2Choose(); break;
    }
    if (s.shotMode == 0)
        s.shotId = 0;
}

// ---------------------------------------------------------------------------
// The shot camera.

struct FollowRow {
    float start[3], end[3], lensStart, lensEnd;
};
// One row for each of the shots 20 to 26. The x values are written for the goal at positive x and
// negated for the other one. For shots 21 and 24 the first value is not a position but a distance
// from the followed player along the line from the goal through him; a negative one lies on the
// goal's side of him.
static const FollowRow kFollowRows[7] = {
    {{3000, -50, 9500}, {13000, -1000, 8700}, 60, 30},   {{3000, -500, 0}, {3000, -300, 0}, 50, 30},
    {{13000, -50, 9000}, {7000, -800, 9500}, 50, 15},    {{14500, -416, 234.75f}, {14500, -208, 156.5f}, 25, 20},
    {{-2000, -500, 0}, {-500, -100, 0}, 30, 60},         {{10000, -2000, 0}, {6000, -600, 0}, 15, 20},
    {{14900, -500, 5000}, {12500, -300, 8000}, 60, 20},
};
// The share of the remaining distance the aim covers per call at speed 4, indexed by shot mode.
static const float kSmoothing[6] = {0.05f, 0.1f, 0.1f, 0.1f, 0.2f, 0.2f};

static void ballPoint(float out[3])
{
    const ClipFrame &f = ringFrame(replayFrame());
    for (int k = 0; k < 3; k++)
        out[k] = float(f.ballPos[k]) / 16.0f;
}

// Ids outside 1 to 22 read player 1. The 180 taken off y moves the aim point away from the stored
// position of the actor.
static void actorPoint(uint8_t id, float out[3])
{
    const ClipFrame &f = ringFrame(replayFrame());
    const ClipActor &a = f.actor[id >= 1 && id <= 22 ? id : 1];
    out[0] = float(a.pos[0]) / 16.0f;
    out[1] = float(a.pos[1]) / 16.0f - 180.0f;
    out[2] = float(a.pos[2]) / 16.0f;
}

// Moves the camera from the start to the end of its table row. The values of shotFrame matter
// here: 0 means a fresh cut, where everything is set outright, and later calls only approach the
// wanted values.
static void followCamera()
{
    HighlightShow &s = hs();
    if (s.shotFrame == 0) {
        // With a segment pending the path is timed to that segment's start, otherwise to the
        // clip's last frame. From frame 100 to a last frame of 140 followB is 320, in eighths of a
        // frame.
        if (s.segNext < s.segCount) {
            s.followA = 8.0f * replayFrame();
            s.followB = 8.0f * s.seg[s.segNext].start;
        } else {
            s.followA = 0.0f;
            s.followB = 8.0f * float(s.lastFrame - replayFrame());
        }
    } else if (s.followA < s.followB) {
        s.followA += float(matchState.replaySpeed);
    }
    // Once the path is used up t stays at 1. The same test covers a followB of 0, so the division
    // is never done with it.
    float t = s.followA < s.followB ? s.followA / s.followB : 1.0f;
    const FollowRow &row = kFollowRows[(s.shotId - 20) % 7];
    float a[3] = {row.start[0], row.start[1], row.start[2]}, b[3] = {row.end[0], row.end[1], row.end[2]};
    uint8_t id = s.shotId;
    if (id == 21 || id == 24) {
        float goalX = s.sideFlag ? 13465.0f : -13465.0f, p[3];
        actorPoint(s.followId, p);
        float ux = p[0] - goalX, uz = p[2];
        float len = std::sqrt(ux * ux + uz * uz);
        if (len > 0.0f) {
            ux /= len;
            uz /= len;
        } else {
            ux = s.sideFlag ? -1.0f : 1.0f;
            uz = 0.0f;
        }
        a[0] = p[0] + ux * row.start[0];
        a[2] = p[2] + uz * row.start[0];
        b[0] = p[0] + ux * row.end[0];
        b[2] = p[2] + uz * row.end[0];
        if (id == 24)
            t = 1.0f - (1.0f - t) * (1.0f - t);
    } else {
        if (!s.sideFlag) {
            a[0] = -a[0];
            b[0] = -b[0];
        }
        // Decided once on the first call and then kept, so the camera cannot change sides during
        // the shot. The row's z is negated when the ball ends at positive z, which puts the camera
        // on the other side.
        if (id == 23 && s.shotFrame == 0)
            s.shotMirror = ringFrame(s.lastFrame).ballPos[2] > 0 ? 1 : 0;
        if (id == 26 && s.shotFrame == 0)
            s.shotMirror = ringFrame(replayFrame()).ballPos[2] < 0 ? 1 : 0;
        if (id == 25) {
            float bp[3];
            ballPoint(bp);
            a[2] = b[2] = -bp[2];
        } else if (s.shotMirror) {
            a[2] = -a[2];
            b[2] = -b[2];
        }
        if (id == 22 || id == 26)
            t = 1.0f - (1.0f - t) * (1.0f - t);
    }
    // Speed 2 up to the switch frame and 3 from there on. A switch frame of 0 therefore means
    // speed 3 throughout.
    if (id == 21 || id == 23 || id == 24)
        s.shotSpeed = replayFrame() < s.shotSwitchFrame ? 2 : 3;
    float want[4] = {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2]), 0.0f};
    float lens = (1.0f - t) * row.lensStart + t * row.lensEnd;
    // After the cut the camera covers 5 percent of the remaining way at each call, which rounds
    // off the motion of a followed player. The lens below is smoothed by the same share.
    for (int k = 0; k < 4; k++)
        s.camPoint[k] = s.shotFrame == 0 ? want[k] : s.camPoint[k] + (want[k] - s.camPoint[k]) * 0.05f;
    s.shotLens = s.shotFrame == 0 ? lens : 0.95f * s.shotLens + 0.05f * lens;
}

// The replay at speed 1 from 4 frames before each touch up to it.
static void touchTrack()
{
    HighlightShow &s = hs();
    if (s.shotFrame == 0) {
        s.shotSwitchFrame = 0;
        s.touchArmed = 0;
    }
    uint16_t now = replayFrame();
    uint16_t ahead = uint16_t(now + 4 > s.lastFrame ? s.lastFrame : now + 4);
    bool touched = ringFrame(ahead).ballState == 4;
    if (s.touchArmed && touched) {
        s.shotSpeed = 1;
        s.shotSwitchFrame = ahead;
        s.touchArmed = 0;
    } else if (!s.touchArmed && now >= s.shotSwitchFrame && !touched) {
        s.touchArmed = 1;
        if (s.shotSpeed == 1)
            s.shotSpeed = 2;
    }
}

static void tablePoint(uint8_t id)
{
    float p[3];
    mtCam.pointGet(id, p);
    for (int k = 0; k < 3; k++)
        hs().camPoint[k] = p[k];
    hs().camPoint[3] = 0.0f;
}

// Gives the raw aim point for the current frame; the smoothing is left to the caller. The mode
// decides between ball, player and a blend of both: in mode 3 a weight of 0.3 aims 30 percent of
// the way from the player to the ball.
static void lookAtFind(float out[4])
{
    HighlightShow &s = hs();
    float b[3], a[3];
    ballPoint(b);
    actorPoint(s.followId == 255 ? 1 : s.followId, a);
    switch (s.shotMode) {
    case 0:
        for (int k = 0; k < 3; k++)
            out[k] = s.followFlag ? a[k] + s.shotBallWeight * (b[k] - a[k]) : b[k];
        break;
    case 1: out[0] = b[0], out[1] = b[1] - 100.0f, out[2] = b[2]; break;
    case 2: out[0] = a[0], out[1] = a[1], out[2] = a[2]; break;
    case 3:
        for (int k = 0; k < 3; k++)
            out[k] = a[k] + s.shotBallWeight * ((k == 1 ? b[k] - 100.0f : b[k]) - a[k]);
        break;
    default:
        out[0] = b[0];
        // Keeps y at -250 or less, so a ball near the ground does not pull the aim down with it.
        out[1] = b[1] > -250.0f ? -250.0f : b[1];
        out[2] = b[2];
        break;
    }
    out[3] = 0.0f;
}

// Shifts the aim from the ball towards the centre of the goal, so that the goal side gets more of
// the picture. The shift grows with the camera's distance and shrinks with a longer lens.
static void leadToGoal(float look[4])
{
    HighlightShow &s = hs();
    float gx = s.sideFlag ? 13465.0f : -13465.0f;
    float dx = gx - look[0], dz = -look[2];
    float dist = std::sqrt(dx * dx + dz * dz);
    // An aim already at the goal's centre has no direction left, and the division by dist below
    // would fail.
    if (dist <= 0.0f)
        return;
    float ex = look[0] - s.camPoint[0], ey = look[1] - s.camPoint[1], ez = look[2] - s.camPoint[2];
    float d = std::sqrt(ex * ex + ey * ey + ez * ez);
    // With the camera 8400 away and lens 10, r is 8400 * 0.2 * 10 / 11.2 = 1500 and the shift j is
    // 80 * 8400 / 1500 = 448. The limits on r keep it from getting extreme at very short or long
    // range.
    float r = d * 0.2f * s.shotLens / 11.2f;
    r = r < 500.0f ? 500.0f : r > 3000.0f ? 3000.0f : r;
    float j = 80.0f * d / r;
    // Never further than the goal itself. This matters once the aim is frozen, as the shift is
    // then added to the same point again at each call.
    float m = dist < j ? dist : j;
    look[0] += dx / dist * m;
    look[2] += dz / dist * m;
}

// Applies at most one due segment per call. Cut 0 is a hard cut to another camera, cut 1 keeps the
// camera and glides to the new aim and lens, and cut 2 changes the speed alone.
static void segmentApply()
{
    HighlightShow &s = hs();
    if (s.segNext >= s.segCount || replayFrame() < s.seg[s.segNext].start)
        return;
    const ShotSegment &g = s.seg[s.segNext];
    s.shotSpeed = g.speed;
    if (g.cut != 2) {
        s.shotMode = g.mode;
        s.followId = g.actor;
        s.followFlag = g.follow;
        s.shotLens = g.lens;
        s.shotBallWeight = g.ballWeight;
        if (g.cut == 1) {
            // The value 2 restarts the lens blend from zero on the next call without snapping the
            // aim or the lens, as 0 would.
            s.shotFrame = 2;
        } else {
            s.shotFrame = 0;
            s.shotId = g.mode == 0 ? 0 : g.kind;
            if (s.shotId <= 16)
                tablePoint(s.shotId);
        }
    }
    s.segNext += 1;
    // With the count at 0 nothing is pending any more, which followCamera also reads when it times
    // its path.
    if (s.segNext >= s.segCount)
        s.segCount = 0;
}

// Does one camera step for the current replay frame: position, aim, lens, then any change that is
// due. It relies on the caller having moved replayPos already.
void mtHighlightShotCamera()
{
    HighlightShow &s = hs();
    uint8_t sp = matchState.replaySpeed;
    if (s.shotId >= 17 && s.shotId <= 19) {
        // The camera motion clips of shots 17-19 belong to the camera; its
        // stand-in holds the table point of the shot.
        if (s.shotFrame == 0)
            tablePoint(s.shotId);
    } else if (s.shotId >= 20) {
        followCamera();
        if (s.shotId == 25 || s.shotId == 26)
            touchTrack();
    }
    mtCam.setEye(s.camPoint[0], s.camPoint[1], s.camPoint[2]);
    if (s.shotFrame != 3) {
        float look[4];
        lookAtFind(look);
        // Once the ball has passed the goal line, shotFrame becomes 3 and the aim stays where it
        // was on the call before. This waits until the first call of the shot is over, so there is
        // always an aim to keep. Modes 2 and 5 go on following.
        bool beyond = std::fabs(float(ringFrame(replayFrame()).ballPos[0]) / 16.0f) > 13465.0f;
        if (s.shotFrame == 1 && beyond && s.shotMode != 2 && s.shotMode != 5)
            s.shotFrame = 3;
        else
            for (int k = 0; k < 4; k++)
                s.look[k] = look[k];
    }
    if (s.shotLeadToGoal)
        leadToGoal(s.look);
    float kf = kSmoothing[s.shotMode % 6];
    // The approach is scaled by the replay speed, so slow motion also slows the camera. In mode 1
    // at speed 2 the share per call is 0.5 * 0.1 = 0.05.
    for (int k = 0; k < 4; k++)
        s.lookSmooth[k] = s.shotFrame == 0 ? s.look[k]
                                           : s.lookSmooth[k] + (float(sp) / 4.0f) * kf * (s.look[k] - s.lookSmooth[k]);
    mtCam.setTarget(s.lookSmooth[0], s.lookSmooth[1], s.lookSmooth[2]);
    float g;
    // Both branches yield g, the share of the wanted lens taken in this call. A cut gives 1 at
    // once. After a glide the counter climbs from 0 to 240, at speed 2 in 120 calls, and its
    // square makes a soft start: a count of 120 gives 0.25. The ramp variant climbs far more
    // slowly.
    if (s.shotLensRamp == 0) {
        if (s.shotFrame == 0)
            s.lensCounter = 240;
        else if (s.shotFrame == 2)
            s.lensCounter = 0;
        else if (s.lensCounter < 240)
            s.lensCounter = uint16_t(s.lensCounter + sp);
        float c = s.lensCounter >= 240 ? 1.0f : float(s.lensCounter) / 240.0f;
        g = c * c;
    } else {
        if (s.shotFrame == 0)
            s.lensRamp = 1.0f;
        else if (s.shotFrame == 2)
            s.lensRamp = 0.0f;
        else if (s.lensRamp < 1.0f)
            s.lensRamp += (float(sp) / 4.0f) * 0.0001f;
        g = s.lensRamp;
    }
    s.lensNow = s.shotFrame == 0 ? s.shotLens : (1.0f - g) * s.lensNow + g * s.shotLens;
    s.zoomNow = s.shotFrame == 0 ? s.lensNow : 0.95f * s.zoomNow + 0.05f * s.lensNow;
    // Mode 0 uses a second smoothing on top of the first, so its changes of lens are gentler
    // still.
    mtCam.setProjectionDistance(s.shotMode == 0 ? s.zoomNow : s.lensNow);
    // This must come before segmentApply. A segment sets shotFrame to 0 or 2 for the next call to
    // see, and a reset after it would wipe the mark out.
    if (s.shotFrame == 0 || s.shotFrame == 2)
        s.shotFrame = 1;
    segmentApply();
    // Hands the speed to the next play step; until then the replay position is unchanged.
    matchState.replaySpeed = s.shotSpeed;
}

// ---------------------------------------------------------------------------
// Steps.

static void passesSet(int32_t on)
{
    mtMdl.enable(on);
    mtPrePlay.sceneObjectsShow(on);
}

// Copies the recorded frame into the live player objects, ids 0 to 22. Positions are stored in
// sixteenths of a unit. An actor is shown only if bit 0 of its flags is set and it is not further
// out than 28672 in x.
static void actorsPose()
{
    const ClipFrame &f = ringFrame(replayFrame());
    for (int id = 0; id < 23; id++) {
        PlayerObject *p = &motPlayers[id];
        const ClipActor &a = f.actor[id];
        p->posX = float(a.pos[0]) / 16.0f;
        p->posY = float(a.pos[1]) / 16.0f;
        p->posZ = float(a.pos[2]) / 16.0f;
        p->facing = a.facing;
        p->motion->shown = (a.flags & 1) && std::fabs(p->posX) <= 28672.0f ? 1 : 0;
    }
}

void mtHighlightActorsCull()
{
    for (int id = 0; id < 23; id++)
        if (std::fabs(motPlayers[id].posX) > 28672.0f)
            motPlayers[id].motion->shown = 0;
}

// Gets the current clip ready and picks the next step. Step 3 waits for motions to load; a clip
// without a special set, or whose set is the one already in use, goes straight to step 4.
// Resetting waitCounter gives each clip its own delay before the HUD task is set.
void mtHighlightPrepare()
{
    passesSet(0);
    hs().waitCounter = 0;
    uint16_t set = mtHighlightSpecialMotionSet(matchState.highlightIndex);
    if (set != 0xFFFF && set != matchState.takerMotionSet) {
        mtTakerMotionsLoad(motGetMotionSetFile(set));
        stepSet(3);
    } else {
        stepSet(4);
    }
}

// A presentation starts its clips afresh: the looping flag and the once-a-
// clip preload mark are cleared (a skip leaves the mark of the clip it cut
// short).  The variant base moves on and the third viewing's rotation goes
// on from the last presentation.
static void presentationSeed()
{
    variantBaseNext();
    variantsSeed();
    hs().looping = 0;
    hs().preloaded = 0;
}

// Called again at each tick until the fade-out is complete; nothing is changed for the show before
// that except the restart prompt.
void mtPhase14Start()
{
    gameSettings.restartPrompt = 0;
    if (!mtFadeStep(1, 16))
        return;
    // Saved before the test that may skip the show, because mtPhase14Finish restores both values
    // on that path as well.
    matchState.savedPeriod = gameSettings.currentPeriod;
    matchState.savedEndsSwapped = gameSettings.endsSwapped;
    uint8_t setting = gameSettings.presentationSetting;
    if (setting == 4 || (setting == 5 && gameSettings.currentPeriod == 2) || !mtHighlightClipExists(0)) {
        stepSet(11);
        return;
    }
    ballObject.active = 0;
    for (int id = 0; id < 23; id++) {
        motStart(motPlayers[id].motion.get(), 0, 0.0f);
        mtMdl.lodLockSet(id, 1);
        motPlayers[id].motion->shown = 0;
    }
    passesSet(0);
    matchState.highlightIndex = 0;
    hs().showFlag = 1;
    ballNetClothReset();
    matchState.stoppageHold = 0;
    // The clips are shown with ends and period at 0. Code that needs the real period meanwhile
    // must read savedPeriod.
    gameSettings.endsSwapped = 0;
    gameSettings.currentPeriod = 0;
    mtLookAtEnable(1);
    mtLookSuppressAll(1);
    mtCameraModeRequest(30);
    presentationSeed();
    mtReqHighlightStart();
    stepSet(1);
}

static void introDone()
{
    mtCameraModeRequest(11);
    mtPrePlay.sceneObjectsShow(1);
    mtReqHighlightFlag(1);
    mtHighlightPrepare();
}

enum : uint32_t { FLIGHT_SHOT = 1u << 6 };   // the venue shots meant for the flight

// Starts the stadium flight on a venue shot whose flags hold bit 6; its
// fade-out starts `hold` frames before the end, and the camera flies on
// through it.  0 when the venue has no camera shots.
int32_t mtHighlightFlightStart(uint8_t hold)
{
    ScnShot shot;
    if (!objVenueShotPick(FLIGHT_SHOT, &shot))
        return 0;
    HighlightShow &s = hs();
    s.flightCounter = 0;
    s.flightHold = hold;
    s.flightRunning = 1;
    mtCam.setClipPlanes(50.0f, 16000.0f);
    s.flightDist[0] = shot.startDistance;
    s.flightDist[1] = shot.endDistance;
    for (int k = 0; k < 3; k++) {
        s.flightEye[0][k] = shot.startEye[k];
        s.flightEye[1][k] = shot.endEye[k];
        s.flightTarget[0][k] = shot.startTarget[k];
        s.flightTarget[1][k] = shot.endTarget[k];
    }
    return 1;
}

void mtPhase14IntroWait()
{
    // Nothing starts while loads are running. The flight depends on savedPeriod, as currentPeriod
    // has been zeroed by now; without a flight the first clip is prepared at once.
    if (!mtPrePlay.loadsIdle())
        return;
    if (matchState.savedPeriod == 0 && mtHighlightFlightStart(16)) {
        mtPrePlay.sceneObjectsShow(1);
        mtFadeStep(0, 16);
        stepSet(2);
        return;
    }
    introDone();
}

static float lerp(float a, float b, float t) { return a + t * (b - a); }

// The flight moves a frame at every call, fade-out included, and rests at
// its end.
static void flightAdvance(int32_t total)
{
    HighlightShow &s = hs();
    if (s.flightCounter < total)
        s.flightCounter += 1;
    float t = float(s.flightCounter) / float(total);
    mtCam.setProjectionDistance(lerp(s.flightDist[0], s.flightDist[1], t));
    mtCam.setEye(lerp(s.flightEye[0][0], s.flightEye[1][0], t), lerp(s.flightEye[0][1], s.flightEye[1][1], t),
                 lerp(s.flightEye[0][2], s.flightEye[1][2], t));
    mtCam.setTarget(lerp(s.flightTarget[0][0], s.flightTarget[1][0], t),
                    lerp(s.flightTarget[0][1], s.flightTarget[1][1], t),
                    lerp(s.flightTarget[0][2], s.flightTarget[1][2], t));
}

void mtPhase14IntroFlight()
{
    HighlightShow &s = hs();
    int32_t total = gameSettings.frameRateMode == 1 ? 100 : 120;
    flightAdvance(total);
    // flightRunning holds the flying part; once it is done or skipped the
    // fade-out runs to its end while the camera flies on.
    if (s.flightRunning) {
        // With 120 frames and a hold of 16 the fade-out starts at count 104, with 100 frames at
        // 84. The camera then has the held frames left to fly under the fade.
        bool done = s.flightCounter >= total - s.flightHold;
        if (!done && !mtPadSkipRequested()) {
            // The fade service moves a step a call: the fade-in that started
            // with the flight goes on while it flies.
            mtFadeStep(0, 16);
            return;
        }
        // Cleared so that a skip is remembered: the following calls go on with the fade-out even
        // when the button is up again.
        s.flightRunning = 0;
    }
    if (!mtFadeStep(1, 16))
        return;
    introDone();
}

// The players of clip `index`'s line-up who are not on the pitch for their
// side (at most 18 a side): their face and head files are loaded ahead.
void mtHighlightLineupPreload(int32_t index)
{
    if (!mtHighlightClipExists(index))
        return;
    const HighlightInfo &in = mtHighlights.info[index];
    for (int32_t team = 0; team < 2; team++) {
        int32_t count = 0;
        for (int32_t i = 0; i < 11 && count < 18; i++) {
            uint8_t slot = in.lineup[team * 11 + i];
            bool onPitch = false;
            for (int32_t id = 1; id <= 22 && !onPitch; id++)
                onPitch = motPlayers[id].team == team && motPlayers[id].squadSlot == slot;
            if (onPitch)
                continue;
            mtPreloadPlayerFiles(0, team, slot);
            count++;
        }
    }
}

// Prepares one viewing. The first pass loads the clip and must run before the others, which use
// its ring contents, lastFrame and window.
void mtHighlightSetup()
{
    HighlightShow &s = hs();
    ballObject.active = 1;
    const HighlightInfo &in = info();
    const ReplayWindow &w = window();
    switch (matchState.highlightPass) {
    case 0:
        mtHighlightClipLoad(matchState.highlightIndex);
        s.lastFrame = uint16_t(clipLastFrame() < 0 ? 0 : clipLastFrame());
        s.replayPos = 0;
        // The play step adds twice the speed to a position in eighths, so 4 plays one frame a
        // call, 2 half a frame and 3 three quarters.
        matchState.replaySpeed = 4;
        if (!s.looping)
            mtHighlightWindowCompute();
        // Passes count from 0, so 0 here means one viewing and 1 means two. The second pass may
        // raise it to 2 for a third viewing.
        s.passesWanted = in.priority > 29 && window().start != WIN_NONE ? 1 : 0;
        break;
    case 1:
        s.replayPos = uint16_t(w.start * 8);
        matchState.replaySpeed = 2;
        if (in.recordType == 0 && in.highlightKind != 2 && w.featured < 23)
            s.passesWanted = 2;
        break;
    default:
        s.replayPos = uint16_t(w.endSide * 8);
        matchState.replaySpeed = 3;
        break;
    }
    // The speed and position must be set by now, since the shot choice copies the speed. The
    // camera call at the end puts the first frame in place before anything is drawn over it by a
    // fade or overlay.
    actorsPose();
    mtHighlightActorsCull();
    mtHighlightShotChoose();
    // Shots up to 16 stand at a fixed table point, loaded here once. Higher ids get their position
    // inside mtHighlightShotCamera.
    if (s.shotId <= 16)
        tablePoint(s.shotId);
    mtHighlightShotCamera();
}

// The ball trail is cleared only when the fixture draws it.
static void trailClearIfOn()
{
    if (matchSetup.trailSwitch == 1)
        trailClear();
}

// The start button of a controller, or in network play the peer's word
// that its match has ended: both machines leave the highlights together.
static int32_t skipWanted()
{
    if (mtPadSkipAny())
        return 1;
    return mtNet.isActive() && (netMatch.sync.peerFlags & NET_STATUS_MATCH_ENDED) ? 1 : 0;
}

// Returns 1 when the show is being left, and the caller must then stop working on the clip. The
// overlay is cleared first, as a skip may come while it still covers a cut.
int32_t mtPhase14SkipTest()
{
    if (!skipWanted())
        return 0;
    overlaySet(0.0f);
    mtFadeStep(1, 255);
    trailClearIfOn();
    mtEffectCue(0);
    stepSet(11);
    return 1;
}

// The clip's end, or a start or decide press while the viewing plays on
// its own (not while it fades in or lifts its overlay).
int32_t mtHighlightClipDone()
{
    uint16_t f = replayFrame();
    // Looks one frame ahead as well, so the replay stops on the last recorded frame and never
    // shows an empty one.
    if (f >= hs().lastFrame || ringFrame(f + 1).tag == HL_EMPTY_TAG)
        return 1;
    return step() == 8 && mtPadSkipRequested();
}

void mtHighlightPlayStep()
{
    HighlightShow &s = hs();
    if (mtPhase14SkipTest())
        return;
    if (mtHighlightClipDone()) {
        // A further viewing of the same clip goes back to step 5. The overlay is raised fully
        // before the jump, to hide the camera and the replay position changing, and clipShow lifts
        // it again.
        if (matchState.highlightPass < s.passesWanted) {
            s.overlayCounter = 0;
            overlaySet(1.0f);
            matchState.highlightPass += 1;
            stepSet(5);
            return;
        }
        passesSet(0);
        matchState.highlightIndex += 1;
        matchState.highlightPass = 0;
        s.preloaded = 0;
        // The index is compared with HL_SLOTS first, so the clip test is not asked about a slot
        // past the end. Step 9 fades to the next clip and step 10 ends the round.
        bool more = matchState.highlightIndex != HL_SLOTS && mtHighlightClipExists(matchState.highlightIndex);
        stepSet(more ? 9 : 10);
        return;
    }
    s.replayPos = uint16_t(s.replayPos + 2 * matchState.replaySpeed);
    // Speeds above one eighth can step over the end, so the position is held at the last frame for
    // the pose and camera below.
    if (s.replayPos / 8 > s.lastFrame)
        s.replayPos = uint16_t(s.lastFrame * 8);
    actorsPose();
    mtHighlightActorsCull();
    mtHighlightShotCamera();
}

// Undoes what the start changed and leaves the phase. It also runs when no clip was shown, so it
// may not rely on a clip having been loaded.
void mtPhase14Finish()
{
    mtReqHighlightFlag(0);
    mtReqHighlightEnd();
    mtPrePlay.sceneObjectsShow(1);
    mtLookAtEnable(1);
    matchState.highlightPass = 0;
    gameSettings.currentPeriod = matchState.savedPeriod;
    gameSettings.endsSwapped = matchState.savedEndsSwapped;
    ballObject.active = 0;
    for (int id = 0; id < 23; id++)
        motPlayers[id].motion->shown = 0;
    hs().showFlag = 0;
    if (mtNet.isActive())
        netMatch.sync.syncFlags &= uint8_t(~0x10);
    // A code of 4 or more hands over to step 2 of the period-end phase; a lower one ends the
    // match.
    if (mtPeriodEnd.afterPeriodCode >= 4) {
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
        stepSet(2);
    } else {
        gameSettings.matchEnded = 1;
    }
}

// Called once a tick while loading, in steps 3 and 6 together. The HUD task is set only after 40
// such calls, so short loads pass without it.
static void waitCount()
{
    if (hs().waitCounter < 40)
        hs().waitCounter += 1;
    else
        mtHudTaskSet(1);
}

// The first viewing of a clip fades in; a further one lifts the overlay
// that covered the cut over 30 frames, slowly at first; either moves on to
// plain playing once done.  Once per clip the players of the next clip are
// preloaded.  The replay plays (and the skip is looked for) from the first
// frame of the fade on.
static void clipShow()
{
    HighlightShow &s = hs();
    if (matchState.highlightPass == 0) {
        if (mtFadeStep(0, 16))
            stepSet(8);
    } else {
        s.overlayCounter += 1;
        // Halfway, at count 15, n is 0.5 and the overlay still stands at 0.75.
        float n = float(s.overlayCounter) / 30.0f;
        if (s.overlayCounter < 30) {
            overlaySet(1.0f - n * n);
        } else {
            overlaySet(0.0f);
            stepSet(8);
        }
    }
    if (!s.preloaded) {
        s.preloaded = 1;
        // After the last clip the preload wraps to clip 0, the one a looping presentation shows
        // next.
        int32_t next = matchState.highlightIndex + 1;
        if (next == HL_SLOTS || !mtHighlightClipExists(next))
            next = 0;
        mtHighlightLineupPreload(next);
    }
    // Comes after the step changes above, so that a clip ending or skipped during the fade can
    // still set its own step over them.
    mtHighlightPlayStep();
    mtEndSequencePoll();
}

void mtPhase14()
{
    if (gameSettings.tickRan != 0 || gameSettings.matchType == 5 ||
        (gameSettings.matchOption != 0 && gameSettings.matchOption != 2))
        return;
    switch (step()) {
    case 0: mtPhase14Start(); break;
    case 1:
        mtPhase14IntroWait();
        // The first clip's players are loaded under cover of the flight, and only when the flight
        // has really begun.
        if (step() == 2)
            mtHighlightLineupPreload(0);
        break;
    case 2: mtPhase14IntroFlight(); break;
    case 3:
        waitCount();
        // When the motions are ready the cases below run in the same call, so no tick is lost
        // between loading and setup.
        if (!mtTakerMotionsLoaded())
            break;
        stepSet(4);
        [[fallthrough]];
    case 4:
        matchState.highlightPass = 0;
        stepSet(5);
        [[fallthrough]];
    case 5:
        mtHighlightSetup();
        // Only the first viewing has to wait for the models in step 6; later ones use the same
        // clip and go on at once.
        stepSet(matchState.highlightPass == 0 ? 6 : 7);
        break;
    case 6:
        waitCount();
        // The poll answers 1 while the squad's models still load.
        if (mtSquadModelsPoll())
            break;
        mtHudTaskSet(0);
        passesSet(1);
        mtEndSequenceStart();
        stepSet(7);
        clipShow();
        break;
    case 7: clipShow(); break;
    case 8:
        mtHighlightPlayStep();
        mtEndSequencePoll();
        break;
    case 9:
        if (mtFadeStep(1, 16))
            mtHighlightPrepare();
        break;
    case 10:
        if (!mtFadeStep(1, 16))
            break;
        // A new round moves the variant base on by one and reseeds, so the same clips get other
        // shots. The looping flag makes the setup keep the windows found in the first round.
        if (!mtNet.isActive()) {
            hs().looping = 1;
            variantBaseAdvance();
            variantsSeed();
            matchState.highlightIndex = 0;
            mtHighlightPrepare();
        } else {
            passesSet(1);
            ballNetFreezeSet(0);
            trailClearIfOn();
            stepSet(11);
        }
        break;
    case 11:
        // The step is moved on first, so this clean-up runs once and the next call reaches
        // mtPhase14Finish.
        stepSet(12);
        mtEndSequenceStop();
        mtCancelModelLoads(0);
        break;
    default: mtPhase14Finish(); break;
    }
}
