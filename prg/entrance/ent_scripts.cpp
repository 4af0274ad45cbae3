// The entrance's camera shot scripts: read from their data file while the
// ceremony loads, checked whole, and looked up by shot number.  Without a
// good file every scripted shot falls back to the venue shot.
#include "prg/entrance/ent_files.h"
#include "prg/entrance/ent_work.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/heap.h"
#include "fs/loader.h"
#include "prg/camera/cam_match.h"

namespace {

// The group bounds: group g holds the shots below its bound.  Each group is
// a table of its own in the file's order.
const uint8_t kGroupBounds[] = {27, 30, 32, 56, 62, 68, 92, 113, 122, 125, 128, 131, 132};

struct ShotTables {
    CamKeyDef          keys[ENT_SHOT_ROWS][ENT_SHOT_KEYS];
    EntranceShotScript rows[ENT_SHOT_ROWS];
    bool               loaded;
};
ShotTables s_tables;

float f32At(const uint8_t *p)
{
    float v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool rowValid(const uint8_t *row)
{
    if (row[ENT_SHOT_FOCUS] >= ENT_SHOT_FOCUS_SLOTS)
        return false;
    bool last = false;
    for (uint32_t k = 0; k < ENT_SHOT_KEYS; k++) {
        float t = f32At(row + k * ENT_SHOT_KEY_BYTES + 16);
        if (!std::isfinite(t) || t < 0.0f || t > 1.0f || !std::isfinite(f32At(row + k * ENT_SHOT_KEY_BYTES + 12)))
            return false;
        last = last || t == 1.0f;
    }
    return last && std::isfinite(f32At(row + ENT_SHOT_SHAKE_AMP)) && std::isfinite(f32At(row + ENT_SHOT_SHAKE_DECAY));
}

void arrived(LoadCallbackRecord *rec)
{
    uint8_t *data = rec->result.get();
    if (!scnShotScriptsParse(data, data ? rec->resultSize : 0))
        std::fprintf(stderr, "entrance: shot script file %05x refused (%u bytes); the shots play the venue's\n",
                     unsigned(rec->fileId), unsigned(data ? rec->resultSize : 0));
    if (data)
        memFree(data);
}

}  // namespace

int32_t scnShotGroup(int32_t shot)
{
    for (int32_t g = 0; g < int32_t(sizeof kGroupBounds); g++)
        if (shot < kGroupBounds[g])
            return g;
    return -1;
}

bool scnShotScriptsParse(const uint8_t *data, uint32_t size)
{
    s_tables.loaded = false;
    if (!data || size != ENT_SHOT_FILE_BYTES)
        return false;
    for (uint32_t r = 0; r < ENT_SHOT_ROWS; r++)
        if (!rowValid(data + r * ENT_SHOT_ROW_BYTES))
            return false;
    for (uint32_t r = 0; r < ENT_SHOT_ROWS; r++) {
        const uint8_t *row = data + r * ENT_SHOT_ROW_BYTES;
        std::memcpy(s_tables.keys[r], row, sizeof s_tables.keys[r]);
        EntranceShotScript &s = s_tables.rows[r];
        s.keys = s_tables.keys[r];
        s.venueHide = row[ENT_SHOT_HIDE];
        s.moveFlags = row[ENT_SHOT_MOVE_FLAGS];
        s.focusSlot = row[ENT_SHOT_FOCUS];
        s.clip = row[ENT_SHOT_CLIP];
        s.shakeAmplitude = f32At(row + ENT_SHOT_SHAKE_AMP);
        s.shakeDecay = f32At(row + ENT_SHOT_SHAKE_DECAY);
        s.shakeMode = row[ENT_SHOT_SHAKE_MODE];
    }
    s_tables.loaded = true;
    return true;
}

void scnShotScriptsLoad()
{
    s_tables.loaded = false;
    fsLoad(ENT_FILE_SHOTS, arrived, nullptr, 0);
}

void scnShotScriptsRelease() { s_tables.loaded = false; }

const EntranceShotScript *scnShotScript(int32_t shot)
{
    if (!s_tables.loaded || shot < 0 || scnShotGroup(shot) < 0)
        return nullptr;
    return &s_tables.rows[shot];
}
