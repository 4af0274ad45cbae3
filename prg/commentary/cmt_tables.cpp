// The commentary's phrase tables: building, writing and reading the table
// block, and the loaded table of each language.
#include "prg/commentary/cmt_tables.h"

#include "core/heap.h"
#include "fs/loader.h"
#include "snd/snd_format.h"

#include <cstdio>
#include <cstring>

namespace {

// The block: a header of seven words, then per group {variant count,
// chance1-3}, per variant its step count (a word), per step {descriptor,
// lead, pause}, the team-name clips (words) and the name pairs (two words).
// Groups own consecutive variants and variants consecutive steps, so the
// counts alone place everything and a damaged count cannot point outside.
constexpr uint32_t TABLE_TAG = 0x54544d43;   // "CMTT"
enum : uint32_t {
    TABLE_VERSION = 1,
    HEADER_WORDS = 7,
    GROUP_BYTES = 4,
    STEP_BYTES = 8,
    PAIR_BYTES = 8,
    CHANCE_MAX = 100,
};

CmtTable s_tables[CMT_LANGUAGES];
int32_t  s_loading;        // a request is with the loader
int32_t  s_refused = -1;   // the language whose request the loader had no room for
const CmtTableLoader s_fsLoader = {fsFileSize, fsLoad};
const CmtTableLoader *s_loader = &s_fsLoader;

void put32(std::vector<uint8_t> &b, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b.push_back(uint8_t(v >> (8 * i)));
}

void put16(std::vector<uint8_t> &b, int16_t v)
{
    b.push_back(uint8_t(uint16_t(v)));
    b.push_back(uint8_t(uint16_t(v) >> 8));
}

// A reader that fails once and stays failed: every value read past the end
// is 0 and the first fault is kept.
struct Reader {
    const uint8_t *p;
    size_t         left;
    std::string    fault;

