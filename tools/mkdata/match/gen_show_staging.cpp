// mkdata step for the ceremony show's staging file: the placement tables
// (where each cast slot stands, what it plays) and the camera script
// records of the shots, in the layout of prg/camera/show.h.  Our own,
// simple staging: the squad in a line on the centre of the pitch facing
// the low-z side, the presenters and the stage in front of it, and cameras
// on the low-z side framing the shown group.  A show of type 12 has its own
// staging of shots 4-11 (tables 9 and 10): the squad in an arc round the
// stage, the presenters closer in.
#include "tools/mkdata/mkdata.h"

#include <cstring>

#include "fs/loader.h"
#include "prg/camera/show.h"

namespace {

enum : int32_t { TABLES = RPL_SHOW_TABLES, IDLE_MOTION = 808, SHOW_MOTION_FIRST = 1434, SHOW_MOTIONS = 9 };
enum : uint16_t { FACING_CAMERA = 0x4000 };
constexpr float SPACING = 90.0f, ROW_Z = 0.0f, FRONT_Z = -260.0f, PROJ = 1402.5f;

struct Content {
    RplShowPlacement    placements[TABLES][RPL_SHOW_SLOTS];
    RplShowCameraScript scripts[RPL_SHOW_CAMERA_SCRIPTS];
};
Content s_content;

// The tables whose squad plays the shot's style set (the gestures of the
// ceremony's motion files, looped whole) while the trophy is shown.
const bool kSquadGestures[TABLES] = {false, false, false, false, true, true, false, false, false, true, true};

// Each table's routine for the squad's slots, and its slot-22 stage motion.
// (The random routine walks its actor off at speed 1664: the squad, which
// faces the camera, would walk into it.)
const uint32_t kSquadRoutine[TABLES] = {RPL_ROUTINE_WHOLE, RPL_ROUTINE_NONE, RPL_ROUTINE_LOOP_A, RPL_ROUTINE_WHOLE,
                                        RPL_ROUTINE_WHOLE, RPL_ROUTINE_WHOLE, RPL_ROUTINE_SHORT_1,
                                        RPL_ROUTINE_SHORT_2, RPL_ROUTINE_WHOLE, RPL_ROUTINE_TYPE12_WHOLE,
                                        RPL_ROUTINE_TYPE12_WHOLE};
constexpr float ARC_BEND = 0.0009f, TYPE12_PRESENTER_X = 200.0f, TYPE12_FRONT_Z = -200.0f;

bool type12(int32_t t) { return t == RPL_SHOW_TABLE_TYPE12_FEATURE || t == RPL_SHOW_TABLE_TYPE12_LATE; }

// The layout of cast slot s: the squad in a line centred on x 0 (slot 0,
// the captain's, in the middle), the presenters in front of it to either
// side, the extra actors in front of them.
RplShowPlacement slotPlacement(int32_t t, int32_t s)
{
    RplShowPlacement p{};
    p.motion = IDLE_MOTION;
    p.heading = FACING_CAMERA;
    if (s < 19) {
        int32_t k = s == 0 ? 0 : (s + 1) / 2 * ((s & 1) ? -1 : 1);
        p.x = float(k) * SPACING;
        p.z = ROW_Z + (s > 11 ? 120.0f : 0.0f);
        if (type12(t))   // the line bent back at its ends into an arc
            p.z += ARC_BEND * p.x * p.x;
        p.routine = kSquadRoutine[t];
        p.startFrame = uint16_t(s * 7 % 40);
        if (kSquadGestures[t])
            p.motion = uint16_t(SHOW_MOTION_FIRST + s % SHOW_MOTIONS);
    } else if (s < 22) {
        p.x = s == 19 ? -260.0f : 260.0f;
        p.z = FRONT_Z;
        p.heading = s == 19 ? 0x2000 : 0x6000;
        p.routine = RPL_ROUTINE_LOOP_A;
        if (type12(t)) {
            p.x = s == 19 ? -TYPE12_PRESENTER_X : TYPE12_PRESENTER_X;
            p.z = TYPE12_FRONT_Z;
            p.routine = RPL_ROUTINE_LOOP_B;
        }
    } else {
        p.x = float(s - 23) * 180.0f;
        p.z = FRONT_Z - 80.0f;
    }
    return p;
}

// A table's records go to the shown actors in slot order: record k takes
// the layout of the k-th slot its first shot shows.
const uint8_t kFirstShot[TABLES] = {0, 1, 2, 3, 4, 9, 12, 13, 14, 4, 9};

void placeTable(int32_t t)
{
    const uint8_t *shown = rplShowShotOf(kFirstShot[t])->shownList;
    int32_t k = 0;
    for (int32_t s = 0; s < RPL_SHOW_SLOTS; s++)
        if (shown[s * 2])
            s_content.placements[t][k++] = slotPlacement(t, s);
    for (; k < RPL_SHOW_SLOTS; k++)
        s_content.placements[t][k] = slotPlacement(t, k);
}

void putKey(CamKeyDef &k, const float eye[3], const float target[3], float time)
{
    for (int32_t a = 0; a < 3; a++) {
        k.eye[a] = int16_t(eye[a]);
        k.target[a] = int16_t(target[a]);
    }
    k.proj = PROJ;
    k.time = time;
}

// Script i: a slow move on the low-z side; the variant (i mod 3) slides
// left, right, or pulls back higher.
void script(int32_t i)
{
    RplShowCameraScript &c = s_content.scripts[i];
    c = RplShowCameraScript{};
    int32_t v = i % 3;
    float width = 900.0f + float(i % 7) * 120.0f;
    float dist = 4200.0f + float(i % 5) * 300.0f, height = 450.0f + float(v) * 300.0f;
    float slide = v == 1 ? -1.0f : 1.0f;
    for (int32_t k = 0; k < 4; k++) {
        float f = k == 0 ? 0.0f : k == 1 ? 0.5f : 1.0f;
        float eye[3] = {slide * width * (f - 0.5f), -height, ROW_Z - dist + f * (v == 2 ? -400.0f : 300.0f)};
        float target[3] = {slide * width * 0.3f * (f - 0.5f), -110.0f, ROW_Z};
        putKey(c.keys[k], eye, target, f);
    }
    c.shakeDecay = 0.31f;
}

MkBlock staging()
{
    for (int32_t t = 0; t < TABLES; t++)
        placeTable(t);
    for (int32_t i = 0; i < RPL_SHOW_CAMERA_SCRIPTS; i++)
        script(i);
    MkBlock block;
    block.bytes.resize(RPL_SHOW_STAGING_BYTES);
    std::memcpy(block.bytes.data(), s_content.placements, sizeof s_content.placements);
    std::memcpy(block.bytes.data() + RPL_SHOW_STAGING_SCRIPTS_AT, s_content.scripts, sizeof s_content.scripts);
    return block;
}

bool genShowStaging(MkOut &out)
{
    mkAddEntry(out, "0_TEXT.AFS", fsFileIndex(RPL_SHOW_FILE_STAGING), staging());
    return true;
}

}  // namespace

MKDATA_STEP("show staging", genShowStaging);
