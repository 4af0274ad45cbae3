// What the actor update of the match asks of the other subsystems: player
// actions, the goalkeeper, the team AI and the on-ball AI, the match flow's
// player records and the camera's view.  Each subsystem registers its own
// table at start-up; an entry it leaves empty keeps the stand-in of that
// subsystem (actions_pending.cpp, stand_keeper.cpp, stand_teamai.cpp,
// stand_cpuai.cpp, stand_flow.cpp), so a call never lands on a null pointer.
#pragma once

#include <cstdint>

struct PlayerObject;

// Player actions.
struct MtActionsService {
    void    (*perceptionRefresh)(PlayerObject *player, int32_t mode);   // actPerceptionRefresh
    int32_t (*isSecondNearBall)(const PlayerObject *player);            // actIsSecondNearBall
    int32_t (*framesForSpeed)(int32_t n);                               // actFramesForSpeed
    int32_t (*ballReachFrameCached)(PlayerObject *player);              // actBallReachFrameCached
    void    (*chaseAtHeadHeight)(PlayerObject *player, float out[2]);   // actChaseAtHeadHeight: his chase point
    // The ball against the body: the player's action claims the ball (no
    // knock-on), he can stretch for a ball beyond his reach, and his fall.
    int32_t (*claimsBall)(const PlayerObject *player);
    int32_t (*canStretch)(const PlayerObject *player);
    void    (*fall)(PlayerObject *player);
    // The kicks of the set-piece taker and the reactions of a settling or
    // stumbling player (0 = he was given no other action).
    void    (*shotKick)(PlayerObject *player, int32_t power, int32_t dir, int32_t mode);   // actShotKick
    uint8_t (*crossReceiverChoose)(PlayerObject *player);                              // actCrossReceiverChoose
    void    (*crossKick)(PlayerObject *player);                                        // actCrossKick
    uint8_t (*passReceiverChoose)(PlayerObject *player, int32_t mode);                 // actPassReceiverChoose
    void    (*kickErrorDraw)(PlayerObject *player);                                    // actKickErrorDraw
    int32_t (*ballReaction)(PlayerObject *player, int32_t mode);                       // actChooseNextAction
    int32_t (*kickBlockReaction)(PlayerObject *player, int32_t mode);                  // actKickBlockReaction
};

// Goalkeeper.  Action-state codes without a handler of their own reach the
// keeper dispatcher through the action-state table (mtKeeperDispatcherSet).
struct MtKeeperService {
    void (*controlFollowUp)(PlayerObject *player);                      // gkControlStep (keepers only)
    void (*enterReady)(PlayerObject *keeper);                           // gkEnterReady
    void (*catchOrParry)(PlayerObject *keeper, int32_t dir, int32_t speed, int32_t lift); // gkCatchOrParry
    int32_t (*handsReachBall)(PlayerObject *keeper, int32_t radius);    // gkHandsReachBall
    int32_t (*ballPlayable)(PlayerObject *player);                      // gkBallPlayable
    void (*parryRating)(PlayerObject *keeper);                          // gkParryRating (the save record)
    // The keeper's rules of the ball's body test.
    int32_t (*bodyHitMargin)(const PlayerObject *player, int32_t partCount);       // ballBodyHitMargin
    int32_t (*bodyHitDeflects)(const PlayerObject *player, int32_t part, float partY); // ballBodyHitDeflects
    int32_t (*bodyHitBoost)(const PlayerObject *player, int32_t part);             // ballBodyHitBoost
    void (*setPieceReact)(PlayerObject *keeper);                        // gkSetPieceReact
    void (*setPieceReady)(int32_t takerId);                             // gkOtherKeeperSteps (free kick)
    int32_t (*penaltyReadyReact)(int32_t takerId);                      // gkOtherKeeperReacts (penalty scene)
    int32_t (*ballContactImminent)(PlayerObject *player, int32_t mode); // gkShotThreat
    int32_t (*playSafeTest)(PlayerObject *player);                      // gkPlaySafeTest (team AI, outfield states)
    int32_t (*standRadius)(PlayerObject *keeper);                       // gkStandRadius: 1024-5120
    // gkPositionTarget: into the ball's scratch point
    void (*positionTarget)(PlayerObject *keeper, int32_t radius, int32_t hold);
    // gkPenaltyDiveSetup: the keeper's answer at the strike
    void (*penaltyDiveSetup)();
    int32_t (*penaltyPadBits)();                                        // gkPenaltyPadBits: his direction bits at it
    int32_t (*settleIdle)(PlayerObject *keeper);                        // gkSettleIdle: 1 when it gave him an action
    int32_t (*mayUseHands)(PlayerObject *keeper, int32_t checkArea);    // gkMayUseHands: he may take the ball in his hands now
};

