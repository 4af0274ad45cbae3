// The allocator inside one heap area: boundary tags and bins in the manner
// of dlmalloc 2.7, with 4-byte words and 16-byte chunk alignment.  The area
// never grows after its first request and nothing is given back.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/heap_area.h"

// Carves blocks out of one area by keeping a size word in front of each and a copy of the size
// behind those on the bins, so that neighbours are found and merged by address arithmetic. A
// request is rounded to a chunk size, then served from the fast bins, a small bin, the unsorted
// bin, larger bins or the top chunk, as its size allows. Freed chunks wait in a fast bin or the
// unsorted bin, or join the top; a later allocation sorts the unsorted ones. The maxFast word
// doubles as the initialised flag and carries two state bits. A separate walker checks the whole
// structure.
enum : uint32_t {
    PREV_INUSE = 1,
    IS_MMAPPED = 2,
    SIZE_BITS = PREV_INUSE | IS_MMAPPED,
    ANYCHUNKS_BIT = 1,
    FASTCHUNKS_BIT = 2,
    // Four 4-byte words: a free chunk must have room for prevSize, size, fd and bk.
    MINSIZE = 16,
    ALIGN_MASK = 15,
    MAX_REQUEST = 0xffffffe0u,
    DEFAULT_MXFAST = 64,
    CONSOLIDATION_THRESHOLD = 0x20000,
    SMALL_LIMIT = 256,
    PAGE = 4096,
    MORECORE_FAILURE = 0,
};

// ---- chunk helpers --------------------------------------------------------

