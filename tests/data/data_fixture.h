// One generated database and option data shared by the tests of this folder.
#pragma once

#include <memory>

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"

struct GeneratedData {
    DbGenOutput                 gen;
    std::unique_ptr<OptionData> opt;
};

// Generates once with the default seed; binds the image, name table and
// option data again on every call (tests may unbind them).
GeneratedData &testData();
