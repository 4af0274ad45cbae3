// Venue mesh parts, the venue's build steps and the placed models.
#include <cstring>

#include "prg/scene/scene_local.h"

namespace {

// Holds the visibility, element mask and flags of each venue part, and the record of the placed
// models. Setters reach a part through part(), which turns a bad number into null so that the call
// does nothing. Default flags are stored apart from the live ones and take effect only when
// scnPartsReset or objVenuePartsDefaultFlags copies them over.
ObjVenuePart s_parts[OBJ_VENUE_PARTS];
ObjPlacedModels s_placed;

ObjVenuePart *part(int32_t n)
{
    return n >= 0 && n < static_cast<int32_t>(OBJ_VENUE_PARTS) ? &s_parts[n] : nullptr;
}

}  // namespace

void scnPartsSetDefaults(const uint8_t *flags)
{
    // Only the defaults change here; a caller that wants them live has to reset the parts
    // afterwards, as objVenueBuild does.
    for (uint32_t n = 0; n < OBJ_VENUE_PARTS; n++)
        s_parts[n].defaultFlags = flags ? flags[n] : 0;
}

void scnPartsReset()
{
    for (ObjVenuePart &p : s_parts) {
        p.shown = 1;
        p.elements = 0xffffffffu;
        p.flags = p.defaultFlags;
    }
}

const ObjVenuePart *objVenuePart(int32_t n) { return part(n); }

void objVenuePartShow(int32_t n, int32_t shown)
{
    if (ObjVenuePart *p = part(n))
        p->shown = shown != 0;
}

void objVenuePartsShow(uint32_t mask, int32_t shown)
{
    // Bit n stands for part n: mask 0x5 changes parts 0 and 2 and leaves the others as they were.
    for (uint32_t n = 0; n < OBJ_VENUE_PARTS; n++)
        if ((mask >> n) & 1)
            s_parts[n].shown = shown != 0;
}

void objVenuePartElementShow(int32_t n, int32_t element, int32_t shown)
{
    ObjVenuePart *p = part(n);
    // The element bound also keeps the shift below valid, as shifting a 32-bit value by 32 or more
    // is undefined.
    if (!p || element < 0 || element >= 32)
        return;
    uint32_t bit = 1u << element;
    // Hiding element 4 of a full mask gives 0xffffffef.
    p->elements = shown ? p->elements | bit : p->elements & ~bit;
}

void objVenuePartAllElementsShow(int32_t n, int32_t shown)
{
    if (ObjVenuePart *p = part(n))
        p->elements = shown ? 0xffffffffu : 0;
}

void objVenuePartCopyShown(int32_t from, int32_t to)
{
    ObjVenuePart *a = part(from), *b = part(to);
    // Only the part's own switch is copied; element mask and flags of the target stay.
    if (a && b)
        b->shown = a->shown;
}

void objVenuePartFlag(int32_t n)
{
    if (ObjVenuePart *p = part(n))
        p->flags |= 1;
}

void objVenuePartUnflag(int32_t n)
{
    // Clears bit 0 alone, so the other flag bits taken from the defaults survive.
    if (ObjVenuePart *p = part(n))
        p->flags &= static_cast<uint8_t>(~1u);
}

void objVenuePartsDefaultFlags()
{
    for (ObjVenuePart &p : s_parts)
        p.flags = p.defaultFlags;
}

void objVenueApplyKitColours() {}

void objCreatePlacedModels(int32_t slots, const void *placements, const void *textures)
{
    // Only the pointers are kept, so the caller's data must stay alive until
    // objDestroyPlacedModels. Material and draw hook are left untouched, so they may be set before
    // or after this call.
    s_placed.slots = slots;
    s_placed.placements = placements;
    s_placed.textures = textures;
}

void objDestroyPlacedModels() { std::memset(&s_placed, 0, sizeof s_placed); }
void objSetPlacedModelMaterial(int32_t flag) { s_placed.material = flag; }
const void *objPlacementList(const void *resource) { return resource; }
void objSetDrawHook(const void *list) { s_placed.drawHook = list; }
const ObjPlacedModels *objPlacedModels() { return &s_placed; }
