/*
 * A static flag keeps the heap's start-up to the first call, while the temporary area is remade on
 * each.
 */
#include "testkit.h"

#include "core/heap.h"

void tkHeapFresh()
{
    static bool started;
    if (!started) {
        memStaticHeapInit();
        memAreaLayoutInit();
        started = true;
    }
    memAreaDestroy(MEMMAN_TEMP);
    memAreaCreate(MEMMAN_TEMP);
    memSetCurrentArea(MEMMAN_TEMP);
}
