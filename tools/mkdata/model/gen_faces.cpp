// mkdata step for the face file: our own faces, 16 x 16 codes each in the
// layout of prg/model/mdl_faces.h.  The database's 21 faces are made from
// their number: where the eyes sit and how far apart, the brows, the
// nose, the mouth's width, and a beard, a moustache or stubble on some.
// Then the ceremony's three: the first presenter (a trimmed moustache,
// heavy brows, the eyes where his glasses sit), the second presenter (fine
// brows and full lips), and the special players (a broad smile under a
// headband).
#include "tools/mkdata/mkdata.h"

#include <cstring>

#include "fs/loader.h"
#include "prg/model/mdl_faces.h"

namespace {

enum : int32_t { SIDE = MDL_FACE_SIDE };

struct Face {
    uint8_t px[SIDE][SIDE];
    void rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t code)
    {
        for (int32_t y = y0; y < y1; y++)
            for (int32_t x = x0; x < x1; x++)
                if (x >= 0 && x < SIDE && y >= 0 && y < SIDE)
                    px[y][x] = code;
    }
    // A pair mirrored about the middle: the left one at x0..x1.
    void pair(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t code)
    {
        rect(x0, y0, x1, y1, code);
        rect(SIDE - x1, y0, SIDE - x0, y1, code);
    }
};

struct Look {
    int32_t eyeY, eyeGap, browThick, mouthHalf, nose;
    uint8_t beard;   // 0 none, 1 stubble, 2 moustache, 3 full beard
};

// Face n of the database: the eyes' height, their spacing and the mouth's
// width are the three base-3 digits of n, so no two faces are alike; the
// brows, the nose and the beard vary on top.
Look lookOf(int32_t n)
{
    return Look{5 + n % 3, 1 + (n / 3) % 3, 1 + (n % 2), 2 + (n / 9) % 3, 2 + (n / 7) % 2,
                uint8_t(n % 5 == 4 ? 3 : n % 7 == 3 ? 2 : n % 4 == 1 ? 1 : 0)};
}

Face draw(const Look &l)
{
    Face f;
    std::memset(f.px, MDL_FACE_SKIN, sizeof f.px);
    // Eyes: the white with the dark on its inner side, the brows above.
    int32_t ex = 3 + (2 - l.eyeGap);
    f.pair(ex, l.eyeY, ex + 3, l.eyeY + 2, MDL_FACE_EYE_WHITE);
    f.pair(ex + 1, l.eyeY, ex + 3, l.eyeY + 2, MDL_FACE_EYE);
    f.pair(ex - 1, l.eyeY - 1 - l.browThick, ex + 4, l.eyeY - 1, MDL_FACE_HAIR);
    // The nose: its shade down the middle, its foot wider.
    int32_t noseBottom = l.eyeY + 3 + l.nose;
    f.rect(7, l.eyeY + 2, 9, noseBottom, MDL_FACE_SHADE);
    f.rect(6, noseBottom - 1, 10, noseBottom, MDL_FACE_SHADE);
    int32_t mouthY = noseBottom + 2;
    if (l.beard == 3)
        f.rect(2, mouthY - 1, 14, SIDE, MDL_FACE_HAIR);
    else if (l.beard == 1)
        f.rect(3, mouthY + 2, 13, SIDE - 1, MDL_FACE_SHADE);
    if (l.beard >= 2)
        f.rect(8 - l.mouthHalf - 1, mouthY - 1, 8 + l.mouthHalf + 1, mouthY, MDL_FACE_HAIR);
    f.rect(8 - l.mouthHalf, mouthY, 8 + l.mouthHalf, mouthY + 1, MDL_FACE_LIPS);
    // The jaw's line.
    f.pair(0, 12, 1, SIDE, MDL_FACE_SHADE);
    return f;
}

Face presenter(int32_t k)
{
    if (k == 0) {
        Face f = draw(Look{5, 2, 2, 3, 3, 2});
        f.rect(4, 11, 12, 12, MDL_FACE_HAIR);   // the trimmed moustache over the lips
        return f;
    }
    Face f = draw(Look{6, 1, 1, 2, 2, 0});
    f.rect(6, 12, 10, 14, MDL_FACE_LIPS);
    return f;
}

Face special()
{
    Face f = draw(Look{6, 2, 1, 4, 2, 0});
    f.rect(0, 0, SIDE, 3, MDL_FACE_EYE_WHITE);   // the headband
    f.rect(4, 13, 12, 14, MDL_FACE_EYE_WHITE);   // the smile's teeth
    return f;
}

MkBlock faces()
{
    MkBlock block;
    block.bytes.resize(MDL_FACES_FILE_BYTES);
    for (uint32_t n = 0; n < MDL_FACES; n++) {
        Face f = n < MDL_FACES_DATABASE ? draw(lookOf(int32_t(n)))
               : n == MDL_FACE_SPECIAL  ? special()
                                        : presenter(int32_t(n - MDL_FACE_PRESENTER_0));
        std::memcpy(block.bytes.data() + n * MDL_FACE_BYTES, f.px, MDL_FACE_BYTES);
    }
    return block;
}

bool genFaces(MkOut &out)
{
    mkAddEntry(out, "0_TEXT.AFS", fsFileIndex(MDL_FILE_FACES), faces());
    return true;
}

}  // namespace

MKDATA_STEP("faces", genFaces);
