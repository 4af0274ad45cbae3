// Records that other subsystems keep for the match and that belong to its
// state: the state hash reads them after the match's own records, and the
// snapshot is to copy them with those.  A subsystem adds its blocks once at
// start-up (adding the same block again changes nothing).  Blocks hold plain
// data only.
#pragma once

#include <cstdint>

struct MtStateBlock {
    const char *name;
    void       *data;
    uint32_t    size;
    uint8_t     hashOnly;      // hashed but not copied by the snapshot (a planted fault in tests)
    uint8_t     snapOnly;      // copied by the snapshot, not hashed
};

enum : uint8_t { MT_STATE_BLOCKS_MAX = 16 };

// Returns 0, or -1 when the list is full (the block is then not added).
int32_t mtStateBlockAdd(const char *name, void *data, uint32_t size);
// A block the hash reads and the snapshot leaves out: the restore check's
// tests plant one to show that such a record is found and named.
int32_t mtStateBlockAddHashOnly(const char *name, void *data, uint32_t size);
// A block the snapshot copies and the hash leaves out: presentation state
// from which match state is computed again after a restore (the match
// camera's record, whose control flags are a hashed block of their own).
int32_t mtStateBlockAddSnapOnly(const char *name, void *data, uint32_t size);
// Takes a block off the list (tests).
void    mtStateBlockRemove(void *data);
// The blocks in the order they were added; *count their number.
const MtStateBlock *mtStateBlocks(int32_t *count);
