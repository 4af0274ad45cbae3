// The panels of the strategy screens: the strategy-settings panel (attack
// setting, key-player mode and key player, the four grades of the active
// strategy slot), the grade panel (the four grades with an explanation),
// and the strategy-key panel (which strategy each of the four in-match
// strategy buttons triggers).  Each glides to its place, takes one port's
// input per frame and answers with the TP_RES_ codes; the screens store
// what it holds into the side's work record.
#pragma once

#include <cstdint>

#include "prg/teamplan/teamplan.h"

struct UiBakedText;
struct UiQuad;
struct UiSprite;
struct UiWidget;

enum : int32_t {
    TP_STRAT_ROWS = 7,           // editable rows
    TP_STRAT_DISPLAY_ROWS = 13,
    TP_GRADES = 4,
    TP_STRATEGIES = 13,
    TP_STRAT_BUTTONS = 4,
};

struct StrategySettingsPanel {
    int16_t x, y, targetX, targetY;
    float depth;
    uint8_t side;
    uint8_t cursor, rowCount;
    uint8_t enabled[TP_STRAT_ROWS];
    uint8_t displayRow[TP_STRAT_ROWS];
    uint8_t iconCell[TP_STRAT_DISPLAY_ROWS];   // the arrows stand beside the label cell
    uint8_t redrawn;                           // the key-player caption took its row's colour
    const UiBakedText *names[TP_SQUAD];        // the work record's name pictures
    uint8_t lineup[TP_SQUAD];
    uint8_t roles[TP_ELEVEN];
    uint8_t grades[TP_GRADES];                 // 0 "A", 1 "B", 2 "C"
    uint8_t keyMode;                           // 0-2
    uint8_t keyPlayer;                         // line-up position 0-10, 255 none
    uint8_t attack;                            // 0-3
    uint8_t restricted;                        // the attack setting keeps away from 0
    uint8_t keyBlocked;                        // the key-player row is not available
    UiWidget *root, *box, *cursorPanel, *captions, *values;
    UiQuad *cursorQuad, *keyCaption;
    UiSprite *icons[TP_STRAT_DISPLAY_ROWS][2];
    UiBakedText *captionTexts[TP_STRAT_DISPLAY_ROWS], *valueTexts[TP_STRAT_DISPLAY_ROWS];
};

struct GradePanel {
    uint8_t side;
    int16_t x, y, targetX, targetY;
    float depth;
    uint8_t cursor;                            // 0-3
    uint8_t grades[TP_GRADES];
    UiWidget *root, *letters, *box, *cursorPanel, *captionPanel, *help;
    UiQuad *cursorQuad, *captionQuads[TP_GRADES];
    UiBakedText *captionTexts[TP_GRADES];
    UiSprite *icons[TP_GRADES][2];
    UiWidget *helpLabels[3];
    UiQuad *helpQuads[3];
    UiBakedText *helpTexts[3];
};

struct StrategyKeyPanel {
    int16_t x, y, targetX, targetY;
    float depth;
    uint8_t cursor;                            // 0-12
    uint8_t picked;                            // button 0-3, 255 none
    uint8_t side;
    uint8_t buttons[TP_STRAT_BUTTONS];         // the strategy of each button, 0-12
    uint8_t switchMode;                        // slot-switching mode 0 or 1
    uint8_t shoulder;                          // the configured shoulder button: 9, 10, 11 or none
    UiWidget *root, *box, *iconBox, *iconPanel, *cursorPanel, *namePanel;
    UiQuad *cursorQuad, *pickedQuad, *buttonQuads[TP_STRAT_BUTTONS];
    UiBakedText *nameTexts[TP_STRATEGIES];
    UiQuad *nameQuads[TP_STRATEGIES];
};

// The panels' shared frame: the titled box at (x, y) with its cursor's
// panel (the box is returned, null when none could be made); one glide
// step toward the target after the cursor's pulse (1 while still moving);
// the frame's rectangle on the screen at (x, y).
UiWidget *tpStratFrameOpen(UiWidget **root, int16_t x, int16_t y, int32_t side, float depth, uint32_t title,
                           UiWidget **cursorPanel);
void tpStratFrameRect(int16_t x, int16_t y, float out[4]);
int32_t tpStratFrameGlide(UiWidget *root, UiQuad *cursor, int16_t *x, int16_t *y, int16_t targetX, int16_t targetY);

// Strategy-settings panel.
void tpStratPanelCreate(StrategySettingsPanel *s, const int16_t pos[2], int32_t side, float depth);
void tpStratPanelLoad(StrategySettingsPanel *s, const TeamPlanWork *work);
void tpStratPanelLoadNames(StrategySettingsPanel *s, const TeamPlanWork *work);
void tpStratPanelSetCursor(StrategySettingsPanel *s, int32_t row);
void tpStratPanelSetTarget(StrategySettingsPanel *s, const int16_t pos[2]);
void tpStratPanelStep(StrategySettingsPanel *s, int32_t step);
void tpStratPanelRefresh(StrategySettingsPanel *s);
int32_t tpStratPanelSlide(StrategySettingsPanel *s);
int32_t tpStratPanelInput(StrategySettingsPanel *s, int32_t port);
int32_t tpStratPanelStore(const StrategySettingsPanel *s, TeamPlanWork *work);
int32_t tpStratPanelChanged(const StrategySettingsPanel *s, const TeamPlanWork *work);
void tpStratPanelDestroy(StrategySettingsPanel *s);

// Grade panel.
void tpGradePanelCreate(GradePanel *g, const int16_t pos[2], int32_t side, float depth);
void tpGradePanelLoad(GradePanel *g, const TeamPlanWork *work);
void tpGradePanelStore(const GradePanel *g, TeamPlanWork *work);
int32_t tpGradePanelChanged(const GradePanel *g, const TeamPlanWork *work);
void tpGradePanelSetCursor(GradePanel *g, int32_t row);
void tpGradePanelSetTarget(GradePanel *g, const int16_t pos[2]);
int32_t tpGradePanelInput(GradePanel *g, int32_t port);
void tpGradePanelDestroy(GradePanel *g);

// Strategy-key panel.
void tpStratKeyPanelCreate(StrategyKeyPanel *k, const int16_t pos[2], int32_t side, float depth);
void tpStratKeyPanelLoad(StrategyKeyPanel *k, const TeamPlanWork *work);
void tpStratKeyPanelSetTarget(StrategyKeyPanel *k, const int16_t pos[2]);
int32_t tpStratKeyPanelInput(StrategyKeyPanel *k, int32_t port);
void tpStratKeyPanelDrop(StrategyKeyPanel *k);
void tpStratKeyPanelDestroy(StrategyKeyPanel *k);

// The active strategy slot of a work record.
inline TeamStrategySlot &tpActiveSlot(TeamPlanWork *w) { return w->match.body.slots[w->match.activeSlot % 3]; }
inline const TeamStrategySlot &tpActiveSlot(const TeamPlanWork *w)
{
    return w->match.body.slots[w->match.activeSlot % 3];
}
