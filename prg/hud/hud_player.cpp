// The overlays that show one player: the profile plate (HUD slot 8: team
// emblem, position badge, shirt number, name, height, age, card and injury
// marks), the player panel (slot 7: badge and name, or a caption for the
// non-player actor) and the player banner (slot 2: a name and a number in
// a message format).  The plate is built once and shown or hidden; the
// panel and the banner are built when shown and torn down when hidden.
#include <cstdio>
#include <cstring>

#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_labels.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_pending.h"
#include "prg/hud/label_set.h"
#include "prg/match/core/records.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/text/txt_object.h"

namespace {

// PLATE_ANCHOR is the box against which every plate quad is placed, and PLATE_QUADS must cover the
// highest quad index used, 11. BLINK_BIT is a bit position in the match frame counter, not a mask.
enum : int32_t {
    PLATE_ANIM = 6,
    PLATE_ANCHOR = 34,
    PLATE_QUADS = 12,
    TEAM_KIND = 1,
    CAPTION_LANGUAGE = 5,
    SQUAD = 32,
    BLINK_BIT = 4,
    LEFT_SHIFT = -70,
    MARK_TEXTURE = 0,
};
// Two separate words use these bits, so the repeated values do not clash: REBUILD and BUILT live
// in Plate::flags, the rest in Plate::display. Testing a bit against the wrong word compiles but
// reads something else, since REBUILD and SHOWN are both bit 0.
enum : uint32_t {
    REBUILD = 1u << 0,
    BUILT = 1u << 1,
    SHOWN = 1u << 0,
    SHOWN_CHANGED = 1u << 1,
    CARD_BLINK = 1u << 2,
    INJURY_BLINK = 1u << 3,
    LEFT_VARIANT = 1u << 4,
};

const int32_t kPlateKeys[10] = {0, 3, 4, 5, 6, 7, 8, 13, 14, 17};
const int32_t kPanelKeys[4] = {0, 13, 14, 17};
// Mark cells of HUD texture 0: 0 empty, 1 and 2 the card marks, 3 and 4
// the injury marks.
const int16_t kMarkCells[5][4] = {{0, 0, 0, 0}, {76, 33, 10, 15}, {65, 33, 10, 15}, {17, 33, 15, 15}, {1, 33, 15, 15}};
// Indexed by the stored injury value, which hudProfilePlateShow limits to 0..2; 0 maps to the
// empty cell.
const uint8_t kInjuryCell[3] = {0, 3, 4};
// The row is the card state worked out in hudProfilePlateShow: 0 to 2 cautions, or 3 for a player
// sent off. The two columns are the cells for quads 10 and 11, so two cautions give cell 1 twice
// and a sending-off gives cell 2 once.
const uint8_t kCardMarks[4][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}};

// ---------------------------------------------------------------- profile plate

struct Plate {
    // Owned by the plate: hudProfilePlateBuild creates both groups and plateDestroy releases them.
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    // Sprite position as read at build time. plateStep starts from it at each rebuild, so the left
    // shift never adds up.
    float saved[4];
    int32_t logoIndex;
    int32_t slot, team;
    int32_t height, age;
    int32_t badge;
    int32_t injury;
    uint8_t cards[2];
    // Content state: REBUILD asks plateStep to refill the plate, BUILT records that it has been
    // filled at least once.
    uint32_t flags;
    // Visibility, blink and variant requests, written by the public setters and acted on by
    // plateStep.
    uint32_t display;
};
Plate s_plate;

UiSprite *plateSprite() { return hudSpriteGroupSprite(s_plate.sprites, 0); }
UiSpriteAttach *plateGroup() { return hudGroupElement(s_plate.elements, 0); }
// Quads 0 to 11 in order: emblem, badge, shirt number, name, two for the age, three for the
// height, injury mark, two card marks.
UiQuad *plateQuad(int32_t i) { return hudAttachedQuad(plateGroup(), i); }

