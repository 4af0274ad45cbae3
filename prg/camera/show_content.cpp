// The ceremony show's staging: the placement tables and the camera script
// records of the shots, read from the data set's staging file (made by
// tools/mkdata) and checked whole before the show takes them.  The file
// stays in memory once taken: it is small and every show reads it.
#include "prg/camera/show.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/heap.h"
#include "fs/loader.h"

namespace {

struct Staging {
    RplShowPlacement    placements[RPL_SHOW_TABLES][RPL_SHOW_SLOTS];
    RplShowCameraScript scripts[RPL_SHOW_CAMERA_SCRIPTS];
};
static_assert(sizeof(Staging) == RPL_SHOW_STAGING_BYTES);

Staging s_staging;
bool    s_loaded;
uint8_t s_request;   // 0 not asked, 1 asked, 2 arrived or refused

bool finite(float v) { return std::isfinite(v); }

bool placementValid(const RplShowPlacement &p)
{
    return finite(p.x) && finite(p.z) && finite(p.rate) && p.routine < RPL_ROUTINE_COUNT;
}

// The match camera's script stops at its key with time 1.0: a script
// without one would never end its shot.
bool scriptValid(const RplShowCameraScript &c)
{
    if (c.castSlot >= RPL_SHOW_SLOTS || !finite(c.shakeAmplitude) || !finite(c.shakeDecay))
        return false;
    bool last = false;
    for (const CamKeyDef &k : c.keys) {
        if (!finite(k.proj) || !finite(k.time) || k.time < 0.0f || k.time > 1.0f)
            return false;
        last = last || k.time == 1.0f;
    }
    return last;
}

void arrived(LoadCallbackRecord *rec)
{
    uint8_t *data = rec->result.get();
    uint32_t size = data ? rec->resultSize : 0;
    if (!rplShowStagingParse(data, size))
        std::fprintf(stderr, "show: staging file %05x refused (%u bytes, %u expected); no ceremony is staged\n",
                     unsigned(rec->fileId), unsigned(size), unsigned(RPL_SHOW_STAGING_BYTES));
    if (data)
        memFree(data);
    s_request = 2;
}

}  // namespace

bool rplShowStagingParse(const uint8_t *data, uint32_t size)
{
    if (!data || size != RPL_SHOW_STAGING_BYTES)
        return false;
    Staging in;
    std::memcpy(&in, data, sizeof in);
    for (const auto &table : in.placements)
        for (const RplShowPlacement &p : table)
            if (!placementValid(p))
                return false;
    for (const RplShowCameraScript &c : in.scripts)
        if (!scriptValid(c))
            return false;
    s_staging = in;
    s_loaded = true;
    return true;
}

int32_t rplShowStagingLoad()
{
    if (s_loaded)
        return 1;
    if (s_request == 0 && fsLoad(RPL_SHOW_FILE_STAGING, arrived, nullptr, 0))
        s_request = 1;
    // A refused file stays refused: the data set does not change while the
    // game runs.
    return s_request == 2 ? 1 : 0;
}

bool rplShowStagingLoaded() { return s_loaded; }

const RplShowPlacement *rplShowPlacementTable(int32_t table)
{
    if (!s_loaded || table < 0 || table >= RPL_SHOW_TABLES)
        return nullptr;
    return s_staging.placements[table];
}

const RplShowCameraScript *rplShowCameraScript(int32_t index)
{
    if (!s_loaded || index < 0 || index >= RPL_SHOW_CAMERA_SCRIPTS)
        return nullptr;
    return &s_staging.scripts[index];
}
