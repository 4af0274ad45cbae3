// The view set-up's frame step: the view and view-projection matrices, the
// committed copy that the frame's drawing reads, the renderer's settings,
// the model near limit and the projection of pitch points to the screen.
#include <cstring>

#include "gfx/gfx.h"
#include "prg/camera/cam_render.h"
#include "prg/camera/cam_view.h"
#include "prg/camera/cam_view_local.h"

// Turns the live camera record into matrices once a frame and publishes a copy for drawing.
// camFrameUpdate corrects the view, builds view and view-projection, copies the record into one of
// two alternating slots and passes that copy to the renderer. Nothing is published until
// camResetCommittedViews has switched committing on, and until the first commit the camView
// readers return zeros. camProjectToScreen is the exception among the readers: it uses the matrix
// of the last build rather than the committed copy.
uint32_t camDepthResend;

namespace {

// Render space: one render unit is five pitch units, x mirrored.
constexpr float kToRender = 0.2f;
constexpr float kScreenOffset = 2048.0f;
constexpr float kVirtualWidth = 512.0f;

// The margin of the model near limit by the committed pitch.
constexpr float kMarginLevel = 40.0f;
constexpr float kMarginDown = 0.63661977f;   // 2 / pi: 0 straight down
constexpr float kMarginUp = 1.2732395f;      // 4 / pi
constexpr float kMarginUpSpan = 50.0f;
constexpr float kMarginSteep = 90.0f;
constexpr float kQuarterPi = 0.7853982f;

GdMatrix s_viewProj;
CommittedView s_committed[2];
uint32_t s_committedIndex;
const CommittedView *s_latest;
uint32_t s_committing;
// Refreshed by each commit and not cleared by camResetCommittedViews, so it keeps its last value
// across a reset.
float s_nearLimit;
const CommittedView s_none{};

const CommittedView &latest() { return s_latest ? *s_latest : s_none; }

// Pitch is positive looking up. The margin is 20 at -pi / 4, 40 when level, 65 at pi / 8 and 90
// from pi / 4 on, without a jump where the pieces meet.
float nearMargin(float p)
{
    if (p < 0.0f)
        return kMarginLevel * (1.0f + p * kMarginDown);
    if (p < kQuarterPi)
        return kMarginLevel + kMarginUpSpan * (p * kMarginUp);
    return kMarginSteep;
}

}  // namespace

void camBuildViewMatrix()
{
    // A supplied matrix is already in camView.view and is used as it stands, so the record's roll
    // is not applied to it.
    if (camCache & CAM_CACHE_MATRIX)
        return;
    camUpdateDirection();
    const ViewState &v = camView;
    GfxVec3 eye{-kToRender * v.eye.x, kToRender * v.eye.y, kToRender * v.eye.z};
    // The direction needs the same x mirroring as the eye, but not the 0.2 scale, which is equal
    // on all axes and leaves the heading unchanged.
    GfxVec3 dir{-v.direction.x, v.direction.y, v.direction.z};
    GfxVec3 up{0.0f, 1.0f, 0.0f};
    GdMatrix look, roll;
    gfxLookAtDir(&look, &eye, &dir, &up);
    gfxMatrixRotationZ(&roll, v.roll);
    // Row vectors multiply from the left, so the roll comes after the look matrix and turns the
    // picture about the viewing axis.
    gfxMatrixMultiply(&camView.view, &look, &roll);
}

