// The pause frame (see mf_pause_frame.h): header, scores, flags,
// background, heading, help bar and scroll bars.
#include "prg/matchflow/mf_pause_frame.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/heap.h"
#include "core/random.h"
#include "prg/data/db_records.h"
#include "prg/data/gamedb.h"
#include "prg/data/fixture.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/rules.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_emblem_page.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/kit_kit.h"

namespace {

// Depths are added to the header sprite's own depth: the background goes 2500 behind it, the help
// bar 25 in front. FULL_TURN / WAVE_STEP makes a flag wave last 64 ticks.
enum : int32_t {
    ANIM_HEADER = 0,
    ANIM_SCORES = 1,
    ANIM_HEADING = 2,
    ANIM_SCROLL = 5,
    HEADER_ELEMENTS = 12,
    SCORE_ELEMENTS = 15,
    HEADING_ELEMENTS = 9,
    FRAME_SPRITES = 8,
    // Counts text and box descriptors alike, 36 in all, though only 22 of them are texts, so the
    // slot array has room for any mix.
    FRAME_SLOTS = HEADER_ELEMENTS + SCORE_ELEMENTS + HEADING_ELEMENTS,
    BOX_FLAG_HOME = 0,
    BOX_FLAG_AWAY = 1,
    BOX_DEPTH = 2,
    BOX_SCROLL_FIRST = 6,
    BACKGROUND_QUADS = 8,
    BACKGROUND_SHAPES = 3,
    FLAG_TEX = 32,
    CYCLE = 512,
    HELP_DEPTH_BEFORE = 25,
    BACKGROUND_BEHIND = 2500,
    GROUP_TEXTURED_COLOURED = 3,
    GROUP_COLOURED = 2,
    FULL_TURN = 131072,
    WAVE_STEP = 2048,
    WAVE_LAG = 4,
    EDGE_LAG = 8192,
    PERIODS = 4,
    SCORE_CAP = 99,
    FORCED_GOALS = 3,
};

// The text slots of the three builds, in descriptor order.
enum : int32_t {
    // These numbers count only the text descriptors of kHeader, kScores and kHeading in that
    // order: 0-5, 6-18 and 19-21. Adding, removing or moving a text row in a table shifts the
    // later numbers here.
    SLOT_NAME_HOME = 0,
    SLOT_NAME_AWAY = 1,
    SLOT_SCORE_HOME = 2,
    SLOT_SCORE_AWAY = 3,
    SLOT_PERIOD = 4,
    SLOT_VERSUS = 5,
    SLOT_PERIOD_SCORES = 6,       // 8: period p side s at 6 + 2p + s
    SLOT_SHOOTOUT_HOME = 14,
    SLOT_SHOOTOUT_AWAY = 15,
    SLOT_SHOOTOUT_LABEL = 16,
    SLOT_LEG_HOME = 17,
    SLOT_LEG_AWAY = 18,
    SLOT_HEADING = 19,
    SLOT_MARKER_HOME = 20,
    SLOT_MARKER_AWAY = 21,
};

const MenuElementDesc kHeader[HEADER_ELEMENTS] = {
    {ANIM_HEADER, MFL_EL_TEXT_WHITE, 0}, {ANIM_HEADER, MFL_EL_TEXT_WHITE, 1}, {ANIM_HEADER, MFL_EL_TEXT, 2},
    {ANIM_HEADER, MFL_EL_TEXT, 3},       {ANIM_HEADER, MFL_EL_TEXT, 4},       {ANIM_HEADER, MFL_EL_TEXT, 5},
    {ANIM_HEADER, MFL_EL_BOX, 0},        {ANIM_HEADER, MFL_EL_BOX, 1},        {ANIM_HEADER, MFL_EL_BOX, 2},
    {ANIM_HEADER, MFL_EL_BOX, 3},        {ANIM_HEADER, MFL_EL_BOX, 4},        {ANIM_HEADER, MFL_EL_BOX, 5},
};
const MenuElementDesc kScores[SCORE_ELEMENTS] = {
    {ANIM_SCORES, MFL_EL_TEXT, 10}, {ANIM_SCORES, MFL_EL_TEXT, 11}, {ANIM_SCORES, MFL_EL_TEXT, 12},
    {ANIM_SCORES, MFL_EL_TEXT, 13}, {ANIM_SCORES, MFL_EL_TEXT, 14}, {ANIM_SCORES, MFL_EL_TEXT, 15},
    {ANIM_SCORES, MFL_EL_TEXT, 16}, {ANIM_SCORES, MFL_EL_TEXT, 17}, {ANIM_SCORES, MFL_EL_TEXT, 18},
    {ANIM_SCORES, MFL_EL_TEXT, 19}, {ANIM_SCORES, MFL_EL_TEXT, 20}, {ANIM_SCORES, MFL_EL_TEXT, 21},
    {ANIM_SCORES, MFL_EL_TEXT, 22}, {ANIM_SCORES, MFL_EL_BOX, 0},   {ANIM_SCORES, MFL_EL_BOX, 1},
};
const MenuElementDesc kHeading[HEADING_ELEMENTS] = {
    {ANIM_HEADING, MFL_EL_TEXT_WHITE, 0}, {ANIM_HEADING, MFL_EL_TEXT, 1}, {ANIM_HEADING, MFL_EL_TEXT, 2},
    {ANIM_HEADING, MFL_EL_BOX, 0},        {ANIM_HEADING, MFL_EL_BOX, 1},  {ANIM_HEADING, MFL_EL_BOX, 2},
    {ANIM_HEADING, MFL_EL_BOX, 3},        {ANIM_HEADING, MFL_EL_BOX, 4},  {ANIM_HEADING, MFL_EL_BOX, 5},
};
// Indexed by gameSettings.currentPeriod, 0-3. The ids do not rise with the period, so the table
// cannot become a base plus an offset.
const MsgId kPeriodCaptions[PERIODS] = {0xA0012, 0xA0014, 0xA0011, 0xA0013};
constexpr MsgId SHOOTOUT_LABEL = 0xa0068;
constexpr float TWO_PI = 6.28318530718f;

// The whole state of one pause frame. It is allocated zeroed, so null pointers and zero counts
// mean "not made yet", which the teardown and the early returns of the build rely on. The frame
// owns its flag textures and scroll sprites.
struct PauseFrame {
    UiLayout *layout;
    MenuSpriteList sprites;
    // The storage behind the sprites list, so the list is valid only as long as the frame itself.
    UiSprite *store[FRAME_SPRITES];
    MenuTextSlot slots[FRAME_SLOTS];
    UiGroup *flags[2];
    UiTexRef *flagTex[2];
    // Left, top, width and height of each flag at rest, kept from the build so that flagsWave can
    // work from them on each tick.
    float flagBox[2][4];
    UiGroup *background;
    UiSprite *scroll[MFL_SCROLL_BARS];
    // The part of its box each bar fills, as last shown. It stays when the bar is hidden, so read
    // it through mflPauseScrollBarFraction.
    float scrollFraction[MFL_SCROLL_BARS];
    MflHelpPair help[UI_HELP_SLOTS];
    int32_t helpCount;
    int32_t counter;
    int32_t cycle;
    uint8_t infoAtLast;
};
// Null while no frame is up. The entry points test it themselves or go through sprite() and
// slot(), which then give null.
PauseFrame *s_frame;

UiSprite *sprite(int32_t anim)
{
    // The builds made one sprite per animation, in descriptor order.
    return s_frame ? mflMenuSprite(&s_frame->sprites, anim) : nullptr;
}

MenuTextSlot *slot(int32_t n) { return s_frame ? &s_frame->slots[n] : nullptr; }

// Keeps a score within 0-99, so number() never writes more than two digits into its small buffer.
int32_t capped(int32_t v) { return v > SCORE_CAP ? SCORE_CAP : v < 0 ? 0 : v; }

float headerDepth()
{
    return uiSpriteGetBoxDepth(sprite(ANIM_HEADER), BOX_DEPTH);
}

// ------------------------------------------------------------ flags

// A team's flag from its two kit colours when the emblem page has no
// emblem for it: three upright stripes.
UiTexRef *flagTexture(int32_t side) { return mflPauseFlagTextureFor(side, matchSetup.teamId[side]); }

}  // namespace

