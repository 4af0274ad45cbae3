// The match's own stand-ins (see match_standins.h).  Every stand-in file is
// named *_pending.cpp and stays in its own subsystem's folder: the keeper's,
// the scenes' and the AI's read their folder's own headers, which
// prg/match/standin may not include (scripts/layers.txt ranks the match
// below those folders).
#include "prg/game/match_standins.h"

namespace {

const char kPlay[] = "prg/match/standin/play_pending.cpp";
const char kRestart[] = "prg/match/standin/restart_phases_pending.cpp";
const char kNetActs[] = "prg/match/standin/net_pending.cpp";
const char kSetPiece[] = "prg/match/standin/setpiece_pending.cpp";
const char kScenes[] = "prg/match/standin/preplay_pending.cpp";
const char kStateSetPiece[] = "prg/match/standin/setpiece_state_pending.cpp";
const char kKeeper[] = "prg/keeper/gk_hold_pending.cpp";
const char kGoalScene[] = "prg/scenes/goal_scene_pending.cpp";
const char kStop[] = "prg/scenes/stop_pending.cpp";
const char kCeleb[] = "prg/scenes/celebration/celeb_pending.cpp";
const char kProps[] = "prg/scenes/props/props_pending.cpp";
const char kActions[] = "prg/match/standin/actions_pending.cpp";
const char kTactics[] = "prg/match/standin/tactics_pending.cpp";
const char kAi[] = "prg/ai/ai_pending.cpp";
const char kAiSupport[] = "prg/match/services/ai_support_svc.cpp";
const char kPrePlay[] = "prg/match/services/preplay_svc.cpp";
const char kCommentary[] = "prg/commentary/cmt_pending.cpp";
const char kTeamPlan[] = "prg/teamplan/tp_pending.cpp";
const char kCamPending[] = "prg/camera/cam_pending.cpp";

const char kNetwork[] = "network session (subsystem 20)";
const char kTraining[] = "training mode (subsystem 24)";
// Routines of subsystems 7-13 that no built routine answers and whose rule
// the texts do not give in full (see the stand-in's comment).
const char kActionsUnbuilt[] = "player actions (no rule given yet)";
const char kKeeperUnbuilt[] = "goalkeeper (no rule given yet)";
const char kEngineUnbuilt[] = "match engine (not built)";
// The walk-back's reset between shoot-out kicks: the placement of every
// player before each kick is the shoot-out driver's own step, not this.
const char kShootoutReset[] = "shoot-out scene's reset between kicks (no rule given yet)";
const char kCareer[] = "career engine (subsystem 21)";
const char kFrontEnd[] = "front end's team ratings (subsystem 19)";
// What the match main state machine calls of subsystems not in the tree.
const char kFlowFile[] = "prg/matchflow/mf_pending.cpp";
const char kVenueFile[] = "prg/venue/vn_pending.cpp";
const char kPreMatchFile[] = "prg/game/prematch_pending.cpp";
const char kMatchCameraCull[] = "broadcast camera (cameras of play and stoppages, subsystem 14)";
const char kEntranceFile[] = "prg/entrance/ent_pending.cpp";
const char kPanelFile[] = "prg/entrance/ent_panel_pending.cpp";
const char kFrontEndMatch[] = "front end's pre-match screen (subsystem 19)";
// The game installs the real HUD loaders; the runner's matches and their
// tests, which have no 2D content, keep these.
const char kRunnerHud[] = "the real HUD loaders, once the runner's matches load the 2D content";
// The game's line-up scene is the entrance ceremony; the runner's matches,
// which load no ceremony content, keep a scene of three shots.
const char kRunnerLineup[] = "the entrance ceremony, once the runner's matches load its content";
// The game installs the menus and the break task; the runner's matches,
// which have no 2D content, carry each period's end on at once.
const char kRunnerMenus[] = "the real menu loaders and break task, once the runner's matches load the 2D content";
// What the pause and break flows call of routines still to come.
const char kPauseFile[] = "prg/matchflow/mf_pause_pending.cpp";
const char kNetPause[] = "match-flow HUD overlays and network pause (match flow, subsystem 16)";
const char kTeamPlanScreens[] = "team plan (subsystem 17)";
// What edit mode's text entry calls of the model layer.
const char kEditFile[] = "prg/edit/edt_pending.cpp";
const char kModelsLettering[] = "model layer's kit lettering width (subsystem 6)";
const char kReplays[] = "match camera and replays (subsystem 14)";
// What the team-plan screens call of their panels and screens still to come.
// What the in-match HUD calls of its overlays and sources not in the tree.
const char kHudFile[] = "prg/hud/hud_pending.cpp";
const char kHudOverlays[] = "HUD overlays (match presentation, subsystem 15)";
const char kFrontEndPads[] = "front end's controller set-up (subsystem 19)";
const char kModelsHeads[] = "model layer's head-part table (subsystem 6)";
// Rows whose subsystem is built but whose rule or data the texts leave out:
// each says what is missing.
const char kEventCountdown[] = "match engine's one-second event countdown byte (no writer given)";
const char kFixtureLevelOne[] =
    "fixture's fourth match-condition byte (the fixture record of the match flow has no such byte; no writer given)";
const char kRestartPulse[] = "restart scenes' one-frame pulse byte (the scenes that set it are not named)";
const char kKeeperRemarkByte[] = "match engine's per-direction byte gating the keeper's named remark (no writer given)";
const char kTeamPlanSettings[] =
    "game settings' user port and view-flip byte (the match flow's GameSettings holds neither; no writer given)";
const char kNamePictureCache[] =
    "match flow's cache of the squads' name pictures (no cache given: the work record bakes its own)";
const char kPresentationBytes[] = "match's presentation-sequence bytes (the highlights presentation names none)";
const char kStadiumLod[] = "four stadium model objects' detail level (the scene objects have no detail levels; not named)";
const char kAiRestartByte[] = "team AI's restart byte (no such byte of the AI records given)";
const char kPassTendency[] =
    "team tactics' set-piece pass tendency byte: the match engine puts it first in TeamTactics, where the match "
    "flow's record holds the team id's low byte, and no writer is given";
const char kPlayerMatchBytes[] = "players' per-match bytes of the match set-up (the bytes are not named)";
const char kResultFaces[] =
    "winners' and losers' expression ranges (the scene's expression bounds and the random draw are not given)";
const char kKitStyleByte[] = "model's kit style byte (the model layer's records carry none; no writer given)";
const char kVenueByte[] =
    "fixture's venue byte, 0-28 (the fixture record has none; the front end writes a venue-list value 0-78 "
    "at its byte 21, where the officials lie)";
const char kStandPlaces[] =
    "the match runner's starting places before phase 0 places the players by the restart formation "
    "(cpuRestartFormationBuild); only the runner's set-up calls it";
const char kReplayEventX[] =
    "replay event player's recorded x in the present frame (the recorded actor positions are kept in difference "
    "form; no reader of one frame's position given)";
const char kOverlayDraw[] = "match engine's 2D overlay draw callback (what it draws is not given)";
const char kPeriodEndBytes[] = "match phases' period-end work bytes (the bytes are not named)";
const char kGoalHooks[] =
    "the goal and substitution-request hooks (no contract given: two callbacks that nothing calls)";
const char kCommandListNet[] =
    "the command list's changes in a network pause, applied online by the pause flow (network session, "
    "subsystem 20)";
const char kSoundGroups[] =
    "sound groups 29, 26 and 3 and the rain sound (our cue groups are 0-6 and no rain cue is given; subsystem 4)";
const char kTacklingByte[] =
    "team tactics' tackling byte of the computer's slide decision (0, 1 or 2: the tactics record's four "
    "team-level bytes hold the strategy, press, line and forward settings; no field or writer given)";
const char kPropKitTextures[] =
    "model layer's kit texture numbers and numbered prop parts (subsystem 6: a prop instance has texture slots only)";
const char kPropParam[] = "model parameter word a worn prop copies (which word is not given)";
const char kKitStage[] =
    "players' kit texture stage at each restart, from a per-player statistics value the match statistics do not "
    "keep (no field given)";
const char kIconSetByte[] = "team sheet's status-icon set byte (the team sheet's byte is not named; no writer given)";

const MatchStandin s_standins[] = {
    // the commentary: what it reads of subsystems not built, and the
    // services above it
    {"cmtEventCountdown", kCommentary, nullptr, kEventCountdown},
    {"cmtNetIsActivePending", kCommentary, "netIsActive", kNetwork},
    {"cmtNetIsHostPending", kCommentary, "netIsHost", kNetwork},
    {"cmtNetSendPending", kCommentary, "netSend", kNetwork},
    {"cmtTrainingSubModeFourPending", kCommentary, "trnIsSubModeFour", kTraining},
    {"cmtKindCareerClassPending", kCommentary, "carKindCareerClass", kCareer},
    {"cmtPlayerSeasonGoalsPending", kCommentary, "carPlayerSeasonGoals", kCareer},
    {"cmtCardLimitPending", kCommentary, "carCardLimit", kCareer},
    {"cmtCarriedBookingsPending", kCommentary, nullptr, kCareer},
    {"cmtCurrentEntryRoundPending", kCommentary, "carGetCurrentEntryRound", kCareer},
    {"cmtRoundStatePending", kCommentary, "carGetRoundState", kCareer},
    {"cmtScorerTablePending", kCommentary, nullptr, kCareer},
    {"cmtFixtureLevelOnePending", kCommentary, nullptr, kFixtureLevelOne},
    {"cmtRestartPulsePending", kCommentary, nullptr, kRestartPulse},
    {"cmtKeeperRemarkFlagPending", kCommentary, nullptr, kKeeperRemarkByte},
    {"cmtCompetitionKindPending", kCommentary, "carGetCompetitionKindExt", kCareer},
    {"cmtCompetitionClassPending", kCommentary, "carGetCompetitionClass", kCareer},
    {"cmtCareerModePending", kCommentary, nullptr, kCareer},
    {"cmtCurrentEntryIndexPending", kCommentary, nullptr, kCareer},
    {"cmtGroupsLetteredPending", kCommentary, nullptr, kCareer},
    {"cmtCurrentRoundRecordPending", kCommentary, nullptr, kCareer},
    {"cmtRoundSpecialMatchPending", kCommentary, nullptr, kCareer},
    {"cmtTeamRoundResultPending", kCommentary, "carTeamRoundResult", kCareer},
    {"cmtSceneShotKindPending", kCommentary, nullptr, kRunnerLineup},
    {"cmtLineupSceneStandin", kCommentary, nullptr, kRunnerLineup},
    // the team plan's work record
    {"tpUserPortPending", kTeamPlan, nullptr, kTeamPlanSettings},
    {"tpViewFlipPending", kTeamPlan, nullptr, kTeamPlanSettings},
    {"tpNamePicturePending", kTeamPlan, "mflNamePicture", kNamePictureCache},
    {"tpCompetitionFlag7Pending", kTeamPlan, "carCompetitionFlag7", kCareer},
    {"tpMemberCareerValuesPending", kTeamPlan, nullptr, kCareer},
    // the goal line, phase 1, the foul call and the kick-off
    {"mtTrainingSceneGoal", kPlay, nullptr, kTraining},
    {"mtPresentationBytesClear", kPlay, nullptr, kPresentationBytes},
    {"mtStadiumObjectsLod0", kPlay, nullptr, kStadiumLod},
    {"aiRestartByteClear", kPlay, nullptr, kAiRestartByte},
    {"mtTrainingWaitSet", kPlay, nullptr, kTraining},
    // the corner, the goal kick, the penalty and training placement
    {"aiNearPostRunnerId", kRestart, nullptr, "team AI near-post runner (no writer given yet)"},
    {"aiNearPostRequestSet", kRestart, nullptr, "team AI near-post runner (no writer given yet)"},
    {"aiDrillPartnerChoose", kRestart, nullptr, kTraining},
    {"mtKitTextureStageAll", kRestart, nullptr, kKitStage},
    {"gkPenaltyReact", kRestart, nullptr, kKeeperUnbuilt},
    // the human player's action word and buttons
    {"actHumanActionWord", kNetActs, nullptr, kActionsUnbuilt},
    {"actHumanActionClear", kNetActs, nullptr, kActionsUnbuilt},
    {"actSetPieceButtonHeld", kNetActs, "actHeldButtons", "actHeldButtons with the set-piece button's mask"},
    {"netInputHandOverPending", kNetActs, "netInputHandOver", kNetwork},
    // set pieces, the scenes before play, the penalty and the stoppage walk
    {"spSetPiecePassTendency", kSetPiece, nullptr, kPassTendency},
    {"mtPlayerMatchBytesReset", kScenes, nullptr, kPlayerMatchBytes},
    {"mtShootoutKickReset", kStateSetPiece, nullptr, kShootoutReset},
    {"actTurnWhileSlowing", kStateSetPiece, nullptr, kActionsUnbuilt},
    {"actStopRollingBall", kStateSetPiece, nullptr, kActionsUnbuilt},
    // the keeper's throw and stance
    {"gkPassLift", kKeeper, "actPassLift", kActionsUnbuilt},
    {"gkPassAim", kKeeper, "actPassAim", kActionsUnbuilt},
    // the goal scene and the celebration
    {"phsPeriodEndExpression", kGoalScene, nullptr, kResultFaces},
    {"phsCelebKitStyleByte", kCeleb, nullptr, kKitStyleByte},
    {"phsCelebVenueByte", kCeleb, nullptr, kVenueByte},
    {"phsPropTeamTextures", kProps, nullptr, kPropKitTextures},
    {"phsPropTeamTexturesBasic", kProps, nullptr, kPropKitTextures},
    {"phsPropCopyParam", kProps, nullptr, kPropParam},
    // the watching players and the corner-taker scene
    {"phsBallFetchStart", kStop, nullptr, "goal-kick scene's ball fetch (not built)"},
    {"camMatchScriptShot", kStop, nullptr, "match camera's camera motion clips (subsystem 14)"},
    // routines of the player actions and the match engine that the built
    // states and the AI call
    {"actSlideEntryTest", kActions, nullptr, kActionsUnbuilt},
    {"actTeamTacklingByte", kTactics, nullptr, kTacklingByte},
    {"mtTrainingSubModeIs1", kActions, nullptr, kTraining},
    // the kick-off places the runner's matches start from
    {"aiStandKickoffPlace", kAi, nullptr, kStandPlaces},
    // the AI support entries nothing installs: the team AI reads no attack
    // flag and no forward role
    {"asNoFlag", kAiSupport, nullptr, "team AI's per-side attack flags (no writer built yet)"},
    {"asNoRole", kAiSupport, nullptr, "team AI's three forward role ids (no writer built yet)"},
    // the pre-play entries no built routine answers (the game and the
    // runner install the built ones: mtPrePlayBuiltInstall and the game's
    // wiring)
    {"ppTeamPlanSavePending", kPrePlay, nullptr,
     "match flow's team-plan save area (dbTeamPlanExport is built; the area it saves into and its reader are not "
     "given)"},
    {"ppAiPlayerExchangePending", kPrePlay, nullptr,
     "team AI's ten per-player bytes exchanged at the change of ends (the bytes are not named)"},
    {"ppAiSetPiecePositionsPending", kPrePlay, "aiSetPiecePositionStep", "team AI's set-piece position step"},
    {"ppSubjectIdPending", kPrePlay, nullptr,
     "camera director's and commentary's subject id byte (neither record holds one; no reader given)"},
    // the match main state machine, its loading and teardown
    {"camEventSeedSync", kCamPending, nullptr, kNetwork},
    {"camTrainingCamera", kCamPending, nullptr, "training mode (subsystem 24)"},
    {"scnNetIsActivePending", kVenueFile, nullptr, kNetwork},
    {"scnCompetitionKindPending", kVenueFile, nullptr, kCareer},
    {"scnTrainingVariantPending", kVenueFile, nullptr, kTraining},
    {"scnBroadcastFlagPending", kVenueFile, nullptr, kMatchCameraCull},
    {"scnReplayEventXPending", kVenueFile, nullptr, kReplayEventX},
    {"scnNetTeamPlanStep", kPreMatchFile, nullptr, kNetwork},
    {"scnCareerPanelsRead", kPanelFile, nullptr, kCareer},
    {"scnEntranceCompetition", kEntranceFile, nullptr, kCareer},
    {"trnSubModeSet", kFlowFile, nullptr, kTraining},
    {"trnDebugSettingsCopy", kFlowFile, nullptr, kTraining},
    {"uiLoadingCoverShow", kFlowFile, nullptr, "2D UI toolkit's loading cover"},
    {"carAfterMatch", kFlowFile, nullptr, "career engine (subsystem 21)"},
    {"mflTeamPlanStep", kFlowFile, nullptr, "match restart and in-match team plan (match flow, subsystem 16)"},
    {"mtOverlayDraw", kFlowFile, nullptr, kOverlayDraw},
    {"mtAppearanceBuffersAlloc", kFlowFile, nullptr, kEngineUnbuilt},
    {"mtAppearanceBuffersFree", kFlowFile, nullptr, kEngineUnbuilt},
    {"mtEffectBuffersFree", kFlowFile, nullptr, kEngineUnbuilt},
    {"mtModelDataFileSet", kFlowFile, nullptr, kEngineUnbuilt},
    {"phsPeriodEndWorkReset", kFlowFile, nullptr, kPeriodEndBytes},
    {"phsGoalHooksSet", kFlowFile, nullptr, kGoalHooks},
    {"mflHudLoadersPending", kFlowFile, nullptr, kRunnerHud},
    {"mflEmblemLoadersPending", kFlowFile, nullptr, kRunnerHud},
    {"carIsCareerMode", kFlowFile, nullptr, kCareer},
    {"carGetPlayerRecord", kFlowFile, nullptr, kCareer},
    {"carPlayerCondition", kFlowFile, nullptr, kCareer},
    {"carPlayerPairValue", kFlowFile, nullptr, kCareer},
    {"trnGetSubMode", kFlowFile, nullptr, kTraining},
    {"mflMenuLoadersPending", kFlowFile, nullptr, kRunnerMenus},
    {"mflNetSessionPending", kFlowFile, nullptr, kNetwork},
    {"mflCommandListApplied", kFlowFile, nullptr, kCommandListNet},
    // the pause and break flows, their menus and the match report
    {"mflNetPauseEndSend", kPauseFile, nullptr, kNetwork},
    {"mflStatusLinesShow", kPauseFile, nullptr, kNetwork},
    {"mflStatusLinesMove", kPauseFile, nullptr, kNetwork},
    {"carCompetitionClass", kPauseFile, nullptr, kCareer},
    {"carCurrentEntryTeams", kPauseFile, nullptr, kCareer},
    {"carIsLeagueFormat", kPauseFile, nullptr, kCareer},
    {"carCompetitionOptionBit", kPauseFile, nullptr, kCareer},
    {"hudSlot1Keep", kPauseFile, nullptr, kNetPause},
    {"hudSlot1PutBack", kPauseFile, nullptr, kNetPause},
    {"trnMenuPauseHook", kPauseFile, nullptr, kTraining},
    {"trnMenuResumeHook", kPauseFile, nullptr, kTraining},
    {"mflNetSetPiecePromptPending", kPauseFile, nullptr, kNetwork},
    {"mtSubsTakeOver", kPauseFile, nullptr, kEngineUnbuilt},
    // edit mode's text entry
    {"mdlLetteringWidth", kEditFile, nullptr, kModelsLettering},
    {"trnScreenStep", kPauseFile, nullptr, kTraining},
    {"trnSubModePush", kPauseFile, nullptr, kTraining},
    {"mflPlayerPagesModuleReady", kPauseFile, nullptr, kTraining},
    {"trnCurrentValue", kPauseFile, nullptr, kTraining},
    {"trnCurrentValueSet", kPauseFile, nullptr, kTraining},
    {"trnStateValue", kPauseFile, nullptr, kTraining},
    {"trnRecordSecondValue", kPauseFile, nullptr, kTraining},
    {"trnRecordSecondValueSet", kPauseFile, nullptr, kTraining},
    {"trnEntryListFlagSet", kPauseFile, nullptr, kTraining},
    {"trnEntryListHasWord", kPauseFile, nullptr, kTraining},
    {"trnPauseReplayKept", kPauseFile, nullptr, kTraining},
    {"trnPauseReplayKeptClear", kPauseFile, nullptr, kTraining},
    {"trnMatchFlagSet", kPauseFile, nullptr, kTraining},
    {"trnRestartVariant", kPauseFile, nullptr, kTraining},
    {"trnRestartFlagSet", kPauseFile, nullptr, kTraining},
    {"trnDrillRestart", kPauseFile, nullptr, kTraining},
    {"trnGetGameOption1", kPauseFile, nullptr, kTraining},
    {"trnSetGameOption1", kPauseFile, nullptr, kTraining},
    {"trnGetSetting0", kPauseFile, nullptr, kTraining},
    {"trnGetSetting1", kPauseFile, nullptr, kTraining},
    {"trnGetSetting2", kPauseFile, nullptr, kTraining},
    {"trnGetSetting4", kPauseFile, nullptr, kTraining},
    {"trnGetTime", kPauseFile, nullptr, kTraining},
    {"trnSetSetting0", kPauseFile, nullptr, kTraining},
    {"trnSetSetting1", kPauseFile, nullptr, kTraining},
    {"trnSetSetting2", kPauseFile, nullptr, kTraining},
    {"trnSetSetting4", kPauseFile, nullptr, kTraining},
    {"trnSetTime", kPauseFile, nullptr, kTraining},
    {"mflNetClientFadeOut", kPauseFile, nullptr, kNetwork},
    {"trnDrillTell", kPauseFile, nullptr, kTraining},
    {"trnDrillSoundsStop", kPauseFile, nullptr, kTraining},
    {"trnSpeedOption", kPauseFile, nullptr, kTraining},
    {"trnSpeedOptionSet", kPauseFile, nullptr, kTraining},
    {"carLeaguePlanStore", kPauseFile, nullptr, kCareer},
    {"netSessionResultCount", kPauseFile, nullptr, kNetwork},
    {"netSessionStatusOpen", kPauseFile, nullptr, kNetwork},
    {"netSessionStatusClose", kPauseFile, nullptr, kNetwork},
    {"netSessionReady", kPauseFile, nullptr, kNetwork},
    {"netSessionStatusWords", kPauseFile, nullptr, kNetwork},
    {"sndGroupStop", kPauseFile, nullptr, kSoundGroups},
    {"sndRainSet", kPauseFile, nullptr, kSoundGroups},
    {"mflBreakTeamPlanAvailable", kPauseFile, nullptr, kTeamPlanScreens},
    {"carRoundResults", kPauseFile, nullptr, kCareer},
    {"mflBreakTeamPlanScreen", kPauseFile, nullptr, kTeamPlanScreens},
    {"carCompetitionKind", kPauseFile, nullptr, kCareer},
    {"carMatchExport", kPauseFile, nullptr, kCareer},
    // the in-match HUD's overlays and sources
    {"hudChallengeTraining", kHudFile, nullptr, kTraining},
    {"hudKickerNetStatusShow", kHudFile, nullptr, kNetwork},
    {"hudCompetitionMsg", kHudFile, nullptr, kCareer},
    {"hudCompetitionKind", kHudFile, nullptr, kCareer},
    {"hudControllerSide", kHudFile, "feGetControllerSide", kFrontEndPads},
    {"hudPortAttentionCode", kHudFile, "mtPortAttentionCode", kEngineUnbuilt},
    {"hudTeamIconSet", kHudFile, nullptr, kIconSetByte},
    {"hudNetFrameFlags", kHudFile, nullptr, kNetwork},
    {"hudHeadPartTableLoad", kHudFile, "mdlLoadHeadPartTable", kModelsHeads},
};

const char *const s_files[] = {
    kPlay, kRestart, kNetActs, kSetPiece, kScenes, kStateSetPiece, kKeeper, kGoalScene,
    kStop, kCeleb, kProps, kTactics, kCommentary, kFlowFile, kTeamPlan, kHudFile, kCamPending, kPauseFile,
    kVenueFile, kPreMatchFile, kEntranceFile, kPanelFile, kEditFile,
};

// actions_pending.cpp also holds the actions' engine-alone service defaults
// and puppet state; ai_pending.cpp is the AI's stand-in file;
// ai_support_svc.cpp holds the AI support's defaults, two of them stand-ins;
// preplay_svc.cpp the pre-play service's defaults, four of them stand-ins.
const char *const s_mixed[] = {kActions, kAi, kAiSupport, kPrePlay};

}  // namespace

