// Stand-ins for what the HUD calls of overlays and services not in the tree
// yet (see hud_pending.h and the list in prg/game/match_standins.cpp).  Each
// does nothing or answers "none": the HUD core, its poller and the score and
// clock panel run without the other overlays.
#include "prg/hud/hud_pending.h"

HudPendingTraceFn hudPendingTrace;

// Each overlay stand-in reports its call to the trace (tests), if any.
static void note(const char *name, int32_t a, int32_t b)
{
    if (hudPendingTrace)
        hudPendingTrace(name, a, b);
}

int32_t hudNetSessionActive() { return 0; }
int32_t hudShootoutActive() { return 0; }
int32_t hudChallengeTraining() { return 0; }

void hudBuildersBeforeScoreClock() { note("hudBuildersBeforeScoreClock", 0, 0); }
void hudBuildersAfterScoreClock() { note("hudBuildersAfterScoreClock", 0, 0); }

void hudShootoutPanelAlpha(int32_t a) { note("hudShootoutPanelAlpha", int32_t(a), 0); }
void hudShootoutPanelStep() { note("hudShootoutPanelStep", 0, 0); }
void hudShootoutPanelFree() { note("hudShootoutPanelFree", 0, 0); }
void hudKickerPanelsStep() { note("hudKickerPanelsStep", 0, 0); }
void hudKickerPanelsClear() { note("hudKickerPanelsClear", 0, 0); }
void hudNoticeFadersFree() { note("hudNoticeFadersFree", 0, 0); }

void hudTeamPanelOptions(int32_t a, int32_t b) { note("hudTeamPanelOptions", int32_t(a), int32_t(b)); }
void hudTeamPanelVariantOff() { note("hudTeamPanelVariantOff", 0, 0); }
void hudRadarRefresh() { note("hudRadarRefresh", 0, 0); }
void hudSideGaugesRefresh() { note("hudSideGaugesRefresh", 0, 0); }
void hudMarkersAllOn() { note("hudMarkersAllOn", 0, 0); }
void hudProfilePlateShownSet(int32_t a) { note("hudProfilePlateShownSet", int32_t(a), 0); }

void hudTeamListsShow(int32_t a) { note("hudTeamListsShow", int32_t(a), 0); }
void hudChangePanelSet(int32_t a, const uint32_t (*b)[3])
{
    note("hudChangePanelSet", int32_t(a), b ? int32_t(b[0][0]) : 0);
}
void hudKickerGaugeClear() { note("hudKickerGaugeClear", 0, 0); }
void hudKickerGaugeSet(int32_t a, float b) { note("hudKickerGaugeSet", int32_t(a), int32_t(b * 16.0f)); }
void hudKickerGaugeOff() { note("hudKickerGaugeOff", 0, 0); }
void hudKickerSideSet(int32_t a, int32_t b) { note("hudKickerSideSet", int32_t(a), int32_t(b)); }
void hudRadarMarkRebuild() { note("hudRadarMarkRebuild", 0, 0); }
void hudRadarSetShown(int32_t a) { note("hudRadarSetShown", int32_t(a), 0); }
void hudNoticeFaderSelect(uint32_t a) { note("hudNoticeFaderSelect", int32_t(a), 0); }
void hudInfoTextShow(int32_t a) { note("hudInfoTextShow", int32_t(a), 0); }
void hudInfoTextBlink() { note("hudInfoTextBlink", 0, 0); }
void hudReplayPanelBuild(int32_t a) { note("hudReplayPanelBuild", int32_t(a), 0); }
void hudReplayPanelClose() { note("hudReplayPanelClose", 0, 0); }
void hudReplayPanelShown(int32_t a) { note("hudReplayPanelShown", int32_t(a), 0); }
void hudReplayPanelHelp(int32_t a) { note("hudReplayPanelHelp", int32_t(a), 0); }
void hudReplayPanelPad(int32_t a) { note("hudReplayPanelPad", int32_t(a), 0); }
void hudPlayerPanelShow(uint32_t a) { note("hudPlayerPanelShow", int32_t(a), 0); }
void hudPlayerPanelHide() { note("hudPlayerPanelHide", 0, 0); }
void hudTeamPanelFlagsSet(int32_t a) { note("hudTeamPanelFlagsSet", int32_t(a), 0); }
void hudSetMarkersShown(int32_t a) { note("hudSetMarkersShown", int32_t(a), 0); }
void hudRequestMarkerRefresh() { note("hudRequestMarkerRefresh", 0, 0); }
void hudNoticeShowFive(uint32_t a) { note("hudNoticeShowFive", int32_t(a), 0); }
void hudNoticeFiveKeep() { note("hudNoticeFiveKeep", 0, 0); }
void hudNoticeShowTen(uint32_t a) { note("hudNoticeShowTen", int32_t(a), 0); }
void hudMessagePanelSet(int32_t a) { note("hudMessagePanelSet", int32_t(a), 0); }
void hudTextLineSet(int32_t a, uint32_t b) { note("hudTextLineSet", int32_t(a), int32_t(b)); }
void hudTextLineReset() { note("hudTextLineReset", 0, 0); }
void hudProfilePlateShow(uint32_t a, int32_t b) { note("hudProfilePlateShow", int32_t(a), int32_t(b)); }
void hudProfilePlateIndicators(int32_t a, int32_t b) { note("hudProfilePlateIndicators", int32_t(a), int32_t(b)); }
void hudStatusIconsShow(int32_t a) { note("hudStatusIconsShow", int32_t(a), 0); }
void hudScoreFlashRemove() { note("hudScoreFlashRemove", 0, 0); }
void hudScoreFlashShootout() { note("hudScoreFlashShootout", 0, 0); }
void hudScoreFlashStart() { note("hudScoreFlashStart", 0, 0); }
void hudScoreFlashBlink(int32_t a) { note("hudScoreFlashBlink", int32_t(a), 0); }
void hudDemoCaption(int32_t a) { note("hudDemoCaption", int32_t(a), 0); }
void hudBannerShown(int32_t a) { note("hudBannerShown", int32_t(a), 0); }
void hudBannerPlayer(uint32_t a) { note("hudBannerPlayer", int32_t(a), 0); }
void hudBannerNumber(int32_t a) { note("hudBannerNumber", int32_t(a), 0); }
void hudSingleNoticeSet(int32_t a, int32_t b) { note("hudSingleNoticeSet", int32_t(a), int32_t(b)); }
void hudNetPortSet(uint32_t a, int32_t b) { note("hudNetPortSet", int32_t(a), int32_t(b)); }
void hudNetStatusSet(int32_t a, int32_t b, int32_t c, uint32_t) { note("hudNetStatusSet", a, b | c << 1); }
void hudNetStatusFreeKick() { note("hudNetStatusFreeKick", 0, 0); }
void hudMatchTeamTextureApply(UiQuad *, int32_t n) { note("hudMatchTeamTextureApply", n, 0); }

const char *hudProfileName(int32_t) { return nullptr; }
const char *hudStadiumName() { return nullptr; }
uint32_t hudCompetitionMsg() { return 0x3A0000; }
void hudSquadLabelSetsBuild() { note("hudSquadLabelSetsBuild", 0, 0); }
void hudSquadLabelSetsFree() { note("hudSquadLabelSetsFree", 0, 0); }