// Makes the flag texture of a team under an id fixed per side, so a side has one such texture at a
// time. The result is meant for mflPauseFlagsSet, which takes ownership of it.
UiTexRef *mflPauseFlagTextureFor(int32_t side, int32_t team)
{
    uint32_t id = side ? MFL_FLAG_TEXTURE_AWAY : MFL_FLAG_TEXTURE_HOME;
    if (UiTexRef *old = uiTexFind(id)) {
        // The frame must forget the texture before it is released here, or mflPauseFlagsSet or the
        // teardown would release it a second time.
        if (s_frame && s_frame->flagTex[side] == old)
            s_frame->flagTex[side] = nullptr;
        uiTexRelease(old);
    }
    // The emblem key belongs to the side's own team, so another team gets stripes. A missing
    // emblem or a failed copy also falls through to the stripes.
    if (team == matchSetup.teamId[side])
        if (uint32_t emblem = mflEmblemTexKey(side))
            if (UiTexRef *copy = uiTexDuplicate(emblem, id))
                return copy;
    // Two palette indices packed in one value: the low four bits give the outer stripes, the next
    // four the middle one. 0x52 means colour 2 outside and colour 5 inside.
    int32_t colours = dbTeamColours(team);
    const uint32_t *a = uiKitPaletteColor(colours & 15);
    const uint32_t *b = uiKitPaletteColor((colours >> 4) & 15);
    // A missing palette entry or a zero colour is replaced by a fixed one, a different one for
    // each stripe kind.
    uint32_t ca = a && *a ? *a : 0xff2020c0u, cb = b && *b ? *b : 0xffe0e0e0u;
    static uint32_t pixels[FLAG_TEX * FLAG_TEX];
    // With 32 texels, x * 3 / 32 is 0 for x 0-10, 1 for 11-21 and 2 for 22-31, so the stripes are
    // 11, 11 and 10 texels wide.
    for (int32_t y = 0; y < FLAG_TEX; y++)
        for (int32_t x = 0; x < FLAG_TEX; x++)
            pixels[y * FLAG_TEX + x] = (x * 3 / FLAG_TEX) == 1 ? cb : ca;
    const UiTexSize size = {0, 0, FLAG_TEX, FLAG_TEX};
    return uiTexCreateFromPixels(id, 4, &size, pixels, nullptr);
}

