// The in-match HUD's overlays: what the core, the request poller, the match
// flow's menus and the tests call of each.  Each overlay lives in its own
// file; every call does nothing while its overlay is not built.
#pragma once

#include <cstdint>

struct UiQuad;
struct UiSprite;
struct UiText;

// ------------------------------------------------------------ controller ports
// The HUD colour table: 0-7 the controllers, 8 and 9 grey, 10 yellow, 11
// white (alpha 255).
enum : int32_t { HUD_COLOURS = 12, HUD_COLOUR_YELLOW = 10, HUD_COLOUR_WHITE = 11, HUD_PROFILE_NAME = 46 };
void hudColour(int32_t n, uint8_t rgba[4]);
// Selects the player pad slot n (0-7) steers: 1 when it steers one; the
// readers below answer 0 while no port is selected.
int32_t hudPortSelect(int32_t n);
int32_t hudPortActorActive();
int32_t hudPortActorShown();
int32_t hudPortController();
int32_t hudPortSide();
// The player's projected position from the screen centre (both negated
// when he is behind the camera), in view pixels.
void hudPortScreenPos(float *x, float *y);
int32_t hudPortActorSlot();
int32_t hudPortActorTeam();
int32_t hudPortActorCautions();
int32_t hudPortActor();
float hudDisplayHeight();
int32_t hudProfileMarkerStyle(int32_t n);
// The name of user profile n (null without the profile).
const char *hudProfileName(int32_t n);
// The player pages keep a copy of the profile names when they open and,
// when they finish, rebuild the labels of the names that changed.
void hudSnapshotProfileNames();
void hudRefreshIfProfilesChanged();

// ------------------------------------------------------------ radar (slot 23)
enum : int32_t { HUD_SLOT_RADAR = 23, HUD_RADAR_QUADS = 33 };
struct HudRadarDot {
    float x, y;
    uint8_t rgba[4];
};
void hudRadarBuild();
void hudRadarSetShown(int32_t b);
void hudRadarSetOpacity(int32_t a);
void hudRadarMarkDirty();
void hudRadarSetMode(int32_t a, int32_t b);
void hudRadarSetModeHigh(int32_t a);
void hudRadarSetColors(int32_t left, int32_t right, int32_t third);
// The mode from the camera kind and the radar option bits, and the colours
// from the radar colour options.
void hudRadarApplyOptions();
int32_t hudRadarMode();
void hudRadarCreateDots(int32_t n);
void hudRadarDestroyDots();
void hudRadarSetDotData(int32_t n, const HudRadarDot *records);
void hudRadarSetShownBit(int32_t b);
void hudRadarUpdate();
void hudRadarDestroy();

// ------------------------------------------------------------ markers (slot 0)
enum : int32_t { HUD_SLOT_MARKERS = 0 };
void hudMarkersBuild();
// 1 switches every marker on; any other value off (their quads hidden).
void hudSetMarkersShown(int32_t b);
// The next slot update re-reads the ports (in the match, training and
// network game modes only).
void hudRequestMarkerRefresh();
// Every marker back to its port's tag; the next refresh builds its label.
void hudMarkersLabelsReset();
int32_t hudMarkerDirection(int32_t n);
void hudMarkerRects(int32_t n, float origin[2], float label[4], float arrow[4]);

// ------------------------------------------------------------ slot numbers
enum : int32_t {
    HUD_SLOT_PLAYER_BANNER = 2,
    HUD_SLOT_MESSAGE_PANEL = 3,
    HUD_SLOT_TEAM_LISTS = 5,
    HUD_SLOT_CHANGE_PANEL = 6,
    HUD_SLOT_PLAYER_PANEL = 7,
    HUD_SLOT_PROFILE_PLATE = 8,
    HUD_SLOT_STATUS_ICONS = 10,
    HUD_SLOT_NOTICE_FIVE = 12,
    HUD_SLOT_INFO_TEXT = 13,
    HUD_SLOT_SCORE_FLASH = 16,
    HUD_SLOT_NOTICE_TEN = 17,
    HUD_SLOT_OPENING_BANNER = 18,
    HUD_SLOT_TWO_NUMBERS = 19,
    HUD_SLOT_SINGLE_NOTICE = 20,
    HUD_SLOT_TEAM_PANELS = 22,
    HUD_SLOT_NET_PORTS = 25,
    HUD_SLOT_NET_STATUS = 26,
};

// ------------------------------------------------------------ player overlays (slots 8, 7, 2)
void hudProfilePlateBuild();
// The plate for the player (an actor id), variant 1 the left one.
void hudProfilePlateShow(uint32_t player, int32_t variant);
void hudProfilePlateSetShown(int32_t b);
void hudProfilePlateSetBlinkA(int32_t b);   // the card mark
void hudProfilePlateSetBlinkB(int32_t b);   // the injury mark
int32_t hudProfilePlateShown();
UiSprite *hudProfilePlateSprite();
UiQuad *hudProfilePlateQuad(int32_t i);
void hudPlayerPanelBuild();
void hudPlayerPanelShow(uint32_t actor);
void hudPlayerPanelHide();
int32_t hudPlayerPanelBuilt();
UiQuad *hudPlayerPanelQuad(int32_t i);
void hudPlayerBannerBuild();
void hudBannerSetShown(int32_t b);
void hudBannerSetPlayer(uint32_t actor);
void hudBannerSetNumber(int32_t n);
int32_t hudBannerNumber();
UiText *hudBannerText(int32_t k);

