// Program shell.
#include "qvlib/ptr32.h"
