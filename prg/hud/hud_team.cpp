// The team panels (HUD slot 22): per screen side the player the team is
// showing now, with his position badge and name, and the team's level bar;
// and the status icons (slot 10): up to four per team at the screen edges.
// Screen side s shows team s XOR ends-swapped, so each panel stays on the
// side its team plays from.
#include <cstring>

#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_local.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_pending.h"
#include "prg/hud/label_set.h"
#include "prg/match/core/aliases.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/motion/actor.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "shell/shell_modes.h"

namespace {

// Drives two HUD elements through step, destroy, show and opacity functions registered with their
// HUD slots. Each step compares the state wanted for a side with the state last applied, and lays
// things out again only when they differ. Setters just store options and flags, which the next
// step of an enabled panel turns into a picture. The build function clears the panel state, so
// options have to be set after it. The icons depend on the panels: a side whose panel is disabled
// or not built gets an icon mask of 0.
enum : int32_t {
    SIDES = 2,
    QUAD_BADGE = 0,
    QUAD_BAR = 1,
    QUAD_NAME = 2,
    PANEL_QUADS = 3,
    LEVELS = 5,
    TEX_CELLS = 0,
    NONE = 255,
    ACTOR_LAST = 22,
    MODE_MATCH = 8,
    ICON_FIRST = 33,
    ICONS = 8,
    LAST_PORT = 7,   // a side's controller byte above this (255 or 8-254) names none
    ICONS_PER_SIDE = 4,
    OPT_STATUS_ICONS = 5,
    // Lies outside the range of derived rows (0 to 7), frames (0 to 6), levels (0 to 4) and icon
    // masks (0 to 15), so the first comparison after a build finds a difference and lays
    // everything out.
    UNSET = -1,
};

const int32_t kAnims[SIDES] = {2, 3};
const int32_t kAnchorBox[SIDES] = {4, 12};
const int32_t kNameBox[SIDES] = {3, 11};
const int32_t kGaugeBox[SIDES] = {2, 10};
// Indexed by side, then level: level 0 uses box 5 on side 0 but box 17 on side 1, where the
// numbers run downwards.
const int32_t kLevelBoxes[SIDES][LEVELS] = {{5, 6, 7, 8, 9}, {17, 16, 15, 14, 13}};
const int32_t kDarkKeys[2] = {0, 17};

// (variant m, bar b, name n) -> frame, sprite shown, bar shown, name and
// badge shown; indexed m x 4 + b x 2 + n.
struct FrameRow {
    int8_t frame, sprite, bar, name;
};
// Row 5 (m 1, b 0, n 1) gives frame 3 with the name but no bar. Rows 0 and 4 share frame 6 and
// differ only in the sprite: row 0 hides it, row 4 shows it empty.
const FrameRow kFrames[8] = {{6, 0, 0, 0}, {2, 1, 0, 1}, {4, 1, 1, 0}, {0, 1, 1, 1},
                             {6, 1, 0, 0}, {3, 1, 0, 1}, {5, 1, 1, 0}, {1, 1, 1, 1}};

// One panel per screen side, not per team; the team field changes when the ends are swapped.
struct TeamPanel {
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    int32_t lastAlpha;
    // Opacity set for the whole slot, 0 to 255, multiplied into the tween's own value at each
    // step.
    int32_t alphaFactor;
    // Set by the slot's show handler. A part appears only when its flag here and the matching
    // option in the next line are both set.
    uint8_t shownName, shownBar, shownVariant;
    uint8_t nameOption, barOption, variant;
    int32_t derived;             // m x 4 + b x 2 + n last applied (-1 none)
    uint8_t training;
    uint32_t enabled;
    // What the name and badge were last placed for; panelStep compares against these three to
    // notice a new player.
    int32_t slot, team, badge;
    int32_t lastFrame, lastLevel;
    int32_t logoIndex;
};
TeamPanel s_panels[SIDES];
int32_t s_panelsBuilt;

UiSprite *sprite(const TeamPanel &p) { return hudSpriteGroupSprite(p.sprites, 0); }
UiQuad *quad(const TeamPanel &p, int32_t i) { return hudAttachedQuad(hudGroupElement(p.elements, 0), i); }

// Only the lowest bit of endsSwapped counts. The mapping is its own inverse, so the same XOR also
// turns a team into its side.
int32_t teamOfSide(int32_t s) { return s ^ (gameSettings.endsSwapped & 1); }

// A quad that does not exist is passed over silently, so callers need no check of their own.
void quadVisible(const TeamPanel &p, int32_t i, int32_t b)
{
    if (UiQuad *q = quad(p, i))
        uiQuadSetVisible(q, uint8_t(b != 0));
}

// The one steered player of the side; of several, the ball owner, then the
// side's nearest player when steered, then the first found.
int32_t playerForSide(int32_t s)
{
    int32_t found[8], n = 0;
    for (const PadSlot &slot : mtPadSlots) {
        int32_t id = slot.actor;
        // The range test has to come first, because it keeps an id such as 255 from indexing
        // motPlayers. Id 0 is never taken as a steered player.
        if (id <= ACTOR_LAST && motPlayers[id].side == s && id != 0)
            found[n++] = id;
    }
    int32_t nearest = mtSideNearestPlayer(s);
    if (n == 1)
        return found[0];
    if (n > 1) {
        for (int32_t i = 0; i < n; i++)
            if (found[i] == matchState.ballOwnerId)
                return found[i];
        for (int32_t i = 0; i < n; i++)
            if (found[i] == nearest)
                return found[i];
        return found[0];
    }
    // Reached only when no pad steers a player of this side. In a penalty phase of a match the
    // kicker then stands for his side, ahead of the nearest player.
    if (sysModeGet(0) == MODE_MATCH && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_PENALTY &&
        matchState.kickerId <= ACTOR_LAST && motPlayers[matchState.kickerId].side == s)
        return matchState.kickerId;
    // The answer can be 255, so a caller has to compare it with ACTOR_LAST before using it as an
    // index.
    return nearest == NONE ? NONE : nearest;
}

void placeName(const TeamPanel &p, int32_t s)
{
    UiQuad *q = quad(p, QUAD_NAME);
    if (!q)
        return;
    hudQuadFitLabel(q, mflNameLabel(p.team, p.slot), sprite(p), kNameBox[s], kAnchorBox[s], 1);
    hudQuadContrastColor(q, p.logoIndex, kDarkKeys, 2);
}

void placeBadge(const TeamPanel &p, int32_t s)
{
    UiQuad *q = quad(p, QUAD_BADGE);
    // In training no badge is placed, and the visibility calls elsewhere keep it hidden as well.
    if (!q || p.training)
        return;
    hudQuadFitBox(q, sprite(p), kAnchorBox[s], kAnchorBox[s], nullptr);
    uiPositionBadgeQuad(q, p.badge);
}

void placeBar(const TeamPanel &p, int32_t s, int32_t level)
{
    UiQuad *q = quad(p, QUAD_BAR);
    // The level picks the row of the texture cell: level 3 gives 66 + 7 x 3 = 87. The level must
    // already be within 0 to 4, since it also indexes the boxes below.
    const int16_t uv[4] = {2, int16_t(66 + 7 * level), 28, 5};
    hudQuadSetTexture(q, hudTexture(TEX_CELLS), uv, nullptr, sprite(p), kLevelBoxes[s][level], kAnchorBox[s]);
}

void layout(TeamPanel &p, int32_t s, int32_t derived)
{
    const FrameRow &r = kFrames[derived];
    UiSprite *sp = sprite(p);
    // The frame goes first because the badge and name are then fitted to boxes of this sprite. The
    // bar is not placed here; panelStep does that when it sees the new frame.
    hudSpriteGoToFrame(sp, r.frame);
    placeBadge(p, s);
    placeName(p, s);
    if (sp)
        uiSpriteSetVisible(sp, uint8_t(r.sprite));
    quadVisible(p, QUAD_BAR, r.bar);
    quadVisible(p, QUAD_NAME, r.name);
    quadVisible(p, QUAD_BADGE, r.name && !p.training);
}

void panelStep(int32_t s)
{
    TeamPanel &p = s_panels[s];
    // A disabled panel stops here, so its tween does not advance and its last picture is not
    // touched.
    if (!(p.enabled & 1))
        return;
    // Both values are on a 255 scale, so a tween at 128 with a factor of 128 gives 64. The sprite
    // group is called only when the product changes.
    int32_t v = hudTweenStep(&p.alpha) * p.alphaFactor / 255;
    if (v != p.lastAlpha) {
        hudSpriteGroupSetAlpha(p.sprites, uint8_t(v));
        p.lastAlpha = v;
    }
    // When hudFlagsBits34 answers non-zero, all three bits below become 0. That selects row 0 and
    // hides the whole panel, without losing the options and flags.
    bool up = !hudFlagsBits34();
    int32_t n = p.nameOption && p.shownName && up;
    int32_t b = p.barOption && p.shownBar && up;
    int32_t m = p.variant && p.shownVariant && up;
    // For example, variant and bar on with the name off give 4 + 2 + 0 = 6, which is frame 5.
    int32_t derived = m * 4 + b * 2 + n;
    bool relaid = derived != p.derived;
    if (relaid) {
        p.derived = derived;
        // On the first step this runs while slot, team and badge are still -1. The player check
        // below places the name and badge again as soon as the side has a player.
        layout(p, s, derived);
    }
    int32_t id = playerForSide(s);
    // With no player for the side the panel goes on showing the previous one.
    if (id <= ACTOR_LAST) {
        const PlayerObject &pl = motPlayers[id];
        int32_t team = teamOfSide(s);
        int32_t badge = uiPositionBadgeOfPosition(pl.outfield);
        // The team is compared too, because swapping ends can bring in a player with the same
        // squad slot and badge from the other team.
        if (pl.squadSlot != p.slot || team != p.team || badge != p.badge) {
            p.slot = pl.squadSlot;
            p.team = team;
            p.badge = badge;
            placeName(p, s);
            placeBadge(p, s);
            quadVisible(p, QUAD_BADGE, kFrames[p.derived].name && !p.training);
        }
    }
    int32_t frame = kFrames[derived].frame;
    int32_t level = matchState.pressMode[teamOfSide(s)];
    // Keeps the index inside the five level boxes: -1 becomes 0 and 7 becomes 4.
    level = level < 0 ? 0 : level >= LEVELS ? LEVELS - 1 : level;
    // A new frame calls for a new placing even at the same level, because the bar is fitted to
    // boxes of the sprite.
    if (level != p.lastLevel || frame != p.lastFrame)
        placeBar(p, s, level);
    quadVisible(p, QUAD_BAR, kFrames[derived].bar);
    if (frame != p.lastFrame) {
        // Without a sprite the rectangle stays zero, and the gauge gets position (0, -3) and width
        // 0.
        float r[4] = {0, 0, 0, 0};
        if (UiSprite *sp = sprite(p))
            uiSpriteGetBoxRect(sp, r, uint16_t(kGaugeBox[s]));
        mflGaugeSetPos(s, r[0], r[1] - 3);
        mflGaugeSetWidth(r[2]);
    }
    // Stored last, since both the bar and the gauge tests above need the previous frame.
    p.lastFrame = frame;
    p.lastLevel = level;
}

void panelsStep()
{
    for (int32_t s = 0; s < SIDES; s++)
        panelStep(s);
}

void panelTeardown(TeamPanel &p)
{
    // The quads hang on the sprite, so their group is destroyed before the sprite group. Clearing
    // the struct afterwards drops both pointers and the enabled bit.
    hudGroupDestroy(p.elements);
    hudSpriteGroupDestroy(p.sprites);
    std::memset(&p, 0, sizeof p);
}

void panelsDestroy()
{
    for (TeamPanel &p : s_panels)
        panelTeardown(p);
    s_panelsBuilt = 0;
}

void panelsShown(int32_t b)
{
    for (TeamPanel &p : s_panels) {
        p.shownName = p.shownVariant = uint8_t(b != 0);
        // The bar stays off in training even when the slot is shown.
        p.shownBar = p.training ? 0 : uint8_t(b != 0);
    }
}

void panelsOpacity(int32_t a)
{
    for (TeamPanel &p : s_panels)
        p.alphaFactor = a;
}

// ---------------------------------------------------------------- status icons

struct IconCell {
    int16_t uv[4];
};
// The first index is the low bit of hudTeamIconSet, the second the number of the order bit. The
// second set has wider cells, 21 against 17.
const IconCell kIconSets[2][ICONS_PER_SIDE] = {
    {{{89, 33, 17, 18}}, {{89, 51, 17, 18}}, {{89, 69, 17, 18}}, {{89, 87, 17, 18}}},
    {{{107, 87, 21, 18}}, {{107, 33, 21, 18}}, {{107, 51, 21, 18}}, {{107, 69, 21, 18}}}};
const float kIconX[SIDES] = {-246.0f, 225.0f};

struct StatusIcons {
    // Both arrays go by place on the screen, 0 to 3 for side 0 and 4 to 7 for side 1, not by order
    // bit. cached holds the mask each side was last laid out for.
    uint8_t shown[ICONS];
    uint8_t present[ICONS];
    int32_t cached[SIDES];
};
StatusIcons s_icons;

void iconVisible(int32_t i)
{
    // An icon needs the user's option, the slot's show flag and an order to display, all at once.
    // Icon i lives in HUD quad 33 + i, so the eight take 33 to 40.
    hudQuadSetVisible(ICON_FIRST + i, hudOptionBit(OPT_STATUS_ICONS) && s_icons.shown[i] && s_icons.present[i]);
}

bool noController(int32_t team) { return gameSettings.sideController[team] > LAST_PORT; }

int32_t iconMask(int32_t s)
{
    int32_t team = teamOfSide(s);
    if (hudFlagsBits34() || !hudTeamPanelEnabled(s))
        return 0;
    uint8_t humans = matchState.controlSides;
    // A controlSides of 1 lets team 0 through whatever its controller byte says, 2 does so for
    // team 1, and 3 for both. With 0 a team needs a controller of its own.
    if (team == 0 && (humans == 0 || humans == 2) && noController(0))
        return 0;
    if (team == 1 && (humans == 0 || humans == 1) && noController(1))
        return 0;
    return matchState.orderBits[team] & 0x0F;
}

void iconsStep()
{
    for (int32_t s = 0; s < SIDES; s++) {
        int32_t mask = iconMask(s);
        if (mask == s_icons.cached[s])
            continue;
        s_icons.cached[s] = mask;
        int32_t set = hudTeamIconSet(teamOfSide(s)) & 1;
        // Set bits are packed without gaps: mask 10 (bits 1 and 3) fills places 0 and 1, at y 183
        // and 167, with cells 1 and 3 of the set.
        int32_t placed = 0;
        for (int32_t k = 0; k < ICONS_PER_SIDE; k++) {
            if (!(mask >> k & 1))
                continue;
            int32_t i = s * ICONS_PER_SIDE + placed;
            const int16_t *uv = kIconSets[set][k].uv;
            hudQuadSetXY(ICON_FIRST + i, kIconX[s], 183.0f - 16.0f * placed);
            hudQuadSetRect(ICON_FIRST + i, 0, 0, uv[2], uv[3]);
            hudQuadSetUvRect(ICON_FIRST + i, uv[0], uv[1], uv[2], uv[3]);
            s_icons.present[i] = 1;
            placed++;
        }
        // Places left over from a longer earlier mask have to be cleared, or their old icons would
        // stay up.
        for (int32_t j = placed; j < ICONS_PER_SIDE; j++)
            s_icons.present[s * ICONS_PER_SIDE + j] = 0;
        for (int32_t j = 0; j < ICONS_PER_SIDE; j++)
            iconVisible(s * ICONS_PER_SIDE + j);
    }
}

void iconsFree()
{
    for (int32_t i = 0; i < ICONS; i++)
        hudQuadDestroy(ICON_FIRST + i);
    std::memset(&s_icons, 0, sizeof s_icons);
}

void iconsOpacity(int32_t a)
{
    for (int32_t i = 0; i < ICONS; i++)
        hudQuadSetAlpha(ICON_FIRST + i, uint8_t(a));
}

}  // namespace

