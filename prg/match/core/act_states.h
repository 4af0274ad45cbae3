// The action-state codes: the byte PlayerObject.actState that selects the
// handler the dispatcher runs for a player each frame (mtActionStateDispatch),
// and the queued state in actPending.  One code per line, named for what the
// player does in it.  Several codes share one handler where the handler
// tells them apart (4 and 251, 5 and 6, 13, 55 and 68, ...).
//
// Codes 129-159 are the goalkeeper's own states, reached through the keeper
// dispatcher for every code without a handler of its own; codes without an
// entry here (19, 25, 28, 35, 52, ...) run no state.
#pragma once

#include <cstdint>

enum : uint8_t {
    // Open play, with or without the ball.
    ACT_ST_STAND                = 0,    // standing, with or without the ball
    ACT_ST_FREE_RUN             = 1,    // the controlled player running free
    ACT_ST_DRIBBLE              = 2,
    ACT_ST_DASH                 = 3,
    ACT_ST_SHOOT                = 4,
    ACT_ST_KICK                 = 5,    // ground kick
    ACT_ST_LOFT                 = 6,    // lofted kick (the kick handler)
    ACT_ST_RUN_TO_TARGET        = 7,    // no action: run to the AI target
    ACT_ST_PASS                 = 8,    // pass with the power gauge
    ACT_ST_CROSS                = 9,
    ACT_ST_FIRST_TIME           = 10,   // first-time kick
    ACT_ST_MEET_PASS            = 11,   // meeting a pass
    ACT_ST_CHALLENGE            = 12,
    ACT_ST_SLIDE                = 13,   // sliding tackle on the button
    ACT_ST_STRIKE               = 14,   // strike the ball (touches, traps, dash strikes)
    ACT_ST_PRESS                = 15,   // pressing the ball holder on the button
    ACT_ST_KNOCKED              = 16,
    ACT_ST_DOWN                 = 17,   // down on the ground, getting up
    ACT_ST_STUMBLE              = 18,
    ACT_ST_TACKLED              = 20,
    ACT_ST_RUN_IN               = 21,   // running in at a set-piece kick
    ACT_ST_COVER                = 22,   // covering run
    ACT_ST_HOLD_BACK            = 23,   // holding back in front of the goal
    ACT_ST_SETTLE               = 24,
    ACT_ST_GUARD_POST           = 26,   // guarding the goal line at a post
    ACT_ST_LOOSE_BALL           = 27,   // going for a loose ball
    ACT_ST_RUN_TO_CORNER_FLAG   = 29,
    ACT_ST_SIDE_VOLLEY          = 30,
    ACT_ST_JUMPING_VOLLEY       = 31,   // jumping side volley
    ACT_ST_OVERHEAD_KICK        = 32,
    ACT_ST_ONE_TOUCH            = 33,   // one-touch strike
    ACT_ST_DROP_VOLLEY          = 34,   // volley on a dropping ball
    ACT_ST_HIGH_BALL            = 36,   // meeting a high ball first time
    ACT_ST_HIGH_BALL_CLEAR      = 37,   // the same as a clearance near his own goal
    ACT_ST_RUN_ON               = 38,   // running on to a first-time contact
    ACT_ST_RUN_ON_SHOT          = 39,   // the same ending in a first-time shot
    ACT_ST_RUN_ON_CLEAR         = 40,   // the same as a clearance near his own goal
    ACT_ST_HIGH_STRIKE          = 41,   // running strike at a ball above knee height
    ACT_ST_HEADER               = 42,   // waiting for a high ball and heading it
    ACT_ST_TRICK                = 64,
    ACT_ST_KEEPER_FIRST_TIME    = 65,   // a keeper playing the ball on with his feet
    ACT_ST_HIGH_STRIKE_LEAP     = 66,   // launched strike at a ball above knee height
    ACT_ST_PRESS_HOLDER         = 67,   // the computer pressing the ball holder
    ACT_ST_SLIDE_AT_CHASER      = 55,   // the computer's slide at an opponent's ball
    ACT_ST_SLIDE_REACH          = 68,   // sliding reach of a loose ball
    ACT_ST_SHOOT_LOOSE          = 251,  // playing a loose ball nearby (the shoot handler)