// Picks between two message ids by the current language, asked anew at each call.
uint32_t captionId(uint32_t lang5, uint32_t other) { return uiLanguageGet() == CAPTION_LANGUAGE ? lang5 : other; }
const char *caption2(const char *) { return uiMsgGetText(MsgId(captionId(0xB0020, 0xB002D))); }
const char *caption3(const char *) { return uiMsgGetText(MsgId(captionId(0xB0021, 0xB002C))); }
// Each row holds the group element to fill, the function that supplies its text, and the sprite's
// text slot. The first has no function because plateStep writes the team name into it at each
// rebuild.
const HudTextFill kPlateTexts[3] = {{1, nullptr, 13}, {2, caption2, 14}, {3, caption3, 15}};

// Cell 0 still gets a texture but is then hidden, so an absent mark needs no separate path in the
// callers.
void markCell(UiQuad *q, int32_t cell, int32_t box)
{
    if (!q)
        return;
    hudQuadSetTexture(q, hudTexture(MARK_TEXTURE), kMarkCells[cell], nullptr, plateSprite(), box, PLATE_ANCHOR);
    uiQuadSetVisible(q, uint8_t(cell != 0));
}

void contrast(UiQuad *q) { hudQuadContrastColor(q, s_plate.logoIndex, kPlateKeys, 10); }

// The plate's nine quad callbacks, relative to box 34.
void plateQuads()
{
    UiSprite *sp = plateSprite();
    hudQuadSetTeamTexture(plateQuad(0), s_plate.team, TEAM_KIND, sp, PLATE_ANCHOR, PLATE_ANCHOR);
    if (UiQuad *q = plateQuad(1)) {
        hudQuadFitBox(q, sp, 38, PLATE_ANCHOR, nullptr);
        uiPositionBadgeQuad(q, s_plate.badge);
    }
    hudQuadFitLabel(plateQuad(2), mflNumberLabel(s_plate.team, s_plate.slot), sp, 30, PLATE_ANCHOR, 1);
    contrast(plateQuad(2));
    hudQuadFitLabel(plateQuad(3), mflNameLabel(s_plate.team, s_plate.slot), sp, 31, PLATE_ANCHOR, 0);
    contrast(plateQuad(3));
    // Digit quads are passed as an array, two for the age and three for the height, and the count
    // given to hudQuadsShowNumber must match the array's length.
    UiQuad *age[2] = {plateQuad(4), plateQuad(5)};
    hudQuadsShowNumber(age, s_plate.age, 2, 0, sp, 33, PLATE_ANCHOR);
    UiQuad *height[3] = {plateQuad(6), plateQuad(7), plateQuad(8)};
    hudQuadsShowNumber(height, s_plate.height, 3, 0, sp, 32, PLATE_ANCHOR);
    // The digits of both numbers are recoloured after they have been filled, as the number and
    // name labels are above.
    for (int32_t i = 4; i <= 8; i++)
        contrast(plateQuad(i));
    // The injury value indexes a three-entry table with no check here; the range is guaranteed by
    // hudProfilePlateShow, or by the zeroed state before it.
    markCell(plateQuad(9), kInjuryCell[s_plate.injury], 35);
    markCell(plateQuad(10), s_plate.cards[0], 36);
    markCell(plateQuad(11), s_plate.cards[1], 37);
}

void plateShownApply(uint8_t b)
{
    hudOverlaySetVisible(s_plate.sprites, s_plate.elements, b);
    if (UiQuad *q = plateQuad(0))
        uiQuadSetVisible(q, b);
}

