// Sprites: creation, animation, transform, culling and drawing.
#include "prg/ui/sprite/spr_sprite.h"

#include <cstring>

#include "gd/gd.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/quad_run.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/sprite/uitex_gfx.h"
#include "gfx/gfx.h"
#include "core/heap.h"
#include "gfx/tex.h"

// A list across all layouts, linked through listPrev and listNext. Each layout also chains its own
// sprites through layoutPrev and layoutNext, so a sprite is on two lists at once.
static UiSprite *s_first, *s_last;

// Halves 0-255 to the device range 0-128. 255 is a special case because shifting it gives 127,
// just short of full.
uint8_t uiColourToDevice(uint8_t c) { return c == 255 ? 128 : (uint8_t)(c >> 1); }
// Full device strength and above gives 255, the rest is doubled. The lowest bit is lost on a round
// trip: 201 becomes 100 and comes back as 200.
uint8_t uiColourFromDevice(uint8_t s) { return s >= 128 ? 255 : (uint8_t)(s << 1); }

int32_t uiPacketSize(int32_t a, int32_t b) { return 16 * (18 * a + b + 2); }

// ---------------------------------------------------------------------------
// The global list

void uiSpriteListAdd(UiSprite *s)
{
    s->listPrev = s_last;
    s->listNext = nullptr;
    if (s_last)
        s_last->listNext = s;
    else
        s_first = s;
    s_last = s;
}

// The list ends move only when they point at this sprite, and its links are cleared, so a second
// removal or one after uiSpriteListClear leaves the current list alone.
void uiSpriteListRemove(UiSprite *s)
{
    if (s->listPrev)
        s->listPrev->listNext = s->listNext;
    else if (s_first == s)
        s_first = s->listNext;
    if (s->listNext)
        s->listNext->listPrev = s->listPrev;
    else if (s_last == s)
        s_last = s->listPrev;
    s->listPrev = s->listNext = nullptr;
}

void uiSpriteListClear() { s_first = s_last = nullptr; }
UiSprite *uiSpriteListFirst() { return s_first; }

// ---------------------------------------------------------------------------
// Part buffers and frames

static UiLayPart *uiCellPart(const UiLayCell *cell, int32_t i)
{
    return cell->parts[(uint32_t)i].get();
}

// One free per part is enough, since positions, uvs and vertexFlags all point into block.
void uiSpriteFreeParts(UiSprite *s)
{
    for (int32_t i = 0; i < s->partBufferCount; i++)
        memFree(s->partBuffers[i].block);
    memFree(s->partBuffers);
    s->partBuffers = nullptr;
    s->partBufferCount = 0;
}

// Fits the buffers to the current cell. The array only grows: a cell with fewer parts leaves the
// surplus entries for a later frame, and a block is reused when its vertex count matches. Reused
// blocks still hold the previous cell's data until the next transform.
void uiSpriteAllocParts(UiSprite *s)
{
    int32_t parts = s->cell ? s->cell->partCount : 0;
    if (s->partBufferCount < parts) {
        uiSpriteFreeParts(s);
        s->partBuffers = static_cast<UiSpritePartBuffer *>(memCalloc((uint32_t)parts, sizeof(UiSpritePartBuffer)));
        if (!s->partBuffers)
            return;
        s->partBufferCount = parts;
    }
    for (int32_t i = 0; i < parts; i++) {
        UiSpritePartBuffer &b = s->partBuffers[i];
        int16_t vc = (int16_t)uiCellPart(s->cell, i)->vertexCount;
        if (b.block && b.vertexCount == vc)
            continue;
        memFree(b.block);
        b = UiSpritePartBuffer{};
        if (vc == 0)
            continue;
        uint32_t n = (uint32_t)vc;
        // One block holds three arrays in turn: the screen vertices, then two floats per vertex,
        // then one flag byte per vertex. The bytes come last so that they can't misalign the
        // floats.
        uint8_t *block = static_cast<uint8_t *>(memCalloc(1, n * (sizeof(UiScreenVertex) + 8 + 1)));
        // The buffer stays empty on failure; transform, culling and drawing each skip a part with
        // a null block.
        if (!block)
            continue;
        b.block = block;
        b.positions = reinterpret_cast<UiScreenVertex *>(block);
        b.uvs = reinterpret_cast<float (*)[2]>(block + n * sizeof(UiScreenVertex));
        b.vertexFlags = block + n * (sizeof(UiScreenVertex) + 8);
        b.vertexCount = vc;
    }
}

