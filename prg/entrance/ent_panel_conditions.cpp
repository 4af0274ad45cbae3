// Information panel 2, the match conditions: a weather icon, the stadium's
// name, the humidity and, in venues with wind, an arrow for its direction
// and its speed.  Humidity and wind are drawn anew every time it opens.
#include <cstdio>
#include <cstring>

#include "core/random.h"
#include "prg/data/fixture.h"
#include "prg/entrance/ent_panel_local.h"
#include "prg/entrance/ent_panels.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_labels.h"
#include "prg/scene/scene.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"

namespace {

// WIND_DIRECTIONS has to stay a power of two, since the arrow masks its index with WIND_DIRECTIONS
// - 1.
enum : int32_t {
    ANIM = 1, ARROW_ANIM = 2, ELEMENTS = 5, QUADS = 2, SPRITES = 2,
    RAIN = 1, NIGHT = 1,
    HUMID_RAIN = 70, HUMID_DRY = 40, HUMID_MAX = 95, WIND_DIRECTIONS = 8,
    TEXT_MAX = 16, COLOUR_CAPTION = 1,
};
constexpr float PI = 3.14159265358979f;
// Steps of 45 degrees: direction 2 leaves the arrow unrotated, 0 turns it by -90 and 6 by 180.
const float kArrowAngles[WIND_DIRECTIONS] = {-PI / 2, -PI / 4, 0.0f, PI / 4, PI / 2, 3 * PI / 4, PI, -3 * PI / 4};
// Indexed by scnWeatherIcon's result: dry day, rain, night, and night in panel group 2.
const int16_t kIcons[4][4] = {{0, 56, 32, 32}, {32, 56, 32, 32}, {32, 88, 32, 32}, {32, 32, 32, 24}};
constexpr float ICON_SIZE[2] = {32.0f, 32.0f};

struct Conditions {
    uint8_t weather;
    int32_t humidity;
    float windSpeed;
    int32_t windDirection;
};
Conditions s_cond;

InfoPanelState s_p2;
InfoPanelState *s_p2Open;
char s_windText[TEXT_MAX], s_humidText[TEXT_MAX];

const char *scnBlankText(const char *) { return " "; }

int32_t clamp99(int32_t v) { return v < 0 ? 0 : v > 99 ? 99 : v; }

const char *scnWindText(const char *)
{
    // Limited while still a float, because converting a value too large for an int is undefined.
    // The fraction is cut, not rounded: 4.9 reads "4m".
    float v = s_cond.windSpeed < 0.0f ? 0.0f : s_cond.windSpeed > 99.0f ? 99.0f : s_cond.windSpeed;
    std::snprintf(s_windText, sizeof s_windText, "%dm", int(int32_t(v)));
    return s_windText;
}

const char *scnHumidityText(const char *)
{
    std::snprintf(s_humidText, sizeof s_humidText, "%d%%", int(clamp99(s_cond.humidity)));
    return s_humidText;
}

bool iconsLeft(int32_t g) { return g == 0 || g == 1 || g == 2 || g == 6; }

void scnWeatherIconQuad(UiQuad *q, int32_t, int32_t box, int32_t)
{
    int32_t icon = scnWeatherIcon(matchSetup.weather, matchSetup.timeOfDay, panelGroup(&s_p2));
    const UiSprite *sp = panelSprite(&s_p2, 0);
    UiTexRef *tex = sp ? uiLayoutGetTexture(sp->layout, 0) : nullptr;
    hudQuadSetTexture(q, tex, kIcons[icon], ICON_SIZE, sp, box, s_p2.origin);
}

// The label keeps its own colour in group 2 and gets the caption colour in the others.
void scnStadiumLabelQuad(UiQuad *q, int32_t, int32_t box, int32_t)
{
    hudQuadFitLabel(q, hudStadiumLabel(), panelSprite(&s_p2, 0), box, s_p2.origin, 1);
    uiQuadSetVisible(q, 1);
    if (panelGroup(&s_p2) != 2) {
        uint8_t c[4];
        panelUiColour(COLOUR_CAPTION, c);
        panelQuadColour(q, c);
    }
}

// Below 1.0 the text reads "0m", so the arrow is hidden along with it.
bool arrowShown() { return s_cond.windSpeed >= 1.0f; }

// Puts the second sprite at the corner of a box of the first, as a still frame turned to the
// wind's direction. It needs the sprites that panelBuild makes and does nothing without them.
void scnWindArrowCreate()
{
    UiSprite *s0 = panelSprite(&s_p2, 0), *arrow = panelSprite(&s_p2, 1);
    if (!s0 || !arrow)
        return;
    float r[4] = {0, 0, 0, 0};
    // The arrow takes box 2 or 4, whichever the stadium label doesn't use.
    uiSpriteGetBoxRect(s0, r, uint16_t(iconsLeft(panelGroup(&s_p2)) ? 2 : 4));
    float pos[4];
    // Read first so that only x and y are replaced and the other components stay the sprite's own.
    uiSpriteGetPos(s0, pos);
    pos[0] = r[0], pos[1] = r[1];
    uiSpriteSetPos(arrow, pos);
    uiSpriteSetAnim(arrow, ARROW_ANIM);
    uiSpriteGoToFrame(arrow, 0);
    uiSpriteSetPlayState(arrow, PANEL_PLAY_STOPPED);
    uiSpriteSetLayer(arrow, PANEL_LAYER);
    const float rotation[3] = {0.0f, 0.0f, kArrowAngles[s_cond.windDirection & (WIND_DIRECTIONS - 1)]};
    uiSpriteSetRotation(arrow, rotation);
    uiSpriteSetVisible(arrow, uint8_t(arrowShown()));
}

void showAll(int32_t b)
{
    if (!(s_p2.flags & PANEL_BUILT))
        return;
    hudOverlaySetVisible(s_p2.sprites, s_p2.elements, b);
    // Must follow the overlay call, which covers the arrow too as one of the group's sprites and
    // would show it in a calm.
    uiSpriteSetVisible(panelSprite(&s_p2, 1), uint8_t(b && arrowShown()));
}

}  // namespace

