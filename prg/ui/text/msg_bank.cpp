// Message banks: loading, checking, sharing and lookup of message texts.
#include "prg/ui/text/msg_bank.h"

#include <cstdio>
#include <cstring>

#include "fs/datablock.h"
#include "core/heap.h"
#include "fs/loader.h"

namespace {

// Turns loaded message files into banks on one global list and answers text lookups from them. A
// load runs from uiMsgLoad through the loader's callback uiMsgLoadDone to uiMsgParseFile, which
// unpacks each group block and hands it to uiMsgShareGroup; that either adds the group to a second
// global list or counts up the node already there. Text lookups walk the banks, so a text can be
// found only while some linked bank holds its group. Unloading a bank gives its counts back and
// frees the groups that reach zero.
MsgBank *bankHead, *bankTail;
MsgGroupRef *groupHead, *groupTail;

uint32_t rd32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void refuse(uint32_t fileId, const char *what, uint32_t index)
{
    std::fprintf(stderr, "msg: file 0x%x: %s %u refused\n", fileId, what, index);
}

// Unpacks group block i of the file into memory of the bank area; null
// when the block does not lie inside the file or does not unpack.
MsgGroup *unpackGroup(const uint8_t *file, uint32_t bytes, uint32_t off, int32_t area, uint32_t *size)
{
    // Testing off first keeps bytes - off from wrapping around.
    if (off > bytes || bytes - off < FS_CHUNK_HEADER_SIZE)
        return nullptr;
    DataChunkHeader h;
    // Copied out instead of cast, because the offset comes from the file and need not be aligned.
    std::memcpy(&h, file + off, sizeof h);
    uint32_t room = bytes - off - FS_CHUNK_HEADER_SIZE;
    if (h.storedSize > room)
        return nullptr;
    const uint8_t *payload = file + off + FS_CHUNK_HEADER_SIZE;
    // Method 0 is stored; any other method is a zlib stream (the cipher
    // flag is not honoured inside message files).
    uint32_t n = h.method == 0 ? h.storedSize : h.unpackedSize;
    // The lower bound guarantees a complete MsgGroup head to read later; the upper one limits what
    // a size field in the file can make the heap allocate.
    if (n < sizeof(MsgGroup) || n > FS_UNPACK_MAX)
        return nullptr;
    void *dst = memAllocIn(area, n);
    if (!dst)
        return nullptr;
    if (h.method == 0)
        std::memcpy(dst, payload, n);
    else if (!fsInflateTo(payload, dst, h.storedSize, n)) {
        memFree(dst);
        return nullptr;
    }
    *size = n;
    return static_cast<MsgGroup *>(dst);
}

void linkBank(MsgBank *b)
{
    b->prev = bankTail;
    b->next = nullptr;
    if (bankTail)
        bankTail->next = b;
    else
        bankHead = b;
    bankTail = b;
}

// Each neighbour, or the list end where there is none, is patched in turn, so first, last and sole
// banks need no separate case.
void unlinkBank(MsgBank *b)
{
    (b->prev ? b->prev->next : bankHead) = b->next;
    (b->next ? b->next->prev : bankTail) = b->prev;
}

void unlinkGroup(MsgGroupRef *r)
{
    (r->prev ? r->prev->next : groupHead) = r->next;
    (r->next ? r->next->prev : groupTail) = r->prev;
}

bool bankHoldsGroup(const MsgBank *b, uint16_t group)
{
    for (int32_t i = 0; i < b->groupCount; i++)
        if (b->groups[i] && b->groups[i]->group->groupId == group)
            return true;
    return false;
}

}  // namespace

int32_t uiMsgGroupCheck(const void *group, uint32_t bytes)
{
    if (!group || bytes < sizeof(MsgGroup))
        return 0;
    const uint8_t *g = static_cast<const uint8_t *>(group);
    uint32_t count = rd32(g);
    // Dividing the room, not multiplying count, keeps a huge count from wrapping. With 32 bytes
    // there is room for (32 - 8) / 12 = 2 entries, so a count of 3 is refused.
    if (count > (bytes - sizeof(MsgGroup)) / sizeof(MsgEntry))
        return 0;
    // Texts lie after the entry table: the table is rewritten by rebasing,
    // so a text inside it could lose its terminator.
    uint32_t textStart = uint32_t(sizeof(MsgGroup) + count * sizeof(MsgEntry));
    for (uint32_t i = 0; i < count; i++) {
        uint32_t off = rd32(g + sizeof(MsgGroup) + i * sizeof(MsgEntry) + 8);
        if (off < textStart || off >= bytes)
            return 0;
        if (!std::memchr(g + off, 0, bytes - off))
            return 0;
    }
    return 1;
}