// Carries out the requests in a fixed order: refill the content, apply a visibility change, then
// blink, fade and set the depth. The public setters only record state, so their effect appears
// when this next runs.
void plateStep()
{
    UiSprite *sp = plateSprite();
    if (s_plate.flags & REBUILD) {
        // The shift is applied to a copy of the saved position: with a saved x of 100 the left
        // variant always lands on 30, and the normal one on 100 again.
        float pos[4];
        std::memcpy(pos, s_plate.saved, sizeof pos);
        if (s_plate.display & LEFT_VARIANT)
            pos[0] += float(LEFT_SHIFT);
        if (sp)
            uiSpriteSetPos(sp, pos);
        plateQuads();
        hudElementTextSet(hudGroupElement(s_plate.elements, 1), hudSideTeamName(s_plate.team));
        s_plate.flags = (s_plate.flags & ~REBUILD) | BUILT;
    }
    // A visibility change waits until the plate has been filled once. SHOWN_CHANGED stays set
    // until then, so a request made before the first player is chosen is kept and not lost.
    if ((s_plate.display & SHOWN_CHANGED) && (s_plate.flags & BUILT)) {
        plateShownApply(uint8_t((s_plate.display & SHOWN) != 0));
        s_plate.display &= ~SHOWN_CHANGED;
    }
    bool shown = (s_plate.display & SHOWN) != 0;
    if (shown) {
        // Bit 4 of the frame counter flips every 16 counts: frames 0 to 15 are dark, 16 to 31 lit.
        // Both marks use the same bit and so blink in step.
        bool lit = (gameSettings.matchFrame >> BLINK_BIT) & 1;
        // With two card marks the second one blinks and the first stays steady; with one mark,
        // quad 10 blinks.
        if ((s_plate.display & CARD_BLINK) && s_plate.cards[0] != 0)
            if (UiQuad *q = plateQuad(s_plate.cards[1] ? 11 : 10))
                uiQuadSetVisible(q, uint8_t(lit));
        // The injury mark's visibility is set on each shown frame, so when the blink is switched
        // off during a dark phase the mark comes back on the next step.
        if (UiQuad *q = plateQuad(9)) {
            if (s_plate.display & INJURY_BLINK)
                uiQuadSetVisible(q, uint8_t(lit && s_plate.injury != 0));
            else
                uiQuadSetVisible(q, uint8_t(s_plate.injury != 0));
        }
        hudSettleStart();
    }
    // The fade is stepped outside the shown test, so it also advances while the plate is hidden.
    if (hudTweenActive(&s_plate.alpha))
        hudOverlaySetAlpha(s_plate.sprites, s_plate.elements, uint8_t(hudTweenStep(&s_plate.alpha)));
    if (shown && sp)
        uiSpriteSetDepth(sp, hudSpriteDepth());
}

// Zeroing the state after the release also clears BUILT and pending requests, so nothing refers to
// the freed groups.
void plateDestroy()
{
    hudGroupDestroy(s_plate.elements);
    hudSpriteGroupDestroy(s_plate.sprites);
    std::memset(&s_plate, 0, sizeof s_plate);
}

// Slot handler that acts on a hide alone. A nonzero value changes nothing: the plate comes back
// through hudProfilePlateShow or hudProfilePlateSetShown.
void plateShown(int32_t b)
{
    if (b == 0)
        s_plate.display = (s_plate.display & ~SHOWN) | SHOWN_CHANGED;
}

void plateOpacity(int32_t a)
{
    hudTweenSetTarget(&s_plate.alpha, a);
    hudTweenSetSteps(&s_plate.alpha, 0);
}

// ---------------------------------------------------------------- player panel

enum : int32_t { PANEL_ANIM = 7, PANEL_ANCHOR = 40, PANEL_NAME_BOX = 39, CAPTION_LABEL = 1 };

// A negative slot stands for the non-player actor, and a negative badge for no badge; panelBuild
// tests both.
struct Panel {
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    // Scales the fade out of 255: at a factor of 255 a tween value of 128 stays 128. panelBuild
    // resets it to full.
    int32_t alphaFactor;
    int32_t built;
    int32_t slot, team, badge;
    int32_t logoIndex;
};
Panel s_panel;

UiSprite *panelSprite() { return hudSpriteGroupSprite(s_panel.sprites, 0); }
UiSpriteAttach *panelGroup() { return hudGroupElement(s_panel.elements, 0); }

// Releases the sprites and elements but keeps the player, badge and logo index, which panelBuild
// still needs when hudPlayerPanelShow tears down an old panel first. It also runs with nothing
// built, in which case both pointers passed on are null.
void panelTeardown()
{
    hudGroupDestroy(s_panel.elements);
    hudSpriteGroupDestroy(s_panel.sprites);
    s_panel.elements = nullptr;
    s_panel.sprites = nullptr;
    s_panel.built = 0;
}

