// mkdata step for the scene props: the celebration's prop set and its
// motion pack, the stretcher's set and pack, the shoot-out's bottles and
// their pack, the ceremony's trophies and stand and its prop animation
// data, the kit packs of the
// extra person models, and the trophy room's trophies and their textures.
#include "tools/mkdata/mkdata.h"

#include <string>
#include <utility>

#include "prg/frontend/fe_extras_screens.h"
#include "prg/scenes/props/prop_files.h"
#include "tools/mkdata/model/gen_props_file.h"

namespace {

// The trophy room's models and their textures.
bool genTrophies(MkOut &out)
{
    std::string why;
    MkBlock models, pack;
    // The || stops at the first failure, so why holds the reason of the builder that failed. Both
    // files are built before either is added, so a failure here adds neither models nor textures.
    if (!mkTrophyModelFile(&models.bytes, &why) || !mkTrophyPackFile(&pack.bytes, &why)) {
        mkError("trophies: %s", why.c_str());
        return false;
    }
    models.pack = pack.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", FE_TROPHY_MODEL_FILE & 0xffff, std::move(models));
    mkAddEntry(out, "0_TEXT.AFS", FE_TROPHY_PACK_FILE & 0xffff, std::move(pack));
    return true;
}

// Builds each file in its own block, marks it for zlib and moves it into the archive. The first
// builder that fails ends the step with false; entries added before it are not taken back here.
bool genProps(MkOut &out)
{
    MkBlock set;
    std::string why;
    if (!mkPropSetFile(&set.bytes, &why)) {
        mkError("scene prop set: %s", why.c_str());
        return false;
    }
    set.pack = MK_PACK_ZLIB;
    // The entry index is the low 16 bits of the file id. The pack mode has to be set before this
    // line, because the move gives the block away.
    mkAddEntry(out, "0_TEXT.AFS", PHS_FILE_CELEB_PROPS & 0xffff, std::move(set));
    MkBlock motions;
    // The motion pack builders return their bytes directly and report no failure, so there is
    // nothing to check.
    motions.bytes = mkPropMotionPack();
    motions.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", PHS_FILE_CELEB_MOTIONS & 0xffff, std::move(motions));
    MkBlock stretcher;
    if (!mkStretcherSetFile(&stretcher.bytes, &why)) {
        mkError("stretcher prop set: %s", why.c_str());
        return false;
    }
    stretcher.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", PHS_FILE_STRETCHER_PROPS & 0xffff, std::move(stretcher));
    MkBlock carry;
    carry.bytes = mkStretcherMotionPack();
    carry.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", PHS_FILE_STRETCHER_MOTIONS & 0xffff, std::move(carry));
    MkBlock bottles;
    if (!mkShootoutSetFile(&bottles.bytes, &why)) {
        mkError("shoot-out prop set: %s", why.c_str());
        return false;
    }
    bottles.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", PHS_FILE_SHOOTOUT_PROPS & 0xffff, std::move(bottles));
    MkBlock drinks;
    drinks.bytes = mkShootoutMotionPack();
    drinks.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", PHS_FILE_SHOOTOUT_MOTIONS & 0xffff, std::move(drinks));
    for (int32_t f = 0; f < 2; f++) {
        MkBlock show;
        if (!mkShowPropSetFile(f, &show.bytes, &why)) {
            mkError("ceremony prop set %d: %s", f, why.c_str());
            return false;
        }
        show.pack = MK_PACK_ZLIB;
        // The two ids are not neighbours (0x100e5 and 0x100e8, so entries 0xe5 and 0xe8), hence a
        // choice by f and not a base plus f.
        mkAddEntry(out, "0_TEXT.AFS", (f ? PHS_FILE_SHOW_PROPS_B : PHS_FILE_SHOW_PROPS_A) & 0xffff, std::move(show));
    }
    // The range includes its last id. The bytes are the same for every id, but the move uses up
    // the block, so each pass builds a new one.
    for (uint32_t id = PHS_FILE_SHOW_PROP_DATA_FIRST; id <= PHS_FILE_SHOW_PROP_DATA_LAST; id++) {
        MkBlock data;
        data.bytes = mkShowPropDataPack();
        data.pack = MK_PACK_ZLIB;
        mkAddEntry(out, "0_TEXT.AFS", id & 0xffff, std::move(data));
    }
    // The set number only shifts the figures' depth, by 8 * (n % 4): set 5 stands 8 units further
    // out than set 4 and matches set 1.
    for (uint32_t n = 0; n < PHS_CROWD_SETS; n++) {
        MkBlock crowd;
        if (!mkCrowdSetFile(n, &crowd.bytes, &why)) {
            mkError("crowd set %u: %s", n, why.c_str());
            return false;
        }
        crowd.pack = MK_PACK_ZLIB;
        mkAddEntry(out, "0_TEXT.AFS", (PHS_FILE_CROWD_FIRST + n) & 0xffff, std::move(crowd));
    }
    // The builder picks the shirt by k & 3 but numbers the texture by k itself, so a fifth kit
    // would repeat the first shirt under a new number.
    for (uint32_t k = 0; k < 4; k++) {
        MkBlock kit;
        if (!mkKitPackFile(k, &kit.bytes, &why)) {
            mkError("extra model kit %u: %s", k, why.c_str());
            return false;
        }
        kit.pack = MK_PACK_ZLIB;
        mkAddEntry(out, "0_TEXT.AFS", (PHS_FILE_KIT_FIRST + k) & 0xffff, std::move(kit));
    }
    return genTrophies(out);
}

}  // namespace

MKDATA_STEP("props", genProps);
