// The team plan's stand-ins for what it reads of subsystems not in the tree.
#pragma once

#include <cstdint>

int32_t tpUserPortPending();
int32_t tpViewFlipPending();
int32_t tpCompetitionFlag7Pending();
void    tpMemberCareerValuesPending(uint8_t out[4]);
void   *tpNamePicturePending(int32_t side, int32_t squadIndex);