// Builds from the slot, team and badge already in s_panel, so the caller must fill those first and
// tear down any earlier panel; otherwise the old group pointers would be overwritten and lost.
void panelBuild()
{
    s_panel.alphaFactor = 255;
    const int32_t anim = PANEL_ANIM;
    s_panel.sprites = hudSpriteGroupCreate(hudLayoutId(), &anim, 1);
    s_panel.elements = hudGroupCreate(1);
    UiSprite *sp = panelSprite();
    hudGroupSetElement(s_panel.elements, 0, hudAttachQuadGroup(sp, PANEL_ANCHOR, 2));
    UiQuad *badge = hudAttachedQuad(panelGroup(), 0), *name = hudAttachedQuad(panelGroup(), 1);
    if (badge) {
        hudQuadFitBox(badge, sp, PANEL_ANCHOR, PANEL_ANCHOR, nullptr);
        // The sign test comes first so that -1 never reaches uiPositionBadgeQuad. The badge is
        // hidden both when there is none and when that call reports failure.
        if (s_panel.badge < 0 || !uiPositionBadgeQuad(badge, s_panel.badge))
            uiQuadSetVisible(badge, 0);
    }
    if (s_panel.slot < 0) {
        // The caption is given the width and height of the name box as an explicit size, while a
        // player's name goes through the ordinary label fit.
        float r[4];
        hudBoxRect(r, sp, PANEL_NAME_BOX, PANEL_ANCHOR, nullptr);
        const float size[2] = {r[2], r[3]};
        hudQuadFitLabelSized(name, hudCaptionLabelB(), sp, PANEL_NAME_BOX, PANEL_ANCHOR, 1, size);
    } else {
        hudQuadFitLabel(name, mflNameLabel(s_panel.team, s_panel.slot), sp, PANEL_NAME_BOX, PANEL_ANCHOR, 1);
    }
    hudQuadContrastColor(name, s_panel.logoIndex, kPanelKeys, 4);
    if (sp)
        uiSpriteSetVisible(sp, 1);
    if (UiSpriteAttach *g = panelGroup())
        uiGroupSetVisible(static_cast<UiGroup *>(g->object), 1);
    hudTweenSetTarget(&s_panel.alpha, 255);
    hudTweenSetSteps(&s_panel.alpha, 0);
    s_panel.built = 1;
}

void panelStep()
{
    // The built test comes first because the sprite does not exist between a teardown and the next
    // show.
    if (s_panel.built && hudTweenActive(&s_panel.alpha))
        if (UiSprite *sp = panelSprite())
            uiSpriteSetAlpha(sp, uint8_t(hudTweenStep(&s_panel.alpha) * s_panel.alphaFactor / 255));
}

void panelDestroy()
{
    panelTeardown();
    std::memset(&s_panel, 0, sizeof s_panel);
}

// Slot handler: a hide tears the panel down, and a nonzero value is ignored, since building needs
// an actor from hudPlayerPanelShow.
void panelShown(int32_t b)
{
    if (b == 0)
        panelTeardown();
}

// ---------------------------------------------------------------- player banner

enum : int32_t { BANNER_ANIM = 11, BANNER_ANCHOR = 83, BANNER_NUMBER_MAX = 199 };
// PENDING tells bannerStep to look at the word; the other bits are state that stays after it has
// been handled. A later post of the number alone therefore still finds the shown and player bits.
enum : uint32_t { REQ_PENDING = 1u << 0, REQ_SHOWN = 1u << 1, REQ_PLAYER = 1u << 2, REQ_NUMBER = 1u << 3 };

struct PlayerBanner {
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    int32_t logoIndex;
    int32_t built;
    uint32_t request;
    int32_t slot, team;
    int32_t number;
};
PlayerBanner s_banner;

const char *bannerCaption(const char *) { return uiMsgGetText(MsgId(0xB0016)); }
// Same row layout as kPlateTexts: element 1 is the fixed caption, element 2 the number, whose text
// bannerNumberText writes.
const HudTextFill kBannerTexts[2] = {{1, bannerCaption, 18}, {2, nullptr, 19}};

UiSprite *bannerSprite() { return hudSpriteGroupSprite(s_banner.sprites, 0); }
UiSpriteAttach *bannerGroup() { return hudGroupElement(s_banner.elements, 0); }

// The request word is left alone here, as bannerStep calls this while it is still working through
// it.
void bannerTeardown()
{
    hudGroupDestroy(s_banner.elements);
    hudSpriteGroupDestroy(s_banner.sprites);
    s_banner.elements = nullptr;
    s_banner.sprites = nullptr;
    s_banner.built = 0;
}

