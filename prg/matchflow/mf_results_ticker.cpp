// The results ticker (see mf_results_ticker.h).
#include "prg/matchflow/mf_results_ticker.h"

#include <cstring>

#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Lays the results out as a row of labels on a ring that is length units long and moves the row by
// changing a single offset. mflResultsTickerBuild measures the labels, fixes the ring's length,
// then starts the step task and binds the buttons. The button callbacks only record a speed
// change, which the next step uses up, and place() turns the offset into label positions. The
// record is passed by address to the task and the bindings, so it must stay in place until
// mflResultsTickerDestroy.
enum : int32_t {
    FONT = 23,
    LABEL_HEIGHT = 20,
    BUTTON_FASTER = 3,
    BUTTON_BACK = 2,
    MODE_HELD = 2,
    TEXT_MAX = 3 * MFL_ROUND_TEXT,
};
constexpr float STEP = 2.0f, FASTER = 4.0f, BACK = -4.0f;
constexpr float FRAME_X = -256.0f;

void bind(MflResultsTicker *t)
{
    // When at least one controller has a side, only those with a side are bound; when none has,
    // controller 0 alone is. Unbound entries stay -1.
    bool any = false;
    for (int32_t c = 0; c < MFL_TICKER_CONTROLLERS; c++)
        any = any || mflControllerSide(c) >= 0;
    auto user = reinterpret_cast<uintptr_t>(t);
    for (int32_t c = 0; c < MFL_TICKER_CONTROLLERS; c++) {
        t->handles[c][0] = t->handles[c][1] = -1;
        if (any ? mflControllerSide(c) < 0 : c != 0)
            continue;
        t->handles[c][0] = uiBindButtonRaw(c, BUTTON_FASTER, MODE_HELD, mflResultsTickerFaster, user);
        t->handles[c][1] = uiBindButtonRaw(c, BUTTON_BACK, MODE_HELD, mflResultsTickerBack, user);
    }
}

void place(MflResultsTicker *t)
{
    for (MflTickerEntry &e : t->entries) {
        if (!e.label)
            continue;
        // A label that has left on the left comes back one ring length further right. With length
        // 900 and offset -300, a label at 100 of width 120 lands at -200, ends at -80, and so
        // moves to 700, hidden until it scrolls below 512.
        float x = float(e.x) + t->offset;
        if (x + float(e.width) < 0.0f)
            x += float(t->length);
        float r[4];
        uiWidgetGetRect(e.label, r);
        r[0] = x;
        uiWidgetSetRect(e.label, r, nullptr);
        uiWidgetSetVisible(e.label, x < float(MFL_TICKER_WIDTH) && x + float(e.width) > 0.0f ? 1 : 0);
    }
}

}  // namespace

void mflResultsTickerCreate(MflResultsTicker *t, const float rect[4])
{
    mflResultsTickerBuild(t, rect, mflRoundResultCount() > 0 ? carRoundResults() : nullptr);
}

void mflResultsTickerBuild(MflResultsTicker *t, const float rect[4], const MflRoundResults *r)
{
    if (!t || !rect)
        return;
    *t = MflResultsTicker{};
    // A first team of 0xffff marks an unused row. With no fixtures, or null results, the record
    // stays zero-filled, and destroying it does nothing.
    int32_t fixtures = 0;
    for (int32_t i = 0; r && i < MFL_ROUND_FIXTURES; i++)
        fixtures += r->teams[i][0] != 0xffff ? 1 : 0;
    if (fixtures == 0)
        return;
    mflWidgetRootWithBoxAt(&t->widgets, rect);
    float box[4];
    uiWidgetGetRect(t->widgets.box, box);
    box[0] = FRAME_X;
    uiWidgetSetRect(t->widgets.box, box, nullptr);
    uint32_t length = 0, widest = 0;
    int32_t n = 0;
    for (int32_t i = 0; i < MFL_ROUND_FIXTURES; i++) {
        if (r->teams[i][0] == 0xffff)
            continue;
        char parts[3][MFL_ROUND_TEXT], text[TEXT_MAX];
        mflRoundResultText(r, i, parts);
        std::strcpy(text, parts[0]);
        std::strcat(text, parts[1]);
        std::strcat(text, parts[2]);
        const float at[4] = {float(length), 0.0f, float(MFL_TICKER_WIDTH), float(LABEL_HEIGHT)};
        MflTickerEntry &e = t->entries[n++];
        e.label = mflLabelCreateAt(t->widgets.box, FONT, at, TXT_ALIGN_LEFT, text);
        e.x = uint16_t(length);
        // The label is created at full width and measured afterwards. Widths 100 and 80 give
        // positions 0 and 140 and a length of 260, the gap after the last label included.
        e.width = uint16_t(uiLabelGetTextWidth(e.label));
        length += e.width + MFL_TICKER_GAP;
        widest = e.width > widest ? e.width : widest;
    }
    // A short row is centred: length 260 gives offset 126. A scrolling ring must be at least the
    // screen plus the widest label, or a label would reappear inside the screen: length 560 with a
    // widest label of 150 becomes 662.
    if (length <= MFL_TICKER_WIDTH)
        t->offset = float(MFL_TICKER_WIDTH - length) / 2.0f;
    else if (length < widest + MFL_TICKER_WIDTH)
        length = widest + MFL_TICKER_WIDTH;
    t->length = uint16_t(length);
    place(t);
    t->task = mflMenuStepTaskCreate(mflResultsTickerStep, nullptr, t);
    bind(t);
}

int32_t mflResultsTickerStep(void *record)
{
    auto *t = static_cast<MflResultsTicker *>(record);
    if (!t || t->length <= MFL_TICKER_WIDTH) {
        if (t)
            place(t);
        return 0;
    }
    // The row moves 2 to the left a step, 6 with the faster button, and 2 to the right with the
    // back button. Both are cleared at once, so a held button must report again for the next step.
    t->offset -= STEP + t->forward + t->backward;
    t->forward = t->backward = 0.0f;
    // Adding or taking off a whole length leaves the picture unchanged: with length 900, -902
    // becomes -2.
    if (t->offset < -float(t->length))
        t->offset += float(t->length);
    else if (t->offset > 0.0f)
        t->offset -= float(t->length);
    place(t);
    return 0;
}

int32_t mflResultsTickerFaster(int32_t, uintptr_t record, int32_t)
{
    if (auto *t = reinterpret_cast<MflResultsTicker *>(record))
        t->forward = FASTER;
    return UI_BIND_CONSUME;
}

int32_t mflResultsTickerBack(int32_t, uintptr_t record, int32_t)
{
    if (auto *t = reinterpret_cast<MflResultsTicker *>(record))
        t->backward = BACK;
    return UI_BIND_CONSUME;
}

void mflResultsTickerDestroy(MflResultsTicker *t)
{
    if (!t || !t->widgets.root)
        return;
    uiWidgetRootDestroy(t->widgets.root);
    // The bindings and the task hold this record's address, so both are removed before it is
    // cleared.
    for (auto &h : t->handles)
        mflMenuUnbindTable(h, 2, -1);
    mflMenuStepTaskCancel(t->task);
    *t = MflResultsTicker{};
}
