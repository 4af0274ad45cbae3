// The camera of a highlight viewing: the shot chosen by the kind of event,
// the viewing and the clip's variant counters, then the camera that shot
// drives frame by frame (fixed table points, follow paths, the look-at
// point and the lens).  The steps of the show are in highlight_show.cpp.
#include "prg/match/record/highlight.h"
#include "prg/camera/highlight_show.h"
#include "prg/camera/highlight_show_local.h"

#include <cmath>

#include "core/random.h"
#include "prg/match/core/match.h"
#include "prg/match/services/svc_camera.h"

// ---------------------------------------------------------------------------
// The shot choice.

// Shots 17-19 without a reference point run along their clip over a ramp
// of 200 (replay speed per frame) once the replay is past frame 10.
static const uint16_t kStrengthRamp = 200;
static const uint16_t kStrengthStartFrame = 10;
static const float kClipPointFollow = 0.1f;

// The row comes from a variant counter and the column from sideFlag. The ids are all 16 or less,
// so they name fixed table points.
static const uint8_t kGeneralPairs[14][2] = {{8, 12}, {2, 2}, {3, 4}, {9, 13}, {1, 1}, {5, 6}, {7, 11},
                                             {8, 12}, {6, 5}, {3, 4}, {9, 13}, {4, 3}, {5, 6}, {11, 7}};
static const uint8_t kGoalPairs[12][2] = {{8, 12}, {2, 2}, {3, 4}, {9, 13}, {1, 1}, {5, 6},
                                          {8, 12}, {6, 5}, {3, 4}, {9, 13}, {4, 3}, {5, 6}};

// Queues a change that segmentApply makes once the replay reaches start. The queue holds two and a
// third is dropped. Segments must be added in ascending start order, as only the one at segNext is
// looked at. A negative start, such as 4 - 10, becomes 0.
static void segAdd(uint8_t kind, uint8_t speed, uint8_t cut, uint8_t mode, uint8_t actor, uint8_t follow,
                   int32_t start, float lens)
{
    HighlightShow &s = hs();
    if (s.segCount >= 2)
        return;
    ShotSegment &g = s.seg[s.segCount++];
    g = ShotSegment{kind, speed, cut, mode, actor, follow, uint16_t(start < 0 ? 0 : start), lens, 0.0f};
}

