// The HUD's record, shared by the files of the HUD core.
#pragma once

#include <cstdint>

#include "prg/hud/hud.h"
#include "prg/ui/core/list_pool.h"

struct UiRenderState;
struct UiTask;

struct HudSlot {
    UiListNode node;             // owner = the slot; listed while registered
    HudFn update;
    HudFn destroy;
    HudValueFn shown;
    HudValueFn opacity;
};

// Cleared whole by hudReset.  The spare record of quad group 4 is not
// kept: no overlay fills it.
struct HudState {
    UiGroup *groups[HUD_GROUP_COUNT];
    UiQuad *quads[HUD_QUAD_COUNT];
    UiText *texts[HUD_TEXT_COUNT];
    UiTexRef *textures[HUD_TEXTURE_COUNT];
    UiRenderState *renderState;
    uint32_t flags;
    int16_t alphaTarget;
    int16_t alpha;
    int16_t alphaStep;
    UiTask *task;
    UiList *taskList;
    HudSlot slots[HUD_SLOT_COUNT];
};
extern HudState hudState;

// 1 in top-level mode 12, where nothing of the HUD works.
int32_t hudBootMode();
