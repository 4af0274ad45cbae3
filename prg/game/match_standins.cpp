// The match's own stand-ins (see match_standins.h).  Every stand-in file is
// named *_pending.cpp and stays in its own subsystem's folder: the keeper's,
// the scenes' and the AI's read their folder's own headers, which
// prg/match/pending may not include (scripts/layers.txt ranks the match
// below those folders).
#include "prg/game/match_standins.h"

namespace {

const char kPlay[] = "prg/match/pending/play_pending.cpp";
const char kRestart[] = "prg/match/pending/restart_phases_pending.cpp";
const char kNetActs[] = "prg/match/pending/net_pending.cpp";
const char kSetPiece[] = "prg/match/pending/setpiece_pending.cpp";
const char kScenes[] = "prg/match/pending/preplay_pending.cpp";
const char kStateSetPiece[] = "prg/match/pending/setpiece_state_pending.cpp";
const char kKeeper[] = "prg/keeper/gk_hold_pending.cpp";
const char kKeeperPlan[] = "prg/keeper/gk_pending.cpp";
const char kGoalScene[] = "prg/scenes/goal_scene_pending.cpp";
const char kStop[] = "prg/scenes/stop_pending.cpp";
const char kCeleb[] = "prg/scenes/celebration/celeb_pending.cpp";
const char kActions[] = "prg/match/pending/actions_pending.cpp";
const char kAi[] = "prg/ai/ai_pending.cpp";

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
    {"actReceiverUpdate", kStateSetPiece, "actBallWatchMove",
     "actBallWatchMove at the meeting state's three calls, once the meeting runs are read with it"},
    {"actTurnWhileSlowing", kStateSetPiece, nullptr, kActionsUnbuilt},
    {"actStopRollingBall", kStateSetPiece, nullptr, kActionsUnbuilt},
    // the keeper's throw and stance
    {"gkPassLift", kKeeper, "actPassLift", kActionsUnbuilt},
    {"gkPassAim", kKeeper, "actPassAim", kActionsUnbuilt},
    {"gkBallBounceCount", kKeeper, "ballBounceCount", "ball model's bounce count (match engine)"},
    {"gkApproachStep", kKeeperPlan, "actRunStep",
     "actRunStep, once the rushing keeper's save and the side volley are read with it"},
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
    kPlay, kRestart, kNetActs, kSetPiece, kScenes, kStateSetPiece, kKeeper, kKeeperPlan, kGoalScene,
    kStop, kCeleb,
};

// actions_pending.cpp also holds the actions' engine-alone service defaults
// and puppet state; ai_pending.cpp is the AI's stand-in file.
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
    {"actReceiverUpdate",
     "wired at every caller but the meeting state's three (its entry, the aim of sub-state 1 and the second "
     "receiver's final aim of sub-state 17); with those three wired too, two scripted meetings fail: the "
     "receiver just short of his meet point no longer owns the ball after his touch, and the receiver of a "
     "pass 2500 ahead (computer, seed 2) leaves state 11 for a state other than that of his touch before it; "
     "and the kick runs of the lofted pass show a team-mate of the kicker (seed 120) kept in turn between "
     "state 24 and the support run 69 by the chaser's call-off every frame (69 leaves for 24 on its first "
     "frame when he runs alongside at full speed, and 24 is called off to 69 again before it runs), so his "
     "clip ends and he glides on for over a second; not yet traced to a step that differs from the text"},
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
     "and the shot's choice are read against it; with the strike plan wired the batch again passes with it "
     "(saves 0.40 a match, goals 1.00) and the same two scripted tests fail: the scripted parry for a corner "
     "(the highlights' save) and the hip-high side volley"},
    {"actKickButtonHeld", kButtonsHeld},
    {"actSetPieceButtonHeld", kButtonsHeld},
    {"actTurnPassMotion",
     "the call is as written (kick direction, direction to the ball, side, 10240 squared, in the chooser's own "
     "order; the planned heading and mirror read back as written) and the turning kick now turns the body into that "
     "heading up to its contact (without the turn a quarter of the kicks met no ball at the key frame, with it a "
     "seventh: the contact point was planned along the heading, the test looks along the facing); on this line of "
     "play the 200-match batch with the chooser passes without that turn (matches with a corner 60.5 % against 75.5 "
     "%, goals 0.83 against 0.98, shots 2.92 against 3.40, the sides agreeing on every count) and falls below the "
     "corner floor with it (57.5 %, goals 0.71, shots 2.75); no side fault is on the path (949 turning kicks: the "
     "same direction error, speed, lift and mirror share on both sides) and the kicks are sound clearances (landing "
     "about 9800 units upfield on average, within 12 degrees of the chosen direction, all from the own half); the "
     "counts fall because every first-time clearance that now lands takes the ball from a defender who kept it "
     "before (the same fall comes from the turn into the aim in the state's other kicks, without this chooser: "
     "corners 58.5 %); the computer's way into the first-time state was then read against the code and found as "
     "written: of 818 entries in 40 matches 347 come from the running first-time clearance (state 40) that falls "
     "back to the goal-line clearance (sub-state 16) when the ball is low or runs away from him, 215 from the loose-"
     "ball chase (27) at sub-state 0, the button choice's answer to the shoot press his side's chase makes in his "
     "own half, and all but 4 lie deeper than 4000 in his own half; with the sharp run turn wired the batch gives "
     "corners 58.5 % (against 72.5 % held), goals 0.71 and shots 2.62; held, as the floor stays, until the attacking"
     " play these clearances end is read"},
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
