// The match flow's pieces on the HUD: the competition logo index, the
// squad's name and number labels, HUD slot 1 (a distance read-out in
// metres) and slot 9 (the two side gauges), the display switches the
// display-options menu calls, the information-page overlay (slot 21), the
// notice faders and a few small routines.  They sit with the HUD because
// its overlays draw with them.
#pragma once

#include <cstdint>

struct LabelSet;
struct UiBakedText;
struct UiGroup;
struct UiQuad;
struct UiSprite;
struct UiText;

// ------------------------------------------------------------ squad pictures
enum : int32_t { MFL_STATUS_ICON_COUNT = 13 };
// A role class's badge and a registered position's badge (0 out of range).
int32_t mflRoleBadge(int32_t roleClass);
int32_t mflRegPosBadge(int32_t position);
// A status icon's cell in the status image (u, v, w, h); 0 out of range.
int32_t mflStatusIconCell(int32_t icon, int16_t cell[4]);
// The squad member's name label (of the squad labels below) on the quad,
// no wider than the quad already is.
void mflNameLabelFit(UiQuad *quad, int32_t team, int32_t squadSlot);

// ------------------------------------------------------------ competition logo
enum : int32_t { MFL_LOGO_COUNT = 18 };
// From the game mode and the competition kind (a forced index, when
// present, is used once); 18 and above read as 0.
int32_t mflLogoIndexFromMode();
// The same lookup for a given game mode and kind, without the forced index.
int32_t mflLogoIndexOf(int32_t gameMode, int32_t kind);
void mflLogoIndexSet(int32_t i);
void mflLogoIndexForce(int32_t i);
int32_t mflLogoIndex();
int32_t mflLogoGroup();
int32_t mflLogoGroupOf(int32_t i);
int32_t mflLogoValueOf(int32_t i);
// 1 for the logo groups 0 and 6.
int32_t mflLogoIsPlain(int32_t i);

// ------------------------------------------------------------ squad labels
// Set 0 the 64 squad members' names (side 0 slots 0-31, then side 1), in
// font 23; sets 1 and 2 their shirt numbers in font 27.
void mflNameLabelsBuild();
void mflNumberLabelsBuild();
void mflMatchLabelsFree();
int32_t mflNameLabelsBuilt();
LabelSet *mflMatchLabelSet(int32_t n);
// slot + 32 x side must be below 64, else none.
UiBakedText *mflNameLabel(int32_t side, int32_t slot);
UiBakedText *mflNumberLabel(int32_t side, int32_t slot);
void mflNameLabelQuad(int32_t side, int32_t slot, UiQuad *q, float x, float y);
UiQuad *mflNameLabelAddQuad(UiGroup *group, int32_t side, int32_t slot);
// The text a shirt number label bakes: "%d" of the stored number + 1, "-"
// for a stored number above 98.
void mflShirtNumberText(int32_t stored, char out[8]);

// ------------------------------------------------------------ slot 1: distance read-out
enum : int32_t { HUD_SLOT_DISTANCE = 1 };
void mflDistanceInit();
void mflDistanceReset();
void mflDistanceSet(int32_t value);
void mflDistanceShow(int32_t on);
int32_t mflDistanceValue();
int32_t mflDistanceVisible();
// The text it shows now ("" without one).
const char *mflDistanceText();

// ------------------------------------------------------------ slot 9: side gauges
enum : int32_t { HUD_SLOT_GAUGES = 9 };
void mflGaugeInit();
void mflGaugeSetValue(int32_t side, float value);
void mflGaugeSetValueBySide(int32_t side, float value);
void mflGaugeSetEnabled(int32_t side, int32_t on);
void mflGaugeSetEnabledAll(int32_t on);
void mflGaugeRequest(int32_t side, int32_t on);
void mflGaugeSetPos(int32_t side, float x, float y);
void mflGaugeSetWidth(float width);
void mflGaugeRefresh();
float mflGaugeValue(int32_t side);
// The match flow's set-piece taker test the refresh asks (null: never).
void hudSetPieceTestSet(int32_t (*canChange)(int32_t side));
int32_t mflGaugeShown(int32_t side);

// ------------------------------------------------------------ display switches
void mflHudOptRadarOpaque(int32_t v);
void mflHudOptRadarModeA(int32_t v);
void mflHudOptRadarModeB(int32_t v);
void mflHudOptTeamNames(int32_t v);
void mflHudOptTeamBars(int32_t v);
void mflHudOptClockB(int32_t v);
void mflHudOptClockA(int32_t v);
void mflHudOptStatusIcons(int32_t v);
// Both team panels' name and bar options from HUD option bits 2 and 8 when
// on, cleared otherwise.
void mflHudOptionFlagsSet(int32_t on);

// ------------------------------------------------------------ slot 21: information-page overlay
enum : int32_t { HUD_SLOT_INFO_PAGE = 21 };
void mflInfoOverlayOpen();
int32_t mflInfoOverlayStep();
void mflInfoOverlayClose();
int32_t mflInfoOverlayUpdate();
void mflInfoOverlayHide(int32_t shown);
void mflInfoOverlayDestroy();
int32_t mflInfoOverlayIsOpen();
int32_t mflInfoOverlayState();
int32_t mflInfoOverlayAlpha();

// ------------------------------------------------------------ notice faders and small routines
struct HudNoticeFader {
    int32_t state;
    int32_t counter;
    UiText *text;
};
enum : int32_t { HUD_NOTICE_FADERS = 4 };
HudNoticeFader *hudNoticeFaderCreate();
int32_t hudNoticeFaderStep(HudNoticeFader *f);
int32_t hudNoticeFaderRun(HudNoticeFader *f);
void hudNoticeFaderReset(HudNoticeFader *f);
void hudNoticeFaderFree(HudNoticeFader *f);
// The HUD's four faders: made by the HUD's build, freed by its teardown.
void hudNoticeFadersCreate();
void hudNoticeFadersFree();
// Resets fader n and makes it the current one.
void hudNoticeFaderSelect(uint32_t n);
HudNoticeFader *hudNoticeFader(int32_t n);
int32_t hudNoticeFaderCurrent();
float hudInfoTextDepth();
float hudTwoNumberDepth();
void hudTwoNumberWidgetDepth(float d);
void hudTwoNumberWidgetDepthPlus8(float d);
void mflSpriteToBox(UiSprite *sprite, const UiSprite *other, int32_t box);
void mflStatusCountToBox(const UiSprite *sprite, int32_t box);
