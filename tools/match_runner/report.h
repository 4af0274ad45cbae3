// The runner's statistics report: the event log (--events) and the team and
// player statistics records (--stats), one line each, in a fixed format so
// outputs can be compared as text.
//
//   event I: t TIME m MINUTE s SLOT code CODE team T slot K x X z Z class C
//            carry R other O goals G0-G1 outcome U
//   team T: goals W0 periods W1 W2 W3 W4 shoot-out W5 shots W6
//           cautions W13 sent off W14
//   player T K: on ON off OFF line L goals G assists A own OG
//               distance D with ball DB
#pragma once

#include <cstdio>

void runnerEventsPrint(FILE *out);
void runnerStatsPrint(FILE *out);
