// The UI's calls into the texture registry.
#include "prg/ui/sprite/uitex_gfx.h"

#include "gfx/tex.h"

// These wrappers forward their arguments unchanged and return the registry's result; uiGfxTexBind
// passes its one number for both parameters.
int32_t uiGfxTexAdd(const Texture *image) { return TexAdd(image); }
int32_t uiGfxTexRelease(const Texture *image) { return gfxTexRelease(image); }
int32_t uiGfxTexBind(uint32_t number) { return gfxTexBind(number, number); }
int32_t uiGfxTexImageCheck(const void *image, uint32_t bytes) { return gfxTexImageCheck(image, bytes); }
