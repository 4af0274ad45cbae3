// Scene-object kinds and the effect emitters.
#include <gtest/gtest.h>

#include "prg/scene/scene.h"

namespace {

// A kind counts as active only while it is both created and shown. The test moves the two states
// apart: show without create, create without show, hide and show again, then destroy.
TEST(SceneObjects, KindsAreShownOnlyOnceCreated)
{
    objReset();
    objShow(1u << OBJ_KIND_BANNERS);
    EXPECT_EQ(objKindActive(OBJ_KIND_BANNERS), 0);
    objCreateDefaultSet();
    EXPECT_EQ(objKindActive(OBJ_KIND_PITCH), 1);
    EXPECT_EQ(objKindActive(OBJ_KIND_BANNERS), 0);
    // Masks carry one bit per kind, so 0x8000 is 1 << 15 and creates kind 15, the overlay.
    objCreate(0x8000);
    objShowKinds124();
    EXPECT_EQ(objKindActive(OBJ_KIND_BANNERS), 0);   // never created
    EXPECT_EQ(objKindActive(OBJ_KIND_OVERLAY), 0);   // created, not shown
    objHide(1u << OBJ_KIND_GOALS);
    EXPECT_EQ(objKindActive(OBJ_KIND_GOALS), 0);
    // Hiding leaves the goals created, so showing them again is enough and needs no second create.
    objShowKinds124();
    EXPECT_EQ(objKindActive(OBJ_KIND_GOALS), 1);
    objDestroyKinds12();
    // The OR is 0 only if both kinds are inactive.
    EXPECT_EQ(objKindActive(OBJ_KIND_GOALS) | objKindActive(OBJ_KIND_BOARDS), 0);
    objDestroyAll();
    EXPECT_EQ(objCreatedKinds(), 0);
    EXPECT_EQ(objKindActive(16), 0);
}

// The checks on entries 0 and 1 come after the calls with indexes 2 and -1. If those were clamped
// to the nearest entry, 12 would replace 11 and 13 would replace 10.
TEST(SceneObjects, OverlayObjectKeepsTwoEntries)
{
    objReset();
    const int16_t a[4] = {1, 2, 3, 4}, b[4] = {5, 6, 7, 8};
    objKind15SetEntry(0, 10, a);
    objKind15SetEntry(1, 11, b);
    objKind15SetEntry(2, 12, a);    // no third entry
    objKind15SetEntry(-1, 13, b);
    const ObjKindValues *v = objKindValues();
    EXPECT_EQ(v->kind15Value[0], 10u);
    EXPECT_EQ(v->kind15Value[1], 11u);
    EXPECT_EQ(v->kind15Rect[0][3], 4);
    EXPECT_EQ(v->kind15Rect[1][0], 5);
    objReset();
    EXPECT_EQ(objKindValues()->kind15Value[1], 0u);
}

// Each refused row breaks one limit and keeps its other values acceptable, so a failure points at
// a single guard.
TEST(SceneObjects, EmitterGuards)
{
    objReset();
    objCreateDefaultSet();
    // Height is negative y: up is -1, and high lies 50 units above the ground.
    const float up[3] = {0, -1, 0}, down[3] = {0, 1, 0}, high[3] = {0, -50, 0}, ground[3] = {0, 0, 0};
    struct Emit {
        const char *what;
        int32_t type;       // 13 for kind 13, else the kind 14 type
        const float *pos, *dir;
        float size, decay;
        int32_t accepted;
    };
    // The rows pin the edges. Kind 13 takes size 20 but not 19.9 or 80, and decay 0.5 but not 1.
    // Kind 14 may start on the ground, and takes type 2 but not 3 or -1.
    const Emit emits[] = {
        {"kind 13 in range", 13, high, up, 20, 0.5f, 1},
        {"kind 13 on the ground", 13, ground, up, 40, 0.9f, 0},
        {"kind 13 pointing down", 13, high, down, 40, 0.9f, 0},
        {"kind 13 too small", 13, high, up, 19.9f, 0.9f, 0},
        {"kind 13 too large", 13, high, up, 80, 0.9f, 0},
        {"kind 13 decay 1", 13, high, up, 40, 1.0f, 0},
        {"kind 14 type 2", 2, ground, up, 3, 0.99f, 1},
        {"kind 14 type 3", 3, ground, up, 10, 0.9f, 0},
        {"kind 14 type -1", -1, ground, up, 10, 0.9f, 0},
        {"kind 14 too small", 0, ground, up, 2.9f, 0.9f, 0},
        {"kind 14 decay below half", 1, ground, up, 10, 0.49f, 0},
    };
    for (const Emit &e : emits) {
        int32_t r = e.type == 13 ? objKind13Emit(1.0f, e.pos, e.dir, e.size, 0, e.decay)
                                 : objKind14Emit(e.type, 0, e.pos, e.dir, e.size, e.decay);
        EXPECT_EQ(r, e.accepted) << e.what;
    }
}

// Emitting before the objects exist must leave the first slot free, not queue anything for later.
TEST(SceneObjects, TurfAndMarksNeedTheirObjects)
{
    objReset();
    const float at[3] = {100, 0, 50}, kick[3] = {3, -6, 1}, dir[3] = {1, 0, 0};
    objEmitTurf(at, kick);
    objEmitMarks(at, dir, 1.0f);
    EXPECT_EQ(objTurfParticles()[0].live, 0);
    EXPECT_EQ(objMarks()[0].live, 0);

    objCreateDefaultSet();
    // Three emits more than there are slots, and one more for the marks below, make the pools
    // reuse slots.
    for (uint32_t i = 0; i < OBJ_TURF_COUNT + 3; i++)
        objEmitTurf(at, kick);
    for (uint32_t i = 0; i < OBJ_MARK_COUNT + 1; i++)
        objEmitMarks(at, dir, 0.5f);
    int live = 0;
    for (uint32_t i = 0; i < OBJ_TURF_COUNT; i++)
        live += objTurfParticles()[i].live;
    EXPECT_EQ(live, 20);   // the oldest give way

    // The frame job moves them only while the layer is on; they fall back.
    objFrameJob();
    EXPECT_FLOAT_EQ(objTurfParticles()[0].pos[0], 100.0f);
    // With the layer on, one frame adds the kick's x to the position: 100 + 3 = 103. The frame job
    // before this left it at 100.
    objEnable(2);
    objFrameJob();
    EXPECT_FLOAT_EQ(objTurfParticles()[0].pos[0], 103.0f);
    for (int f = 0; f < 100; f++)
        objFrameJob();
    live = 0;
    for (uint32_t i = 0; i < OBJ_TURF_COUNT; i++)
        live += objTurfParticles()[i].live;
    EXPECT_EQ(live, 0);
    // Marks do not run out as turf does: the last slot is still live after the same 101 frames,
    // and the match reset is what clears them.
    EXPECT_EQ(objMarks()[OBJ_MARK_COUNT - 1].live, 1);
    objResetMatchSet();
    EXPECT_EQ(objMarks()[0].live, 0);
    EXPECT_EQ(objCurrentSet(), OBJ_SET_MATCH);
}

}  // namespace