void uiSpriteCalcDrawBuffer(UiSprite *s)
{
    int32_t verts = 0, parts = s->cell ? s->cell->partCount : 0;
    for (int32_t i = 0; i < parts; i++)
        verts += uiCellPart(s->cell, i)->vertexCount;
    // Two parts of four vertices give 32 + 16 * (24 + 2 + 2) = 480. A cell without vertices gives
    // 0, which makes uiSpriteDraw return at once.
    s->packetSize = verts ? 32 + 16 * (3 * verts + parts + 2) : 0;
}

// A frame number outside the current animation changes nothing. Otherwise the cell is set before
// the buffers and the packet size, as both are worked out from it, and everything is marked dirty
// because the buffers don't match the new cell yet.
void uiSpriteSetFrame(UiSprite *s, int32_t frame)
{
    if (!s)
        return;
    UiLayFrame *f = uiLayoutGetFrame(s->layout, s->animIndex, frame);
    if (!f)
        return;
    s->frame = f;
    s->frameIndex = (int16_t)frame;
    s->cell = uiLayoutGetCell(s->layout, f->cell);
    s->timer = 0;
    uiSpriteAllocParts(s);
    uiSpriteCalcDrawBuffer(s);
    s->dirty = UI_SPRITE_DIRTY_ALL;
}

void uiSpriteGoToFrame(UiSprite *s, int16_t frame)
{
    if (!s)
        return;
    // The timer restarts even when the frame stays the same, so a looping animation of one frame
    // begins its duration again here.
    s->timer = 0;
    if (frame == s->frameIndex)
        return;
    uiSpriteSetFrame(s, frame);
    // Attachments are bound again after the cell has changed, since the new cell brings its own
    // slots and boxes.
    uiSpriteRebindAttachments(s);
}

void uiSpriteSetAnim(UiSprite *s, int32_t anim)
{
    if (!s)
        return;
    UiLayAnim *a = uiLayoutGetAnim(s->layout, anim);
    if (!a)
        return;
    s->animIndex = anim;
    s->anim = a;
    // The frame index carries over from the previous animation. The play state is then reset, so a
    // state set before this call is lost.
    uiSpriteSetFrame(s, s->frameIndex);
    s->playState = 0;
    s->direction = 0;
    s->dirty = UI_SPRITE_DIRTY_ALL;
}

int16_t uiSpriteGetFrame(const UiSprite *s) { return s ? s->frameIndex : 0; }
int32_t uiSpriteGetFrameCount(const UiSprite *s) { return s && s->anim ? s->anim->frameCount : 0; }

// ---------------------------------------------------------------------------
// Creation and destruction

UiSprite *uiSpriteCreateEx(UiLayout *layout, int32_t withHook)
{
    if (!layout)
        return nullptr;
    UiSprite *s = static_cast<UiSprite *>(memCalloc(1, sizeof(UiSprite)));
    if (!s)
        return nullptr;
    // Must be set before uiSpriteSetFrame, which finds its frame and cell through the layout. If
    // the layout has no animation 0, the sprite still exists, but uiSpriteUpdate passes over it.
    s->layout = layout;
    if (UiLayAnim *a = uiLayoutGetAnim(layout, 0)) {
        s->anim = a;
        s->animIndex = 0;
        uiSpriteSetFrame(s, 0);
        s->dirty = UI_SPRITE_DIRTY_ALL;
    }
    // A new sprite is hidden and stopped; it is neither updated nor queued until it is made
    // visible.
    s->visible = 0;
    s->playState = 0;
    s->colourMode = 0;
    // 128 is full strength in device form and converts back to 255.
    memset(s->colour, 128, sizeof s->colour);
    s->colourScale = 1.0f;
    for (float &v : s->scale)
        v = 1.0f;
    // With a hook the sprite is updated and queued by uiSpriteUpdateHook. Without one, the owner
    // has to call uiSpriteUpdate itself.
    if (withHook)
        s->hook = uiUpdateHookAdd(s, uiSpriteUpdateHook);
    s->layer = 0;
    s->drawEntry = uiDrawEntryNew();
    uiDrawEntrySet(s->drawEntry, s, uiSpriteDraw);
    uiSpriteListAdd(s);
    uiLayoutAddSprite(layout, s);
    return s;
}

