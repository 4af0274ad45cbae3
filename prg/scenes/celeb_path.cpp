// The celebration's motion geometry: where a motion's root lies at a frame,
// the root path of the formation and the frame steps that run an actor
// along it or aim him at a point of it; the remaining actor tests; and the
// setters of the go-to behaviour's fields.
#include "prg/scenes/phases.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"

// Our clips are laid out for the standard body: the model scale of every
// track kind is 1/8, so 8 x the scale leaves a root offset as it is.
static const float kClipModelScale = 0.125f;

// ---------------------------------------------------------------------------
// Actor tests.

int32_t phsCelebPreferredFoot(SceneActor *actor) { return int32_t(mtFlow.abilityWord(actor->player, 10) & 1); }

static uint32_t heightOf(const PlayerObject *p)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    return rec ? rec->heightCode >> 26 : 0;
}

uint32_t phsCelebHeightGap(SceneActor *a, SceneActor *b)
{
    int32_t d = int32_t(heightOf(a->player)) - int32_t(heightOf(b->player));
    return uint32_t(d < 0 ? -d : d);
}

int32_t phsCelebOffsetFromActorTest(SceneActor *actor, float a, float b, float out[2])
{
    const PlayerObject *p = actor->player;
    int32_t d = p->facing + 0x4000;
    int32_t A = int32_t(a * 10000.0f);
    if (p->motion->mirror)
        A = -A;
    int32_t B = int32_t(b * 10000.0f);
    int32_t sx = mtCosMul(d, A) + mtSinMul(-d, B);
    int32_t sz = mtCosMul(d, B) - mtSinMul(-d, A);
    out[0] = p->posX + float(sx / 100);
    out[1] = p->posZ + float(sz / 100);
    return sz < 0;
}

void phsCelebOffsetFromAnchor(SceneActor *actor, SceneActor *mirrorSource, float a, float b, float c, float out[2])
{
    (void)actor;
    const CelebState &st = phsRecords.celebState;
    phsCelebOffsetPoint(st.anchorX, st.anchorZ, st.anchorHeading, mirrorSource->player->motion->mirror, a, b, c,
                        out);
}

// ---------------------------------------------------------------------------
// Root points and the path.

void phsCelebRootAt(SceneActor *actor, uint16_t motionId, float frame, uint16_t heading, uint8_t mirror,
                    int32_t modelScale)
{
    const PlayerObject *p = actor->player;
    int32_t s = int32_t(frame * 0.5f);
    uint8_t kind = 0;
    int16_t a[3];
    phsCelebRootTrack(motionId, s, &kind, a);
    float v[3] = {float(a[0]), float(a[1]), float(a[2])};
    float rate = p->motion->rate;
    if (frame + 2.0f * rate < float(motFrameCount(motionId)) && int32_t((frame - rate) * 0.5f) == s) {
        int16_t b[3];
        phsCelebRootTrack(motionId, s + 1, &kind, b);
        int32_t whole = int32_t(frame);
        float w = ((frame - float(whole)) + float(whole & 1)) / 2.0f;
        for (int32_t i = 0; i < 3; i++)
            v[i] = (1.0f - w) * float(a[i]) + w * float(b[i]);
    }
    // The sample's x goes to the side the formation offsets' x goes
    // (phsCelebOffsetPoint), the opposite of the contact points' side
    // (motPlaceOffset): the root tracks and the formation presets are laid
    // out together, and the celebration measures one against the other.
    float off[3] = {mirror ? -v[0] : v[0], -v[1], -v[2]};
    // The actor's display transform: a turn about the vertical axis and his
    // place in model units (the scene's base matrix is the identity).  The
    // turn's sine and cosine come from the motion system's table, not libm,
    // so every machine gets the same bits.
    uint16_t angle = uint16_t(-(int32_t(heading) + 0x4000));
    float c = motCos16(angle), sn = motSin16(angle);
    float tx = -0.2f * p->posX, ty = -0.2f * p->posY, tz = 0.2f * p->posZ;
    float sx = -0.2f * off[0], sy = 0.2f * off[1], sz = 0.2f * off[2];
    if (modelScale) {
        float k = 8.0f * kClipModelScale;
        sx *= k, sy *= k, sz *= k;
    }
    float rx = c * sx + sn * sz + tx;
    float ry = sy + ty;
    float rz = -sn * sx + c * sz + tz;
    matchState.contactPointX = -5.0f * rx;
    matchState.contactPointY = -5.0f * ry;
    matchState.contactPointZ = 5.0f * rz;
}

// One movement step and its root point, the actor left where he was.
static void rootAfterStep(SceneActor *actor, float frame, uint16_t heading, int32_t modelScale)
{
    PlayerObject *p = actor->player;
    mtPlayerMoveStep(p);
    const MotionInstance *mi = p->motion.get();
    phsCelebRootAt(actor, mi->motionId, frame, heading, mi->mirror, modelScale);
    p->posX -= p->velX;
    p->posZ -= p->velZ;
}

uint32_t phsCelebPathBuild(SceneActor *actor)
{
    CelebPath &path = phsRecords.celebPath;
    uint32_t n = path.count < uint32_t(PHS_PATH_POINTS) ? path.count : uint32_t(PHS_PATH_POINTS);
    for (uint32_t i = 0; i < n; i++) {
        rootAfterStep(actor, float(2 * i), actor->player->facing, 0);
        path.pathX[i] = matchState.contactPointX;
        path.pathY[i] = matchState.contactPointY;
        path.pathZ[i] = matchState.contactPointZ;
    }
    return path.count;
}

