// Flag banks: the bank table, loading, checking and relocation, moving a
// loaded bank, texture ids, and the textures of bank images.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "prg/ui/team/flag_bank.h"
#include "prg/ui/team/flag_local.h"
#include "prg/ui/sprite/uitex.h"
#include "fs/datablock.h"
#include "core/heap.h"
#include "fs/loader.h"
#include "gfx/tex.h"

// Loads packed image banks, checks them, turns their offsets into addresses and builds textures
// from single images. A load request only queues the file; its completion attaches the block, and
// from then on entries can be searched, inflated and registered as textures. Bank slots and the
// linked list of texture records are shared state: a record points at its slot and may point at an
// entry inside the block, so moving or unloading a bank also walks that list. The table must be
// installed before a bank can be requested, and shut-down frees textures before the cache and the
// table.
static const UiFlagBankDef s_defaultTable[FLAG_BANK_COUNT] = {
    {-1, "none"},
    {(int32_t)FLAG_FILE_SMALL, FLAG_NAME_SMALL},
    {(int32_t)FLAG_FILE_LARGE, FLAG_NAME_LARGE},
};

static const UiFlagBankDef *s_table;
static UiFlagBank *s_banks;
static int32_t s_bankCount;
// Eight matches the cap on the bank count in uiFlagBankInit. A base of 0 marks a bank without a
// file, for which uiFlagTexId returns 0.
static int32_t s_texBase[8];
// Start of each row's ids inside a bank's range, the cache coming last. With 96 cache slots the
// highest offset is 436 + 95 = 531, below the step of 550 between banks.
static int32_t s_rowOffset[4] = {0, 282, 420, 436};
static const TeamNameRow *s_nations;
static int32_t s_nationCount;
static UiFlagTex *s_texFirst, *s_texLast;

// Largest image a bank may declare: far above any cell the banks use, low
// enough that a damaged size cannot ask for a huge scratch block.
enum : uint32_t { FLAG_IMAGE_MAX = 256 * 256 };

const UiFlagBankDef *uiFlagBankDefaultTable()
{
    return s_defaultTable;
}

// ---------------------------------------------------------------------------
// Table, nation table, texture ids

void uiFlagBankSetTexBases()
{
    // With the default table bank 0 gets 0, bank 1 gets 27000 and bank 2 gets 27550; a bank
    // without a file takes up no range.
    int32_t next = FLAG_TEX_BASE;
    for (int32_t i = 0; i < s_bankCount && i < 8; i++) {
        if (s_table[i].fileId == -1) {
            s_texBase[i] = 0;
            continue;
        }
        s_texBase[i] = next;
        next += FLAG_TEX_BANK_STEP;
    }
}

void uiFlagBankInit(int32_t count, const UiFlagBankDef *table)
{
    // Blocks must be unloaded while the slots that point to them still exist. The count then stays
    // 0 on each early return below, so uiFlagBankSlot gives null for any index.
    for (int32_t i = 0; i < s_bankCount; i++)
        uiFlagBankUnload(i);
    memFree(s_banks);
    s_banks = nullptr;
    s_bankCount = 0;
    s_table = nullptr;
    if (count <= 0 || !table)
        return;
    if (count > 8)
        count = 8;
    s_banks = static_cast<UiFlagBank *>(memCalloc((uint32_t)count, sizeof(UiFlagBank)));
    if (!s_banks)
        return;
    // The table is kept by pointer, not copied, so it must outlive its use here. It is set only
    // once the slots exist.
    s_table = table;
    s_bankCount = count;
    uiFlagBankSetTexBases();
}

void uiNationTableSet(int32_t count, const TeamNameRow *table)
{
    // Kept by pointer as well: the caller's rows must stay valid while they are installed.
    s_nations = table;
    s_nationCount = count;
}

const TeamNameRow *uiNationTable(int32_t *count)
{
    if (count)
        *count = s_nationCount;
    return s_nations;
}

