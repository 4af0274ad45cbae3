// The player-data panel of the team-plan screens: a player's data as pages
// that turn with the shoulder buttons, a second column that compares him
// with another player, and on the first page a hexagonal chart of six
// weighted summaries of his ability block.  A page is a list of display
// rows built from the packed ability block (twelve little-endian words);
// the panel draws the rows of each column and their captions.
#pragma once

#include <cstdint>

struct UiBakedText;
struct UiQuad;
struct UiSprite;
struct UiWidget;

enum : int32_t {
    TP_PD_ROWS = 25,
    TP_PD_PAGES = 8,
    TP_PD_CAPTIONS = 25,
    TP_PD_CORNERS = 6,
    TP_PD_EXTRA_VALUES = 12,
    TP_PD_TEAM_WITH_EXTRAS = 53,      // the team whose players have extra records
};

// Row kinds: icons, values in their fonts, flags, grades and the end.
enum : uint8_t {
    TP_ROW_ICON = 0,
    TP_ROW_ICON_FLAG = 1,
    TP_ROW_VALUE = 2,
    TP_ROW_GRADE = 3,
    TP_ROW_NUMBER = 4,
    TP_ROW_NUMBER_B = 5,
    TP_ROW_STAR = 6,
    TP_ROW_LETTER = 7,
    TP_ROW_BIT_TEXT = 8,
    TP_ROW_NONE = 9,
    TP_ROW_END = 10,
};

struct PlayerDataRow {
    uint8_t kind;
    uint8_t value;
    int16_t change;                  // this player's value minus the compared player's
};

struct PlayerDataPage {
    PlayerDataRow rows[TP_PD_ROWS];
};

// Eleven displayed values of a few players (the twelfth is not shown).
struct PlayerExtraRecord {
    uint16_t playerId;
    uint8_t values[TP_PD_EXTRA_VALUES];
};

struct PlayerDataPanel {
    uint8_t active;
    uint8_t page, pageCount;         // index into the page list
    uint8_t flags;                   // bit 0 alternative list, 1 page 10, 2 flags box style 2, 3 one button
    uint8_t colourStyle;             // 0 blue, 1 red
    uint8_t pages[TP_PD_PAGES];
    uint8_t second;                  // the comparison column is on
    int16_t x, y;
    float depth;
    const uint32_t *blocks[2];       // ability blocks, or null
    const PlayerExtraRecord *extras[2];
    float current[2][TP_PD_CORNERS][2], target[2][TP_PD_CORNERS][2];
    uint8_t animate;
    UiWidget *root, *pageBox, *chart, *columns[2];
    UiSprite *icons[2];
    UiQuad *lines[2][2][TP_PD_CORNERS];   // [column][thin, thick][side]
    UiBakedText *captions[TP_PD_CAPTIONS];
};

// Pages and rows.
const PlayerExtraRecord *tpPlayerExtraFind(uint16_t playerId);
void tpPlayerDataBuildRows(PlayerDataPage *page, const uint32_t *own, const uint32_t *other,
                           const PlayerExtraRecord *ownExtra, const PlayerExtraRecord *otherExtra, int32_t type);
// The caption list of a page id (ended by 255).
const uint8_t *tpPlayerDataCaptionList(int32_t page);
const char *tpMsgRowCaption(int32_t n);
// The text, font and colour a row shows; 0 for rows drawn as icons or not
// at all.  Plain text is white in box style 0, black in the others.
int32_t tpPlayerDataRowText(const PlayerDataRow &row, int32_t style, char *text, int32_t capacity, int32_t *font,
                            uint8_t rgba[4], int32_t *outlined);
// The change arrow of a right-column row: 0 none, else its colour.
int32_t tpPlayerDataArrow(int32_t change, int16_t uv[4], uint8_t rgba[4]);
void tpPlayerDataCaptions(PlayerDataPanel *p, int32_t style, UiWidget *parent, float y, const uint8_t *list);
void tpPlayerDataDrawRows(int32_t style, UiWidget *parent, int32_t column, float y, const PlayerDataPage *page);

// The chart.
void tpPlayerDataChartValues(const uint32_t *block, uint8_t out[TP_PD_CORNERS]);
void tpRadarPoints(const uint8_t values[TP_PD_CORNERS], float out[TP_PD_CORNERS][2]);

// The panel.
void tpPlayerDataCreate(PlayerDataPanel *p, int16_t x, int16_t y, int32_t colourStyle, float depth, int32_t flags);
void tpPlayerDataDestroy(PlayerDataPanel *p);
int32_t tpPlayerDataSetPlayer(PlayerDataPanel *p, const uint32_t *block, const PlayerExtraRecord *extra,
                              int32_t column);
int32_t tpPlayerDataSetPlayerAuto(PlayerDataPanel *p, const uint32_t *block, const PlayerExtraRecord *extra);
void tpPlayerDataEnableSecond(PlayerDataPanel *p);
void tpPlayerDataClear(PlayerDataPanel *p);
void tpPlayerDataShowColumn(PlayerDataPanel *p, int32_t column);
int32_t tpPlayerDataInput(PlayerDataPanel *p, int32_t port);
void tpRadarAnimate(PlayerDataPanel *p);
