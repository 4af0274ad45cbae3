// Platform layer: shared parts of the interface.
#include "plat/plat.h"
