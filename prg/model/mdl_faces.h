// The faces of our people: a file of the data set (made by tools/mkdata)
// holds face pictures, each 16 x 16 codes for the face region of a
// player's atlas.  A code names a colour of the wearer's look (skin, its
// shade, hair) or a fixed one (eyes, lips), so one face suits every skin
// and hair.  A model with a face set (mdlSetFace) has it drawn into its
// atlas; a model without one keeps the plain face every player has.
#pragma once

#include <cstdint>

struct ModelObject;

constexpr uint32_t MDL_FILE_FACES = 0x10182;

enum : uint32_t {
    MDL_FACE_SIDE = 16,
    MDL_FACE_BYTES = MDL_FACE_SIDE * MDL_FACE_SIDE,
    MDL_FACES_DATABASE = 21,   // the database's face numbers 0-20
    // After them the ceremony's own faces: the two presenters' and the
    // special players'.
    MDL_FACE_PRESENTER_0 = MDL_FACES_DATABASE,
    MDL_FACE_PRESENTER_1,
    MDL_FACE_SPECIAL,
    MDL_FACES,
    MDL_FACES_FILE_BYTES = MDL_FACES * MDL_FACE_BYTES,
};

// The codes of a face picture.
enum : uint8_t {
    MDL_FACE_SKIN, MDL_FACE_SHADE, MDL_FACE_EYE, MDL_FACE_EYE_WHITE, MDL_FACE_LIPS, MDL_FACE_HAIR,
    MDL_FACE_CODES,
};

// The face file: checked whole (its size, every code) and taken; false,
// nothing taken, when it is not one.  mdlFacesLoad requests it once and
// answers 1 when it has arrived or was refused.
bool    mdlFacesParse(const uint8_t *data, uint32_t size);
int32_t mdlFacesLoad();
bool    mdlFacesLoaded();
// Face `face` (0 to MDL_FACES - 1) of the file, null when none is taken.
const uint8_t *mdlFacePicture(uint32_t face);

// The face a model is drawn with: MDL_NO_FACE, the plain face, or a face
// of the file.  The model's atlas follows at its next texture acquire.
enum : uint8_t { MDL_NO_FACE = 0xff };
void    mdlSetFace(ModelObject *m, uint8_t face);
// The face picture's colours into the atlas's face region (64 x 64 RGBA).
void    mdlFaceDraw(uint8_t face, uint8_t skinShade, uint8_t hairShade, uint8_t *atlas);
