// Phrase requests: the option, chance and availability tests that decide
// whether a group is said, the shuffled order of its variants and the
// phrase queue the clip player drains.
#include "prg/commentary/cmt_local.h"

#include "core/random.h"
#include "prg/data/option_data.h"
#include "shell/shell_modes.h"

#include <cstring>

namespace {

// Decides whether a requested phrase group is spoken and queues the variant chosen. cmtSay mirrors
// the request to the network peer when hosting, cmtSayLocal reports it to the trace, and
// sayDecided applies the tests and pushes to s_queue. The groups live in the current language's
// table and must first pass through cmtPhrasesResetAll, which makes them available and shuffles
// their variants. Requests received from the host enter at cmtSayLocal, so they meet the same
// tests.
enum : int32_t {
    SOUND_OPTION_LEVEL = 1,     // commentary frequency level 0-3
    MODE_MATCH = 8,             // top-level modes
    MODE_MATCH_SCENE = 9,
    PERCENT = 100,
    SAY_ANYWAY_BITS = int32_t(0xc0000000u),
};

CmtQueue        s_queue;
const CmtTrace *s_trace;

int32_t optionLevel(void)
{
    const uint8_t *o = optSoundOptions();
    return o ? o[SOUND_OPTION_LEVEL] : 0;
}
int32_t (*s_frequencyLevel)(void) = optionLevel;

uint8_t chanceAt(const PhraseGroup &g, int32_t level)
{
    // Level 0 is refused before this is reached; any level other than 1 or 2 uses chance3.
    return level == 1 ? g.chance1 : level == 2 ? g.chance2 : g.chance3;
}

int32_t sayDecided(int32_t group, uint32_t word, uint8_t keep)
{
    if (group < 0 || group >= CMT_GROUPS)
        return 0;
    int32_t level = s_frequencyLevel();
    if (level == 0 || !cmtGetContext()->enabled)
        return 0;
    // Only the top two bits of the word matter here: 0x40000070 passes while the voice is busy, a
    // plain 112 does not.
    if (cmtVoiceBusy() && !(word & uint32_t(SAY_ANYWAY_BITS)))
        return 0;
    PhraseGroup &g = *cmtGroupRecord(group);
    if (!g.available)
        return 0;
    // Comes after the test for level 0, so it lowers the frequency but cannot bring back
    // commentary that is switched off.
    if (sysModeGet(0) == MODE_MATCH && cmtServices().fixtureLevelOne() == 1)
        level = 1;
    // The draw is 0-99, so a chance of 100 always passes and a chance of 0 never does.
    if (cmtRandom(PERCENT) >= chanceAt(g, level))
        return 0;
    // The pre-match groups are drawn for first and refused after.
    if (group <= 1 && sysModeGet(0) != MODE_MATCH_SCENE)
        return 0;
    cmtQueuePush(&g.variants[g.order[g.orderPos]]);
    // Steps round the shuffled order, so no variant repeats before the others have had their turn:
    // with 3 variants, position 2 goes back to 0. The count is not 0 here, since the reset makes
    // only groups with variants available.
    g.orderPos = uint8_t((g.orderPos + 1) % g.variantCount);
    // With keep 0 the group is said once and then refused until the next reset.
    g.available = keep;
    return 1;
}

}  // namespace

void cmtSetTrace(const CmtTrace *trace) { s_trace = trace; }
// A null query restores the reading of the sound option, so the pointer can be called without a
// test.
void cmtSetFrequencyQuery(int32_t (*query)(void)) { s_frequencyLevel = query ? query : optionLevel; }

void cmtPhaseChanged(int32_t from, int32_t to)
{
    if (s_trace && s_trace->phase)
        s_trace->phase(from, to);
}

int32_t cmtSay(int32_t group, uint32_t word, uint8_t keep)
{
    const CmtServices &svc = cmtServices();
    if (svc.netIsActive()) {
        // A guest says nothing by itself; it speaks only what the host sends. The host mirrors
        // before its own tests, so each machine makes its own draw and may differ.
        if (!svc.netIsHost())
            return 0;
        cmtNetMirror(group, word, keep);
    }
    return cmtSayLocal(group, word, keep);
}