namespace {

// Needs the header sprite, whose boxes give the flag's place and depth. Without the box or the
// group the side simply has no flag, and the other flag functions skip it.
void flagBuild(int32_t side)
{
    float *r = s_frame->flagBox[side];
    if (!uiSpriteGetBoxRect(sprite(ANIM_HEADER), r, uint16_t(side ? BOX_FLAG_AWAY : BOX_FLAG_HOME)))
        return;
    UiGroup *g = mflMenuGroupCreate(GROUP_TEXTURED_COLOURED, uiSpriteGetBoxDepth(sprite(ANIM_HEADER), BOX_FLAG_HOME));
    s_frame->flags[side] = g;
    if (!g)
        return;
    float w = r[2] / float(MFL_FLAG_COLUMNS), h = r[3] / float(MFL_FLAG_ROWS);
    // The quads are added row by row. flagsWave and mflPauseFlagsSet recover row and column from a
    // quad's place in the list, so this order must not change.
    for (int32_t row = 0; row < MFL_FLAG_ROWS; row++)
        for (int32_t col = 0; col < MFL_FLAG_COLUMNS; col++) {
            const float rect[4] = {r[0] + col * w, r[1] + row * h, w, h};
            mflMenuGroupAddQuad(g, rect, nullptr);
        }
    // Comes last, because setting the texture also writes the UVs of the quads just added and
    // makes the group visible.
    mflPauseFlagsSet(side, flagTexture(side));
}

void flagTexturesRelease()
{
    for (UiTexRef *&t : s_frame->flagTex) {
        if (t)
            uiTexRelease(t);
        t = nullptr;
    }
}

// Rebuilds every vertex from the resting box on each tick instead of moving the last ones, so
// errors cannot add up.
void flagsWave()
{
    for (int32_t side = 0; side < 2; side++) {
        UiGroup *g = s_frame->flags[side];
        if (!g || !g->visible)
            continue;
        const float *r = s_frame->flagBox[side];
        float w = r[2] / float(MFL_FLAG_COLUMNS), h = r[3] / float(MFL_FLAG_ROWS);
        int32_t n = 0;
        for (UiQuad *q = g->firstQuad; q; q = q->next, n++) {
            int32_t row = n / MFL_FLAG_COLUMNS, col = n % MFL_FLAG_COLUMNS;
            float left, right;
            mflFlagWave(s_frame->counter, col, &left, &right);
            float y = r[1] + row * h;
            // Corners run top left, top right, bottom left, bottom right, as x, y, 0, 1. The top
            // and bottom of a cell get the same shift, so each row still meets the one below it.
            const float v[16] = {r[0] + col * w,       y + left,  0, 1, r[0] + (col + 1) * w, y + right,     0, 1,
                                 r[0] + col * w,       y + h + left, 0, 1, r[0] + (col + 1) * w, y + h + right, 0, 1};
            // The vertices already hold full coordinates, so the quad's own position has to be
            // zero or it would be added to them.
            const float origin[4] = {0, 0, 0, 0};
            uiQuadSetPos(q, origin);
            uiQuadSetVertices(q, v);
        }
    }
}

// ------------------------------------------------------------ background

void backgroundBuild()
{
    UiGroup *g = mflMenuGroupCreate(GROUP_COLOURED, headerDepth() + float(BACKGROUND_BEHIND));
    s_frame->background = g;
    if (!g)
        return;
    uiGroupSetLayer(g, 0);
    const uint8_t base[4] = {124, 169, 255, 255};
    uint8_t colours[16];
    for (int32_t v = 0; v < 4; v++)
        std::memcpy(colours + 4 * v, base, 4);
    // The pattern is drawn anew for each frame built; all three use the same eight quads over a
    // 512 by 448 area centred on zero.
    int32_t shape = sysRandomBelow(BACKGROUND_SHAPES);
    const float left = -256.0f, top = -224.0f, width = 512.0f, height = 448.0f, n = float(BACKGROUND_QUADS);
    for (int32_t k = 0; k < BACKGROUND_QUADS; k++) {
        float rect[4];
        if (shape == 0) {          // bands across
            // Each band is 448 / 8 = 56 high, so band 3 starts at -224 + 168 = -56.
            rect[0] = left, rect[1] = top + float(k) * height / n, rect[2] = width, rect[3] = height / n;
        } else if (shape == 1) {   // bands upright
            rect[0] = left + float(k) * width / n, rect[1] = top, rect[2] = width / n, rect[3] = height;
        } else {                   // a grid of two rows
            // Cells are 128 by 224: k 0-3 fill the upper row and k 4-7 the lower.
            rect[0] = left + float(k % 4) * width / 4, rect[1] = top + float(k / 4) * height / 2,
            rect[2] = width / 4, rect[3] = height / 2;
        }
        mflMenuGroupAddQuad(g, rect, colours);
    }
}

void backgroundCycle()
{
    UiGroup *g = s_frame->background;
    if (!g)
        return;
    // Wraps at the period of the sine in mflBackgroundColour, so the colours run on without a
    // jump.
    s_frame->cycle = (s_frame->cycle + 1) % CYCLE;
    int32_t k = 0;
    for (UiQuad *q = g->firstQuad; q; q = q->next, k++) {
        uint8_t c[4];
        mflBackgroundColour(s_frame->cycle, k, c);
        uiQuadSetVertexColor(q, 0, c);
        // 32 steps ahead equals the colour of quad k + 1 at its vertex 0, so the shading carries
        // on from quad to quad. Vertices 1 and 3 keep the colour given at the build.
        mflBackgroundColour(s_frame->cycle + 32, k, c);
        uiQuadSetVertexColor(q, 2, c);
    }
}

// ------------------------------------------------------------ scores

void number(MenuTextSlot *s, int32_t v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%d", capped(v));
    mflMenuTextSet(s, buf);
}

// Writes every figure that can change during the match. Fields that do not apply are set to a
// blank rather than skipped, so a refresh also clears old text.
void scoresWrite()
{
    number(slot(SLOT_SCORE_HOME), mflPauseScore(0));
    number(slot(SLOT_SCORE_AWAY), mflPauseScore(1));
    int32_t period = gameSettings.currentPeriod;
    for (int32_t p = 0; p < PERIODS; p++)
        for (int32_t side = 0; side < 2; side++) {
            MenuTextSlot *s = slot(SLOT_PERIOD_SCORES + 2 * p + side);
            // Periods up to the current one show goals and later ones stay blank. In period 1 the
            // first two pairs are filled; in period 4, the shoot-out, all four are.
            if (p <= period)
                number(s, mtTeamStatWord(side, p));
            else
                mflMenuTextSet(s, " ");
        }
    bool shootout = gameSettings.matchType == MFL_GAME_SHOOTOUT || period == 4;
    for (int32_t side = 0; side < 2; side++) {
        MenuTextSlot *s = slot(side ? SLOT_SHOOTOUT_AWAY : SLOT_SHOOTOUT_HOME);
        if (shootout)
            number(s, mtTeamStatWord5(side));
        else
            mflMenuTextSet(s, " ");
        if (mtTieIsSecondLeg())
            number(slot(side ? SLOT_LEG_AWAY : SLOT_LEG_HOME), mtTieFirstLegGoals(side));
        else
            mflMenuTextSet(slot(side ? SLOT_LEG_AWAY : SLOT_LEG_HOME), " ");
    }
    if (shootout && !matchSetup.extraTimeOn)
        mflMenuTextSetMsg(slot(SLOT_SHOOTOUT_LABEL), SHOOTOUT_LABEL);
    else
        mflMenuTextSet(slot(SLOT_SHOOTOUT_LABEL), " ");
    uiSpriteGoToFrame(sprite(ANIM_SCORES), int16_t(mflPauseScoreFrame()));
    // Period 4 lies past the four captions, so it takes entry 0 instead of reading beyond the
    // table.
    mflMenuTextSetMsg(slot(SLOT_PERIOD), kPeriodCaptions[period < PERIODS ? period : 0]);
}

void namesWrite()
{
    for (int32_t side = 0; side < 2; side++) {
        MenuTextSlot *s = slot(side ? SLOT_NAME_AWAY : SLOT_NAME_HOME);
        const char *name = dbTeamName(matchSetup.teamId[side], 0);
        mflMenuTextSet(s, name);
        mflMenuTextSetColor(s, side ? MFL_PAL_AWAY : MFL_PAL_HOME);
    }
    mflMenuTextSet(slot(SLOT_VERSUS), "-");
}

}  // namespace