// Team and off-ball AI.
struct MtTeamAiService {
    void (*teamStep)();                                                 // aiTeamStep
    void (*behaviourDispatch)(PlayerObject *player, int32_t flag);      // aiBehaviourDispatch
    void (*behaviourChange)(PlayerObject *player, int32_t behaviour);   // aiBehaviourChange
    void (*onBallPlanStep)(PlayerObject *player);                       // aiOnBallPlanStep
    void (*nearestTwoToPoint)(int32_t side, float x, float z, int32_t mode); // aiNearestTwoToPoint: fills sideChasers
    int32_t (*aiLevel)();                                               // AiScratch.aiLevel, computer level 0-5
    void (*supportSpot)(PlayerObject *player, uint8_t mateId);          // aiSupportSpot: his target near the mate
    void (*makeWayFor)(PlayerObject *player, uint8_t otherId);          // aiMakeWayFor: his target out of the way
    void (*kickoffReset)();                                             // the AI ticks start again at a kick-off
    // aiRestartMarking: markers for a restart (0 nothing)
    void (*restartMarking)(int32_t flag);
    // The computer manager: attitude and strategy keys (every 4th frame of
    // play), substitutions (period starts, kick-offs, offsides; 1 when a
    // manager acted) and whether it manages a team's substitutions.
    void (*tacticsUpdate)();                                            // aiTacticsUpdate
    int32_t (*substitutionsRun)();                                      // aiSubstitutionsRun
    int32_t (*cpuManagesSide)(int32_t team);                            // aiCpuManagesSide
    // Restart placement: all players for a corner, a goal kick, a penalty, a
    // free kick and a throw-in; n whole match updates for the players to
    // arrive; the set-piece roles (shuffle, kind 0 free kick, 1 corner);
    // both sides' two nearest to a gathering point; one more team-mate short
    // at a throw-in; the per-player restart targets into the AI's scratch
    // point; and a side's wall candidates (10 bytes, 255 ends).
    void (*restartPlaceAll)();                                          // aiRestartPlaceAll
    void (*goalKickPlaceAll)();                                         // aiGoalKickPlaceAll
    void (*penaltyPlaceAll)();                                          // aiPenaltyPlaceAll
    void (*freeKickPlaceAll)();                                         // aiFreeKickPlaceAll
    void (*throwInPlaceAll)();                                          // aiThrowInPlaceAll
    void (*restartFastForward)(int32_t frames);                         // aiRestartFastForward
    void (*setPieceRolesAssign)(int32_t shuffle, int32_t kind);         // aiSetPieceRolesAssign
    void (*gatherPointSet)(float x, float z);                           // aiGatherPointSet
    void (*outNearestUpdate)();                                         // aiOutNearestUpdate: MatchState.outNearestId
    void (*setPieceRecruit)();                                          // aiSetPieceRecruit
    void (*setPieceTarget)(PlayerObject *player);                       // aiSetPieceTarget
    void (*freeKickTarget)(PlayerObject *player, int32_t kickingSide);  // aiFreeKickTarget
    void (*goalKickTarget)(PlayerObject *player);                       // aiGoalKickTarget
    void (*throwInTarget)(PlayerObject *player);                        // aiThrowInTarget
    void (*wallPlayersChoose)(uint8_t *list, int32_t side);             // aiWallPlayersChoose
    // aiFindChasers: the two players of the side placed on the line from the
    // point along dir (tolerance in 256ths of a turn) within the squared
    // limit, into sideChasers.
    void (*findChasers)(int32_t side, float x, float z, int32_t dir, int32_t tolerance, uint32_t limitSq);
    // The restart target the last of the per-player target routines above
    // left in the AI's scratch point (out: x, z), and 1 when this frame is
    // the player's turn for the team AI's per-player work.
    void (*restartTargetGet)(const PlayerObject *player, float out[2]);
    int32_t (*playerTurnThisFrame)(const PlayerObject *player);
    // The team's tactic and AI scratch values the pressing and covering
    // states read (MT_TACTIC_*), the race verdict for the ball (2: he
    // clearly wins it), whether a player winning it should shoot from the
    // point, and a team-mate for a quick pass (0 none).
    int32_t (*tacticValue)(int32_t side, int32_t item);                 // the tactic values below
    int32_t (*ballRaceVerdict)(PlayerObject *player);                   // aiRaceForBall
    int32_t (*breakawayShotTest)(PlayerObject *player, float x, float z); // aiLooseBallShotChance
    uint8_t (*quickPassTarget)(PlayerObject *player);                   // aiQuickReceiver
    // The nearest pairs by the players' positions 16 frames ahead: with the
    // state filters of a search type (aiNearestTwoFiltered), and weighted by
    // the ball's direction with one player left out (aiNearestTwoFacing);
    // both into sideChasers.  And whether his AI behaviour keeps him from
    // running onto a pass (aiBehaviourBusy).
    void (*nearestTwoFiltered)(int32_t side, float x, float z, int32_t withKeeper, int32_t type);
    void (*nearestTwoFacing)(const PlayerObject *excluded, int32_t side, float x, float z, int32_t withKeeper);
    int32_t (*behaviourBusy)(const PlayerObject *player);
    // The restart positioning of behaviours 1 and 4 (aiRestartPlace): sets
    // his restart target itself.
    void (*restartPlace)(PlayerObject *player);
    // The nearest pair of the player's side around a point with a mode
    // filter (aiFindNearestOfSide), and the side's pair with the earliest
    // reach frames (aiNearestTwoToReach); both into sideChasers.
    void (*findNearestOfSide)(const PlayerObject *player, float x, float z, int32_t withKeeper, int32_t mode);
    void (*nearestTwoToReach)(int32_t side, int32_t withKeeper);
    // The team-mates placed before the goal the player attacks
    // (aiCountMatesInAttackBox; mode 1 adds the movement rule).
    int32_t (*countMatesInAttackBox)(const PlayerObject *player, int32_t mode);
    // The one defender the team AI keeps for a set piece (the near-post man
    // it places at a corner; 0 none): the players sent after a cross leave
    // him to his post while his behaviour is the restart's.
    uint8_t (*setPiecePlayer)();
};