UiSprite *uiSpriteCreate(UiLayout *layout) { return uiSpriteCreateEx(layout, 1); }
UiSprite *uiSpriteCreateManual(UiLayout *layout) { return uiSpriteCreateEx(layout, 0); }

void uiSpriteDestroy(UiSprite *s)
{
    if (!s)
        return;
    // Attachments are detached while the sprite is still whole, and the record is freed last
    // because every step before it reads a field from it.
    if (s->attachCount)
        uiSpriteDetachAll(s);
    uiLayoutRemoveSprite(s->layout, s);
    uiSpriteListRemove(s);
    // A sprite destroyed between its update and the flush leaves no entry behind.
    uiDrawEntryUnqueue(s->drawEntry);
    memFree(s->drawEntry);
    uiUpdateHookRemove(s->hook);
    uiSpriteFreeParts(s);
    memFree(s);
}

// ---------------------------------------------------------------------------
// Setters and getters

void uiSpriteSetPlayState(UiSprite *s, uint8_t state)
{
    if (!s)
        return;
    // Starting playback gives the current frame its full duration. Doing so again before each
    // update would keep the timer at 0, and a frame with a duration above 0 would never end.
    s->playState = state;
    if (state == UI_SPRITE_PLAYING)
        s->timer = 0;
}

uint8_t uiSpriteGetPlayState(const UiSprite *s) { return s ? s->playState : (uint8_t)UI_SPRITE_NO_SPRITE; }
void uiSpriteSetDirection(UiSprite *s, uint8_t d) { if (s) s->direction = d; }
void uiSpriteSetVisible(UiSprite *s, uint8_t v) { if (s) s->visible = v; }
uint8_t uiSpriteGetVisible(const UiSprite *s) { return s ? s->visible : 0; }

void uiSpriteSetPos(UiSprite *s, const float pos[4])
{
    // An unchanged position returns early, which spares the transform of every part in the next
    // update.
    if (!s || !pos || (s->x == pos[0] && s->y == pos[1] && s->z == pos[2]))
        return;
    s->x = pos[0];
    s->y = pos[1];
    s->z = pos[2];
    s->w = pos[3];
    s->dirty |= UI_SPRITE_DIRTY_GEOMETRY;
}

float *uiSpriteGetPos(const UiSprite *s, float out[4])
{
    if (!s || !out)
        return out;
    out[0] = s->x;
    out[1] = s->y;
    out[2] = s->z;
    out[3] = s->w;
    return out;
}

void uiSpriteSetDepth(UiSprite *s, float z)
{
    if (!s || s->z == z)
        return;
    s->z = z;
    s->dirty |= UI_SPRITE_DIRTY_GEOMETRY;
}

float uiSpriteGetDepth(const UiSprite *s) { return s ? s->z : 0.0f; }
float uiSpriteGetMinDepth(const UiSprite *s) { return s ? s->minDepth : 0.0f; }

void uiSpriteSetScale(UiSprite *s, const float scale[4])
{
    if (!s || !scale || (s->scale[0] == scale[0] && s->scale[1] == scale[1]))
        return;
    memcpy(s->scale, scale, sizeof s->scale);
    s->dirty |= UI_SPRITE_DIRTY_GEOMETRY;
}

void uiSpriteSetRotation(UiSprite *s, const float r[3])
{
    if (!s || !r || (s->rotation[0] == r[0] && s->rotation[1] == r[1] && s->rotation[2] == r[2]))
        return;
    memcpy(s->rotation, r, sizeof s->rotation);
    s->dirty |= UI_SPRITE_DIRTY_GEOMETRY;
}

void uiSpriteSetLayer(UiSprite *s, uint8_t layer) { if (s) s->layer = layer; }
void uiSpriteSetColorMode(UiSprite *s, uint8_t mode) { if (s) s->colourMode = mode; }

