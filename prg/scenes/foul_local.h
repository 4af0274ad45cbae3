// Shared parts of the foul, stretcher and injury scenes: the views of the
// engine's foul record under the scene's own words, the principals, and the
// placement rules every scripted actor of these scenes is put down by.
#pragma once

#include <cstdint>

#include "prg/match/people/people.h"
#include "prg/scenes/phases.h"
#include "prg/motion/actor.h"

struct MatchPlayerRecord;

// The referee scene 1-8 (motion sets 40, 42, 43, 41, 41, 43, 39, 44/45) and
// the foul's kind 1-4 (3 caution, 4 sending-off), both written by the foul
// phase under its names; the scene's flag byte is the phase's variant byte
// (bits 3-5 the kind-7 variant, 6 and 7 the kind-8 variant, 1 the card is
// shown, 2 the card motion is over).
inline uint8_t phsFoulKind() { return mtPeople.foul.outcome; }
inline uint16_t phsFoulOutcome() { return mtPeople.foul.sceneKind; }
inline uint8_t &phsFoulFlags() { return mtPeople.foul.variant; }
inline uint8_t phsFoulMirror() { return static_cast<uint8_t>(mtPeople.foul.mirror & 1); }
inline PhsFoulWork &phsFoulWork() { return phsRecords.foul; }

enum : uint8_t {
    PHS_FOUL_CARD_SHOWN = 0x02,
    PHS_FOUL_CARD_OVER  = 0x04,
};

PlayerObject *phsFoulOffender();
PlayerObject *phsFoulVictim();
PlayerObject *phsFoulReferee();
// The style set held by motion bank 5 (255 when none is loaded).
int32_t phsFoulMotionSet();

// The point (a, b) from (x, z) turned by heading h (the rotation of
// phsMatRotateY by the whole degrees of h - 49152).
void phsFoulOffsetAt(float x, float z, uint16_t h, float a, float b, float out[2]);
// The same from an actor's position and heading.
void phsFoulOffsetFrom(const PlayerObject *r, float a, float b, float out[2]);
// Puts an actor on the mark (x, z) as his AI target and n frames of his
// walk back from it (his motion's rate decides how far).
void phsFoulPlaceBack(PlayerObject *p, float x, float z, int32_t n);
// An actor joins the scene: shown, active, out of the player separation,
// mirror cleared.
void phsFoulJoin(PlayerObject *p);
// The scene is over: a scripted pose's exemption from the player separation
// ends with it.  A player lying hurt (state 70) or waiting injured beside the
// pitch keeps his.
void phsSeparationRestore();
// Starts a motion with a mirror.
void phsFoulMotion(PlayerObject *p, uint16_t id, float frame, uint8_t mirror);
// Back to the walking cycle at the phase of the current motion.
void phsFoulWalkOn(PlayerObject *p);
// Another actor's motion has reached frame f as this actor sees it: from f
// on for a lower id than his, past f for a higher one, so that both see the
// same frame whichever is updated first.
int32_t phsFoulReached(const PlayerObject *self, const PlayerObject *other, uint16_t motion, float f);
// A code drawn from a list.
int32_t phsFoulPick(const uint8_t *list, int32_t n);
// Faces the centre spot, or turns 20480 on when that lies within 16384 of
// his heading; then the target heading becomes the absolute difference.
void phsFoulRefereeFaceCentre(PlayerObject *ref);
// Shows or hides a switchable element of an actor's model.
void phsModelElementShow(int32_t actor, int32_t element, int32_t on);

// The engine's operations the scenes call under the scenes' words.
inline int32_t mtFoulFaceHeading(PlayerObject *p) { return mtFoulSceneHeading(p); }
inline void mtFoulRestartTarget(PlayerObject *p) { mtFoulScenePlace(p); }
inline int32_t mtHeadingKeepOnPitch(const PlayerObject *p, int32_t heading, int32_t margin)
{
    return mtAngleKeepOnPitch(p, heading, margin);
}

// Top states and operations of the scenes.
void phsTopState50(PlayerObject *player);
void phsTopState70(PlayerObject *player);
void phsTopState72(PlayerObject *player);
void phsTopState225(PlayerObject *player);
void phsFoulSceneHooksInstall();
void phsFoulPlacePrincipals();
void phsFoulPlaceBystanders();
int32_t phsFoulMateMayJoin(int32_t type);
void phsMatRotateY(float out[3], const float in[3], float radians);
void phsRefereeCardShow(int32_t actor, int32_t kind, int32_t on);
void phsRefereeElement9Show(int32_t actor, int32_t on);
void phsRefereeElement10Show(int32_t actor, int32_t on);
void phsRefereeWatchPoint(PlayerObject *referee);
void phsPhaseInjury();
void phsPhase16();
void phsInjuredSidelineStart();
// A fouled player still lying, unhurt and on the pitch, when play goes back
// to the restart an advantage stored: he gets up (sub-state 3), as nothing
// else there ends his lying.
void phsFouledPlayerUp();
int32_t phsVictimReactionKind();
