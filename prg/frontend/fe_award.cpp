// The points award: the award table, the award window, the sliding banner
// and the award of a won competition.  One award shows at a time; each
// runner keeps its own step.
#include <cstdio>
#include <cstring>

#include "prg/data/option_data.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/menu_window.h"
#include "shell/lang_select.h"
#include "shell/shell_frame.h"

namespace {

// Credits points to the shop record and shows the gain, either in a still window or in a banner
// that slides in and out. Both runners are called once a frame until they return 1: the first call
// checks the award and changes the balance, and the later ones only animate and count frames. They
// share the window slots, the frame counter and the old balance in s_award, so one must finish or
// be destroyed before the other starts. The competition award picks its award from a table and
// drives the window runner.
enum : int32_t {
    AWARD_NONE = 100,            // never given
    MSG_POINTS = 0x2d0002,
    MSG_BALANCE = 0x2d0016,
    MSG_COMPETITION = 0x2d0044,
    MSG_DRILL = 0x2d0029,        // + drill group 0-7
    MSG_DRILL_LEVEL = 0x2d0031,  // + level 0-4
    MSG_CHALLENGE = 0x2d0045,
    DRILL_FIRST = 19,
    CHALLENGE_FIRST = 59,
    LAST_NAMED = 98,
    WINDOW_WIDTH = 420,
    WINDOW_WIDTH_NARROW = 300,   // text language 5
    LANGUAGE_NARROW = 5,
    FRAME_STYLE_WINDOW = 4,
    FRAME_STYLE_BANNER = 5,
    LAYOUT_STYLE = 4,            // top-left content, the window's own width
    BANNERS = 3,
    BANNER_FONT = 27,
    ROW_NAME = 0,
    ROW_POINTS = 1,
    ROW_LABEL = 2,
    ROW_BALANCE = 3,
    ROWS = 4,
    TEXT_SIZE = 128,
};
constexpr float kCentreMark = 0.1f;   // x or y of 0.1: the window's own place
// Each x is minus half the window's width (420 or 300), which centres the window on x 0.
constexpr float kCentreX = -210.0f, kCentreXNarrow = -150.0f, kCentreY = -80.0f;
constexpr float kBannerSlide = 10.0f;   // pixels a frame
// From 536 to 136 at 10 pixels a frame takes 40 frames, which fits into the first second at 50 as
// well as 60 frames.
constexpr float kBannerX = 536.0f, kBannerStop = 136.0f, kBannerY = 157.0f, kBannerSize = 100.0f;

const uint32_t kFirstNames[6] = {0x2d0017, 0x2d001a, 0x2d0039, 0x2d003a, 0x2d003b, 0x2d003c};
const uint32_t kTrophyNames[6] = {0x2d0024, 0x2d0025, 0x2d0026, 0x2d0038, 0x2d0027, 0x2d0028};   // awards 13-18
const int32_t kFirstPoints[6] = {5000, 2500, 3000, 2000, 5000, 8000};
const int32_t kDrillPoints[5] = {10, 50, 100, 200, 400};
const int32_t kChallengePoints[5] = {100, 200, 300, 400, 500};

// A won competition: its kind, award (-1 none) and win bit.
struct CompetitionWin {
    int8_t kind, award;
    uint32_t bit;
};
// Kinds 5, 6 and 8 only set a shared win bit; kinds 11 and 12 share both award 6 and its bit.
const CompetitionWin kWins[] = {
    {2, 15, 0x4},       {3, 16, 0x8},     {4, 17, 0x10},      {5, -1, 0x20},     {6, -1, 0x20},
    {8, -1, 0x20},      {9, 13, 0x1},     {10, 14, 0x2},      {11, 6, 0x40},     {12, 6, 0x40},
    {13, 10, 0x400},    {14, 7, 0x80},    {15, 12, 0x1000},   {16, 9, 0x200},    {17, 8, 0x100},
    {18, 11, 0x800},    {19, 0, 0x8000},  {20, 2, 0x10000},   {23, 1, 0x2000},   {24, 3, 0x4000},
    {29, 5, 0x40000},   {30, 4, 0x20000},
};

// A step of 0 means idle and 1 means showing. The award window uses slot 0 alone, the banner all
// three.
struct AwardState {
    UiMenuWindow *windows[BANNERS];
    int32_t windowStep, bannerStep;
    int32_t frames;
    int32_t oldBalance;
    float bannerX, bannerY;
};
AwardState s_award;

int32_t framesPerSecond() { return sysGetFrameRateMode() == 1 ? 50 : 60; }

const char *msgText(uint32_t id)
{
    // Callers pass the result straight to %s, which must not get a null pointer.
    const char *t = uiMsgGetText(id);
    return t ? t : "";
}

// The balance held to its ceiling (the window still shows the award's
// full points).
void capBalance(OptShopRecord *shop)
{
    if (shop->points > FE_POINTS_MAX)
        shop->points = FE_POINTS_MAX;
}

// The format must take an int and then a string, in that order; a longer line is cut to TEXT_SIZE.
void numberLine(char *out, const char *format, int32_t n)
{
    std::snprintf(out, TEXT_SIZE, format, int(n), msgText(MSG_POINTS));
}

// The line buffers belong to the caller, so that they outlast this call together with the content
// that refers to them.
UiMenuContent windowContent(int32_t award, int32_t balance, char lines[ROWS][TEXT_SIZE])
{
    feAwardName(award, lines[ROW_NAME], TEXT_SIZE);
    numberLine(lines[ROW_POINTS], "%+d %s", feAwardPoints(award));
    std::snprintf(lines[ROW_LABEL], TEXT_SIZE, "%s", msgText(MSG_BALANCE));
    numberLine(lines[ROW_BALANCE], "%d %s", balance);
    UiMenuContent c{};
    // The rows come after entry 0 and the column entries.
    for (int32_t i = 0; i < ROWS; i++)
        c.entries[1 + UI_MENU_COLUMNS + i] = UiMenuContentEntry{1, lines[i], 0};
    return c;
}

// The points lines stand to the right, the texts to the left.
void alignRows(UiMenuWindow *w)
{
    for (UiMenuTextSet &set : w->sets) {
        uiTextSetAlignH(set.rows[ROW_POINTS].text, TXT_ALIGN_RIGHT);
        uiTextSetAlignH(set.rows[ROW_BALANCE].text, TXT_ALIGN_RIGHT);
    }
}

void windowOpen(int32_t award, float x, float y)
{
    bool narrow = sysLanguageGet(LANG_KIND_TEXT) == LANGUAGE_NARROW;
    float width = float(narrow ? WINDOW_WIDTH_NARROW : WINDOW_WIDTH);
    // The mark in either coordinate replaces both. The exact float comparison works because
    // callers pass this same constant.
    if (x == kCentreMark || y == kCentreMark) {
        x = narrow ? kCentreXNarrow : kCentreX;
        y = kCentreY;
    }
    UiMenuWindow *w = uiMenuWinCreate();
    s_award.windows[0] = w;
    // The points are already credited by now, so a failed window costs only the display.
    if (!w)
        return;
    uiMenuWinSetFrameStyle(w, FRAME_STYLE_WINDOW);
    uiMenuWinSetStyle(w, LAYOUT_STYLE);
    const UiRect rect = {x, y, width, kBannerSize};
    uiMenuWinSetRect(w, &rect);
    alignRows(w);
    char lines[ROWS][TEXT_SIZE];
    UiMenuContent c = windowContent(award, s_award.oldBalance, lines);
    uiMenuWinSetContent(w, &c);
    uiMenuWinSetDepth(w, 0.0f);
    uiMenuWinOpen(w);
}

void windowsDestroy()
{
    for (UiMenuWindow *&w : s_award.windows) {
        uiMenuWinDestroy(w);
        // Clearing the slot keeps feAwardWindowGet from handing out a destroyed window.
        w = nullptr;
    }
}

UiMenuContent bannerContent(int32_t balance, char line[TEXT_SIZE])
{
    numberLine(line, "%d %s", balance);
    UiMenuContent c{};
    c.entries[1 + UI_MENU_COLUMNS] = UiMenuContentEntry{1, line, 0};
    return c;
}

// Runs every frame of the banner: all three windows get the same place and text, so they move as
// one.
void bannerPlace(int32_t balance)
{
    char line[TEXT_SIZE];
    UiMenuContent c = bannerContent(balance, line);
    const UiRect rect = {s_award.bannerX, s_award.bannerY, kBannerSize, kBannerSize};
    for (UiMenuWindow *w : s_award.windows) {
        uiMenuWinSetRect(w, &rect);
        uiMenuWinReplaceContent(w, &c);
        uiMenuWinUpdate(w);
    }
}

void bannerOpen()
{
    s_award.bannerX = kBannerX;
    s_award.bannerY = kBannerY;
    char line[TEXT_SIZE];
    UiMenuContent c = bannerContent(s_award.oldBalance, line);
    const UiRect rect = {kBannerX, kBannerY, kBannerSize, kBannerSize};
    for (UiMenuWindow *&w : s_award.windows) {
        w = uiMenuWinCreate();
        if (!w)
            continue;
        feWindowFontSet(BANNER_FONT, w);
        uiMenuWinSetFrameStyle(w, FRAME_STYLE_BANNER);
        uiMenuWinSetRect(w, &rect);
        uiMenuWinSetContent(w, &c);
        uiMenuWinOpen(w);
    }
}

// Changes a text's font by creating a new text and copying the old one's position, box, colour,
// alignment and visibility. The old text is destroyed only after the copy, and it stays in use if
// the new one cannot be created.
void rebuildText(UiText *&t, int32_t font)
{
    if (!t)
        return;
    UiTextPos pos = {t->x, t->y, t->depth};
    UiText *n = uiTextCreate(font, &pos, t->string ? t->string : " ");
    if (!n)
        return;
    uiTextSetBox(n, t->boxWidth, t->boxHeight);
    uiTextSetColor(n, t->colour);
    uiTextSetAlignH(n, t->alignH);
    uiTextSetVisible(n, t->visible);
    uiTextDestroy(t);
    t = n;
}

}  // namespace

