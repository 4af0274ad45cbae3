// The widget routines the break's screens build with: a widget root
// holding one box, and a label.  Draw queue 3 throughout, the queue of
// every break screen.
#pragma once

#include <cstdint>

struct UiWidget;

struct MflWidgetRoot {
    UiWidget *root;
    UiWidget *box;
};

// A visible root with a visible box of the default frame rectangle; the
// second form then gives the box the rectangle.
void mflWidgetRootWithBox(MflWidgetRoot *record);
void mflWidgetRootWithBoxAt(MflWidgetRoot *record, const float rect[4]);
// A visible label sized to the rectangle (null for a null string or
// rectangle).
UiWidget *mflLabelCreateAt(UiWidget *parent, int32_t font, const float rect[4], int32_t alignH, const char *s);
