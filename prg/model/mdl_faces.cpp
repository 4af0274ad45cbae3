// The face file: read through the loader, checked whole and kept (it is
// small, and every face of a ceremony is drawn from it); and a face drawn
// into a player's atlas in the colours of the wearer's look.
#include "prg/model/mdl_faces.h"

#include <cstdio>
#include <cstring>

#include "core/heap.h"
#include "fs/loader.h"
#include "prg/model/mdl_mesh.h"
#include "prg/model/model.h"

namespace {

uint8_t s_faces[MDL_FACES][MDL_FACE_BYTES];
bool    s_loaded;
uint8_t s_request;   // 0 not asked, 1 asked, 2 arrived or refused

void arrived(LoadCallbackRecord *rec)
{
    uint8_t *data = rec->result.get();
    uint32_t size = data ? rec->resultSize : 0;
    if (!mdlFacesParse(data, size))
        std::fprintf(stderr, "model: face file %05x refused (%u bytes, %u expected); players keep the plain face\n",
                     unsigned(rec->fileId), unsigned(size), unsigned(MDL_FACES_FILE_BYTES));
    if (data)
        memFree(data);
    s_request = 2;
}

// The shade of the skin: nose, cheeks and the line of the jaw.
void shaded(const uint8_t skin[3], uint8_t out[3])
{
    for (int32_t k = 0; k < 3; k++)
        out[k] = uint8_t(skin[k] * 3 / 4);
}

}  // namespace

bool mdlFacesParse(const uint8_t *data, uint32_t size)
{
    if (!data || size != MDL_FACES_FILE_BYTES)
        return false;
    for (uint32_t i = 0; i < size; i++)
        if (data[i] >= MDL_FACE_CODES)
            return false;
    std::memcpy(s_faces, data, sizeof s_faces);
    s_loaded = true;
    return true;
}

int32_t mdlFacesLoad()
{
    if (s_loaded)
        return 1;
    if (s_request == 0 && fsLoad(MDL_FILE_FACES, arrived, nullptr, 0))
        s_request = 1;
    // A refused file stays refused: the data set does not change while the
    // game runs.
    return s_request == 2 ? 1 : 0;
}

bool mdlFacesLoaded() { return s_loaded; }

const uint8_t *mdlFacePicture(uint32_t face) { return s_loaded && face < MDL_FACES ? s_faces[face] : nullptr; }

void mdlSetFace(ModelObject *m, uint8_t face)
{
    if (m)
        m->face = face < MDL_FACES ? uint8_t(face + 1) : 0;
}

void mdlFaceDraw(uint8_t face, uint8_t skinShade, uint8_t hairShade, uint8_t *atlas)
{
    const uint8_t *pic = mdlFacePicture(face);
    if (!pic)
        return;
    uint8_t colours[MDL_FACE_CODES][3] = {{0, 0, 0}, {0, 0, 0}, {30, 30, 40}, {236, 234, 228}, {150, 70, 60}};
    mdlSkinColour(skinShade, colours[MDL_FACE_SKIN]);
    shaded(colours[MDL_FACE_SKIN], colours[MDL_FACE_SHADE]);
    mdlHairColour(hairShade, colours[MDL_FACE_HAIR]);
    int32_t r[4];
    mdlKitRegion(MDL_PART_FACE, r);
    for (uint32_t y = 0; y < MDL_FACE_SIDE; y++)
        for (uint32_t x = 0; x < MDL_FACE_SIDE; x++) {
            uint8_t *p = atlas + ((uint32_t(r[1]) + y) * MDL_KIT_SIZE + uint32_t(r[0]) + x) * 4;
            std::memcpy(p, colours[pic[y * MDL_FACE_SIDE + x]], 3);
            p[3] = 255;
        }
}
