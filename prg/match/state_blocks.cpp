/*
 * Keeps a fixed-size table of named data blocks: adding an address again succeeds without a second
 * entry, a full table gives -1, and callers get the live array.
 */
#include "prg/match/state_blocks.h"

static MtStateBlock s_blocks[MT_STATE_BLOCKS_MAX];
static int32_t      s_count;

int32_t mtStateBlockAdd(const char *name, void *data, uint32_t size)
{
    for (int32_t i = 0; i < s_count; i++)
        if (s_blocks[i].data == data)
            return 0;
    if (s_count >= MT_STATE_BLOCKS_MAX)
        return -1;
    s_blocks[s_count++] = MtStateBlock{name, data, size};
    return 0;
}

const MtStateBlock *mtStateBlocks(int32_t *count)
{
    *count = s_count;
    return s_blocks;
}