// ---------------------------------------------------------------- team panels

void hudTeamPanelsBuild()
{
    for (int32_t s = 0; s < SIDES; s++) {
        TeamPanel &p = s_panels[s];
        // This wipes the old group pointers without freeing them, so a rebuild has to come after
        // panelsDestroy.
        std::memset(&p, 0, sizeof p);
        p.alphaFactor = 255;
        p.enabled = 1;
        p.logoIndex = mflLogoIndex();
        p.sprites = hudSpriteGroupCreate(hudLayoutId(), &kAnims[s], 1);
        p.elements = hudGroupCreate(1);
        hudGroupSetElement(p.elements, 0, hudAttachQuadGroup(sprite(p), kAnchorBox[s], PANEL_QUADS));
        if (UiSprite *sp = sprite(p)) {
            // Hidden until the first step has chosen a frame, so an unplaced panel is never drawn.
            uiSpriteSetVisible(sp, 0);
            uiSpriteSetAlpha(sp, 255);
        }
        // Value and target start equal, so the panel does not fade in after a build.
        p.alpha.value = p.alpha.target = 255;
        p.lastAlpha = 255;
        p.derived = UNSET;
        p.lastFrame = p.lastLevel = UNSET;
        p.slot = p.team = p.badge = UNSET;
    }
    // Disabling side 1 here also empties its status icons, through hudTeamPanelEnabled.
    if (hudChallengeTraining())
        s_panels[1].enabled &= ~1u;
    s_panelsBuilt = 1;
    hudRegisterSlot(HUD_SLOT_TEAM_PANELS, panelsStep, panelsDestroy);
    hudSetSlotHandlers(HUD_SLOT_TEAM_PANELS, panelsShown, panelsOpacity);
}

