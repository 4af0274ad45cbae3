// The commentary's phrase data, one table per language: 1163 phrase groups,
// each a set of variants said in a shuffled order, each variant one to three
// steps of a clip descriptor with a lead and a pause.  The group numbers and
// every group's chances are the same in all five languages; only the variants
// and their clips differ.  Beside the groups each table carries the name
// tables the clip player needs: the team-name clips and the pairs of a
// spoken name and its alternative form.
//
// The tables are made by mkdata from data/commentary and stored as one data
// block per language in that language's speech archive; the game loads the
// block of the speech language and reads the groups from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum {
    CMT_LANGUAGES = 5,          // 0 English, 1 French, 2 German, 3 Italian, 4 Spanish
    CMT_GROUPS = 1163,          // group numbers 0-1162
    CMT_GROUP_NONE = 1163,      // a request for it is refused
    CMT_VARIANTS_MAX = 255,     // variantCount and orderPos are bytes
    CMT_STEPS_MAX = 8,          // the data has 1-3 steps a variant
    CMT_TEAM_NAME_KINDS = 4,
    CMT_LEAD_NONE = -1,
};

// ---- clip descriptors -----------------------------------------------------------
// A step's 32-bit word: kind (bits 30-31: 0 clip only, 1 name then clip,
// 2 clip then name, 3 compound), name-slot type (25-29), namePause (23-24),
// extraPause (21-22), nameMode (19-20) and the clip id (0-18).
typedef uint32_t ClipDescriptor;

constexpr ClipDescriptor CMT_BREAK = 0xffffffffu;   // stops the variant there
constexpr uint32_t CMT_CLIP_NONE = 511437;          // 0x7cdcd: no clip
constexpr uint32_t CMT_CLIP_MASK = 0x7ffff;
// Clip ids of a language's speech: entry = clip - CMT_CLIP_BASE.
constexpr uint32_t CMT_CLIP_BASE = 0x20000;
constexpr uint32_t CMT_CLIP_LAST = 0x2ffff;

inline uint32_t cdKind(ClipDescriptor d) { return d >> 30; }
inline uint32_t cdSlot(ClipDescriptor d) { return (d >> 25) & 31; }
inline uint32_t cdNamePause(ClipDescriptor d) { return (d >> 23) & 3; }
inline uint32_t cdExtraPause(ClipDescriptor d) { return (d >> 21) & 3; }
inline uint32_t cdNameMode(ClipDescriptor d) { return (d >> 19) & 3; }
inline uint32_t cdClip(ClipDescriptor d) { return d & CMT_CLIP_MASK; }
inline ClipDescriptor cdMake(uint32_t kind, uint32_t slot, uint32_t namePause, uint32_t extraPause,
                             uint32_t nameMode, uint32_t clip)
{
    return (kind & 3) << 30 | (slot & 31) << 25 | (namePause & 3) << 23 | (extraPause & 3) << 21 |
           (nameMode & 3) << 19 | (clip & CMT_CLIP_MASK);
}

// ---- phrase data -----------------------------------------------------------------
struct PhraseStep {
    ClipDescriptor descriptor;
    int16_t        lead;    // milliseconds before the clip; -1 none
    int16_t        pause;   // milliseconds after it
};

struct PhraseVariant {
    const PhraseStep *steps;
    uint32_t          stepCount;
};

// One group.  order, orderPos and available are run-time bytes (the shuffle
// and the spending of a group); the loader leaves available 0, the groups'
// reset sets it.  A group without variants never becomes available.
struct PhraseGroup {
    const PhraseVariant *variants;
    uint8_t             *order;          // one byte per variant
    uint8_t              variantCount;
    uint8_t              orderPos;
    uint8_t              available;
    uint8_t              chance1;        // percent at frequency level 1
    uint8_t              chance2;
    uint8_t              chance3;
};

// A spoken name's clip and the clip of its alternative form.
struct CmtNamePair {
    uint32_t clip;
    uint32_t alternative;
};

// One language's table.  The groups point into the stores, which moving the
// table keeps valid; copying it is not allowed.
struct CmtTable {
    PhraseGroup                groups[CMT_GROUPS] = {};
    std::vector<PhraseVariant> variantStore;
    std::vector<PhraseStep>    stepStore;
    std::vector<uint8_t>       orderStore;
    // Four clips per team id, stored in the order kind 2, kind 3, kind 0,
    // kind 1; CMT_CLIP_NONE where a team has no such clip.
    std::vector<uint32_t>      teamNameClips;
    std::vector<CmtNamePair>   namePairs;    // searched first to last

    CmtTable() = default;
    CmtTable(CmtTable &&) noexcept = default;
    CmtTable &operator=(CmtTable &&) noexcept = default;
    CmtTable(const CmtTable &) = delete;
    CmtTable &operator=(const CmtTable &) = delete;
};

// ---- the file form and loading -------------------------------------------------------
// The speech archive entry of the table block: the archive's last entry,
// past every clip the tables name.
constexpr uint32_t CMT_TABLE_ENTRY = 13304;

// Reads a table block.  False, with the reason in err, when the block is
// damaged in any way (short, a wrong tag or version, a count or an index out
// of range, a variant without steps); *out is then left as it was.
bool cmtTableParse(const uint8_t *bytes, size_t size, CmtTable *out, std::string *err);
// The block of a table (mkdata, tests); the run-time bytes are not stored.
std::vector<uint8_t> cmtTableWrite(const CmtTable &table);
// One group as mkdata and the tests write it: its chances at levels 1-3
// and its variants as lists of steps.
struct CmtGroupSource {
    uint8_t                              chance[3];
    std::vector<std::vector<PhraseStep>> variants;
};
// Builds a table's groups from CMT_GROUPS sources (the name tables are set
// by the caller).  False, with the reason, on a wrong group count, too many
// variants or a variant of no or too many steps.
bool cmtTableBuild(const std::vector<CmtGroupSource> &groups, CmtTable *out, std::string *err);

// The loaded table of a language (language 5, the sixth setting, reads
// language 0's); its groups have no variants until a block was loaded.
CmtTable *cmtTableOf(int32_t language);
// Parses a block into a language's table; on failure the table loaded
// before stays.
bool cmtTableLoad(int32_t language, const uint8_t *bytes, size_t size, std::string *err);
// Asks the loader for the speech language's table block (the speech archive
// of the current speech language); cmtTableLoadIsDone tells when it came.
// A request the loader has no room for is reported once and asked again by
// every cmtTableLoadIsDone until the loader takes it.
void cmtTableRequest(int32_t language);
int32_t cmtTableLoadIsDone(void);
// Where the blocks come from: the loader's file size and load, unless a
// test puts its own in (null: the loader's).
struct LoadCallbackRecord;
struct CmtTableLoader {
    uint32_t (*fileSize)(uint32_t fileId);
    int32_t (*load)(uint32_t fileId, void (*arrived)(LoadCallbackRecord *), const void *data, uint32_t length);
};
void cmtSetTableLoader(const CmtTableLoader *loader);
// Asks for the language's table unless it holds one or a load is under way:
// a session in a speech language chosen after start-up speaks once it comes.
void cmtTableEnsure(int32_t language);