// Awards 19-58 are eight drill groups of five levels, and 59-98 repeat the five challenge values.
// Award 27 is 8 past the first drill, so 8 % 5 = 3 gives 200 points. Award 99 passes the range
// check but is worth 0.
int32_t feAwardPoints(int32_t award)
{
    if (award < 0 || award >= AWARD_NONE)
        return 0;
    if (award < 6)
        return kFirstPoints[award];
    if (award == 6)
        return 1500;
    if (award <= 13)
        return 3000;
    if (award <= 17)
        return 1500;
    if (award == FE_AWARD_REPEATABLE)
        return 50;
    if (award < CHALLENGE_FIRST)
        return kDrillPoints[(award - DRILL_FIRST) % 5];
    if (award <= LAST_NAMED)
        return kChallengePoints[(award - CHALLENGE_FIRST) % 5];
    return 0;
}

void feAwardName(int32_t award, char *out, int32_t size)
{
    if (!out || size <= 0)
        return;
    // An award without a name leaves an empty string, not the buffer's old contents.
    out[0] = 0;
    if (award < 0 || award > LAST_NAMED)
        return;
    if (award < 6) {
        std::snprintf(out, size_t(size), "%s", msgText(kFirstNames[award]));
    } else if (award <= 12) {
        const char *name = optCompetitionUserName(award - 6);
        std::snprintf(out, size_t(size), "%s %s", msgText(MSG_COMPETITION), name ? name : "");
    } else if (award <= FE_AWARD_REPEATABLE) {
        std::snprintf(out, size_t(size), "%s", msgText(kTrophyNames[award - 13]));
    } else if (award < CHALLENGE_FIRST) {
        // The quotient is the group and the remainder the level: award 27 gives k = 8, so group 1
        // and level 3.
        int32_t k = award - DRILL_FIRST;
        std::snprintf(out, size_t(size), "%s %s", msgText(uint32_t(MSG_DRILL + k / 5)),
                      msgText(uint32_t(MSG_DRILL_LEVEL + k % 5)));
    } else {
        std::snprintf(out, size_t(size), "%s", msgText(MSG_CHALLENGE));
    }
}