void hudTeamPanelsSetNameOption(int32_t b)
{
    for (TeamPanel &p : s_panels)
        p.nameOption = uint8_t(b != 0);
}

void hudTeamPanelsSetBarOption(int32_t b)
{
    for (TeamPanel &p : s_panels)
        p.barOption = uint8_t(b != 0);
}

void hudTeamPanelsTrainingOn()
{
    for (TeamPanel &p : s_panels) {
        p.training = 1;
        p.barOption = 0;
    }
}

void hudTeamPanelsTrainingOff()
{
    for (TeamPanel &p : s_panels) {
        p.training = 0;
        // The bar setting is read back from the HUD option, not from what it was before training
        // began.
        p.barOption = uint8_t(hudOptionBit(HUD_OPT_TEAM_BARS));
    }
}

void hudTeamPanelsVariantOff()
{
    for (TeamPanel &p : s_panels)
        p.variant = 0;
}

void hudTeamPanelSetVariant(int32_t side, int32_t b) { s_panels[side & 1].variant = uint8_t(b != 0); }

void hudTeamPanelSetEnabled(int32_t side, int32_t b)
{
    TeamPanel &p = s_panels[side & 1];
    p.enabled = b ? p.enabled | 1u : p.enabled & ~1u;
}

int32_t hudTeamPanelEnabled(int32_t side) { return s_panelsBuilt && (s_panels[side & 1].enabled & 1); }

