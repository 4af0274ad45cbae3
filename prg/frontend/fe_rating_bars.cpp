// The rating bars: five bars per team on the boxes of the rating layout's
// sprites, each growing or shrinking 3 units a frame towards rating x 0.55.
// Side 0's bars grow to the left of their box, side 1's to the right.
#include "prg/frontend/fe_ratings.h"

#include "prg/frontend/fe_resource.h"
#include "prg/match/core/records.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "input/pad.h"

namespace {

// Bars are numbered 0-9 across both sides, and s_bars holds the width and quad of each. Creation
// picks a layout, makes the sprites whose boxes anchor the bars, then adds one quad for each bar
// the mode shows. The update turns a team's ratings into target widths, steps the stored widths
// towards them and places the changed bars again. Destruction clears the whole state, so a new set
// starts from zero width.
enum : int32_t {
    BARS = 2 * FE_RATINGS,
    GROUP_KIND = 3,                 // textured, corner colours
    LAYOUT_NETWORK = 0x101d6,
    LAYOUT_PLAIN = 0x101ac,
    LAYOUT_LANGUAGE = 0x20101e0,    // member 2 of the language pack
    BAR_TEXTURE = 20000,
    TEAM_NONE_A = 205,
    TEAM_NONE_B = 207,
    TEAM_STORED = 209,
    MATCH_TYPE_CAREER = 4,
};
constexpr float kBarHeight = 4.0f;
constexpr double kWidthScale = 0.55;
// The bar cell of the shared frame texture, as four (u, v, 1) corners.
constexpr float kBarUv[12] = {0.903f, 0.586f, 1, 0.913f, 0.586f, 1, 0.903f, 0.672f, 1, 0.913f, 0.672f, 1};

struct RatingBars {
    int32_t mode;
    UiLayout *layout;
    UiSprite *sprites[2];
    UiGroup *group;
    UiQuad *quads[BARS];
    int32_t width[BARS];
};
RatingBars s_bars;

// The hook is optional; when it is not set, the network counts as inactive.
bool networkActive() { return g_padNetHooks.isActive && g_padNetHooks.isActive(); }

UiLayout *barLayout()
{
    if (networkActive())
        return uiLayoutFind(LAYOUT_NETWORK);
    // The language pack's layout is preferred, and the plain one is used only when that is not
    // found.
    UiLayout *l = uiLayoutFind(feLanguageId(LAYOUT_LANGUAGE));
    return l ? l : uiLayoutFind(LAYOUT_PLAIN);
}

// Bar b's sprite and box: side 0 on sprite 0's boxes 0-4; side 1 on the
// same boxes in mode 1, on sprite 1's boxes 5-9 in mode 2.
void barBox(int32_t b, UiSprite **sprite, uint16_t *box)
{
    bool second = b >= FE_RATINGS;
    // Bar 7 in FE_BARS_BOTH uses sprite 1, box 7; in the other modes it uses sprite 0, box 7 % 5 =
    // 2.
    bool onSprite1 = second && s_bars.mode == FE_BARS_BOTH;
    *sprite = s_bars.sprites[onSprite1 ? 1 : 0];
    *box = uint16_t(onSprite1 ? b : b % FE_RATINGS);
}

void barPlace(int32_t b)
{
    UiSprite *sprite;
    uint16_t box;
    barBox(b, &sprite, &box);
    float r[4];
    // Bars the mode left out have no quad and stop here, so callers may pass any bar from 0 to 9.
    if (!s_bars.quads[b] || !sprite || !uiSpriteGetBoxRect(sprite, r, box))
        return;
    float w = float(s_bars.width[b]);
    // Subtracting the width keeps side 0's inner end fixed: with the box at x 100 and a width of
    // 30 the bar starts at 70 and ends at 100.
    float x = b < FE_RATINGS ? r[0] - w : r[0];
    uiQuadSetRect(s_bars.quads[b], x, r[1], w, kBarHeight);
}

UiSprite *spriteAt(int32_t anim, int32_t frame)
{
    UiSprite *s = uiSpriteCreate(s_bars.layout);
    if (!s)
        return nullptr;
    uiSpriteSetAnim(s, anim);
    uiSpriteSetFrame(s, frame);
    uiSpriteSetVisible(s, 1);
    return s;
}

bool teamWithoutRatings(int32_t team)
{
    return team == TEAM_NONE_A || team == TEAM_NONE_B || team == TEAM_STORED || team == FE_NO_TEAM;
}

}  // namespace

