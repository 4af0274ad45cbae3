// Model registry and working records: the device data an image shares with
// all its instances (bind matrices, materials, index and vertex buffers),
// built once per image and counted, and each instance's working record
// (its pose matrices, texture tables and part switches) that the model
// renderer draws.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/r3d.h"

struct MdlShared;

struct MdlWork {
    ModelWork  work;                       // what the renderer reads
    const void *image;
    MdlShared *shared;
    std::vector<GdMatrix> pose;            // own pose matrices (bone to model space)
    std::vector<uint32_t> tables[2];       // texture numbers, palette numbers per id
    const uint32_t *tablePtrs[2];
    std::vector<GdMatrix> texTransforms;
    std::vector<uint8_t>  texBits;
    std::vector<uint8_t>  partVisible;
    std::vector<ModelVertexStream *> streams;
};

enum : int32_t {
    MDL_IMG_OK = 0,
    MDL_IMG_NOT_IMAGE = -1,    // not a model image: the first 92 bytes are cleared
    MDL_IMG_BAD = -2,          // fails the image or section checks
    MDL_IMG_NO_DEVICE = -3,    // no device: the record is made but not ready
};

// Checks the image (outside data: every offset and count against its size),
// shares or builds its device data and makes the working record.  The
// record is ready only when the device data was built.
int32_t mdlInstantiateImage(const void *image, uint32_t bytes, MdlWork *out);
void    mdlReleaseImage(MdlWork *w);
// Images with shared data alive, and the references to them.
uint32_t mdlRegistryCount();
uint32_t mdlRegistryRefs(const void *image);
// Drops the device data of every image (the device goes away); records
// made before are no longer ready.
void     mdlRegistryDeviceLost();

// Start-up: an empty registry.  DarQuit releases it at program end and
// returns the images that still had references (a leak to report); the
// records that held them must not be released afterwards.
void     mdlRegistryInit();
uint32_t DarQuit();

// Texture number of an image's texture id in a record (0 = none).
void mdlWorkSetTexture(MdlWork *w, uint16_t textureId, uint32_t number);
