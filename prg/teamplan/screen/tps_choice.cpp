// Popup lists filled from a list of choices: the screens describe their
// choices (texts, values, which are enabled, the current value) and the
// popup list of the command menu or the squad list shows them.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/teamplan/screen/tps_strategy_screens.h"

namespace {

enum : int32_t { DEFAULT_WIDTH = 120 };

// One choice list per side: a popup is filled while it opens.
TpChoice s_choice[2];

void choiceFill(void *context, int32_t, PopupFill *f)
{
    const TpChoice *c = static_cast<const TpChoice *>(context);
    f->width = c->width ? c->width : DEFAULT_WIDTH;
    f->title = c->title;
    f->valuesGiven = f->enabledGiven = 1;
    f->current = c->current;
    for (int32_t i = 0; i < c->count; i++) {
        f->items[i] = c->items[i];
        f->values[i] = c->values[i];
        f->enabled[i] = c->enabled[i];
    }
}

int32_t choiceDecide(void *, int32_t, int32_t) { return 1; }

}  // namespace

void tpChoiceAdd(TpChoice *c, const char *text, int32_t value, int32_t enabled)
{
    if (!c || c->count >= TP_POPUP_ITEMS)
        return;
    c->items[c->count] = text ? text : "";
    c->values[c->count] = value;
    c->enabled[c->count] = uint8_t(enabled ? 1 : 0);
    c->count++;
}

void tpChoiceOpen(TeamPlan *p, PopupList *popup, TpChoiceFn fn, int32_t owner)
{
    if (!p || !popup || !fn)
        return;
    TpChoice &c = s_choice[p->side & 1];
    c = TpChoice{};
    fn(p, &c);
    popup->side = p->side;
    popup->cursor = 0;
    popup->fill = choiceFill;
    popup->fillContext = &c;
    popup->decide = choiceDecide;
    popup->decideContext = &c;
    tpPopupOpen(popup, owner);
}

int32_t tpChoiceValue(const PopupList *popup)
{
    return popup && popup->cursor < popup->count ? popup->values[popup->cursor] : 0;
}

void tpChoiceClose(PopupList *popup)
{
    if (!popup)
        return;
    tpPopupClose(popup);
    popup->fill = nullptr;
    popup->decide = nullptr;
}