// ------------------------------------------------------------ pure helpers

void mflFlagWave(int32_t counter, int32_t column, float *left, float *right)
{
    // Each column runs 4 ticks ahead of the one before, and the right edge has the phase of the
    // next column's left edge, as 4 * 2048 is EDGE_LAG. Column 0 has amplitude 0 and stays still.
    // Counter 0 and column 4 give a quarter turn, so left is 2 / 3.
    int32_t phase = (counter + WAVE_LAG * column) * WAVE_STEP;
    float amplitude = std::sqrt(float(column)) / 3.0f;
    *left = amplitude * std::sin(TWO_PI * float(phase % FULL_TURN) / float(FULL_TURN));
    *right = amplitude * std::sin(TWO_PI * float((phase + EDGE_LAG) % FULL_TURN) / float(FULL_TURN));
}

// c stays within -0.5 to 0.5, so red runs from 123 to 254 and green from 169 to 255, both within a
// byte. Each k shifts the wave by a sixteenth of its period.
void mflBackgroundColour(int32_t counter, int32_t k, uint8_t out[4])
{
    float c = 0.5f * std::sin(TWO_PI * float(counter + 32 * k) / float(CYCLE));
    out[0] = uint8_t(189.0f + 131.0f * c);
    out[1] = uint8_t(212.0f + 86.0f * c);
    out[2] = 255;
    out[3] = 255;
}