// Returns 0 while the window shows and 1 when it is done or nothing was given. The award must stay
// the same between calls, because the text is built from it again halfway through; x and y count
// only on the first call.
int32_t fePointsAwardWindow(int32_t award, float x, float y)
{
    OptShopRecord *shop = optShopRecord();
    if (s_award.windowStep == 0) {
        // An award already collected, or a balance already at the ceiling, ends here without a
        // change.
        if (!shop || award < 0 || award >= AWARD_NONE || !feAwardIsNew(award) || shop->points >= FE_POINTS_MAX)
            return 1;
        s_award.oldBalance = shop->points;
        shop->points += feAwardPoints(award);
        feAwardCollect(award);
        // With this switch at 0 the points are still given, but no window opens.
        if (shop->switchA == 0) {
            capBalance(shop);
            return 1;
        }
        windowOpen(award, x, y);
        capBalance(shop);
        s_award.windowStep = 1;
        s_award.frames = 0;
        return 0;
    }
    UiMenuWindow *w = s_award.windows[0];
    uiMenuWinUpdate(w);
    int32_t fps = framesPerSecond();
    s_award.frames++;
    // The new balance replaces the old one once, after two seconds: frame 120 of 240 at 60 frames
    // a second.
    if (s_award.frames == 2 * fps && w && shop) {
        char lines[ROWS][TEXT_SIZE];
        UiMenuContent c = windowContent(award, shop->points, lines);
        uiMenuWinReplaceContent(w, &c);
    }
    if (s_award.frames < 4 * fps)
        return 0;
    windowsDestroy();
    s_award.windowStep = 0;
    return 1;
}

