// What the strategy and player-instruction screens share: a popup list
// filled from a small list of choices (text, value, enabled), opened on a
// popup of the command menu or the squad list, and the screen handlers.
#pragma once

#include <cstdint>

#include "prg/teamplan/screen/tps_popup.h"

struct TeamPlan;

struct TpChoice {
    const char *title;
    const char *items[TP_POPUP_ITEMS];
    int32_t values[TP_POPUP_ITEMS];
    uint8_t enabled[TP_POPUP_ITEMS];
    int32_t count;
    int32_t current;             // the value whose item the cursor starts on
    int32_t width;
};
typedef int32_t (*TpChoiceFn)(TeamPlan *p, TpChoice *c);

void tpChoiceAdd(TpChoice *c, const char *text, int32_t value, int32_t enabled);
// Fills the popup from `fn` and opens it for `owner` (the squad list's
// popup stands beside the owner row).
void tpChoiceOpen(TeamPlan *p, PopupList *popup, TpChoiceFn fn, int32_t owner);
// The value under the popup's cursor.
int32_t tpChoiceValue(const PopupList *popup);
void tpChoiceClose(PopupList *popup);

int32_t tpScreenAttackSetting(TeamPlan *p);
int32_t tpScreenKeyPlayer(TeamPlan *p);
int32_t tpScreenGrades(TeamPlan *p);
int32_t tpScreenStrategySettings(TeamPlan *p);
int32_t tpScreenStrategyKeys(TeamPlan *p);
int32_t tpScreenPickPlayer(TeamPlan *p);
int32_t tpScreenPlayerCommands(TeamPlan *p);
int32_t tpScreenDirections(TeamPlan *p);
int32_t tpScreenPlayerSetting(TeamPlan *p);
int32_t tpScreenMarking(TeamPlan *p);
int32_t tpScreenTemplates(TeamPlan *p);