// The top bit marks added time, whose minutes are stored 14 or so ahead of play. 50 with the bit
// set becomes 36 and counts for period 0, while a plain 50 is period 1.
int32_t mflMinutePeriod(uint8_t minute)
{
    int32_t m = minute & 0x7f;
    if (minute & 0x80)
        m -= 14;
    if (m < 45)
        return 0;
    if (m < 90)
        return 1;
    return m <= 104 ? 2 : 3;
}

// Added time is shown as the minute at which its period ended: with the top bit set, 50 gives 45,
// 100 gives 90 and 110 gives 105. Plain minutes pass unchanged.
int32_t mflMinuteShown(uint8_t minute)
{
    int32_t m = minute & 0x7f;
    if (!(minute & 0x80))
        return m;
    if (m < 60)
        return 45;
    if (m <= 104)
        return 90;
    return m < 120 ? 105 : 120;
}

// The quarter hour of a minute counts added time as its period does (less
// 14), so a minute's slot always lies in the minute's period.
int32_t mflMinuteSlot(uint8_t minute)
{
    int32_t m = minute & 0x7f;
    if (minute & 0x80)
        m -= 14;
    // A marked minute below 14 turns negative and goes to slot 0; the upper clamp keeps late
    // minutes in the last slot. 50 with the bit set gives 36 / 15 = slot 2.
    int32_t s = m < 0 ? 0 : m / 15;
    return s > MT_STAT_SLOTS - 1 ? MT_STAT_SLOTS - 1 : s;
}

// A forced result replaces the goals actually scored with 3-0 for the winner.
int32_t mflPauseScore(int32_t side)
{
    if (matchState.resultForced) {
        int32_t winner = matchState.forcedSide0Wins ? 0 : 1;
        return side == winner ? FORCED_GOALS : 0;
    }
    return mtTeamScore(side, 0);
}

