// The caption panels over the entrance: the fixture caption (panel 1) and
// its banner form (12), the opening caption in the commentary language (3),
// the referee's country (4) and the first-leg result (11); and the round
// caption and group name texts the table panels share.
#include <cstdio>
#include <cstring>

#include "prg/data/fixture.h"
#include "prg/data/gamedb.h"
#include "prg/data/db_records.h"
#include "prg/entrance/ent_panel_local.h"
#include "prg/entrance/ent_panels.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_labels.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/matchflow/mf_officials.h"
#include "prg/ui/screen/scr_panel_text.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/bake_text.h"
#include "shell/lang_select.h"

namespace {

// The numbered round, league round and group messages go through scnFormatText, which puts in a
// number or letter; the other ids here are shown as they stand. None of them is 0, so
// scnRoundCaptionMessage can return 0 for no caption.
enum : uint32_t {
    MSG_ROUND_SPECIAL = 0x190021, MSG_ROUND_FINAL = 0x19001B, MSG_ROUND_SEMI = 0x19001C,
    MSG_ROUND_QUARTER = 0x19001E, MSG_ROUND_NUMBERED = 0x190042, MSG_LEAGUE_DONE = 0x190024,
    MSG_LEAGUE_ROUND = 0x190043, MSG_GROUP = 0x360053, MSG_OPENING_A = 0x360011, MSG_OPENING_B = 0x360012,
    MSG_FIRST_LEG = 0x360054,
};
enum : int32_t { TEXT_MAX = 96, COLOUR_CAPTION = 1 };
const char kBlank[] = " ";

// Slots 4 to 7 serve several texts: 4 and 5 the opening caption and the first-leg panel, 6 both of
// those and the round caption, 7 the opening caption and the group name. The texts of one panel
// use different slots, so they don't overwrite each other.
char s_text[8][TEXT_MAX];   // filter results live until the next build

// Null and empty text both become a single blank, and text over 95 bytes is cut. The caller gets
// the slot itself, which holds the text until something writes slot n again.
const char *keep(int32_t n, const char *s)
{
    std::snprintf(s_text[n], TEXT_MAX, "%s", s && *s ? s : kBlank);
    return s_text[n];
}

}  // namespace

// ------------------------------------------------------------ texts

uint32_t scnRoundCaptionMessage(const ScnCareerPanels &c, int32_t *number)
{
    *number = -1;
    // Cup-style rounds: the caption depends on how far the round is from the final. With
    // classValue other than 1 there is no caption, and number stays -1.
    if (c.classOneKind || c.kind == 6) {
        if (c.classValue != 1)
            return 0;
        if (c.roundMatchFlag1)
            return MSG_ROUND_SPECIAL;
        int32_t r = c.roundByte1, t = c.roundByte9;
        // levels is how many halvings bring t down to one, rounded up and at least 1: t = 16 gives
        // 4 (d = 2, 4, 8), and so does t = 12. Round r is the final when it equals levels.
        int32_t levels = 1;
        for (int32_t d = 2; d < t; d *= 2)
            levels++;
        // A first round is named semi-final or quarter-final only in kinds 8, 9, 10 and 29;
        // elsewhere it is numbered. With t = 8 and r = 1, levels is 3 and the difference 2: kind 8
        // gets the quarter-final, kind 7 gets round 1. The final is tested without this flag, so t
        // = 2 with r = 1 is a final whatever the kind.
        bool early = c.kind == 8 || c.kind == 9 || c.kind == 10 || c.kind == 29 || r > 1;
        if (levels - r == 0)
            return MSG_ROUND_FINAL;
        if (levels - r == 1 && early)
            return MSG_ROUND_SEMI;
        if (levels - r == 2 && early)
            return MSG_ROUND_QUARTER;
        *number = r;
        // Rounds more than two before the final end here, and so does an r beyond levels, where
        // the difference is negative.
        return MSG_ROUND_NUMBERED;
    }
    if (c.careerMode && c.careerClass == 2)
        return 0;
    if (c.roundState == 1)
        return MSG_LEAGUE_DONE;
    *number = c.entryRound + 1;
    // entryRound counts from 0 and the caption from 1, so entryRound 4 reads as round 5.
    return MSG_LEAGUE_ROUND;
}

