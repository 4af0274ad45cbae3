// The runner's per-frame actor trace (--trace-actors LIST).  LIST is "all"
// or actor ids separated by commas.  One line per listed actor and frame:
//   f FRAME a ID st STATE.SUB pend PENDING mot MOTION t TIME
//     pos X Y Z spd SPEED in HELD PRESSED KEPT own OWNER ball X Y Z
//     reach FRAME X Z hold HOLD kick KICK recv RECEIVER
// (his reach plan's frame and point, and the countdown that holds his
// decision to go for the ball, after his step has lowered it; a dribbler's
// exit timer shares it; then his kick-kind byte, which names the trick a
// player in the trick state performs, and the byte that names the team-mate
// his pass or first-time kick is meant for, 0 or 255 for none: other states
// keep other things in it, such as the chase entry of a player sent after a
// cross), after one line per frame with each
// side's chasers and one with the ball's last toucher, its contact kind and
// its course (direction, speed, vertical speed):
//   f FRAME chasers SIDE0FIRST SIDE0SECOND SIDE1FIRST SIDE1SECOND
//   f FRAME touch TOUCHER kind KIND dir DIR spd SPEED vy VERT
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Parses the list; false on a bad id.
bool traceActorsParse(const char *list, std::vector<uint8_t> *ids);
void traceActorsPrint(FILE *out, uint32_t frame, const std::vector<uint8_t> &ids);