// Ends with just the caption visible. The name quad and the number text are settled straight
// afterwards by bannerStep from the request bits.
void bannerBuild()
{
    const int32_t anim = BANNER_ANIM;
    s_banner.sprites = hudSpriteGroupCreate(hudLayoutId(), &anim, 1);
    s_banner.elements = hudGroupCreate(3);
    UiSprite *sp = bannerSprite();
    hudFillTexts(s_banner.elements, sp, kBannerTexts, 2);
    for (int32_t k = 1; k <= 2; k++) {
        hudElementTextSetVisible(hudGroupElement(s_banner.elements, k), 0);
        hudElementTextSetAlpha(hudGroupElement(s_banner.elements, k), uint8_t(s_banner.alpha.value));
    }
    // Element 0 holds the single name quad; elements 1 and 2 are the texts filled above.
    hudGroupSetElement(s_banner.elements, 0, hudAttachQuadGroup(sp, BANNER_ANCHOR, 1));
    if (sp)
        uiSpriteSetVisible(sp, 1);
    hudElementTextSetVisible(hudGroupElement(s_banner.elements, 1), 1);
    hudElementTextSetVisible(hudGroupElement(s_banner.elements, 2), 0);
    hudTweenSetTarget(&s_banner.alpha, 255);
    hudTweenSetSteps(&s_banner.alpha, 0);
    s_banner.built = 1;
}

// The number in the message format of text slot 19 (the format comes from
// a message file: only its own number conversion is used).
void bannerNumberText()
{
    UiSprite *sp = bannerSprite();
    // Both the missing sprite and a slot without a text give a negative id, and then the plain
    // "%d" format is used: 27 reads "27".
    int32_t msg = sp ? uiSpriteGetSlotTextId(sp, 19) : -1;
    const char *format = msg >= 0 ? uiMsgGetText(MsgId(msg)) : nullptr;
    char buf[96];
    hudFormatNumber(buf, sizeof buf, format ? format : "%d", s_banner.number);
    hudElementTextSet(hudGroupElement(s_banner.elements, 2), buf);
    hudElementTextSetVisible(hudGroupElement(s_banner.elements, 2), 1);
}

// Brings the banner into line with the last request, then advances the fade. Building comes before
// the player and number because both need the sprite and its elements to exist.
void bannerStep()
{
    if (s_banner.request & REQ_PENDING) {
        bool shown = (s_banner.request & REQ_SHOWN) != 0;
        if (shown && !s_banner.built) {
            bannerBuild();
        } else if (!shown && s_banner.built) {
            bannerTeardown();
            // Hiding drops the player and number, so a later show does not bring back the old
            // ones.
            s_banner.request &= ~(REQ_PLAYER | REQ_NUMBER);
        }
        if (s_banner.built) {
            UiSpriteAttach *g = bannerGroup();
            UiQuad *q = hudAttachedQuad(g, 0);
            bool player = (s_banner.request & REQ_PLAYER) != 0;
            if (player)
                hudQuadFitLabel(q, mflNameLabel(s_banner.team, s_banner.slot), bannerSprite(), BANNER_ANCHOR,
                                BANNER_ANCHOR, 1);
            // Without a player the quad and its group are both hidden, leaving the caption and, if
            // requested, the number.
            if (q)
                uiQuadSetVisible(q, uint8_t(player));
            if (g)
                uiGroupSetVisible(static_cast<UiGroup *>(g->object), uint8_t(player));
            if (s_banner.request & REQ_NUMBER)
                bannerNumberText();
            else
                hudElementTextSetVisible(hudGroupElement(s_banner.elements, 2), 0);
        }
        s_banner.request &= ~REQ_PENDING;
    }
    // The fade runs whether or not a request was pending, because it spreads over later frames.
    if (hudTweenActive(&s_banner.alpha)) {
        uint8_t a = uint8_t(hudTweenStep(&s_banner.alpha));
        hudSpriteGroupSetAlpha(s_banner.sprites, a);
        for (int32_t k = 1; k <= 2; k++)
            hudElementTextSetAlpha(hudGroupElement(s_banner.elements, k), a);
    }
}

