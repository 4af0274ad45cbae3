// Screen header: the animated title band at the top of a menu screen (an
// icon, a variant marker, a looping decoration and the title text), built
// from layout 65559 on first use.  A single instance with module state.
#pragma once

#include <cstdint>

enum : int32_t {
    UI_HEADER_SPRITES = 12,
    UI_HEADER_NO_ICON = 12,      // the stored icon before the first set
};

// The values saved and restored as one record.
struct UiHeaderRecord {
    int32_t icon;
    int32_t variant;
    int32_t titleMsgId;
    uint8_t decorationVisible;
    uint8_t variantVisible;
    uint8_t pad[2];
};
static_assert(sizeof(UiHeaderRecord) == 16);

void uiScreenHeaderSet(int32_t icon, int32_t variant, int32_t titleMsgId, int32_t decorationVisible,
                       int32_t variantVisible);
void uiScreenHeaderSetText(int32_t titleMsgId);
void uiScreenHeaderShowDecor(int32_t visible);
void uiScreenHeaderShowVariant(int32_t visible);
void uiScreenHeaderAnimate(int32_t on);
UiHeaderRecord *uiScreenHeaderSave(UiHeaderRecord *out);
void uiScreenHeaderRestore(const UiHeaderRecord *record);
int32_t uiScreenHeaderDestroy();
int32_t uiScreenHeaderStep(void *work);
// For tests and diagnostics: sprite n of the header (null when not built).
struct UiSprite *uiScreenHeaderSprite(int32_t n);
