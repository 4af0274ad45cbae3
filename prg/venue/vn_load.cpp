// The venue's resources: the set table of the stadium and variant, the 11
// resource-set slots and what each becomes (relocated copies, the stadium
// set relocated in place, the packed pairs unpacked, the stand
// decorations), loaded all at once or one step a call, and released.
//
// Every set and stand file is checked after relocation; one that fails
// is left out with a line on stderr, and the venue goes on without it.
#include <cstdio>
#include <cstring>

#include "core/heap.h"
#include "fs/datablock.h"
#include "fs/loader.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue_sets.h"
#include "prg/venue/vn_local.h"

// Holds all that the venue has loaded or is waiting for. scnVenueLoad asks for everything and
// turns each file into its sets as it arrives; scnVenueResLoadStep asks for a little per call, and
// the arrived blocks wait in their slots until scnVenueResLoadFinish. Each request carries the
// load's generation, so a file that arrives after scnVenueResLoadAbort is freed and not used.
// Requests the file system turns down are remembered and repeated by scnVenueLoadPending. The
// set-up record must be filled before a load starts, since file numbers are derived from it.
VenueResources venueRes;

namespace {

// A slot number is at once the index into the parked blocks, the bit in the loaded and to-ask
// masks, and, for slots 0-7, the index into kFirstSet. Renumbering one means changing all of
// these.
enum : int32_t {
    SLOT_COMMON = 0, SLOT_SURROUND = 1, SLOT_STADIUM = 2, SLOT_SET_A = 3, SLOT_SET_B = 4, SLOT_HOME_CROWD = 5,
    SLOT_AWAY_CROWD = 6, SLOT_SEASON = 7, SLOT_STAND_HOME = 8, SLOT_STAND_AWAY = 9, SLOT_STAND_VENUE = 10,
    OPTIONS_AREA = 1,
    ENV_VARIANTS = 4,
    STADIUMS = 30,
    TABLE_SPLIT = 92,            // records of stadiums 0-22 count from the low base
    GENERIC_TABLE = 2,
    LOAD_STEP_STANDS = 1,
    LOAD_STEP_FIRST_SLOT = 2,
};

// The caller data of a load: the load's generation and what it is for.
struct LoadTag {
    // Compared on arrival with the current generation; a mismatch means the load was aborted
    // meanwhile.
    uint32_t generation;
    int32_t  n;
    // Nonzero: handle the block on arrival. Zero: park it for scnVenueResLoadFinish.
    int32_t  atOnce;
};

// Where each slot's sets go (the packed slots fill two).
const int32_t kFirstSet[8] = {0, 1, 2, 3, 5, 7, 8, 9};

void refuse(uint32_t fileId, const char *why)
{
    // The count runs on across loads, as scnVenueResLoadAbort does not clear it.
    venueRes.refused++;
    std::fprintf(stderr, "venue: file %u %s; the venue goes on without it\n", unsigned(fileId), why);
}

// A size of 0 is raised to 1, so an empty entry still asks for a real block.
uint8_t *allocIn(uint32_t bytes) { return static_cast<uint8_t *>(memAlignedAllocIn(vnArea(), 16, bytes ? bytes : 1)); }

// A relocated set of the kind expected, or null (then freed).
VsetHeader *relocated(uint8_t *block, uint32_t bytes, uint8_t kind, uint32_t fileId)
{
    // Relocation comes first, since the check and the kind test work on the relocated set.
    if (!fsBlockRelocate(block, bytes)) {
        refuse(fileId, "does not relocate");
    } else if (vsetCheck(block, bytes) != OBJ_SET_OK || reinterpret_cast<VsetHeader *>(block)->kind != kind) {
        refuse(fileId, "is no venue set of its kind");
    } else {
        return reinterpret_cast<VsetHeader *>(block);
    }
    // The block is given up on either failure, so after a null the caller must not touch or free
    // it.
    vnFree(block);
    return nullptr;
}

void keepSet(int32_t n, VsetHeader *set, uint32_t bytes)
{
    // The old pointer is replaced without being freed, so the entry must be empty, as
    // scnVenueResLoadAbort leaves it.
    venueRes.set[n] = set;
    venueRes.setBytes[n] = set ? bytes : 0;
    venueRes.setsMade += set != nullptr;
}

// A copy of its own, relocated; the loaded block is freed.
void handleCopied(int32_t slot, uint8_t *block, uint32_t bytes, uint8_t kind)
{
    uint8_t *copy = allocIn(bytes);
    if (copy)
        std::memcpy(copy, block, bytes);
    // Freed before the copy is tested, so the loaded block is released on both paths.
    vnFree(block);
    if (!copy) {
        refuse(venueRes.table[slot], "finds no room for its copy");
        return;
    }
    keepSet(kFirstSet[slot], relocated(copy, bytes, kind, venueRes.table[slot]), bytes);
}

// The stadium set: relocated where it arrived; its part flags copied out.
void handleStadium(uint8_t *block, uint32_t bytes)
{
    // No copy is made: the arrived block itself becomes the set and is held until
    // scnVenueResLoadAbort.
    VsetHeader *set = relocated(block, bytes, VSET_KIND_STADIUM, venueRes.table[SLOT_STADIUM]);
    keepSet(kFirstSet[SLOT_STADIUM], set, bytes);
    if (!set)
        return;
    for (uint32_t i = 0; i < set->entryCount; i++) {
        const VsetEntry &e = vsetEntry(set, i);
        // Only the first parts entry that can be copied is kept; once the flags exist, later ones
        // are skipped.
        if (e.type != VSET_PARTS || venueRes.partFlags)
            continue;
        if ((venueRes.partFlags = allocIn(e.size)))
            std::memcpy(venueRes.partFlags, vsetData(set, e), e.size);
    }
    // Ready depends on the set alone, even if it held no part flags.
    venueRes.stadiumReady = 1;
}

// A packed pair: each block unpacked into a block of the venue's area and
// relocated; the loaded file is freed.
void handlePacked(int32_t slot, uint8_t *block, uint32_t bytes, uint8_t kind)
{
    uint32_t fileId = venueRes.table[slot];
    VpakHeader h;
    if (bytes < sizeof h) {
        refuse(fileId, "is shorter than its header");
        vnFree(block);
        return;
    }
    std::memcpy(&h, block, sizeof h);
    if (h.magic != VPAK_MAGIC || h.count != 2) {
        refuse(fileId, "is no packed pair");
        vnFree(block);
        return;
    }
    for (int32_t c = 0; c < 2; c++) {
        // The offset is tested first so that the subtraction cannot wrap, and subtracting avoids
        // an overflow in offset plus size. With 1000 bytes, offset 900 and size 200 fail because
        // only 100 remain.
        if (h.offset[c] > bytes || h.size[c] > bytes - h.offset[c] || h.offset[c] % 4 ||
            fsChunkCheck(block + h.offset[c], h.size[c]) != FS_CHUNK_OK) {
            refuse(fileId, "holds a damaged block");
            // The other half of the pair is still tried, so one damaged block costs one set.
            continue;
        }
        uint32_t size = fsChunkResultSize(block + h.offset[c]);
        uint8_t *out = allocIn(size);
        if (!out || !fsChunkUnpack(block + h.offset[c], h.size[c], out, size)) {
            refuse(fileId, "holds a block that does not unpack");
            vnFree(out);
            continue;
        }
        // The pair fills neighbouring entries: slot 3 gives sets 3 and 4, slot 4 gives sets 5 and
        // 6.
        keepSet(kFirstSet[slot] + c, relocated(out, size, kind, fileId), size);
    }
    vnFree(block);
}

void handleSlot(int32_t slot, uint8_t *block, uint32_t bytes)
{
    // The bit means that the file arrived, not that it was usable: it is set before any check.
    // From here on the handler owns the block.
    venueRes.slotsLoaded |= 1u << slot;
    switch (slot) {
    case SLOT_COMMON: handleCopied(slot, block, bytes, VSET_KIND_COMMON); return;
    case SLOT_SURROUND: handleCopied(slot, block, bytes, VSET_KIND_SURROUND); return;
    case SLOT_STADIUM: handleStadium(block, bytes); return;
    case SLOT_SET_A: handlePacked(slot, block, bytes, VSET_KIND_PACKED_A); return;
    case SLOT_SET_B: handlePacked(slot, block, bytes, VSET_KIND_PACKED_B); return;
    case SLOT_HOME_CROWD:
    case SLOT_AWAY_CROWD: handleCopied(slot, block, bytes, VSET_KIND_CROWD); return;
    case SLOT_SEASON: handleCopied(slot, block, bytes, VSET_KIND_SEASON); return;
    default: vnStandArrived(slot - SLOT_STAND_HOME, block, bytes); return;
    }
}

bool standsShareFile()
{
    uint32_t e;
    // Only the files are compared. Two teams can share a file and still use different entries in
    // it.
    return vnStandFile(venueSetup.standCode[0], &e) == vnStandFile(venueSetup.standCode[1], &e);
}

void arrived(LoadCallbackRecord *rec)
{
    LoadTag tag;
    std::memcpy(&tag, rec->data, sizeof tag);
    uint8_t *block = rec->result.get();
    // A block from an aborted load, or with a number out of range, has no other owner and is freed
    // here.
    if (tag.generation != venueRes.generation || tag.n < 0 || tag.n > VN_ASK_COLOURS) {
        vnFree(block);
        return;
    }
    // The colours are used on arrival in both ways of loading and are never parked.
    if (tag.n == VN_ASK_COLOURS) {
        vnColoursArrived(block, rec->resultSize);
        vnFree(block);
        return;
    }
    if (tag.atOnce) {
        handleSlot(tag.n, block, rec->resultSize);
        return;
    }
    // A second arrival for the same slot replaces the parked block, which would otherwise leak.
    vnFree(venueRes.slot[tag.n]);
    venueRes.slot[tag.n] = block;
    venueRes.slotBytes[tag.n] = rec->resultSize;
    venueRes.slotsLoaded |= 1u << tag.n;
}

uint32_t fileOf(int32_t n)
{
    uint32_t entry;
    switch (n) {
    case SLOT_COMMON: return VSET_FILE_COMMON;
    case SLOT_SURROUND: return venueRes.table[1];
    case SLOT_STADIUM: return venueRes.table[0];
    // Only set index A = 0 lies inside the record: any other reads it too.
    case SLOT_SET_A: return venueRes.table[10];
    case SLOT_SET_B: return vsetSetBFiles[venueSetup.setB < 4 ? venueSetup.setB : 0];
    // Entries 2-5 of the table are the home crowd and 6-9 the away crowd. A level above 3 reads as
    // 3, so home level 5 takes entry 5.
    case SLOT_HOME_CROWD: return venueRes.table[2 + (venueSetup.supporterLevel[0] < 4 ? venueSetup.supporterLevel[0] : 3)];
    case SLOT_AWAY_CROWD: return venueRes.table[6 + (venueSetup.supporterLevel[1] < 4 ? venueSetup.supporterLevel[1] : 3)];
    case SLOT_SEASON: return venueSetup.season ? VSET_FILE_SEASON_1 : VSET_FILE_SEASON_0;
    case SLOT_STAND_HOME: return vnStandFile(venueSetup.standCode[0], &entry);
    case SLOT_STAND_AWAY: return vnStandFile(venueSetup.standCode[1], &entry);
    case SLOT_STAND_VENUE: return vnStandFile(venueSetup.venueCode, &entry);
    default: return VSET_FILE_COLOURS;
    }
}

// The set table of the stadium and variant: stadiums 0-22 count from the
// low base, the later ones from the high base (stadium 29's record lands
// on stadium 0's files, which it uses); a stadium past the 30 reads
// stadium 0's.
void chooseTable()
{
    uint32_t stadium = venueSetup.stadium < STADIUMS ? venueSetup.stadium : 0;
    uint32_t variant = (venueSetup.timeOfDay == 1 ? 2u : 0u) + (venueSetup.weather == 1 ? 1u : 0u);
    uint32_t n = stadium * ENV_VARIANTS + variant;
    // Each record spans 11 files. Stadium 3 with time 1 and weather 0 is n 14, so 154 files past
    // the low base; n 91 is the last low record, and stadium 23's first, n 92, sits at the high
    // base itself.
    uint32_t b = n < TABLE_SPLIT ? VSET_TABLE_BASE_LOW + 11 * n : VSET_TABLE_BASE_HIGH + 11 * (n - TABLE_SPLIT);
    venueRes.table[0] = b + 8;
    venueRes.table[1] = b + 9;
    for (uint32_t k = 0; k < 4; k++) {
        // In the files the away crowd comes first, at b to b + 3, and the home crowd follows at b
        // + 4 to b + 7; the table holds them the other way round.
        venueRes.table[2 + k] = b + 4 + k;
        venueRes.table[6 + k] = b + k;
    }
    venueRes.table[10] = b + 10;
}

void askStands(int32_t atOnce)
{
    vnAsk(SLOT_STAND_HOME, atOnce);
    // A shared file is asked for once, as the home team's; vnStandArrived then fills the away
    // stand as well.
    if (!standsShareFile())
        vnAsk(SLOT_STAND_AWAY, atOnce);
    vnAsk(SLOT_STAND_VENUE, atOnce);
}

void startLoad()
{
    // Must precede the slot requests, because fileOf reads their file numbers from this table.
    chooseTable();
    vnBannersCreate();
    vnAsk(VN_ASK_COLOURS, 1);
}

}  // namespace