// The items of tacticValue.
enum : int32_t {
    MT_TACTIC_CPU_LEVEL,        // computer level 0-6
    MT_TACTIC_PRESS,            // pressing setting 0-2 (0 hard, 2 soft)
    MT_TACTIC_COVER_DEPTH,      // cover-depth setting
    MT_TACTIC_STRATEGY,         // strategy mode
    MT_TACTIC_THREAT_TIMER,     // AI scratch: threat timer
    MT_TACTIC_DANGER,           // AI scratch: danger flag
    MT_TACTIC_FACING_BACK,      // AI scratch: the side's players face back
    MT_TACTIC_BACK_LINE,        // AI scratch: back-line state
    MT_TACTIC_GOAL_SIDE_GAP,    // the side has a gap goal-side of the ball
    MT_TACTIC_DEFENDING_FRAMES, // frames the side has defended
    MT_TACTIC_ATTACK_LEVEL,     // the team's attack level
    MT_TACTIC_FAVOURED_SLOT,    // the team sheet's favoured line-up slot
    MT_TACTIC_COUNT
};

// On-ball computer AI.
struct MtCpuAiService {
    int32_t (*hasBall)(PlayerObject *player);                           // cpuHasBall
    int32_t (*playDepthBand)(int32_t playerId);                         // cpuPlayDepthBand (255 = the current attack)
    int32_t (*opponentWithin)(PlayerObject *player, int32_t distance);  // cpuOpponentWithin
    int32_t (*inPenaltyAreaOf)(const PlayerObject *player, int32_t end); // cpuInPenaltyAreaOf (end = a side)
    int32_t (*sideFlag)(int32_t side);                                  // cpuSideFlag of the side
    void    (*restartFormation)();                                      // cpuRestartFormation: fills restartShape
    // cpuCountPlayersInCone: players within window of dir nearer than limitSq
    int32_t (*countInCone)(const PlayerObject *player, int32_t dir, int32_t window, uint32_t limitSq, int32_t mode);
    // cpuOpponentPressure: 1 when no opponent within limitSq lies in the window
    int32_t (*opponentPressure)(const PlayerObject *player, int32_t dir, int32_t window, uint32_t limitSq);
    int32_t (*moveAngle)(const PlayerObject *player);                   // cpuPlayerMoveAngle
    // cpuCountPlayersNear: the side's outfield players within a box of half-size d
    int32_t (*countPlayersNear)(int32_t side, float x, float z, int32_t d);
    int32_t (*inDefenceZone)(const PlayerObject *player);               // cpuInDefenceZone
    int32_t (*playInDefenceBand3)(const PlayerObject *player);          // cpuPlayInDefenceBand3
    int32_t (*countBehind)(const PlayerObject *player, int32_t filter, int32_t sideSel); // cpuCountPlayersBehind
    // cpuKeyPlayerOfSide: first live key player, 0 none
    uint8_t (*keyPlayerOfSide)(int32_t team, int32_t kind);
    // cpuFindReceiver: the best pass receiver of a kind within tolerance
    // (an Angle16 difference) of dir, 255 none
    uint8_t (*findReceiver)(PlayerObject *player, int32_t dir, int32_t kind, int32_t tolerance);
    // cpuOptionScan: grades the player's team-mates as his pass options
    // (each one's passGrade 0-9, for him)
    void (*optionScan)(PlayerObject *player);
};