// Sets just these three fields. Callers that pass the current shotLens keep the lens as it stands.
static void shotSet(uint8_t id, uint8_t mode, float lens)
{
    hs().shotId = id;
    hs().shotMode = mode;
    hs().shotLens = lens;
}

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
            // Mode 3 looks at a point between the followed actor and the ball. The weight of 0.3
            // keeps it nearer to the actor, where 0 would be the actor alone and 1 the ball.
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
        // The side is judged from the ball in ring frame 0, so the choice does not depend on where
        // the replay stands when it is made.
        float bz = float(ringFrame(0).ball[2]), bx = float(ringFrame(0).ball[0]);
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
        if (in.recordType == 6 && w.featured < 23 && last > 30) {
            // With a last frame of 90 the look-at point changes to the featured actor at frame 60.
            // Since segAdd leaves the ball weight at 0, the follow flag then means the actor
            // alone.
            segAdd(0, sp, 1, 0, w.featured, 1, last - 30, 4.0f);
        } else if (w.touch == WIN_NONE) {
            s.shotLensRamp = 1;
            // Of the three equal chances, 0 adds no segment and keeps lens 4, 1 drifts from 5 to
            // 4, and 2 drifts from 4 to 5. The segments start at frame 0, so the drift begins
            // right after the first frame.
            uint32_t r = sysRandomBelow(3);
            if (r == 1) {
                s.shotLens = 5.0f;
                segAdd(0, sp, 1, 0, 0, 0, 0, 4.0f);
            } else if (r == 2) {
                segAdd(0, sp, 1, 0, 0, 0, 0, 5.0f);
            }
        } else {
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
        float bx = float(ringFrame(0).ball[0]), bz = float(ringFrame(0).ball[2]);
        // Shot 17 runs by the distance between the look-at point and a reference point on the goal
        // line; the other shots run by the time ramp instead. mtHighlightShotStrength tells them
        // apart by refFlag.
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
        // Replaces the side taken from the window, because clipShotPoint mirrors the clip by this
        // flag. The local side was read earlier and is not affected.
        s.sideFlag = bx >= 0.0f ? 1 : 0;
        break;
    }
    case 20:
        shotSet(1, 1, 10.0f);
        segAdd(0, 1, 1, 2, side ? 12 : 1, 0, w.start, 30.0f);
        // Cut 2 changes the speed alone, so the mode, actor and lens given here are not used. The
        // replay runs at speed 1 for five frames from w.start and at 2 after that.
        segAdd(0, 2, 2, 0, 0, 0, w.start + 5, 0.0f);
        break;
    default:
        s.followId = w.featured;
        s.shotId = kGeneralPairs[mtHighlightVariantNext(0) % 14][side];
        // The segments below begin ten frames before w.start, so a start under 20 takes the simple
        // shot, as do a featured number above 22 and kind 2.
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
    // followCamera runs shots 21, 23 and 24 at speed 2 before this frame and at 3 from it on, so 0
    // means speed 3 throughout.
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
        // Advances even when an early start forced r to 0: with rotation 1 and w.start 12, shot 22
        // is used and the rotation still becomes 2.
        s.rotation = uint8_t((s.rotation + 1) % 3);
        if (r == 0) {
            mirrored(22);
        } else {
            // Shot 20 fills the time up to ten frames before w.start, where the queued segment
            // cuts to 21, 23 or 24.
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
    // Mode 0 goes with table point 0, whatever id was chosen; segmentApply keeps the same rule for
    // its cuts.
    if (s.shotMode == 0)
        s.shotId = 0;
}

// ---------------------------------------------------------------------------
// The shot camera.

struct FollowRow {
    float start[3], end[3], lensStart, lensEnd;
};
// Row n belongs to shot 20 + n. For shots 21 and 24 the first number is a distance from the actor
// along the line from the goal: 3000 lies beyond him and -2000 towards the goal. Their z values
// are not used.
static const FollowRow kFollowRows[7] = {
    {{3000, -50, 9500}, {13000, -1000, 8700}, 60, 30},   {{3000, -500, 0}, {3000, -300, 0}, 50, 30},
    {{13000, -50, 9000}, {7000, -800, 9500}, 50, 15},    {{14500, -416, 234.75f}, {14500, -208, 156.5f}, 25, 20},
    {{-2000, -500, 0}, {-500, -100, 0}, 30, 60},         {{10000, -2000, 0}, {6000, -600, 0}, 15, 20},
    {{14900, -500, 5000}, {12500, -300, 8000}, 60, 20},
};
// Indexed by shotMode: the share of the remaining distance the look-at point covers per frame at
// replay speed 4.
static const float kSmoothing[6] = {0.05f, 0.1f, 0.1f, 0.1f, 0.2f, 0.2f};

static void ballPoint(float out[3])
{
    const ReplayFrame &f = ringFrame(replayFrame());
    for (int k = 0; k < 3; k++)
        out[k] = float(f.ball[k]);
}

static void actorPoint(uint8_t id, float out[3])
{
    const ReplayFrame &f = ringFrame(replayFrame());
    // An id outside 1 to 22, such as 0 or 255, falls back on actor 1 and so keeps the index within
    // the record.
    const ReplayActorRecord &a = f.actor[id >= 1 && id <= 22 ? id : 1];
    out[0] = float(a.pos[0]);
    out[1] = float(a.pos[1]) - 180.0f;
    out[2] = float(a.pos[2]);
}

