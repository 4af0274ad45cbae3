// Stand-in for a match statistics query the computer manager needs and the
// match does not answer yet: mtEventCount, a player's 16-bit statistic
// chosen by selection flags for one statistics period.  The match
// statistics' own query replaces it; until then every player counts 0.
#include <cstdint>

int32_t mtEventCount(int32_t, int32_t, uint32_t, int32_t, int32_t) { return 0; }