// The area set by the caller counts only when it is nonzero and the option is on; otherwise blocks
// come from the current area.
int32_t vnArea() { return venueRes.options == OPTIONS_AREA && venueRes.area ? venueRes.area : memGetCurrentArea(); }

void vnFree(void *block) { memFreeChecked(block); }

void vnAsk(int32_t n, int32_t atOnce)
{
    LoadTag tag = {venueRes.generation, n, atOnce};
    LoadOptions opt{};
    opt.fileArea = opt.resultArea = venueRes.area;
    uint32_t id = fileOf(n);
    // Counts requests, so a repeated one counts again.
    if (n >= SLOT_STAND_HOME && n <= SLOT_STAND_VENUE)
        venueRes.standLoads++;
    if (fsLoadEx(id, arrived, &tag, sizeof tag, &opt))
        venueRes.toAsk &= ~(1u << n);
    else
        venueRes.toAsk |= (1u << n) | (atOnce ? 1u << 31 : 0u);
}

int32_t scnVenueLoadPending()
{
    // Read before the loop, because vnAsk changes the mask while the loop runs.
    int32_t atOnce = (venueRes.toAsk >> 31) & 1;
    for (int32_t n = 0; n <= VN_ASK_COLOURS; n++)
        if (venueRes.toAsk & (1u << n))
            vnAsk(n, n == VN_ASK_COLOURS ? 1 : atOnce);
    // The low 12 bits are the requests themselves. When none is left, bit 31 is dropped too, so it
    // cannot carry over into a later stepwise load.
    if (!(venueRes.toAsk & 0xfffu))
        venueRes.toAsk = 0;
    // Nonzero means that some request is still not accepted; it says nothing about files on their
    // way.
    return venueRes.toAsk != 0;
}

