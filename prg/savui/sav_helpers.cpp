// Two small UI helpers of the save screens that edit mode uses too.
#include "prg/savui/sav_screen.h"

#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"

int32_t savScrollBarMake(UiWidget *parent, UiWidget **entry, int32_t orientation)
{
    // An entry that already holds a widget is left alone: replacing it
    // would lose the widget it holds.
    if (!parent || !entry || *entry || orientation < 0 || orientation > 1)
        return 0;
    UiWidget *bar = uiScrollBarCreate(parent);
    if (!bar)
        return 0;
    uiScrollBarSetOrientation(bar, uint8_t(orientation));
    uiWidgetSetVisible(bar, 1);
    *entry = bar;
    return 1;
}

int32_t savTexReleaseById(uint32_t id)
{
    UiTexRef *ref = uiTexFind(id);
    if (!ref)
        return 0;
    uiTexRelease(ref);
    return 1;
}