namespace {

// Parts are numbered 0 to 29 and start shown after a reset. Each keeps its shown state, its
// element bits and its flags apart.
TEST(SceneObjects, VenueParts)
{
    objReset();
    ASSERT_NE(objVenuePart(29), nullptr);
    EXPECT_EQ(objVenuePart(30), nullptr);
    EXPECT_EQ(objVenuePart(0)->shown, 1);
    // Bit n of the mask stands for part n, so this hides parts 3 and 29 in one call.
    objVenuePartsShow((1u << 3) | (1u << 29), 0);
    objVenuePartElementShow(3, 5, 1);
    objVenuePartAllElementsShow(4, 0);
    // With all elements off, element 31 alone gives 1 << 31 = 0x80000000. Element 32 has no bit in
    // the word, and shifting a 32-bit value by 32 is undefined, so it has to be turned away first.
    objVenuePartElementShow(4, 31, 1);
    objVenuePartElementShow(4, 32, 1);   // no such element
    EXPECT_EQ(objVenuePart(3)->shown, 0);
    EXPECT_EQ(objVenuePart(29)->shown, 0);
    EXPECT_EQ(objVenuePart(4)->elements, 0x80000000u);
    uint32_t elements3 = objVenuePart(3)->elements;
    // The source comes first: part 4 is shown and part 3 hidden, so part 3 becomes shown.
    objVenuePartCopyShown(4, 3);
    EXPECT_EQ(objVenuePart(3)->shown, 1);
    EXPECT_EQ(objVenuePart(3)->elements, elements3);   // only the shown state is copied
    objVenuePartFlag(7);
    EXPECT_EQ(objVenuePart(7)->flags & 1, 1);
    objVenuePartsDefaultFlags();
    EXPECT_EQ(objVenuePart(7)->flags & 1, 0);
    ObjVenueSources none{};
    // A build without sources returns 0 yet still shows the parts again, part 29 having been
    // hidden since the mask call.
    EXPECT_EQ(objVenueBuild(&none), 0);
    EXPECT_EQ(objVenuePart(29)->shown, 1);
    // Hidden once more, so that the last check proves the release restores it and not the build
    // before.
    objVenuePartShow(29, 0);
    objVenueRelease();
    EXPECT_EQ(objVenuePart(29)->shown, 1);
}

}  // namespace
