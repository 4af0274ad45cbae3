// Model textures: each player's 64 x 64 atlas of kit, skin, hair and face,
// composed in memory, registered with the texture registry and shared by
// every model with the same colours.
//
// Faces and heads have no textures of their own in our content: the face
// and the hair are regions of the player's atlas, so acquiring the face,
// head or team texture takes the same atlas.
#include <cstring>
#include <vector>

#include "prg/model/mdl_local.h"
#include "prg/model/mdl_mesh.h"
#include "prg/model/mdl_tex.h"
#include "fs/loader.h"
#include "gfx/tex.h"
#include "prg/motion/actor.h"

namespace {

// An entry is free when refs is 0; its key is left stale then. The Texture handed to the registry
// is the start of store, so store must not be resized or cleared between TexAdd and gfxTexRelease.
struct KitEntry {
    MdlKitColours key;
    uint32_t refs;
    uint32_t number;
    std::vector<uint64_t> store;   // the image: header and pixels
};

KitEntry s_kits[MDL_OBJECT_COUNT];
// Parallel to mdlSys.objects, as is s_ownAtlas. Each slot stands for at most one reference in
// s_kits.
int8_t   s_modelKit[MDL_OBJECT_COUNT];      // kit entry of each model, -1 none
uint32_t s_ownAtlas[MDL_OBJECT_COUNT];      // a model's own atlas, 0 none

// Atlases made for the caller (a presenter's own textures).
enum : int32_t { OWN_ATLASES = 4 };
struct OwnAtlas {
    uint32_t number;
    std::vector<uint64_t> store;
};
OwnAtlas s_own[OWN_ATLASES];
uint8_t  s_inited;
void (*s_source)(const ModelObject *, MdlKitColours *);

// Static storage starts as zeros, which in s_modelKit would mean that every model holds entry 0.
// Functions that read s_modelKit call this first to set the bytes to -1.
void initOnce()
{
    if (s_inited)
        return;
    std::memset(s_modelKit, -1, sizeof s_modelKit);
    s_inited = 1;
}

// The index comes from the pointer's place in mdlSys.objects. An index outside the array gives -1,
// which callers treat like a null model.
int32_t slotOf(const ModelObject *m)
{
    int32_t s = static_cast<int32_t>(m - mdlSys.objects);
    return s >= 0 && s < static_cast<int32_t>(MDL_OBJECT_COUNT) ? s : -1;
}

void setRgb(uint8_t *d, uint8_t r, uint8_t g, uint8_t b)
{
    d[0] = r, d[1] = g, d[2] = b;
}

}  // namespace

// Without kit records: team 0 plays in red and white, team 1 in blue and
// white, goalkeepers in green or yellow, the referee in black.  A presenter
// wears a suit of its look's colour over a white shirt, with dark shoes.
void mdlKitColoursDefault(const ModelObject *m, MdlKitColours *c)
{
    // Any team other than 1 gets team 0's colours. The kind is tested before the team, so an
    // outfield colour is reached only when no special kind matches.
    bool t1 = m->look.team == 1;
    if (m->kind == MDL_KIND_PRESENTER) {
        const uint8_t *suit = m->look.colour;
        setRgb(c->shirt, suit[0], suit[1], suit[2]), setRgb(c->trim, 240, 240, 236);
        setRgb(c->shorts, suit[0], suit[1], suit[2]), setRgb(c->socks, 24, 22, 22);
    } else if (m->kind == MDL_KIND_ACTOR0) {
        setRgb(c->shirt, 22, 22, 24), setRgb(c->trim, 60, 60, 64);
        setRgb(c->shorts, 22, 22, 24), setRgb(c->socks, 22, 22, 24);
    } else if (m->kind == MDL_KIND_KEEPER) {
        if (t1)
            setRgb(c->shirt, 236, 210, 40), setRgb(c->trim, 30, 30, 30);
        else
            setRgb(c->shirt, 40, 170, 70), setRgb(c->trim, 240, 240, 240);
        setRgb(c->shorts, 30, 30, 30), setRgb(c->socks, 30, 30, 30);
    } else if (t1) {
        setRgb(c->shirt, 30, 70, 190), setRgb(c->trim, 245, 245, 245);
        setRgb(c->shorts, 245, 245, 245), setRgb(c->socks, 30, 70, 190);
    } else {
        setRgb(c->shirt, 200, 30, 36), setRgb(c->trim, 245, 245, 245);
        setRgb(c->shorts, 245, 245, 245), setRgb(c->socks, 200, 30, 36);
    }
    // The mask keeps shades in 0 to 15, so a look value of 18 becomes shade 2.
    c->skinShade = m->look.shades[0] & 15;
    c->hairShade = m->look.shades[1] & 15;
}

