// The database generator: made-up nations, clubs, other teams and their
// players, built deterministically from a seed (integer arithmetic only, so
// every machine makes the same bytes).
#pragma once

#include <cstdint>
#include <vector>

struct DbGenOutput {
    std::vector<uint8_t> image;      // the database image (dbImageBind)
    std::vector<uint8_t> nameTable;  // the English name table (dbNameTableBind)
};

enum : uint32_t { DB_GEN_DEFAULT_SEED = 0x70c4117e };

// Builds both images; returns 0 only on an internal inconsistency.
int dbGenerate(uint32_t seed, DbGenOutput *out);