// ------------------------------------------------------------ team overlays (slots 22, 10, 5, 6)
void hudTeamPanelsBuild();
void hudTeamPanelsSetNameOption(int32_t b);
void hudTeamPanelsSetBarOption(int32_t b);
void hudTeamPanelsTrainingOn();
void hudTeamPanelsTrainingOff();
void hudTeamPanelsVariantOff();
void hudTeamPanelSetVariant(int32_t side, int32_t b);
void hudTeamPanelSetEnabled(int32_t side, int32_t b);
int32_t hudTeamPanelEnabled(int32_t side);
// 1 while the side's panel is enabled and its sprite shows.
int32_t hudTeamPanelShown(int32_t side);
int32_t hudTeamPanelNameOption();
int32_t hudTeamPanelBarOption();
int32_t hudTeamPanelFrame(int32_t side);
int32_t hudTeamPanelTeam(int32_t side);
int32_t hudTeamPanelSlot(int32_t side);   // the line-up slot of the player shown
UiQuad *hudTeamPanelQuad(int32_t side, int32_t i);
void hudStatusIconsBuild();
void hudStatusIconsSetShown(int32_t b);
int32_t hudStatusIconPresent(int32_t i);
void hudTeamListsBuild();
void hudTeamListsRebuild();
void hudTeamListsShow();
void hudTeamListsHide();
int32_t hudTeamListBuilt(int32_t side);
int32_t hudTeamListCount(int32_t side, int32_t list);
void hudChangePanelBuild();
// n entries of {team, the slot of list 0, the slot of list 1}; ignored
// while the panel is shown.
void hudChangePanelSet(int32_t n, const uint32_t (*entries)[3]);
void hudChangePanelShow();
void hudChangePanelHide();
int32_t hudChangePanelBuilt();

// ------------------------------------------------------------ goal score flash (slot 16)
void hudSnapshotScores();
void hudScoreFlashClearSnapshot();
void hudScoreFlashPlace(float x, float y);
void hudScoreFlashOpen();
void hudScoreFlashOpenShootout();
void hudScoreFlashRemove();
void hudScoreFlashBlink(int32_t side);
void hudScoreFlashNoBlink();
int32_t hudScoreFlashRegistered();
int32_t hudScoreFlashLayout();
UiQuad *hudScoreFlashQuad(int32_t i);
UiSprite *hudScoreFlashSprite();

// ------------------------------------------------------------ notices (slots 12, 17, 3, 20, 13)
void hudNoticeABuild();
void hudNoticeBBuild();
void hudNoticeAShow(int32_t frame);
void hudNoticeBShow(int32_t frame);
void hudNoticeAHide();
void hudNoticeBHide();
void hudNoticeAKeep();
void hudNoticeBKeep();
int32_t hudSlot12SpriteAtFrame(int32_t n);
UiSprite *hudNoticeSprite(int32_t ten);
int32_t hudNoticeAlpha(int32_t ten);
void hudMessagePanelBuild();
// 0 and 1 show message 0 or 1, above 1 hides.
void hudMessagePanelRequest(int32_t m);
int32_t hudMessagePanelCurrent();
int32_t hudMessagePanelAlpha();
UiText *hudMessagePanelText();
void hudSingleNoticeBuild();
void hudSingleNoticeSet(int32_t shown, int32_t frame);
int32_t hudSingleNoticeVisible();
void hudInfoTextBuild();
void hudInfoTextShow(int32_t b);
void hudInfoTextBlink();

// ------------------------------------------------------------ banners (slots 18, 19)
void hudOpeningBannerBuild();
void hudOpeningBannerSkip();
int32_t hudOpeningBannerState();
UiSprite *hudOpeningBannerSprite();
void hudTwoNumbersBuild();
void hudTwoNumbersSet(int32_t a, int32_t b);
void hudTwoNumbersHide();
int32_t hudTwoNumbersShown();
void hudTwoNumbersSetDepth(float d);

// ------------------------------------------------------------ shoot-out score panel
void hudShootoutPanelBuild();
void hudShootoutPanelAlpha(int32_t alpha);
void hudShootoutPanelStep();
void hudShootoutPanelFree();
int32_t hudShootoutPanelCount();
int32_t hudShootoutPanelCurrent();
UiQuad *hudShootoutPanelMark(int32_t i);
int32_t hudShootoutPanelShownApplied();

// ------------------------------------------------------------ network overlays (slots 25, 26)
void hudNetPortsBuild();
void hudNetPortSet(uint32_t port, int32_t on);
int32_t hudNetPortOn(int32_t port);
int32_t hudNetPortAlpha(int32_t port);
UiSprite *hudNetPortSprite(int32_t i);
void hudNetStatusBuild();
// type 0 both sprites, 1 the pulse only, 2 the number only, else neither.
void hudNetStatusSet(int32_t shown, int32_t a, int32_t b, uint32_t type);
void hudNetStatusFreeKick(int32_t b);
int32_t hudNetStatusVisible();
UiText *hudNetStatusText(int32_t k);
UiSprite *hudNetStatusSprite(int32_t i);
