// The replay demo player's attract playlists and its default services:
// the loader and heap area 12 for the clips, the rest left quiet until the
// game fills its model and scene entries.
#include "prg/camera/demo_player.h"

#include <cstring>

#include "core/heap.h"
#include "fs/loader.h"

namespace {

enum : int32_t { CLIP_AREA = 12, GROUPS = 8 };

// Clip groups in the order the playlists take them.
const uint8_t kGroupOrder[GROUPS] = {0, 1, 6, 2, 3, 7, 4, 5};
// The actor the last clip of groups 0-5 follows with an actor-cycle shot.
const uint8_t kLastClipActor[6] = {11, 22, 6, 20, 9, 18};
enum : uint8_t { ACTOR_CYCLE_SHOT = 4 };

struct AttractTables {
    ReplayDemoClip clips[GROUPS][RPL_DEMO_CLIPS_PER_LIST];
    ReplayDemoPlaylist lists[GROUPS];
};

const AttractTables &attractTables()
{
    static const AttractTables t = [] {
        AttractTables a{};
        for (int32_t g = 0; g < GROUPS; g++) {
            for (int32_t c = 0; c < RPL_DEMO_CLIPS_PER_LIST; c++)
                a.clips[g][c].fileId = RPL_DEMO_FIRST_CLIP + uint32_t(RPL_DEMO_CLIPS_PER_LIST * g + c);
            if (g < 6) {
                ReplayDemoClip &last = a.clips[g][RPL_DEMO_CLIPS_PER_LIST - 1];
                last.eyeActor = ACTOR_CYCLE_SHOT;
                last.targetActor = kLastClipActor[g];
            }
            a.lists[g] = ReplayDemoPlaylist{a.clips[g], uint8_t(RPL_DEMO_CLIPS_PER_LIST), 0};
        }
        return a;
    }();
    return t;
}

// The completion: a clip arrives whole or not at all.
void clipArrived(LoadCallbackRecord *rec)
{
    uint8_t *buffer;
    std::memcpy(&buffer, rec->data, sizeof buffer);
    uint8_t *result = rec->result.get();
    uint32_t bytes = result && rec->resultSize <= RPL_DEMO_BUFFER_BYTES ? rec->resultSize : 0;
    if (bytes)
        std::memcpy(buffer, result, bytes);
    if (result)
        memFree(result);
    rplDemoClipLoaded(bytes);
}

int32_t clipQueue(uint32_t fileId, uint8_t *buffer, uint32_t)
{
    LoadOptions o{};
    o.fileArea = o.resultArea = CLIP_AREA;
    return fsLoadEx(fileId, clipArrived, &buffer, sizeof buffer, &o);
}

uint8_t *bufferAlloc(uint32_t bytes) { return static_cast<uint8_t *>(memAllocIn(CLIP_AREA, bytes)); }
void bufferFree(uint8_t *buffer)
{
    if (buffer)
        memFree(buffer);
}
void quietOnOff(int32_t) {}
void quiet() {}
void quietStyleSet(uint16_t) {}
bool noBone(int32_t, int32_t, float *) { return false; }
void quietFade(int32_t, int32_t, int32_t) {}

const RplDemoServices kDefaults = {
    clipQueue, fsLoadAllIdle, bufferAlloc, bufferFree, quietOnOff, quiet, quietOnOff,
    quietStyleSet, noBone, quiet, quiet, quietFade,
};

}  // namespace

RplDemoServices rplDemoServices = kDefaults;

void rplDemoServicesSet(const RplDemoServices *svc) { rplDemoServices = svc ? *svc : kDefaults; }

const ReplayDemoPlaylist *rplDemoAttractPlaylist(int32_t n)
{
    return &attractTables().lists[kGroupOrder[uint32_t(n) % GROUPS]];
}
