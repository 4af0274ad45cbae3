// The competition work record and its section, header, option and
// statistics accessors.
#include "prg/career/career_work.h"

#include <cstring>

namespace {

// Holds one static competition record and gives the rest of the program access to it. Section
// getters hand out raw addresses inside the record, so writes through them change the live state
// at once, while the option accessors go through setField and getField to share a single packed
// word. Flow fields are read by their offset in the whole record, and the statistics lookups
// search fixed-size lists. Nothing here locks or validates stored values.
CareerWork s_work;
// Kept outside s_work, so carClearWork does not reset it; carClearTrainingResult does.
CareerTrainingResult s_trainingResult;

// Option word fields: first bit and width.
enum : uint32_t {
    OPT_LENGTH_SHIFT = 0, OPT_LENGTH_BITS = 3,
    OPT_LEVEL_SHIFT = 3, OPT_LEVEL_BITS = 3,
    OPT_ABSENCES_SHIFT = 6,
    OPT_FATIGUE_SHIFT = 7,
    OPT_BIT8_SHIFT = 8,
    OPT_BIT9_SHIFT = 9,
    OPT_BIT10_SHIFT = 10,
    OPT_BIT11_SHIFT = 11,
    OPT_KITS_SHIFT = 12,
    OPT_BIT13_SHIFT = 13,
    // Four bits wide, so it covers bits 14-17 and the next field starts at 18. Widening a field
    // would overlap its neighbour.
    OPT_BALL_SHIFT = 14, OPT_BALL_BITS = 4,
    OPT_BIT18_SHIFT = 18,
    OPT_LETTERS_SHIFT = 19,
    OPT_BIT20_SHIFT = 20,
    KIND_VARIANT_FIRST = 13,
    KIND_VARIANT_LAST = 18,
    KIND_VARIANT_BASE = 12,
};

// Three bits give 7. The width must stay below 32, since a shift by the full word width is
// undefined.
uint32_t fieldMask(uint32_t bits) { return (1u << bits) - 1u; }

void setField(uint32_t shift, uint32_t bits, uint32_t v)
{
    uint32_t mask = fieldMask(bits) << shift;
    // The second mask keeps an oversized value out of the neighbouring fields: 9 written to a
    // three-bit field is stored as 1. One-bit setters likewise keep only bit 0, so passing 2
    // clears the flag.
    s_work.optionWord = (s_work.optionWord & ~mask) | ((v << shift) & mask);
}

uint32_t getField(uint32_t shift, uint32_t bits)
{
    return (s_work.optionWord >> shift) & fieldMask(bits);
}

// Absolute-offset reads of the record: the flow section's fields are
// named by their place in the whole record.
uint8_t *at(int32_t offset) { return reinterpret_cast<uint8_t *>(&s_work) + offset; }

uint32_t readU32(int32_t offset)
{
    uint32_t v;
    // Copied bytewise because the field lies in a byte array; a cast to uint32_t * would break the
    // aliasing rules.
    std::memcpy(&v, at(offset), sizeof v);
    return v;
}

}  // namespace

CareerWork *carGetWork() { return &s_work; }
uint8_t *carGetFlowSection() { return s_work.flow; }
uint8_t *carGetStructure() { return s_work.structure; }
uint8_t *carGetStructureBytes() { return s_work.structure; }
uint8_t *carGetRoundTables() { return s_work.roundTables; }
uint8_t *carGetSection74988() { return s_work.section74988; }
uint8_t *carGetTransferSection() { return s_work.transfer; }
// Starts at the word before the array, so team n begins 4 + n * 2048 bytes in: team 1 is at 2052.
uint8_t *carGetTeamRecords() { return reinterpret_cast<uint8_t *>(&s_work.teamRecordWord); }
uint8_t *carGetSeasonRecords() { return s_work.seasonRecords; }
uint8_t *carGetSection637772() { return s_work.section637772; }
uint32_t *carGetListSortState() { return &s_work.listSortColumn; }

int32_t carClearWork()
{
    // Afterwards userTeamIndex is 0, which is a team index and not CAR_USER_TEAM_NONE (255).
    std::memset(&s_work, 0, sizeof s_work);
    return 0;
}

void carSetPage(uint32_t page) { s_work.page = page; }
uint32_t carGetPage() { return s_work.page; }
void carSetPageSubState(uint32_t sub) { s_work.pageSubState = sub; }
uint32_t carGetPageSubState() { return s_work.pageSubState; }
uint8_t carGetLastOpponentRecord() { return s_work.lastOpponentRecord; }
uint8_t carGetUserTeamIndex() { return s_work.userTeamIndex; }