uint8_t uiSpriteSetColor(UiSprite *s, const uint8_t rgba[4])
{
    if (!s || !rgba)
        return 0;
    // Colours are kept in device form, and the returned alpha is too: 255 gives 128. No dirty flag
    // is needed because uiSpriteDrawParts reads the colour at each draw.
    for (int i = 0; i < 4; i++)
        s->colour[i] = uiColourToDevice(rgba[i]);
    s->colourScale = 1.0f;
    return s->colour[3];
}

uint8_t uiSpriteSetAlpha(UiSprite *s, uint8_t alpha)
{
    if (!s)
        return 0;
    s->colour[3] = uiColourToDevice(alpha);
    return s->colour[3];
}

static const UiLayBox *uiSpriteFindBox(const UiSprite *s, uint16_t id)
{
    if (!s || !s->cell)
        return nullptr;
    for (uint32_t i = 0; i < s->cell->boxCount; i++)
        if (s->cell->boxes[i].id == id)
            return &s->cell->boxes[i];
    return nullptr;
}

float *uiSpriteGetBoxRect(const UiSprite *s, float out[4], uint16_t boxId)
{
    const UiLayBox *b = uiSpriteFindBox(s, boxId);
    if (!b || !out)
        return nullptr;
    // Box and cell offsets are sixteenths while the sprite position is whole pixels: box x 32,
    // sprite x 100 and cell x -16 give 2 + 100 - 1 = 101. The sprite's scale and rotation are not
    // applied.
    out[0] = (float)b->x / 16.0f + s->x + (float)s->cell->x / 16.0f;
    out[1] = (float)b->y / 16.0f + s->y + (float)s->cell->y / 16.0f;
    out[2] = (float)b->w / 16.0f;
    out[3] = (float)b->h / 16.0f;
    return out;
}

float uiSpriteGetBoxDepth(const UiSprite *s, uint16_t boxId)
{
    const UiLayBox *b = uiSpriteFindBox(s, boxId);
    // Depths are added as they are, without the division by 16 that x and y need.
    return b ? s->z + (float)s->cell->z + (float)b->z : 0.0f;
}

// ---------------------------------------------------------------------------
// Animation

static bool uiSpritePlaysOnce(const UiSprite *s) { return s->anim && s->anim->mode == 1; }

// With three frames, 1 goes to 2. From 2, a play-once animation stops and stays there, while any
// other mode returns to 0.
void uiSpriteNextFrame(UiSprite *s)
{
    int32_t count = uiSpriteGetFrameCount(s);
    if (s->frameIndex < count - 1) {
        uiSpriteGoToFrame(s, (int16_t)(s->frameIndex + 1));
    } else if (uiSpritePlaysOnce(s)) {
        s->playState = 0;
        s->frameIndex = (int16_t)(count > 0 ? count - 1 : 0);
        s->timer = 0;
    } else {
        uiSpriteGoToFrame(s, 0);
    }
}

// The mirror of uiSpriteNextFrame: at frame 0 a play-once animation stops, and the others wrap to
// the last frame.
void uiSpritePrevFrame(UiSprite *s)
{
    if (s->frameIndex > 0) {
        uiSpriteGoToFrame(s, (int16_t)(s->frameIndex - 1));
    } else if (uiSpritePlaysOnce(s)) {
        s->playState = 0;
        s->frameIndex = 0;
        s->timer = 0;
    } else {
        uiSpriteGoToFrame(s, (int16_t)(uiSpriteGetFrameCount(s) - 1));
    }
}

void uiSpriteTick(UiSprite *s)
{
    // The timer is raised after this test, at the end of uiSpriteUpdate, so a duration of 3 shows
    // the frame for three updates and the fourth moves on. A direction other than 0 or 1 holds the
    // frame.
    if (!s->frame || s->timer < (int32_t)s->frame->duration)
        return;
    if (s->direction == 0)
        uiSpriteNextFrame(s);
    else if (s->direction == 1)
        uiSpritePrevFrame(s);
}

// ---------------------------------------------------------------------------
// Transform and culling