const MatchStandin *gameMatchStandins(int32_t *count)
{
    if (count)
        *count = int32_t(sizeof s_standins / sizeof s_standins[0]);
    return s_standins;
}

// The transport is built, but the commentary's mirror to the client has no
// receiving end yet.
const char kCommentaryNetHeld[] =
    "the transport answers and sends, but the commentary's requests to the client (message 27) have no "
    "receiving end until the session's dispatcher and the commentary's receiving function come; the "
    "commentary's services table is wired whole then, so a host sends nothing the client cannot take";

const MatchStandinHeld s_held[] = {
    {"cmtCompetitionKindPending",
     "the game wires the work record's kind into the commentary; the match runner and the match tests link "
     "no career engine and play friendlies, so their pending table keeps the friendly's kind 31"},
    {"actSetPieceButtonHeld",
     "the texts name the set-piece option button (the throw-in's kind 6 along the second stick, the client's "
     "charge mode 0) but give no bit of the input word for it, where the kick button's is given (0x40, built "
     "through the held-button test); the held-button test masks only what it is given, and the throw-in's own "
     "buttons 0x20, 0x10 and 0x80 decide other throws; held until its bit is given"},
    {"cmtNetIsActivePending", kCommentaryNetHeld},
    {"cmtNetIsHostPending", kCommentaryNetHeld},
    {"cmtNetSendPending", kCommentaryNetHeld},
};

const MatchStandinHeld *gameMatchStandinsHeld(int32_t *count)
{
    if (count)
        *count = int32_t(sizeof s_held / sizeof s_held[0]);
    return s_held;
}

const char *const *gameMatchStandinFiles(int32_t *count)
{
    if (count)
        *count = int32_t(sizeof s_files / sizeof s_files[0]);
    return s_files;
}

const char *const *gameMatchStandinMixedFiles(int32_t *count)
{
    if (count)
        *count = int32_t(sizeof s_mixed / sizeof s_mixed[0]);
    return s_mixed;
}