// Running sums of the row sizes: 282, 138 and 16 give the starts 0, 282, 420 and 436. Textures
// already built keep their old ids, so the sizes belong before the first texture.
void uiNationTableSetCounts(int32_t a, int32_t b, int32_t c)
{
    s_rowOffset[0] = 0;
    s_rowOffset[1] = a;
    s_rowOffset[2] = a + b;
    s_rowOffset[3] = a + b + c;
}

int32_t uiFlagTexId(int32_t bank, int32_t n, int32_t row)
{
    if (bank < 0 || bank >= s_bankCount || row < 0 || row > FLAG_ROW_CACHE || !s_texBase[bank])
        return 0;
    // Bank 2, image 5 of row 1 gives 27550 + 282 + 5 = 27837. The number n is not checked, so the
    // caller keeps it within its row or it runs into the next row's ids.
    return s_texBase[bank] + s_rowOffset[row] + n;
}

void uiFlagBanksStartup(const TeamNameRow *nations, int32_t nationCount)
{
    // The start-up runs on a fresh heap: what the state held is gone with
    // it, so it is forgotten, not freed.
    s_banks = nullptr;
    // A zero count keeps uiFlagBankInit below from unloading slots of the old heap.
    s_bankCount = 0;
    s_table = nullptr;
    s_texFirst = s_texLast = nullptr;
    uiFlagCacheForget();
    uiFlagBankInit(FLAG_BANK_COUNT, s_defaultTable);
    uiNationTableSet(nationCount, nations);
    uiNationTableSetCounts(282, 138, 16);
    uiFlagCacheInit(FLAG_CACHE_SLOTS_UI);
}

void uiFlagBanksShutdown()
{
    // Textures go first: freeing a composed one hands its slot back to the cache, and each record
    // points at a bank slot. uiFlagFree unlinks the head, which ends the loop.
    while (s_texFirst)
        uiFlagFree(s_texFirst);
    uiFlagCacheInit(0);
    uiFlagBankInit(0, nullptr);
}

// ---------------------------------------------------------------------------
// Checking and relocation

static bool flagInside(uint32_t off, uint32_t len, uint32_t bytes)
{
    // Written as a subtraction because a sum could wrap: offset 0xFFFFFFF0 plus length 0x20 would
    // come out as 0x10 and pass. The first test keeps bytes - off from going below zero.
    return off <= bytes && len <= bytes - off;
}

const char *uiFlagBankCheck(const void *block, uint32_t bytes)
{
    if (!block || bytes < sizeof(FlagBankHeader))
        return "shorter than its header";
    const FlagBankHeader *h = static_cast<const FlagBankHeader *>(block);
    const uint8_t *base = static_cast<const uint8_t *>(block);
    if (!h->cellW || !h->cellH || h->texW < h->cellW || h->texH < h->cellH)
        return "cell does not fit its texture";
    // The lower bound lets uiFlagBankMakeTexture copy every line of the cell without reading past
    // the inflated block.
    if (h->imageBytes < (uint32_t)h->cellW * h->cellH || h->imageBytes > FLAG_IMAGE_MAX)
        return "image size does not match the cell";
    uint32_t rowsOff = h->rows.raw;
    if (rowsOff % 4 || !flagInside(rowsOff, FLAG_ROWS * sizeof(FlagBankRow), bytes))
        return "row table outside the file";
    const FlagBankRow *rows = reinterpret_cast<const FlagBankRow *>(base + rowsOff);
    for (int32_t r = 0; r < FLAG_ROWS; r++) {
        const FlagBankRow &row = rows[r];
        // An empty row may leave its palette and entries unset; they are not looked at, since
        // uiFlagBankFindEntry returns null for such a row.
        if (!row.count)
            continue;
        if (!row.palette.raw || row.palette.raw % 4 || !flagInside(row.palette.raw, FLAG_PALETTE_BYTES, bytes))
            return "palette outside the file";
        if (!row.entries.raw || row.entries.raw % 4 ||
            !flagInside(row.entries.raw, (uint32_t)row.count * sizeof(FlagBankEntry), bytes))
            return "entry table outside the file";
        const FlagBankEntry *e = reinterpret_cast<const FlagBankEntry *>(base + row.entries.raw);
        for (uint32_t i = 0; i < row.count; i++) {
            // Ids must strictly rise, which also rules out duplicates; the binary search in
            // uiFlagBankFindEntry depends on it.
            if (i && e[i].id <= e[i - 1].id)
                return "entries not sorted by id";
            if (!e[i].data.raw || !e[i].packedBytes || !flagInside(e[i].data.raw, e[i].packedBytes, bytes))
                return "image stream outside the file";
        }
    }
    return nullptr;
}

