// Texture images made in memory: the builders that allocate from the heap
// areas.
#include "core/heap.h"
#include "gfx/tex_local.h"

#include <cstring>

void *gfxTexImageAlloc(int32_t type, int32_t width, int32_t height, int32_t extraLevels)
{
    // Zero means the arguments were refused, and the heap is then not touched.
    uint32_t n = gfxTexImageSizeMips(type, width, height, extraLevels);
    if (!n)
        return nullptr;
    void *p = memAlloc(n);
    // Clears the whole block, so palette and pixels of every level start as zeros until the caller
    // fills them.
    if (p)
        memset(p, 0, n);
    return p;
}

void *gfxTexImageAllocLevel0(int32_t type, int32_t width, int32_t height)
{
    return gfxTexImageAlloc(type, width, height, 0);
}

Texture *gfxTexImageBuild(void *buffer, uint32_t number, int32_t type, int32_t width, int32_t height,
                          int32_t extraLevels)
{
    // A failed allocation needs no test here, because the header builder returns null for a null
    // buffer. The returned pointer is the start of the block, whether allocated here or passed in.
    // A caller's buffer is not cleared beyond the header.
    if (!buffer)
        buffer = gfxTexImageAlloc(type, width, height, extraLevels);
    return gfxTexImageBuildHeader(buffer, number, type, width, height, extraLevels);
}

Texture *gfxTexImageCreate(void *buffer, uint32_t number, int32_t type, int32_t width, int32_t height)
{
    return gfxTexImageBuild(buffer, number, type, width, height, 0);
}

Texture *gfxTexImageCreate2(void *buffer, uint32_t number, int32_t type, int32_t width, int32_t height)
{
    return gfxTexImageCreate(buffer, number, type, width, height);
}

Texture *gfxTexImageCreateMips(void *buffer, uint32_t number, int32_t type, int32_t width, int32_t height,
                               int32_t extraLevels)
{
    return gfxTexImageBuild(buffer, number, type, width, height, extraLevels);
}