// The match flow's records in a match snapshot: the eight team-settings
// records of the match conditions.  (The match phases' scene records are a
// state block of their own.)
struct MtTeamSettingsSnap {
    uint8_t team[8][32];
};

// The match flow's player records and port options, the model layer's
// culling and the camera's view, as far as the actors read them.
struct MtFlowService {
    int32_t  (*playerInjured)(const PlayerObject *player);      // MatchPlayerRecord.injured
    int32_t  (*playerLooksUpfield)(const PlayerObject *player); // bit 27 of his record's ability word
    int32_t  (*portAnalogOff)(int32_t port);                    // analogOff of the port's option record
    int32_t  (*actorCulled)(const PlayerObject *player);        // the model is off screen
    uint16_t (*viewOrient)();                                   // CameraState.viewOrient
    void     (*viewEyeTarget)(float eye[3], float target[3]);   // the camera's eye and target points
    uint32_t (*abilityWord)(const PlayerObject *player, int32_t w); // ability word w (1-12) of his record
    int32_t  (*stamina)(const PlayerObject *player);            // his record's current stamina
    int32_t  (*matchStamina)(const PlayerObject *player);       // his record's stamina at kick-off
    void     (*teamSettingsSave)(MtTeamSettingsSnap *out);
    void     (*teamSettingsRestore)(const MtTeamSettingsSnap *in);
    int32_t  (*actorFullModel)(const PlayerObject *player);     // 1 when drawn with a full player model
    int32_t  (*restartTakerChoose)(const PlayerObject *player); // dbRestartTakerChoose: the taker for his team
    int32_t  (*sideOrderRebuild)(int32_t team);                 // mtSideOrderRebuild: actors follow the team sheet
    int32_t  (*playerSentOff)(const PlayerObject *player);      // MatchPlayerRecord.sentOff
    void     (*actorCullClear)(const PlayerObject *player);     // his model counts as on screen again
    // 1 when his record is neither on the pitch nor marked injured: the
    // restarts hide him (a player who left for good, or the record an
    // actor holds after the order was rebuilt around one who left).
    int32_t  (*playerAbsent)(const PlayerObject *player);
};

void mtActionsServiceSet(const MtActionsService *svc);
void mtKeeperServiceSet(const MtKeeperService *svc);
void mtTeamAiServiceSet(const MtTeamAiService *svc);
void mtCpuAiServiceSet(const MtCpuAiService *svc);
void mtFlowServiceSet(const MtFlowService *svc);

extern MtActionsService mtActions;
extern MtKeeperService  mtKeeper;
extern MtTeamAiService  mtTeamAi;
extern MtCpuAiService   mtCpuAi;
extern MtFlowService    mtFlow;