static void followCamera()
{
    HighlightShow &s = hs();
    if (s.shotFrame == 0) {
        // Progress is counted in eighths of a frame. With a segment waiting, the path ends where
        // that segment starts, and it begins part way along: at frame 10 with a start of 40, t
        // begins from 80 / 320. Without one it runs from 0 to the last frame.
        if (s.segNext < s.segCount) {
            s.followA = 8.0f * replayFrame();
            s.followB = 8.0f * s.seg[s.segNext].start;
        } else {
            s.followA = 0.0f;
            s.followB = 8.0f * float(s.lastFrame - replayFrame());
        }
    }
    // The progress moves in the shot's first frame too.
    if (s.followA < s.followB)
        s.followA += float(matchState.replaySpeed);
    // The comparison also guards the division: when followB is 0 the path counts as finished.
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
            // An actor exactly on the goal centre gives no direction, so the one pointing from the
            // goal into the pitch is used.
            ux = s.sideFlag ? -1.0f : 1.0f;
            uz = 0.0f;
        }
        a[0] = p[0] + ux * row.start[0];
        a[2] = p[2] + uz * row.start[0];
        b[0] = p[0] + ux * row.end[0];
        b[2] = p[2] + uz * row.end[0];
        // Eases out, so the camera moves fast at first and slowly at the end: t = 0.5 becomes
        // 0.75.
        if (id == 24)
            t = 1.0f - (1.0f - t) * (1.0f - t);
    } else {
        // The rows are written for the positive side and mirrored in x for the other.
        if (!s.sideFlag) {
            a[0] = -a[0];
            b[0] = -b[0];
        }
        // Decided once, in the shot's first frame, from where the ball will be at the end of the
        // clip. Deciding it again later could throw the camera across the pitch.
        if (id == 23 && s.shotFrame == 0)
            s.shotMirror = ringFrame(s.lastFrame).ball[2] > 0 ? 1 : 0;
        if (id == 26 && s.shotFrame == 0)
            s.shotMirror = ringFrame(replayFrame()).ball[2] < 0 ? 1 : 0;
        if (id == 25) {
            float bp[3];
            ballPoint(bp);
            // Keeps the camera opposite the ball in z throughout the shot, so neither the row's z
            // nor shotMirror matters here.
            a[2] = b[2] = -bp[2];
        } else if (s.shotMirror) {
            a[2] = -a[2];
            b[2] = -b[2];
        }
        if (id == 22 || id == 26)
            t = 1.0f - (1.0f - t) * (1.0f - t);
    }
    if (id == 21 || id == 23 || id == 24)
        s.shotSpeed = replayFrame() < s.shotSwitchFrame ? 2 : 3;
    float want[4] = {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2]), 0.0f};
    float lens = (1.0f - t) * row.lensStart + t * row.lensEnd;
    // The first frame takes the wanted point outright; later frames close a twentieth of the gap,
    // so the camera trails its path.
    for (int k = 0; k < 4; k++)
        s.camPoint[k] = s.shotFrame == 0 ? want[k] : s.camPoint[k] + (want[k] - s.camPoint[k]) * 0.05f;
    s.shotLens = s.shotFrame == 0 ? lens : 0.95f * s.shotLens + 0.05f * lens;
}

// The replay at speed 1 from 4 frames before each touch up to it, and at
// speed 2 from the touch on, however long the touch lasts; the tracker arms
// for the next touch once the ball is free 4 frames ahead.
static void touchTrack()
{
    HighlightShow &s = hs();
    if (s.shotFrame == 0) {
        // Starting unarmed means that a touch already under way four frames ahead is not slowed; a
        // free ball has to be seen first.
        s.shotSwitchFrame = 0;
        s.touchArmed = 0;
    }
    uint16_t now = replayFrame();
    uint16_t ahead = uint16_t(now + 4 > s.lastFrame ? s.lastFrame : now + 4);
    bool touched = ringFrame(ahead).ballState == 4;
    // At frame 50 with a touch at 54 the speed drops to 1 and the switch frame becomes 54.
    // Disarming stops the same touch from moving the switch frame on, and at 54 the branch below
    // restores speed 2.
    if (s.touchArmed && touched) {
        s.shotSpeed = 1;
        s.shotSwitchFrame = ahead;
        s.touchArmed = 0;
    } else if (!s.touchArmed && now >= s.shotSwitchFrame) {
        if (!touched)
            s.touchArmed = 1;
        if (s.shotSpeed == 1)
            s.shotSpeed = 2;
    }
}

