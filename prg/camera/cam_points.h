// Camera point utilities: the fixed camera positions around the pitch and
// the small operations of the cameras that cut between them.  Points are
// PitchUnits (y negative above the ground); an actor number n names actor
// n mod 23, and 255 names actor 1.
#pragma once

#include <cstdint>

enum : int32_t { CAM_POINTS = 17 };

void    camTablePoint(int32_t index, float out[3]);
// 1 when the ball lies beyond a goal line (|x| above 13465).
int32_t camBallBeyondGoalLine();
// x into +-13465, z into +-8729, y into -1000..-500.
void    camClampPoint(float p[3]);
// The framed focus of a cut camera: kind 0 the ball, 1 the actor, 2 the
// point t of the way from the actor to the ball; drawn toward x = +-8000
// on its own half and toward z = 4000.  Kinds above 2 frame the actor.
void    camCutFocusPoint(float out[3], uint8_t kind, uint8_t actor, float t);
// The caller's zoom factor bent toward a value of where the last focus lies.
float   camZoomFactorAt(float factor);
// A look-at point over the ball or an actor for an eye at height h.
void    camBallAbovePoint(float h, float out[3]);
void    camActorAbovePoint(uint8_t actor, float h, float out[3]);
// The projection distance for a zoom factor (11.2: equal to the distance),
// the eye pulled in beyond it, and the clip planes.
void    camZoomForDistance(float f);
