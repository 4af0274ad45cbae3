// What the information panels share: the state record every panel owns,
// its look by logo group, the common frame (build, show, fade, delay,
// close), the career data they read and the panels' table entries.
#pragma once

#include <cstdint>

#include "prg/hud/hud_kit.h"

struct UiSprite;
struct UiSpriteAttach;
struct UiQuad;
struct UiGroup;

enum : uint32_t { PANEL_BUILT = 1u << 0, PANEL_QUADS = 1u << 1 };
enum : int32_t {
    PANEL_FADE_STEPS = 8,
    PANEL_LAYER = 3,
    PANEL_PLAY_STOPPED = 1,
    PANEL_PLAY_RUNNING = 2,
    PANEL_MAX_SPRITES = 3,
};

struct InfoPanelState {
    HudSpriteGroup *sprites;
    HudGroup *elements;     // 0 the quad group, 1 and up the texts
    HudTween fade;
    int32_t step;
    int32_t logoIndex;
    HudDelay delay;
    uint32_t flags;
    int32_t origin;         // the box the quad group is attached to
};

// How a panel is built in one logo group.
struct PanelLook {
    const int32_t *anims;   // animation ids of the sprites
    int32_t spriteCount;
    int32_t elementCount;   // slots of the element group (0 the quad group)
    const HudTextFill *texts;
    int32_t textCount;
    int32_t quadCount;      // quads of the quad group, 0 none
    const HudQuadCall *quads;   // the first record's box holds the group
                                // (records 0 to quadRecords - 1 run at build)
    int32_t quadRecords;
    int32_t alt;            // 1: hudAttachQuadGroupAlt
};

int32_t  panelGroup(const InfoPanelState *p);
bool     panelPlain(const InfoPanelState *p);
// Clears the record, sets the marker and the logo index, and the delay's
// frames to the argument.
void     panelBegin(InfoPanelState *p, InfoPanelState **marker, int32_t argument);
void     panelBuild(InfoPanelState *p, const PanelLook &look, int32_t quadArg);
void     panelClose(InfoPanelState *p, InfoPanelState **marker);
void     panelShowAll(InfoPanelState *p, int32_t b);
void     panelAlphaAll(InfoPanelState *p, uint8_t a);
void     panelFadeIn(InfoPanelState *p);
void     panelFadeTo(InfoPanelState *p, int32_t target);
bool     panelAnimDone(const InfoPanelState *p);
UiSprite *panelSprite(const InfoPanelState *p, int32_t i);
UiSpriteAttach *panelQuads(const InfoPanelState *p);
UiQuad  *panelQuad(const InfoPanelState *p, int32_t i);
UiSpriteAttach *panelText(const InfoPanelState *p, int32_t element);
void     panelQuadsShow(const InfoPanelState *p, int32_t b);
void     panelQuadsAlpha(const InfoPanelState *p, uint8_t a);
UiGroup *panelQuadGroup(const InfoPanelState *p);
void     panelTextShow(const InfoPanelState *p, int32_t element, int32_t b, uint8_t alpha);
// UI colour n of the toolkit.
void     panelUiColour(int32_t n, uint8_t out[4]);
void     panelQuadColour(UiQuad *q, const uint8_t rgba[4]);
// The team-emblem vertex alphas of the caption panels for quad 0 or 1.
void     scnCaptionQuadAlphas(UiQuad *q, int32_t quad, int32_t group, int32_t alpha);

// A message used as a format is outside input: the first "%s" takes the
// text, every other '%' is printed as it stands.
void     scnFormatText(char *out, uint32_t size, const char *format, const char *text);
const char *scnMsgText(uint32_t id);

// ------------------------------------------------------------ career data
// What the panels read of the competition structure.  Outside competition
// play (and until the career engine answers) there is no entry.
struct ScnGroupTeam {
    int32_t teamId;
    uint8_t b[4];
    int16_t w[2];
    int32_t standing;
};
struct ScnLeagueRow {
    int32_t valueA, valueB, teamId;
};
struct ScnCareerPanels {
    int32_t classOneKind, classValue, kind;
    int32_t roundMatchFlag1, roundByte1, roundByte9;
    int32_t careerMode, careerClass, roundState, entryRound;
    int32_t lettered, groupNumber;
    const char *title;               // the competition's option name, null none
    int32_t option;                  // the competition's option value (calendar byte 6), -1 none
    int32_t hasEntry;
    int32_t legs;                    // byte 9 of the current entry
    ScnGroupTeam group[4];
    uint8_t results[2][4][4];        // result codes of legs 0 and 1, [home][away]
    int32_t leagueCount;
    ScnLeagueRow league[32];
};
void scnCareerPanelsRead(ScnCareerPanels *out);
// The toolkit's reader of the current competition (game mode, kind, option
// value), installed by the panel manager's start.
struct UiCompetitionNow;
void scnCompetitionNow(UiCompetitionNow *out);

