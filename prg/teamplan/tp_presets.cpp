// The twenty-one ready-made formations a strategy slot can take instead of
// placing the ten field players by hand, and the team's own formation as a
// twenty-second choice.
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/teamplan/teamplan.h"

namespace {

// Overwrites a strategy slot's ten field positions and eleven roles, either from a fixed table or
// from the formation kept in a work record, then drops a key-player mode that the new roles no
// longer support. The slot's other fields stay as they were, so a caller can change the shape
// without losing the rest of the strategy.
enum : int32_t { KEY_PLAYER_CENTRE_BACK_CLASS = 3 };

// The goalkeeper has a role but no coordinates, so roles[i] belongs with x[i - 1] and y[i - 1]. In
// 4-4-2A, roles[5] is 12 and that player stands at x[4] = 18, y[4] = 52.
struct Preset {
    const char *name;
    uint8_t roles[TP_ELEVEN];   // players 1-11, the goalkeeper first
    uint8_t x[10];              // players 2-11, up the pitch from the own goal
    uint8_t y[10];              // players 2-11, across the pitch
};

// The preset number is the index here, from 0 for 4-5-1A to 20 for 5-3-2C, so reordering rows
// changes what a number selects. Across the pitch 52 is the middle: the first two backs of 4-5-1A,
// at 63 and 41, stand 11 to either side of it.
const Preset kPresets[TP_PRESETS] = {
    {"4-5-1A", {0, 7, 1, 9, 8, 12, 21, 20, 26, 22, 29}, {9, 9, 11, 11, 18, 26, 26, 34, 34, 43},
     {63, 41, 85, 19, 52, 75, 29, 64, 40, 52}},
    {"4-5-1B", {0, 7, 1, 9, 8, 14, 10, 21, 20, 24, 29}, {9, 9, 11, 11, 18, 18, 26, 26, 34, 43},
     {63, 41, 85, 19, 61, 43, 75, 29, 52, 52}},
    {"4-4-2A", {0, 7, 1, 9, 8, 12, 21, 20, 24, 31, 27}, {9, 9, 11, 11, 18, 26, 26, 34, 43, 43},
     {63, 41, 85, 19, 52, 75, 29, 52, 66, 38}},
    {"4-4-2B", {0, 7, 1, 9, 8, 14, 10, 26, 22, 31, 27}, {9, 9, 11, 11, 18, 18, 30, 30, 43, 43},
     {63, 41, 85, 19, 61, 43, 70, 34, 66, 38}},
    {"4-4-2C", {0, 7, 1, 9, 8, 18, 19, 15, 16, 31, 27}, {9, 9, 11, 11, 26, 26, 26, 26, 43, 43},
     {63, 41, 85, 19, 77, 61, 43, 27, 66, 38}},
    {"4-3-3A", {0, 7, 1, 9, 8, 12, 26, 22, 33, 32, 29}, {9, 9, 11, 11, 18, 30, 30, 43, 43, 43},
     {63, 41, 85, 19, 52, 64, 40, 72, 32, 52}},
    {"4-3-3B", {0, 7, 1, 9, 8, 14, 10, 24, 33, 32, 29}, {9, 9, 11, 11, 18, 18, 30, 43, 43, 43},
     {63, 41, 85, 19, 61, 43, 52, 72, 32, 52}},
    {"4-3-3C", {0, 7, 1, 9, 8, 19, 17, 15, 33, 32, 29}, {9, 9, 11, 11, 26, 26, 26, 43, 43, 43},
     {63, 41, 85, 19, 77, 52, 27, 72, 32, 52}},
    {"3-6-1A", {0, 7, 3, 1, 12, 17, 21, 20, 26, 22, 29}, {9, 9, 9, 18, 26, 26, 26, 34, 34, 43},
     {72, 52, 32, 52, 52, 77, 27, 64, 40, 52}},
    {"3-6-1B", {0, 7, 3, 1, 14, 10, 21, 20, 26, 22, 29}, {9, 9, 9, 18, 18, 26, 26, 34, 34, 43},
     {72, 52, 32, 61, 43, 77, 27, 64, 40, 52}},
    {"3-5-2A", {0, 7, 3, 1, 12, 21, 20, 26, 22, 31, 27}, {9, 9, 9, 18, 26, 26, 34, 34, 43, 43},
     {72, 52, 32, 52, 77, 27, 64, 40, 66, 38}},
    {"3-5-2B", {0, 7, 3, 1, 14, 10, 21, 20, 24, 31, 27}, {9, 9, 9, 18, 18, 26, 26, 34, 43, 43},
     {72, 52, 32, 61, 43, 77, 27, 52, 66, 38}},
    {"3-4-3A", {0, 7, 3, 1, 12, 21, 20, 24, 33, 32, 29}, {9, 9, 9, 18, 26, 26, 34, 43, 43, 43},
     {72, 52, 32, 52, 77, 27, 52, 72, 32, 52}},
    {"3-4-3B", {0, 7, 3, 1, 14, 10, 26, 22, 33, 32, 29}, {9, 9, 9, 18, 18, 30, 30, 43, 43, 43},
     {72, 52, 32, 61, 43, 70, 34, 72, 32, 52}},
    {"3-4-3C", {0, 7, 3, 1, 18, 19, 15, 16, 33, 32, 29}, {9, 9, 9, 26, 26, 26, 26, 43, 43, 43},
     {72, 52, 32, 77, 61, 43, 27, 72, 32, 52}},
    {"5-4-1A", {0, 7, 3, 1, 9, 8, 12, 21, 20, 24, 29}, {9, 9, 9, 12, 12, 18, 26, 26, 34, 43},
     {72, 52, 32, 87, 17, 52, 75, 29, 52, 52}},
    {"5-4-1B", {0, 7, 3, 1, 9, 8, 14, 10, 26, 22, 29}, {9, 9, 9, 12, 12, 18, 18, 30, 30, 43},
     {72, 52, 32, 87, 17, 61, 43, 70, 34, 52}},
    {"5-4-1C", {0, 7, 3, 1, 9, 8, 18, 19, 15, 16, 29}, {9, 9, 9, 12, 12, 26, 26, 26, 26, 43},
     {72, 52, 32, 87, 17, 77, 61, 43, 27, 52}},
    {"5-3-2A", {0, 7, 3, 1, 9, 8, 12, 26, 22, 31, 27}, {9, 9, 9, 12, 12, 18, 34, 34, 43, 43},
     {72, 52, 32, 87, 17, 52, 64, 40, 66, 38}},
    {"5-3-2B", {0, 7, 3, 1, 9, 8, 14, 10, 24, 31, 27}, {9, 9, 9, 12, 12, 18, 18, 34, 43, 43},
     {72, 52, 32, 87, 17, 61, 43, 52, 66, 38}},
    {"5-3-2C", {0, 7, 3, 1, 9, 8, 19, 17, 15, 31, 27}, {9, 9, 9, 12, 12, 26, 26, 26, 43, 43},
     {72, 52, 32, 87, 17, 77, 52, 27, 66, 38}},
};

}  // namespace

