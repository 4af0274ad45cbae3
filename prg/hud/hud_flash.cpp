// The goal score flash (HUD slot 16): the animated board shown after a
// goal, and in its shoot-out variant after a shoot-out, with both teams'
// names, textures and scores, the digits of the side that just scored
// blinking.  It is registered only while it is up.  The goal phase keeps
// a snapshot of the scores before the goal, so the board can tell which
// side scored.
#include <cstring>

#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_labels.h"
#include "prg/hud/hud_overlays.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"

namespace {

// Builds, animates and removes the goal score board as an overlay of the HUD. Opening it picks a
// layout, builds the sprite, digits, team pictures and names, and registers a HUD slot whose
// update then runs the fade-in and the blinking. Everything works on the single record s_flash,
// which is cleared on opening except for the score snapshot and a requested position. For a goal,
// the snapshot should be taken before the score changes, because some layouts depend on the
// difference. Removal comes through the slot's destroy handler, a direct call or, for the goal
// board only, the HUD being hidden.
enum : uint32_t { BLINK_LEFT = 1u << 0, BLINK_RIGHT = 1u << 1, SHOOTOUT = 1u << 2 };
enum : int32_t {
    QUADS = 6,
    DIGITS = 4,
    CAP = 99,
    ALPHA_MODE = 2,
    PLAY_STOPPED = 1,
    PLAY_RUNNING = 2,
    TEAM_KIND = 0,
    DIGIT_STYLE = 1,
    BLINK_BIT = 4,
    LOGO_GROUP_LEADER = 5,
};

// The order of the boxes is fixed by the code: build fills quads 0 and 1 for the left team and 2
// and 3 for the right, and step takes an index below 2 as left. boxes[0] also serves as the base
// box for placing the other quads.
struct FlashLayout {
    int32_t anim;
    int32_t boxes[QUADS];        // left units, left tens, right units, right tens, left team, right team
    int32_t textSlots[2];        // left name, right name
};
const FlashLayout kLayouts[2] = {{4, {18, 19, 20, 21, 22, 23}, {9, 10}}, {5, {26, 27, 24, 25, 29, 28}, {12, 11}}};

struct Flash {
    // Despite their names these hold the scores of teams 0 and 1, whichever side of the board each
    // stands on.
    int16_t snapLeft, snapRight;
    int32_t overridePending;
    float overrideX, overrideY;
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    uint32_t flags;
    int32_t layout;
    int32_t blinkCounter;
    // Remembers which digits should be seen at all, so that blinking never lights a suppressed
    // leading zero.
    uint8_t present[DIGITS];
    int32_t registered;
    int32_t opening;
};
Flash s_flash;

UiSprite *sprite() { return hudSpriteGroupSprite(s_flash.sprites, 0); }
UiSpriteAttach *quads() { return hudGroupElement(s_flash.elements, 0); }

bool plainLogo(int32_t i) { return i == 0 || i == 17; }

// The teams on the left and the right: in the order of the match for the
// plain logos and the shoot-out, else by the ends they play.
int32_t leftTeam()
{
    if (plainLogo(mflLogoIndex()) || (s_flash.flags & SHOOTOUT))
        return 0;
    // With the ends swapped, team 1 stands on the left.
    return gameSettings.endsSwapped & 1;
}

int32_t pickLayout()
{
    int32_t logo = mflLogoIndex();
    bool shootout = (s_flash.flags & SHOOTOUT) != 0;
    if (logo == 0 || logo == 13 || logo == 14 || logo == 17)
        return shootout ? 0 : gameSettings.endsSwapped & 1;
    int16_t a = mtTeamScore(0, 0), b = mtTeamScore(1, 0);
    if (shootout) {
        // In a shoot-out only logos of this group choose by the leader: layout 1 when team 1 is
        // ahead, otherwise 0.
        if (mflLogoGroupOf(logo) != LOGO_GROUP_LEADER)
            return 0;
        return b > a ? 1 : 0;
    }
    // Gives 0 when the left side scored and 1 when the right side did. From a snapshot of 1-0 to a
    // score of 1-1, team 1 scored: that is 1 with normal ends and 0 with swapped ends. The
    // snapshot then moves on to the present score, so the next goal is compared with this one.
    int32_t i = (a == s_flash.snapLeft && b > s_flash.snapRight) ^ (gameSettings.endsSwapped & 1);
    s_flash.snapLeft = a;
    s_flash.snapRight = b;
    return i;
}

void digit(UiQuad *q, int32_t index, int32_t team, int32_t tens)
{
    const FlashLayout &l = kLayouts[s_flash.layout];
    int32_t goals = mtTeamScore(team, 0);
    // Scores are limited to two digits: 104 shows as 99 and a negative score as 0.
    goals = goals > CAP ? CAP : goals < 0 ? 0 : goals;
    int32_t d = tens ? goals / 10 : goals % 10;
    if (!q)
        return;
    hudQuadFitLabel(q, hudDigitLabel(d, DIGIT_STYLE), sprite(), l.boxes[index], l.boxes[0], 1);
    // The units digit is always present and the tens digit only when it isn't zero, so 7 shows as
    // 7 and 12 as 12.
    s_flash.present[index] = uint8_t(!tens || d != 0);
    uiQuadSetVisible(q, s_flash.present[index]);
}

void build()
{
    const FlashLayout &l = kLayouts[s_flash.layout];
    s_flash.sprites = hudSpriteGroupCreate(hudLayoutId(), &l.anim, 1);
    s_flash.elements = hudGroupCreate(3);
    UiSprite *sp = sprite();
    if (sp) {
        // A requested position is used for one board only; the next one takes the layout's own
        // place unless hudScoreFlashPlace is called again.
        if (s_flash.overridePending) {
            const float pos[4] = {s_flash.overrideX, s_flash.overrideY, 0.0f, 0.0f};
            uiSpriteSetPos(sp, pos);
            s_flash.overridePending = 0;
        }
        uiSpriteSetColorMode(sp, ALPHA_MODE);
        uiSpriteSetVisible(sp, 0);
        uiSpriteSetAlpha(sp, 0);
        // The shoot-out board starts stopped on the last frame of its animation, while the goal
        // board plays from the first.
        if (s_flash.flags & SHOOTOUT) {
            uiSpriteGoToFrame(sp, int16_t(uiSpriteGetFrameCount(sp) - 1));
            uiSpriteSetPlayState(sp, PLAY_STOPPED);
        } else {
            uiSpriteGoToFrame(sp, 0);
            uiSpriteSetPlayState(sp, PLAY_RUNNING);
        }
    }
    // The quads have to be element 0 before the digits are filled, because quads() fetches them
    // from there. Elements 1 and 2 are the left and right names.
    hudGroupSetElement(s_flash.elements, 0, hudAttachQuadGroup(sp, l.boxes[0], QUADS));
    std::memset(s_flash.present, 0, sizeof s_flash.present);
    int32_t left = leftTeam(), right = left ^ 1;
    digit(hudAttachedQuad(quads(), 0), 0, left, 0);
    digit(hudAttachedQuad(quads(), 1), 1, left, 1);
    digit(hudAttachedQuad(quads(), 2), 2, right, 0);
    digit(hudAttachedQuad(quads(), 3), 3, right, 1);
    hudQuadSetTeamTexture(hudAttachedQuad(quads(), 4), left, TEAM_KIND, sp, l.boxes[4], l.boxes[0]);
    hudQuadSetTeamTexture(hudAttachedQuad(quads(), 5), right, TEAM_KIND, sp, l.boxes[5], l.boxes[0]);
    const HudTextFill texts[2] = {{1, nullptr, l.textSlots[0]}, {2, nullptr, l.textSlots[1]}};
    hudFillTexts(s_flash.elements, sp, texts, 2);
    hudElementTextSet(hudGroupElement(s_flash.elements, 1), hudSideTeamName(left));
    hudElementTextSet(hudGroupElement(s_flash.elements, 2), hudSideTeamName(right));
    for (int32_t k = 1; k <= 2; k++)
        hudElementTextSetAlpha(hudGroupElement(s_flash.elements, k), 0);
    hudOverlaySetVisible(s_flash.sprites, s_flash.elements, 1);
}

void applyAlpha(uint8_t a) { hudOverlaySetAlpha(s_flash.sprites, s_flash.elements, a); }

void step()
{
    if (s_flash.flags & (BLINK_LEFT | BLINK_RIGHT))
        s_flash.blinkCounter++;
    else
        s_flash.blinkCounter = 0;
    // Bit 4 of the counter changes every 16 frames. A blinking digit is dark for counts 1 to 15,
    // lit for 16 to 31, dark again from 32, and so on.
    bool lit = (s_flash.blinkCounter >> BLINK_BIT) & 1;
    for (int32_t i = 0; i < DIGITS; i++) {
        bool blinking = (s_flash.flags & (i < 2 ? BLINK_LEFT : BLINK_RIGHT)) != 0;
        if (UiQuad *q = hudAttachedQuad(quads(), i))
            uiQuadSetVisible(q, uint8_t(s_flash.present[i] && (!blinking || lit)));
    }
    // Restarts the countdown on each update, so the HUD counts as unsettled for as long as the
    // board is up.
    hudSettleStart();
    if (hudTweenActive(&s_flash.alpha))
        applyAlpha(uint8_t(hudTweenStep(&s_flash.alpha)));
    if (UiSprite *sp = sprite())
        uiSpriteSetDepth(sp, hudSpriteDepth());
}

// The goal scene hides the HUD before it asks for the board: the call the
// handler gets at its registration is not a hide, only a later one is.
void onShown(int32_t b)
{
    if (b == 0 && !s_flash.opening)
        hudScoreFlashRemove();
}

void open(bool shootout)
{
    // A board that is already up stays as it is, and its snapshot and blinking are not disturbed.
    if (s_flash.registered)
        return;
    int16_t left = s_flash.snapLeft, right = s_flash.snapRight;
    int32_t overridePending = s_flash.overridePending;
    float ox = s_flash.overrideX, oy = s_flash.overrideY;
    std::memset(&s_flash, 0, sizeof s_flash);
    s_flash.snapLeft = left;
    s_flash.snapRight = right;
    s_flash.overridePending = overridePending;
    s_flash.overrideX = ox;
    s_flash.overrideY = oy;
    // The flag comes first because pickLayout and leftTeam read it, and the layout must be chosen
    // before build looks up its boxes.
    if (shootout)
        s_flash.flags |= SHOOTOUT;
    s_flash.layout = pickLayout();
    build();
    applyAlpha(0);
    hudTweenSetTarget(&s_flash.alpha, 255);
    hudTweenSetSteps(&s_flash.alpha, 0);
    hudRegisterSlot(HUD_SLOT_SCORE_FLASH, step, hudScoreFlashRemove);
    s_flash.registered = 1;
    if (!shootout) {
        // hudSetSlotHandlers calls onShown at once, and this flag keeps a HUD that is already
        // hidden from removing the new board. The shoot-out board gets no shown handler, so hiding
        // the HUD does not remove it.
        s_flash.opening = 1;
        hudSetSlotHandlers(HUD_SLOT_SCORE_FLASH, onShown, nullptr);
        s_flash.opening = 0;
    }
}

}  // namespace

