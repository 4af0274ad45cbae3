// The penalty shoot-out (phase 8): its record, read by the panels, the
// commentary, the keepers and the shoot-out scenes, and the phase's steps.
#pragma once

#include <cstdint>
#include <type_traits>

struct ShootoutState {
    uint8_t kickStep;          // sub-state of steps 3, 5 and 6
    uint8_t loadStep;          // sub-state of step 1, 0-5
    uint8_t prepFlag;
    uint8_t nextKickFlag;      // 1 once a kick is completed and the next begins
    uint8_t endReady;          // the end of the shoot-out may be shown
    uint8_t sceneByte0;        // scene and goalkeeper code only
    uint8_t pressureMark[2];   // 0 none, 1 under pressure, 2 given and level again
    uint8_t entryMode;         // 0 normal, 1 from the match set-up, 2 left unchanged
    uint8_t sceneByte1[2];
    uint8_t nextTaker[2];      // per side, index into the kick order (used modulo takersPerRound)
    uint8_t kickIndex;         // 0-based kick; side kickIndex & 1 kicks
    uint8_t takersPerRound;    // the smaller count of players on the pitch, 1-11
    uint8_t sceneByte2;
    uint8_t result;            // 255 not yet known, 0 no goal, 1 goal
    uint8_t keeperByte;
    uint8_t panelByte;
    uint8_t dramaFlag;         // 1 the taker-and-keeper scene first; 255 after it
    uint8_t sceneDone;
    uint8_t takerId, keeperId;
    int16_t keeperSign;        // +1 or -1
    uint8_t sceneByte3;
    uint8_t setUpStep;         // sub-state of step 2, 0-3
    // Past kick 255 the byte kickIndex wraps: the decided rule then stays in
    // sudden death.
    uint8_t suddenDeath;
    uint16_t flightFrames;     // frames of ball flight after the strike (the judge's time limit)
    uint16_t loggedKick;       // kick number + 1 last written to kickLog
    // The kicks of the shoot-out as the runner prints them: side, taker, result.
    uint8_t kickLog[64][3];
    uint8_t kickLogCount;
};
static_assert(std::is_trivially_copyable_v<ShootoutState>);

extern ShootoutState mtShootout;

void    mtPhaseShootout();

struct PlayerObject;
// The shoot-out scenes' entries that the phase and the kicker's state call;
// the scenes install them at every match set-up (the engine does not link
// the scenes).  A null entry does nothing: no reaction, the AI target stays.
struct MtShootoutSceneHooks {
    void    (*afterKick)();                      // the keeper's reaction, every frame of a kick
    int32_t (*kickerReact)(PlayerObject *taker); // 1 when a reaction took the kicker over
    void    (*walkTarget)(PlayerObject *taker);  // the walk target after a kick
};
void mtShootoutSceneHooksSet(const MtShootoutSceneHooks &hooks);
// 1 when the shoot-out is decided after kick kickIndex, with the goals of
// the side that kicks first and of the one that kicks second.
int32_t mtShootoutDecided(uint8_t goalsFirst, uint8_t goalsSecond);
void    mtShootoutEntryModeSet(uint8_t mode);
void    mtShootoutPlacePlayers();
// The ball on the shoot-out spot (a little off it at random).
void    mtShootoutBallPlace();
// The goal net's cloth at rest before a kick.
void    mtShootoutGoalNetReset();
void    mtShootoutJudge();
int32_t mtShootoutAbort();
// The taker of side s for the next kick (his id), trying each entry of the
// rotation once; 0 when none is on the pitch.  Moves nextTaker[s] on.
uint8_t mtShootoutTakerFind(int32_t side);
// The score panel's pressure marks after kick kickIndex (run when a pair of
// kicks is complete): the side behind is marked, a mark turns to 2 when the
// score is level again; none from the eleventh kick on.
void    mtShootoutPressureMarksUpdate();
