// The ceremony show's first extra actor (cast slot 22): a model object of
// the extra kind that wears the show type's trophy from the show's prop
// file, made by the cast preparation and destroyed by the release.
#pragma once

#include <cstdint>

struct ModelObject;

enum : uint8_t { RPL_SHOW_PROP_KIND_FIRST = 27 };   // prop kinds 27-30, by the show type modulo 4

// What the preparation made: the model (null none), the prop file asked
// for (0 none) and the prop kind.
struct RplShowExtra {
    ModelObject *model;
    uint32_t     file;
    uint8_t      propKind;
};
const RplShowExtra *rplShowExtraState();

// The preparation's steps: the model made with the extra actor's look; the
// prop file queued; when the loader is idle, the model built wearing its
// trophy, its kind refreshed and its level of detail locked (1 when done).
void    rplShowExtraModel();
void    rplShowPropModel(int32_t type);
int32_t rplShowExtraBuild(int32_t type);
// The release: the model destroyed and its mesh freed.
void    rplShowExtraRelease();
