// The score and clock panel (see hud_score.h).
#include "prg/hud/hud_score.h"

#include <cstdio>
#include <cstring>

#include "prg/hud/hud.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_labels.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/clock.h"
#include "prg/match/rules/rules.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/txt_object.h"

namespace {

// Mirrors the match score and period clock into one HUD sprite, its texts and its team quads.
// Every step reads the current values into s_panel, lets layout choose a score state and a clock
// state, rewrites the texts whose values changed and moves the opacity on. A part appears when
// both its option and its shown flag are set and the HUD is not settling. hudScoreClockBuild has
// to run before the other calls, since they reach the sprite and elements through s_panel.
enum : int32_t {
    ELEMENTS = 7,
    ELEMENT_QUADS = 0,
    TEXT_FIRST = 1,
    TEXT_LAST = 6,
    TEAM_QUADS = 2,
    TEAM_KIND = 1,
    CAP = 99,
    UNSHOWN = -1,
    PERIODS = 4,
    ALPHA_MODE = 2,
};

// Each value is paired with a copy of what its text was last written from, so unchanged texts are
// not rebuilt. scoreState and clockState hold the arrangement last applied, in the numbering of
// hudScoreClockFrameFor.
struct ScoreClock {
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    int16_t left, shownLeft;
    int16_t right, shownRight;
    int16_t minute, shownMinute;
    int16_t second, shownSecond;
    int16_t period, shownPeriod;
    uint8_t scoreState;
    uint8_t scoreOption;
    uint8_t shownScore;
    uint8_t shownClock;
    uint8_t clockState;
    uint8_t clockOption;
};
ScoreClock s_panel;

// The clock state picks the row, although callers pass the score state first. Entry [0][0] is 8,
// the hidden frame, because then neither part is shown.
const int8_t kFrames[3][3] = {{8, 4, 5}, {6, 0, 1}, {7, 2, 3}};   // [c][s]
const uint32_t kPeriodLabels[PERIODS] = {0xA0012, 0xA0014, 0xA0011, 0xA0013};
const HudTextFill kTexts[TEXT_LAST] = {{1, nullptr, 0}, {2, nullptr, 1}, {3, nullptr, 2},
                                       {4, nullptr, 3}, {5, nullptr, 4}, {6, nullptr, 5}};

UiSprite *sprite() { return hudSpriteGroupSprite(s_panel.sprites, 0); }
UiSpriteAttach *element(int32_t k) { return hudGroupElement(s_panel.elements, k); }

void textsVisible(int32_t from, int32_t to, int32_t b)
{
    for (int32_t k = from; k <= to; k++)
        hudElementTextSetVisible(element(k), b);
}

void teamQuadsVisible(int32_t b)
{
    for (int32_t i = 0; i < TEAM_QUADS; i++)
        if (UiQuad *q = hudAttachedQuad(element(ELEMENT_QUADS), i))
            uiQuadSetVisible(q, uint8_t(b != 0));
}

// Limits the texts to two digits: 120 is written as 99. There is no lower limit.
int32_t capped(int32_t v) { return v > CAP ? CAP : v; }

void writeNumber(int32_t k, const char *format, int32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, format, capped(v));
    hudElementTextSet(element(k), buf);
}

// Applies one combination in full: sprite frame, team textures, then the visibility of each text
// and quad. The text ranges rely on the period, minutes, seconds and added-time numbers being
// consecutive, 3 to 6.
void arrange(int32_t s, int32_t c)
{
    int32_t frame = hudScoreClockFrameFor(s, c);
    UiSprite *sp = sprite();
    if (frame == HUD_SC_HIDDEN_FRAME) {
        uiSpriteSetVisible(sp, 0);
    } else {
        uiSpriteGoToFrame(sp, int16_t(frame));
        uiSpriteSetVisible(sp, 1);
        // The exclusive-or crosses the two indices in odd periods: in period 1 quad 0 is given 1
        // and quad 1 is given 0.
        for (int32_t i = 0; i < TEAM_QUADS; i++)
            hudQuadSetTeamTexture(hudAttachedQuad(element(ELEMENT_QUADS), i), i ^ (s_panel.period & 1), TEAM_KIND,
                                  sp, i, 0);
    }
    if (c == 1) {
        textsVisible(HUD_SC_TEXT_PERIOD, HUD_SC_TEXT_SECONDS, 1);
        textsVisible(HUD_SC_TEXT_ADDED, HUD_SC_TEXT_ADDED, 0);
    } else if (c == 2) {
        textsVisible(HUD_SC_TEXT_PERIOD, HUD_SC_TEXT_SECONDS, 0);
        textsVisible(HUD_SC_TEXT_ADDED, HUD_SC_TEXT_ADDED, 1);
    } else {
        // The added-time label goes with the rest of the clock (a clock
        // hidden straight from added time leaves no label behind).
        textsVisible(HUD_SC_TEXT_PERIOD, HUD_SC_TEXT_ADDED, 0);
    }
    textsVisible(HUD_SC_TEXT_LEFT, HUD_SC_TEXT_RIGHT, s != 0);
    teamQuadsVisible(s != 0);
}

