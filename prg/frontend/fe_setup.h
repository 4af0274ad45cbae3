// The fixture record's byte layout: offsets 0-30 of the coming match's set-up
// as the front end, the network set-up and the career write them, mapped
// onto the match's own record (MatchSetup, prg/data/fixture.h), whose
// fields lie at the same bytes.  Bytes 4-28 travel unchanged in the network
// set-up message, with the two team ids as single bytes that the receiver
// widens to 16 bits.
#pragma once

#include <cstdint>

enum : int32_t {
    FE_SETUP_BYTES = 31,        // offsets 0-30 that have a meaning
    FE_SETUP_WIRE_FIRST = 4,    // first byte carried by the set-up message
    FE_SETUP_WIRE_LAST = 28,
    FE_SETUP_WIRE_BYTES = FE_SETUP_WIRE_LAST - FE_SETUP_WIRE_FIRST + 1,   // 25
};

// Named offsets the front end writes itself.
enum : int32_t {
    FE_SETUP_HOME_TEAM = 0,     // u16
    FE_SETUP_AWAY_TEAM = 2,     // u16
    FE_SETUP_STADIUM = 4,
    FE_SETUP_VENUE_COND1 = 6,   // time of day
    FE_SETUP_VENUE_COND2 = 7,   // weather
    FE_SETUP_VENUE_COND3 = 8,   // the players' look condition
    FE_SETUP_VENUE_OPTION = 9,
    FE_SETUP_INJURIES = 10,
    FE_SETUP_LEVEL = 11,
    FE_SETUP_EXTRA_TIME = 12,
    FE_SETUP_SHOOTOUT = 13,
    FE_SETUP_EXTRA_RULE = 14,
    FE_SETUP_LENGTH = 15,
    FE_SETUP_KNOCKOUT = 17,
    FE_SETUP_SUBS = 18,
    FE_SETUP_HOME_SUPPORT = 19,
    FE_SETUP_AWAY_SUPPORT = 20,
    FE_SETUP_REFEREE = 21,      // and 22-24: the officials after him
    FE_SETUP_BALL = 25,
    FE_SETUP_REPLAY = 26,
    FE_SETUP_SPEED = 27,
    FE_SETUP_AWAY_FORM = 28,    // the two-leg flag's byte: side 1's form bonus
};

struct FeSetupField {
    uint8_t     offset;
    uint8_t     width;          // 1 or 2 (the team ids)
    const char *name;
    uint8_t     at;             // where the field lies in MatchSetup
};

// The table in offset order; count = entries.
const FeSetupField *feSetupFields(int32_t *count);
// The entry of an offset, or null (offset 16 is a byte of the rules that
// the table holds; offsets past 30 have none).
const FeSetupField *feSetupField(int32_t offset);

// One byte of the record by offset (the low byte of a team id at 0 and 2,
// the high byte at 1 and 3); offsets without an entry read 0 and ignore
// writes.
uint8_t feSetupByte(int32_t offset);
void feSetupByteSet(int32_t offset, uint8_t value);
uint16_t feSetupTeam(int32_t side);
void feSetupTeamSet(int32_t side, uint16_t team);

// The set-up message's part: team ids as single bytes, then bytes 4-28.
struct FeSetupWire {
    uint8_t team[2];
    uint8_t bytes[FE_SETUP_WIRE_BYTES];
};
void feSetupPack(FeSetupWire *out);
void feSetupUnpack(const FeSetupWire *in);