MsgGroupRef *uiMsgShareGroup(MsgGroup *group, uint32_t bytes, int32_t bankArea)
{
    if (!group)
        return nullptr;
    // Entries are used in place as structs, hence the 4-byte alignment. The group is owned here,
    // so each failing path frees it.
    if ((reinterpret_cast<uintptr_t>(group) & 3) || !uiMsgGroupCheck(group, bytes)) {
        memFree(group);
        return nullptr;
    }
    for (MsgGroupRef *r = groupHead; r; r = r->next) {
        // The group id alone decides: the new copy is dropped and the texts already in memory
        // stay, so pointers handed out earlier keep working.
        if (r->group->groupId == group->groupId) {
            r->refCount++;
            memFree(group);
            return r;
        }
    }
    uint8_t *base = reinterpret_cast<uint8_t *>(group);
    MsgEntry *e = group->entries();
    // Offsets become addresses exactly once, after the check and the duplicate search: offset 32
    // in a group at 0x1000 becomes 0x1020. uiMsgGroupCheck must not run on the group afterwards,
    // as it would read addresses as offsets.
    for (uint32_t i = 0; i < group->count; i++)
        e[i].text.set(reinterpret_cast<const char *>(base + e[i].text.raw));
    MsgGroupRef *r = static_cast<MsgGroupRef *>(memCallocIn(bankArea, 1, sizeof(MsgGroupRef)));
    if (!r) {
        memFree(group);
        return nullptr;
    }
    r->refCount = 1;
    r->group = group;
    r->prev = groupTail;
    if (groupTail)
        groupTail->next = r;
    else
        groupHead = r;
    groupTail = r;
    return r;
}

MsgBank *uiMsgParseFile(uint32_t fileId, const void *block, uint32_t bytes, int32_t bankArea)
{
    MsgBank *b = static_cast<MsgBank *>(memCallocIn(bankArea, 1, sizeof(MsgBank)));
    if (!b)
        return nullptr;
    b->fileId = fileId;
    const uint8_t *f = static_cast<const uint8_t *>(block);
    uint32_t n = f && bytes >= 8 ? rd32(f) : 0;
    uint32_t table = f && bytes >= 8 ? rd32(f + 4) : 0;
    // The sum is taken in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32. A
    // non-empty table must also start behind the two header words.
    if (!f || bytes < 8 || uint64_t(table) + uint64_t(n) * 4 > bytes || (n && table < 8)) {
        refuse(fileId, "group table", n);
        n = 0;
    }
    if (n) {
        b->groups = static_cast<MsgGroupRef **>(memCallocIn(bankArea, n, sizeof(MsgGroupRef *)));
        if (!b->groups)
            n = 0;
    }
    b->groupCount = int32_t(n);
    for (uint32_t i = 0; i < n; i++) {
        uint32_t size = 0;
        MsgGroup *g = unpackGroup(f, bytes, rd32(f + table + 4 * i), bankArea, &size);
        // A file listing one group id twice takes two counts, one per slot, and unloading returns
        // both.
        b->groups[i] = g ? uiMsgShareGroup(g, size, bankArea) : nullptr;
        if (!b->groups[i])
            refuse(fileId, "group", i);
    }
    // Linked even without groups, so uiMsgLoad then finds the file id and does not load it again.
    linkBank(b);
    return b;
}

void uiMsgLoadDone(LoadCallbackRecord *rec)
{
    int32_t area;
    // The record's data is the bank area that uiMsgLoad passed along as four bytes.
    std::memcpy(&area, rec->data, 4);
    uint8_t *block = rec->result.get();
    uiMsgParseFile(rec->fileId, block, rec->resultSize, area);
    memFree(block);
}

int32_t uiMsgLoad(uint32_t fileId, const MsgLoadAreas *areas)
{
    if (uiMsgFindBank(fileId))
        return 1;
    // Without areas, the area current at this call is used, not the one current when the load
    // completes.
    MsgLoadAreas a = areas ? *areas : MsgLoadAreas{memGetCurrentArea(), memGetCurrentArea()};
    LoadOptions opt = {};
    opt.fileArea = a.loadArea;
    opt.resultArea = a.loadArea;
    return fsLoadEx(fileId, uiMsgLoadDone, &a.bankArea, 4, &opt);
}

