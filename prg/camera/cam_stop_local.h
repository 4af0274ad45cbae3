// Helpers the stoppage cameras share.
#pragma once

#include <cstdint>

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_stop.h"
#include "prg/camera/cam_view.h"
#include "prg/match/core/records.h"
#include "prg/match/record/match_random.h"
#include "prg/motion/actor.h"

// An actor id as the scripts read it: 255 (none) is actor 1.
inline uint8_t camStopId(uint32_t id) { return id == MT_NO_ACTOR || id >= MOT_ACTOR_COUNT ? 1 : uint8_t(id); }
inline const PlayerObject &camStopActor(uint32_t id) { return motPlayers[camStopId(id)]; }
// The set-piece taker and the foul's other player.
inline uint8_t camStopTaker() { return camStopId(matchState.kickerId); }
inline uint8_t camStopOther() { return camStopId(matchState.secondActorId); }
inline int32_t camStopFps() { return gameSettings.frameRate; }

// The start of every shot: no shake unless the shot gives one.
inline void camStopShot() { camMatchShake(0.0f); }
// Range a + random(b).
inline void camStopRange(int32_t a, int32_t b) { camMatchSetRange(float(a + mtRandom(b))); }
// The end of most set-ups: the depth layout and control flags byte 3.
inline void camStopLayout(uint32_t layout)
{
    camSetDepthMode(layout);
    camSetControlFlagsByte(3);
}

// The foul camera's lag: its own copy, which the closing state eases down,
// and the match camera's.
inline void camFoulLag(float z)
{
    camStop.foulLag = z;
    camMatchSetLag(z);
}

// The foul camera's closing state: the lag eases down while the match
// camera runs on.
enum : uint8_t { CAM_FOUL_SETTLE = 28 };
// The foul camera's shot for the referee's scene (state 5's pick), and the
// shot states 6-28 (true when camMatchUpdate is to follow).
void camFoulSceneShot();
bool camFoulShotStates();