// A number of -1 marks a message without a place for one, so it is copied unformatted; no message
// at all gives a blank rather than an empty string.
void scnRoundCaptionFor(const ScnCareerPanels &c, char *out, uint32_t size)
{
    int32_t number;
    uint32_t id = scnRoundCaptionMessage(c, &number);
    if (!id) {
        std::snprintf(out, size, "%s", kBlank);
        return;
    }
    if (number < 0) {
        std::snprintf(out, size, "%s", scnMsgText(id));
        return;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", int(number));
    scnFormatText(out, size, scnMsgText(id), digits);
}

// Without a competition entry the constant blank is returned and slot 6 is left untouched. The
// parameter is unused; it is there to fit the text-fill tables.
const char *scnRoundCaptionText(const char *)
{
    ScnCareerPanels c;
    scnCareerPanelsRead(&c);
    if (!c.hasEntry)
        return kBlank;
    scnRoundCaptionFor(c, s_text[6], TEXT_MAX);
    return s_text[6];
}

void scnCompetitionNow(UiCompetitionNow *out)
{
    ScnCareerPanels c;
    scnCareerPanelsRead(&c);
    out->gameMode = int32_t(gameSettings.matchType);
    out->kind = c.kind;
    // kind is handed on even without an entry, but option is then -1, whatever the panel data
    // holds.
    out->option = c.hasEntry ? c.option : -1;
}

// Kinds 27 and 28 number their groups on through a second set, and the name starts over there: in
// kind 27 groups 0-4 and 5-9 both run from A to E, or 1 to 5; in kind 28 the second set starts at
// 9.
void scnGroupNameFor(const ScnCareerPanels &c, char *out, uint32_t size)
{
    int32_t g = c.groupNumber;
    if (c.kind == 27 && g > 4)
        g -= 5;
    else if (c.kind == 28 && g > 8)
        g -= 9;
    // One character is all there is room for, so the numeric form needs g from 0 to 8 ('1' to
    // '9').
    char letter[2] = {char((c.lettered ? 'A' : '1') + g), 0};
    scnFormatText(out, size, scnMsgText(MSG_GROUP), letter);
}

const char *scnGroupNameText(const char *)
{
    ScnCareerPanels c;
    scnCareerPanelsRead(&c);
    scnGroupNameFor(c, s_text[7], TEXT_MAX);
    return s_text[7];
}

namespace {

const char *sideName0(const char *) { return keep(0, hudSideTeamName(0)); }
const char *sideName1(const char *) { return keep(1, hudSideTeamName(1)); }

const char *scnCompetitionNameText(const char *) { return keep(2, uiCompetitionNameCurrent()); }

// The text is the country code of the first official, not a name. A missing record passes null to
// keep, which turns it into a blank.
const char *scnRefereeNameText(const char *)
{
    const OfficialRecord *r = mflOfficialRecord(matchSetup.officials[0]);
    return keep(3, r ? dbCountryCode(r->country) : nullptr);
}

// ------------------------------------------------------------ panel 1: fixture caption

enum : int32_t { P1_ANIM = 0, P1_ELEMENTS = 5, P1_QUADS = 2 };

// One shine per side. p1Quad creates them only in some panel groups, yet stepping and freeing go
// over both, so both must hold a defined state from the opening on.
struct FixtureCaption {
    InfoPanelState s;
    UiWaveStrip shine[2];
};
FixtureCaption s_p1;
InfoPanelState *s_p1Open;

// In groups 0, 3 and 6 the emblem is the quad itself, with its own corner of the caption alphas.
// In the other groups q is left alone and a shine strip for the same side's emblem is created in
// the panel's quad group instead.
void p1Quad(UiQuad *q, int32_t index, int32_t box, int32_t)
{
    int32_t g = panelGroup(&s_p1.s);
    UiSprite *sp = panelSprite(&s_p1.s, 0);
    if (g == 0 || g == 3 || g == 6) {
        hudQuadSetTeamTexture(q, index, 0, sp, box, s_p1.s.origin);
        scnCaptionQuadAlphas(q, index, g, 255);
        return;
    }
    UiSpriteAttach *a = panelQuads(&s_p1.s);
    hudEmblemShineCreate(a ? static_cast<UiGroup *>(a->object) : nullptr, &s_p1.shine[index],
                         hudTeamTextureNumber(index, 0), sp, box, s_p1.s.origin);
}

const int32_t kP1Anim[1] = {P1_ANIM};
// The round caption stands last so that the plain look can leave it out by passing a count of 3.
const HudTextFill kP1Texts[4] = {
    {1, sideName0, 0}, {2, sideName1, 1}, {3, scnCompetitionNameText, 2}, {4, scnRoundCaptionText, 3}};
const HudQuadCall kP1Quads[2] = {{0, p1Quad, 0}, {1, p1Quad, 1}};

void p1Shines()
{
    hudEmblemShineStep(&s_p1.shine[0]);
    hudEmblemShineStep(&s_p1.shine[1]);
}

bool p1Plain() { return panelPlain(&s_p1.s); }

// The plain look's sequence, one step a call: the sprite runs with only the competition name, then
// the team names and emblems appear, then the hold, then everything is hidden. There is no step 1.
// It reports done two calls after the hiding, since steps 5 and 6 still return 0.
int32_t scnFixtureCaptionAnimSeq()
{
    InfoPanelState &s = s_p1.s;
    p1Shines();
    switch (s.step) {
    case 0:
        uiSpriteSetPlayState(panelSprite(&s, 0), PANEL_PLAY_RUNNING);
        panelTextShow(&s, 3, 1, 255);
        hudSpriteGroupSetVisible(s.sprites, 1);
        s.step = 2;
        return 0;
    case 2:
        if (panelAnimDone(&s))
            s.step = 3;
        return 0;
    case 3:
        panelTextShow(&s, 1, 1, 255);
        panelTextShow(&s, 2, 1, 255);
        panelQuadsShow(&s, 1);
        // The common alpha is set before the loop that sets the caption alphas for each quad; the
        // other way round, the common value would be the last one written.
        panelQuadsAlpha(&s, 255);
        for (int32_t i = 0; i < P1_QUADS; i++)
            scnCaptionQuadAlphas(panelQuad(&s, i), i, panelGroup(&s), 255);
        s.step = 4;
        return 0;
    case 4:
        // The hold's delay is stepped only from here on, so the time the animation takes doesn't
        // shorten it. scnPanelTakeAny is asked only while the delay is still running.
        if (hudDelayStep(&s.delay) || scnPanelTakeAny())
            s.step = 5;
        return 0;
    case 5: panelShowAll(&s, 0); s.step = 6; return 0;
    case 6: s.step = 7; return 0;
    default: return 1;
    }
}

// The look without animation shows everything in its first call, and unlike the animated sequence
// it hides the panel and reports done in the same call.
int32_t scnFixtureCaptionSimpleSeq()
{
    InfoPanelState &s = s_p1.s;
    p1Shines();
    switch (s.step) {
    case 0:
        panelShowAll(&s, 1);
        panelAlphaAll(&s, 255);
        s.step = 1;
        return 0;
    case 1:
        if (hudDelayStep(&s.delay) || scnPanelTakeAny())
            s.step = 2;
        return 0;
    case 2: panelShowAll(&s, 0); s.step = 3; return 1;
    default: return 1;
    }
}

// ------------------------------------------------------------ panel 12: fixture banner

enum : int32_t { P12_ANIM = 14, P12_ELEMENTS = 5, P12_QUADS = 3, TEX_SIZE = 64 };
InfoPanelState s_p12;
InfoPanelState *s_p12Open;

// Quads 0 and 1 are the emblems of sides 0 and 1; quad 2 takes the whole 64 by 64 caption texture.
void p12Quad(UiQuad *q, int32_t index, int32_t box, int32_t)
{
    UiSprite *sp = panelSprite(&s_p12, 0);
    if (index < 2) {
        hudQuadSetTeamTexture(q, index, 0, sp, box, s_p12.origin);
        return;
    }
    const int16_t uv[4] = {0, 0, TEX_SIZE, TEX_SIZE};
    hudQuadSetTexture(q, scnCaptionTexture(), uv, nullptr, sp, box, s_p12.origin);
}

const int32_t kP12Anim[1] = {P12_ANIM};

// Fills the caller's arrays because the slots depend on the look: each text slot moves up by one
// when the panel isn't plain, and the three quads take consecutive boxes from 138 or from 144.
void p12Look(bool plain, HudTextFill texts[4], HudQuadCall quads[3])
{
    int32_t d = plain ? 0 : 1;
    const HudTextFill t[4] = {{1, scnCompetitionNameText, 107 + d},
                              {2, scnRoundCaptionText, 108 + d},
                              {3, sideName0, 105 + d},
                              {4, sideName1, 106 + d}};
    int32_t box = plain ? 138 : 144;
    for (int32_t i = 0; i < 4; i++)
        texts[i] = t[i];
    for (int32_t i = 0; i < 3; i++)
        quads[i] = HudQuadCall{i, p12Quad, box + i};
}

// Leaves out the sprite, so the texts and quads can stay hidden and fade in while the banner's
// animation is already on screen.
void p12TextsAndQuads(int32_t b, uint8_t a)
{
    for (int32_t e = 1; e <= 4; e++)
        panelTextShow(&s_p12, e, b, a);
    panelQuadsShow(&s_p12, b);
    panelQuadsAlpha(&s_p12, a);
}

// ------------------------------------------------------------ panel 3: opening caption

enum : int32_t { P3_ANIM = 3, P3_ELEMENTS = 4, LANGUAGE_ROWS = 9 };
InfoPanelState s_p3;
InfoPanelState *s_p3Open;

// One row per language number, the two message ids for elements 1 and 3. Rows 5 to 7 share a pair
// and row 8 repeats row 0.
const uint32_t kLanguagePairs[LANGUAGE_ROWS][2] = {
    {0x360016, 0x360017}, {0x360018, 0x360019}, {0x36001A, 0x36001B}, {0x36001C, 0x36001D}, {0x36001E, 0x36001F},
    {0x360014, 0x360015}, {0x360014, 0x360015}, {0x360014, 0x360015}, {0x360016, 0x360017},
};

const uint32_t *languagePair()
{
    int32_t l = sysLanguageGet(0);
    // A language outside 0 to 8 falls back to row 0, so the table is never read out of bounds.
    return kLanguagePairs[l >= 0 && l < LANGUAGE_ROWS ? l : 0];
}

const char *openingA(const char *) { return keep(4, scnMsgText(MSG_OPENING_A)); }
const char *openingB(const char *) { return keep(5, scnMsgText(MSG_OPENING_B)); }
const char *pairFirst(const char *) { return keep(6, scnMsgText(languagePair()[0])); }
const char *pairSecond(const char *) { return keep(7, scnMsgText(languagePair()[1])); }
const int32_t kP3Anim[1] = {P3_ANIM};

// ------------------------------------------------------------ panel 4: referee

enum : int32_t { P4_ANIM = 10, P4_ELEMENTS = 3, P4_QUADS = 1 };
InfoPanelState s_p4;
InfoPanelState *s_p4Open;
const int32_t kP4Anim[1] = {P4_ANIM};
constexpr float LABEL_SCALE = 0.8f;
enum : int32_t { PLACE_H = 3, PLACE_V = 5 };

// Places the baked competition label in the box at 0.8 of its size, centred in height and one unit
// higher. A 200 by 20 label becomes 160 by 16; in a box 120 wide and 24 high it starts 3 below the
// top and gets width 120. Without a label the quad is left as it was.
void scnCompetitionLabelQuad(UiQuad *q, int32_t, int32_t box, int32_t)
{
    UiBakedText *label = hudCaptionLabelC();
    if (!q || !label)
        return;
    float sw = float(label->pixelWidth) * LABEL_SCALE, sh = float(label->pixelHeight) * LABEL_SCALE;
    float r[4];
    hudBoxRect(r, panelSprite(&s_p4, 0), box, box, nullptr);
    // Needs the box's own height, so it has to come before r[3] is overwritten with the label's.
    r[1] = r[1] + (r[3] - sh) / 2 - 1;
    r[2] = r[2] < sw ? r[2] : sw;
    r[3] = sh;
    uiQuadPlaceBakedText(q, label, r, PLACE_H, PLACE_V);
    uint8_t c[4];
    panelUiColour(COLOUR_CAPTION, c);
    uiQuadSetColor(q, c);
}

// ------------------------------------------------------------ panel 11: first-leg result

enum : int32_t { P11_ANIM = 13, P11_ELEMENTS = 4, P11_QUADS = 6 };
// The goals are kept in drawing order, side 1 before side 0, the reverse of the side numbers.
struct FirstLeg {
    InfoPanelState s;
    int16_t goals[2];    // side 1, side 0
    // Whether p11Quad left each quad visible. It is kept because showing the whole panel
    // afterwards would bring back the tens digits that were hidden.
    uint8_t shown[P11_QUADS];
};
FirstLeg s_p11;
InfoPanelState *s_p11Open;
const int32_t kP11Anim[1] = {P11_ANIM};

const char *firstLegCaption(const char *) { return keep(4, scnMsgText(MSG_FIRST_LEG)); }
const char *teamName1(const char *) { return keep(5, dbTeamName(matchSetup.teamId[1], 2)); }
const char *teamName0(const char *) { return keep(6, dbTeamName(matchSetup.teamId[0], 2)); }

// Quads 0 and 1 are the emblems, side 1 first. Quads 2 and 3 are the units and tens of side 1,
// quads 4 and 5 those of side 0. For 12 goals of side 1, quad 2 shows 2 and quad 3 shows 1; for 3
// goals, quad 3 is hidden, so no leading zero appears.
void p11Quad(UiQuad *q, int32_t index, int32_t box, int32_t)
{
    UiSprite *sp = panelSprite(&s_p11.s, 0);
    // The same base as box in scnFirstLegPanelOpen; the two have to change together.
    int32_t origin = panelPlain(&s_p11.s) ? 132 : 138;
    if (index < 2) {
        hudQuadSetTeamTexture(q, 1 - index, 0, sp, box, origin);
        s_p11.shown[index] = 1;
        return;
    }
    int32_t goals = s_p11.goals[index < 4 ? 0 : 1];
    bool tens = index == 3 || index == 5;
    int32_t digit = scnFirstLegDigit(goals, tens);
    if (tens && digit == 0) {
        uiQuadSetVisible(q, 0);
        s_p11.shown[index] = 0;
        return;
    }
    hudQuadFitLabel(q, hudDigitLabel(digit, 1), sp, box, origin, 1);
    uiQuadSetVisible(q, 1);
    s_p11.shown[index] = 1;
}

}  // namespace

// Expects goals of 0 or more, as % and / would carry a minus sign into the digit. The tens stop at
// 9, so the result is one digit: 123 gives tens 9 and units 3.
int32_t scnFirstLegDigit(int32_t goals, int32_t tens)
{
    if (!tens)
        return goals % 10;
    return goals / 10 < 9 ? goals / 10 : 9;
}

// ------------------------------------------------------------ panel 1

void scnFixtureCaptionOpen(int32_t argument)
{
    panelBegin(&s_p1.s, &s_p1Open, argument);
    // Cleared before panelBuild, because p1Quad may create the shines or not, and both are stepped
    // and freed regardless.
    std::memset(s_p1.shine, 0, sizeof s_p1.shine);
    bool plain = p1Plain();
    const PanelLook look = {kP1Anim, 1, P1_ELEMENTS, kP1Texts, plain ? 3 : 4, P1_QUADS, kP1Quads, 2, 1};
    panelBuild(&s_p1.s, look, 0);
    // Starts hidden; the sequences decide what appears and when.
    panelShowAll(&s_p1.s, 0);
}

int32_t scnFixtureCaptionStep()
{
    if (!s_p1Open)
        return 1;
    // The plain look is the one that gets the animated sequence.
    int32_t done = p1Plain() ? scnFixtureCaptionAnimSeq() : scnFixtureCaptionSimpleSeq();
    // scnPanelTakeFlag0 can end the panel at any step, and it isn't asked once the sequence is
    // done.
    return done || scnPanelTakeFlag0();
}

void scnFixtureCaptionClose()
{
    // The shines are freed first, while the panel whose quad group they were created for is still
    // open; with no open panel there is nothing to free.
    if (s_p1Open) {
        hudEmblemShineFree(&s_p1.shine[0]);
        hudEmblemShineFree(&s_p1.shine[1]);
    }
    panelClose(&s_p1.s, &s_p1Open);
}

// ------------------------------------------------------------ panel 12

void scnFixtureBannerOpen(int32_t argument)
{
    panelBegin(&s_p12, &s_p12Open, argument);
    HudTextFill texts[4];
    HudQuadCall quads[3];
    // The look can only be chosen after panelBegin, as panelPlain reads the panel's state. Both
    // arrays end with this function, so nothing may hold on to them.
    p12Look(panelPlain(&s_p12), texts, quads);
    const PanelLook look = {kP12Anim, 1, P12_ELEMENTS, texts, 4, P12_QUADS, quads, 3, 0};
    panelBuild(&s_p12, look, 0);
    uiSpriteSetPlayState(panelSprite(&s_p12, 0), PANEL_PLAY_RUNNING);
    hudSpriteGroupSetVisible(s_p12.sprites, 1);
    // The texts and quads wait hidden at alpha 0 until the step function sees the animation
    // finished.
    p12TextsAndQuads(0, 0);
    hudTweenSetValue(&s_p12.fade, 0);
    hudTweenSetSteps(&s_p12.fade, 0);
}

int32_t scnFixtureBannerStep()
{
    if (!s_p12Open)
        return 1;
    InfoPanelState &s = s_p12;
    switch (s.step) {
    case 0:
        if (panelAnimDone(&s)) {
            panelFadeIn(&s);
            s.step = 2;
        }
        break;
    // Made visible at alpha 0 first, then the fall-through applies the first fade value in the
    // same frame, so nothing flashes up at full strength.
    case 2:
        p12TextsAndQuads(1, 0);
        s.step = 3;
        [[fallthrough]];
    case 3:
        if (hudTweenActive(&s.fade)) {
            int32_t a = hudTweenStep(&s.fade);
            p12TextsAndQuads(1, uint8_t(a));
        } else {
            s.step = 4;
        }
        break;
    default: break;
    }
    // The delay runs from the first frame, whatever the step, so it covers the animation and the
    // fade as well and can end the banner in the middle of either.
    return hudDelayStep(&s.delay) || scnPanelTakeAny();
}

void scnFixtureBannerClose() { panelClose(&s_p12, &s_p12Open); }

// ------------------------------------------------------------ panel 3

void scnOpeningCaptionOpen(int32_t argument)
{
    panelBegin(&s_p3, &s_p3Open, argument);
    int32_t d = panelPlain(&s_p3) ? 0 : 1;
    // The two fixed messages alternate with the language's pair: elements 0 and 2 are fixed, 1 and
    // 3 vary.
    const HudTextFill texts[4] = {{0, openingA, 6 + d}, {1, pairFirst, 7 + d}, {2, openingB, 8 + d},
                                  {3, pairSecond, 9 + d}};
    const PanelLook look = {kP3Anim, 1, P3_ELEMENTS, texts, 4, 0, nullptr, 0, 0};
    panelBuild(&s_p3, look, 0);
    panelShowAll(&s_p3, 1);
    panelAlphaAll(&s_p3, 255);
}

int32_t scnOpeningCaptionStep()
{
    if (!s_p3Open)
        return 1;
    return hudDelayStep(&s_p3.delay) || scnPanelTakeAny();
}

void scnOpeningCaptionClose() { panelClose(&s_p3, &s_p3Open); }

// ------------------------------------------------------------ panel 4

void scnRefereePanelOpen(int32_t argument)
{
    panelBegin(&s_p4, &s_p4Open, argument);
    bool plain = panelPlain(&s_p4);
    int32_t d = plain ? 0 : 1;
    // Element 1 has no text function; the competition is shown by the baked label that the quad
    // places.
    const HudTextFill texts[2] = {{1, nullptr, 16 + d}, {2, scnRefereeNameText, 17 + d}};
    const HudQuadCall quads[1] = {{0, scnCompetitionLabelQuad, plain ? 123 : 129}};
    const PanelLook look = {kP4Anim, 1, P4_ELEMENTS, texts, 2, P4_QUADS, quads, 1, 0};
    panelBuild(&s_p4, look, 0);
    const HudTextColor colour[1] = {{2, {160, 71, 23, 255}}};
    hudSetTextColors(s_p4.elements, colour, 1);
    panelShowAll(&s_p4, 1);
    panelAlphaAll(&s_p4, 255);
}

int32_t scnRefereePanelStep()
{
    if (!s_p4Open)
        return 1;
    return hudDelayStep(&s_p4.delay) || scnPanelTakeAny();
}

void scnRefereePanelClose() { panelClose(&s_p4, &s_p4Open); }

// ------------------------------------------------------------ panel 11

void scnFirstLegPanelOpen(int32_t argument)
{
    // Without a logo group the panel isn't opened, and scnFirstLegPanelStep then reports done at
    // once.
    if (mflLogoGroup() == 0)
        return;
    panelBegin(&s_p11.s, &s_p11Open, argument);
    // Stored before panelBuild, because p11Quad picks its digits from these values.
    s_p11.goals[0] = int16_t(mtTieFirstLegGoals(1));
    s_p11.goals[1] = int16_t(mtTieFirstLegGoals(0));
    std::memset(s_p11.shown, 0, sizeof s_p11.shown);
    int32_t g = panelGroup(&s_p11.s);
    bool plain = panelPlain(&s_p11.s);
    int32_t slots[3] = {102, 103, 104};
    // Group 1 has its own order of slots and is tested first, so it applies in either look. The
    // other groups use three slots in a row, from 102 when plain and from 103 otherwise.
    if (g == 1)
        slots[0] = 104, slots[1] = 105, slots[2] = 103;
    else if (!plain)
        slots[0] = 103, slots[1] = 104, slots[2] = 105;
    const HudTextFill texts[3] = {{1, firstLegCaption, slots[0]}, {2, teamName1, slots[1]}, {3, teamName0, slots[2]}};
    int32_t box = plain ? 132 : 138;
    HudQuadCall quads[P11_QUADS];
    for (int32_t i = 0; i < P11_QUADS; i++)
        quads[i] = HudQuadCall{i, p11Quad, box + i};
    const PanelLook look = {kP11Anim, 1, P11_ELEMENTS, texts, 3, P11_QUADS, quads, P11_QUADS, 0};
    panelBuild(&s_p11.s, look, 0);
    // Only the two team names are recoloured: white in groups 2 and 5, black in the others.
    bool white = g == 2 || g == 5;
    uint8_t c = white ? 255 : 0;
    const HudTextColor colours[2] = {{2, {c, c, c, 255}}, {3, {c, c, c, 255}}};
    hudSetTextColors(s_p11.s.elements, colours, 2);
    panelShowAll(&s_p11.s, 1);
    panelAlphaAll(&s_p11.s, 255);
    // Hides again the tens digits that panelShowAll has just shown. The loop starts at 2 because
    // the emblems are always visible.
    for (int32_t i = 2; i < P11_QUADS; i++)
        uiQuadSetVisible(panelQuad(&s_p11.s, i), s_p11.shown[i]);
}

int32_t scnFirstLegPanelStep()
{
    if (!s_p11Open)
        return 1;
    return hudDelayStep(&s_p11.s.delay) || scnPanelTakeAny();
}

void scnFirstLegPanelClose() { panelClose(&s_p11.s, &s_p11Open); }