void hudSnapshotScores()
{
    s_flash.snapLeft = mtTeamScore(0, 0);
    s_flash.snapRight = mtTeamScore(1, 0);
}

void hudScoreFlashClearSnapshot() { s_flash.snapLeft = s_flash.snapRight = 0; }

// Affects the next board to be built, not one that is already up.
void hudScoreFlashPlace(float x, float y)
{
    s_flash.overridePending = 1;
    s_flash.overrideX = x;
    s_flash.overrideY = y;
}

void hudScoreFlashOpen() { open(false); }
void hudScoreFlashOpenShootout() { open(true); }

void hudScoreFlashRemove()
{
    // Makes a second removal harmless, for example when the HUD's teardown follows a direct call.
    if (!s_flash.registered)
        return;
    // The elements are destroyed before the group that holds them, and the pointers are then
    // cleared because the record outlives the board.
    for (int32_t k = 2; k >= 0; k--)
        hudGroupDestroyElement(s_flash.elements, k);
    hudGroupDestroy(s_flash.elements);
    hudSpriteGroupDestroy(s_flash.sprites);
    s_flash.elements = nullptr;
    s_flash.sprites = nullptr;
    hudUnregisterSlot(HUD_SLOT_SCORE_FLASH);
    s_flash.registered = 0;
}

void hudScoreFlashBlink(int32_t side)
{
    if (!s_flash.registered)
        return;
    // side names a team here and is turned into a side of the board by the same rule as in
    // leftTeam. With swapped ends, team 0 makes the right digits blink. A value other than 0 or 1
    // only stops the blinking.
    if (!plainLogo(mflLogoIndex()) && !(s_flash.flags & SHOOTOUT))
        side ^= gameSettings.endsSwapped & 1;
    s_flash.flags &= ~(BLINK_LEFT | BLINK_RIGHT);
    if (side == 0)
        s_flash.flags |= BLINK_LEFT;
    else if (side == 1)
        s_flash.flags |= BLINK_RIGHT;
}

// The next update resets the counter and shows every present digit again.
void hudScoreFlashNoBlink() { s_flash.flags &= ~(BLINK_LEFT | BLINK_RIGHT); }

int32_t hudScoreFlashRegistered() { return s_flash.registered; }
// Keeps the last board's layout after its removal, until another one opens.
int32_t hudScoreFlashLayout() { return s_flash.layout; }
UiQuad *hudScoreFlashQuad(int32_t i) { return hudAttachedQuad(quads(), i); }
UiSprite *hudScoreFlashSprite() { return sprite(); }