int32_t cmtSayLocal(int32_t group, uint32_t word, uint8_t keep)
{
    int32_t said = sayDecided(group, word, keep);
    if (s_trace && s_trace->request)
        s_trace->request(group, word, keep, said);
    return said;
}

int32_t cmtNetMirror(int32_t group, uint32_t word, uint8_t keep)
{
    const CmtServices &svc = cmtServices();
    if (!svc.netIsActive() || !svc.netIsHost())
        return 0;
    CmtNetMessage m{};
    m.type = CMT_NET_MSG_COMMENTARY;
    m.group = uint32_t(group);
    m.word = word;
    m.keep = keep;
    svc.netSend(-1, 0, &m, int32_t(sizeof m));
    return 0;
}

int32_t cmtNetReceive(const void *payload, int32_t length)
{
    // The payload is the peer's: read no field its length does not cover.
    CmtNetMessage m;
    if (!payload || length < int32_t(sizeof m.type))
        return -1;
    // Copied out instead of read through a cast, since the payload may lie at an unaligned
    // address.
    std::memcpy(&m.type, payload, sizeof m.type);
    if (m.type != CMT_NET_MSG_COMMENTARY || length < int32_t(sizeof m))
        return -1;
    std::memcpy(&m, payload, sizeof m);
    // A group outside the table wraps to a negative number: refused below.
    return cmtSayLocal(int32_t(m.group), m.word, m.keep);
}

PhraseGroup *cmtGroupRecord(int32_t group)
{
    CmtTable *t = cmtTableOf(cmtGetContext()->language);
    // An invalid group reads record 0 so that the pointer is usable; a caller that must refuse it
    // has to check the range itself.
    return &t->groups[group >= 0 && group < CMT_GROUPS ? group : 0];
}

int32_t cmtPhraseAvailable(int32_t group)
{
    return group >= 0 && group < CMT_GROUPS ? cmtGroupRecord(group)->available : 0;
}

// Looks at the variant the next request would say, without moving the position.
ClipDescriptor cmtPhraseFirstClip(int32_t group)
{
    const PhraseGroup *g = cmtGroupRecord(group);
    if (g->variantCount == 0)
        return CMT_BREAK;
    return g->variants[g->order[g->orderPos]].steps[0].descriptor;
}

void cmtPhraseShuffle(PhraseGroup *g)
{
    int32_t n = g->variantCount;
    if (n == 0)
        return;
    for (int32_t i = 0; i < n; i++)
        g->order[i] = uint8_t(i);
    g->orderPos = uint8_t(cmtRandom(n));
    // Starts from the identity and swaps, so each variant stays in the order exactly once. With 5
    // variants there are 2 swaps, and the random start position adds to the variety.
    for (int32_t k = 0; k < n / 2; k++) {
        int32_t a = cmtRandom(n), b = cmtRandom(n);
        uint8_t t = g->order[a];
        g->order[a] = g->order[b];
        g->order[b] = t;
    }
}

int32_t cmtPhrasesResetAll(void)
{
    // Flag 0 marks the reset as done: later calls change nothing until the flag is cleared.
    if (cmtFlagTest(0))
        return 0;
    // A group without variants has nothing to say: it stays unavailable.
    for (int32_t i = 0; i < CMT_GROUPS; i++) {
        PhraseGroup *g = cmtGroupRecord(i);
        g->available = g->variantCount ? 1 : 0;
        cmtPhraseShuffle(g);
    }
    cmtFlagSet(0, 1);
    return 0;
}

int32_t cmtQueuePush(const PhraseVariant *variant)
{
    // One slot always stays free, because head equal to tail has to mean empty. The queue keeps
    // the pointer, not a copy, so the variant must outlive its entry.
    if ((s_queue.tail + 1) % CMT_QUEUE_SLOTS == s_queue.head)
        return 0;
    s_queue.slot[s_queue.tail] = variant;
    s_queue.count++;
    s_queue.tail = (s_queue.tail + 1) % CMT_QUEUE_SLOTS;
    return 1;
}

CmtQueue *cmtQueue(void) { return &s_queue; }
void cmtQueueClear(void) { std::memset(&s_queue, 0, sizeof s_queue); }

// The limit is cut to 16 bits, so n must not exceed 65535.
uint16_t cmtRandom(int32_t n) { return sysRandomBelow(uint16_t(n)); }
