// Loading of the model content and the venue data.
#include "prg/model/mdl_load.h"

#include <cstring>
#include <vector>

#include "prg/model/mdl_draw.h"
#include "prg/model/mdl_image.h"
#include "prg/scene/scene.h"
#include "fs/loader.h"

namespace {

struct Slot {
    uint32_t fileId;
    std::vector<uint8_t> bytes;   // our copy (images must outlive the load area)
    uint8_t pending, arrived;
};

Slot s_slots[] = {
    {SCN_VENUE_FILE, {}, 0, 0}, {MDL_FILE_PLAYER, {}, 0, 0}, {MDL_FILE_BALL, {}, 0, 0},
    {MDL_FILE_SHADOW, {}, 0, 0},
};
uint32_t s_refused;

Slot *slotOf(uint32_t fileId)
{
    for (Slot &s : s_slots)
        if (s.fileId == fileId)
            return &s;
    return nullptr;
}

uint32_t size(const Slot *s) { return static_cast<uint32_t>(s->bytes.size()); }

// Installs what has arrived; a refused image leaves its models undrawn.
bool install(Slot *s)
{
    switch (s->fileId) {
    case SCN_VENUE_FILE:
        return objVenueInstall(s->bytes.data(), size(s)) == SCN_OK;
    case MDL_FILE_PLAYER:
        return mdlDrawSetPlayerImage(s->bytes.data(), size(s)) == 0;
    default: {
        // The ball waits for its shadow and the other way round.
        Slot *ball = slotOf(MDL_FILE_BALL), *shadow = slotOf(MDL_FILE_SHADOW);
        if (!ball->arrived || !shadow->arrived)
            return true;
        return mdlDrawSetBallImages(ball->bytes.data(), size(ball), shadow->bytes.data(), size(shadow)) == 0;
    }
    }
}

}  // namespace

void mdlContentArrived(LoadCallbackRecord *rec)
{
    Slot *s = slotOf(rec->fileId);
    if (!s)
        return;
    const uint8_t *p = rec->result.get();
    s->bytes.assign(p, p ? p + rec->resultSize : p);
    s->pending = 0;
    s->arrived = 1;
    if (!install(s))
        s_refused++;
}

int32_t mdlLoadDefaults()
{
    for (Slot &s : s_slots) {
        if (s.pending || s.arrived)
            continue;
        if (!fsLoad(s.fileId, mdlContentArrived, nullptr, 0))
            return 0;
        s.pending = 1;
    }
    return 1;
}

int32_t mdlLoadDefaultsDone()
{
    for (const Slot &s : s_slots)
        if (s.pending)
            return 0;
    return 1;
}

uint32_t mdlLoadRefused() { return s_refused; }
