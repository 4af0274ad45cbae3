// The in-match menu resources and the menu loaders' table (see
// mf_menu_res.h).
#include "prg/matchflow/mf_menu_res.h"

#include "prg/camera/cam_director.h"
#include "prg/data/option_data.h"
#include "prg/match/core/records.h"
#include "prg/match/present/camera.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_restart.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"
#include "snd/snd.h"

namespace {

enum : int32_t { CAMERA_KIND_BYTE = 5, CAMERA_SWING_BYTE = 6, CAMERA_FOLLOW_BYTE = 7, FOG_FOR_CAMERA = 2 };
enum : int32_t { SOUND_OUTPUT_BYTE = 0, SOUND_VOICE_BYTE = 2, SOUND_STREAM_B_BYTE = 3, SOUND_STREAM_A_BYTE = 4 };
constexpr CueCode OUTPUT_MODE_1 = 0x82000003, OUTPUT_MODE_0 = 0x82000004;

// The camera menu starts from the user's display options.
void cameraFromOptions()
{
    // The attract demo keeps the camera it already has, as does a match without display options.
    // The fog below is applied in either case.
    if (gameSettings.matchOption != MFL_OPTION_DEMO) {
        if (const uint8_t *d = optDisplayOptions()) {
            camState.kind = d[CAMERA_KIND_BYTE];
            camState.swingSetting = d[CAMERA_SWING_BYTE];
            camState.followed = d[CAMERA_FOLLOW_BYTE];
            mflPause.cameraKindCopy = d[CAMERA_KIND_BYTE];
            mflPause.cameraSwingCopy = d[CAMERA_SWING_BYTE];
            mflPause.cameraFollowCopy = d[CAMERA_FOLLOW_BYTE];
        }
    }
    mtFogApply(FOG_FOR_CAMERA);
}

void soundFromOptions()
{
    const uint8_t *s = optSoundOptions();
    if (!s)
        return;
    // The output mode is set by playing a cue, and any value other than 1 counts as mode 0.
    sndPlay(s[SOUND_OUTPUT_BYTE] == 1 ? OUTPUT_MODE_1 : OUTPUT_MODE_0);
    sndSetVoiceVolume(s[SOUND_VOICE_BYTE]);
    sndSetStreamVolumeA(s[SOUND_STREAM_A_BYTE]);
    sndSetStreamVolumeB(s[SOUND_STREAM_B_BYTE]);
}

// Null until a table is installed, and mflMenuLoaders then answers with the pending one.
const MflMenuLoaders *s_installed;

}  // namespace

void mflMenuResourcesLoad()
{
    // The first menu kind doubles as the loaded mark, so a repeated load does nothing until a
    // release clears it.
    if (mflPause.menuKind[0] != MFL_MENU_KIND_NONE)
        return;
    mflMenuPalettePatchTheme();
    cameraFromOptions();
    soundFromOptions();
    uiTexPackLoadCur(uiLangResourceId(MFL_MENU_TEXPACK));
    uiLayoutLoadCur(MFL_MENU_LAYOUT, nullptr);
    uiMsgLoadCur(uiLangMsgFile(MFL_MENU_MSG_FILE));
    uint8_t kind = mflMenuKind();
    mflPause.menuKind[0] = mflPause.menuKind[1] = kind;
}

void mflMenuResourcesRelease()
{
    if (mflPause.menuKind[0] == MFL_MENU_KIND_NONE)
        return;
    // The tasks stop before the textures, layout and messages they may be using are unloaded.
    mflMenuTasksStop();
    // The language ids are worked out again here, so they must come out the same as at load for
    // the right resources to go.
    uiTexPackUnload(uiLangResourceId(MFL_MENU_TEXPACK));
    uiLayoutUnload(MFL_MENU_LAYOUT);
    uiMsgUnload(uiLangMsgFile(MFL_MENU_MSG_FILE));
    mflVenueKept = 0;
    mflRestartVenueFlag = 0;
    mflPause.menuKind[0] = mflPause.menuKind[1] = MFL_MENU_KIND_NONE;
}

const MflMenuLoaders *mflMenuLoadersReal()
{
    // Filled by position, so the order must match the fields of MflMenuLoaders. Being static, the
    // table stays valid for as long as a caller keeps the pointer.
    static const MflMenuLoaders kReal = {mflMenuResourcesLoad, mflMenuResourcesRelease, mflMenuTasksStart,
                                         mflMenuTasksStop,     mflPauseTaskCreate,      mflPauseTaskDestroy};
    return &kReal;
}

// Only the pointer is kept, so the table must outlive its use. Installing null goes back to the
// pending loaders.
void mflMenuLoadersInstall(const MflMenuLoaders *loaders) { s_installed = loaders; }

const MflMenuLoaders *mflMenuLoaders() { return s_installed ? s_installed : mflMenuLoadersPending(); }