// The team's own formation, 21, has no row and gives null like a number out of range, so a caller
// listing it must supply the label.
const char *tpPresetName(int32_t preset) { return preset >= 0 && preset < TP_PRESETS ? kPresets[preset].name : nullptr; }

void tpFormationPresetApply(const TeamPlanWork *source, TeamStrategySlot *slot, int32_t preset)
{
    // 21 passes this test although the table ends at 20; the branches below must keep it from
    // being used as an index.
    if (preset < 0 || preset > TP_PRESET_OWN || !slot)
        return;
    if (preset == TP_PRESET_OWN && source) {
        // The copy sizes come from the slot's arrays, so the work record's ownX, ownY and ownRoles
        // must stay at least as long: ten, ten and eleven bytes.
        std::memcpy(slot->posX, source->ownX, sizeof slot->posX);
        std::memcpy(slot->posZ, source->ownY, sizeof slot->posZ);
        std::memcpy(slot->posCode, source->ownRoles, sizeof slot->posCode);
    } else {
        // Reached with 21 only when there is no source; it then takes row 0, 4-5-1A.
        const Preset &p = kPresets[preset == TP_PRESET_OWN ? 0 : preset];
        std::memcpy(slot->posX, p.x, sizeof slot->posX);
        std::memcpy(slot->posZ, p.y, sizeof slot->posZ);
        std::memcpy(slot->posCode, p.roles, sizeof slot->posCode);
    }
    // The key-player mode holds only while its player is a centre back; a
    // key player beyond the eleven has no role and loses it too.
    if (slot->keyMode == 1) {
        // Read after the copy, so the test sees the new role. A keyPlayer of 255, for example,
        // gives -1 instead of reading past the eleven roles.
        int32_t code = slot->keyPlayer < TP_ELEVEN ? slot->posCode[slot->keyPlayer] : -1;
        // The class number 3 is in dbPositionClass's numbering, not that of dbPositionClassAlt,
        // which the line-up rules use. Only the mode is cleared; keyPlayer keeps its value.
        if (code < 0 || dbPositionClass(code) != KEY_PLAYER_CENTRE_BACK_CLASS)
            slot->keyMode = 0;
    }
}