uint32_t vnStandFile(uint32_t code, uint32_t *entry)
{
    // The top byte is the table, the next the file and the low 16 bits the entry: 0x02010003 is
    // table 2, file 1, entry 3. A code outside the tables falls back to the first entry of the
    // first generic file.
    uint32_t table = code >> 24, file = (code >> 16) & 0xff;
    *entry = code & 0xffff;
    if (table >= 4 || file >= vsetStandFileCount[table]) {
        table = GENERIC_TABLE;
        file = 0;
        *entry = 0;
    }
    return vsetStandFiles[table][file];
}

void vnStandArrived(int32_t n, uint8_t *block, uint32_t bytes)
{
    if (n < 0 || n >= VN_STANDS) {
        vnFree(block);
        return;
    }
    uint32_t fileId = fileOf(SLOT_STAND_HOME + n);
    VsetHeader *set = relocated(block, bytes, VSET_KIND_STANDS, fileId);
    // The home team's file serves the away team too when it is theirs.
    bool both = n == 0 && standsShareFile();
    // A null set skips the loop. A shared home file runs it for stands 0 and 1, each looking up
    // its own entry from the codes in force now, so these should not change between request and
    // arrival.
    for (int32_t k = n; set && k <= (both ? 1 : n); k++) {
        uint32_t entry;
        vnStandFile(k == VN_STANDS - 1 ? venueSetup.venueCode : venueSetup.standCode[k], &entry);
        // An entry past the end of the file uses the first one instead.
        if (entry >= set->entryCount)
            entry = 0;
        const VsetEntry &e = vsetEntry(set, entry);
        if (e.type != VSET_TEXTURE) {
            refuse(fileId, "holds a decoration that is no texture");
            continue;
        }
        vnFree(venueRes.stand[k]);
        if ((venueRes.stand[k] = allocIn(e.size))) {
            std::memcpy(venueRes.stand[k], vsetData(set, e), e.size);
            venueRes.standBytes[k] = e.size;
        }
        // Needed for the away stand when the file is shared, as no arrival of its own would set
        // its bit.
        venueRes.slotsLoaded |= 1u << (SLOT_STAND_HOME + k);
    }
    // Each stand has its own copy by now, so the whole file can go; the entry reference above
    // points into it and ends here.
    vnFree(set);
}