    bool take(size_t n, const char *what)
    {
        if (!fault.empty())
            return false;
        if (left < n) {
            fault = std::string("the block ends inside the ") + what;
            return false;
        }
        return true;
    }
    uint32_t u32(const char *what)
    {
        if (!take(4, what))
            return 0;
        uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        p += 4;
        left -= 4;
        return v;
    }
    uint8_t u8(const char *what)
    {
        if (!take(1, what))
            return 0;
        left--;
        return *p++;
    }
    int16_t s16(const char *what)
    {
        if (!take(2, what))
            return 0;
        int16_t v = int16_t(uint16_t(p[0] | p[1] << 8));
        p += 2;
        left -= 2;
        return v;
    }
};

struct Counts {
    uint32_t groups, variants, steps, teamClips, pairs;
};

bool readHeader(Reader &r, size_t size, Counts *c, std::string *err)
{
    if (r.u32("header") != TABLE_TAG || !r.fault.empty()) {
        *err = "not a phrase table block";
        return false;
    }
    uint32_t version = r.u32("header");
    *c = {r.u32("header"), r.u32("header"), r.u32("header"), r.u32("header"), r.u32("header")};
    if (!r.fault.empty()) {
        *err = r.fault;
        return false;
    }
    if (version != TABLE_VERSION) {
        *err = "phrase table version " + std::to_string(version) + ", expected " + std::to_string(TABLE_VERSION);
        return false;
    }
    if (c->groups != CMT_GROUPS) {
        *err = "phrase table of " + std::to_string(c->groups) + " groups, expected " + std::to_string(CMT_GROUPS);
        return false;
    }
    uint64_t need = uint64_t(HEADER_WORDS) * 4 + uint64_t(c->groups) * GROUP_BYTES + uint64_t(c->variants) * 4 +
                    uint64_t(c->steps) * STEP_BYTES + uint64_t(c->teamClips) * 4 + uint64_t(c->pairs) * PAIR_BYTES;
    if (need != size || c->teamClips % CMT_TEAM_NAME_KINDS != 0) {
        *err = "phrase table counts do not match its size of " + std::to_string(size) + " bytes";
        return false;
    }
    return true;
}

// Points the groups at the stores (after the stores are complete).
void linkGroups(CmtTable &t)
{
    size_t v = 0, s = 0;
    for (PhraseVariant &pv : t.variantStore) {
        pv.steps = pv.stepCount ? &t.stepStore[s] : nullptr;
        s += pv.stepCount;
    }
    for (PhraseGroup &g : t.groups) {
        g.variants = g.variantCount ? &t.variantStore[v] : nullptr;
        g.order = g.variantCount ? &t.orderStore[v] : nullptr;
        v += g.variantCount;
    }
}

bool readGroups(Reader &r, const Counts &c, CmtTable &t, std::string *err)
{
    uint64_t variants = 0;
    for (uint32_t g = 0; g < CMT_GROUPS; g++) {
        PhraseGroup &pg = t.groups[g];
        pg = PhraseGroup{};
        pg.variantCount = r.u8("groups");
        pg.chance1 = r.u8("groups");
        pg.chance2 = r.u8("groups");
        pg.chance3 = r.u8("groups");
        if (pg.chance1 > CHANCE_MAX || pg.chance2 > CHANCE_MAX || pg.chance3 > CHANCE_MAX) {
            *err = "group " + std::to_string(g) + " has a chance above 100";
            return false;
        }
        variants += pg.variantCount;
    }
    if (variants != c.variants) {
        *err = "the groups own " + std::to_string(variants) + " variants, the header says " +
               std::to_string(c.variants);
        return false;
    }
    return true;
}

bool readVariants(Reader &r, const Counts &c, CmtTable &t, std::string *err)
{
    t.variantStore.assign(c.variants, PhraseVariant{});
    t.orderStore.assign(c.variants, 0);
    uint64_t steps = 0;
    for (uint32_t v = 0; v < c.variants; v++) {
        uint32_t n = r.u32("variants");
        if (n == 0 || n > CMT_STEPS_MAX) {
            *err = "variant " + std::to_string(v) + " has " + std::to_string(n) + " steps";
            return false;
        }
        t.variantStore[v].stepCount = n;
        steps += n;
    }
    if (steps != c.steps) {
        *err = "the variants own " + std::to_string(steps) + " steps, the header says " + std::to_string(c.steps);
        return false;
    }
    t.stepStore.assign(c.steps, PhraseStep{});
    for (PhraseStep &s : t.stepStore) {
        s.descriptor = r.u32("steps");
        s.lead = r.s16("steps");
        s.pause = r.s16("steps");
    }
    return true;
}

void readNames(Reader &r, const Counts &c, CmtTable &t)
{
    t.teamNameClips.assign(c.teamClips, 0);
    for (uint32_t &clip : t.teamNameClips)
        clip = r.u32("team-name clips");
    t.namePairs.assign(c.pairs, CmtNamePair{});
    for (CmtNamePair &p : t.namePairs) {
        p.clip = r.u32("name pairs");
        p.alternative = r.u32("name pairs");
    }
}

void tableArrived(LoadCallbackRecord *rec)
{
    int32_t language = 0;
    std::memcpy(&language, rec->data, sizeof language);
    std::string err;
    // A bad block keeps the table there was: the commentary stays quiet
    // rather than speaking from damaged data.
    if (!cmtTableLoad(language, rec->result.get(), rec->resultSize, &err))
        std::fprintf(stderr, "commentary: phrase table of language %d refused: %s\n", language, err.c_str());
    memFree(rec->result.get());
    s_loading = 0;
}

}  // namespace

bool cmtTableParse(const uint8_t *bytes, size_t size, CmtTable *out, std::string *err)
{
    if (!bytes) {
        *err = "no phrase table block";
        return false;
    }
    Reader r{bytes, size, {}};
    Counts c{};
    CmtTable t;
    if (!readHeader(r, size, &c, err) || !readGroups(r, c, t, err) || !readVariants(r, c, t, err))
        return false;
    readNames(r, c, t);
    if (!r.fault.empty()) {
        *err = r.fault;
        return false;
    }
    linkGroups(t);
    *out = std::move(t);
    return true;
}

