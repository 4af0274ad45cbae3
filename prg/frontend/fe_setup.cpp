// The fixture record's offset table and the set-up message's bytes.
#include "prg/frontend/fe_setup.h"

#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"

namespace {

// Bytes of offsets whose field the match's record does not hold yet.
uint8_t s_pending[FE_SETUP_BYTES];

// Offsets 0-30.  The names are the front end's; the members are the match
// record's fields of the same byte (the venue and its three models are the
// four match officials, the two-leg flag's byte is side 1's form bonus).
const FeSetupField kFields[] = {
    {0, 2, "home team id", nullptr},
    {2, 2, "away team id", nullptr},
    {4, 1, "stadium", nullptr},
    {5, 1, "side flag", nullptr},
    {6, 1, "venue condition 1 (time of day)", nullptr},
    {7, 1, "venue condition 2 (weather)", nullptr},
    {8, 1, "venue condition 3 (look condition)", &MatchSetup::lookCondition},
    {9, 1, "display option 0 (venue option)", nullptr},
    {10, 1, "injuries switch", &MatchSetup::injuriesOn},
    {11, 1, "level", &MatchSetup::cpuLevel},
    {12, 1, "extra-time switch", &MatchSetup::extraTimeOn},
    {13, 1, "shoot-out switch", &MatchSetup::shootoutOn},
    {14, 1, "extra-time rule", &MatchSetup::goalRuleExtraTime},
    {15, 1, "match length", &MatchSetup::matchLength},
    {16, 1, "rule value", nullptr},
    {17, 1, "knockout code", nullptr},
    {18, 1, "game option 5 (substitutions)", &MatchSetup::subsSetting},
    {19, 1, "venue setting A (home supporters)", nullptr},
    {20, 1, "venue setting B (away supporters)", nullptr},
    {21, 1, "venue (referee)", nullptr},
    {22, 1, "venue model 1 (official 1)", nullptr},
    {23, 1, "venue model 2 (official 2)", nullptr},
    {24, 1, "venue model 3 (official 3)", nullptr},
    {25, 1, "match ball", &MatchSetup::ballKind},
    {26, 1, "display option 2 (replay option)", nullptr},
    {27, 1, "display option 3 (game speed)", &MatchSetup::fastPlay},
    {28, 1, "two-leg flag (away form bonus)", nullptr},
    {29, 1, "match engine byte (referee bias)", &MatchSetup::refereeBiasOn},
    {30, 1, "program shell byte (frame interval request)", &MatchSetup::frameIntervalRequest},
};
constexpr int32_t kFieldCount = int32_t(sizeof kFields / sizeof kFields[0]);

}  // namespace

const FeSetupField *feSetupFields(int32_t *count)
{
    if (count)
        *count = kFieldCount;
    return kFields;
}

const FeSetupField *feSetupField(int32_t offset)
{
    for (const FeSetupField &f : kFields)
        if (offset >= f.offset && offset < f.offset + f.width)
            return &f;
    return nullptr;
}

uint16_t feSetupTeam(int32_t side) { return side == 0 || side == 1 ? g_matchTeamIds[side] : 0; }

void feSetupTeamSet(int32_t side, uint16_t team)
{
    if (side == 0 || side == 1)
        g_matchTeamIds[side] = team;
}

uint8_t feSetupByte(int32_t offset)
{
    const FeSetupField *f = feSetupField(offset);
    if (!f)
        return 0;
    if (f->width == 2)
        return uint8_t(feSetupTeam(f->offset / 2) >> (8 * (offset - f->offset)));
    return f->member ? matchSetup.*(f->member) : s_pending[offset];
}

void feSetupByteSet(int32_t offset, uint8_t value)
{
    const FeSetupField *f = feSetupField(offset);
    if (!f)
        return;
    if (f->width == 2) {
        int32_t side = f->offset / 2, shift = 8 * (offset - f->offset);
        uint16_t team = feSetupTeam(side);
        feSetupTeamSet(side, uint16_t((team & ~(0xff << shift)) | (value << shift)));
    } else if (f->member) {
        matchSetup.*(f->member) = value;
    } else {
        s_pending[offset] = value;
    }
}

void feSetupPack(FeSetupWire *out)
{
    for (int32_t side = 0; side < 2; side++)
        out->team[side] = uint8_t(feSetupTeam(side));
    for (int32_t i = 0; i < FE_SETUP_WIRE_BYTES; i++)
        out->bytes[i] = feSetupByte(FE_SETUP_WIRE_FIRST + i);
}

void feSetupUnpack(const FeSetupWire *in)
{
    for (int32_t side = 0; side < 2; side++)
        feSetupTeamSet(side, in->team[side]);
    for (int32_t i = 0; i < FE_SETUP_WIRE_BYTES; i++)
        feSetupByteSet(FE_SETUP_WIRE_FIRST + i, in->bytes[i]);
}

void feSetupPendingClear() { std::memset(s_pending, 0, sizeof s_pending); }
