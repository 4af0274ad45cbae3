// The furniture of a front-end screen: the background by kind, the header
// by match type, the ticker line, team names, the team-select grid's region
// groups and the shared scroll bar.  The help-bar presets are in
// fe_helpbar.cpp.
#include "prg/frontend/fe_services.h"

#include "input/pad.h"
#include "prg/data/gamedb.h"
#include "prg/match/core/records.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/tick_ticker.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/ui_atlas_cells.h"
#include "prg/ui/widget/wgt_widget.h"
#include "shell/lang_select.h"
#include "shell/shell_modes.h"

// Draws the parts that front-end screens share. A screen picks a background kind, which selects a
// layout and one or two looping sprites; the kind stays in g_feBackground, so the matching picture
// can be asked for later, until the release clears both. The header, ticker, team name and region
// functions keep no state here and only turn game values into calls or numbers. The scroll bar is
// a single shared set of widgets in s_scroll, so creating one replaces the last.
FeBackground g_feBackground;

namespace {

constexpr int32_t kMatchMode = 5;
constexpr int32_t kCompetitionMode = 7;
constexpr int32_t kLanguagesWithLayouts = 5;
constexpr int32_t kNamelessTeam = 209;
constexpr uint32_t kNamelessTeamText = 0x12c0043;

struct BackgroundKind {
    uint32_t layout;          // per-language kinds: the base id
    uint8_t perLanguage;
    uint8_t sprites;          // animations 0 and 1 when 2
    int32_t picture;
};
// Indexed directly by kind, so entry 0 only fills the place of "none" and knownKind keeps lookups
// away from it.
const BackgroundKind kBackgrounds[FE_BACKGROUND_KINDS + 1] = {
    {0, 0, 0, 0},
    {0x130101e0, 1, 2, 20169},
    {0x150101e0, 1, 1, 20193},
    {0x101ce, 0, 1, 20004},
    {0x101cf, 0, 1, 20118},
    {0x101e6, 0, 1, 20199},
};
constexpr uint32_t kNetworkBackground = 0x101e5;

// The hook may be unset, which counts as no network play.
bool networkActive() { return g_padNetHooks.isActive && g_padNetHooks.isActive(); }

bool knownKind(int32_t kind) { return kind >= 1 && kind <= FE_BACKGROUND_KINDS; }

struct FeScrollBar {
    UiWidget *root, *box, *bar;
    int32_t orientation;
};
FeScrollBar s_scroll;

}  // namespace

// A language from 0 to 4 is added to the base id: kind 2 with language 3 gives 0x150101e3. Other
// language values fall back to the base, and network play replaces kind 1 whatever the language.
uint32_t feBackgroundLayout(int32_t kind)
{
    if (!knownKind(kind))
        return 0;
    if (kind == 1 && networkActive())
        return kNetworkBackground;
    const BackgroundKind &k = kBackgrounds[kind];
    if (!k.perLanguage)
        return k.layout;
    int32_t language = sysLanguageGet(1);
    return language >= 0 && language < kLanguagesWithLayouts ? k.layout + uint32_t(language) : k.layout;
}

void feBackgroundSet(int32_t kind)
{
    FeBackground &b = g_feBackground;
    // The kind is stored before the checks, so feBackgroundPicture answers even when no sprite
    // gets made.
    b.kind = kind;
    // A first sprite that already exists stays on screen. Call feBackgroundRelease first when
    // another kind's sprites are wanted.
    if (b.sprites[0] || !knownKind(kind))
        return;
    // In match mode kind 4 gives only its picture number, without sprites.
    if (kind == 4 && sysModeGet(0) == kMatchMode)
        return;
    UiLayout *layout = uiLayoutFind(feBackgroundLayout(kind));
    if (!layout)
        return;
    uiLayoutBindTextures(layout);
    for (int32_t i = 0; i < kBackgrounds[kind].sprites; i++) {
        UiSprite *s = uiSpriteCreate(layout);
        uiSpriteSetAnim(s, i);
        uiSpriteSetPlayState(s, UI_SPRITE_PLAYING);
        uiSpriteSetVisible(s, 1);
        b.sprites[i] = s;
    }
}

void feBackgroundRelease()
{
    // The loop takes references so that each slot really becomes null; feBackgroundSet reads a
    // non-null first slot as a background already showing.
    for (UiSprite *&s : g_feBackground.sprites) {
        if (s)
            uiSpriteDestroy(s);
        s = nullptr;
    }
    g_feBackground.kind = 0;
}

int32_t feBackgroundPicture()
{
    return knownKind(g_feBackground.kind) ? kBackgrounds[g_feBackground.kind].picture : 0;
}

void feSetHeaderForMode(int32_t titleMsgId)
{
    // Network play ignores the match type and the mode, and passes 0 for the extra argument.
    if (networkActive()) {
        uiScreenHeaderSet(1, 0, titleMsgId, 0, 1);
        return;
    }
    int32_t icon = 0, variant = 0, extra = 1;
    // Match types not listed keep icon 0.
    switch (gameSettings.matchType) {
    case 0:
    case 7: icon = 1; break;
    case 1: icon = 4; break;
    case 2: icon = 2; break;
    case 4: icon = 3; break;
    case 5: icon = 5; break;
    case 6: icon = 7; break;
    case 12: icon = 10; break;
    default: break;
    }
    // The competition mode marks its own kind in the header's variant.
    if (sysModeGet(0) == kCompetitionMode) {
        // Only types 1, 2 and 4 differ here. Type 2 calls the header with icon 2, variant 4 and
        // extra 0; in other modes it gets 2, 0 and 1.
        switch (gameSettings.matchType) {
        case 1: variant = 4; extra = 0; break;
        case 2: variant = 4; extra = 0; break;
        case 4: variant = 3; extra = 0; break;
        default: break;
        }
    }
    uiScreenHeaderSet(icon, variant, titleMsgId, extra, 1);
}

