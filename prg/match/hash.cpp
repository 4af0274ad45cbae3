// State hash of the match records.
//
// The records are statics: their padding bytes start as zero and are never
// written, so hashing whole records reads only defined bytes.
#include "prg/match/hash.h"

#include "prg/match/act/act.h"
#include "prg/match/actors.h"
#include "prg/match/ball.h"
#include "prg/match/boards.h"
#include "prg/match/fade.h"
#include "prg/match/flags.h"
#include "prg/match/look.h"
#include "prg/match/match_random.h"
#include "prg/match/net.h"
#include "prg/match/pads.h"
#include "prg/match/records.h"
#include "prg/match/rules.h"
#include "prg/match/squad.h"
#include "prg/match/stats.h"
#include "prg/match/sound.h"
#include "prg/match/state_blocks.h"
#include "prg/motion/actor.h"

// Folds the raw bytes of the match records into one 64-bit value. fnv takes the running hash,
// mixes in one block and hands the new hash back, so the calls in mtStateHash form a single chain.
// The order of that chain is part of the result: moving, adding or dropping a record changes the
// hash even when the match plays out the same. The fixed records go in first, then the blocks
// listed by mtStateBlocks.
static uint64_t fnv(uint64_t h, const void *data, unsigned long n)
{
    const uint8_t *p = static_cast<const uint8_t *>(data);
    for (unsigned long i = 0; i < n; i++) {
        // The xor comes before the multiply, as the 1a variant requires, and the unsigned product
        // simply wraps at 64 bits.
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

uint64_t mtStateHash()
{
    uint64_t h = 0xcbf29ce484222325ull;
    h = fnv(h, &mtPhaseState, sizeof mtPhaseState);
    h = fnv(h, &matchState, sizeof matchState);
    h = fnv(h, &gameSettings, sizeof gameSettings);
    h = fnv(h, &matchSetup, sizeof matchSetup);
    h = fnv(h, &matchFlags, sizeof matchFlags);
    h = fnv(h, &matchSoundHooks, sizeof matchSoundHooks);
    h = fnv(h, &matchFade, sizeof matchFade);
    h = fnv(h, &matchRandomSeed, sizeof matchRandomSeed);
    h = fnv(h, matchPadInput, sizeof matchPadInput);
    h = fnv(h, &mtPadSticks, sizeof mtPadSticks);
    h = fnv(h, mtPadSlots, sizeof mtPadSlots);
    h = fnv(h, &mtPadShared, sizeof mtPadShared);
    h = fnv(h, &mtRestartPlaced, sizeof mtRestartPlaced);
    h = fnv(h, motPlayers, sizeof motPlayers);
    h = fnv(h, motInstances, sizeof(MotionInstance) * MOT_ACTOR_COUNT);
    h = fnv(h, &ballObject, sizeof ballObject);
    h = fnv(h, &ballPitchFlags, sizeof ballPitchFlags);
    h = fnv(h, &matchRules, sizeof matchRules);
    h = fnv(h, &matchStats, sizeof matchStats);
    h = fnv(h, mtPlayerRecords, sizeof mtPlayerRecords);
    h = fnv(h, mtLookRecords, sizeof mtLookRecords);
    h = fnv(h, &mtReplaySpeed, sizeof mtReplaySpeed);
    h = fnv(h, &ballNetState, sizeof ballNetState);
    h = fnv(h, actPadMatchOptions, sizeof actPadMatchOptions);
    // Blocks are hashed in list order, so two runs are comparable only if they registered the same
    // blocks in the same sequence.
    int32_t n = 0;
    const MtStateBlock *blocks = mtStateBlocks(&n);
    for (int32_t i = 0; i < n; i++)
        h = fnv(h, blocks[i].data, blocks[i].size);
    return h;
}
