// What the entrance calls of subsystems not in the tree yet, each answered
// by a stand-in in ent_pending.cpp (listed with what replaces it in
// prg/game/match_standins.cpp).
#pragma once

#include <cstdint>