void bannerDestroy()
{
    bannerTeardown();
    std::memset(&s_banner, 0, sizeof s_banner);
}

void bannerShown(int32_t b)
{
    if (b == 0)
        bannerTeardown();
}

}  // namespace

// ---------------------------------------------------------------- profile plate

void hudProfilePlateBuild()
{
    // Clears the state without releasing anything, so a plate built earlier must have gone through
    // plateDestroy first.
    std::memset(&s_plate, 0, sizeof s_plate);
    s_plate.logoIndex = mflLogoIndex();
    const int32_t anim = PLATE_ANIM;
    s_plate.sprites = hudSpriteGroupCreate(hudLayoutId(), &anim, 1);
    s_plate.elements = hudGroupCreate(4);
    UiSprite *sp = plateSprite();
    if (sp)
        uiSpriteGetPos(sp, s_plate.saved);
    hudGroupSetElement(s_plate.elements, 0, hudAttachQuadGroup(sp, PLATE_ANCHOR, PLATE_QUADS));
    hudFillTexts(s_plate.elements, sp, kPlateTexts, 3);
    // The texts start hidden and fully transparent: nothing of them shows until a player is chosen
    // and plateStep applies the visibility.
    for (int32_t k = 1; k <= 3; k++) {
        hudElementTextSetVisible(hudGroupElement(s_plate.elements, k), 0);
        hudElementTextSetAlpha(hudGroupElement(s_plate.elements, k), 0);
    }
    hudRegisterSlot(HUD_SLOT_PROFILE_PLATE, plateStep, plateDestroy);
    hudSetSlotHandlers(HUD_SLOT_PROFILE_PLATE, plateShown, plateOpacity);
}

// Copies all it needs from the player's record now and leaves the drawing to plateStep. If the
// actor cannot be selected, the plate keeps its former content and visibility.
void hudProfilePlateShow(uint32_t player, int32_t variant)
{
    if (!hudSelectActor(int32_t(player)))
        return;
    // The hudSelected calls read the selection made by hudSelectActor just above, so they must
    // follow it. The mask and remainder fold the values for the record lookup: slot 35 becomes 3.
    s_plate.team = hudSelectedTeam() & 1;
    s_plate.slot = hudSelectedSlot() % SQUAD;
    const MatchPlayerRecord &rec = mtPlayerRecords[s_plate.team][s_plate.slot];
    // Height and age are packed in one word: bits 26 to 31 hold the height above 148, bits 21 to
    // 25 the age above 15. A height field of 35 gives 183; the ranges are 148 to 211 and 15 to 46.
    s_plate.height = 148 + int32_t(rec.heightCode >> 26 & 63);
    s_plate.age = 15 + int32_t(rec.heightCode >> 21 & 31);
    s_plate.badge = uiPositionBadgeOfPosition(hudSelectedRole());
    int32_t injury = mtInjuryClass(&rec);
    // Anything outside 0..2 becomes 0, as does a player out of action, which keeps the index into
    // kInjuryCell valid and shows no mark.
    s_plate.injury = rec.outOfAction || injury < 0 || injury > 2 ? 0 : injury;
    // A sending-off takes precedence over the caution count, and a count above 2 shows no card,
    // which keeps the row within kCardMarks.
    int32_t card = rec.sentOff ? 3 : rec.cautions <= 2 ? rec.cautions : 0;
    s_plate.cards[0] = kCardMarks[card][0];
    s_plate.cards[1] = kCardMarks[card][1];
    s_plate.flags |= REBUILD;
    // The whole word is replaced, so both blink bits and the previous variant are cleared.
    // Blinking has to be requested after this call.
    s_plate.display = SHOWN | SHOWN_CHANGED | (variant == 1 ? uint32_t(LEFT_VARIANT) : 0u);
    hudTweenSetTarget(&s_plate.alpha, 255);
    hudTweenSetSteps(&s_plate.alpha, 1);
}

// In challenge training a request to show is turned into a hide. The changed bit is set either
// way, so plateStep reapplies the state.
void hudProfilePlateSetShown(int32_t b)
{
    bool on = b && !hudChallengeTraining();
    s_plate.display = (on ? s_plate.display | SHOWN : s_plate.display & ~SHOWN) | SHOWN_CHANGED;
}