static uint32_t flagAddr(const void *p)
{
    // Cutting to 32 bits loses nothing here, as both attaching and moving refuse a block that ends
    // above 4 GB.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

static void flagFillCorners(UiFlagBank *s)
{
    const FlagBankHeader *h = s->block;
    s->cellW = h->cellW;
    s->cellH = h->cellH;
    s->texW = h->texW;
    s->texH = h->texH;
    // Share of the texture the cell covers, rounded to five decimals. A 22-texel cell in a
    // 32-texel texture gives 68750 / 100000 = 0.6875.
    float cu = std::round(100000.0f * h->cellW / h->texW) / 100000.0f;
    float cv = std::round(100000.0f * h->cellH / h->texH) / 100000.0f;
    const float uv[4][2] = {{0, 0}, {cu, 0}, {0, cv}, {cu, cv}};
    const int16_t tc[4][2] = {{0, 0}, {h->cellW, 0}, {0, h->cellH}, {h->cellW, h->cellH}};
    for (int32_t i = 0; i < 4; i++) {
        s->uv[i][0] = uv[i][0];
        s->uv[i][1] = uv[i][1];
        s->uv[i][2] = 1.0f;
        s->corners[i][0] = tc[i][0];
        s->corners[i][1] = tc[i][1];
    }
}

// Offsets to addresses; the block has passed uiFlagBankCheck.
void uiFlagBankRelocate(UiFlagBank *s)
{
    if (!s || !s->block)
        return;
    uint32_t base = flagAddr(s->block);
    FlagBankHeader *h = s->block;
    // The row table's own offset is converted first because the loop reads the rows through it;
    // likewise each row's entries pointer is converted before its entries are visited. Running
    // this twice on one block would add the base twice.
    h->rows.raw += base;
    for (int32_t r = 0; r < FLAG_ROWS; r++) {
        FlagBankRow &row = h->rows[r];
        if (row.palette.raw)
            row.palette.raw += base;
        if (row.entries.raw)
            row.entries.raw += base;
        for (uint32_t i = 0; i < row.count; i++)
            if (row.entries[i].data.raw)
                row.entries[i].data.raw += base;
    }
    flagFillCorners(s);
}

void uiFlagBankUnrelocate(UiFlagBank *s)
{
    if (!s || !s->block)
        return;
    uint32_t base = flagAddr(s->block);
    FlagBankHeader *h = s->block;
    // The reverse order of relocation: image pointers first, then the row's pointers, and the row
    // table last, since each level is reached through the one above it.
    for (int32_t r = 0; r < FLAG_ROWS; r++) {
        FlagBankRow &row = h->rows[r];
        for (uint32_t i = 0; i < row.count; i++)
            if (row.entries[i].data.raw)
                row.entries[i].data.raw -= base;
        if (row.palette.raw)
            row.palette.raw -= base;
        if (row.entries.raw)
            row.entries.raw -= base;
    }
    h->rows.raw -= base;
}

// ---------------------------------------------------------------------------
// Loading

UiFlagBank *uiFlagBankSlot(int32_t bank)
{
    return bank >= 0 && bank < s_bankCount ? &s_banks[bank] : nullptr;
}

UiFlagBank *uiFlagBankGet(int32_t bank)
{
    UiFlagBank *s = uiFlagBankSlot(bank);
    return s && s->block ? s : nullptr;
}

int32_t uiFlagBankIsLoaded(int32_t bank)
{
    return uiFlagBankGet(bank) != nullptr;
}

int32_t uiFlagBankFailed(int32_t bank)
{
    UiFlagBank *s = uiFlagBankSlot(bank);
    return s ? s->failed : 0;
}

uint32_t uiFlagBankGetSize(int32_t bank)
{
    UiFlagBank *s = uiFlagBankGet(bank);
    return s ? s->size : 0;
}

void *uiFlagBankGetData(int32_t bank)
{
    UiFlagBank *s = uiFlagBankGet(bank);
    return s ? s->block : nullptr;
}

int32_t uiFlagBankCount()
{
    return s_bankCount;
}

int32_t uiFlagBankAttach(int32_t bank, void *block, uint32_t bytes)
{
    UiFlagBank *s = uiFlagBankSlot(bank);
    if (!s || s->block || !block)
        return 0;
    const char *why = uiFlagBankCheck(block, bytes);
    // Relocated pointers are 32 bits wide, so the end of the block has to be addressable as well.
    if (!why && !Ptr32<uint8_t>{}.fits(static_cast<uint8_t *>(block) + bytes))
        why = "block above 4 GB";
    if (why) {
        std::fprintf(stderr, "flag bank %d: file refused (%s)\n", bank, why);
        s->failed = 1;
        return 0;
    }
    s->block = static_cast<FlagBankHeader *>(block);
    s->size = bytes;
    s->failed = 0;
    uiFlagBankRelocate(s);
    return 1;
}

void uiFlagBankLoadDone(LoadCallbackRecord *rec)
{
    int32_t bank;
    // The index travels with the request rather than a slot pointer, so if the table was replaced
    // by a shorter one meanwhile, the look-up gives null and the block is freed.
    memcpy(&bank, rec->data, sizeof bank);
    UiFlagBank *s = uiFlagBankSlot(bank);
    void *block = rec->result.get();
    if (s)
        s->pending = 0;
    // A bank loaded twice keeps its first block; a refused file is dropped.
    if (!s || !uiFlagBankAttach(bank, block, rec->resultSize))
        memFree(block);
}

// Callers ask again until the slot comes back, since a queued load returns null. The pending flag
// stops a second request for the same file, while an earlier refusal does not stop a new one.
UiFlagBank *uiFlagBankLoad(int32_t bank, const UiAreaPair *areas)
{
    UiFlagBank *s = uiFlagBankSlot(bank);
    if (!s || !s_table)
        return nullptr;
    if (s->block)
        return s;
    if (s_table[bank].fileId == -1 || s->pending)
        return nullptr;
    LoadOptions opt{};
    int32_t cur = memGetCurrentArea();
    // The first area of the pair takes the file, the second the result.
    opt.fileArea = areas ? areas->a : cur;
    opt.resultArea = areas ? areas->b : cur;
    if (fsLoadEx((FileId)s_table[bank].fileId, uiFlagBankLoadDone, &bank, sizeof bank, &opt))
        s->pending = 1;
    return nullptr;
}

UiFlagBank *uiFlagBankLoadCur(int32_t bank)
{
    return uiFlagBankLoad(bank, nullptr);
}

void uiFlagBankUnload(int32_t bank)
{
    UiFlagBank *s = uiFlagBankSlot(bank);
    if (!s || !s->block)
        return;
    // Textures still made from the bank would keep pointers into it.
    for (UiFlagTex *t = s_texFirst; t; t = t->next)
        if (t->bank == s)
            t->entry = nullptr;
    memFree(s->block);
    // Clearing the whole slot also resets the corners and the failed flag, so the bank can be
    // loaded afresh.
    UiFlagBank clear{};
    *s = clear;
}

// Binary search by id. An id that is not in the row yields the row's first entry, not null: with
// ids 3, 7 and 9, asking for 8 returns the entry of 3. Callers that need an exact match must
// compare the id. Null means the bank is not loaded, the row is out of range or it is empty.
const FlagBankEntry *uiFlagBankFindEntry(int32_t bank, int32_t id, int32_t row)
{
    UiFlagBank *s = uiFlagBankGet(bank);
    if (!s || row < 0 || row >= FLAG_ROWS)
        return nullptr;
    const FlagBankRow &r = s->block->rows[row];
    if (!r.count)
        return nullptr;
    const FlagBankEntry *e = r.entries.get();
    int32_t lo = 0, hi = r.count - 1;
    while (lo <= hi) {
        int32_t mid = (lo + hi) / 2;
        if (e[mid].id == id)
            return &e[mid];
        if (e[mid].id < id)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return &e[0];
}

// ---------------------------------------------------------------------------
// Moving

int32_t uiFlagBankMove(int32_t bank, void *to)
{
    UiFlagBank *s = uiFlagBankGet(bank);
    uintptr_t dst = reinterpret_cast<uintptr_t>(to);
    if (!s || !to || dst % 16 || !Ptr32<uint8_t>{}.fits(static_cast<uint8_t *>(to) + s->size))
        return 0;
    uint8_t *from = reinterpret_cast<uint8_t *>(s->block);
    intptr_t dist = static_cast<uint8_t *>(to) - from;
    if (dist > -16 && dist < 16)
        return 0;
    // Records point into the block, so they shift by the same distance. Entries cleared by an
    // unload stay null.
    for (UiFlagTex *t = s_texFirst; t; t = t->next)
        if (t->bank == s && t->entry)
            t->entry = reinterpret_cast<const FlagBankEntry *>(reinterpret_cast<const uint8_t *>(t->entry) + dist);
    // Back to offsets while the pointers still lead into the old block; after the copy the new
    // base is added. The slot must point to the new block before relocation, which reads it from
    // there.
    uiFlagBankUnrelocate(s);
    // memmove is right for overlapping moves in either direction.
    memmove(to, from, s->size);
    s->block = static_cast<FlagBankHeader *>(to);
    uiFlagBankRelocate(s);
    return 1;
}

int32_t uiFlagBankMoveTo(int32_t bank, void *to)
{
    void *old = uiFlagBankGetData(bank);
    if (!old || !uiFlagBankMove(bank, to))
        return 0;
    // The target must lie outside the old block, which is released here.
    memFree(old);
    return 1;
}

int32_t uiFlagBankMoveToArea(int32_t bank, int32_t area)
{
    uint32_t size = uiFlagBankGetSize(bank);
    if (!size)
        return 0;
    // Old and new block exist side by side during the move, so the area needs room for the full
    // size.
    void *to = memAlignedAllocIn(area, 16, size);
    if (!to)
        return 0;
    if (!uiFlagBankMoveTo(bank, to)) {
        memFree(to);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Flag textures

static void flagTexLink(UiFlagTex *t)
{
    // New records go to the tail, with null links marking both ends of the list.
    t->prev = s_texLast;
    t->next = nullptr;
    if (s_texLast)
        s_texLast->next = t;
    else
        s_texFirst = t;
    s_texLast = t;
}

static void flagTexUnlink(UiFlagTex *t)
{
    if (t->prev)
        t->prev->next = t->next;
    else
        s_texFirst = t->next;
    if (t->next)
        t->next->prev = t->prev;
    else
        s_texLast = t->prev;
    t->prev = t->next = nullptr;
}

// A new record on the list for (bank, id, row) holding tex.
UiFlagTex *uiFlagTexRecord(int32_t bank, int32_t id, int32_t row, const FlagBankEntry *entry, UiTexRef *tex)
{
    UiFlagTex *t = static_cast<UiFlagTex *>(memCalloc(1, sizeof(UiFlagTex)));
    if (!t)
        return nullptr;
    t->bank = uiFlagBankSlot(bank);
    t->entry = entry;
    t->bankIndex = bank;
    t->id = id;
    t->row = (uint8_t)row;
    t->tex = tex;
    flagTexLink(t);
    return t;
}

// The cell of an image inflated into a new block of the bank's image size.
uint8_t *uiFlagBankInflate(const UiFlagBank *s, const FlagBankEntry *e)
{
    if (!s || !s->block || !e)
        return nullptr;
    // The caller frees the result with memFree.
    return static_cast<uint8_t *>(fsInflateAlloc(e->data.get(), e->packedBytes, s->block->imageBytes));
}

// A registered texture of the image type under id, from pixels and a
// stored-order palette (8-bit) or none; null when the id is taken.
UiTexRef *uiFlagTexBuild(uint32_t id, int32_t type, int32_t w, int32_t h, const void *pixels, const void *palette)
{
    if (uiTexFind(id))
        return nullptr;
    void *buf = gfxTexImageAlloc(type, w, h, 0);
    if (!buf)
        return nullptr;
    Texture *img = gfxTexImageCreate(buf, id, type, w, h);
    if (!img) {
        memFree(buf);
        return nullptr;
    }
    if (palette)
        gfxTexSetPalette(img, palette);
    gfxTexSetPixels(img, pixels);
    // Until registration succeeds the image belongs to this function, hence the memFree;
    // afterwards it is given back through uiTexRelease.
    UiTexRef *r = uiTexAdd(img);
    if (!r)
        memFree(img);
    return r;
}

// Fails when the id is already registered, so look with uiFlagTexFind first. The new record has no
// uses and no keep flag, so the next uiFlagTexturesRelease frees it unless uiFlagTexUse is called
// before.
UiFlagTex *uiFlagBankMakeTexture(int32_t bank, int32_t id, int32_t row)
{
    UiFlagBank *s = uiFlagBankGet(bank);
    if (!s || row < 0 || row >= FLAG_ROWS)
        return nullptr;
    const FlagBankEntry *e = uiFlagBankFindEntry(bank, id, row);
    if (!e)
        return nullptr;
    uint8_t *cell = uiFlagBankInflate(s, e);
    if (!cell)
        return nullptr;
    // Zeroed, so texels outside the cell get index 0.
    uint8_t *px = static_cast<uint8_t *>(memCalloc((uint32_t)s->texW, s->texH));
    UiTexRef *tex = nullptr;
    if (px) {
        for (int32_t y = 0; y < s->cellH; y++)
            memcpy(px + y * s->texW, cell + y * s->cellW, s->cellW);
        tex = uiFlagTexBuild((uint32_t)uiFlagTexId(bank, id, row), TEX_TYPE_8, s->texW, s->texH, px,
                             s->block->rows[row].palette.get());
        memFree(px);
    }
    memFree(cell);
    if (!tex)
        return nullptr;
    UiFlagTex *t = uiFlagTexRecord(bank, id, row, e, tex);
    if (!t)
        uiTexRelease(tex);
    return t;
}

UiFlagTex *uiFlagTexFind(int32_t bank, int32_t id, int32_t row)
{
    for (UiFlagTex *t = s_texFirst; t; t = t->next)
        if (t->bankIndex == bank && t->id == id && t->row == row)
            return t;
    return nullptr;
}

void uiFlagTexUse(UiFlagTex *t)
{
    if (t)
        t->uses++;
}

void uiFlagTexUnuse(UiFlagTex *t)
{
    // Stopping at 0 keeps a surplus call from wrapping the unsigned count, which would hold the
    // texture forever.
    if (t && t->uses)
        t->uses--;
}

const float (*uiFlagTexUv(const UiFlagTex *t))[3]
{
    // Points into the bank slot, not the block, so it stays valid when the block moves.
    return t && t->bank ? t->bank->uv : nullptr;
}

const int16_t (*uiFlagTexCorners(const UiFlagTex *t))[2]
{
    return t && t->bank ? t->bank->corners : nullptr;
}

// Frees at once without looking at uses or keep; only the sweep honours them.
void uiFlagFree(UiFlagTex *t)
{
    if (!t)
        return;
    if (t->row == FLAG_ROW_CACHE)
        uiFlagCacheFreeSlot(t->bankIndex, t->id);
    uiTexRelease(t->tex);
    flagTexUnlink(t);
    memFree(t);
}

void uiFlagTexturesRelease()
{
    UiFlagTex *t = s_texFirst;
    while (t) {
        // Read before the record may be freed.
        UiFlagTex *next = t->next;
        if (!t->uses && !t->keep)
            uiFlagFree(t);
        t = next;
    }
}

int32_t uiFlagTexCount()
{
    int32_t n = 0;
    for (UiFlagTex *t = s_texFirst; t; t = t->next)
        n++;
    return n;
}
