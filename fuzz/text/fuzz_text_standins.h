// The fuzz targets' heap: emptied before each input.
#pragma once

void fuzzArenaReset();
