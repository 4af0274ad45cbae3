// The match's own stand-ins (see match_standins.h).
#include "prg/game/match_standins.h"

namespace {

const char kPlay[] = "prg/match/pending/play_pending.cpp";
const char kRestart[] = "prg/match/pending/restart_phases_pending.cpp";
const char kNetActs[] = "prg/match/pending/net_pending.cpp";
const char kSetPiece[] = "prg/match/pending/setpiece_pending.cpp";
const char kScenes[] = "prg/match/pending/preplay_pending.cpp";
const char kStateSetPiece[] = "prg/match/pending/setpiece_state_pending.cpp";
const char kRun[] = "prg/match/pending/run_pending.cpp";
const char kKeeper[] = "prg/keeper/gk_hold_pending.cpp";
const char kKeeperPlan[] = "prg/keeper/gk_pending.cpp";
const char kGoalScene[] = "prg/scenes/pending.cpp";
const char kStop[] = "prg/scenes/stop_pending.cpp";
const char kCeleb[] = "prg/scenes/celebration/celeb_pending.cpp";
const char kActions[] = "prg/match/pending/stand_actions.cpp";
const char kAi[] = "prg/ai/stand_ai.cpp";

const char kCamera[] = "camera director (subsystem 14)";
const char kPresentation[] = "match presentation (subsystem 15)";
const char kFlow[] = "match flow (subsystem 16)";
const char kNetwork[] = "network session (subsystem 20)";
const char kTraining[] = "training mode (subsystem 24)";
const char kModels[] = "model layer's kit data (subsystem 6, with the match flow)";
// Routines of subsystems 7-13 that no built routine answers and whose rule
// the texts do not give in full (see the stand-in's comment).
const char kActionsUnbuilt[] = "player actions (no rule given yet)";
const char kKeeperUnbuilt[] = "goalkeeper (no rule given yet)";
const char kEngineUnbuilt[] = "match engine (not built)";
// Rules given in full beside the goal-frame stop, not built yet.
const char kGoalFrameUnbuilt[] = "player actions' goal-frame contact rules (given, not built yet)";
// The walk-back's reset between shoot-out kicks: the placement of every
// player before each kick is the shoot-out driver's own step, not this.
const char kShootoutReset[] = "shoot-out scene's reset between kicks (no rule given yet)";
const char kTeamData[] = "team data of the match set-up (match flow, subsystem 16)";

const MatchStandin s_standins[] = {
    // the goal line, phase 1, the foul call and the kick-off
    {"mtTrainingSceneGoal", kPlay, nullptr, kTraining},
    {"mtNetPhaseHandOver", kPlay, nullptr, kNetwork},
    {"mtDrillClock", kPlay, nullptr, kTraining},
    {"mtDrillSendOff", kPlay, nullptr, kTraining},
    {"mtNetReadyReset", kPlay, nullptr, kNetwork},
    {"mtNetEventRaise", kPlay, nullptr, kNetwork},
    {"mtPresentationBytesClear", kPlay, nullptr, kPresentation},
    {"mtModelNodesRebind", kPlay, nullptr, kPresentation},
    {"mtStadiumObjectsLod0", kPlay, nullptr, kPresentation},
    {"aiRestartByteClear", kPlay, nullptr, kPresentation},
    {"mtTrainingWaitSet", kPlay, nullptr, kTraining},
    {"mtNetRestartHandshake", kPlay, nullptr, kNetwork},
    // the corner, the goal kick, the penalty and training placement
    {"aiNearPostRunnerId", kRestart, nullptr, "team AI near-post runner (no writer given yet)"},
    {"aiNearPostRequestSet", kRestart, nullptr, "team AI near-post runner (no writer given yet)"},
    {"aiDrillPartnerChoose", kRestart, nullptr, kTraining},
    {"mtDrillCornerSpot", kRestart, nullptr, kTraining},
    {"mtDrillResetCheck", kRestart, nullptr, kTraining},
    {"gkPenaltyReact", kRestart, nullptr, kKeeperUnbuilt},
    // the human player's action word and buttons
    {"actHumanActionWord", kNetActs, nullptr, kActionsUnbuilt},
    {"actHumanActionClear", kNetActs, nullptr, kActionsUnbuilt},
    {"actKickButtonHeld", kNetActs, "actHeldButtons", "actHeldButtons with the kick button's mask"},
    {"actSetPieceButtonHeld", kNetActs, "actHeldButtons", "actHeldButtons with the set-piece button's mask"},
    // set pieces, the scenes before play, the penalty and the stoppage walk
    {"spSetPiecePassTendency", kSetPiece, nullptr, kTeamData},
    {"mtPlayerMatchBytesReset", kScenes, nullptr, kFlow},
    {"mtShootoutKickReset", kStateSetPiece, nullptr, kShootoutReset},
    {"netSetPieceButtons", kStateSetPiece, nullptr, kNetwork},
    {"actTurnWhileSlowing", kStateSetPiece, nullptr, kActionsUnbuilt},
    {"actStopRollingBall", kStateSetPiece, nullptr, kActionsUnbuilt},
    // the running and chasing states
    {"actTurnIfNeeded", kRun, "actRunTurnIfNeeded", "actRunTurnIfNeeded, once the frozen actor with it is looked into"},
    // the keeper's throw and stance
    {"gkPassLift", kKeeper, "actPassLift", kActionsUnbuilt},
    {"gkPassAim", kKeeper, "actPassAim", kActionsUnbuilt},
    {"gkBallBounceCount", kKeeper, "ballBounceCount", "ball model's bounce count (match engine)"},
    {"gkApproachStep", kKeeperPlan, "actRunStep",
     "actRunStep, once the rushing keeper's save and the side volley are read with it"},
    {"gkPlanStrikeMotion", kKeeperPlan, "actContactMotionFits",
     "actContactMotionFits, once its refusals are read against the keeper's tests"},
    // the goal scene and the celebration
    {"phsPeriodEndExpression", kGoalScene, nullptr, kPresentation},
    {"camIsMode19Variant2", kGoalScene, nullptr, kCamera},
    {"camFeaturedActor", kGoalScene, nullptr, kCamera},
    {"hudSnapshotScores", kGoalScene, nullptr, kPresentation},
    {"mtReqProfilePanelShow", kGoalScene, nullptr, kPresentation},
    {"phsLastPlayKind", kCeleb, nullptr, "match engine's marking of its plays (not built)"},
    {"phsCelebKitStyleByte", kCeleb, nullptr, kModels},
    {"phsCelebVenueByte", kCeleb, nullptr, kFlow},
    // the watching players and the corner-taker scene
    {"phsBallFetchStart", kStop, nullptr, "goal-kick scene's ball fetch (not built)"},
    {"camGetControlFlags", kStop, nullptr, kCamera},
    {"camMatchGetPreset", kStop, nullptr, kCamera},
    {"camMatchStartPreset", kStop, nullptr, kCamera},
    {"camMatchSetPreset", kStop, nullptr, kCamera},
    {"camMatchSetRange", kStop, nullptr, kCamera},
    {"camSetDepthMode", kStop, nullptr, kCamera},
    {"camMatchSetZoom", kStop, nullptr, kCamera},
    {"camMatchSetVertical", kStop, nullptr, kCamera},
    {"camMatchControlSet", kStop, nullptr, kCamera},
    {"camMatchModeBitClear", kStop, nullptr, kCamera},
    {"camMatchReset", kStop, nullptr, kCamera},
    {"camMatchScriptShot", kStop, nullptr, kCamera},
    // routines of the player actions and the match engine that the built
    // states and the AI call
    {"actTurnPassMotion", kActions, "actPickCrossMotionByDistance", "the cross motion chooser, once held back no more"},
    {"actShiftContactSideways", kActions, nullptr, kGoalFrameUnbuilt},
    {"actRetargetToPossessionPoint", kActions, nullptr, kGoalFrameUnbuilt},
    {"actCpuFirstTimeShotTest", kActions, nullptr, kActionsUnbuilt},
    {"actSlideEntryTest", kActions, nullptr, kActionsUnbuilt},
    {"actKeeperMayTakeBall", kActions, nullptr, kActionsUnbuilt},
    {"actTeamMateInLine", kActions, nullptr, kActionsUnbuilt},
    {"mtTrainingSubModeIs1", kActions, nullptr, kTraining},
    // the kick-off places the runner's matches start from
    {"aiStandKickoffPlace", kAi, nullptr, kFlow},
};

const char *const s_files[] = {
    kPlay, kRestart, kNetActs, kSetPiece, kScenes, kStateSetPiece, kRun, kKeeper, kKeeperPlan, kGoalScene,
    kStop, kCeleb,
};

// stand_actions.cpp also holds the actions' engine-alone service defaults
// and puppet state; stand_ai.cpp is the AI's stand-in file.
const char *const s_mixed[] = {kActions, kAi};

}  // namespace

