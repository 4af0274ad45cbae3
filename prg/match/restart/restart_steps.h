// What a restart phase's steps use that the phases built on them (the
// training's ball placement) use too: the actor by id and the fade of the
// screen between two steps.
#pragma once

#include <cstdint>

struct PlayerObject;

PlayerObject *rpActor(uint8_t id);           // the actor, actor 1 for an id out of range
bool          spValidId(uint8_t id);         // a match actor's id, 1-22
int32_t       rpFade(int32_t direction);     // fade by 16 a frame; 1 when done