// Picks the score panel's frame: 0 up to period 1 or for a pure shoot-out match, 2 in periods 2
// and 3, then 3 or 1 in period 4 depending on whether extra time is on.
int32_t mflPauseScoreFrame()
{
    int32_t period = gameSettings.currentPeriod;
    if (gameSettings.matchType == MFL_GAME_SHOOTOUT || period <= 1)
        return 0;
    if (period == 4)
        return matchSetup.extraTimeOn ? 3 : 1;
    return 2;
}

// ------------------------------------------------------------ the frame

void mflPauseFrameBuild()
{
    // Building over an existing frame tears the old one down first, so its sprites, groups and
    // textures are not lost.
    if (s_frame)
        mflPauseFrameDestroy();
    uint32_t id = mtNet.isActive() ? 0x1015D : 0x1015F;
    UiLayout *layout = uiLayoutFind(id);
    if (!layout)
        return;
    s_frame = static_cast<PauseFrame *>(memCalloc(1, sizeof(PauseFrame)));
    if (!s_frame)
        return;
    s_frame->layout = layout;
    s_frame->sprites = MenuSpriteList{0, FRAME_SPRITES, s_frame->store};
    // The three builds must run in this order, with n carrying the slots used so far, or the SLOT_
    // numbers would point at the wrong texts.
    int32_t n = mflMenuBuildElements(&s_frame->sprites, s_frame->slots, nullptr, layout, kHeader, HEADER_ELEMENTS);
    n += mflMenuBuildElements(&s_frame->sprites, s_frame->slots + n, nullptr, layout, kScores, SCORE_ELEMENTS);
    mflMenuBuildElements(&s_frame->sprites, s_frame->slots + n, nullptr, layout, kHeading, HEADING_ELEMENTS);
    namesWrite();
    scoresWrite();
    for (int32_t side = 0; side < 2; side++)
        flagBuild(side);
    backgroundBuild();
    // Starts with the heading hidden, as there is no message yet.
    mflPauseHeading(-1, 0);
    uiHelpBarSetDepth(headerDepth() - float(HELP_DEPTH_BEFORE));
}

// Does nothing without a frame, so it can be called twice. The flag groups go before the textures
// their quads use, and the frame's memory goes last.
void mflPauseFrameDestroy()
{
    if (!s_frame)
        return;
    mflPauseScrollBarsDestroy();
    mflMenuSpritesDestroy(&s_frame->sprites);
    for (UiGroup *&g : s_frame->flags) {
        uiGroupDestroy(g);
        g = nullptr;
    }
    flagTexturesRelease();
    uiGroupDestroy(s_frame->background);
    // The bar goes with the frame: the match shows none.
    uiHelpBarDestroy();
    // The build moved the bar's depth to suit this frame, so the default is put back for whoever
    // uses the bar next.
    uiHelpBarSetDefaultDepth();
    memFree(s_frame);
    s_frame = nullptr;
}

// Switches every listed sprite and slot at once. Showing also brings back a heading or panel
// hidden on its own, so set those again afterwards. Scroll bars and help bar are not touched.
void mflPauseFrameShow(int32_t on)
{
    if (!s_frame)
        return;
    for (int32_t i = 0; i < s_frame->sprites.count; i++)
        uiSpriteSetVisible(s_frame->sprites.sprites[i], uint8_t(on != 0));
    for (MenuTextSlot &s : s_frame->slots)
        mflMenuTextShow(&s, on);
    mflPauseFlagsShow(on);
    uiGroupSetVisible(s_frame->background, uint8_t(on != 0));
}

// A negative frame hides the panel; frame 0 turns into 2 when mtTieAwayGoalsDouble says so.
void mflPauseFramePanel(int32_t frame)
{
    UiSprite *s = sprite(ANIM_SCORES);
    if (!s)
        return;
    if (frame < 0) {
        uiSpriteSetVisible(s, 0);
        return;
    }
    if (frame == 0 && mtTieAwayGoalsDouble())
        frame = 2;
    uiSpriteGoToFrame(s, int16_t(frame));
    uiSpriteSetVisible(s, 1);
}

void mflPauseFrameScoreVisible(int32_t on)
{
    uiSpriteSetVisible(sprite(ANIM_SCORES), uint8_t(on && !matchState.resultForced));
}