void feRatingBarTargets(int32_t team, int32_t out[FE_RATINGS])
{
    // Starts at zero, so a team without ratings gets zero targets and its bars shrink away step by
    // step.
    TeamRatings r{};
    if (!teamWithoutRatings(team)) {
        if (gameSettings.matchType == MATCH_TYPE_CAREER)
            feTeamRatingsCareer(&r, team);
        else
            feTeamRatings(&r, team);
    }
    // The cast drops the fraction: a rating of 75 gives 41.25 and so a width of 41.
    for (int32_t k = 0; k < FE_RATINGS; k++)
        out[k] = int32_t(r.rating[k] * kWidthScale);
}

void feRatingBarsCreate(int32_t mode, int32_t frame)
{
    // Releases an earlier set first and zeroes the widths, so the bars grow from nothing after
    // each creation.
    feRatingBarsDestroy();
    s_bars.mode = mode;
    s_bars.layout = barLayout();
    if (!s_bars.layout)
        return;
    uiLayoutBindTextures(s_bars.layout);
    s_bars.sprites[0] = spriteAt(0, frame);
    if (mode == FE_BARS_BOTH)
        s_bars.sprites[1] = spriteAt(1, frame);
    s_bars.group = uiGroupCreate();
    if (!s_bars.group)
        return;
    s_bars.group->kind = GROUP_KIND;
    uiGroupSetDepth(s_bars.group, uiSpriteGetBoxDepth(s_bars.sprites[0], 0));
    uiGroupSetVisible(s_bars.group, 1);
    UiTexRef *tex = uiTexFind(BAR_TEXTURE);
    for (int32_t b = 0; b < BARS; b++) {
        bool first = b < FE_RATINGS;
        // A skipped bar keeps its null quad, which the placing and showing code tests for.
        if ((first && mode == FE_BARS_SIDE1) || (!first && mode == FE_BARS_SIDE0))
            continue;
        UiQuad *q = uiGroupAddQuad(s_bars.group);
        if (!q)
            continue;
        uiQuadSetTexture(q, tex);
        uiQuadSetUvNormalized(q, kBarUv);
        uiQuadSetVisible(q, 1);
        // Must be stored before barPlace, which reads the quad from s_bars and not from a
        // parameter.
        s_bars.quads[b] = q;
        barPlace(b);
    }
}

void feRatingBarsUpdate(int32_t side, int32_t team)
{
    int32_t target[FE_RATINGS];
    feRatingBarTargets(team, target);
    for (int32_t k = 0; k < FE_RATINGS; k++) {
        // Only the low bit of side counts; side 1 with k = 2 is bar 7. The width advances even if
        // that bar has no quad.
        int32_t b = (side & 1) * FE_RATINGS + k;
        int32_t &w = s_bars.width[b];
        if (w == target[k])
            continue;
        // The last step is cut short to land exactly on the target: from 40 towards 44 the width
        // goes 43, then 44; from 43 towards 41 it goes straight to 41. Without this the bar would
        // swing around its target.
        w = w < target[k] ? (w + FE_BAR_STEP < target[k] ? w + FE_BAR_STEP : target[k])
                          : (w - FE_BAR_STEP > target[k] ? w - FE_BAR_STEP : target[k]);
        barPlace(b);
    }
}

void feRatingBarsShowSecond(int32_t visible)
{
    for (int32_t b = FE_RATINGS; b < BARS; b++)
        if (s_bars.quads[b])
            uiQuadSetVisible(s_bars.quads[b], uint8_t(visible ? 1 : 0));
}

void feRatingBarsShow(int32_t visible)
{
    for (UiQuad *q : s_bars.quads)
        if (q)
            uiQuadSetVisible(q, uint8_t(visible ? 1 : 0));
    if (s_bars.sprites[0])
        uiSpriteSetVisible(s_bars.sprites[0], uint8_t(visible ? 1 : 0));
}

void feRatingBarsDestroy()
{
    for (UiSprite *&s : s_bars.sprites) {
        if (s)
            uiSpriteDestroy(s);
        s = nullptr;
    }
    if (s_bars.group) {
        // The quads leave the group before it is destroyed. Without a group there are none to
        // remove, as creation returns before adding any.
        for (UiQuad *&q : s_bars.quads)
            if (q) {
                uiGroupRemoveQuad(s_bars.group, q);
                q = nullptr;
            }
        uiGroupDestroy(s_bars.group);
    }
    s_bars = RatingBars{};
}

// An index outside 0-9 reads as width 0, not as a neighbouring field.
int32_t feRatingBarWidth(int32_t bar) { return bar >= 0 && bar < BARS ? s_bars.width[bar] : 0; }

const UiQuad *feRatingBarQuad(int32_t bar) { return bar >= 0 && bar < BARS ? s_bars.quads[bar] : nullptr; }
