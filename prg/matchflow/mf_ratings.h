// The break menu's player ratings screen (mf_ratings.cpp): both sides'
// players who took part, the cursor on one side's list, each list scrolling
// under eleven visible rows; and the routines that read a player's rating,
// minutes and bookings from the export records of the match report.
#pragma once

#include <cstdint>

enum : int32_t { MFL_RATINGS_ROWS = 11, MFL_RATING_TEXTS = 22 };
// The in-match menu layout's animations of the screen.
enum : uint8_t { MFL_ANIM_RATINGS = 38, MFL_ANIM_RATINGS_ROW = 39, MFL_ANIM_RATINGS_CURSOR = 40 };
// The detail page's: the page by side, its statistics list by variant
// (46-49), the partner view and a row of its second list.
enum : uint8_t {
    MFL_ANIM_DETAIL = 45,
    MFL_ANIM_DETAIL_LIST = 46,
    MFL_ANIM_DETAIL_PARTNER = 50,
    MFL_ANIM_DETAIL_PARTNER_ROW = 51,
};
enum : int32_t {
    MFL_DETAIL_VALUES = 44,
    MFL_DETAIL_VARIANTS = 4,
    MFL_DETAIL_MODES = 3,
    MFL_DETAIL_PARTNER_ROWS = 6,
    MFL_DETAIL_LABEL_SLOTS = 100,   // the list's line labels from this slot id
};

// The text of a rating index: "0.0" to "10.0" in half steps, 21 "--.-"
// (as any index out of range).
const char *mflRatingText(int32_t index);
// The booking icon of a record's cards word (bits 11 sent off, 12-14
// bookings): two bookings the second-booking cell, else a sending-off,
// else one booking; -1 none.
int32_t mflRatingsBookingIcon(uint32_t cardsWord);
// The cards word of a side's player from the report's booking entries (in
// the form of the booking-icon reading: bit 11 sent off, bits 12-14 his
// bookings).  The export record's word at +24 holds two foul statistics
// there, so the screen reads the bookings themselves.
uint32_t mflRatingsCardsWord(int32_t side, int32_t squadSlot);
// The 100-byte export record of a side's player (null when he has none).
const uint8_t *mflRatingsRecord(int32_t side, int32_t squadSlot);

// The screen over the lists of the players who took part (18 slots per
// side) and its step (1 once it has closed).
void    mflRatingsScreenOpen(const uint8_t *lists, const int32_t *counts);
int32_t mflRatingsScreenStep();
void    mflRatingsOpen();
// Releases the open screen, unbinding all but keep; the cursor stays.
void    mflRatingsFree(int32_t keep);
// The cursor's side, row and the side's first row; 1 while open.
int32_t mflRatingsCursor(int32_t *side, int32_t *row, int32_t *first);
// The text k (0 minutes, 1 rating) of a side's visible row.
const char *mflRatingsSlotText(int32_t side, int32_t visible, int32_t k);
int32_t mflRatingsUp();
int32_t mflRatingsDown();
int32_t mflRatingsDecide();
// The side's list of the players who took part and its length.
const uint8_t *mflRatingsList(int32_t side);
int32_t mflRatingsListLength(int32_t side);

// ------------------------------------------------------------ detail page

// The page of the player under the ratings cursor; back returns to the
// ratings screen where it was.
void    mflPlayerDetailOpen();
void    mflPlayerDetailFree(int32_t keep);
void    mflPlayerDetailGrid();
void    mflPlayerDetailListView(int32_t on);
// A player's position category (0 goalkeeper) and the statistics list's
// variant: 1 for a goalkeeper, plus 2 in a cup-format competition.
int32_t mflDetailPosition(int32_t side, int32_t squadSlot);
int32_t mflDetailVariant(int32_t keeper);
int32_t mflDetailLineCount(int32_t variant);
// Number k of the statistics list read from an export record.
int32_t mflDetailValue(const uint8_t *rec, int32_t k);
// The partner lists of the side's list index: the first the players whose
// passes reached him (pair (side, other, his) non-zero), the second those
// his passes reached (pair (side, his, other)); list indices in list
// order, the count returned.
typedef int32_t (*MflPairCountFn)(int32_t side, int32_t fromSlot, int32_t toSlot);
int32_t mflDetailPartners(int32_t side, int32_t index, MflPairCountFn pair, int32_t second, uint8_t out[18]);
// The colour code 0-7 of grid cell i (row i mod 6, column i / 6) of a
// zone grid as the export writes it (mflZoneRank): the zone's grade, 0 the
// most active, 4 none.
uint8_t mflDetailGridCode(const uint8_t *area, int32_t cell);
// The open page as it stands (1 while open), and a button press of the
// page's map (decide, back, up, down, left, right, shoulder pair) for
// tests and checks.
struct MflDetailState {
    int32_t side, index, variant, lineCount, firstLine, view, mode, partners[2], entry, firstRow;
};
int32_t mflPlayerDetailState(MflDetailState *out);
// The open page's header text k: 0 minutes played, 1 rating, 2 the note
// ("" closed).
const char *mflPlayerDetailHeaderText(int32_t k);
int32_t mflPlayerDetailPress(int32_t button);