void mflPauseHeading(int32_t style, MsgId msg)
{
    UiSprite *s = sprite(ANIM_HEADING);
    if (!s)
        return;
    // Styles -1, 3, 4 and 5 go without the team names beside the heading. Style 5 borrows frame 2
    // and styles 3 and 4 frame 0, while 0-2 use the frame of their own number.
    bool markers = !(style == -1 || style == 3 || style == 4 || style == 5);
    int32_t frame = style == 4 ? 0 : style == 5 ? 2 : style < 0 || style == 3 ? 0 : style;
    uiSpriteGoToFrame(s, int16_t(frame));
    // A heading without a text is not shown.
    uiSpriteSetVisible(s, uint8_t(msg != 0));
    mflMenuTextShow(slot(SLOT_HEADING), msg != 0);
    if (msg)
        mflMenuTextSetMsg(slot(SLOT_HEADING), msg);
    for (int32_t side = 0; side < 2; side++) {
        MenuTextSlot *m = slot(side ? SLOT_MARKER_AWAY : SLOT_MARKER_HOME);
        mflMenuTextShow(m, markers && msg != 0);
        if (markers)
            mflMenuTextSet(m, dbTeamName(matchSetup.teamId[side], 0));
    }
}

void mflPauseHelpBar(const MflHelpPair *pairs, int32_t count)
{
    if (!s_frame)
        return;
    if (count > UI_HELP_SLOTS)
        count = UI_HELP_SLOTS;
    UiHelpItemId items[UI_HELP_SLOTS];
    for (int32_t i = 0; i < count; i++) {
        // A copy is kept so that mflPauseHelpBarSet can later find a button and change its text.
        s_frame->help[i] = pairs[i];
        items[i] = {pairs[i].button, int32_t(pairs[i].msg)};
    }
    s_frame->helpCount = count;
    uiHelpBarSetDepth(headerDepth() - float(HELP_DEPTH_BEFORE));
    uiHelpBarSetIds(items, count);
}

void mflPauseHelpBarSet(int32_t button, MsgId msg)
{
    if (!s_frame)
        return;
    for (int32_t i = 0; i < s_frame->helpCount; i++)
        if (s_frame->help[i].button == button) {
            s_frame->help[i].msg = msg;
            uiHelpBarSetOne(button, int32_t(msg));
            return;
        }
    // A new button joins the list while there is room. With the list full, only the bar itself is
    // told.
    if (s_frame->helpCount < UI_HELP_SLOTS)
        s_frame->help[s_frame->helpCount++] = {button, msg};
    uiHelpBarSetOne(button, int32_t(msg));
}

void mflPauseScrollBars(int32_t frame, const float values[MFL_SCROLL_BARS])
{
    if (!s_frame || !values)
        return;
    for (int32_t i = 0; i < MFL_SCROLL_BARS; i++) {
        UiSprite *&bar = s_frame->scroll[i];
        // A value is the share of the list in view; zero, negative values and those above 1 hide
        // the bar.
        bool shown = values[i] > 0.0f && values[i] <= 1.0f;
        if (!shown) {
            uiSpriteSetVisible(bar, 0);
            continue;
        }
        float r[4];
        if (!uiSpriteGetBoxRect(sprite(ANIM_HEADER), r, uint16_t(BOX_SCROLL_FIRST + i)))
            continue;
        s_frame->scrollFraction[i] = values[i];
        // A bar is made only when first shown, then reused until mflPauseScrollBarsDestroy.
        if (!bar) {
            bar = uiSpriteCreate(s_frame->layout);
            uiSpriteSetAnim(bar, ANIM_SCROLL);
            uiSpriteSetLayer(bar, 3);
        }
        uiSpriteGoToFrame(bar, int16_t(frame));
        // The same place as position 1 in mflPauseScrollBarPosition, the lower end of the travel.
        mflMenuSpriteMoveTo(bar, r[0], r[1] + r[3] * (1.0f - values[i]));
        uiSpriteSetVisible(bar, 1);
    }
}

void mflPauseScrollBarPosition(int32_t bar, float position)
{
    if (!s_frame || bar < 0 || bar >= MFL_SCROLL_BARS || !s_frame->scroll[bar])
        return;
    float r[4];
    if (!uiSpriteGetBoxRect(sprite(ANIM_HEADER), r, uint16_t(BOX_SCROLL_FIRST + bar)))
        return;
    float p = position < 0.0f ? 0.0f : position > 1.0f ? 1.0f : position;
    // The bar travels only over the part of the box it does not fill. In a box 200 high with
    // fraction 0.25, position 0.5 puts it 200 * 0.75 * 0.5 = 75 below the top.
    mflMenuSpriteMoveTo(s_frame->scroll[bar], r[0], r[1] + r[3] * (1.0f - s_frame->scrollFraction[bar]) * p);
}

