// The set-piece takers in the team sheet's order and in the set-piece
// kinds' order (team_sheet.h gives both): the plan records and the match's
// restarts meet through these two converters.
// Kept apart from the sheet's match-side code so the plan readers link
// without the match records.
#include "prg/data/team_sheet.h"

// The sheet's index of each set-piece kind's taker: the kinds' order moves
// the penalty taker from the sheet's third place to the last.
static const uint8_t SHEET_INDEX_OF_KIND[5] = {0, 1, 3, 4, 2};

int dbSheetTakerIndex(int kind) { return kind >= 0 && kind < 5 ? SHEET_INDEX_OF_KIND[kind] : -1; }

void dbTakersSheetToKinds(const uint8_t sheet[5], uint8_t kinds[5])
{
    for (int k = 0; k < 5; k++)
        kinds[k] = sheet[SHEET_INDEX_OF_KIND[k]];
}

void dbTakersKindsToSheet(const uint8_t kinds[5], uint8_t sheet[5])
{
    for (int k = 0; k < 5; k++)
        sheet[SHEET_INDEX_OF_KIND[k]] = kinds[k];
}
