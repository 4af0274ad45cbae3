#include "prg/game/overlay_text.h"

#include "gfx/tex.h"
#include "prg/hud/hud.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_object.h"

namespace {

// The kit's screen centre before its screen is set up.
const float SCREEN_CENTRE_X = 256.0f, SCREEN_CENTRE_Y = 224.0f;

float centreX() { return g_uiScreen.centreX ? g_uiScreen.centreX : SCREEN_CENTRE_X; }
float centreY() { return g_uiScreen.centreY ? g_uiScreen.centreY : SCREEN_CENTRE_Y; }

}  // namespace

float gameOverlayScreenWidth() { return 2.0f * centreX(); }

int32_t gameOverlayFont()
{
    if (uiFontIsLoaded(HUD_FONT))
        return HUD_FONT;
    for (int32_t f = 0; f < uiFontCount(); f++)
        if (uiFontIsLoaded(f))
            return f;
    return -1;
}

// Drawn after every other drawing of the frame, so it sends its glyphs'
// textures itself.
void gameOverlayTextDraw(int32_t font, float x, float y, const char *s, const uint8_t colour[4], bool rightAligned)
{
    // The kit's screen is centred on the origin.
    float cx = centreX(), cy = centreY();
    const UiTextPos pos = {x - cx, y - cy, 0.0f};
    UiText *t = uiTextCreateManual(font, &pos, s);
    if (!t)
        return;
    uiTextSetColor(t, colour);
    if (rightAligned)
        uiTextSetPos(t, x - cx - uiTextGetWidth(t), y - cy);
    uiTextRefresh(t);
    gfxTexFlushUpdates();
    uiTextDraw(t);
    uiTextDestroy(t);
}
