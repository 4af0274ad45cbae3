// The ceremony show's staging taken from the data set, as the game's load
// takes it; for the tests that run shots.
#pragma once

#include <cstdint>

#include "core/heap.h"
#include "fs/loader.h"
#include "prg/camera/show.h"
#include "tests/support/testkit.h"

inline bool tkShowStagingTake()
{
    if (rplShowStagingLoaded())
        return true;
    uint32_t size = 0;
    void *file = tkDataSetEntry("0_TEXT.AFS", fsFileIndex(RPL_SHOW_FILE_STAGING), &size);
    bool ok = file && rplShowStagingParse(static_cast<const uint8_t *>(file), size);
    if (file)
        memFree(file);
    return ok;
}