void hudProfilePlateSetBlinkA(int32_t b)
{
    s_plate.display = b ? s_plate.display | CARD_BLINK : s_plate.display & ~CARD_BLINK;
}

void hudProfilePlateSetBlinkB(int32_t b)
{
    s_plate.display = b ? s_plate.display | INJURY_BLINK : s_plate.display & ~INJURY_BLINK;
}

// Reports the requested state, which can be ahead of the screen until plateStep runs.
int32_t hudProfilePlateShown() { return (s_plate.display & SHOWN) != 0; }
UiSprite *hudProfilePlateSprite() { return plateSprite(); }
UiQuad *hudProfilePlateQuad(int32_t i) { return plateQuad(i); }

// ---------------------------------------------------------------- player panel

void hudPlayerPanelBuild()
{
    std::memset(&s_panel, 0, sizeof s_panel);
    s_panel.logoIndex = mflLogoIndex();
    hudRegisterSlot(HUD_SLOT_PLAYER_PANEL, panelStep, panelDestroy);
    hudSetSlotHandlers(HUD_SLOT_PLAYER_PANEL, panelShown, nullptr);
}

void hudPlayerPanelShow(uint32_t actor)
{
    // An actor that cannot be selected removes a panel already on screen, unlike the plate, which
    // keeps its old content.
    if (!hudSelectActor(int32_t(actor))) {
        panelTeardown();
        return;
    }
    // An actor id below 1 is the non-player actor: the -1 values make panelBuild show the caption
    // and hide the badge.
    if (hudSelectedActorId() >= 1) {
        s_panel.slot = hudSelectedSlot();
        s_panel.team = hudSelectedTeam() & 1;
        s_panel.badge = uiPositionBadgeOfPosition(hudSelectedRole());
    } else {
        s_panel.slot = -1;
        s_panel.team = 0;
        s_panel.badge = -1;
    }
    if (s_panel.built)
        panelTeardown();
    panelBuild();
}

void hudPlayerPanelHide()
{
    if (s_panel.built)
        panelTeardown();
}

int32_t hudPlayerPanelBuilt() { return s_panel.built; }
UiQuad *hudPlayerPanelQuad(int32_t i) { return hudAttachedQuad(panelGroup(), i); }

// ---------------------------------------------------------------- player banner

void hudPlayerBannerBuild()
{
    std::memset(&s_banner, 0, sizeof s_banner);
    s_banner.logoIndex = mflLogoIndex();
    hudRegisterSlot(HUD_SLOT_PLAYER_BANNER, bannerStep, bannerDestroy);
    hudSetSlotHandlers(HUD_SLOT_PLAYER_BANNER, bannerShown, nullptr);
}

// Assigns the whole request and so discards a player or number posted earlier. Call it before
// hudBannerSetPlayer and hudBannerSetNumber.
void hudBannerSetShown(int32_t b) { s_banner.request = REQ_PENDING | (b ? uint32_t(REQ_SHOWN) : 0u); }

// Adds to the request without setting REQ_SHOWN, so it does not open the banner by itself. Slot
// and team are copied because bannerStep uses them later, when the shared selection may have
// changed.
void hudBannerSetPlayer(uint32_t actor)
{
    if (!hudSelectActor(int32_t(actor)))
        return;
    s_banner.slot = hudSelectedSlot();
    s_banner.team = hudSelectedTeam() & 1;
    s_banner.request |= REQ_PENDING | REQ_PLAYER;
}

void hudBannerSetNumber(int32_t n)
{
    // Limits the top end only: 250 becomes 199, while a negative number would pass unchanged.
    s_banner.number = n < BANNER_NUMBER_MAX ? n : BANNER_NUMBER_MAX;
    s_banner.request |= REQ_PENDING | REQ_NUMBER;
}

int32_t hudBannerNumber() { return s_banner.number; }
// k is 1 for the caption and 2 for the number; element 0 is the name's quad group. Returns null if
// the element is absent.
UiText *hudBannerText(int32_t k)
{
    UiSpriteAttach *a = hudGroupElement(s_banner.elements, k);
    return a ? uiSpriteAttachGetText(a) : nullptr;
}
