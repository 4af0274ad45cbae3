// The opening banner (HUD slot 18), run once at the start of the match with
// both teams' names, and the two-number panel (slot 19), which shows two
// numbers with the teams' textures (the first leg's goals of a tie).
#include <cstdio>
#include <cstring>

#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/rules/rules.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"

namespace {

enum : uint32_t { STARTED = 1u << 0, SKIP = 1u << 1, OVERLAY_OPENED = 1u << 2 };
enum : int32_t {
    BANNER_ANIM = 1,
    BANNER_TEXTS = 3,
    DISPLAY_FRAMES = 120,
    PLAY_STOPPED = 1,
    PLAY_RUNNING = 2,
    PAIR_ANIM = 14,
    PAIR_ANCHOR = 84,
    PAIR_SECOND_BOX = 85,
    NUMBER_MAX = 999,
    TEAM_KIND = 0,
    RULES_TWO_LEG = 2,
};
enum : uint32_t { PAIR_PENDING = 1u << 0, PAIR_SHOWN = 1u << 1 };

// State of slot 18. The slot handlers record what is wanted, and bannerStep carries it out and
// moves the state on.
struct Banner {
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween spriteAlpha, textAlpha;
    // Scales both tweens, out of 255: a tween value of 200 with a factor of 128 gives 200 * 128 /
    // 255 = 100.
    int32_t alphaFactor;
    HudDelay display;
    // 0 waits for STARTED, 1 displays, 2 starts the fade-out, 3 waits for the sprite's fade, 4
    // releases the elements, 5 is finished.
    int32_t state;
    uint32_t flags;
    // The last wish from bannerShown, and the visibility bannerStep last applied. Both start at 0,
    // which matches the hidden elements bannerMake leaves.
    int32_t requested, applied;
    int32_t built;
};
Banner s_banner;

const HudTextFill kBannerTexts[BANNER_TEXTS] = {{0, nullptr, 6}, {1, nullptr, 7}, {2, nullptr, 8}};

UiSprite *bannerSprite() { return hudSpriteGroupSprite(s_banner.sprites, 0); }

void bannerTextsAlpha(uint8_t a)
{
    for (int32_t k = 0; k < BANNER_TEXTS; k++)
        hudElementTextSetAlpha(hudGroupElement(s_banner.elements, k), a);
}

void bannerTextsVisible(int32_t b)
{
    for (int32_t k = 0; k < BANNER_TEXTS; k++)
        hudElementTextSetVisible(hudGroupElement(s_banner.elements, k), b);
}

// Runs on the first show request, not when the slot is registered. Everything is left hidden and
// at alpha 0, so nothing appears until bannerStep applies the request and the tweens rise.
void bannerMake()
{
    const int32_t anim = BANNER_ANIM;
    s_banner.sprites = hudSpriteGroupCreate(hudLayoutId(), &anim, 1);
    s_banner.elements = hudGroupCreate(BANNER_TEXTS);
    UiSprite *sp = bannerSprite();
    if (sp) {
        uiSpriteSetPlayState(sp, PLAY_STOPPED);
        uiSpriteSetVisible(sp, 0);
        uiSpriteSetAlpha(sp, 0);
    }
    hudFillTexts(s_banner.elements, sp, kBannerTexts, BANNER_TEXTS);
    // With swapped ends left is 1, so text 0 gets side 1's name and text 1 gets side 0's;
    // otherwise it is the other way round.
    int32_t left = gameSettings.endsSwapped & 1;
    hudElementTextSet(hudGroupElement(s_banner.elements, 0), hudSideTeamName(left));
    hudElementTextSet(hudGroupElement(s_banner.elements, 1), hudSideTeamName(left ^ 1));
    bannerTextsVisible(0);
    bannerTextsAlpha(0);
    s_banner.built = 1;
}

// Clears the pointers and the built mark, because bannerDestroy can run after state 4 has already
// released the elements.
void bannerFree()
{
    hudGroupDestroy(s_banner.elements);
    hudSpriteGroupDestroy(s_banner.sprites);
    s_banner.elements = nullptr;
    s_banner.sprites = nullptr;
    s_banner.built = 0;
}

// Frames count from 0: a 40-frame animation is on its last frame at 39. Without a sprite the
// answer is false, so the names then wait for the delay or a skip.
bool lastFrame(const UiSprite *sp) { return sp && uiSpriteGetFrame(sp) >= uiSpriteGetFrameCount(sp) - 1; }

void tweenTo(HudTween *t, int32_t target)
{
    hudTweenSetTarget(t, target);
    hudTweenSetSteps(t, 0);
}

void bannerStep()
{
    UiSprite *sp = bannerSprite();
    // Requests made before the start stay recorded and take effect on the first step after STARTED
    // is set.
    if ((s_banner.flags & STARTED) && s_banner.requested != s_banner.applied) {
        s_banner.applied = s_banner.requested;
        if (sp)
            uiSpriteSetVisible(sp, uint8_t(s_banner.applied != 0));
        bannerTextsVisible(s_banner.applied);
    }
    // Alpha is written only while a tween is active, so a new factor from bannerOpacity shows with
    // the next tween step, not at once.
    if (hudTweenActive(&s_banner.spriteAlpha) && sp)
        uiSpriteSetAlpha(sp, uint8_t(hudTweenStep(&s_banner.spriteAlpha) * s_banner.alphaFactor / 255));
    if (hudTweenActive(&s_banner.textAlpha))
        bannerTextsAlpha(uint8_t(hudTweenStep(&s_banner.textAlpha) * s_banner.alphaFactor / 255));
    switch (s_banner.state) {
    case 0:
        if (!(s_banner.flags & STARTED))
            break;
        hudSettleStart();
        if (sp)
            uiSpriteSetPlayState(sp, PLAY_RUNNING);
        tweenTo(&s_banner.spriteAlpha, 255);
        hudDelaySet(&s_banner.display, DISPLAY_FRAMES);
        s_banner.state = 1;
        // The flag remembers that the overlay was opened here, so state 2 closes it only in that
        // case.
        if (mtRuleGradeGet() == 1 || mtRuleGradeGet() == 2) {
            mflInfoOverlayOpen();
            s_banner.flags |= OVERLAY_OPENED;
        }
        break;
    // The names fade in once the sprite's animation reaches its last frame. The state ends after
    // 120 delay frames or on a skip, whichever comes first.
    case 1: {
        hudSettleStart();
        int32_t expired = hudDelayStep(&s_banner.display);
        if (lastFrame(sp))
            tweenTo(&s_banner.textAlpha, 255);
        if (expired || (s_banner.flags & SKIP)) {
            tweenTo(&s_banner.textAlpha, 255);
            s_banner.state = 2;
        }
        break;
    }
    // Lasts one frame. The settle countdown is no longer restarted from here on, and the
    // two-number panel is hidden along with the banner.
    case 2:
        tweenTo(&s_banner.spriteAlpha, 0);
        tweenTo(&s_banner.textAlpha, 0);
        hudTwoNumbersHide();
        if (s_banner.flags & OVERLAY_OPENED)
            mflInfoOverlayClose();
        s_banner.state = 3;
        break;
    // Only the sprite's tween is waited for. The targets set in state 2 are first stepped at the
    // top of the next call, before this test.
    case 3:
        if (!hudTweenActive(&s_banner.spriteAlpha))
            s_banner.state = 4;
        break;
    case 4:
        hudUnregisterSlot(HUD_SLOT_OPENING_BANNER);
        bannerFree();
        s_banner.state = 5;
        break;
    default: break;
    }
}

void bannerDestroy()
{
    bannerFree();
    std::memset(&s_banner, 0, sizeof s_banner);
}

// Only the value 1 builds and starts the banner; other values just change its visibility, and the
// state machine keeps running while it is hidden. In challenge training the request is forced to 0
// and STARTED is not set here.
void bannerShown(int32_t b)
{
    if (hudChallengeTraining()) {
        s_banner.requested = 0;
        return;
    }
    if (b == 1) {
        if (!s_banner.built)
            bannerMake();
        s_banner.flags |= STARTED;
    }
    s_banner.requested = b;
}

void bannerOpacity(int32_t a) { s_banner.alphaFactor = a; }

// ---------------------------------------------------------------- two-number panel

struct NumberPair {
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    int32_t alphaFactor;
    int32_t logoIndex;
    uint32_t flags;
    int32_t built;
    int32_t a, b;
    int32_t registered;
};
NumberPair s_pair;

// Texts take elements 1 to 3 because element 0 holds the two attached quads; elements 2 and 3
// receive the numbers.
const HudTextFill kPairTexts[3] = {{1, nullptr, 20}, {2, nullptr, 21}, {3, nullptr, 22}};

UiSprite *pairSprite() { return hudSpriteGroupSprite(s_pair.sprites, 0); }
UiSpriteAttach *pairQuads() { return hudGroupElement(s_pair.elements, 0); }

void pairVisible(int32_t v) { hudOverlaySetVisible(s_pair.sprites, s_pair.elements, v); }

// Limits to 0..999, so -3 becomes 0 and 1200 becomes 999. Three digits and the terminator fit the
// 8-byte buffer in pairStep.
int32_t clampedNumber(int32_t n) { return n < 0 ? 0 : n > NUMBER_MAX ? NUMBER_MAX : n; }

void pairStep()
{
    // A set only stores its numbers; textures and texts are written here on the next step. If a
    // hide came in between, SHOWN is already clear and the panel just stays hidden.
    if (s_pair.flags & PAIR_PENDING) {
        s_pair.flags &= ~PAIR_PENDING;
        if (s_pair.flags & PAIR_SHOWN) {
            UiSprite *sp = pairSprite();
            hudQuadSetTeamTexture(hudAttachedQuad(pairQuads(), 0), 0, TEAM_KIND, sp, PAIR_ANCHOR, PAIR_ANCHOR);
            hudQuadSetTeamTexture(hudAttachedQuad(pairQuads(), 1), 1, TEAM_KIND, sp, PAIR_SECOND_BOX, PAIR_ANCHOR);
            char buf[8];
            std::snprintf(buf, sizeof buf, "%d", clampedNumber(s_pair.a));
            hudElementTextSet(hudGroupElement(s_pair.elements, 2), buf);
            std::snprintf(buf, sizeof buf, "%d", clampedNumber(s_pair.b));
            hudElementTextSet(hudGroupElement(s_pair.elements, 3), buf);
            pairVisible(1);
        } else {
            pairVisible(0);
        }
    }
    if (s_pair.flags & PAIR_SHOWN)
        hudSettleStart();
    if (hudTweenActive(&s_pair.alpha))
        hudOverlaySetAlpha(s_pair.sprites, s_pair.elements, uint8_t(hudTweenStep(&s_pair.alpha)));
}

void pairDestroy()
{
    hudGroupDestroy(s_pair.elements);
    hudSpriteGroupDestroy(s_pair.sprites);
    std::memset(&s_pair, 0, sizeof s_pair);
}

// Reacts to hiding only. Since the hide clears PAIR_SHOWN, showing the HUD again does not bring
// the panel back; that takes another hudTwoNumbersSet.
void pairShown(int32_t b)
{
    if (b == 0)
        hudTwoNumbersHide();
}

// The slot's opacity is the tween's target itself here, not a factor on top of it as in the
// banner.
void pairOpacity(int32_t a)
{
    hudTweenSetTarget(&s_pair.alpha, a);
    hudTweenSetSteps(&s_pair.alpha, 0);
}

// Returns the tie's away-goals setting only in the second leg of a two-leg, aggregate tie, and 0
// in every other case.
int32_t awayGoalsRule()
{
    const MatchRules &r = matchRules;
    return r.kind == RULES_TWO_LEG && r.tie.aggregate && r.tie.secondLeg ? r.tie.awayGoals : 0;
}

}  // namespace

