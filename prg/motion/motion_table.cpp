// The motion table: bank slots, their files, and the per-id clip lookup.
//
// A bank holds a private copy of its file, or points at bytes its caller
// keeps for as long as the bank holds them (motBankInstallKept); the per-id
// index points into them and is rebuilt whenever a bank is installed or
// freed.  Ids find their bank
// by band (0-540 bank 0, 541-1006 bank 1, 1007-1207 bank 2, 1208-1433 bank 3,
// 1434-1481 bank 5, 1482-1505 bank 4, 1506 up bank 7); bank 6 only stages a
// style set for bank 5.
#include "prg/motion/motion.h"
#include "prg/motion/motion_file.h"
#include "prg/motion/motion_files.h"
#include "prg/motion/motion_internal.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

// Checks motion files, installs them in banks and answers lookups by motion id. A load runs from
// motLoadBank through the reader to bankInstall, where motFileCheck must pass before the bank
// changes and reindexBank then points the bank's ids at their clips. The getters go through
// motClipOf, so an id whose bank is empty yields null, zero or a zeroed record. File ids are kept
// apart from loaded data: setting one changes nothing until a load follows. A style set can be
// loaded into bank 6 and then swapped into bank 5 in one step.
float motTimeStep = 1.0f;

namespace {

struct Bank {
    // Survives motFreeBank, so a later motLoadBank can ask the reader for the same file again.
    uint32_t             fileId;   // file set for the slot
    uint32_t             loadedId; // file whose data the slot holds, 0 none
    std::vector<uint8_t> own;      // the file when it was copied in
    const uint8_t       *bytes;    // the file: own's, or kept by its caller
    size_t               size;     // 0 when the slot is empty
};

Bank             g_banks[MOT_BANK_COUNT];
// Pointers into the bank bytes, so they are only good while that bank keeps its data; null marks
// an id without a clip.
const MotFileClip *g_clipOf[MOT_ID_COUNT];
// Action type -> clip of the special pack in bank 4; MOT_ID_NONE for every
// type while no pack is loaded, from start-up on as after a free.
struct SpecialMap {
    uint16_t id[MOT_SPECIAL_TYPES];
    // Plain zeroed storage would map every type to id 0, which is a valid motion id, so the map is
    // filled explicitly.
    SpecialMap() { clear(); }
    void clear()
    {
        for (uint16_t &m : id)
            m = MOT_ID_NONE;
    }
};
SpecialMap       g_specialMap;
uint32_t         g_setFiles[MOT_SET_COUNT];
MotBankReadFn    g_reader;
void            *g_readerUser;
MotBankLoadedFn  g_loadedFn;
// Stands in for the record of an id without a clip, which lets motGetClip callers read fields
// without a null test.
const MotionRecord g_zeroRecord = {};

struct Band {
    uint16_t first, last;
};

// The inclusive id range of a bank. Banks 5 and 6 share one, so a file accepted for staging also
// fits the bank it is swapped into.
Band bankBand(int bank)
{
    switch (bank) {
    case 0: return {0, 540};
    case 1: return {541, 1006};
    case 2: return {1007, 1207};
    case 3: return {1208, 1433};
    case 4: return {MOT_ID_SPECIAL_FIRST, MOT_ID_SPECIAL_LAST};
    case 5:
    case 6: return {MOT_ID_GENERIC_FIRST, MOT_ID_GENERIC_LAST};
    default: return {MOT_ID_EDIT_FIRST, MOT_ID_COUNT - 1};
    }
}

bool validBank(int bank) { return bank >= 0 && bank < MOT_BANK_COUNT; }

// Drops the bank's whole id range first, then fills in the clips the file has, so ids missing from
// a new file do not keep pointers into the old one. An empty bank stops after the clearing, which
// is how a free takes its ids away.
void reindexBank(int bank)
{
    if (bank == 6)
        return;   // staging is not visible to the ids
    Band b = bankBand(bank);
    for (uint32_t id = b.first; id <= b.last; id++)
        g_clipOf[id] = nullptr;
    if (bank == 4)
        g_specialMap.clear();
    const Bank &k = g_banks[bank];
    if (k.size == 0)
        return;
    MotFileHeader h;
    std::memcpy(&h, k.bytes, sizeof h);
    // Read in place rather than copied: the index keeps these addresses, so the bytes must be
    // aligned for MotFileClip and must not move.
    const MotFileClip *clips = reinterpret_cast<const MotFileClip *>(k.bytes + h.clipTable);
    for (uint32_t i = 0; i < h.clipCount; i++)
        g_clipOf[clips[i].id] = &clips[i];
    // The copy takes the full map size; motFileCheck has already tested that MOT_SPECIAL_TYPES
    // two-byte entries fit at this offset.
    if (bank == 4 && h.specialMap)
        std::memcpy(g_specialMap.id, k.bytes + h.specialMap, sizeof g_specialMap.id);
}

// Does nothing without a buffer. Messages with fewer than two conversions simply leave the surplus
// arguments unused.
void setErr(char *err, size_t errSize, const char *msg, uint32_t a = 0, uint32_t b = 0)
{
    if (err && errSize)
        std::snprintf(err, errSize, msg, a, b);
}

// [off, off + count * elem) lies inside size and off is aligned to align.
bool spanOk(uint64_t off, uint64_t count, uint64_t elem, uint64_t size, uint64_t align)
{
    // An empty block passes whatever its offset, so a clip without track or displacement data need
    // not carry a meaningful one.
    if (count == 0)
        return true;
    if (off % align)
        return false;
    // Testing off first keeps size - off from wrapping below zero. With size 100 and off 90, three
    // elements of 4 bytes need 12 but only 10 remain, so the span is refused.
    return off <= size && count * elem <= size - off;
}

}  // namespace