void mtHighlightTablePoint(uint8_t id)
{
    float p[3];
    mtCam.pointGet(id, p);
    for (int k = 0; k < 3; k++)
        hs().camPoint[k] = p[k];
    hs().camPoint[3] = 0.0f;
}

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
        // The ball is shifted by 100 before the blend. With weight 0.3, an actor y of -180 and a
        // ball y of 0 give -156.
        for (int k = 0; k < 3; k++)
            out[k] = a[k] + s.shotBallWeight * ((k == 1 ? b[k] - 100.0f : b[k]) - a[k]);
        break;
    default:
        out[0] = b[0];
        // Holds the look-at y at -250 or less: a ball at -40 gives -250, one at -600 stays.
        out[1] = b[1] > -250.0f ? -250.0f : b[1];
        out[2] = b[2];
        break;
    }
    out[3] = 0.0f;
}

static void leadToGoal(float look[4])
{
    HighlightShow &s = hs();
    float gx = s.sideFlag ? 13465.0f : -13465.0f;
    float dx = gx - look[0], dz = -look[2];
    float dist = std::sqrt(dx * dx + dz * dz);
    // A point already on the goal centre needs no lead, and dividing by its distance would fail.
    if (dist <= 0.0f)
        return;
    float ex = look[0] - s.camPoint[0], ey = look[1] - s.camPoint[1], ez = look[2] - s.camPoint[2];
    float d = std::sqrt(ex * ex + ey * ey + ez * ez);
    float r = d * 0.2f * s.shotLens / 11.2f;
    r = r < 500.0f ? 500.0f : r > 3000.0f ? 3000.0f : r;
    // While r is within its limits d cancels out and the lead is 4480 / lens, or 448 for lens 10.
    // Once r is held at 3000 the lead grows with the distance: 800 at d = 30000. The next line
    // stops it at the goal.
    float j = 80.0f * d / r;
    float m = dist < j ? dist : j;
    look[0] += dx / dist * m;
    look[2] += dz / dist * m;
}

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
        // Cut 1 keeps the camera where it is and restarts the lens easing. Cut 0 sets shotFrame to
        // 0, so the next call takes position, look-at point and lens without smoothing.
        if (g.cut == 1) {
            s.shotFrame = 2;
        } else {
            s.shotFrame = 0;
            s.shotId = g.mode == 0 ? 0 : g.kind;
            // Higher ids work out their own camera point in their first frame; the fixed ones need
            // it loaded here.
            if (s.shotId <= 16)
                mtHighlightTablePoint(s.shotId);
        }
    }
    // One segment is applied per call, so a second one that is already due waits for the next
    // call.
    s.segNext += 1;
    if (s.segNext >= s.segCount)
        s.segCount = 0;
}

// How far shots 17-19 have run along their camera clip (0-1): with the
// reference point, by how near the smoothed look-at point has come to it;
// otherwise a ramp over 200 that starts past replay frame 10.
static float mtHighlightShotStrength()
{
    HighlightShow &s = hs();
    // In the first frame lookSmooth still holds the previous shot's point, so the distance would
    // mean nothing. Later, 750 away with a range of 1500 gives 0.5.
    if (s.refFlag) {
        if (s.shotFrame == 0)
            return 0.0f;
        float d[3] = {s.lookSmooth[0] - s.refPoint[0], s.lookSmooth[1] - s.refPoint[1],
                      s.lookSmooth[2] - s.refPoint[2]};
        float r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        return r >= s.refRange ? 0.0f : 1.0f - r / s.refRange;
    }
    if (s.shotFrame == 0) {
        s.strengthCounter = 0;
        return 0.0f;
    }
    if (replayFrame() <= kStrengthStartFrame)
        return 0.0f;
    // At replay speed 8 the ramp takes 25 calls to reach 200.
    if (s.strengthCounter < kStrengthRamp)
        s.strengthCounter = uint16_t(s.strengthCounter + matchState.replaySpeed);
    return s.strengthCounter >= kStrengthRamp ? 1.0f : float(s.strengthCounter) / float(kStrengthRamp);
}