void phsCelebPathFollow(SceneActor *actor, uint16_t heading, float frame, float frames, int32_t n)
{
    PlayerObject *p = actor->player;
    const CelebPath &path = phsRecords.celebPath;
    rootAfterStep(actor, frame, heading, 1);
    float rx = matchState.contactPointX, rz = matchState.contactPointZ;
    int32_t d = phsClipTravel(actor, p->motion->motionId, frames);
    // A clip that travels nothing is taken as one unit, not a division by 0.
    if (d < 1)
        d = 1;
    int32_t dist = int32_t(std::sqrt(mtDistSqF(rx, rz, path.pathX[n], path.pathZ[n])));
    p->topSpeed = int32_t(float(dist) * (gameSettings.speedDivisor / float(d)) * 256.0f);
    actor->work->pathHeading = uint16_t(mtAngleTo(rx, rz, path.pathX[n], path.pathZ[n]));
    // The update loop has already passed the actors before the main actor.
    if (p->id < matchState.kickerId) {
        mtPlayerMoveStep(p);
        phsMotionSteer(actor);
        motStepForward(p->motion.get());
    }
}

void phsCelebPathAim(SceneActor *actor, uint16_t heading, float frame, int32_t n, float stopDistance, float frames)
{
    PlayerObject *p = actor->player;
    const CelebPath &path = phsRecords.celebPath;
    matchState.sideDefending[p->team & 1] = 0;
    if (frames < 1.0f)
        frames = 1.0f;
    const MotionInstance *mi = p->motion.get();
    phsCelebRootAt(actor, mi->motionId, frame, heading, mi->mirror, 1);
    float rx = matchState.contactPointX, rz = matchState.contactPointZ;
    p->heading = uint16_t(mtAngleTo(rx, rz, path.pathX[n], path.pathZ[n]));
    float dist = float(int32_t(std::sqrt(mtDistSqF(rx, rz, path.pathX[n], path.pathZ[n]))));
    int32_t speed = 0;
    if (stopDistance < 0.0f)
        speed = int32_t((dist - stopDistance) * gameSettings.speedDivisor / float(n + 1));
    else if (dist >= stopDistance)
        speed = int32_t((dist - stopDistance) * gameSettings.speedDivisor / frames);
    p->topSpeed = int32_t(float(speed) * mi->rate);
}

// ---------------------------------------------------------------------------
// Go-to field setters.

void phsCelebMoveKindSet(SceneActor *actor, uint8_t k)
{
    SceneActorWork *w = actor->work;
    if (k == w->goMoveKind) {
        w->goPendingKind = 0;
        return;
    }
    if (w->goPhase != 0 && w->goPhase != 2) {
        // The behaviour takes the kind on its next pass through phase 2.
        w->goRepeat = 0;
        w->goPendingKind = k;
        return;
    }
    w->goMoveKind = k;
    w->goPendingKind = 0;
    uint16_t m = phsCelebPickMoveMotion(actor);
    if (m == w->goMoveMotion)
        return;
    w->goMoveMotion = m;
    if (w->goActionMotion == 0)
        return;
    if (w->goPhase == 4)
        w->goRepeat = 0;
    else
        w->goActionMotion = phsCelebPickAction(actor);
}

uint8_t phsCelebMoveKindUp(SceneActor *actor)
{
    static const uint8_t kNext[7] = {0, 2, 3, 4, 5, 6, 6};
    uint8_t k = actor->work->goMoveKind;
    uint8_t next = k <= 6 ? kNext[k] : 0;
    phsCelebMoveKindSet(actor, next);
    return next;
}

int32_t phsCelebActionSet(SceneActor *actor, int32_t m)
{
    SceneActorWork *w = actor->work;
    if (w->goPhase == 4) {
        w->goRepeat = 0;
        return 0;
    }
    if (m == -1) {
        w->goActionMotion = phsCelebPickAction(actor);
    } else if (m == 0) {
        w->goActionMotion = 0;
        w->goRepeat = 0;
    } else {
        w->goActionMotion = uint16_t(m);
    }
    return 1;
}

int32_t phsCelebStopMotionSet(SceneActor *actor, int32_t m)
{
    SceneActorWork *w = actor->work;
    if (w->goPhase == 5)
        return 0;
    w->goStopMotion = m == -1 ? phsCelebPickStopMotion(actor) : uint16_t(m);
    return 1;
}

void phsCelebFlagBitSet(SceneActor *actor, uint32_t bit, int32_t on)
{
    SceneActorWork *w = actor->work;
    if (on)
        w->goFlags |= bit;
    else
        w->goFlags &= ~bit;
    if (w->goFlags & 0x20) {
        if (w->goPhase != 5)
            w->goStopMotion = phsCelebPickStopMotion(actor);
        w->goRepeat = 0;
    }
}

void phsCelebBehaviourSet(SceneActor *actor, uint8_t kind, int32_t action, uint8_t repeat, int32_t stop,
                          uint32_t flags)
{
    SceneActorWork *w = actor->work;
    // Only the go-to words: the cue motion after them belongs to the foul
    // scene, which may still read it.
    size_t from = offsetof(SceneActorWork, goFlags), to = offsetof(SceneActorWork, cueMotion);
    std::memset(reinterpret_cast<uint8_t *>(w) + from, 0, to - from);
    w->goFlags = flags;
    w->goMirror = actor->player->motion->mirror;
    phsCelebMoveKindSet(actor, kind);
    phsCelebActionSet(actor, action);
    phsCelebStopMotionSet(actor, stop);
    w->goRepeat = repeat;
    actor->player->moveStep = kind == 1 ? 128 : 135;
}