void scnVenueResetLoader()
{
    // Runs first, so that blocks of the old area are released before the area is forgotten.
    scnVenueResLoadAbort();
    venueRes.options = OPTIONS_AREA;
    venueRes.area = 0;
}

void scnVenueSetLoadHeapArea(int32_t area) { venueRes.area = area; }
int32_t scnVenueLoadHeapArea() { return venueRes.area; }

void scnVenueLoad()
{
    startLoad();
    for (int32_t slot = SLOT_COMMON; slot <= SLOT_SEASON; slot++)
        vnAsk(slot, 1);
    askStands(1);
    // Marks the stepwise load as finished, so scnVenueResLoadStep asks for nothing twice. Files
    // may still be arriving.
    venueRes.step = VN_LOAD_STEP_DONE;
}

int32_t scnVenueResLoadStep()
{
    int32_t step = venueRes.step;
    // Returning 1 means that every step has been taken, not that the files are here. The call that
    // makes the last request still returns 0.
    if (step >= VN_LOAD_STEP_DONE)
        return 1;
    if (step == 0)
        startLoad();
    else if (step == LOAD_STEP_STANDS)
        askStands(0);
    else
        vnAsk(step - LOAD_STEP_FIRST_SLOT, 0);
    venueRes.step = step + 1;
    return 0;
}

