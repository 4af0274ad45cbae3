// The throw-in, shared by throwin.cpp (the phase: aim, set-up of the
// thrower, steps) and throwin_state.cpp (the thrower's action state 44):
// its states, sub-states, special actions and buttons, the aim limits and
// the small queries both use.
#pragma once

#include "prg/match/restart/throwin.h"

#include <cmath>

#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/ball/kick.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/standin/net_pending.h"
#include "prg/match/people/pads.h"
#include "prg/match/restart/restart.h"
#include "prg/match/core/preplay.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

enum : uint8_t {
    STATE_THROWER = ACT_ST_THROW_IN,
    STATE_STAND = ACT_ST_SCENE_WALK,
    STATE_OFF_PITCH = ACT_ST_OFF_PITCH,
    SUB_HOLD = 5,
    SUB_THROWING = 6,
    SUB_AFTER = 7,
    SUB_TURNING = 14,
    SUB_READY = 25,
    SPECIAL_HOLD = 61,
    SPECIAL_RUN_UP_HOLD = 58,
    SPECIAL_AIM_TURN = 62,
    SPECIAL_TURN = 63,
    SPECIAL_RUN_THROW = 60,
    SPECIAL_BOARDS_THROW = 59,
    ACTION_RECEIVE = 11,
    ACTION_PLAY = 7,
    BUTTON_LONG = 0x10,
    BUTTON_SHORT = 0x20,
    BUTTON_KIND4 = 0x80,
};

constexpr float AIM_LIMIT = 8738.13f;   // 48 degrees
constexpr float PAD_AIM_LIMIT = 12743.11f;  // 70 degrees

static inline uint8_t step() { return mtPhaseGet(MT_LEVEL_STEP); }
static inline void setStep(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }
static inline int32_t fade16(int32_t direction) { return mtFadeStep(direction, 256 / 16); }
static inline float sideSign(const PlayerObject *p) { return p->side ? -1.0f : 1.0f; }
static inline bool validId(uint8_t id) { return id >= 1 && id < MOT_ACTOR_COUNT; }

// State 44 keeps its throw in the action block's scratch bytes.
static inline uint8_t &receiverOf(PlayerObject *p) { return p->act.passReceiver; }
static inline int32_t &kindOf(PlayerObject *p) { return p->act.kickKind; }
static inline uint8_t &moveModeOf(PlayerObject *p) { return p->act.scratchByteC; }
static inline uint8_t &stepCountOf(PlayerObject *p) { return p->act.stateCount; }

// The angle straight across the pitch from the player (toward z = 0).
static inline int32_t across(const PlayerObject *p) { return mtAngleTo(p->posX, p->posZ, p->posX, 0.0f); }

// A long-throw specialist: the sign bit of his fifth ability word.
static inline bool longThrower(const PlayerObject *p)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    return rec && (rec->abilityWords[MT_ABILITY_E] >> 31) != 0;
}

static inline bool netClient() { return mtNet.isActive() && !mtNet.isHost(); }
