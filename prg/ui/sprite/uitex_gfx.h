// The few calls the UI makes into the graphics engine's texture registry,
// in one place.
#pragma once

#include <cstdint>

struct Texture;

int32_t uiGfxTexAdd(const Texture *image);
int32_t uiGfxTexRelease(const Texture *image);
int32_t uiGfxTexBind(uint32_t number);
// 0 when an image of `bytes` bytes is sound, else the registry's reason code.
int32_t uiGfxTexImageCheck(const void *image, uint32_t bytes);
