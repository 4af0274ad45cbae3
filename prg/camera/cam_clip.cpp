// Camera motion clips: the view set-up's clip placement and clip starts,
// the match camera's clip table with the load of its camera motion file,
// and the clips of the highlight shots.
#include "prg/camera/cam_match.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/heap.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "prg/camera/cam_view_local.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kLensHalfWidth = 320.0f;   // the lens: 320 / tan(half the field of view)
constexpr float kProjectionMin = 200.0f;
constexpr float kNoDistance = 10000.0f;
constexpr float kPitchPerRender = 5.0f;
constexpr uint32_t kSkipPlanes = 1, kSkipLens = 2, kSkipScale = 4;
constexpr uint32_t kPoseOnly = kSkipPlanes | kSkipLens | kSkipScale;
// The match camera's clip runs on through a shot of any length.
constexpr int32_t kMatchClipLoop = 1;

CamClipTable s_table;                // the match camera's own table
std::vector<uint8_t> s_file;         // the loaded camera motion file
uint8_t s_loadPending;             // a load asked for and not arrived
MotCamPlayer s_highlightPlayer;      // the highlight shots' clips

GdMatrix toGd(const MotMatrix &m)
{
    GdMatrix g;
    std::memcpy(g.m, m.m, sizeof g.m);
    return g;
}

void fileArrived(LoadCallbackRecord *rec)
{
    s_loadPending = 0;
    uint8_t *result = rec->result.get();
    char err[160];
    if (!result)
        std::fprintf(stderr, "camera motion file %#x: not read\n", unsigned(rec->fileId));
    else if (!camMatchClipsInstall(result, rec->resultSize, err, sizeof err))
        std::fprintf(stderr, "camera motion file %#x refused: %s\n", unsigned(rec->fileId), err);
    if (result)
        memFree(result);
}

}  // namespace

// ---------------------------------------------------------------------------
// The view set-up's clip calls.

void camApplyViewRecord(MotCamPlayer *player, const GdMatrix *m, float scale, float time, int32_t loop,
                        int32_t relative, uint32_t skip)
{
    if (!player || !player->clip)
        return;
    motCamClipSetTime(player, time);
    motCamClipAdvance(player, loop);
    if (!(skip & kSkipPlanes))
        camSetClipPlanes(player->nearZ, player->farZ);
    if (!(skip & kSkipLens)) {
        float d = kLensHalfWidth / std::tan(player->fov / 2.0f);
        camSetProjectionDistance(d < kProjectionMin ? kProjectionMin : d);
    }
    if (!(skip & kSkipScale))
        for (int i = 0; i < 4; i++)
            camView.viewScale[i] = player->viewScale[i];

    GdMatrix view = toGd(player->view), pose, turn;
    gfxMatrixRigidInverse(&pose, &view);
    gfxMatrixRotationY(&turn, kPi);
    gfxMatrixMultiply(&pose, &pose, &turn);
    if (m)
        gfxMatrixMultiply(&pose, &pose, m);
    for (int i = 0; i < 3; i++)
        pose.m[3][i] *= scale;

    float d = kNoDistance;
    if (relative) {
        camBuildViewMatrix();
        GdMatrix place;
        gfxMatrixRigidInverse(&place, &camView.view);
        gfxMatrixMultiply(&pose, &pose, &place);
        d = camGetDistance();
    }
    const float *t = pose.m[3], *f = pose.m[2];
    float eye[3] = {-kPitchPerRender * t[0], kPitchPerRender * t[1], kPitchPerRender * t[2]};
    camSetEye(eye[0], eye[1], eye[2]);
    camSetTarget(eye[0] + d * -f[0], eye[1] + d * f[1], eye[2] + d * f[2]);
    gfxMatrixRigidInverse(&camView.view, &pose);
    camCache = CAM_CACHE_MATRIX;
}

void camStartCameraMotion(MotCamPlayer *player, const CamClip *clip)
{
    motCamPlayerReset(player);
    player->rate = 0.0f;
    if (clip && clip->data)
        motCamClipAttach(player, clip->data, clip->size, 0);
}

float camClipLength(const CamClip *clip) { return clip && clip->data ? motCamClipLength(clip->data, clip->size) : 0.0f; }

// ---------------------------------------------------------------------------
// The match camera's clip table.

void camMatchResetClipTable()
{
    s_table = CamClipTable{};
    camMatch.clipTable = &s_table;
    camMatch.clipPlayer.clip = nullptr;
    s_highlightPlayer.clip = nullptr;
}

void camMatchSetClipTable(const CamClipTable *table) { camMatch.clipTable = table; }

const CamClip *camMatchMotionClip(int32_t n)
{
    const CamClipTable *t = camMatch.clipTable;
    if (!t || n < 0 || n >= CAM_CLIP_SLOTS || !t->clip[n].data)
        return nullptr;
    return &t->clip[n];
}

void camMatchStartMotion(int32_t clip)
{
    camStartCameraMotion(&camMatch.clipPlayer, camMatchMotionClip(clip));
    camMatch.clipTime = 0.0f;
}

// Asks for the camera motion file unless its clips are in the table or on
// their way; once in, it stays for the whole run.
void camMatchClipsLoad()
{
    if (s_loadPending || s_table.file)
        return;
    if (fsLoad(MOT_FILE_CAMERA, fileArrived, nullptr, 0))
        s_loadPending = 1;
}

int32_t camMatchClipsInstall(const uint8_t *data, uint32_t size, char *err, uint32_t errSize)
{
    if (!motCamSetCheck(data, size, err, errSize))
        return 0;
    // The players may hold clips of the file being replaced.
    camMatch.clipPlayer.clip = nullptr;
    s_highlightPlayer.clip = nullptr;
    s_file.assign(data, data + size);
    s_table = CamClipTable{};
    s_table.file = s_file.data();
    s_table.fileSize = size;
    for (uint32_t n = 0; n < uint32_t(CAM_CLIP_SLOTS); n++)
        motCamSetClip(s_file.data(), size, n, &s_table.clip[n].data, &s_table.clip[n].size);
    if (!camMatch.clipTable)
        camMatch.clipTable = &s_table;
    return 1;
}

// ---------------------------------------------------------------------------
// Highlight shots 17-19: the shot's clip placed at the fraction of its
// length, absolutely, pose only; its eye is what the shot camera takes.

int32_t camHighlightClipEye(uint8_t shot, float fraction, float out[3])
{
    if (shot < 17 || shot > 19)
        return 0;
    const CamClip *clip = camMatchMotionClip(CAM_CLIP_HIGHLIGHT_FIRST + int32_t(shot) - 17);
    if (!clip)
        return 0;
    if (s_highlightPlayer.clip != clip->data)
        camStartCameraMotion(&s_highlightPlayer, clip);
    camApplyViewRecord(&s_highlightPlayer, nullptr, 1.0f, fraction * camClipLength(clip), 0, 0, kPoseOnly);
    camGetEye(out);
    return 1;
}

// The match camera's frame step, last: the clip drives the view from the
// computed camera.
void camMatchClipStep()
{
    MatchCamera &m = camMatch;
    if (!(m.control & CAMF_CLIP_PLAY) || !(m.control & CAMF_MOVE_ACTIVE))
        return;
    camApplyViewRecord(&m.clipPlayer, nullptr, 1.0f, m.clipTime, kMatchClipLoop, 1, kPoseOnly);
    m.clipTime += motTimeStep;
}
