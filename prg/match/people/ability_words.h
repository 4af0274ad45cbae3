// The match ability words of a database player, as the match set-up fills
// a squad member's record: words 0-8 of his attribute block, words 9-11
// re-packed (foot, acrobatics, body charge, age and height, catching).
// The team plan fills its work record's ability blocks the same way.
#pragma once

#include <cstdint>

void mtAbilityWordsFromDb(const uint32_t attr[18], uint32_t out[12]);
