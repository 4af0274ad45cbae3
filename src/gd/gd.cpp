// Graphics device: shared parts and the null device.
#include "gd/gd.h"