    // Restarts, scenes and the match's other actors.
    ACT_ST_KICKOFF              = 43,   // the kick-off taker
    ACT_ST_THROW_IN             = 44,   // the thrower
    ACT_ST_GOAL_KICK            = 45,   // the keeper's goal kick
    ACT_ST_PERIOD_END           = 46,   // every player when a period ends
    ACT_ST_CORNER_TAKER         = 47,
    ACT_ST_SET_PIECE_TAKER      = 48,
    ACT_ST_PENALTY_WAIT         = 49,
    ACT_ST_FOUL_OFFENDER        = 50,   // the offender in the foul scene
    ACT_ST_CELEBRATION          = 51,   // every player in a goal celebration
    ACT_ST_WALL                 = 53,   // a player of the free-kick wall
    ACT_ST_PENALTY_KICK         = 54,
    ACT_ST_SUPPORT_RUN          = 69,
    ACT_ST_INJURED              = 70,   // the injured player and the other scene actors
    ACT_ST_WATCH                = 71,   // stop and watch: dead ball, offside appeal, corner
    ACT_ST_FOUL_OTHERS          = 72,   // the other players in the foul scene
    ACT_ST_SHOOTOUT_WALK_UP     = 73,   // penalty shoot-out, the taker's side
    ACT_ST_SHOOTOUT_AFTER_KICK  = 74,   // penalty shoot-out, the keeper's side and the reactions
    ACT_ST_AFTER_OFFSIDE        = 81,   // the scene after an offside
    ACT_ST_REFEREE              = 224,  // the referee in play
    ACT_ST_FOUL_REFEREE         = 225,  // the referee in the foul scene
    ACT_ST_SCENE_WALK           = 253,  // positioning during stoppages
    ACT_ST_OFF_PITCH            = 255,

    // The goalkeeper.
    ACT_ST_GK_ON_LINE           = 128,  // on his line for a penalty (runs no state)
    ACT_ST_GK_HOLD              = 129,  // holding the ball in the hands
    ACT_ST_GK_READY             = 130,  // ready stance (positioning)
    ACT_ST_GK_RECOVER           = 131,  // recovery, turning, gathering the ball
    ACT_ST_GK_LAND              = 132,  // landing and getting up
    ACT_ST_GK_RISE_WITH_BALL    = 133,  // getting up after a run-out, ball in hand
    ACT_ST_GK_RISE              = 134,  // getting up after a run-out without it
    ACT_ST_GK_CATCH             = 135,  // catching, collecting, blocking
    ACT_ST_GK_PICK_UP           = 136,  // low pick-up of a ball coming to him
    ACT_ST_GK_REACTION_SAVE     = 137,
    ACT_ST_GK_DIVE_TO_LINE      = 138,  // dive toward the goal-line crossing point
    ACT_ST_GK_JUMP              = 140,  // jumping save in front of him
    ACT_ST_GK_DIVE_AT_FEET      = 141,  // full-stretch dive, the first decision's
    ACT_ST_GK_DIVE              = 142,  // full-stretch dive
    ACT_ST_GK_DIVE_CAPPED       = 143,  // full-stretch dive tested against its speed cap
    ACT_ST_GK_PUNCH             = 144,  // punching and head-height save
    ACT_ST_GK_RUN_OUT           = 145,
    ACT_ST_GK_THROW             = 146,  // throw or roll to a team-mate
    ACT_ST_GK_SIDE_STEP         = 147,  // side-step save and penalty lunge
    ACT_ST_GK_KICK_OUT          = 148,  // kick out of the hands
    ACT_ST_GK_CARRY             = 149,  // carrying the ball
    ACT_ST_GK_RECOVER_ON_SPOT   = 150,
    ACT_ST_GK_PAUSE             = 151,  // short pause with the ball
    ACT_ST_GK_SCRIPTED_WALK     = 153,  // scripted walk to the AI target
    ACT_ST_GK_SIDE_LEAP         = 154,  // jumping save to the side
    ACT_ST_GK_GET_UP_TO_BALL    = 156,  // down on the ground, getting up toward the ball
    ACT_ST_GK_RUSH              = 157,  // rushing out at the ball
    ACT_ST_GK_GET_UP_TURN       = 158,  // getting up and turning to face the ball
    ACT_ST_GK_PUNCH_HIGH        = 159,  // punching or tipping a high ball

    // The range of the goalkeeper's own states.
    ACT_ST_GK_FIRST             = ACT_ST_GK_HOLD,
    ACT_ST_GK_LAST              = ACT_ST_GK_PUNCH_HIGH,

    // actPending: nothing queued.
    ACT_NO_STATE                = 255,
};
