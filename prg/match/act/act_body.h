// Body contact between players: the contact record a hit writes on its
// victim, the knock reactions (action state 16) and the falls (state 20),
// the contact checks of running and tackling players, the challenges, the
// shoulder duels, and the referee's judgement and record of a foul.
//
// Angles are Angle16; "/256" differences are mtAngleDiff8 values.  A player
// id byte of 255 reads player 1.
#pragma once

#include <cstdint>

struct PlayerObject;

// ---------------------------------------------------------------------------
// Fouls.

// The judgement of a contact: the kind (0 ordinary, 3 a head-on charge the
// referee's chance gave) and the severity (0 = no foul).
struct ActFoul {
    uint8_t  kind;
    uint16_t severity;
};

ActFoul actJudgeFoul(PlayerObject *hitter, PlayerObject *victim);
// Records a judged foul on the match (the referee's whistle after a delay,
// the card); nothing while a foul is pending.
void    actRecordFoul(PlayerObject *hitter, PlayerObject *victim, int32_t kind, int32_t severity);
// The referee's judgement of a collision the keeper makes: the record step
// with the place chosen by `where` (1 the player, 0, 2, 3 the other) and the
// base level as severity.
void    actFoulJudge(PlayerObject *player, PlayerObject *other, int32_t where, int32_t level, int32_t kind);
// 1 when the player was charged with a foul because, in a set-piece
// situation, the ball is about to enter the goal he attacks.
int32_t actGoalBoundFoulCheck(PlayerObject *player);
int32_t actFoulWhistleDelay(const PlayerObject *hitter, const PlayerObject *victim);
int32_t actSlideOnBallTest(const PlayerObject *victim, const PlayerObject *hitter, int32_t mode);
int32_t actVictimInBallAction(int32_t hitterId, const PlayerObject *victim);
int32_t actModeTrainingOr8();
int32_t actBallCloseForButtons(const PlayerObject *player, uint32_t ballDistSq);
int32_t actTeamMateSliding(const PlayerObject *player);

// The referee's strictness bytes (0-99): 0, 1 slides; 3, 4, 5 standing
// tackles; 7 the goal-bound look-ahead; 8 the head-on charge chance; 14-17
// the card thresholds; 18 the leniency in the own penalty area.
struct RefereeRecord {
    uint8_t bytes[96];
};
RefereeRecord *mtRefereeRecord(int32_t n);

// ---------------------------------------------------------------------------
// The contact record and the knock reactions (state 16).

enum : int32_t { ACT_CONTACT_FRESH = 0x7fffffff };

void    actRecordContact(PlayerObject *victim, int32_t byId, int32_t byMotion, float x, float z);
void    actRecordContactFrom(PlayerObject *victim, const PlayerObject *hitter);
// Notes the victim's action state before the first contact of this frame
// puts him into a knock or a fall, so the referee judges the contact by the
// state it found him in.  Called before any entry changes his state.
void    actNoteContactVictim(const PlayerObject *victim);
int32_t actContactPending(const PlayerObject *player);
int32_t actImpactMirror(PlayerObject *victim);
void    actChooseKnockReaction(PlayerObject *victim);
int32_t actHeadOnBump(const PlayerObject *victim, const PlayerObject *hitter);
// The common body knock; kind 2 never asks the foul judge.
void    actKnockByBody(PlayerObject *hitter, PlayerObject *victim, int32_t kind);
void    actKnockTurn(PlayerObject *victim);
void    actKnockStumble(PlayerObject *victim);
void    actKnockStumbleMirror(PlayerObject *victim, int32_t mirror);
// The get-up value: bits 4-10 of the first ability word above 20.
int32_t actGetUpValue(const PlayerObject *player);

// ---------------------------------------------------------------------------
// Tackles and falls (state 20).

void    actTackledFromFront(PlayerObject *victim);
void    actTackledFromSide(PlayerObject *victim);
void    actTackledStagger(PlayerObject *victim, int32_t mirror);
void    actTackledFromBehind(PlayerObject *victim);
void    actTackledByAngle(int32_t kind, PlayerObject *victim, const PlayerObject *hitter);
int32_t actLegsTouch(const PlayerObject *victim, const PlayerObject *hitter, int32_t frames);
// Kind 2 asks for the plain fall by angle.
void    actTackleImpact(PlayerObject *hitter, PlayerObject *victim, int32_t kind);
void    actTackledDown(PlayerObject *player);
void    actKnockFoulCheck(PlayerObject *victim, PlayerObject *hitter);

// ---------------------------------------------------------------------------
// The handlers of states 16 and 20.

void    actStateKnocked(PlayerObject *player);
void    actStateTackled(PlayerObject *player);
int32_t actKnockRecovered(PlayerObject *player, int32_t fromTime);

// ---------------------------------------------------------------------------
// Contacts of running and tackling players.

void    actBodyContactCheck(PlayerObject *player);
void    actTackleContactCheck(PlayerObject *player);

// ---------------------------------------------------------------------------
// Challenges.

int32_t actChallengeByNearest(PlayerObject *player);
int32_t actSlideTackleContact(PlayerObject *tackler, PlayerObject *target);
int32_t actInBallAction(const PlayerObject *player);
int32_t actShoulderChargeCheck(PlayerObject *player);
void    actKnockByKind(PlayerObject *hitter, PlayerObject *victim, int32_t kind);
int32_t actShoulderBump(PlayerObject *hitter, PlayerObject *victim);
int32_t actBallHitReaction(PlayerObject *player);

// ---------------------------------------------------------------------------
// Shoulder duels and evasion (actShoulderDuelStep, actChallengeFromBehind
// and actEvadeAngle are declared with their callers too).

void    actShoulderPush(PlayerObject *player);
int32_t actEvadeNearestAngle(const PlayerObject *player, int32_t dflt, uint32_t limitSq);

// ---------------------------------------------------------------------------
// The sliding tackle (states 13, 55, 68).

void    actStateSlide(PlayerObject *player);
int32_t actSlideStart(PlayerObject *player);
int32_t actSlideBallContact(PlayerObject *player, int32_t kind);
void    actSlideReachPlan(int32_t nearFlag, PlayerObject *player);
int32_t actSlideTurnCheck(PlayerObject *player);
int32_t actSlideHurdleCheck(PlayerObject *player, PlayerObject *opponent);
// The computer's slide decisions: 1 when the state (68; 13 or 55) was set.
int32_t actTrySlideReach(PlayerObject *player, int32_t plan, int32_t nearGoal);
int32_t actTryCpuSlide(PlayerObject *player);