const MatchStandin *gameMatchStandins(int32_t *count)
{
    if (count)
        *count = int32_t(sizeof s_standins / sizeof s_standins[0]);
    return s_standins;
}

const char kButtonsHeld[] =
    "the texts name the kick button and the set-piece option button but give no bit of the input "
    "word for either (the held-button test masks only what it is given, and the throw-in's own "
    "buttons 0x20, 0x10 and 0x80 decide other throws); held until their bits are given";

const MatchStandinHeld s_held[] = {
    {"gkApproachStep",
     "read: the run step turns a keeper to his running direction only as its clips allow and keeps his facing "
     "on the face angle he is given, where the stand-in turned and ran him straight at the point; wired with "
     "the other seven keeper routines the 200-match batch passes but saves fall to 0.40 a match (0.54 with "
     "only this one held, 0.40 with it and the settle both held, against 0.56 before), and two scripted "
     "tests fail with it: a keeper rushing out to a firm rising kick from 1500 runs facing the ball, so the "
     "move across the goal (it asks his facing within 16 of his heading) is no longer taken; he brakes at "
     "his meet point and the ball strikes his body with no save tried (no parry, no corner; of 27 kicks "
     "about it, 7 are still parried, none for a corner); and an attacker whose pace is held at 2500 to 3800 "
     "from his shot press turns into the shot's sub-state 24 instead of the side volley, the keeper's "
     "position on his rush differing by some 40 at the choice; held until the rushing keeper's save choice "
     "and the shot's choice are read against it"},
    {"gkPlanStrikeMotion",
     "read: a keeper's save is laid out along the facing chosen for the ball 12 frames ahead (nearest of the "
     "line to the ball 6 frames ahead, his watch angle and the ball's reverse course, then turned toward the "
     "ball by 4096), and the plan refuses a motion played 80 or more off his present facing; so the plan's "
     "facing check refuses a save facing his own goal for a ball already behind him (the chest-high shot at "
     "40 a frame starting 185 in front of a standing keeper gets a save facing 0x7000 against his facing 0), "
     "and no save is entered; the own-touch wait fails on the same refusal; and with it wired the shot "
     "battery's rush (state 157) never ends: the angle narrowing writes the rush input every frame and the "
     "rush takes its stand point only on entry, so a keeper who dives, gets up and runs out for the loose "
     "ball stands at his meet point for 366 frames while the attacker dribbles; held until those tests are "
     "read against the plan"},
    {"actKickButtonHeld", kButtonsHeld},
    {"actSetPieceButtonHeld", kButtonsHeld},
    {"actTurnIfNeeded",
     "the one call is built (a sharp turn under way takes the frame, else one starts when the wanted direction is "
     "more than 32/256 off the heading at running pace; the callers keep their sub-state); wired, the 200-match "
     "batch passes (goals 1.15, saves 0.66, keepers' throws 60) and the frozen runner of the scripted cross "
     "meeting is gone (the keep-running stumble took the pace of the clip before it), but in the pressing scene "
     "the dribbler never gets past his presser in 200 seeds: the presser leaves the press for the cover state "
     "early and the dribbler is knocked down in 182 of them; held until that is read (the fixed shoot-out seed "
     "becomes 2)"},
    {"actTurnPassMotion",
     "the call is as written (kick direction, direction to the ball, side, 10240 squared, in the chooser's own order; "
     "the planned heading and mirror read back as written) and the turning kick now turns the body into that heading "
     "up to its contact (without the turn a quarter of the kicks met no ball at the key frame, with it a seventh: the "
     "contact point was planned along the heading, the test looks along the facing); on this line of play the "
     "200-match batch with the chooser passes without that turn (matches with a corner 60.5 % against 75.5 %, goals "
     "0.83 against 0.98, shots 2.92 against 3.40, the sides agreeing on every count) and falls below the corner floor "
     "with it (57.5 %, goals 0.71, shots 2.75); no side fault is on the path (949 turning kicks: the same direction "
     "error, speed, lift and mirror share on both sides) and the kicks are sound clearances (landing about 9800 units "
     "upfield on average, within 12 degrees of the chosen direction, all from the own half); the counts fall because "
     "every first-time clearance that now lands takes the ball from a defender who kept it before (the same fall "
     "comes from the turn into the aim in the state's other kicks, without this chooser: corners 58.5 %); held until "
     "the computer's choice of the first-time clearance in his own half is read against the attacking play it ends"},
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