int32_t uiMsgLoadCur(uint32_t fileId)
{
    return uiMsgLoad(fileId, nullptr);
}

MsgBank *uiMsgFindBank(uint32_t fileId)
{
    for (MsgBank *b = bankHead; b; b = b->next)
        if (b->fileId == fileId)
            return b;
    return nullptr;
}

// Any bank holding the group serves equally, since all of them point to the same shared node.
MsgBank *uiMsgFindBankOfGroup(MsgId id)
{
    uint16_t group = uiMsgGroupOf(id);
    for (MsgBank *b = bankHead; b; b = b->next)
        if (bankHoldsGroup(b, group))
            return b;
    return nullptr;
}

const MsgEntry *uiMsgFindEntry(const MsgBank *bank, MsgId id)
{
    if (!bank)
        return nullptr;
    uint16_t group = uiMsgGroupOf(id), entry = uiMsgEntryOf(id);
    for (int32_t i = 0; i < bank->groupCount; i++) {
        const MsgGroupRef *r = bank->groups[i];
        if (!r || r->group->groupId != group)
            continue;
        const MsgEntry *e = r->group->entries();
        for (uint32_t k = 0; k < r->group->count; k++)
            if (e[k].id == entry)
                return &e[k];
        // Later slots need no look: another slot with this group id would hold the same node.
        return nullptr;
    }
    return nullptr;
}

const char *uiMsgBankGetText(const MsgBank *bank, MsgId id)
{
    const MsgEntry *e = uiMsgFindEntry(bank, id);
    return e ? e->text.get() : nullptr;
}

const char *uiMsgGetText(MsgId id)
{
    return uiMsgBankGetText(uiMsgFindBankOfGroup(id), id);
}

int32_t uiMsgAltChain(const MsgBank *bank, MsgId id, MsgId *ids, int32_t max)
{
    if (!ids || max <= 0 || !uiMsgFindEntry(bank, id))
        return 0;
    int32_t n = 0;
    ids[n++] = id;
    while (n < max) {
        const MsgEntry *e = uiMsgFindEntry(bank, ids[n - 1]);
        if (!e || e->altId == 0)
            break;
        // altId is only the entry half, so the group is taken from id.
        MsgId next = uiMsgId(uiMsgGroupOf(id), e->altId);
        if (!uiMsgFindEntry(bank, next))
            break;
        bool seen = false;
        // Entries 5 -> 6 -> 7 -> 5 give 5, 6, 7 and stop here.
        for (int32_t k = 0; k < n; k++)
            seen = seen || ids[k] == next;
        if (seen)
            break;
        ids[n++] = next;
    }
    return n;
}

void uiMsgUnloadEx(uint32_t fileId)
{
    MsgBank *b = uiMsgFindBank(fileId);
    if (!b)
        return;
    unlinkBank(b);
    for (int32_t i = 0; i < b->groupCount; i++) {
        MsgGroupRef *r = b->groups[i];
        // A group held by two banks goes from 2 to 1 and stays; the last holder frees it, and text
        // pointers into it become invalid.
        if (!r || --r->refCount != 0)
            continue;
        unlinkGroup(r);
        memFree(r->group);
        memFree(r);
    }
    memFree(b->groups);
    memFree(b);
}

void uiMsgUnload(uint32_t fileId)
{
    uiMsgUnloadEx(fileId);
}

uint32_t uiMsgBankCount(void)
{
    uint32_t n = 0;
    for (MsgBank *b = bankHead; b; b = b->next)
        n++;
    return n;
}

uint32_t uiMsgSharedGroupCount(void)
{
    uint32_t n = 0;
    for (MsgGroupRef *r = groupHead; r; r = r->next)
        n++;
    return n;
}

const MsgGroupRef *uiMsgFindGroupRef(uint16_t groupId)
{
    for (MsgGroupRef *r = groupHead; r; r = r->next)
        if (r->group->groupId == groupId)
            return r;
    return nullptr;
}

void uiMsgForgetAll(void)
{
    // Only the list ends are cleared; the nodes are not touched, as their memory may already be
    // gone.
    bankHead = bankTail = nullptr;
    groupHead = groupTail = nullptr;
}