void camBuildViewProjection()
{
    camBuildViewMatrix();
    int32_t w = 512, h = 448, atFar = 1, atNear = 65535;
    camRender.screenSize(&w, &h);
    camRender.depthRange(&atFar, &atNear);
    float fw = float(w), fh = float(h);
    float kx = fw / kVirtualWidth;
    // Corrects for pixels that are not square on a 4:3 picture: 640 x 480 gives 1.25 for both
    // factors, while 512 x 448 gives kx 1 and ky about 1.167.
    float ky = (fh * 640.0f / (fw * 480.0f)) * (fw / kVirtualWidth);
    GdMatrix proj;
    gfxBuildProjection(&proj, camView.projectionDistance, kx, ky, kScreenOffset, kScreenOffset, float(atFar),
                       float(atNear), camView.nearClip, camView.farClip);
    GdMatrix scale{};
    // The first three scale components must not be zero; camResetView starts them at 1, so it has
    // to run before the first build.
    scale.m[0][0] = 1.0f / camView.viewScale[0];
    scale.m[1][1] = 1.0f / camView.viewScale[1];
    scale.m[2][2] = 1.0f / camView.viewScale[2];
    scale.m[3][3] = 1.0f;
    GdMatrix scaled;
    gfxMatrixMultiply(&scaled, &scale, &proj);
    gfxMatrixMultiply(&s_viewProj, &camView.view, &scaled);
}

void camCommitView()
{
    if (!s_committing || !s_latest)
        return;
    const CommittedView &c = *s_latest;
    camRender.setNearClip(c.nearClip);
    camRender.setFarClip(c.farClip);
    camRender.setProjectionDistance(c.projectionDistance);
    camRender.setViewScale(c.viewScale);
    camRender.setViewMatrix(&c.view);
    // For example, a level view with near clip 50 and projection distance 1430 gives (50 + 40) /
    // 1430, about 0.063.
    s_nearLimit = (c.nearClip + nearMargin(c.pitch)) / c.projectionDistance;
}

void camFrameUpdate()
{
    camUpdateView();
    camBuildViewProjection();
    if (s_committing) {
        // Switching slots before writing leaves the previous frame's copy intact for anything
        // still holding a pointer to it.
        s_committedIndex ^= 1u;
        s_committed[s_committedIndex] = camView;
        s_latest = &s_committed[s_committedIndex];
    }
    camCommitView();
}

void camResetCommittedViews()
{
    std::memset(s_committed, 0, sizeof s_committed);
    s_committedIndex = 0;
    s_latest = nullptr;
    s_committing = 1;
}

// All input is read before out is written, so out and point may be the same array. The point must
// not give a w of zero.
float camTransformPoint(float out[3], const float point[3], const GdMatrix *m)
{
    const float v[4] = {point[0], point[1], point[2], 1.0f};
    float r[4];
    gfxVec4Transform(r, v, m);
    out[0] = r[0] / r[3];
    out[1] = r[1] / r[3];
    out[2] = r[2] / r[3];
    return r[3];
}

void camProjectToScreen(float out[3], const float pitchPoint[3])
{
    const float q[3] = {-kToRender * pitchPoint[0], kToRender * pitchPoint[1], kToRender * pitchPoint[2]};
    camTransformPoint(out, q, &s_viewProj);
    // Takes off the offset that camBuildViewProjection put into the projection, so both must use
    // the same constant: a projected x of 2148 becomes 100.
    out[0] -= kScreenOffset;
    out[1] -= kScreenOffset;
}

void camViewMatrix(GdMatrix *out) { *out = latest().view; }
float camViewProjDistance() { return latest().projectionDistance; }
void camViewEye(float out[3])
{
    out[0] = latest().eye.x;
    out[1] = latest().eye.y;
    out[2] = latest().eye.z;
}
float camViewEyeX() { return latest().eye.x; }
float camViewEyeY() { return latest().eye.y; }
float camViewEyeZ() { return latest().eye.z; }
float camViewTargetX() { return latest().target.x; }
float camViewTargetZ() { return latest().target.z; }
void camViewDir(float out[3])
{
    out[0] = latest().direction.x;
    out[1] = latest().direction.y;
    out[2] = latest().direction.z;
}
float camViewDirX() { return latest().direction.x; }
float camViewDirZ() { return latest().direction.z; }
float camViewPitch() { return latest().pitch; }
float camViewYaw() { return latest().yaw; }
float camGetModelNearLimit() { return s_nearLimit; }

const GdMatrix *camViewProjection() { return &s_viewProj; }
const CommittedView *camCommittedLatest() { return s_latest; }
