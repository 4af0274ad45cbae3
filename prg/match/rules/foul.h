// The referee's decision on a foul: the pending delay, advantage and its
// tracker, the call with its cards.
//
// The tackle code records a foul (offender, victim, kind, restart, spot) and
// sets MatchState.pendingStop; every frame of phase 1 mtAdvantageStep runs
// the decision and the tracker.
#pragma once

#include <cstdint>

struct AdvantageTrack;
struct PlayerObject;

enum : int32_t {
    FOUL_NONE = 0x7fff,       // pendingStop: no foul pending
    // Results of mtFoulDecision.
    FOUL_WAIT = 0,
    FOUL_CALL = 1,
    FOUL_DROP = 2,
    FOUL_ADV_OWN = 3,         // advantage: the fouled side plays on with the ball
    FOUL_ADV_PLAY = 4,        // advantage: play goes on
    FOUL_ADV_GOAL = 5,        // advantage: the ball is on its way into the goal
};

void    mtAdvantageStep();
int32_t mtFoulDecision();
void    mtFoulCall();
void    mtAdvantageStart(AdvantageTrack *track, int32_t kind);
void    mtAdvantageRestore(AdvantageTrack *track);
int32_t mtAdvantagePending();
void    mtFoulPhaseEnter(uint8_t resumePhase);
void    mtFoulPhaseResume();
void    mtAdvantageFlagClear();
// The advantage byte as the network messages carry it: bit 0 the advantage
// played, bit 1 that it was called late.  The client's foul phase needs both
// to take the restart the host takes (one called late goes on to the foul's
// own restart, not to the one stored for it).
uint8_t mtAdvantageWireByte();
void    mtAdvantageWireApply(uint8_t byte);
int32_t mtRefereeBiasTest(const PlayerObject *player);
int32_t mtBallStaysInPlay();
int32_t mtBallToGoalMouth(int32_t frames, int32_t margin, int32_t height);
int32_t mtGoalBoundCheck();
int32_t mtAdvantageChance();
int32_t mtAdvantageChance2();
int32_t mtNetFoulAcked();
// Parts of the referee's call that the network client repeats from the
// host's foul restart: the offender's card in his record (a caution, kind 3,
// the second one taking him off; a sending-off, kind 4), and whether the
// free kick is direct (restart 2 or 3).
void    mtFoulCardCount();
void    mtFoulDirectSet();
// The foul detection's record of a foul (the tackle code and the runner's
// scripted fouls): offender, victim, kind 1-4, restart 0-3, the spot and
// the referee's delay in frames.
void    mtFoulRecord(uint8_t offender, uint8_t victim, uint8_t kind, uint8_t restart, float x, float z,
                     int32_t delay);

// Operations of other parts that the foul call uses; play_pending.cpp
// stands in until they are built.
void    mtInjuryCheck(uint8_t victim);     // the injury roll on the fouled player
void    mtNetEventRaise(int32_t flag);     // a network event flag of the local node
