// Baked-text placement and competition names (see scr_panel_text.h).
#include "prg/ui/screen/scr_panel_text.h"

#include "prg/data/option_data.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/text/msg_bank.h"

namespace {
// Fits a baked label into a rectangle on a quad and finds the caption name of a competition. Names
// come from the option data or from one fixed message, and the current competition is asked for
// through the callback in s_reader.
constexpr MsgId kMatchName = 0x6C006B;
UiCompetitionReader s_reader;
}

void uiQuadPlaceBakedText(UiQuad *quad, const UiBakedText *label, const float rect[4], int32_t alignH,
                          int32_t alignV)
{
    if (!quad || !label)
        return;
    UiBakedTextView view;
    view.width = float(label->pixelWidth);
    view.height = float(label->pixelHeight);
    view.texture = uiBakedTextGetTexture(label);
    // Corners 0 and 3 are diagonal opposites, enough for uiQuadFromBakedText to rebuild the four.
    view.uv[0] = label->uv[0][0];
    view.uv[1] = label->uv[0][1];
    view.uv[2] = label->uv[3][0];
    view.uv[3] = label->uv[3][1];
    uiQuadFromBakedText(quad, rect, &view, alignH, alignV);
}

const char *uiCompetitionNameText(int32_t gameMode, int32_t, int32_t option)
{
    const char *s = nullptr;
    if (gameMode == 1 || gameMode == 2 || gameMode == 4)
        s = optCompetitionName(option);
    else
        s = uiMsgGetText(kMatchName);
    // Callers never get null, so they can use the result directly.
    return s ? s : "";
}

void uiCompetitionReaderSet(UiCompetitionReader reader) { s_reader = reader; }

const char *uiCompetitionNameCurrent()
{
    // Without a reader these values stand, and mode 0 leads to the fixed message.
    UiCompetitionNow now = {0, 0, -1};
    if (s_reader)
        s_reader(&now);
    return uiCompetitionNameText(now.gameMode, now.kind, now.option);
}