int32_t hudTeamPanelShown(int32_t side)
{
    const TeamPanel &p = s_panels[side & 1];
    // derived is -1 until the first step, so it is tested before it indexes kFrames.
    return hudTeamPanelEnabled(side) && p.derived >= 0 && kFrames[p.derived].sprite;
}
int32_t hudTeamPanelNameOption() { return s_panelsBuilt ? s_panels[0].nameOption : 0; }
int32_t hudTeamPanelBarOption() { return s_panelsBuilt ? s_panels[0].barOption : 0; }
int32_t hudTeamPanelFrame(int32_t side) { return s_panels[side & 1].lastFrame; }
int32_t hudTeamPanelTeam(int32_t side) { return s_panels[side & 1].team; }
int32_t hudTeamPanelSlot(int32_t side) { return s_panels[side & 1].slot; }
UiQuad *hudTeamPanelQuad(int32_t side, int32_t i) { return quad(s_panels[side & 1], i); }

// ---------------------------------------------------------------- status icons

void hudStatusIconsBuild()
{
    // No quads are made in boot mode, which is why hudStatusIconsSetShown leaves early under the
    // same condition.
    if (hudBootMode())
        return;
    std::memset(&s_icons, 0, sizeof s_icons);
    for (int32_t i = 0; i < ICONS; i++) {
        hudQuadCreate(ICON_FIRST + i, 0, 0, 16, 16, hudQuadList(), hudTexture(TEX_CELLS));
        hudQuadSetVisible(ICON_FIRST + i, 0);
        s_icons.shown[i] = 1;
    }
    s_icons.cached[0] = s_icons.cached[1] = UNSET;
    hudRegisterSlot(HUD_SLOT_STATUS_ICONS, iconsStep, iconsFree);
    hudSetSlotHandlers(HUD_SLOT_STATUS_ICONS, hudStatusIconsSetShown, iconsOpacity);
}

void hudStatusIconsSetShown(int32_t b)
{
    if (hudBootMode())
        return;
    for (int32_t i = 0; i < ICONS; i++) {
        s_icons.shown[i] = uint8_t(b != 0);
        iconVisible(i);
    }
    // Forgetting the masks makes the next step place both sides' icons again, even if the orders
    // have not changed.
    s_icons.cached[0] = s_icons.cached[1] = UNSET;
}

int32_t hudStatusIconPresent(int32_t i) { return i >= 0 && i < ICONS ? s_icons.present[i] : 0; }