// Rain comes before night, so a rainy night still gets icon 1.
int32_t scnWeatherIcon(int32_t weather, int32_t timeOfDay, int32_t group)
{
    if (weather == RAIN)
        return 1;
    if (timeOfDay == NIGHT)
        return group == 2 ? 3 : 2;
    return 0;
}

void scnConditionsStore(uint8_t weather) { s_cond.weather = weather; }

void scnWindDraw(int32_t *direction, float *speed)
{
    *direction = sysRandomBelow(160) / 20;
    // The difference of two draws favours the middle: speeds lie between 0 and 5, around 2.5.
    // Draws of 0.8 and 0.2 give 4.0; the arrow disappears when r2 is more than 0.6 above r1.
    float r1 = sysRandomFloat(1.0f);
    float r2 = sysRandomFloat(1.0f);
    *speed = (r1 - r2 + 1.0f) * 2.5f;
}

void scnConditionsDraw()
{
    // Adds 0 to 19 to the base: 70 to 89 in rain, 40 to 59 otherwise. It reads the stored weather,
    // so scnConditionsStore has to run first. The limit of 95 lies above both ranges.
    int32_t h = sysRandomBelow(200) / 10 + (s_cond.weather == RAIN ? HUMID_RAIN : HUMID_DRY);
    s_cond.humidity = h >= 96 ? HUMID_MAX : h;
    if (objVenueByte1()) {
        scnWindDraw(&s_cond.windDirection, &s_cond.windSpeed);
    } else {
        // Set to zero rather than left alone, or the wind of an earlier opening would remain.
        s_cond.windDirection = 0;
        s_cond.windSpeed = 0.0f;
    }
}

int32_t scnHumidityGet() { return s_cond.humidity; }
float scnWindSpeedGet() { return s_cond.windSpeed; }
int32_t scnWindDirectionGet() { return s_cond.windDirection; }

// For the tests: the texts of a given speed and humidity, and the arrow.
const char *scnWindTextFor(float speed)
{
    // Replaces the drawn speed, so scnWindArrowShown answers for this value afterwards.
    s_cond.windSpeed = speed;
    return scnWindText(nullptr);
}
const char *scnHumidityTextFor(int32_t humidity)
{
    s_cond.humidity = humidity;
    return scnHumidityText(nullptr);
}
int32_t scnWindArrowShown() { return arrowShown(); }

void scnConditionsPanelOpen(int32_t argument)
{
    scnConditionsStore(matchSetup.weather);
    // Drawn before the panel is built, as the text functions and the arrow read these values.
    scnConditionsDraw();
    panelBegin(&s_p2, &s_p2Open, argument);
    int32_t g = panelGroup(&s_p2);
    int32_t d = (g == 0 || g == 6) ? 0 : 1;
    // The arrow is the group's second sprite, of the same layout.
    const int32_t anims[SPRITES] = {ANIM, ARROW_ANIM};
    const HudTextFill texts[3] = {{1, scnBlankText, 3 + d}, {2, scnWindText, 4 + d}, {3, scnHumidityText, 5 + d}};
    // The label goes to the box on the other side from the arrow: 4 when iconsLeft holds, else 2.
    const HudQuadCall quads[2] = {{0, scnWeatherIconQuad, 3}, {1, scnStadiumLabelQuad, iconsLeft(g) ? 4 : 2}};
    const PanelLook look = {anims, SPRITES, ELEMENTS, texts, 3, QUADS, quads, 2, 0};
    panelBuild(&s_p2, look, 0);
    // After panelBuild, which provides the sprites, and before showAll, which has the last word on
    // the arrow's visibility.
    scnWindArrowCreate();
    showAll(1);
    if (s_p2.flags & PANEL_BUILT)
        panelAlphaAll(&s_p2, 255);
}

int32_t scnConditionsPanelStep()
{
    if (!s_p2Open)
        return 1;
    return hudDelayStep(&s_p2.delay) || scnPanelTakeAny();
}

void scnConditionsPanelClose() { panelClose(&s_p2, &s_p2Open); }
