// What the HUD core and its request poller call of the overlays and
// services that are not in the tree yet, each answered by a stand-in in
// hud_pending.cpp (listed with what replaces it in
// prg/game/match_standins.cpp).
#pragma once

#include <cstdint>

struct UiQuad;

// Where the overlay stand-ins report their calls (null: nowhere).  The
// tests read the poller's decisions through it; a float argument is passed
// in sixteenths.
typedef void (*HudPendingTraceFn)(const char *name, int32_t a, int32_t b);
extern HudPendingTraceFn hudPendingTrace;

// Services: the network session, the shoot-out and the challenge-training
// match type.
int32_t hudNetSessionActive();
int32_t hudShootoutActive();
int32_t hudChallengeTraining();

// hudInit's builders before and after the score and clock panel, and the
// radar settings between them.
void hudBuildersBeforeScoreClock();
void hudBuildersAfterScoreClock();

// The shoot-out score panel (not a slot) and the kicker panels' handler.
void hudShootoutPanelAlpha(int32_t alpha);
void hudShootoutPanelStep();
void hudShootoutPanelFree();
void hudKickerPanelsStep();
void hudKickerPanelsClear();
void hudNoticeFadersFree();

// Option refresh of the other overlays.
void hudTeamPanelOptions(int32_t names, int32_t bars);
void hudTeamPanelVariantOff();
void hudRadarRefresh();
void hudSideGaugesRefresh();
void hudMarkersAllOn();
void hudProfilePlateShownSet(int32_t b);

// The overlays the poller drives.
void hudTeamListsShow(int32_t shown);
void hudChangePanelSet(int32_t count, const uint32_t (*entries)[3]);
void hudKickerGaugeClear();
void hudKickerGaugeSet(int32_t side, float fraction);
void hudKickerGaugeOff();
void hudKickerSideSet(int32_t side, int32_t flag);
void hudRadarMarkRebuild();
void hudRadarSetShown(int32_t b);
void hudNoticeFaderSelect(uint32_t index);
void hudInfoTextShow(int32_t b);
void hudInfoTextBlink();
void hudReplayPanelBuild(int32_t shown);
void hudReplayPanelClose();
void hudReplayPanelShown(int32_t shown);
void hudReplayPanelHelp(int32_t on);
void hudReplayPanelPad(int32_t port);
void hudPlayerPanelShow(uint32_t player);
void hudPlayerPanelHide();
void hudTeamPanelFlagsSet(int32_t on);
void hudSetMarkersShown(int32_t b);
void hudRequestMarkerRefresh();
void hudNoticeShowFive(uint32_t frame);
void hudNoticeFiveKeep();
void hudNoticeShowTen(uint32_t frame);
void hudMessagePanelSet(int32_t message);
void hudTextLineSet(int32_t on, uint32_t value);
void hudTextLineReset();
void hudProfilePlateShow(uint32_t player, int32_t variant);
void hudProfilePlateIndicators(int32_t a, int32_t b);
void hudStatusIconsShow(int32_t on);
void hudScoreFlashRemove();
void hudScoreFlashShootout();
void hudScoreFlashStart();
void hudScoreFlashBlink(int32_t side);
void hudDemoCaption(int32_t on);
void hudBannerShown(int32_t on);
void hudBannerPlayer(uint32_t player);
void hudBannerNumber(int32_t number);
void hudSingleNoticeSet(int32_t on, int32_t flag);
void hudNetPortSet(uint32_t port, int32_t on);
void hudNetStatusSet(int32_t kind, int32_t a, int32_t b, uint32_t value);
void hudNetStatusFreeKick();

// The match's team textures (the match flow's team texture table): puts
// texture number n (0-3) with its texture coordinates on the quad.
void hudMatchTeamTextureApply(UiQuad *q, int32_t n);

// The label sets' sources: a user profile's name (0-7), the match stadium's
// name, the message id of the fixture's competition entry (0x3A0000 when
// there is none), and the match flow's squad name and number sets.
const char *hudProfileName(int32_t n);
const char *hudStadiumName();
uint32_t hudCompetitionMsg();
void hudSquadLabelSetsBuild();
void hudSquadLabelSetsFree();
