/*
 * Keeps a packed table of pointers to other subsystems' records, in the order they were added; the
 * data stays with its owner, so a block must outlive its entry.
 */
#include "prg/match/record/state_blocks.h"

static MtStateBlock s_blocks[MT_STATE_BLOCKS_MAX];
static int32_t      s_count;

static int32_t add(const char *name, void *data, uint32_t size, uint8_t hashOnly, uint8_t snapOnly = 0)
{
    // The data pointer alone decides identity, and it is compared before the full test, so a
    // repeat returns 0 even with a full table.
    for (int32_t i = 0; i < s_count; i++)
        if (s_blocks[i].data == data)
            return 0;
    if (s_count >= MT_STATE_BLOCKS_MAX)
        return -1;
    s_blocks[s_count++] = MtStateBlock{name, data, size, hashOnly, snapOnly};
    return 0;
}

int32_t mtStateBlockAdd(const char *name, void *data, uint32_t size) { return add(name, data, size, 0); }
int32_t mtStateBlockAddHashOnly(const char *name, void *data, uint32_t size) { return add(name, data, size, 1); }
int32_t mtStateBlockAddSnapOnly(const char *name, void *data, uint32_t size) { return add(name, data, size, 0, 1); }

void mtStateBlockRemove(void *data)
{
    for (int32_t i = 0; i < s_count; i++)
        if (s_blocks[i].data == data) {
            // Shifts later entries down, which keeps their order and leaves no gap.
            for (int32_t j = i + 1; j < s_count; j++)
                s_blocks[j - 1] = s_blocks[j];
            s_count--;
            return;
        }
}

const MtStateBlock *mtStateBlocks(int32_t *count)
{
    *count = s_count;
    return s_blocks;
}