// Derives both states anew each step and calls arrange only on a change. Added time replaces the
// running clock when no frames are left in period 0 or 1; in period 2 the clock stays in state 1.
void layout(int32_t noFramesLeft)
{
    int32_t settling = hudFlagsBits34();
    int32_t c = !settling && s_panel.clockOption && s_panel.shownClock ? 1 : 0;
    if (c == 1 && noFramesLeft && s_panel.period <= 1)
        c = 2;
    int32_t s = !settling && s_panel.scoreOption && s_panel.shownScore ? 1 : 0;
    if (s == 1 && gameSettings.endsSwapped)
        s = 2;
    if (s == s_panel.scoreState && c == s_panel.clockState)
        return;
    s_panel.scoreState = uint8_t(s);
    s_panel.clockState = uint8_t(c);
    arrange(s, c);
}

// Runs even while the panel is hidden, so the texts are already current when it appears. The
// uncapped value is remembered, so going from 100 to 101 writes 99 once more.
void writeTexts()
{
    if (s_panel.left != s_panel.shownLeft) {
        writeNumber(HUD_SC_TEXT_LEFT, "%d", s_panel.left);
        s_panel.shownLeft = s_panel.left;
    }
    if (s_panel.right != s_panel.shownRight) {
        writeNumber(HUD_SC_TEXT_RIGHT, "%d", s_panel.right);
        s_panel.shownRight = s_panel.right;
    }
    if (s_panel.minute != s_panel.shownMinute) {
        writeNumber(HUD_SC_TEXT_MINUTES, "%02d", s_panel.minute);
        s_panel.shownMinute = s_panel.minute;
    }
    if (s_panel.second != s_panel.shownSecond) {
        writeNumber(HUD_SC_TEXT_SECONDS, "%02d", s_panel.second);
        s_panel.shownSecond = s_panel.second;
    }
    if (s_panel.period != s_panel.shownPeriod) {
        // An unknown period borrows the first label, but the raw value is remembered below, so the
        // text is not rewritten every step.
        int32_t p = s_panel.period >= 0 && s_panel.period < PERIODS ? s_panel.period : 0;
        const char *label = hudMsgText(kPeriodLabels[p]);
        // A missing or empty label is written as a single space.
        hudElementTextSet(element(HUD_SC_TEXT_PERIOD), label && *label ? label : " ");
        s_panel.shownPeriod = s_panel.period;
    }
}

// Alpha is pushed to the sprite, the quad group and the texts separately, and only while the tween
// is active, so a settled panel costs nothing here.
void applyOpacity()
{
    if (!hudTweenActive(&s_panel.alpha))
        return;
    uint8_t a = uint8_t(hudTweenStep(&s_panel.alpha));
    hudSpriteGroupSetAlpha(s_panel.sprites, a);
    if (UiSpriteAttach *q = element(ELEMENT_QUADS))
        uiGroupSetAlpha(static_cast<UiGroup *>(q->object), a);
    for (int32_t k = TEXT_FIRST; k <= TEXT_LAST; k++)
        hudElementTextSetAlpha(element(k), a);
}

void step()
{
    // With swapped ends the left number comes from side 1 and the right one from side 0.
    int32_t leftSide = gameSettings.endsSwapped ? 1 : 0;
    s_panel.left = mtTeamScore(leftSide, 0);
    s_panel.right = mtTeamScore(leftSide ^ 1, 0);
    uint8_t minute = 0, second = 0;
    s_panel.period = mtPeriodClockGet(&minute, &second);
    s_panel.minute = minute;
    s_panel.second = second;
    // The period must be read before this call, because it decides both added time and which
    // texture each quad takes.
    layout(matchState.periodFramesLeft == 0);
    writeTexts();
    applyOpacity();
}

