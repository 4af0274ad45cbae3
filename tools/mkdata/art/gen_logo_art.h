// Pictures of the first screens, drawn by code: the language pack's window
// frame, the four logo screens' textures and the title picture with its
// "press start" strips.  RGBA rows, top first, alpha 0-255.  Shared by
// mkdata and the first screens' picture tests.
#pragma once

#include <cstdint>
#include <vector>

struct LogoArtImage {
    uint32_t             number;   // texture number
    const char          *name;     // name in its pack, or null
    int32_t              width, height;
    std::vector<uint8_t> rgba;
};

// Texture 20000 "wind": the window frame of the language pack, the ui
// atlas (gen_atlas.h) as the data set holds it.
LogoArtImage logoArtWindowFrame();
// Textures 20149, 20150, 20151 and 20152 of the logo pack.
std::vector<LogoArtImage> logoArtLogos();
// Texture 20239 of the title pack: the title picture and the strips.
LogoArtImage logoArtTitle();

// A texture pack of the images (texture pack format of the UI), zlib
// packed when asked.  False when an image cannot be written.
bool logoArtPack(const std::vector<LogoArtImage> &images, bool zlib, std::vector<uint8_t> *out);