// Under the away-goals rule the panel with the first leg's goals takes the banner's place and slot
// 18 is not registered. hudTwoNumbersBuild must have run before, or the numbers are dropped.
void hudOpeningBannerBuild()
{
    if (awayGoalsRule()) {
        hudTwoNumbersSet(mtTieFirstLegGoals(0), mtTieFirstLegGoals(1));
        return;
    }
    std::memset(&s_banner, 0, sizeof s_banner);
    s_banner.alphaFactor = 255;
    hudRegisterSlot(HUD_SLOT_OPENING_BANNER, bannerStep, bannerDestroy);
    hudSetSlotHandlers(HUD_SLOT_OPENING_BANNER, bannerShown, bannerOpacity);
}

// A skip before the start is kept and ends state 1 on its first frame; building the banner anew
// clears it.
void hudOpeningBannerSkip() { s_banner.flags |= SKIP; }
int32_t hudOpeningBannerState() { return s_banner.state; }
UiSprite *hudOpeningBannerSprite() { return bannerSprite(); }

void hudTwoNumbersBuild()
{
    // This clear releases nothing, so an earlier panel has to go through pairDestroy first.
    std::memset(&s_pair, 0, sizeof s_pair);
    s_pair.alphaFactor = 255;
    s_pair.logoIndex = mflLogoIndex();
    const int32_t anim = PAIR_ANIM;
    s_pair.sprites = hudSpriteGroupCreate(hudLayoutId(), &anim, 1);
    s_pair.elements = hudGroupCreate(4);
    UiSprite *sp = pairSprite();
    hudGroupSetElement(s_pair.elements, 0, hudAttachQuadGroup(sp, PAIR_ANCHOR, 2));
    hudFillTexts(s_pair.elements, sp, kPairTexts, 3);
    pairVisible(0);
    // Value and target are equal, so the panel starts opaque without a fade.
    s_pair.alpha.value = s_pair.alpha.target = 255;
    s_pair.built = 1;
    s_pair.registered = 1;
    hudRegisterSlot(HUD_SLOT_TWO_NUMBERS, pairStep, pairDestroy);
    hudSetSlotHandlers(HUD_SLOT_TWO_NUMBERS, pairShown, pairOpacity);
}

void hudTwoNumbersSet(int32_t a, int32_t b)
{
    if (!s_pair.registered)
        return;
    s_pair.a = a;
    s_pair.b = b;
    s_pair.flags |= PAIR_PENDING | PAIR_SHOWN;
}

// Hides at once, without a fade, and leaves the stored numbers as they are.
void hudTwoNumbersHide()
{
    pairVisible(0);
    s_pair.flags &= ~PAIR_SHOWN;
}

int32_t hudTwoNumbersShown() { return (s_pair.flags & PAIR_SHOWN) != 0; }

void hudTwoNumbersSetDepth(float d)
{
    if (UiSprite *sp = pairSprite())
        uiSpriteSetDepth(sp, d);
}
