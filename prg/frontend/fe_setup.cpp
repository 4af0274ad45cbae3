// The fixture record's offset table and the set-up message's bytes.
#include "prg/frontend/fe_setup.h"

#include <cstddef>

#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"

namespace {

// Gives access to the coming match's record by fixture offset, so callers need not know how
// MatchSetup is laid out. kFields ties each offset to a place in the record, feSetupField looks
// the entry up, and the byte getter and setter work through it. Team ids are 16 bits wide and go
// through their own pair of calls. Packing and unpacking the network message use the same calls,
// so both ends must agree on the offsets.
#define AT(field) uint8_t(offsetof(MatchSetup, field))
// n counts bytes, not elements: the away id is AT_N(teamId, 2) because the home id fills bytes 0
// and 1. The cast keeps 8 bits, so a listed field must start within the record's first 256 bytes.
#define AT_N(field, n) uint8_t(offsetof(MatchSetup, field) + (n))

// Offsets 0-30.  The names are the front end's; each entry's byte is the
// match record's field of the same byte (the venue and its three models
// are the four match officials, the two-leg flag's byte is side 1's form
// bonus).
const FeSetupField kFields[] = {
    {0, 2, "home team id", AT_N(teamId, 0)},
    {2, 2, "away team id", AT_N(teamId, 2)},
    {4, 1, "stadium", AT(stadium)},
    {5, 1, "side flag", AT(sideFlag)},
    {6, 1, "venue condition 1 (time of day)", AT(timeOfDay)},
    {7, 1, "venue condition 2 (weather)", AT(weather)},
    {8, 1, "venue condition 3 (look condition)", AT(lookCondition)},
    {9, 1, "display option 0 (venue option)", AT(venueOption)},
    {10, 1, "injuries switch", AT(injuriesOn)},
    {11, 1, "level", AT(cpuLevel)},
    {12, 1, "extra-time switch", AT(extraTimeOn)},
    {13, 1, "shoot-out switch", AT(shootoutOn)},
    {14, 1, "extra-time rule", AT(goalRuleExtraTime)},
    {15, 1, "match length", AT(matchLength)},
    {16, 1, "rule value", AT(ruleValue)},
    {17, 1, "knockout code", AT(knockoutCode)},
    {18, 1, "game option 5 (substitutions)", AT(subsSetting)},
    {19, 1, "venue setting A (home supporters)", AT_N(supporterLevel, 0)},
    {20, 1, "venue setting B (away supporters)", AT_N(supporterLevel, 1)},
    {21, 1, "venue (referee)", AT_N(officials, 0)},
    {22, 1, "venue model 1 (official 1)", AT_N(officials, 1)},
    {23, 1, "venue model 2 (official 2)", AT_N(officials, 2)},
    {24, 1, "venue model 3 (official 3)", AT_N(officials, 3)},
    {25, 1, "match ball", AT(ballKind)},
    {26, 1, "display option 2 (replay option)", AT(trailSwitch)},
    {27, 1, "display option 3 (game speed)", AT(fastPlay)},
    {28, 1, "two-leg flag (away form bonus)", AT(awayFormBonus)},
    {29, 1, "match engine byte (referee bias)", AT(refereeBiasOn)},
    {30, 1, "program shell byte (frame interval request)", AT(frameIntervalRequest)},
};
constexpr int32_t kFieldCount = int32_t(sizeof kFields / sizeof kFields[0]);

#undef AT
#undef AT_N

// f must be the entry that covers offset; the last term is then 0 for a one-byte field.
uint8_t *recordByte(const FeSetupField *f, int32_t offset)
{
    return reinterpret_cast<uint8_t *>(&matchSetup) + f->at + (offset - f->offset);
}

}  // namespace

const FeSetupField *feSetupFields(int32_t *count)
{
    if (count)
        *count = kFieldCount;
    return kFields;
}

const FeSetupField *feSetupField(int32_t offset)
{
    // The width counts, so offset 3 finds the away team's entry, which starts at 2.
    for (const FeSetupField &f : kFields)
        if (offset >= f.offset && offset < f.offset + f.width)
            return &f;
    return nullptr;
}

// A side other than 0 or 1 reads as team 0, and the setter ignores it.
uint16_t feSetupTeam(int32_t side) { return side == 0 || side == 1 ? matchSetup.teamId[side] : 0; }

void feSetupTeamSet(int32_t side, uint16_t team)
{
    if (side == 0 || side == 1)
        matchSetup.teamId[side] = team;
}

uint8_t feSetupByte(int32_t offset)
{
    const FeSetupField *f = feSetupField(offset);
    if (!f)
        return 0;
    // The low byte comes first whatever the machine's byte order: team 0x0123 gives 0x23 at offset
    // 0 and 0x01 at offset 1.
    if (f->width == 2)
        return uint8_t(feSetupTeam(f->offset / 2) >> (8 * (offset - f->offset)));
    return *recordByte(f, offset);
}

void feSetupByteSet(int32_t offset, uint8_t value)
{
    const FeSetupField *f = feSetupField(offset);
    if (!f)
        return;
    if (f->width == 2) {
        // Only the addressed byte changes: with away team 0x0123, writing 0x02 at offset 3 gives
        // side 1, shift 8 and team 0x0223.
        int32_t side = f->offset / 2, shift = 8 * (offset - f->offset);
        uint16_t team = feSetupTeam(side);
        feSetupTeamSet(side, uint16_t((team & ~(0xff << shift)) | (value << shift)));
    } else {
        *recordByte(f, offset) = value;
    }
}

// Just the low byte of a team id travels, so ids must stay below 256: 57 arrives as 57, but 260
// would arrive as 4.
void feSetupPack(FeSetupWire *out)
{
    for (int32_t side = 0; side < 2; side++)
        out->team[side] = uint8_t(feSetupTeam(side));
    for (int32_t i = 0; i < FE_SETUP_WIRE_BYTES; i++)
        out->bytes[i] = feSetupByte(FE_SETUP_WIRE_FIRST + i);
}

// Offsets 29 and 30 are not in the message, so the receiver keeps its own referee bias and frame
// interval request.
void feSetupUnpack(const FeSetupWire *in)
{
    for (int32_t side = 0; side < 2; side++)
        feSetupTeamSet(side, in->team[side]);
    for (int32_t i = 0; i < FE_SETUP_WIRE_BYTES; i++)
        feSetupByteSet(FE_SETUP_WIRE_FIRST + i, in->bytes[i]);
}

