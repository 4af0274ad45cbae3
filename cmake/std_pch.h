// The standard headers nearly every file of the platform layer, the game and
// the tools includes, precompiled once for each set of compile options.
// <cmath> alone is most of a small unit's parse.  Only these belong here: a
// project header would rebuild every file on each change to it, and a larger
// set costs every unit more to load than the few that include it save.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <type_traits>
