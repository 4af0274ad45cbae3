// Packed fields of the 72-byte player attribute block.
#pragma once

#include "prg/data/db_records.h"

struct DbField {
    uint8_t word;
    uint8_t shift;
    uint8_t width;
};

// The thirty abilities k 0-29 in the order the edit screens number them.
// Wide ones are 7 bits (1-99 in use), narrow ones 3 bits (0-7).
extern const DbField g_dbAbilityFields[30];
inline bool dbAbilityIsNarrow(int k) { return k == 24 || k == 27 || k == 28 || k == 29; }

// The twenty-three skill bits.
extern const DbField g_dbSkillBits[23];

// Named fields.
constexpr DbField DB_F_POSITION    = {0, 0, 4};    // registered class 0, 2-10; 11 none
constexpr DbField DB_F_FOOT        = {6, 21, 2};   // bit 21 = left-footed
constexpr DbField DB_F_STYLE1      = {6, 29, 3};   // free-kick style 0-7
constexpr DbField DB_F_GRADE       = {7, 10, 2};
constexpr DbField DB_F_STYLE2      = {8, 2, 2};    // penalty style 0-2
constexpr DbField DB_F_CELEB1      = {8, 4, 7};
constexpr DbField DB_F_CELEB2      = {8, 11, 7};
constexpr DbField DB_F_ABIL_EDITED = {8, 31, 1};
constexpr DbField DB_F_HEIGHT      = {9, 0, 6};    // height - 148 cm
constexpr DbField DB_F_WEIGHT      = {9, 6, 7};    // kg
constexpr DbField DB_F_HEAD_KIND   = {9, 16, 2};
constexpr DbField DB_F_HAIR        = {10, 0, 11};
constexpr DbField DB_F_HAIR_COLOUR = {10, 11, 6};
constexpr DbField DB_F_FACE        = {12, 0, 9};
constexpr DbField DB_F_FACE_MODE   = {13, 26, 2};
constexpr DbField DB_F_AGE         = {14, 11, 5};  // age - 15
constexpr DbField DB_F_NATIONALITY = {14, 16, 9};  // a team id
constexpr DbField DB_F_LOOK_EDITED = {14, 27, 1};
constexpr DbField DB_F_SHIRT_NO    = {15, 0, 8};   // number shown on the preview shirt
// Three values the match ability block carries in its re-packed words
// 9-11; the database keeps them in the otherwise unused bits of w15.
constexpr DbField DB_F_ACROBATICS  = {15, 8, 7};
constexpr DbField DB_F_BODY_CHARGE = {15, 15, 7};
constexpr DbField DB_F_CATCHING    = {15, 22, 7};
// Two raw ball skills of the re-packed words, kept among the abilities in
// bits of w7 that no edit page and no reader of the match's word 7 uses:
// the feint (dribbling trickery: side-steps, turns and feints past a man)
// and the juggling (control of a bouncing ball on the body: the flick and
// carry, the touch at contact height).
constexpr DbField DB_F_FEINT       = {7, 13, 7};
constexpr DbField DB_F_JUGGLING    = {7, 20, 7};

uint32_t dbFieldGet(const PlayerAttrBlock *b, DbField f);
void     dbFieldSet(PlayerAttrBlock *b, DbField f, uint32_t v);

// Ability k 0-29 (0 for a null block or k out of range).
int  dbAbilityGet(const PlayerAttrBlock *b, int k);
void dbAbilitySet(PlayerAttrBlock *b, int k, int v);

// The registered class, 11 for a null block or a value out of range.
int dbPlayerClass(const PlayerAttrBlock *b);
// Sets or clears the playable flag of class 0 or 2-10 (others ignored).
void dbPlayerCanPlayClassSet(PlayerAttrBlock *b, int cls, int on);

// 1 when the playable flag of class 0 or 2-10 is set; class 1 and any
// other value give 0.
int dbPlayerCanPlayClass(const PlayerAttrBlock *b, int cls);
