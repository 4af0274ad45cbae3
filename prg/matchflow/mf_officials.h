// The four match officials: the referee and three more, chosen from the
// database's table of 81 by the kind of competition and, as a rule, of
// other nations than the two teams; at the match start their looks dress
// the match's four look records (the referee's first).
#pragma once

#include <cstdint>

struct OfficialRecord;

// A list of values for one filter of mflOfficialCandidates (n 0: the
// filter is not applied).
struct MflValueList {
    const uint8_t *v;
    int32_t        n;
};

// The filters of a draw, applied in this order, each only when its list is
// not empty.  Index groups: 0 = officials 0-80, 1 = 0-67, 2 = 68-71,
// 3 = 72-73, 4 = 74-77, 5 = 78-80.
struct MflOfficialFilter {
    MflValueList countries;      // keep the officials of these countries
    MflValueList groups;         // keep those in one of these index groups
    MflValueList indices;        // keep these officials
    MflValueList notCountries;   // drop the officials of these countries
    MflValueList notGroups;      // drop those in these index groups
    MflValueList notIndices;     // drop these officials
};

// One official drawn evenly among those the filters leave (a draw of the
// menus' random channel); official 0, with no draw, as soon as a filter
// leaves none.
uint8_t mflOfficialCandidates(const MflOfficialFilter &f);

// Chooses the four officials of a match between two database teams for a
// competition kind (0-11).  With shortList the referee comes from the
// short list of the front end's random conditions; with keepFirst the
// referee given in *referee stays (one above 80 is replaced by any
// official).  The others are drawn in turn, each unlike those before.
void mflChooseOfficials(int32_t firstTeam, int32_t secondTeam, int32_t kind, int32_t shortList, int32_t keepFirst,
                        uint8_t *referee, uint8_t *second, uint8_t *third, uint8_t *fourth);

// Dresses the match's four look records as the four officials (an index
// outside 0-80 leaves its record as it is), each with the official-look
// byte as its file index.
void mflOfficialLooksApply(uint8_t referee, uint8_t second, uint8_t third, uint8_t fourth, uint8_t lookByte);

// Official 0-80 of the table; null for another index or without a database.
const OfficialRecord *mflOfficialRecord(int32_t index);