// ---------------------------------------------------------------------------

bool motFileCheck(const uint8_t *data, size_t size, uint16_t firstId, uint16_t lastId,
                  char *err, size_t errSize)
{
    // Checks everything the lookups later rely on, since they follow offsets and ids without
    // testing them again. It reads through memcpy, so the data may have any alignment here. The
    // first failure fills err and returns false.
    if (!data || size < sizeof(MotFileHeader))
        return setErr(err, errSize, "motion file too short (%u bytes)", uint32_t(size)), false;
    MotFileHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != MOT_FILE_MAGIC)
        return setErr(err, errSize, "not a motion file (magic %08x)", h.magic), false;
    if (h.version != MOT_FILE_VERSION)
        return setErr(err, errSize, "motion file version %u not supported", h.version), false;
    if (h.boneCount != MOT_SKEL_BONES)
        return setErr(err, errSize, "motion file has %u bones, expected %u", h.boneCount, MOT_SKEL_BONES), false;
    // The offsets below are tested against size, so a truncated or padded file is turned away
    // before they are used.
    if (h.fileSize != size)
        return setErr(err, errSize, "motion file size %u does not match its header (%u)", uint32_t(size), h.fileSize),
               false;
    if (h.clipCount > MOT_ID_COUNT || !spanOk(h.clipTable, h.clipCount, sizeof(MotFileClip), size, 4))
        return setErr(err, errSize, "motion file clip table out of range (%u clips at %u)", h.clipCount, h.clipTable),
               false;
    if (h.specialMap && !spanOk(h.specialMap, MOT_SPECIAL_TYPES, 2, size, 2))
        return setErr(err, errSize, "motion file special map out of range (%u)", h.specialMap), false;

    // Marks the ids found; it catches duplicates here and later proves that the special map names
    // clips the file really has.
    std::vector<uint8_t> seen(MOT_ID_COUNT, 0);
    for (uint32_t i = 0; i < h.clipCount; i++) {
        MotFileClip c;
        std::memcpy(&c, data + h.clipTable + i * sizeof c, sizeof c);
        // Ids must stay in the bank's range, because reindexBank clears only that range and would
        // otherwise leave or overwrite entries of another bank.
        if (c.id < firstId || c.id > lastId || c.id >= MOT_ID_COUNT)
            return setErr(err, errSize, "clip %u: id %u outside the bank", i, c.id), false;
        if (seen[c.id]++)
            return setErr(err, errSize, "clip %u: id %u appears twice", i, c.id), false;
        if (c.frameCount < 1 || c.frameCount > MOT_MAX_FRAMES)
            return setErr(err, errSize, "clip %u: frame count %u out of range", c.id, c.frameCount), false;
        // Written as a negated range so that a NaN, which fails both comparisons, is rejected too;
        // the model scale test works the same way.
        if (!(c.baseRate > 0.0f && c.baseRate < 8.0f))
            return setErr(err, errSize, "clip %u: bad base rate", c.id), false;
        if (!(c.modelScale > 0.0f && c.modelScale < 16.0f))
            return setErr(err, errSize, "clip %u: bad model scale", c.id), false;
        if (c.keyStep != 1 && c.keyStep != 2 && c.keyStep != 4 && c.keyStep != 8)
            return setErr(err, errSize, "clip %u: key step %u", c.id, c.keyStep), false;
        // One key per step, rounded up, plus a closing key so the last frame has one at or after
        // it. 30 frames at step 4 give 33 / 4 = 8, plus 1, so 9 keys at frames 0 to 32.
        uint32_t keys = (c.frameCount + c.keyStep - 1) / c.keyStep + 1;
        if (c.keyCount != keys || !spanOk(c.keyOffset, c.keyCount, sizeof(MotFileKey), size, 2))
            return setErr(err, errSize, "clip %u: key block out of range (%u keys)", c.id, c.keyCount), false;
        // One sample per two clip frames, counting both ends: 30 frames need 16. A contact track
        // may also have no sample or a single one, displacement data none or the full number.
        uint32_t samples = c.frameCount / 2 + 1;
        if ((c.trackCount > 1 && c.trackCount != samples) || !spanOk(c.trackOffset, c.trackCount, 6, size, 2))
            return setErr(err, errSize, "clip %u: contact track out of range (%u samples)", c.id, c.trackCount), false;
        if ((c.dispCount != 0 && c.dispCount != samples) || !spanOk(c.dispOffset, c.dispCount, 2, size, 1))
            return setErr(err, errSize, "clip %u: displacement data out of range (%u)", c.id, c.dispCount), false;
        // The key frame is stored at half resolution, so a clip of 30 frames accepts stored values
        // up to 15.
        if (motRecTime(c.record.keyFrame) > float(c.frameCount))
            return setErr(err, errSize, "clip %u: key frame past the end", c.id), false;
    }
    if (h.specialMap) {
        for (int t = 0; t < MOT_SPECIAL_TYPES; t++) {
            uint16_t id;
            std::memcpy(&id, data + h.specialMap + 2 * t, 2);
            if (id == MOT_ID_NONE)
                continue;
            // The range test comes first and keeps the index into seen within its bounds.
            if (id < MOT_ID_SPECIAL_FIRST || id > MOT_ID_SPECIAL_LAST || !seen[id])
                return setErr(err, errSize, "special type %u maps to missing clip %u", uint32_t(t), id), false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------

void motInitTimeScale(int hz50) { motTimeStep = hz50 ? 1.2f : 1.0f; }

const MotFileClip *motClipOf(uint16_t id) { return id < MOT_ID_COUNT ? g_clipOf[id] : nullptr; }

uint32_t motFrameCount(uint16_t id)
{
    const MotFileClip *c = motClipOf(id);
    return c ? c->frameCount : 0;
}

const MotionRecord *motGetClip(uint16_t id)
{
    const MotFileClip *c = motClipOf(id);
    // The result is never null. For a loaded clip it points into the bank, so it must not be held
    // across a free or reinstall of that bank.
    return c ? &c->record : &g_zeroRecord;
}

const uint8_t *motGetClipData(uint16_t id, uint32_t *count)
{
    const MotFileClip *c = motClipOf(id);
    if (!c || !c->dispCount) {
        if (count)
            *count = 0;
        return nullptr;
    }
    if (count)
        *count = c->dispCount;
    // Offsets in a clip count from the start of its file, so the bank's base address has to be
    // found first.
    return motBankBytes(c) + c->dispOffset;
}

float motGetClipRate(uint16_t id)
{
    const MotFileClip *c = motClipOf(id);
    if (!c)
        return 0.0f;
    // Applies the 50 or 60 Hz step and then the half-rate flag: a base rate of 1.0 at 50 Hz gives
    // 1.2, or 0.6 for a half-rate clip.
    float r = c->baseRate * motTimeStep;
    return motRecHalfRate(c->record) ? r * 0.5f : r;
}

float motGetCycleStart(uint16_t id) { return motRecTime(motGetClip(id)->syncStart); }

const uint8_t *motBankBytes(const MotFileClip *c)
{
    // A clip does not record its bank, so the bank is found by testing whose bytes contain the
    // address.
    for (const Bank &b : g_banks) {
        const uint8_t *p = b.bytes;
        if (b.size != 0 && reinterpret_cast<const uint8_t *>(c) >= p &&
            reinterpret_cast<const uint8_t *>(c) < p + b.size)
            return p;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Banks.

void motSetBankReader(MotBankReadFn fn, void *user)
{
    g_reader = fn;
    g_readerUser = user;
}

void motSetBankLoadedCallback(MotBankLoadedFn fn) { g_loadedFn = fn; }

void motSetBankFile(int bank, uint32_t fileId)
{
    if (validBank(bank))
        g_banks[bank].fileId = fileId;
}

uint32_t motGetBankFile(int bank) { return validBank(bank) ? g_banks[bank].loadedId : 0; }
// The file set for the slot, which differs from motGetBankFile between motSetBankFile and the next
// successful load.
uint32_t motGetBankWantedFile(int bank) { return validBank(bank) ? g_banks[bank].fileId : 0; }

// Installs a checked file; `keep` takes the caller's bytes as they are
// instead of a copy.
static int bankInstall(int bank, const uint8_t *data, size_t size, bool keep, char *err, size_t errSize)
{
    if (!validBank(bank)) {
        setErr(err, errSize, "no motion bank %u", uint32_t(bank));
        return -1;
    }
    // Kept bytes are read in place through MotFileClip pointers, so a misaligned buffer is
    // refused.
    if (keep && reinterpret_cast<uintptr_t>(data) % alignof(MotFileClip)) {
        setErr(err, errSize, "motion file misaligned");
        return -1;
    }
    Band b = bankBand(bank);
    // Runs before the bank is touched, so a rejected file leaves the earlier contents and index in
    // place.
    if (!motFileCheck(data, size, b.first, b.last, err, errSize))
        return -1;
    Bank &k = g_banks[bank];
    if (keep) {
        k.own.clear();
        k.own.shrink_to_fit();
        k.bytes = data;
    } else {
        k.own.assign(data, data + size);
        k.bytes = k.own.data();
    }
    k.size = size;
    // Data installed with no file id set gets a non-zero marker, as 0 in loadedId means that the
    // slot holds nothing.
    k.loadedId = k.fileId ? k.fileId : 0xffffffffu;
    reindexBank(bank);
    return 0;
}

int motBankInstall(int bank, const uint8_t *data, size_t size, char *err, size_t errSize)
{
    return bankInstall(bank, data, size, false, err, errSize);
}

int motBankInstallKept(int bank, const uint8_t *data, size_t size, char *err, size_t errSize)
{
    return bankInstall(bank, data, size, true, err, errSize);
}

// Returns 1 on success and 0 on failure. The bytes from the reader are copied, so they need to
// last only until the install returns.
int motLoadBank(int bank)
{
    if (!validBank(bank) || !g_reader)
        return 0;
    const uint8_t *data = nullptr;
    size_t size = 0;
    if (!g_reader(g_banks[bank].fileId, &data, &size, g_readerUser))
        return 0;
    char err[160];
    if (motBankInstall(bank, data, size, err, sizeof err) != 0) {
        std::fprintf(stderr, "motion bank %d (file %u): %s\n", bank, g_banks[bank].fileId, err);
        return 0;
    }
    g_banks[bank].loadedId = g_banks[bank].fileId;
    // Called last, when the index and loadedId already describe the new file, so the callback can
    // look up its clips.
    if (g_loadedFn)
        g_loadedFn(bank);
    return 1;
}

int motIsBankLoaded(int bank) { return validBank(bank) && g_banks[bank].size != 0; }
// Loads complete inside motLoadBank, so a started load is always done.
int motBankLoadDone(int bank) { return motIsBankLoaded(bank); }
int motBankLoadCancel(int) { return 0; }

void motFreeBank(int bank)
{
    if (!validBank(bank))
        return;
    g_banks[bank].own.clear();
    g_banks[bank].own.shrink_to_fit();
    g_banks[bank].bytes = nullptr;
    g_banks[bank].size = 0;
    g_banks[bank].loadedId = 0;
    // Must follow the zeroing of size: reindexBank then clears the ids and, for bank 4, the
    // special map, and stops before reading any bytes.
    reindexBank(bank);
}

void motCommitStagedStyle()
{
    // Moving the vectors keeps their buffers, so the swapped byte pointers
    // stay good.
    std::swap(g_banks[5], g_banks[6]);
    // Bank 6 now holds what bank 5 had, and it is emptied so that the old style does not count as
    // staged. If nothing was staged, bank 5 ends up empty and its ids lose their clips. The swap
    // also exchanges the wanted file ids.
    g_banks[6].own.clear();
    g_banks[6].bytes = nullptr;
    g_banks[6].size = 0;
    g_banks[6].loadedId = 0;
    reindexBank(5);
}

void motSetMotionSetTable(const uint32_t *fileIds, int count)
{
    // Every entry is rewritten: sets beyond count become 0, and a null table clears them all.
    for (int i = 0; i < MOT_SET_COUNT; i++)
        g_setFiles[i] = (fileIds && i < count) ? fileIds[i] : 0;
}

uint32_t motGetMotionSetFile(int set) { return set >= 0 && set < MOT_SET_COUNT ? g_setFiles[set] : 0; }

int motBankHoldsSet(int bank, int set)
{
    return motIsBankLoaded(bank) && motGetBankFile(bank) == motGetMotionSetFile(set) ? 1 : 0;
}

void motBankLoadSet(int bank, int set)
{
    // Freed before the load, so if the load fails the bank is left empty rather than holding the
    // previous set.
    motFreeBank(bank);
    motSetBankFile(bank, motGetMotionSetFile(set));
    motLoadBank(bank);
}

int motFindMotionSet(uint32_t fileId)
{
    for (int i = 0; i < MOT_SET_COUNT; i++)
        if (fileId && g_setFiles[i] == fileId)
            return i;
    return MOT_SET_NONE;
}

uint16_t motSpecialActionOf(uint16_t id)
{
    if (id < MOT_ID_SPECIAL_FIRST || id > 1499)
        return MOT_ID_NONE;
    // Reverse search of the map; if several types share a clip, the lowest type is returned.
    for (int t = 0; t < MOT_SPECIAL_TYPES; t++)
        if (g_specialMap.id[t] == id)
            return uint16_t(t);
    return MOT_ID_NONE;
}

uint16_t motSpecialMotionFor(uint16_t actionType)
{
    return actionType < MOT_SPECIAL_TYPES ? g_specialMap.id[actionType] : MOT_ID_NONE;
}

// The speed tables are the base speeds the clips carry: the content writes
// each clip's reference speed into its record.
int32_t motBaseSpeed(uint16_t id)
{
    // Ids outside 1 to 988 give 0 even when their clip has a speed; so does an id in range whose
    // bank is not loaded, through the zero record.
    if (id < 1 || id > 988)
        return 0;
    return motGetClip(id)->baseSpeed;
}

int32_t motBandSpeed(uint16_t id)
{
    if (id < 1007 || id > 1398)
        return 0;
    // Rounds down to a multiple of 256 and caps at 15360: a base speed of 5000 becomes 4864.
    int32_t v = motGetClip(id)->baseSpeed & ~255;
    return v > 15360 ? 15360 : v;
}

void motTableResetForTests()
{
    for (int b = 0; b < MOT_BANK_COUNT; b++) {
        motFreeBank(b);
        g_banks[b].fileId = 0;
    }
    g_reader = nullptr;
    g_loadedFn = nullptr;
    motTimeStep = 1.0f;
}

// Looks only at the magic and version, so a positive answer does not mean the file would pass
// motFileCheck.
int motIsSkelClip(const uint8_t *block, size_t size)
{
    if (!block || size < sizeof(MotFileHeader))
        return 0;
    MotFileHeader h;
    std::memcpy(&h, block, sizeof h);
    return h.magic == MOT_FILE_MAGIC && h.version == MOT_FILE_VERSION ? 1 : 0;
}

void motInstallDefaultSetTable()
{
    uint32_t table[MOT_SET_COUNT];
    for (int i = 0; i < MOT_SET_COUNT; i++)
        table[i] = motSetFile(i);
    motSetMotionSetTable(table, MOT_SET_COUNT);
    // Fills in the fixed banks' file ids only where none has been set, so an earlier
    // motSetBankFile choice stands. Nothing is loaded here.
    for (int b = 0; b < MOT_BANK_COUNT; b++)
        if (motFixedBankFile(b) && !g_banks[b].fileId)
            g_banks[b].fileId = motFixedBankFile(b);
}