namespace {

// Compares raw bytes, so keys must come from mdlKitColoursOf, which zeroes the whole struct before
// filling it.
bool sameKey(const MdlKitColours &a, const MdlKitColours &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Returns an entry for key with no reference taken: a new one comes back with refs 0 and still
// counts as free until the caller raises refs. Returns -1 when no entry is free or the image can't
// be created.
int32_t findOrBuild(const MdlKitColours &key)
{
    int32_t freeSlot = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(MDL_OBJECT_COUNT); i++) {
        // refs is tested first because a released entry keeps its old key but has no image any
        // more.
        if (s_kits[i].refs && sameKey(s_kits[i].key, key))
            return i;
        if (!s_kits[i].refs && freeSlot < 0)
            freeSlot = i;
    }
    if (freeSlot < 0)
        return -1;
    KitEntry &e = s_kits[freeSlot];
    uint32_t bytes = gfxTexImageSize(TEX_TYPE_32, MDL_KIT_SIZE, MDL_KIT_SIZE);
    // Rounds the byte count up to whole 64-bit words and adds two spare ones: 100 bytes would give
    // 13 + 2 = 15 words.
    e.store.assign((bytes + 7) / 8 + 2, 0);
    e.number = MDL_KIT_TEXTURE_FIRST + static_cast<uint32_t>(freeSlot);
    Texture *t = gfxTexImageCreate(e.store.data(), e.number, TEX_TYPE_32, MDL_KIT_SIZE, MDL_KIT_SIZE);
    if (!t)
        return -1;
    std::vector<uint8_t> rgba(MDL_KIT_SIZE * MDL_KIT_SIZE * 4);
    mdlKitAtlas(key, rgba.data());
    // The image format keeps alpha as 0-128.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 128;
    std::memcpy(gfxTexImageData(t), rgba.data(), rgba.size());
    e.key = key;
    e.refs = 0;
    TexAdd(t);
    return freeSlot;
}

void dropEntry(int32_t k)
{
    KitEntry &e = s_kits[k];
    // Going from 2 references to 1 stops here; going from 1 to 0 falls through and frees the
    // image.
    if (!e.refs || --e.refs)
        return;
    // The registry must let go while the header in store still exists, so the release comes before
    // the clear.
    gfxTexRelease(reinterpret_cast<const Texture *>(e.store.data()));
    e.store.clear();
    e.number = 0;
}

}  // namespace

// Null brings back the default colours. Models that already hold an atlas keep it until their next
// acquire.
void mdlSetKitSource(void (*fn)(const ModelObject *, MdlKitColours *))
{
    s_source = fn;
}

void mdlKitColoursOf(const ModelObject *m, MdlKitColours *out)
{
    std::memset(out, 0, sizeof *out);
    (s_source ? s_source : mdlKitColoursDefault)(m, out);
    // Set after the source has run, so the model's own face wins. Two models in equal colours but
    // with different faces therefore get separate atlases.
    out->face = m->face;
}