static inline uint32_t addrOf(const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
static inline HeapChunk *chunkAtAddr(uint32_t a) { return reinterpret_cast<HeapChunk *>(static_cast<uintptr_t>(a)); }
static inline HeapChunk *chunkAt(HeapChunk *p, uint32_t off) { return chunkAtAddr(addrOf(p) + off); }
static inline HeapChunk *chunkBefore(HeapChunk *p, uint32_t off) { return chunkAtAddr(addrOf(p) - off); }
// Only the two flag bits are masked off. The top's size need not be a multiple of 16, since it
// runs to wherever the area ends.
static inline uint32_t chunkSize(const HeapChunk *p) { return p->size & ~SIZE_BITS; }
static inline bool prevInuse(const HeapChunk *p) { return p->size & PREV_INUSE; }
static inline void *chunkToMem(HeapChunk *p) { return reinterpret_cast<uint8_t *>(p) + 8; }
static inline HeapChunk *memToChunk(const void *m) { return chunkAtAddr(addrOf(m) - 8); }
// A chunk's own in-use state is stored in the header of the chunk after it, so s must be the
// chunk's exact size or an unrelated word is read.
static inline bool inuseAt(HeapChunk *p, uint32_t s) { return chunkAt(p, s)->size & PREV_INUSE; }
static inline void setInuseAt(HeapChunk *p, uint32_t s) { chunkAt(p, s)->size |= PREV_INUSE; }
static inline void clearInuseAt(HeapChunk *p, uint32_t s) { chunkAt(p, s)->size &= ~PREV_INUSE; }
static inline void setHead(HeapChunk *p, uint32_t s) { p->size = s; }
// Keeps the chunk's flag bits, unlike setHead, which replaces the whole word.
static inline void setHeadSize(HeapChunk *p, uint32_t s) { p->size = (p->size & SIZE_BITS) | s; }
// The foot is the next chunk's prevSize word. It means something only while this chunk is free; in
// an allocated chunk the same word is user data.
static inline void setFoot(HeapChunk *p, uint32_t s) { chunkAt(p, s)->prevSize = s; }

// Adds 4 bytes, not 8, for the header, because a block may also use the next chunk's prevSize
// word. For example, n = 12 gives 31 & ~15 = 16, while n = 13 gives 32; n = 0 still gets 16.
static inline bool requestToSize(uint32_t n, uint32_t *nb)
{
    // Refused before the addition below, which would otherwise wrap for n near 4 GB.
    if (n >= MAX_REQUEST)
        return false;
    uint32_t s = (n + 4 + ALIGN_MASK) & ~ALIGN_MASK;
    *nb = s < MINSIZE ? MINSIZE : s;
    return true;
}

// ---- bins ---------------------------------------------------------------

// A bin head is a fake chunk whose fd/bk overlay the bin's pair of words.
static inline HeapChunk *binAt(HeapArea *a, uint32_t i)
{
    // Bin numbers start at 1, and the 8 bytes subtracted stand for prevSize and size, which a bin
    // head does not have. Only fd and bk of the result may be touched.
    return chunkAtAddr(addrOf(&a->bins[(i - 1) * 2]) - 8);
}
static inline HeapChunk *nextBin(HeapChunk *b) { return chunkAt(b, 8); }
static inline HeapChunk *unsortedChunks(HeapArea *a) { return binAt(a, 1); }
static inline HeapChunk *firstOf(HeapChunk *b) { return b->fd.get(); }
static inline HeapChunk *lastOf(HeapChunk *b) { return b->bk.get(); }

static inline bool inSmallRange(uint32_t s) { return s < SMALL_LIMIT; }
// Chunk sizes are multiples of 16, so only even small bins fill: 16 goes to bin 2, 32 to bin 4 and
// 240 to bin 30. Each small bin thus holds a single size.
static inline uint32_t smallIndex(uint32_t s) { return s >> 3; }

// Splits each power of two into four bins. For 1536, x = 6 and m = 2, so the bin is 32 + 8 +
// ((1536 >> 8) & 3) = 42; 256 lands in bin 32. Sizes from 16 MB up share the last bin. The size
// must be at least 256, since clz of zero is undefined.
static uint32_t largeIndex(uint32_t s)
{
    uint32_t x = s >> 8;
    if (x >= 0x10000)
        return HEAP_NBINS - 1;
    uint32_t m = 31 - static_cast<uint32_t>(__builtin_clz(x));
    return 32 + 4 * m + ((s >> (m + 6)) & 3);
}
static inline uint32_t binIndex(uint32_t s) { return inSmallRange(s) ? smallIndex(s) : largeIndex(s); }

static inline void markBin(HeapArea *a, uint32_t i) { a->binmap[i >> 5] |= 1u << (i & 31); }

// Chunk sizes 16, 32 and 80 map to 0, 2 and 8; smaller sizes would wrap below zero.
static inline uint32_t fastIndex(uint32_t s) { return (s >> 3) - 2; }
// The limit shares its word with the two state bits, which its multiple-of-16 value leaves free.
static inline uint32_t maxFast(const HeapArea *a) { return a->maxFast & ~(ANYCHUNKS_BIT | FASTCHUNKS_BIT); }
static inline bool haveFastChunks(const HeapArea *a) { return a->maxFast & FASTCHUNKS_BIT; }
static inline bool haveAnyChunks(const HeapArea *a) { return a->maxFast & ANYCHUNKS_BIT; }

static inline void unlinkChunk(HeapChunk *p)
{
    HeapChunk *fwd = p->fd.get();
    HeapChunk *bck = p->bk.get();
    fwd->bk.set(bck);
    bck->fd.set(fwd);
}

// Puts a free chunk at the front of the unsorted bin.
static inline void toUnsorted(HeapArea *a, HeapChunk *p)
{
    // Allocation takes chunks from the back, so those put in here come out oldest first.
    HeapChunk *bck = unsortedChunks(a);
    HeapChunk *fwd = bck->fd.get();
    p->bk.set(bck);
    p->fd.set(fwd);
    bck->fd.set(p);
    fwd->bk.set(p);
}

// ---- growth ---------------------------------------------------------------

uint32_t memAreaMoreCore(HeapArea *area, uint32_t increment)
{
    // A zero increment only asks for the current break and changes nothing.
    if (increment == 0)
        return addrOf(area->brk.get());
    // The first real request claims the whole range, whatever its increment; a set brk therefore
    // means there is nothing more to give.
    if (area->brk)
        return MORECORE_FAILURE;
    area->brk = area->end;
    return (addrOf(area->start.get()) + PAGE - 1) & ~(PAGE - 1);
}

// Makes each bin an empty ring by pointing its head at itself, and drops the top. The non-zero
// maxFast left behind is what marks the area as initialised, and the state bits in that word
// survive.
void memAreaInitState(HeapArea *area)
{
    for (uint32_t i = 1; i < HEAP_NBINS; i++) {
        HeapChunk *bin = binAt(area, i);
        bin->fd.set(bin);
        bin->bk.set(bin);
    }
    area->trimThreshold = 256 * 1024;
    area->topPad = 0;
    area->mmapThreshold = 256 * 1024;
    area->nMmapsMax = 0;
    area->pageSize = PAGE;
    area->morecoreProperties = 1;  // contiguous
    uint32_t fast = 0;
    // The limit is kept as a chunk size: a 64-byte request becomes 83 & ~15 = 80, so chunks of up
    // to 80 bytes use the fast bins.
    requestToSize(DEFAULT_MXFAST, &fast);
    area->maxFast = fast | (area->maxFast & (ANYCHUNKS_BIT | FASTCHUNKS_BIT));
    area->top.raw = 0;
}

// Empties the fast bins, merging each chunk with free neighbours and putting the result on the
// unsorted bin or into the top. On an area not yet initialised it only sets up the state.
static void malloc_consolidate(HeapArea *a)
{
    if (maxFast(a) == 0) {
        memAreaInitState(a);
        return;
    }
    a->maxFast &= ~FASTCHUNKS_BIT;
    HeapChunk *top = a->top.get();
    for (uint32_t i = 0; i < HEAP_NFASTBINS; i++) {
        HeapChunk *p = a->fastbins[i].get();
        a->fastbins[i].raw = 0;
        while (p) {
            // Read before any merging, because joining the unsorted bin overwrites fd.
            HeapChunk *nextp = p->fd.get();
            uint32_t size = p->size & ~PREV_INUSE;
            HeapChunk *next = chunkAt(p, size);
            uint32_t nextSize = chunkSize(next);
            // A neighbour that was itself a fast chunk is merged here too: handling the first one
            // clears the in-use bit in the second's header and writes the foot, so the second then
            // finds it as a free predecessor.
            if (!prevInuse(p)) {
                uint32_t prevSize = p->prevSize;
                size += prevSize;
                p = chunkBefore(p, prevSize);
                unlinkChunk(p);
            }
            if (next != top) {
                bool nextInuse = inuseAt(next, nextSize);
                // Written without PREV_INUSE, which tells next that the chunk before it is now
                // free. If next is absorbed just below, its header becomes plain interior bytes.
                setHead(next, nextSize);
                if (!nextInuse) {
                    size += nextSize;
                    unlinkChunk(next);
                }
                toUnsorted(a, p);
                setHead(p, size | PREV_INUSE);
                setFoot(p, size);
            } else {
                size += nextSize;
                setHead(p, size | PREV_INUSE);
                a->top.set(p);
                // The local copy must follow the moved top, or a later fast chunk bordering the
                // new top would be treated as bordering an ordinary chunk.
                top = p;
            }
            p = nextp;
        }
    }
}

// The first growth: the top chunk takes the whole area from the first page
// boundary, moved forward so that its user block is 16-byte aligned.
static void *sysMalloc(HeapArea *a, uint32_t nb)
{
    uint32_t brk = memAreaMoreCore(a, nb + a->topPad + MINSIZE);
    if (brk == MORECORE_FAILURE)
        return nullptr;
    uint32_t end = addrOf(a->end.get());
    // From a page boundary this gives brk + 8, so the first user block is at brk + 16.
    // memAreaBlockLooksLive and memAreaWalk recompute the same start and must change with it.
    uint32_t topAddr = ((brk + 8 + ALIGN_MASK) & ~ALIGN_MASK) - 8;
    if (topAddr >= end || end - topAddr < MINSIZE)
        return nullptr;
    HeapChunk *top = chunkAtAddr(topAddr);
    uint32_t size = end - topAddr;
    setHead(top, size | PREV_INUSE);
    // The top is installed before the size check: a first request that is too big returns null,
    // yet smaller ones can still be served from this top.
    a->top.set(top);
    a->sbrkedMem = end - brk;
    a->maxSbrkedMem = a->sbrkedMem;
    a->maxTotalMem = a->sbrkedMem;
    if (size < nb + MINSIZE)
        return nullptr;
    HeapChunk *rem = chunkAt(top, nb);
    a->top.set(rem);
    setHead(top, nb | PREV_INUSE);
    setHead(rem, (size - nb) | PREV_INUSE);
    return chunkToMem(top);
}

// Splits victim (already unlinked, size bytes) into nb and a remainder that
// goes to the unsorted bin, or hands out all of it when the rest is too small.
static void *splitVictim(HeapArea *a, HeapChunk *victim, uint32_t size, uint32_t nb, bool keepRemainder)
{
    uint32_t remSize = size - nb;
    // Both sizes are multiples of 16, so a rest below MINSIZE is zero. Only the following chunk's
    // bit has to change then.
    if (remSize < MINSIZE) {
        setInuseAt(victim, size);
        return chunkToMem(victim);
    }
    HeapChunk *rem = chunkAt(victim, nb);
    HeapChunk *unsorted = unsortedChunks(a);
    // Overwrites both ends of the unsorted ring, so that bin must be empty here. Callers arrive
    // either after draining it or after unlinking its only chunk; anything else on it would be
    // lost.
    unsorted->bk.set(rem);
    unsorted->fd.set(rem);
    rem->bk.set(unsorted);
    rem->fd.set(unsorted);
    if (keepRemainder)
        a->lastRemainder.set(rem);
    setHead(victim, nb | PREV_INUSE);
    // The chunk after the remainder already has PREV_INUSE clear from when victim was free, so
    // only the remainder's head and foot need writing.
    setHead(rem, remSize | PREV_INUSE);
    setFoot(rem, remSize);
    return chunkToMem(victim);
}

// Sorts one chunk taken off the unsorted list into its bin (large bins keep
// descending size order from their first chunk).
static void placeInBin(HeapArea *a, HeapChunk *victim, uint32_t size)
{
    uint32_t idx;
    HeapChunk *bck;
    HeapChunk *fwd;
    if (inSmallRange(size)) {
        idx = smallIndex(size);
        bck = binAt(a, idx);
        fwd = bck->fd.get();
    } else {
        idx = largeIndex(size);
        bck = binAt(a, idx);
        fwd = bck->fd.get();
        if (fwd != bck) {
            // Compares with the last, smallest chunk first, so a new smallest is appended without
            // a walk.
            if (size < chunkSize(lastOf(bck))) {
                fwd = bck;
                bck = bck->bk.get();
            } else {
                // Needs no end test, because the last chunk is known to be no larger than size.
                // Putting 272 into a bin of 304, 288 and 256 stops at 256 and links in front of
                // it.
                while (size < chunkSize(fwd))
                    fwd = fwd->fd.get();
                bck = fwd->bk.get();
            }
        }
    }
    // Bits are set here and not cleared when a chunk leaves; fromLargerBins clears stale ones as
    // it meets them.
    markBin(a, idx);
    victim->bk.set(bck);
    victim->fd.set(fwd);
    fwd->bk.set(victim);
    bck->fd.set(victim);
}

// Smallest non-empty bin above idx, through the bin map; null when none.
static void *fromLargerBins(HeapArea *a, uint32_t idx, uint32_t nb)
{
    // Starts one bin higher, where any chunk is larger than nb and no size comparison is needed.
    // For nb = 48 (bin 6) with only bin 10 filled, it steps from bin 7 to 10 and splits the
    // 80-byte chunk into 48 and 32.
    if (++idx >= HEAP_NBINS)
        return nullptr;
    HeapChunk *bin = binAt(a, idx);
    uint32_t block = idx >> 5;
    uint32_t map = a->binmap[block];
    uint32_t bit = 1u << (idx & 31);
    for (;;) {
        // No marked bin is left in this word: either bit lies above the highest set bit, or
        // shifting past bit 31 made it zero. Passing this test guarantees that the loop below
        // finds a set bit.
        if (bit > map || bit == 0) {
            do {
                if (++block >= HEAP_BINMAP_WORDS)
                    return nullptr;
            } while ((map = a->binmap[block]) == 0);
            bin = binAt(a, block << 5);
            bit = 1;
        }
        while ((bit & map) == 0) {
            bin = nextBin(bin);
            bit <<= 1;
        }
        // Large bins are in descending order, so the last chunk is the smallest of the bin.
        HeapChunk *victim = lastOf(bin);
        if (victim == bin) {
            // A stale bit: the bin emptied since it was marked.
            a->binmap[block] = map &= ~bit;
            bin = nextBin(bin);
            bit <<= 1;
            continue;
        }
        uint32_t size = chunkSize(victim);
        unlinkChunk(victim);
        return splitVictim(a, victim, size, nb, inSmallRange(nb));
    }
}

// Takes nb as an already rounded chunk size. Until something has been freed there is nothing to
// search, so requests are cut straight from the top.
static void *areaMallocChunk(HeapArea *a, uint32_t nb)
{
    if (!haveAnyChunks(a)) {
        if (maxFast(a) == 0)
            malloc_consolidate(a);  // first call: initialises the state
    } else {
        if (nb <= maxFast(a)) {
            Ptr32<HeapChunk> &fb = a->fastbins[fastIndex(nb)];
            if (HeapChunk *victim = fb.get()) {
                // No in-use bit changes, because a chunk on a fast bin keeps looking allocated to
                // its neighbours.
                fb = victim->fd;
                return chunkToMem(victim);
            }
        }
        uint32_t idx;
        if (inSmallRange(nb)) {
            idx = smallIndex(nb);
            HeapChunk *bin = binAt(a, idx);
            HeapChunk *victim = lastOf(bin);
            if (victim != bin) {
                HeapChunk *bck = victim->bk.get();
                setInuseAt(victim, nb);
                bin->bk.set(bck);
                bck->fd.set(bin);
                return chunkToMem(victim);
            }
        } else {
            idx = largeIndex(nb);
            // A large request merges the fast chunks first, so that small fragments can combine
            // into something big enough before the search.
            if (haveFastChunks(a))
                malloc_consolidate(a);
        }

        for (;;) {
            HeapChunk *unsorted = unsortedChunks(a);
            HeapChunk *victim;
            // Drains the unsorted bin from its oldest chunk, stopping early on an exact fit; the
            // rest are filed by size. This is the only place where chunks enter the sorted bins.
            while ((victim = lastOf(unsorted)) != unsorted) {
                HeapChunk *bck = victim->bk.get();
                uint32_t size = chunkSize(victim);
                // A run of small requests keeps cutting the same remainder, which places them side
                // by side. lastRemainder is only compared, so it does no harm once that chunk has
                // gone elsewhere.
                if (inSmallRange(nb) && bck == unsorted && victim == a->lastRemainder.get() &&
                    size > nb + MINSIZE) {
                    unlinkChunk(victim);
                    return splitVictim(a, victim, size, nb, true);
                }
                unsorted->bk.set(bck);
                bck->fd.set(unsorted);
                if (size == nb) {
                    setInuseAt(victim, size);
                    return chunkToMem(victim);
                }
                placeInBin(a, victim, size);
            }

            if (!inSmallRange(nb)) {
                HeapChunk *bin = binAt(a, idx);
                victim = lastOf(bin);
                // The first chunk is the largest, so this tells whether any chunk fits. The walk
                // from the small end then stops at the best fit.
                if (victim != bin && chunkSize(firstOf(bin)) >= nb) {
                    while (chunkSize(victim) < nb)
                        victim = victim->bk.get();
                    uint32_t size = chunkSize(victim);
                    unlinkChunk(victim);
                    return splitVictim(a, victim, size, nb, false);
                }
            }

            if (void *m = fromLargerBins(a, idx, nb))
                return m;

            HeapChunk *top = a->top.get();
            uint32_t topSize = top ? chunkSize(top) : 0;
            // Demanding MINSIZE beyond nb means the top is never used up, so the last ordinary
            // chunk always has a header after it.
            if (top && topSize >= nb + MINSIZE) {
                HeapChunk *rem = chunkAt(top, nb);
                a->top.set(rem);
                setHead(top, nb | PREV_INUSE);
                setHead(rem, (topSize - nb) | PREV_INUSE);
                return chunkToMem(top);
            }
            if (!haveFastChunks(a))
                break;
            // Merging clears the fast-chunk bit, so the search repeats at most once more before
            // giving up.
            malloc_consolidate(a);
            idx = binIndex(nb);
        }
    }

    // Nothing freed yet, or nothing fits: split the top, else grow once.
    HeapChunk *top = a->top.get();
    uint32_t topSize = top ? chunkSize(top) : 0;
    if (top && topSize >= nb + MINSIZE) {
        HeapChunk *rem = chunkAt(top, nb);
        a->top.set(rem);
        setHead(top, nb | PREV_INUSE);
        setHead(rem, (topSize - nb) | PREV_INUSE);
        return chunkToMem(top);
    }
    return sysMalloc(a, nb);
}

void *memAreaMalloc(HeapArea *area, uint32_t n)
{
    uint32_t nb;
    if (!requestToSize(n, &nb))
        return nullptr;
    return areaMallocChunk(area, nb);
}

// Small chunks are pushed on a fast bin unmerged; larger ones are merged with free neighbours at
// once. The block must belong to area a, as its size word is used unchecked.
void memAreaFreeBlock(HeapArea *a, void *block)
{
    if (!block)
        return;
    HeapChunk *p = memToChunk(block);
    uint32_t size = chunkSize(p);

    if (size <= maxFast(a)) {
        a->maxFast |= ANYCHUNKS_BIT | FASTCHUNKS_BIT;
        Ptr32<HeapChunk> &fb = a->fastbins[fastIndex(size)];
        p->fd = fb;
        // The next chunk's PREV_INUSE stays set, which keeps neighbours from merging with this
        // chunk until malloc_consolidate releases it.
        fb.set(p);
        return;
    }

    a->maxFast |= ANYCHUNKS_BIT;
    HeapChunk *next = chunkAt(p, size);
    uint32_t nextSize = chunkSize(next);
    if (!prevInuse(p)) {
        uint32_t prevSize = p->prevSize;
        size += prevSize;
        p = chunkBefore(p, prevSize);
        unlinkChunk(p);
    }
    if (next != a->top.get()) {
        bool nextInuse = inuseAt(next, nextSize);
        if (!nextInuse) {
            unlinkChunk(next);
            size += nextSize;
        } else {
            // Next stays allocated, so its header has to record that the chunk before it is now
            // free.
            clearInuseAt(next, 0);
        }
        toUnsorted(a, p);
        setHead(p, size | PREV_INUSE);
        setFoot(p, size);
    } else {
        // A chunk bordering the top is absorbed by it and goes on no bin, and the top needs no
        // foot.
        size += nextSize;
        setHead(p, size | PREV_INUSE);
        a->top.set(p);
    }
    // A merged chunk of 128 KB or more, the top included, triggers a merge of the waiting fast
    // chunks.
    if (size >= CONSOLIDATION_THRESHOLD && haveFastChunks(a))
        malloc_consolidate(a);
}

void *memAreaCalloc(HeapArea *area, uint32_t count, uint32_t size)
{
    // Multiplied in 64 bits so that overflow is seen: 65536 x 65536 is refused and does not wrap
    // to 0.
    uint64_t bytes = static_cast<uint64_t>(count) * size;
    if (bytes > 0xffffffffu)
        return nullptr;
    void *m = memAreaMalloc(area, static_cast<uint32_t>(bytes));
    if (m)
        std::memset(m, 0, memBlockUsableSize(m));
    return m;
}

// Allocates enough extra to find an aligned address inside, then frees the unused ends. For
// alignment 64 and n = 100, nb is 112 and padded 192, which yields a 208-byte chunk. With its
// block at 0x1010, the aligned one is at 0x1040: 48 bytes are freed in front and 48 behind,
// leaving 112.
void *memAreaMemalign(HeapArea *a, uint32_t alignment, uint32_t n)
{
    if (alignment <= ALIGN_MASK + 1)
        return memAreaMalloc(a, n);
    // Rounds other alignments up to a power of two, as the masks below require: 48 becomes 64.
    // Above 0x80000000 no 32-bit power is left, so null is returned.
    if (alignment & (alignment - 1)) {
        uint32_t pow2 = 32;
        while (pow2 < alignment && pow2 < 0x80000000u)
            pow2 <<= 1;
        if (pow2 < alignment)
            return nullptr;
        alignment = pow2;
    }
    uint32_t nb;
    if (!requestToSize(n, &nb))
        return nullptr;
    uint64_t padded = static_cast<uint64_t>(nb) + alignment + MINSIZE;
    if (padded >= MAX_REQUEST)
        return nullptr;
    void *m = memAreaMalloc(a, static_cast<uint32_t>(padded));
    if (!m)
        return nullptr;
    HeapChunk *p = memToChunk(m);
    if (addrOf(m) % alignment != 0) {
        uint32_t alignedMem = (addrOf(m) + alignment - 1) & ~(alignment - 1);
        HeapChunk *brk = memToChunk(reinterpret_cast<void *>(static_cast<uintptr_t>(alignedMem)));
        if (addrOf(brk) - addrOf(p) < MINSIZE)
            brk = chunkAt(brk, alignment);
        uint32_t lead = addrOf(brk) - addrOf(p);
        uint32_t newSize = chunkSize(p) - lead;
        // The lead still counts as allocated here, so the bit is set; memAreaFreeBlock below
        // clears it if the lead is too big for a fast bin. Both headers must be complete before
        // that call, which reads them.
        setHead(brk, newSize | PREV_INUSE);
        setInuseAt(brk, newSize);
        setHeadSize(p, lead);
        memAreaFreeBlock(a, chunkToMem(p));
        p = brk;
    }
    uint32_t size = chunkSize(p);
    // A tail of just 16 bytes stays with the block and only adds to its usable size.
    if (size > nb + MINSIZE) {
        HeapChunk *rem = chunkAt(p, nb);
        setHead(rem, (size - nb) | PREV_INUSE);
        setHeadSize(p, nb);
        memAreaFreeBlock(a, chunkToMem(rem));
    }
    return chunkToMem(p);
}

// A plausibility test on an address, used without changing anything. It is false before the first
// allocation and for addresses outside the span from the first possible user block to the top.
bool memAreaBlockLooksLive(HeapArea *a, const void *block)
{
    uint32_t m = addrOf(block);
    HeapChunk *top = a->top.get();
    uint32_t first = ((addrOf(a->start.get()) + PAGE - 1) & ~(PAGE - 1)) + 16;
    if (!top || (m & ALIGN_MASK) || m < first || m >= addrOf(top))
        return false;
    HeapChunk *p = memToChunk(block);
    uint32_t size = chunkSize(p);
    // Bounding the size by the distance to the top keeps the header read below inside the chunk
    // chain.
    if (size < MINSIZE || (size & ALIGN_MASK) || size > addrOf(top) - addrOf(p))
        return false;
    // A chunk on the bins is free already; fast-bin chunks still look live.
    return inuseAt(p, size);
}

// Loses only 4 bytes of the chunk, since the next chunk's prevSize word is usable: a 32-byte chunk
// offers 28.
uint32_t memBlockUsableSize(const void *block) { return chunkSize(memToChunk(block)) - 4; }

// ---- walker ---------------------------------------------------------------

// Collects every chunk on the bin lists, checking the links and that each
// chunk sits in the bin of its size (the unsorted bin takes any size).
static const char *collectBinned(HeapArea *a, std::vector<uint32_t> &binned)
{
    for (uint32_t i = 1; i < HEAP_NBINS; i++) {
        HeapChunk *bin = binAt(a, i);
        uint32_t guard = 0;
        for (HeapChunk *q = bin->fd.get(); q != bin; q = q->fd.get()) {
            // Checked before moving on, so a one-sided link is reported at the chunk where it
            // occurs.
            if (q->fd.get()->bk.get() != q)
                return "bin links broken";
            if (i != 1 && binIndex(chunkSize(q)) != i)
                return "chunk in the wrong bin";
            if (++guard > 10000000)
                return "bin loop";
            binned.push_back(addrOf(q));
        }
    }
    // Sorted because memAreaWalk looks up each free chunk by binary search.
    std::sort(binned.begin(), binned.end());
    return nullptr;
}

// Returns null when the area is consistent, else a text naming the first problem. It steps from
// the first chunk to the top by size and compares what it meets with the bin lists. On an error
// *out is left untouched.
const char *memAreaWalk(int32_t n, HeapWalk *out)
{
    HeapWalk w = {};
    HeapArea *a = memAreaHeader(n);
    if (!a)
        return "no such area";
    HeapChunk *top = a->top.get();
    if (!top) {
        if (out)
            *out = w;
        return nullptr;  // nothing allocated yet
    }
    uint32_t end = addrOf(a->end.get());
    uint32_t first = ((addrOf(a->start.get()) + PAGE - 1) & ~(PAGE - 1)) + 8;
    HeapChunk *p = chunkAtAddr(first);
    // Nothing precedes the first chunk, so its PREV_INUSE bit must be set.
    bool prevFree = false;
    uint32_t fastCount = 0;
    std::vector<uint32_t> binned;
    std::vector<uint32_t> fast;
    if (const char *err = collectBinned(a, binned))
        return err;
    for (uint32_t i = 0; i < HEAP_NFASTBINS; i++)
        for (HeapChunk *q = a->fastbins[i].get(); q; q = q->fd.get()) {
            // Undoes fastIndex: list 4 must hold chunks of 48 bytes.
            if (chunkSize(q) != (i + 2) * 8)
                return "fast chunk in the wrong bin";
            if (++fastCount > 10000000)
                return "fast bin loop";
            fast.push_back(addrOf(q));
        }
    std::sort(fast.begin(), fast.end());
    while (p != top) {
        uint32_t size = chunkSize(p);
        if (size < MINSIZE || (size & ALIGN_MASK) || addrOf(p) + size > addrOf(top))
            return "bad chunk size";
        HeapChunk *next = chunkAt(p, size);
        bool free = !(next->size & PREV_INUSE);
        // The bit must be the opposite of prevFree, so equal values mean that the two disagree.
        if (prevInuse(p) == prevFree)
            return "previous-in-use bit disagrees";
        w.chunks++;
        if (free) {
            if (prevFree)
                return "two free chunks side by side";
            if (next->prevSize != size)
                return "free chunk's size not repeated";
            if (!std::binary_search(binned.begin(), binned.end(), addrOf(p)))
                return "free chunk in no bin";
            w.binFree++;
        } else {
            // Fast-bin chunks count here as well as in fastFree, because their in-use bit is still
            // set.
            w.inUse++;
            if (std::binary_search(fast.begin(), fast.end(), addrOf(p)))
                w.fastFree++;
        }
        prevFree = free;
        p = next;
    }
    // Freeing next to the top merges into it, so a free chunk here means a merge was missed.
    if (prevFree)
        return "free chunk left beside the top";
    if (!prevInuse(top))
        return "top's previous-in-use bit disagrees";
    w.topSize = chunkSize(top);
    if (addrOf(top) + w.topSize != end)
        return "chunk sizes do not add up to the area";
    // Each listed chunk should have been met once in the walk; a differing count reveals a list
    // entry that is no real chunk, or one listed twice.
    if (w.fastFree != fastCount)
        return "fast bin holds a chunk outside the chain";
    if (w.binFree != binned.size())
        return "bin holds a chunk outside the chain";
    if (out)
        *out = w;
    return nullptr;
}
