// The entrance's camera shots: the shot kind table (first shot, variant
// count, mirror; the home side takes the even kind of a pair, the away
// side the odd, mirrored one), the choice of a shot, and the per-frame run
// of scripted and preset shots on the match camera.
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_pending.h"
#include "prg/entrance/ent_work.h"

#include "core/random.h"
#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_view.h"
#include "prg/match/core/records.h"
#include "prg/match/present/camera.h"

namespace {

// Picks a camera shot for a cut and plays it. scnShotChoose turns a shot kind into a shot number
// and leaves the mirror and near clip in entWork.shot, where the set-up of a scripted shot reads
// them. When step is 1, scnShotRun sets the shot up by its mode and moves step on, so that this
// happens once; on every call it then updates the camera.
enum : int32_t { SHOT_KINDS = 66, SHOTS = 132, KEYS = 4, VENUE_SHOT_EXTRA = 16 };
constexpr float FAR_CLIP = 16000.0f;

struct ShotKind {
    int16_t first, count, mirror;
};

// Each count is at least 1, which the modulo in scnShotChoose needs, and the last variant stays
// below SHOTS. Kinds 22 and 23 both play shots 71 to 73, the second mirrored; in the pairs 40/41,
// 42/43 and 62/63 the even kind is the mirrored one.
const ShotKind kKinds[SHOT_KINDS] = {
    {0, 3, 0},    {3, 3, 0},    {6, 3, 0},    {9, 3, 0},    {12, 3, 0},   {15, 3, 0},   {18, 3, 0},
    {24, 3, 0},   {28, 1, 0},   {30, 2, 0},
    {32, 3, 0},   {35, 3, 0},   {38, 3, 0},   {41, 3, 0},   {44, 3, 0},   {47, 3, 0},   {50, 3, 0},
    {53, 3, 0},   {56, 3, 0},   {59, 3, 0},   {62, 3, 0},   {65, 3, 0},
    {71, 3, 0},   {71, 3, 6},   {74, 3, 0},   {74, 3, 6},   {77, 3, 0},   {77, 3, 6},   {80, 3, 0},
    {80, 3, 6},   {83, 3, 0},   {83, 3, 6},   {83, 3, 0},   {83, 3, 6},   {68, 3, 0},   {68, 3, 6},
    {86, 3, 0},   {86, 3, 6},   {89, 3, 0},   {89, 3, 6},   {92, 3, 6},   {92, 3, 0},   {110, 3, 6},
    {110, 3, 0},  {95, 3, 0},   {95, 3, 6},   {98, 3, 0},   {98, 3, 6},   {101, 3, 0},  {101, 3, 6},
    {104, 3, 0},  {104, 3, 6},  {107, 3, 0},  {107, 3, 6},  {107, 3, 0},  {107, 3, 6},  {113, 3, 0},
    {113, 3, 6},  {116, 3, 0},  {116, 3, 6},  {119, 3, 0},  {119, 3, 6},  {122, 3, 6},  {122, 3, 0},
    {125, 3, 0},  {128, 1, 0},
};

bool nearClip12(int16_t kind) { return kind <= 7 || (kind >= 22 && kind <= 53); }

// A scripted shot with no script row plays the venue shot of camera mode
// 24 for the cut instead.
void venueShot()
{
    mtCameraModeSet(MT_CAM_MODE_INTRO_VENUE);
    camMatchSetIntroShotTime(entWork.cutSeconds + VENUE_SHOT_EXTRA);
}

void scripted(EntranceShot &s)
{
    // A number of SHOTS or more starts nothing: the camera keeps its present mode. A negative one
    // goes on to the venue shot below.
    if (s.shot >= SHOTS) {
        s.shot = -1;
        return;
    }
    const EntranceShotScript *row = s.shot >= 0 ? scnShotScript(s.shot) : nullptr;
    if (!row) {
        venueShot();
        return;
    }
    mtCameraModeSet(MT_CAM_MODE_PRE_MATCH);
    camMatchSetRange(0.0f);
    uint8_t hide = row->venueHide;
    // A mirrored shot swaps bits 0x4 and 0x8, so 0x5 becomes 0x9. The xor needs exactly one of
    // them set; with both set it would clear them.
    bool one = ((hide & 0x4) != 0) != ((hide & 0x8) != 0);
    if (one && s.mirror == 6)
        hide = uint8_t(hide ^ 0xc);
    s.venueHide = hide;
    camMatchSetStateByte(row->moveFlags);
    if (row->moveFlags)
        camMatchSetFocus(entWork.place.slots[row->focusSlot % 22]);
    // Half rate gets half the frames, rounded down: 301 becomes 150.
    int32_t frames = (entWork.flags & ENT_F_HALF_RATE) ? s.frames / 2 : s.frames;
    camMatchScript(row->moveFlags, KEYS - 1, row->keys, s.mirror, frames);
    camSetControlFlagsByte(uint8_t(s.controlFlags));
    camMatchShakeEx(row->shakeAmplitude, row->shakeDecay, row->shakeMode);
    camSetClipPlay(row->clip ? 1 : 0);
    mtVenueHideMaskSet(hide);
    camSetClipPlanes(float(s.nearClip), FAR_CLIP);
}

void preset(EntranceShot &s)
{
    mtCameraModeSet(MT_CAM_MODE_PRE_MATCH);
    camSetClipPlay(0);
    camMatchShake(0.0f);
    camMatchSetFocus(s.presetFocus);
    camMatchStartPreset(s.preset);
    float range = s.presetFocus == 0 ? 600.0f + float(sysRandomBelow(400)) : 700.0f + float(sysRandomBelow(100));
    camMatchSetRange(range);
    camMatchChannel1(0.2f, 0.7f, 0.5f);
    camMatchChannel2(0.3f, 0.7f, 0.5f);
    camMatchChannel3(0.5f, 1.0f, 5000.0f);
}

}  // namespace

int16_t scnShotKindFirst(int16_t kind)
{
    return kind >= 0 && kind < SHOT_KINDS ? kKinds[kind].first : -1;
}

int16_t scnShotChoose(int16_t kind)
{
    EntranceShot &s = entWork.shot;
    if (kind < 0 || kind >= SHOT_KINDS)
        return s.shot;
    const ShotKind &k = kKinds[kind];
    uint32_t variant;
    // 255 asks for a random draw. A forced variant is wrapped to the kind's count and stored back,
    // so 5 with three variants becomes 2 for later choices too.
    if (s.forcedVariant != 255) {
        variant = uint32_t(s.forcedVariant) % uint32_t(k.count);
        s.forcedVariant = uint8_t(variant);
    } else {
        variant = uint32_t(sysRandomBelow(1000)) % uint32_t(k.count);
    }
    s.variant = uint8_t(variant);
    s.mirror = uint8_t(k.mirror);
    s.nearClip = nearClip12(kind) ? 12 : 50;
    // The number is only returned; the shot field itself is left for the caller to set.
    return int16_t(k.first + int16_t(variant));
}

void scnShotRun()
{
    EntranceShot &s = entWork.shot;
    if (s.step == 1 && s.mode == 1) {
        scripted(s);
        s.step++;
    } else if (s.step == 1 && s.mode == 2) {
        preset(s);
        s.step++;
    }
    // Tested after the set-up, because a scripted shot without a row has just switched to the
    // venue mode, which camUpdate runs.
    if (camState.mode == MT_CAM_MODE_PRE_MATCH)
        s.cameraResult = camMatchUpdate();
    else
        camUpdate();
}
