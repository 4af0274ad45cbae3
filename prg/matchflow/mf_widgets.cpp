// The break screens' widget routines (see mf_widgets.h).
#include "prg/matchflow/mf_widgets.h"

#include "prg/ui/widget/wgt_widget.h"

namespace {

enum : uint8_t { DRAW_QUEUE = 3 };
// The default frame: the whole 512 x 448 screen around the centre.
const float kFrameRect[4] = {-256.0f, -224.0f, 512.0f, 448.0f};

}  // namespace

void mflWidgetRootWithBox(MflWidgetRoot *record)
{
    // A null record returns before any widget is created; otherwise both fields are overwritten
    // without looking at what they held.
    if (!record)
        return;
    record->root = uiWidgetRootCreate();
    uiWidgetSetLayer(record->root, DRAW_QUEUE);
    uiWidgetSetVisible(record->root, 1);
    record->box = uiBoxCreate(record->root);
    // The rectangle is left, top, width, height: -256 + 512 ends at 256 and -224 + 448 at 224.
    uiWidgetSetRect(record->box, kFrameRect, nullptr);
    uiWidgetSetLayer(record->box, DRAW_QUEUE);
    uiWidgetSetVisible(record->box, 1);
}

void mflWidgetRootWithBoxAt(MflWidgetRoot *record, const float rect[4])
{
    mflWidgetRootWithBox(record);
    // A null rect keeps the default frame set by the call above, which also accepts a null record,
    // hence the second test.
    if (record && rect)
        uiWidgetSetRect(record->box, rect, nullptr);
}

UiWidget *mflLabelCreateAt(UiWidget *parent, int32_t font, const float rect[4], int32_t alignH, const char *s)
{
    // Tested before creation, so a refused call adds nothing to the parent; an empty string still
    // passes.
    if (!s || !rect)
        return nullptr;
    UiWidget *label = uiLabelCreate(parent, font, nullptr, s);
    if (!label)
        return nullptr;
    uiWidgetSetRect(label, rect, nullptr);
    uiLabelSetAlignH(label, alignH);
    uiWidgetSetLayer(label, DRAW_QUEUE);
    uiWidgetSetVisible(label, 1);
    return label;
}