std::vector<uint8_t> cmtTableWrite(const CmtTable &t)
{
    std::vector<uint8_t> b;
    for (uint32_t w : {TABLE_TAG, uint32_t(TABLE_VERSION), uint32_t(CMT_GROUPS), uint32_t(t.variantStore.size()),
                       uint32_t(t.stepStore.size()), uint32_t(t.teamNameClips.size()), uint32_t(t.namePairs.size())})
        put32(b, w);
    for (const PhraseGroup &g : t.groups)
        b.insert(b.end(), {g.variantCount, g.chance1, g.chance2, g.chance3});
    for (const PhraseVariant &v : t.variantStore)
        put32(b, v.stepCount);
    for (const PhraseStep &s : t.stepStore) {
        put32(b, s.descriptor);
        put16(b, s.lead);
        put16(b, s.pause);
    }
    for (uint32_t clip : t.teamNameClips)
        put32(b, clip);
    for (const CmtNamePair &p : t.namePairs) {
        put32(b, p.clip);
        put32(b, p.alternative);
    }
    return b;
}

bool cmtTableBuild(const std::vector<CmtGroupSource> &groups, CmtTable *out, std::string *err)
{
    if (groups.size() != CMT_GROUPS) {
        *err = std::to_string(groups.size()) + " groups, expected " + std::to_string(CMT_GROUPS);
        return false;
    }
    CmtTable t;
    for (size_t g = 0; g < groups.size(); g++) {
        const CmtGroupSource &src = groups[g];
        if (src.variants.size() > CMT_VARIANTS_MAX) {
            *err = "group " + std::to_string(g) + " has more than " + std::to_string(CMT_VARIANTS_MAX) + " variants";
            return false;
        }
        t.groups[g] = PhraseGroup{nullptr, nullptr, uint8_t(src.variants.size()), 0, 0,
                                  src.chance[0], src.chance[1], src.chance[2]};
        for (const std::vector<PhraseStep> &steps : src.variants) {
            if (steps.empty() || steps.size() > CMT_STEPS_MAX) {
                *err = "group " + std::to_string(g) + " has a variant of " + std::to_string(steps.size()) + " steps";
                return false;
            }
            t.variantStore.push_back(PhraseVariant{nullptr, uint32_t(steps.size())});
            t.stepStore.insert(t.stepStore.end(), steps.begin(), steps.end());
        }
    }
    t.orderStore.assign(t.variantStore.size(), 0);
    linkGroups(t);
    *out = std::move(t);
    return true;
}

CmtTable *cmtTableOf(int32_t language)
{
    return &s_tables[language > 0 && language < CMT_LANGUAGES ? language : 0];
}

bool cmtTableLoad(int32_t language, const uint8_t *bytes, size_t size, std::string *err)
{
    return cmtTableParse(bytes, size, cmtTableOf(language), err);
}

void cmtSetTableLoader(const CmtTableLoader *loader) { s_loader = loader ? loader : &s_fsLoader; }

void cmtTableRequest(int32_t language)
{
    language = language > 0 && language < CMT_LANGUAGES ? language : 0;
    bool again = s_refused == language;
    s_refused = -1;
    FileId id = sndFileId(SND_ARCHIVE_SPEECH, CMT_TABLE_ENTRY);
    // A data set without the table keeps the commentary quiet; asking the
    // loader for a file that is not there would stop the program.
    if (s_loader->fileSize(id) == 0) {
        std::fprintf(stderr, "commentary: no phrase table in the speech archive of language %d\n", language);
        return;
    }
    if (s_loader->load(id, tableArrived, &language, sizeof language)) {
        s_loading = 1;
        return;
    }
    // Every request of the loader is in use: the next poll asks again.
    if (!again)
        std::fprintf(stderr, "commentary: the loader is full; the phrase table of language %d waits\n", language);
    s_refused = language;
}

int32_t cmtTableLoadIsDone(void)
{
    if (!s_loading && s_refused >= 0)
        cmtTableRequest(s_refused);
    return s_loading || s_refused >= 0 ? 0 : 1;
}

void cmtTableEnsure(int32_t language)
{
    // A table that has variants came in already; an empty one was never
    // loaded for this language (the speech language changed since start-up).
    if (!s_loading && cmtTableOf(language)->variantStore.empty())
        cmtTableRequest(language);
}
