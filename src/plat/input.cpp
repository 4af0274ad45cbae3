// The input back end in use and the key-down handler.
#include "plat/input.h"

#include "plat/input_fake.h"

static const PlatInputOps *s_inputOps = &g_platInputFakeOps;
static PlatKeyDownFn s_keyDown;

void platInputSetOps(const PlatInputOps *ops) { s_inputOps = ops ? ops : &g_platInputFakeOps; }
const PlatInputOps *platInputGetOps() { return s_inputOps; }

void platInputSetKeyDownHandler(PlatKeyDownFn fn) { s_keyDown = fn; }

void platInputKeyDown(uint8_t code)
{
    if (s_keyDown)
        s_keyDown(code);
}
