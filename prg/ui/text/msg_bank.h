// Message texts: every text the game shows is named by a MsgId (group << 16
// | entry) and looked up in the message banks loaded for the running screen.
//
// A message file holds groups of texts; each loaded file becomes a bank.  A
// group that several loaded files hold is kept once with a count of the
// banks holding it.  Files come from the archives, so every count, offset and
// size in them is checked against the bytes present: a group that does not
// check is refused (its texts read as missing), a file whose group table
// does not check gives a bank without groups.  Main thread only.
#pragma once

#include <cstdint>

#include "core/ptr32.h"

typedef uint32_t MsgId;

constexpr MsgId uiMsgId(uint32_t group, uint32_t entry) { return (group << 16) | (entry & 0xffff); }
constexpr uint16_t uiMsgGroupOf(MsgId id) { return uint16_t(int32_t(id) >> 16); }
constexpr uint16_t uiMsgEntryOf(MsgId id) { return uint16_t(id); }

// One text of a group; the text offset (from the start of the group data)
// becomes the text's address once the group has been checked.
struct MsgEntry {
    uint16_t id;
    uint16_t altId;              // shorter alternative in the same group; 0 = none
    uint8_t unused[4];
    Ptr32<const char> text;
};
static_assert(sizeof(MsgEntry) == 12);

// Head of an unpacked group; count entries follow.
struct MsgGroup {
    uint32_t count;
    uint16_t groupId;
    uint8_t unused[2];
    MsgEntry *entries() { return reinterpret_cast<MsgEntry *>(this + 1); }
    const MsgEntry *entries() const { return reinterpret_cast<const MsgEntry *>(this + 1); }
};
static_assert(sizeof(MsgGroup) == 8);

// One distinct group id across all banks.  The count is wider than a byte:
// any number of banks may hold one group without it wrapping to zero.
struct MsgGroupRef {
    uint32_t refCount;
    MsgGroup *group;
    MsgGroupRef *prev, *next;
};

// One loaded message file.  A slot of groups is null when that group was
// refused.
struct MsgBank {
    uint32_t fileId;
    int32_t groupCount;
    MsgGroupRef **groups;
    MsgBank *prev, *next;
};

// Heap areas of a load: where the file is read, where the bank lives.
struct MsgLoadAreas {
    int32_t loadArea;
    int32_t bankArea;
};

struct LoadCallbackRecord;

// Loading.  1 when the file already has a bank (nothing is loaded again) or
// the load was queued; 0 when the loader has no free request.
int32_t uiMsgLoad(uint32_t fileId, const MsgLoadAreas *areas);
int32_t uiMsgLoadCur(uint32_t fileId);
void uiMsgLoadDone(LoadCallbackRecord *rec);
// Builds and links the bank of a loaded file of `bytes` bytes; the block is
// only read (the caller frees it).  Never null: a file that does not check
// gives a bank without groups.
MsgBank *uiMsgParseFile(uint32_t fileId, const void *block, uint32_t bytes, int32_t bankArea);
// Takes ownership of an unpacked group of `bytes` bytes (allocated in the
// heap areas): checks it, rebases its texts and returns its shared node;
// null when the group is refused (it is freed then).
MsgGroupRef *uiMsgShareGroup(MsgGroup *group, uint32_t bytes, int32_t bankArea);

// Checks an unpacked group without changing it: the entries fit, and each
// text offset lies inside the group with its NUL before the end.
int32_t uiMsgGroupCheck(const void *group, uint32_t bytes);

// Lookup.
MsgBank *uiMsgFindBank(uint32_t fileId);
MsgBank *uiMsgFindBankOfGroup(MsgId id);
const MsgEntry *uiMsgFindEntry(const MsgBank *bank, MsgId id);
const char *uiMsgBankGetText(const MsgBank *bank, MsgId id);
const char *uiMsgGetText(MsgId id);
// The chain of shorter alternatives of id in its bank, id first: ids[0] =
// id, then each entry's alternative while it exists in the bank.  The chain
// stops at an alternative of 0, a missing entry, an id already in the chain
// (a loop) or after max ids; returns the number written (0 when id itself
// is missing).
enum : int32_t { MSG_ALT_CHAIN_MAX = 8 };
int32_t uiMsgAltChain(const MsgBank *bank, MsgId id, MsgId *ids, int32_t max);

// Unloading: the first bank of the file id; nothing when none.
void uiMsgUnloadEx(uint32_t fileId);
void uiMsgUnload(uint32_t fileId);

// For tests and diagnostics.
uint32_t uiMsgBankCount(void);
uint32_t uiMsgSharedGroupCount(void);
const MsgGroupRef *uiMsgFindGroupRef(uint16_t groupId);
// Drops every bank and shared group without freeing: for a caller whose
// heap area, which held them, has been emptied.
void uiMsgForgetAll(void);