int32_t mflPauseScrollBarShown(int32_t bar)
{
    if (!s_frame || bar < 0 || bar >= MFL_SCROLL_BARS || !s_frame->scroll[bar])
        return 0;
    return s_frame->scroll[bar]->visible ? 1 : 0;
}

float mflPauseScrollBarFraction(int32_t bar)
{
    return mflPauseScrollBarShown(bar) ? s_frame->scrollFraction[bar] : 0.0f;
}

void mflPauseScrollBarsDestroy()
{
    if (!s_frame)
        return;
    for (UiSprite *&bar : s_frame->scroll) {
        uiSpriteDestroy(bar);
        bar = nullptr;
    }
}

void mflPauseFlagsSet(int32_t side, UiTexRef *texture)
{
    // The frame takes the texture; without a frame it goes at once.
    if (!s_frame || side < 0 || side > 1) {
        if (texture)
            uiTexRelease(texture);
        return;
    }
    UiGroup *g = s_frame->flags[side];
    // Setting the texture already held must not release it, so only a different one replaces it.
    // It is stored even when the flag has no group, so the teardown still releases it.
    if (texture && texture != s_frame->flagTex[side]) {
        if (s_frame->flagTex[side])
            uiTexRelease(s_frame->flagTex[side]);
        s_frame->flagTex[side] = texture;
    }
    if (!g)
        return;
    // Null only hides the flag; the held texture stays, and mflPauseFlagsShow can bring it back.
    // mflPauseFlagsClear is the call that gives it up.
    if (!texture) {
        uiGroupSetVisible(g, 0);
        return;
    }
    int32_t n = 0;
    int16_t tw = int16_t(uiTexGetWidth(texture)), th = int16_t(uiTexGetHeight(texture));
    for (UiQuad *q = g->firstQuad; q; q = q->next, n++) {
        int16_t col = int16_t(n % MFL_FLAG_COLUMNS), row = int16_t(n / MFL_FLAG_COLUMNS);
        uiQuadSetTexture(q, texture);
        // Multiplying before dividing spreads the cell starts over the whole texture even when its
        // size is not a multiple of the grid.
        uiQuadSetUvRect(q, int16_t(col * tw / MFL_FLAG_COLUMNS), int16_t(row * th / MFL_FLAG_ROWS),
                        int16_t(tw / MFL_FLAG_COLUMNS), int16_t(th / MFL_FLAG_ROWS));
        uiQuadSetColor(q, mflMenuPalette[MFL_PAL_WHITE]);
    }
    uiGroupSetVisible(g, 1);
}

// Releases the texture as well as hiding the flag. The side then stays hidden, even through
// mflPauseFlagsShow, until mflPauseFlagsSet gives it a new one.
void mflPauseFlagsClear(int32_t side)
{
    if (!s_frame || side < 0 || side > 1)
        return;
    if (s_frame->flagTex[side])
        uiTexRelease(s_frame->flagTex[side]);
    s_frame->flagTex[side] = nullptr;
    uiGroupSetVisible(s_frame->flags[side], 0);
}

void mflPauseFlagsShow(int32_t on)
{
    if (!s_frame)
        return;
    for (int32_t side = 0; side < 2; side++)
        uiGroupSetVisible(s_frame->flags[side], uint8_t(on && s_frame->flagTex[side]));
}

// The frame keeps ownership, so the caller must not release the result or hold it past the next
// change of flag.
UiTexRef *mflPauseFlagTexture(int32_t side)
{
    return s_frame && (side == 0 || side == 1) ? s_frame->flagTex[side] : nullptr;
}

// Advances the animation by one step; the speed of the waves and colours depends on how often it
// is called.
void mflPauseFrameTick()
{
    if (!s_frame)
        return;
    s_frame->counter++;
    flagsWave();
    backgroundCycle();
}

// Rewrites the scores only; names and flags stay as the build or the flag calls left them.
void mflPauseFrameRefresh()
{
    if (!s_frame)
        return;
    scoresWrite();
}

const char *mflPauseFrameSlotText(int32_t n)
{
    return s_frame && n >= 0 && n < FRAME_SLOTS ? mflMenuTextGet(&s_frame->slots[n]) : "";
}

int32_t mflPauseInfoAtLast() { return s_frame ? s_frame->infoAtLast : 0; }

// The mark is only kept here for mflPauseInfoAtLast. It starts at 0 with each new frame, and
// setting it without a frame has no effect.
void mflPauseFrameInfoAtLast(int32_t atLast)
{
    if (s_frame)
        s_frame->infoAtLast = uint8_t(atLast != 0);
}
