// FreeType and fontconfig back end of the text rasteriser (library
// plat_text).  The face is found by fontconfig from the asked name in bold;
// characters that face lacks come from DejaVu Sans Bold or a Japanese
// Gothic face (found by fontconfig, else at Debian's paths), made bold by
// FreeType when the face has no bold style.
#pragma once

void platTextRasterFreeTypeInstall();