void feTicker(int32_t n)
{
    // The values 0, 1 and 2 are commands, so messages with those ids can't be shown through this
    // call.
    if (n == 0 || n == 1)
        uiTickerEnable(n);
    else if (n == 2)
        uiTickerClear();
    else
        uiTickerSetMsg(uint32_t(n));
}

void feSetTeamNameText(int32_t team, UiSpriteAttach *text)
{
    UiText *t = text ? uiSpriteAttachGetText(text) : nullptr;
    if (!t)
        return;
    // Team 209 takes its name from the message bank instead of the database. A missing name
    // becomes empty text, so the previous team's name doesn't stay on screen.
    const char *name = team == kNamelessTeam ? uiMsgGetText(kNamelessTeamText) : dbTeamName(team, 0, 0);
    uiTextSetString(t, name ? name : "");
}

int32_t feTeamRegion(int32_t team)
{
    // The tests run from the top range down to single teams. Numbers that match none, such as
    // 0-31, 59-179 or 182, end in region 0.
    if (team >= 202)
        return 7;
    if (team >= 32 && team <= 38)
        return 1;
    if (team >= 39 && team <= 42)
        return 2;
    if ((team >= 43 && team <= 50) || team == 57 || team == 58 || team == 180 || team == 181 || team == 184)
        return 3;
    if (team == 51 || team == 53 || team == 54)
        return 4;
    if (team == 52 || team == 55)
        return 5;
    return team == 56 ? 6 : 0;
}

// ---------------------------------------------------------------------------
// Scroll bar

namespace {

constexpr float kRootSize = 200.0f;
const uint8_t kWhite[4] = {255, 255, 255, 255};

// The track's (0) or thumb's (1) size: its length along the bar, the bar's
// thickness across.
void setBarSize(int32_t which, float length)
{
    const float thick = float(UI_SCROLL_THICKNESS);
    // Orientation 0 puts the length second: a length of 120 gives {thickness, 120}, and other
    // orientations give {120, thickness}.
    float size[2] = {s_scroll.orientation == 0 ? thick : length, s_scroll.orientation == 0 ? length : thick};
    uiScrollBarSetPartSize(s_scroll.bar, which, size);
}

}  // namespace

void feScrollBarCreate(float x, float y, float depth, int32_t orientation, float trackSize, float thumbSize)
{
    // Clears the old pointers too, so if the root can't be created the bar stays null and the
    // position and thumb setters do nothing.
    feScrollBarDestroy();
    s_scroll.root = uiWidgetRootCreate();
    if (!s_scroll.root)
        return;
    uiWidgetSetSize(s_scroll.root, kRootSize, kRootSize);
    uiWidgetSetDepth(s_scroll.root, 0.0f);
    uiWidgetSetVisible(s_scroll.root, 1);
    s_scroll.box = uiBoxCreate(s_scroll.root);
    uiWidgetSetDepth(s_scroll.box, depth);
    s_scroll.bar = uiScrollBarCreate(s_scroll.box);
    // Must be stored before the setBarSize calls below, which read it to tell length from
    // thickness.
    s_scroll.orientation = orientation;
    uiScrollBarSetOrientation(s_scroll.bar, uint8_t(orientation));
    const float thick = float(UI_SCROLL_THICKNESS);
    const float rect[4] = {x, y, orientation == 0 ? thick : trackSize, orientation == 0 ? trackSize : thick};
    const float minimum[2] = {0, 0};
    uiWidgetSetRect(s_scroll.bar, rect, minimum);
    setBarSize(0, trackSize);
    setBarSize(1, thumbSize);
    uiScrollBarSetColors(s_scroll.bar, kWhite);
    uiWidgetSetDepth(s_scroll.bar, depth);
    // Widgets start hidden: without these the bar never drew.
    uiWidgetSetVisible(s_scroll.box, 1);
    uiWidgetSetVisible(s_scroll.bar, 1);
}

void feScrollBarSetPos(float pos)
{
    if (s_scroll.bar)
        uiScrollBarSetPos(s_scroll.bar, pos);
}

// Changes only the thumb's length; the track keeps the size given at creation.
void feScrollBarSetThumb(float size)
{
    if (s_scroll.bar)
        setBarSize(1, size);
}

// Works on the root, which holds the box and the bar, and does nothing while no scroll bar exists.
void feRootWidgetShow(int32_t on)
{
    if (s_scroll.root)
        uiWidgetSetVisible(s_scroll.root, on ? 1 : 0);
}

void feScrollBarDestroy()
{
    if (s_scroll.root)
        uiWidgetRootDestroy(s_scroll.root);
    // The box and bar were made under the root, so their pointers are dropped together with it.
    s_scroll = FeScrollBar{};
}