uint32_t mdlAcquireKitTexture(ModelObject *m)
{
    initOnce();
    int32_t slot = m ? slotOf(m) : -1;
    if (slot < 0)
        return 0;
    MdlKitColours key;
    mdlKitColoursOf(m, &key);
    int8_t old = s_modelKit[slot];
    // Unchanged colours return here without another reference, so repeated acquires still need
    // just one release.
    if (old >= 0 && sameKey(s_kits[old].key, key))
        return s_kits[old].number;
    int32_t k = findOrBuild(key);
    if (k < 0)
        return 0;
    s_kits[k].refs++;
    s_modelKit[slot] = static_cast<int8_t>(k);
    // The old entry is dropped only once the new one is held. When findOrBuild fails, the model
    // keeps its old entry although 0 is returned.
    if (old >= 0)
        dropEntry(old);
    return s_kits[k].number;
}

uint32_t mdlAcquireFaceTexture(ModelObject *m) { return mdlAcquireKitTexture(m); }
uint32_t mdlAcquireHeadTexture(ModelObject *m) { return mdlAcquireKitTexture(m); }
uint32_t mdlAcquireTeamTexture(ModelObject *m) { return mdlAcquireKitTexture(m); }
uint32_t mdlAcquireTextures(ModelObject *m) { return mdlAcquireKitTexture(m); }

void mdlAcquireAllKitTextures()
{
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        if (mdlSys.objects[a].live && mdlSys.objects[a].state != MDL_STATE_NONE)
            mdlAcquireKitTexture(&mdlSys.objects[a]);
}
void mdlAcquireAllFaceTextures() { mdlAcquireAllKitTextures(); }
void mdlAcquireAllHeadTextures() { mdlAcquireAllKitTextures(); }
void mdlAcquireAllTeamTextures() { mdlAcquireAllKitTextures(); }

// An own atlas hides the shared one without releasing it, so setting the own number back to 0
// shows the shared atlas again.
uint32_t mdlKitTexture(const ModelObject *m)
{
    initOnce();
    int32_t slot = m ? slotOf(m) : -1;
    if (slot >= 0 && s_ownAtlas[slot])
        return s_ownAtlas[slot];
    return slot >= 0 && s_modelKit[slot] >= 0 ? s_kits[s_modelKit[slot]].number : 0;
}

// Stores the number only; making and freeing the atlas stay with the caller.
void mdlSetOwnAtlas(ModelObject *m, uint32_t number)
{
    int32_t slot = m ? slotOf(m) : -1;
    if (slot >= 0)
        s_ownAtlas[slot] = number;
}

// Copies rgba, so the caller may free it afterwards. Number 0 is always refused: it matches a free
// slot in the loop, or no slot is free.
bool mdlAtlasMake(uint32_t number, const uint8_t *rgba)
{
    OwnAtlas *e = nullptr;
    for (OwnAtlas &a : s_own) {
        if (a.number == number)
            return false;
        if (!a.number && !e)
            e = &a;
    }
    if (!e || !rgba || gfxTexGetSource(number))
        return false;
    uint32_t bytes = gfxTexImageSize(TEX_TYPE_32, MDL_KIT_SIZE, MDL_KIT_SIZE);
    e->store.assign((bytes + 7) / 8 + 2, 0);
    Texture *t = gfxTexImageCreate(e->store.data(), number, TEX_TYPE_32, MDL_KIT_SIZE, MDL_KIT_SIZE);
    if (!t) {
        e->store.clear();
        return false;
    }
    uint8_t *px = gfxTexImageData(t);
    std::memcpy(px, rgba, MDL_KIT_SIZE * MDL_KIT_SIZE * 4);
    // The image format keeps alpha as 0-128.
    for (uint32_t i = 3; i < MDL_KIT_SIZE * MDL_KIT_SIZE * 4; i += 4)
        px[i] = 128;
    TexAdd(t);
    // Marks the slot as taken, and is done last so that a failed creation leaves it free.
    e->number = number;
    return true;
}