// Elements go before the group that holds them, and the sprite they were attached to goes last.
// Clearing the record also resets the options and the shown flags.
void teardown()
{
    for (int32_t k = TEXT_FIRST; k <= TEXT_LAST; k++)
        hudGroupDestroyElement(s_panel.elements, k);
    hudGroupDestroyElement(s_panel.elements, ELEMENT_QUADS);
    hudGroupDestroy(s_panel.elements);
    hudSpriteGroupDestroy(s_panel.sprites);
    std::memset(&s_panel, 0, sizeof s_panel);
}

// One flag value drives score and clock alike; the two options then decide which of them appears.
// A training challenge forces both off.
void onShown(int32_t b)
{
    uint8_t v = hudChallengeTraining() ? 0 : uint8_t(b != 0);
    s_panel.shownScore = s_panel.shownClock = v;
}

void onOpacity(int32_t a)
{
    hudTweenSetTarget(&s_panel.alpha, a);
    hudTweenSetSteps(&s_panel.alpha, 0);
}

}  // namespace

// Out-of-range states give the hidden frame instead of reading past the table. For example s 2
// with c 1 reads kFrames[1][2], which is 1.
int32_t hudScoreClockFrameFor(int32_t s, int32_t c)
{
    if (s < 0 || s > 2 || c < 0 || c > 2)
        return HUD_SC_HIDDEN_FRAME;
    return kFrames[c][s];
}

void hudScoreClockBuild()
{
    // This also clears both options, so they have to be set again after a build.
    std::memset(&s_panel, 0, sizeof s_panel);
    const int32_t anim = HUD_SC_ANIM;
    s_panel.sprites = hudSpriteGroupCreate(hudLayoutId(), &anim, 1);
    s_panel.elements = hudGroupCreate(ELEMENTS);
    UiSprite *sp = sprite();
    uiSpriteSetColorMode(sp, ALPHA_MODE);
    hudGroupSetElement(s_panel.elements, ELEMENT_QUADS, hudAttachQuadGroup(sp, 0, TEAM_QUADS));
    hudFillTexts(s_panel.elements, sp, kTexts, TEXT_LAST);
    // The texts are hidden here because layout returns early while both states remain 0, so
    // arrange would not do it.
    textsVisible(TEXT_FIRST, TEXT_LAST, 0);
    for (int32_t k = TEXT_FIRST; k <= TEXT_LAST; k++)
        hudElementTextSetAlpha(element(k), 0);
    // Needed after the clearing above: a remembered 0 would equal a score of 0, and that text
    // would not be written.
    hudScoreClockInvalidate();
    hudRegisterSlot(HUD_SLOT_SCORE_CLOCK, step, teardown);
    hudSetSlotHandlers(HUD_SLOT_SCORE_CLOCK, onShown, onOpacity);
}

void hudScoreClockOptionA(int32_t b) { s_panel.scoreOption = hudChallengeTraining() ? 0 : uint8_t(b != 0); }
void hudScoreClockOptionB(int32_t b) { s_panel.clockOption = hudChallengeTraining() ? 0 : uint8_t(b != 0); }

// Minutes and seconds come from unsigned bytes, so -1 cannot match them and the next step rewrites
// both.
void hudScoreClockInvalidate()
{
    s_panel.shownLeft = s_panel.shownRight = UNSHOWN;
    s_panel.shownMinute = s_panel.shownSecond = s_panel.shownPeriod = UNSHOWN;
}

int32_t hudScoreClockScoreState() { return s_panel.scoreState; }
int32_t hudScoreClockClockState() { return s_panel.clockState; }

// Element 0 holds the quads, not a text, so index 0 gives null here.
UiText *hudScoreClockText(int32_t k)
{
    UiSpriteAttach *a = element(k);
    return a && k >= TEXT_FIRST && k <= TEXT_LAST ? uiSpriteAttachGetText(a) : nullptr;
}

UiQuad *hudScoreClockTeamQuad(int32_t i) { return hudAttachedQuad(element(ELEMENT_QUADS), i); }
UiSprite *hudScoreClockSprite() { return sprite(); }