// The round caption's message (0: the blank text) and, for the numbered
// captions, the number put into it (-1 none).
uint32_t scnRoundCaptionMessage(const ScnCareerPanels &c, int32_t *number);
void     scnRoundCaptionFor(const ScnCareerPanels &c, char *out, uint32_t size);
const char *scnRoundCaptionText(const char *own);
const char *scnGroupNameText(const char *own);
void     scnGroupNameFor(const ScnCareerPanels &c, char *out, uint32_t size);

// The digit a first-leg quad shows: the units, or the tens (at most 9).
int32_t  scnFirstLegDigit(int32_t goals, int32_t tens);
// The weather icon 0-3 of the conditions panel.
int32_t  scnWeatherIcon(int32_t weather, int32_t timeOfDay, int32_t group);

// ------------------------------------------------------------ the panels
void    scnFixtureCaptionOpen(int32_t argument);
int32_t scnFixtureCaptionStep();
void    scnFixtureCaptionClose();
void    scnFixtureBannerOpen(int32_t argument);
int32_t scnFixtureBannerStep();
void    scnFixtureBannerClose();
void    scnOpeningCaptionOpen(int32_t argument);
int32_t scnOpeningCaptionStep();
void    scnOpeningCaptionClose();
void    scnRefereePanelOpen(int32_t argument);
int32_t scnRefereePanelStep();
void    scnRefereePanelClose();
void    scnFirstLegPanelOpen(int32_t argument);
int32_t scnFirstLegPanelStep();
void    scnFirstLegPanelClose();
void    scnConditionsPanelOpen(int32_t argument);
int32_t scnConditionsPanelStep();
void    scnConditionsPanelClose();
void    scnSquadPanelOpenHome(int32_t argument);
void    scnSquadPanelOpenAway(int32_t argument);
int32_t scnSquadPanelStep();
void    scnSquadPanelClose();
void    scnFormationPanelOpenHome(int32_t argument);
void    scnFormationPanelOpenAway(int32_t argument);
int32_t scnFormationPanelStep();
void    scnFormationPanelClose();
void    scnGroupPanelOpen(int32_t argument);
int32_t scnGroupPanelStep();
void    scnGroupPanelClose();
void    scnLeaguePanelOpen(int32_t argument);
int32_t scnLeaguePanelStep();
void    scnLeaguePanelClose();

// ------------------------------------------------------------ conditions
void    scnConditionsStore(uint8_t weather);
void    scnConditionsDraw();
void    scnWindDraw(int32_t *direction, float *speed);
int32_t scnHumidityGet();
float   scnWindSpeedGet();
int32_t scnWindDirectionGet();
const char *scnWindTextFor(float speed);
const char *scnHumidityTextFor(int32_t humidity);
int32_t scnWindArrowShown();

// ------------------------------------------------------------ squads
enum : int32_t { SCN_SQUAD_MAX = 23, SCN_STARTERS = 11 };
int32_t scnSlotIsPlayer(int32_t side, int32_t position);
int32_t scnSlotPlayerCount(int32_t side);
// The squad's listed positions (count returned) and the starters' (side 1
// reversed).
int32_t scnSquadListBuild(int32_t side, int32_t out[SCN_SQUAD_MAX]);
int32_t scnFormationStarters(int32_t side, int32_t out[SCN_STARTERS]);
// Rows of a page: min(n, count - first).
int32_t scnSquadPageRowCount(int32_t count, int32_t n, int32_t first);
// The squad panel's state for the tests: step, rows of the page shown.
int32_t scnSquadPanelStepGet();
int32_t scnSquadPanelRowsGet();
int32_t scnFormationPanelStepGet();
int32_t scnFormationPanelHoldGet();
// The quad group of the open squad and formation panels (null closed).
UiGroup *scnSquadPanelQuadGroup();
UiGroup *scnFormationPanelQuadGroup();

// ------------------------------------------------------------ tables
struct ScnGroupTable {
    ScnGroupTeam teams[4];
    uint8_t results[2][4][4];
    int32_t twoLeg;
};
void    scnGroupFetchFrom(const ScnCareerPanels &c, ScnGroupTable *out);
// Cell texts of the group table's columns (column 0 place, 1-3 b0-b2,
// 4-5 w0-w1, 6 b3) and of the cross table.
void    scnGroupCellText(const ScnGroupTeam &t, int32_t column, char *out, uint32_t size);
void    scnGroupResultTextFor(const ScnGroupTable &g, int32_t home, int32_t away, char out[16]);
struct ScnLeagueTable {
    ScnLeagueRow rows[32];
    int32_t count, pages, pageTime;
};
void    scnLeagueFetchFrom(const ScnCareerPanels &c, int32_t argument, ScnLeagueTable *out);
// Value A or B of row first + i as shown (" " past the rows or an empty row).
void    scnLeagueValueText(const ScnLeagueTable &t, int32_t row, int32_t which, char *out, uint32_t size);
