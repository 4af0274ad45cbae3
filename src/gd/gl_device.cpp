// OpenGL device.
#include "gd/gd.h"