void uiSpriteTransform(UiSprite *s)
{
    // Needs a cell, which uiSpriteUpdate has checked. Positions and texture coordinates are
    // rebuilt separately, each only when its dirty bit is set.
    const UiLayCell *c = s->cell;
    float cx = (float)c->x / 16.0f + s->x, cy = (float)c->y / 16.0f + s->y, cz = (float)c->z + s->z;
    s->sortKey = cz;
    bool hasParts = c->partCount > 0 && s->partBuffers;
    s->minDepth = hasParts ? (float)g_uiScreen.farI : 0.0f;
    s->maxDepth = hasParts ? (float)g_uiScreen.nearI : 0.0f;
    if (!hasParts)
        return;
    for (int32_t i = 0; i < c->partCount; i++) {
        const UiLayPart *p = uiCellPart(c, i);
        UiSpritePartBuffer &b = s->partBuffers[i];
        if (!b.block)
            continue;
        float origin[4] = {(float)p->x / 16.0f + cx, (float)p->y / 16.0f + cy, (float)p->z + cz, 0.0f};
        if (s->dirty & UI_SPRITE_DIRTY_GEOMETRY) {
            uiTransformShortVertsRotScale(b.positions, reinterpret_cast<const int16_t (*)[3]>(p->verts.get()), origin,
                                          s->scale, s->rotation, b.vertexCount);
            float range[2];
            // Read straight after each part's transform, so that the sprite's minimum and maximum
            // cover the parts one by one.
            uiDepthRangeGet(range);
            if (range[0] < s->minDepth)
                s->minDepth = range[0];
            if (range[1] > s->maxDepth)
                s->maxDepth = range[1];
        }
        if (s->dirty & UI_SPRITE_DIRTY_UV)
            uiUvFromShorts(b.uvs, reinterpret_cast<const uint16_t (*)[2]>(p->uvs.get()), s->uvOffset, b.vertexCount);
    }
}

void uiSpriteCullParts(UiSprite *s)
{
    const UiLayCell *c = s->cell;
    for (int32_t i = 0; s->partBuffers && i < c->partCount; i++) {
        UiSpritePartBuffer &b = s->partBuffers[i];
        b.hidden = 0;
        if (!uiCellPart(c, i)->cull || !b.block)
            continue;
        bool away = true;
        // Neighbouring triangles of a strip wind in opposite directions, so the parity of j goes
        // along with the corners. The first triangle that faces the viewer ends the loop and keeps
        // the part visible.
        for (int32_t j = 0; away && j + 2 < b.vertexCount; j++)
            away = uiTriFacesAway(&b.positions[j], &b.positions[j + 1], &b.positions[j + 2], j % 2) != 0;
        b.hidden = away ? 1 : 0;
    }
}

// ---------------------------------------------------------------------------
// Update and draw

void uiSpriteUpdate(UiSprite *s, int32_t queue)
{
    // A hidden sprite doesn't animate and keeps its dirty bits, so changes made meanwhile are
    // applied in the first update after it is shown.
    if (!s || !s->visible || !s->anim || !s->cell)
        return;
    bool playing = s->playState == UI_SPRITE_PLAYING;
    // The tick comes before the dirty test, so a frame change is transformed in this same update.
    if (playing)
        uiSpriteTick(s);
    // Taken after the tick and before the bits are cleared, so attachments learn of a new frame as
    // well as of moved geometry.
    uint8_t dirtyBefore = s->dirty;
    if (s->dirty & (UI_SPRITE_DIRTY_GEOMETRY | UI_SPRITE_DIRTY_UV)) {
        uiSpriteTransform(s);
        // Culling reads the screen positions the transform has just written, so the order matters.
        uiSpriteCullParts(s);
        s->dirty &= (uint8_t)~(UI_SPRITE_DIRTY_GEOMETRY | UI_SPRITE_DIRTY_UV);
    }
    // Queued after the transform because sortKey is computed there. With queue 0 the sprite is
    // brought up to date but not drawn.
    if (queue)
        uiDrawEntryQueue(s->drawEntry, s->layer, s->sortKey);
    if (s->attachCount)
        uiSpriteRunAttachments(s, dirtyBefore);
    if (playing)
        s->timer++;
    s->dirty = 0;
}

void uiSpriteUpdateHook(void *sprite)
{
    uiSpriteUpdate(static_cast<UiSprite *>(sprite), 1);
}

