// The message texts the team-plan panels show, by table: each lookup
// gives the text of its index's message id from the loaded banks, or null
// for an index outside its table or a text that is not loaded.
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/text/msg_bank.h"

namespace {

// The range test comes before the read, so callers may pass an unchecked index, negative ones
// included, but must be ready for null.
const char *pickOf(const uint32_t *ids, int32_t count, int32_t n)
{
    return n >= 0 && n < count ? tpMsgText(ids[n]) : nullptr;
}
// The count is taken from the array type, so ids must be a real array, not a pointer.
#define PICK(ids, n) pickOf(ids, int32_t(sizeof ids / sizeof ids[0]), n)

}  // namespace

// Two steps: the id selects its bank, then the bank gives the text.
const char *tpMsgText(uint32_t id) { return uiMsgBankGetText(uiMsgFindBankOfGroup(id), id); }

const char *tpMsgStrategyName(int32_t n)
{
    // Not a plain run: 0 gives 0x3d0010, 1 gives 0x3d0002, and only from 2 on do the ids count up
    // from 0x3d0011.
    static const uint32_t ids[13] = {0x3d0010, 0x3d0002, 0x3d0011, 0x3d0012, 0x3d0013, 0x3d0014, 0x3d0015,
                                     0x3d0016, 0x3d0017, 0x3d0018, 0x3d0019, 0x3d001a, 0x3d001b};
    return PICK(ids, n);
}

const char *tpMsgGradeCaption(int32_t n)
{
    // Entries 1 to 3 share their ids with strategy names 8, 10 and 9, so a changed text shows in
    // both places.
    static const uint32_t ids[4] = {0x3d001c, 0x3d0017, 0x3d0019, 0x3d0018};
    return PICK(ids, n);
}

const char *tpMsgSettingText(int32_t n)
{
    static const uint32_t ids[4] = {0x3d000c, 0x3d000d, 0x3d000e, 0x3d000e};
    return PICK(ids, n);
}

const char *tpMsgPairText(int32_t n)
{
    static const uint32_t ids[2] = {0x3d0002, 0x3d000f};
    return PICK(ids, n);
}

const char *tpMsgTitleText(int32_t n)
{
    static const uint32_t ids[4] = {0x3f0005, 0x3f0006, 0x3f0007, 0x3f0008};
    return PICK(ids, n);
}

const char *tpMsgPlanSelectText(int32_t n)
{
    // The first five are out of numeric order, and from index 5 the ids come from the command
    // texts' group.
    static const uint32_t ids[10] = {0x3f0000, 0x3f0001, 0x3f0003, 0x3f0004, 0x3f0002,
                                     0x3c0022, 0x3c0023, 0x3c0024, 0x3c0025, 0x3c0026};
    return PICK(ids, n);
}

// Only the lowest bit counts, so no index is out of range: 2 gives 0x6c0006, 3 gives 0x6c0007.
const char *tpMsgHintText(int32_t n) { return tpMsgText((n & 1) ? 0x6c0007 : 0x6c0006); }

const char *tpMsgBoardText(int32_t n)
{
    static const uint32_t ids[3] = {0x3f000a, 0x3f000b, 0x3f000c};
    return PICK(ids, n);
}

const char *tpMsgCommandText(int32_t n)
{
    // The same ids as tpCommandText builds: index 3 is command code 16, index 4 code 17.
    static const uint32_t ids[5] = {0x3c001f, 0x3c0020, 0x3c0021, 0x3c0010, 0x3c0011};
    return PICK(ids, n);
}

const char *tpMsgGuideTopic(int32_t n) { return n >= 0 && n <= 26 ? tpMsgText(0x3e0000u + uint32_t(n)) : nullptr; }

const char *tpMsgTripleText(int32_t n)
{
    static const uint32_t ids[3] = {0x3d001d, 0x3d001e, 0x3d001f};
    return PICK(ids, n);
}

const char *tpMsgBitText(int32_t n) { return tpMsgText((n & 1) ? 0x3f0016 : 0x3f0015); }

const char *tpTextStar() { return "★"; }