// The camera point of shots 17-19: the eye of the shot's clip (x mirrored
// for the positive side), taken in the first frame and then followed by a
// tenth of the difference a frame.  Without a clip the table point of the
// shot stays.
static void clipShotPoint()
{
    HighlightShow &s = hs();
    float e[3];
    // Working out the strength argument below advances strengthCounter before it is known whether
    // a clip exists, so the old value is saved first.
    uint16_t kept = s.strengthCounter;
    if (!mtCam.highlightClipEye(s.shotId, mtHighlightShotStrength(), e)) {
        // Nothing ran along a clip: its ramp has not moved either.
        s.strengthCounter = kept;
        if (s.shotFrame == 0)
            mtHighlightTablePoint(s.shotId);
        return;
    }
    if (s.sideFlag == 1)
        e[0] = -e[0];
    for (int k = 0; k < 3; k++)
        s.camPoint[k] = s.shotFrame == 0 ? e[k] : s.camPoint[k] + kClipPointFollow * (e[k] - s.camPoint[k]);
}

// shotFrame steers the smoothing: 0 is a new shot that snaps to its values, 2 a change that keeps
// the camera point, 1 the normal run and 3 a held look-at point. For ids up to 16 camPoint must
// already be loaded through mtHighlightTablePoint, as only higher ids compute it here.
void mtHighlightShotCamera()
{
    HighlightShow &s = hs();
    uint8_t sp = matchState.replaySpeed;
    if (s.shotId >= 17 && s.shotId <= 19) {
        clipShotPoint();
    } else if (s.shotId >= 20) {
        followCamera();
        if (s.shotId == 25 || s.shotId == 26)
            touchTrack();
    }
    mtCam.setEye(s.camPoint[0], s.camPoint[1], s.camPoint[2]);
    if (s.shotFrame != 3) {
        float look[4];
        lookAtFind(look);
        bool beyond = std::fabs(float(ringFrame(replayFrame()).ball[0])) > 13465.0f;
        // Once the ball is past either goal line the look-at point is no longer taken from it, and
        // state 3 lasts until a segment or a new choice resets shotFrame. Modes 2 and 5 go on
        // following.
        if (s.shotFrame == 1 && beyond && s.shotMode != 2 && s.shotMode != 5)
            s.shotFrame = 3;
        else
            for (int k = 0; k < 4; k++)
                s.look[k] = look[k];
    }
    if (s.shotLeadToGoal)
        leadToGoal(s.look);
    float kf = kSmoothing[s.shotMode % 6];
    // Scaled by the replay speed, so slow motion also slows the pan: in mode 1 at speed 2 the
    // share is 0.05 a frame.
    for (int k = 0; k < 4; k++)
        s.lookSmooth[k] = s.shotFrame == 0 ? s.look[k]
                                           : s.lookSmooth[k] + (float(sp) / 4.0f) * kf * (s.look[k] - s.lookSmooth[k]);
    mtCam.setTarget(s.lookSmooth[0], s.lookSmooth[1], s.lookSmooth[2]);
    float g;
    if (s.shotLensRamp == 0) {
        // A new shot starts with the easing complete. After cut 1 it runs from 0 to 240, which
        // takes 30 calls at speed 8, and squaring it makes the start gentle: half way gives 0.25.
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
    // Mode 0 uses the lens smoothed a second time, which softens its changes further.
    mtCam.setProjectionDistance(s.shotMode == 0 ? s.zoomNow : s.lensNow);
    // Must come before segmentApply, which sets shotFrame to 0 or 2 for the next call. In the
    // other order the cut would be overwritten before anything saw it.
    if (s.shotFrame == 0 || s.shotFrame == 2)
        s.shotFrame = 1;
    segmentApply();
    // Written last, so this call has worked throughout with the old speed and a change counts from
    // the next one.
    matchState.replaySpeed = s.shotSpeed;
}