// Packs R, G, B, A bytes in device form into one word with alpha on top: {128, 0, 64, 128} becomes
// 0xffff0080.
static uint32_t uiDeviceColour(const uint8_t c[4])
{
    return (uint32_t)uiColourFromDevice(c[3]) << 24 | (uint32_t)uiColourFromDevice(c[0]) << 16 |
           (uint32_t)uiColourFromDevice(c[1]) << 8 | uiColourFromDevice(c[2]);
}

// A sprite's parts of four corners go to the device in runs (quad_run.h);
// the others as their strips.
void uiSpriteDrawParts(UiSprite *s)
{
    GdDevice *dev = gfxGetDevice();
    const UiLayCell *c = s->cell;
    if (!dev || !c || !s->partBuffers)
        return;
    // Static to keep its 192 vertices off the stack. The flush at the end of the function leaves
    // it empty, so no quad passes from one sprite to the next.
    static UiQuadRun run;
    for (int32_t i = 0; i < c->partCount; i++) {
        const UiLayPart *p = uiCellPart(c, i);
        const UiSpritePartBuffer &b = s->partBuffers[i];
        // Fewer than three vertices make no triangle, and more than UI_PART_MAX_VERTS would
        // overrun v.
        if (b.hidden || !b.block || b.vertexCount < 3 || b.vertexCount > UI_PART_MAX_VERTS)
            continue;
        uint8_t partColour[4];
        memcpy(partColour, p->colour, 4);
        if (s->colourMode == 2)
            partColour[3] = s->colour[3];
        // Looked up by id: a pack unloaded since the layout was bound leaves
        // no stale reference behind.
        UiTexRef *ref = uiTexFind(uiLayoutTextureId(s->layout, p->texIndex));
        UiRunVertex v[UI_PART_MAX_VERTS];
        for (int32_t k = 0; k < b.vertexCount; k++) {
            const uint8_t *col = partColour;
            uint8_t vertexColour[4];
            // Mode 1 paints every vertex with the sprite's colour. Mode 2 keeps the part's or
            // vertex's own colour and takes only alpha from the sprite. Any other mode leaves the
            // layout's colours as they are.
            if (s->colourMode == 1) {
                col = s->colour;
            } else if (p->hasColours) {
                memcpy(vertexColour, p->colours.get() + 4 * k, 4);
                if (s->colourMode == 2)
                    vertexColour[3] = s->colour[3];
                col = vertexColour;
            }
            const UiScreenVertex &sv = b.positions[k];
            v[k] = {gfxScreenX((float)sv.x), gfxScreenY((float)sv.y), gfxScreenDepth((float)sv.depth), 1.0f,
                    uiDeviceColour(col), b.uvs[k][0], b.uvs[k][1]};
        }
        bool quad = b.vertexCount == 4;
        if (quad && uiQuadRunJoins(&run, v, ref)) {
            uiQuadRunAdd(&run, v, ref);
            continue;
        }
        // Pending quads must be drawn before the texture changes, or they would get this part's
        // texture.
        uiQuadRunFlush(dev, &run);
        if (ref)
            uiGfxTexBind((uint32_t)ref->number);
        else
            dev->setTexture(0, nullptr);
        dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
        if (quad)
            uiQuadRunAdd(&run, v, ref);
        else
            dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, (uint32_t)b.vertexCount - 2, v, sizeof v[0]);
    }
    // Draws what is still waiting, while this sprite's texture is bound.
    uiQuadRunFlush(dev, &run);
}

void uiSpriteDraw(void *sprite)
{
    UiSprite *s = static_cast<UiSprite *>(sprite);
    GdDevice *dev = gfxGetDevice();
    if (!s || !s->packetSize || !dev)
        return;
    // The format matches UiRunVertex: position with rhw, one colour and one pair of texture
    // coordinates.
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    gfxRenderPreset(0);
    gfxRenderPreset(6);
    if (s->anim) {
        // Copies the current number of each listed texture into its reference before the parts are
        // drawn, because uiSpriteDrawParts binds by ref->number.
        for (uint32_t i = 0; i < s->anim->texListCount; i++) {
            UiTexRef *ref = uiTexFind(uiLayoutTextureId(s->layout, s->anim->texList[i]));
            if (ref && ref->texture)
                ref->number = ref->texture->number;
        }
    }
    uiSpriteDrawParts(s);
}
