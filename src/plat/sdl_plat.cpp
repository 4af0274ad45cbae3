// SDL2 back end of the platform layer.
#include "plat/plat.h"
