// A 64-bit hash of the simulation records (FNV-1a over their bytes): every
// record of the snapshot table (snapshot.h) that holds no address, in table
// order, with the match random seed.  Equal records give equal hashes on
// every machine; the match runner prints it to show that a seed replays
// exactly.  mtStateHashParts (snapshot.h) gives the same per record.
#pragma once

#include <cstdint>

uint64_t mtStateHash();
