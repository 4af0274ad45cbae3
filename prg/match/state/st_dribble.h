// The dribble's files share the frame of state 2: the special moves and the
// first touches are bodies of the same handler.
#pragma once

#include <cstdint>

struct PlayerObject;

// The body of a dribble sub-state other than the run touches (0, 4, 8, 16,
// 128-160).  t: the motion time truncated; early: the first touch may come
// before its contact frame.  A sub-state without a body lets the motion play.
void actDribbleMoveBody(PlayerObject *player, int32_t t, bool early);
// The first touches of an arriving ball and the first-time kicks out of the
// run (208, 210-212, 240); any other sub-state lets the motion play.
void actDribbleFirstBody(PlayerObject *player, bool early);
// The body contact test of the shoulder-charging run; 1 when a contact was
// resolved.
int32_t actDribbleShoulderContact(PlayerObject *player);
// The touch of special-move sub-state `sub` at its contact (the kind and the
// frame are tested by the caller): the kick, then the turn after it.
void actDribbleSlotTouch(PlayerObject *player, int32_t sub);
