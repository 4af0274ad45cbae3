// Label widgets: a text that fills its parent's rectangle less margins and
// is positioned, updated and drawn by the widget tree.
#include <cstring>

#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"

// A label pairs a widget record with a text object that it owns. Setters store values or pass them
// to the text and mark dirty bits where layout is affected; uiLabelUpdate then brings the text in
// line with the widget, and uiLabelDraw only submits the finished glyphs. Functions that take an
// existing label check its type first and ignore a null or foreign widget.
static const uint8_t kWhite[4] = {255, 255, 255, 255};

static UiLabel *asLabel(UiWidget *w)
{
    return w && w->type == UI_WIDGET_LABEL ? reinterpret_cast<UiLabel *>(w) : nullptr;
}

UiWidget *uiLabelCreateEx(const float margins[2], UiWidget *parent, int32_t font, const char *s, int32_t outlineStyle,
                          const uint8_t *colours)
{
    if (!parent || !uiFontIsLoaded(font))
        return nullptr;
    UiWidget *w = uiWidgetCreate(parent, UI_WIDGET_LABEL, sizeof(UiLabel));
    if (!w)
        return nullptr;
    UiLabel *l = reinterpret_cast<UiLabel *>(w);
    float mx = margins ? margins[0] : 0.0f, my = margins ? margins[1] : 0.0f;
    // Uses the parent's size at this moment: a 200 x 50 parent with margins 10 and 5 gives a 180 x
    // 40 label at (10, 5). Margins wider than the parent end as size 0 through the clamp in
    // uiWidgetSetRect.
    const float rect[4] = {mx, my, parent->w - 2 * mx, parent->h - 2 * my};
    uiWidgetSetRect(w, rect, nullptr);
    const UiTextPos pos = {mx, my, 0.0f};
    l->text = uiTextCreateOutlinedManual(font, &pos, s, outlineStyle, colours);
    if (!l->text) {
        // The label is already linked to its parent here, and uiWidgetFree also unlinks it, so the
        // parent keeps no dangling child.
        uiWidgetFree(w);
        return nullptr;
    }
    memcpy(l->colour, kWhite, 4);
    w->update = uiLabelUpdate;
    w->draw = uiLabelDraw;
    w->destroy = uiLabelDestroy;
    w->dirty = UI_WIDGET_DIRTY_ALL;
    return w;
}

UiWidget *uiLabelCreate(UiWidget *parent, int32_t font, const float margins[2], const char *s)
{
    return uiLabelCreateEx(margins, parent, font, s, 0, nullptr);
}

void uiLabelDestroy(UiWidget *w)
{
    UiLabel *l = asLabel(w);
    if (!l)
        return;
    uiWidgetDestroyChildren(w);
    // The text must go before the record, which holds the only pointer to it used here.
    uiTextDestroy(l->text);
    uiWidgetFree(w);
}

void uiLabelSetText(UiWidget *w, const char *s)
{
    UiLabel *l = asLabel(w);
    if (!l || !s)
        return;
    uiTextSetString(l->text, s);
    w->dirty = UI_WIDGET_DIRTY_ALL;
}

void uiLabelSetOutline(UiWidget *w, int32_t style, const uint8_t *colours)
{
    UiLabel *l = asLabel(w);
    if (!l)
        return;
    int32_t before = uiTextGetOutline(l->text);
    uiTextSetOutline(l->text, style, colours);
    // Compares what the text reports before and after, so a call that leaves the reported outline
    // unchanged causes no new layout.
    if (uiTextGetOutline(l->text) != before)
        w->dirty = UI_WIDGET_DIRTY_ALL;
}

void uiLabelSetColor(UiWidget *w, const uint8_t rgba[4])
{
    if (UiLabel *l = asLabel(w); l && rgba)
        memcpy(l->colour, rgba, 4);
}

void uiLabelSetField75(UiWidget *w, uint8_t value)
{
    if (UiLabel *l = asLabel(w))
        l->spare = value;
}

void uiLabelSetAlignH(UiWidget *w, int32_t align)
{
    UiLabel *l = asLabel(w);
    if (!l || !l->text || l->alignH == align)
        return;
    l->alignH = align;
    w->dirty |= UI_WIDGET_DIRTY_ALIGN;
}

void uiLabelSetAlignV(UiWidget *w, int32_t align)
{
    UiLabel *l = asLabel(w);
    if (!l || !l->text || l->alignV == align)
        return;
    l->alignV = align;
    w->dirty |= UI_WIDGET_DIRTY_ALIGN;
}

void uiLabelSetSpacing(UiWidget *w, const float spacing[2])
{
    UiLabel *l = asLabel(w);
    if (!l || !l->text || !spacing)
        return;
    float now[2];
    uiTextGetSpacing(l->text, now);
    // Exact comparison is enough, since it only spares a repeated layout for identical values.
    if (now[0] == spacing[0] && now[1] == spacing[1])
        return;
    uiTextSetSpacing(l->text, spacing);
    w->dirty |= UI_WIDGET_DIRTY_ALIGN;
}

void uiLabelGetSpacing(UiWidget *w, float out[2])
{
    UiLabel *l = asLabel(w);
    if (l && out)
        uiTextGetSpacing(l->text, out);
}

float uiLabelGetTextWidth(UiWidget *w)
{
    UiLabel *l = asLabel(w);
    return l && l->text ? uiTextGetWidth(l->text) : 0.0f;
}

void uiLabelUpdate(UiWidget *w, const float origin[4])
{
    UiLabel *l = asLabel(w);
    if (!l || !l->text)
        return;
    UiText *t = l->text;
    uiTextSetVisible(t, w->visible);
    if (w->dirty & UI_WIDGET_DIRTY_GEOMETRY) {
        // The widget's position is relative; origin carries the parent's place on screen, and its
        // third value the depth.
        uiTextSetPos(t, w->x + origin[0], w->y + origin[1]);
        uiTextSetBox(t, w->w, w->h);
    }
    if (w->dirty & UI_WIDGET_DIRTY_ALIGN) {
        uiTextSetAlignH(t, (uint8_t)l->alignH);
        uiTextSetAlignV(t, (uint8_t)l->alignV);
    }
    // Colour and depth are sent on each update, which is why uiLabelSetColor needs no dirty bit.
    uiTextSetColor(t, l->colour);
    uiTextSetDepth(t, origin[2]);
    // Must follow the setters above, so that the text is rebuilt from this update's values.
    uiTextUpdate(t);
    w->dirty = 0;
}

void uiLabelDraw(UiWidget *w)
{
    UiLabel *l = asLabel(w);
    if (l && w->visible && l->text && l->text->hasGlyphs)
        uiTextDraw(l->text);
}