void mdlAtlasFree(uint32_t number)
{
    for (OwnAtlas &a : s_own)
        if (number && a.number == number) {
            gfxTexRelease(reinterpret_cast<const Texture *>(a.store.data()));
            a.store.clear();
            a.number = 0;
        }
    // Models still showing this atlas fall back to their shared one.
    for (uint32_t &n : s_ownAtlas)
        if (n == number)
            n = 0;
}

void mdlReleaseModelTextures(ModelObject *m)
{
    initOnce();
    int32_t slot = m ? slotOf(m) : -1;
    if (slot < 0 || s_modelKit[slot] < 0)
        return;
    dropEntry(s_modelKit[slot]);
    // With -1 stored, a second release does nothing and can't drop another model's reference.
    s_modelKit[slot] = -1;
}

void mdlReleaseKitAndFaceTextures()
{
    for (ModelObject &m : mdlSys.objects)
        mdlReleaseModelTextures(&m);
}

void mdlResetKitCache() { mdlReleaseKitAndFaceTextures(); }

uint32_t mdlKitTexturesInUse()
{
    uint32_t n = 0;
    for (const KitEntry &e : s_kits)
        n += e.refs != 0;
    return n;
}

void mdlCheckKitTextures() { (void)mdlKitTexturesInUse(); }

MdlMatchImageTable mdlMatchImageTable;

namespace {
std::vector<uint64_t> s_shadowStore;
}  // namespace

void mdlMatchImagesBuild()
{
    if (mdlMatchImageTable.entry[1])
        return;
    const int n = 32;
    // The division rounds down, losing at most 7 bytes, which the four extra words more than
    // cover.
    s_shadowStore.assign(gfxTexImageSize(TEX_TYPE_32, n, n) / 8 + 4, 0);
    Texture *t = gfxTexImageCreate(s_shadowStore.data(), 141, TEX_TYPE_32, n, n);
    if (!t)
        return;
    uint8_t *px = gfxTexImageData(t);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            // 15.5 is the middle of pixels 0 to 31. At x 0, y 15, r2 is about 0.939 and alpha 4;
            // beside the centre alpha is 79, and in the corners r2 exceeds 1 and alpha is 0.
            float dx = (x - 15.5f) / 16.0f, dy = (y - 15.5f) / 16.0f;
            float r2 = dx * dx + dy * dy;
            uint8_t *p = px + (y * n + x) * 4;
            p[0] = p[1] = p[2] = 0;
            p[3] = static_cast<uint8_t>(r2 < 1.0f ? 80.0f * (1.0f - r2) : 0.0f);   // alpha 0-128
        }
    TexAdd(t);
    mdlMatchImageTable.entry[1] = t;
    mdlMatchImageTable.ballDetail = 0;
}

void mdlMatchImagesRelease()
{
    if (mdlMatchImageTable.entry[1])
        gfxTexRelease(static_cast<const Texture *>(mdlMatchImageTable.entry[1]));
    mdlMatchImageTable = MdlMatchImageTable{};
    s_shadowStore.clear();
}

// The record's data holds the address of a pointer variable, which must still exist when the load
// ends. The variable gets a plain pointer that does not keep the result alive.
void mdlStorePointerOnLoad(LoadCallbackRecord *rec)
{
    void **slot = nullptr;
    std::memcpy(&slot, rec->data, sizeof slot);
    if (slot)
        *slot = rec->result.get();
}

void mdlFaceTextureLoaded(LoadCallbackRecord *rec)
{
    const Texture *t = reinterpret_cast<const Texture *>(rec->result.get());
    if (t && gfxTexImageCheck(t, rec->resultSize) == 0)
        TexAdd(t);
}

void mdlRefreshKind(ModelObject *m)
{
    if (m && m->live && m->state == MDL_STATE_READY)
        mdlAcquireKitTexture(m);
}

void mdlRefreshAllKinds()
{
    for (ModelObject &m : mdlSys.objects)
        mdlRefreshKind(&m);
}

void mdlPrepare(ModelObject *m)
{
    // Built first, because the refresh takes a texture only for a model that is live and ready.
    mdlBuildInstance(m);
    mdlRefreshKind(m);
}
