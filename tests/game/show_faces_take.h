// The face file taken from the data set, as the ceremony's cast takes it.
#pragma once

#include <cstdint>

#include "core/heap.h"
#include "fs/loader.h"
#include "prg/model/mdl_faces.h"
#include "tests/support/testkit.h"

inline bool tkFacesTake()
{
    if (mdlFacesLoaded())
        return true;
    uint32_t size = 0;
    void *file = tkDataSetEntry("0_TEXT.AFS", fsFileIndex(MDL_FILE_FACES), &size);
    bool ok = file && mdlFacesParse(static_cast<const uint8_t *>(file), size);
    if (file)
        memFree(file);
    return ok;
}