int32_t fePointsAwardBanner(int32_t award)
{
    OptShopRecord *shop = optShopRecord();
    if (s_award.bannerStep == 0) {
        // Unlike the window, the banner neither checks whether the award is new nor marks it
        // collected, so the same award can pay again.
        if (!shop || award < 0 || award >= AWARD_NONE || shop->points >= FE_POINTS_MAX)
            return 1;
        s_award.oldBalance = shop->points;
        shop->points += feAwardPoints(award);
        capBalance(shop);
        if (shop->switchA == 0)
            return 1;
        bannerOpen();
        s_award.bannerStep = 1;
        s_award.frames = 0;
        return 0;
    }
    int32_t fps = framesPerSecond();
    s_award.frames++;
    // The banner slides in during the first second, clamped at its stop, rests until the fourth
    // second ends, then moves right. At 50 frames a second the last 51 steps carry it from 136 to
    // 646, beyond its starting place.
    if (s_award.frames <= fps && s_award.bannerX > kBannerStop)
        s_award.bannerX = s_award.bannerX - kBannerSlide < kBannerStop ? kBannerStop : s_award.bannerX - kBannerSlide;
    else if (s_award.frames >= 4 * fps)
        s_award.bannerX += kBannerSlide;
    bannerPlace(s_award.frames >= 2 * fps && shop ? shop->points : s_award.oldBalance);
    if (s_award.frames < 5 * fps)
        return 0;
    windowsDestroy();
    s_award.bannerStep = 0;
    return 1;
}

int32_t feAwardCompetitionWin()
{
    int32_t kind = g_feSetupHooks.careerCompetitionKind();
    for (const CompetitionWin &w : kWins) {
        if (w.kind != kind)
            continue;
        int32_t done = w.award < 0 ? 1 : fePointsAwardWindow(w.award, kCentreMark, kCentreMark);
        // The win bit waits until the window has finished. It is also set when the runner refuses
        // the award, for instance because it was collected before.
        if (done)
            if (OptShopRecord *shop = optShopRecord())
                shop->competitionWins |= w.bit;
        return done;
    }
    return 1;   // a kind without an award: nothing is given
}

void feWindowFontSet(int32_t font, UiMenuWindow *window)
{
    if (!window)
        return;
    // Texts in every set are rebuilt, so that the title, columns and rows all change font
    // together.
    window->font = font;
    for (UiMenuTextSet &set : window->sets) {
        rebuildText(set.title.text, font);
        for (UiMenuEntry &e : set.columns)
            rebuildText(e.text, font);
        for (UiMenuEntry &e : set.rows)
            rebuildText(e.text, font);
    }
}

// Stops either runner midway. Points already credited stay, and the next runner call starts again
// from its checks.
void feDestroyWindows()
{
    windowsDestroy();
    s_award.windowStep = 0;
    s_award.bannerStep = 0;
}

// Null for a number outside 0-2 and for a slot with no open window.
UiMenuWindow *feAwardWindowGet(int32_t n) { return n >= 0 && n < BANNERS ? s_award.windows[n] : nullptr; }