void carSetOptionBits0to2(uint32_t v) { setField(OPT_LENGTH_SHIFT, OPT_LENGTH_BITS, v); }
uint32_t carGetOptionBits0to2() { return getField(OPT_LENGTH_SHIFT, OPT_LENGTH_BITS); }
void carSetOptionBits3to5(uint32_t v) { setField(OPT_LEVEL_SHIFT, OPT_LEVEL_BITS, v); }
uint32_t carGetOptionBits3to5() { return getField(OPT_LEVEL_SHIFT, OPT_LEVEL_BITS); }
void carSetOptionBit6(uint32_t v) { setField(OPT_ABSENCES_SHIFT, 1, v); }
uint32_t carGetOptionBit6() { return getField(OPT_ABSENCES_SHIFT, 1); }
void carSetOptionBit7(uint32_t v) { setField(OPT_FATIGUE_SHIFT, 1, v); }
uint32_t carGetOptionBit7() { return getField(OPT_FATIGUE_SHIFT, 1); }
void carSetOptionBit8(uint32_t v) { setField(OPT_BIT8_SHIFT, 1, v); }
uint32_t carGetOptionBit8() { return getField(OPT_BIT8_SHIFT, 1); }
void carSetOptionBit9(uint32_t v) { setField(OPT_BIT9_SHIFT, 1, v); }
uint32_t carGetOptionBit9() { return getField(OPT_BIT9_SHIFT, 1); }
void carClearOptionBit10() { setField(OPT_BIT10_SHIFT, 1, 0); }
uint32_t carGetOptionBit11() { return getField(OPT_BIT11_SHIFT, 1); }
void carSetOptionBit12(uint32_t v) { setField(OPT_KITS_SHIFT, 1, v); }
uint32_t carGetOptionBit12() { return getField(OPT_KITS_SHIFT, 1); }
void carSetOptionBit13(uint32_t v) { setField(OPT_BIT13_SHIFT, 1, v); }
void carSetBallKind(uint32_t v) { setField(OPT_BALL_SHIFT, OPT_BALL_BITS, v); }
uint32_t carGetBallKind() { return getField(OPT_BALL_SHIFT, OPT_BALL_BITS); }
void carSetOptionBit18(uint32_t v) { setField(OPT_BIT18_SHIFT, 1, v); }
void carSetLetteredGroups(uint32_t v) { setField(OPT_LETTERS_SHIFT, 1, v); }
uint32_t carGetLetteredGroups() { return getField(OPT_LETTERS_SHIFT, 1); }
void carSetOptionBit20(uint32_t v) { setField(OPT_BIT20_SHIFT, 1, v); }
uint32_t carGetOptionBit20() { return getField(OPT_BIT20_SHIFT, 1); }

uint8_t carGetCompetitionKind() { return s_work.kind; }
uint8_t carGetCompetitionKindExt() { return s_work.kind; }

void carSetCompetitionKind(uint8_t kind)
{
    s_work.kind = kind;
    bool variant = kind >= KIND_VARIANT_FIRST && kind <= KIND_VARIANT_LAST;
    // Kind 13 gives 1 and kind 18 gives 6. This overwrites the variant every time, so a
    // carSetLeagueVariant call must come after the kind is set.
    s_work.leagueVariant = variant ? uint8_t(kind - KIND_VARIANT_BASE) : 0;
}

uint8_t carGetLeagueVariant() { return s_work.leagueVariant; }
void carSetLeagueVariant(uint8_t v) { s_work.leagueVariant = v; }
void carSetSetupValue(uint8_t v) { s_work.setupValue = v; }
uint8_t carGetSetupValue() { return s_work.setupValue; }
// The choice lives inside the transfer section, so replacing or clearing that section changes it
// too.
void carSetStartChoice(uint8_t choice) { s_work.transfer[CAR_TRANSFER_START_CHOICE] = choice; }
uint8_t carGetStartChoice() { return s_work.transfer[CAR_TRANSFER_START_CHOICE]; }

uint8_t carGetFlowByte33998() { return *at(CAR_FLOW_BYTE_33998); }
uint32_t carGetPointsAward() { return readU32(CAR_FLOW_POINTS_AWARD); }

// Linear search that returns the first match. The 0 returned for a bad list is also a valid entry
// index, so callers must check the list number themselves.
int32_t carFindStatEntry(int32_t list, uint16_t player)
{
    if (list < 0 || list >= CAR_STAT_LISTS)
        return 0;
    const CarStatList &l = s_work.statLists[list];
    // A count above 400 comes only from bad save data: never look past
    // the list.
    int32_t count = l.count < CAR_STAT_ENTRIES ? int32_t(l.count) : int32_t(CAR_STAT_ENTRIES);
    for (int32_t i = 0; i < count; ++i)
        if (l.entries[i].player == player)
            return i;
    // One past the last possible index, which callers test for as "no entry".
    return CAR_STAT_ENTRIES;
}

uint16_t carGetStatFirstCount(int32_t list, uint16_t player)
{
    // Checked here as well, because the 0 that carFindStatEntry returns for a bad list would pass
    // the test below and index statLists out of bounds.
    if (list < 0 || list >= CAR_STAT_LISTS)
        return 0;
    int32_t i = carFindStatEntry(list, player);
    // A result of 0 can mean no entry or a stored zero, and a frozen count comes back as 0xffff.
    return i < CAR_STAT_ENTRIES ? s_work.statLists[list].entries[i].first : 0;
}

CareerTrainingResult *carGetTrainingResult() { return &s_trainingResult; }
void carClearTrainingResult() { std::memset(&s_trainingResult, 0, sizeof s_trainingResult); }