void scnVenueResLoadFinish()
{
    for (int32_t slot = 0; slot < VN_SLOTS; slot++) {
        uint8_t *block = static_cast<uint8_t *>(venueRes.slot[slot]);
        if (!block)
            continue;
        // Cleared before the call because handleSlot takes the block over; a pointer left here
        // would be freed again by scnVenueResLoadAbort. A slot that has not arrived is skipped,
        // and another call can pick it up later.
        venueRes.slot[slot] = nullptr;
        handleSlot(slot, block, venueRes.slotBytes[slot]);
    }
}

void scnVenueResLoadAbort()
{
    // Loads under way are not cancelled: the new generation makes their callbacks free the blocks
    // themselves. The chosen area and options are kept for the next load.
    venueRes.generation++;
    venueRes.step = 0;
    venueRes.toAsk = 0;
    for (int32_t n = 0; n < VN_SLOTS; n++) {
        vnFree(venueRes.slot[n]);
        venueRes.slot[n] = nullptr;
        venueRes.slotBytes[n] = 0;
    }
    for (int32_t n = 0; n < VN_SETS; n++) {
        vnFree(venueRes.set[n]);
        venueRes.set[n] = nullptr;
        venueRes.setBytes[n] = 0;
    }
    for (int32_t n = 0; n < VN_STANDS; n++) {
        vnFree(venueRes.stand[n]);
        venueRes.stand[n] = nullptr;
        venueRes.standBytes[n] = 0;
    }
    vnFree(venueRes.partFlags);
    venueRes.partFlags = nullptr;
    venueRes.slotsLoaded = 0;
    venueRes.setsMade = 0;
    venueRes.standLoads = 0;
    venueRes.stadiumReady = 0;
    vnBannersRelease();
}

int32_t scnVenueStadiumReady() { return venueRes.stadiumReady; }

VenueLoadInfo scnVenueLoadInfo()
{
    VenueLoadInfo i{};
    i.step = venueRes.step;
    std::memcpy(i.table, venueRes.table, sizeof i.table);
    i.slotsLoaded = venueRes.slotsLoaded;
    i.setsMade = venueRes.setsMade;
    i.standLoads = venueRes.standLoads;
    i.refused = venueRes.refused;
    std::memcpy(i.bannerImage, venueRes.bannerImage, sizeof i.bannerImage);
    std::memcpy(i.bannerColours, venueRes.bannerColours, sizeof i.bannerColours);
    return i;
}

uint32_t scnVenueBlocksHeld()
{
    // Counts the parked blocks, sets, decorations and part flags, but not the banners. It is 0
    // right after scnVenueResLoadAbort, which makes it a test for leftovers.
    uint32_t n = venueRes.partFlags != nullptr;
    for (void *p : venueRes.slot)
        n += p != nullptr;
    for (VsetHeader *p : venueRes.set)
        n += p != nullptr;
    for (uint8_t *p : venueRes.stand)
        n += p != nullptr;
    return n;
}
