// A message file of fuzzer bytes: parsing, every text of every accepted
// group read to its end, the chains of shorter alternatives, unloading.
#include <cstdint>
#include <cstring>

#include "fuzz_text_standins.h"
#include "prg/ui/text/msg_bank.h"
#include "core/heap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    fuzzArenaReset();
    void *file = memAlloc(uint32_t(size));
    if (!file)
        return 0;
    std::memcpy(file, data, size);
    MsgBank *b = uiMsgParseFile(0x30001, file, uint32_t(size), MEMMAN_TEMP);
    // The same file again: its groups are shared with the first bank.
    uiMsgParseFile(0x30001, file, uint32_t(size), MEMMAN_TEMP);
    size_t total = 0;
    for (int32_t g = 0; b && g < b->groupCount; g++) {
        const MsgGroupRef *r = b->groups[g];
        if (!r)
            continue;
        for (uint32_t e = 0; e < r->group->count; e++) {
            MsgId id = uiMsgId(r->group->groupId, r->group->entries()[e].id);
            const char *s = uiMsgGetText(id);
            total += s ? std::strlen(s) : 0;
            MsgId chain[MSG_ALT_CHAIN_MAX];
            uiMsgAltChain(b, id, chain, MSG_ALT_CHAIN_MAX);
        }
    }
    uiMsgUnload(0x30001);
    uiMsgUnload(0x30001);
    if (uiMsgBankCount() != 0 || uiMsgSharedGroupCount() != 0)
        __builtin_trap();   // unloading both banks must free every group
    return int(total & 0);
}
