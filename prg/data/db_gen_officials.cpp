// The match officials of the generated database: 81 made-up officials of
// our own nations, with looks of their own, the leniency and spread the
// referee's added time reads and the strictness the foul judgement reads.
#include <cstring>

#include "prg/data/db_gen_local.h"

namespace {

// Officials 0-67 form the general list: seventeen nations, four officials
// each, taken in turn so that every ten consecutive officials are of ten
// nations.  The six nations of DB_OFFICIAL_HOME_NATIONS are among them.
const uint8_t s_generalNations[17] = {6, 0, 8, 1, 9, 2, 13, 3, 15, 26, 5, 11, 19, 22, 31, 40, 47};
// Officials 68-80 (the lists of the special competitions) are of thirteen
// nations, no two alike.
const uint8_t s_specialNations[13] = {33, 36, 38, 41, 44, 49, 52, 55, 58, 60, 62, 4, 12};

enum : int {
    GENERAL_COUNT = 68,
    // Bytes of the appearance (the match's 36-byte look description).
    LOOK_KIT = 4, LOOK_HEIGHT = 5, LOOK_WEIGHT = 6, LOOK_HEAD = 7, LOOK_FACE = 8,
    LOOK_SKIN = 10, LOOK_HAIR = 11, LOOK_COLOUR = 12, LOOK_HEAD_PARTS = 16, LOOK_EXPRESSIONS = 22,
    HEAD_PARTS = 6, EXPRESSIONS = 10,
    FACE_LAST = 20,   // the faces the players are drawn from, 0-20
};

// Hair colours (RGB) from black through brown to grey.
const uint8_t s_hair[6][3] = {{24, 20, 18}, {62, 44, 30}, {96, 70, 46}, {140, 112, 80}, {128, 128, 128},
                              {200, 200, 196}};

void lookDraw(DbGenRng &r, uint8_t *a)
{
    a[LOOK_KIT] = 0;
    int h = r.range(170, 192);
    a[LOOK_HEIGHT] = uint8_t(h);
    a[LOOK_WEIGHT] = uint8_t(r.range(h * 45 / 100 - 10, h * 55 / 100 - 8));
    a[LOOK_HEAD] = uint8_t(r.below(4));
    uint16_t face = uint16_t(r.range(0, FACE_LAST) + (DB_OFFICIAL_FACE_RAISE << 8));
    std::memcpy(a + LOOK_FACE, &face, 2);
    a[LOOK_SKIN] = uint8_t(r.below(16));
    a[LOOK_HAIR] = uint8_t(r.below(8));
    std::memcpy(a + LOOK_COLOUR, s_hair[r.below(6)], 3);
    for (int i = 0; i < HEAD_PARTS; i++)
        a[LOOK_HEAD_PARTS + i] = uint8_t(r.below(8));
    for (int i = 0; i < EXPRESSIONS; i++)
        a[LOOK_EXPRESSIONS + i] = uint8_t(r.below(3));
}

}  // namespace

void dbGenOfficials(uint32_t seed, OfficialRecord out[DB_OFFICIAL_COUNT])
{
    DbGenRng r(seed ^ 0x0ff1c1a5u);
    // The strictness has a generator of its own, so the looks stay as drawn.
    DbGenRng strict(seed ^ 0x5731c7e5u);
    for (int i = 0; i < DB_OFFICIAL_COUNT; i++) {
        OfficialRecord &o = out[i];
        o = OfficialRecord{};
        o.index = uint16_t(i);
        o.country = i < GENERAL_COUNT ? s_generalNations[i % 17] : s_specialNations[i - GENERAL_COUNT];
        lookDraw(r, o.appearance);
        // The added time as a referee: a lenient one lets his bias move it
        // less, the spread is how far it may stray from the clock's figure.
        o.part2[DB_OFFICIAL_LENIENCY] = uint8_t(r.range(20, 80));
        o.part2[DB_OFFICIAL_SPREAD] = uint8_t(r.range(10, 50));
        // As a judge of fouls: how strict he is with standing tackles (with
        // the record's index and country beside it), how far he looks ahead
        // at a blocked goal, how often he calls a head-on charge, his card
        // limits and his leniency in the own area.
        o.value = uint16_t(strict.range(DB_OFFICIAL_STRICT_MIN, DB_OFFICIAL_STRICT_MAX) << 8);
        for (uint8_t b : DB_OFFICIAL_STRICT_BYTES)
            o.headRest[b - DB_OFFICIAL_HEAD_REST] =
                uint8_t(strict.range(DB_OFFICIAL_STRICT_MIN, DB_OFFICIAL_STRICT_MAX));
    }
}
