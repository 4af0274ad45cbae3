// The music player of the extras list: a panel under the list names one of
// eight menu tunes; left and right choose, decide plays it, cancel stops the
// tune that plays or, when none does, leaves with the extras' music back.
#include "prg/frontend/fe_extras_screens.h"

#include <cstring>

#include "prg/frontend/fe_extras_local.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/txt_object.h"
#include "snd/snd.h"

namespace {

// Steps a small state machine, one step a call: feMusicPlayer() builds the panel, then goes
// between choosing a track and starting it, and returns 1 only in the call that brings the extras'
// stream back and frees the panel. All steps share the record s_mp. A change of tune goes through
// play(), which stops the old cue and waits for the stream before the new one starts.
enum : int32_t {
    ANIM_PANEL = 5,               // of the extras list's layout
    SLOT_TITLE = 6,
    BOX_ARROW_LEFT = 20,
    BOX_ARROW_RIGHT = 21,
    ICON_LEFT = 2,                // the list keeps icons 0 and 1 (up, down)
    ICON_RIGHT = 3,
    ICON_KIND_LEFT = 0,
    ICON_KIND_RIGHT = 1,
    ICONS = 4,
    PLAY_STOPPED = 0,
    STEP_SHOW = 0,
    STEP_CHOOSE = 1,
    STEP_PLAY = 2,
    STEP_LEAVE = 3,
};
enum : uint32_t { TITLE_FIRST = 0x7000b };
// Indexed by the same track number as the titles, so both orders must stay in step: track 7 plays
// 0x9a040400, out of the run, under message 0x70012.
constexpr uint32_t kTracks[FE_MUSIC_TRACKS] = {0x9a040404, 0x9a040405, 0x9a040406, 0x9a040407,
                                               0x9a040408, 0x9a040409, 0x9a04040a, 0x9a040400};

struct MusicScreen {
    FeMusicState s;
    UiSprite *panel;
    UiSpriteAttach *title;
};
MusicScreen s_mp;

FeMusicState &st() { return s_mp.s; }

void titleDraw()
{
    if (s_mp.title)
        uiwTextSetMsgFit(s_mp.title, TITLE_FIRST + uint32_t(st().track));
}

void show()
{
    // Drops a panel left from before, since the pointer is about to be replaced; without the
    // layout the title stays null and titleDraw() does nothing.
    s_mp.panel = uiwSpriteFree(s_mp.panel);
    s_mp.title = nullptr;
    if (UiLayout *layout = uiwLayoutFind(feLanguageId(FE_EXTRAS_LAYOUT))) {
        s_mp.panel = uiwSpriteNew(layout, ANIM_PANEL, 0, PLAY_STOPPED, 0, 1);
        s_mp.title = uiSpriteAttachText(s_mp.panel, SLOT_TITLE, "");
        uiwTextAlignH(s_mp.title, uint8_t(TXT_ALIGN_CENTRE | TXT_ALIGN_FIT));
        feIconSlotCreateAtBox(ICON_LEFT, ICON_KIND_LEFT, s_mp.panel, BOX_ARROW_LEFT);
        feIconSlotCreateAtBox(ICON_RIGHT, ICON_KIND_RIGHT, s_mp.panel, BOX_ARROW_RIGHT);
    }
    for (int32_t i = 0; i < ICONS; i++)
        feIconSlotShow(i, 1);
    titleDraw();
}

void hide()
{
    s_mp.panel = uiwSpriteFree(s_mp.panel);   // with its text
    s_mp.title = nullptr;
    feIconSlotFree(ICON_LEFT);
    feIconSlotFree(ICON_RIGHT);
}

// A fresh press wraps round the eight tracks; a held direction stops at
// the end.
int32_t trackMove(int32_t track, int32_t dir, bool fresh)
{
    int32_t next = track + dir;
    // Adding the count first keeps the remainder from going negative: left from track 0 gives (-1
    // + 8) % 8 = 7. Held, the same step returns 0, which choose() takes as no change and no sound.
    if (fresh)
        return (next + FE_MUSIC_TRACKS) % FE_MUSIC_TRACKS;
    return next < 0 || next >= FE_MUSIC_TRACKS ? track : next;
}

void choose()
{
    FeMusicState &s = st();
    int32_t c = g_feInput.controller % FE_CONTROLLERS;
    int32_t press = g_feInput.dirPress[c], move = g_feInput.listMove[c];
    int32_t dir = (press & FE_PRESS_LEFT) || (move & FE_MOVE_LEFT) ? -1
                  : (press & FE_PRESS_RIGHT) || (move & FE_MOVE_RIGHT) ? 1
                                                                         : 0;
    if (dir) {
        // Fresh counts only for the chosen direction, so a new press the other way cannot make a
        // held one wrap.
        int32_t t = trackMove(s.track, dir, (press & (dir < 0 ? FE_PRESS_LEFT : FE_PRESS_RIGHT)) != 0);
        if (t != s.track) {
            s.track = t;
            sndPlay(SD_SELECT_02);
            titleDraw();
        }
    }
    int32_t action = g_feInput.action[c];
    if (action == FE_ACT_DECIDE) {
        sndPlay(SD_DECIDE);
        // Deciding on the tune already playing sounds but does not restart it.
        if (!s.playing || s.playingCue != kTracks[s.track])
            s.step = STEP_PLAY, s.subStep = 0;
    } else if (action == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        if (s.playing) {
            sndStop(s.playingCue);
            s.playing = 0, s.playingCue = 0;
        } else {
            s.step = STEP_LEAVE;
        }
    }
}

void play()
{
    FeMusicState &s = st();
    if (s.subStep == 0) {
        if (s.playing)
            sndStop(s.playingCue);
        s.subStep = 1;
    }
    // Tried again each call until the stream is ready; subStep 1 keeps the stop above from being
    // repeated meanwhile.
    if (!sndStreamIdle(kTracks[s.track]))
        return;
    sndPlay(kTracks[s.track]);
    s.playingCue = kTracks[s.track];
    s.playing = 1;
    s.step = STEP_CHOOSE, s.subStep = 0;
}

}  // namespace

int32_t feMusicPlayer()
{
    FeMusicState &s = st();
    switch (s.step) {
    case STEP_SHOW:
        show();
        s.step = STEP_CHOOSE;
        return 0;
    case STEP_CHOOSE: choose(); return 0;
    case STEP_PLAY: play(); return 0;
    default:
        if (!sndStreamIdle(FE_STREAM_EXTRAS))
            return 0;
        // The track number is kept, so the next visit shows the tune last chosen.
        s.playing = 0, s.playingCue = 0;
        sndPlay(FE_STREAM_EXTRAS);
        hide();
        s.step = STEP_SHOW;
        return 1;
    }
}

const FeMusicState &feMusicState() { return s_mp.s; }

void feMusicReset()
{
    // The panel goes before the wipe, which would lose the pointer to it.
    hide();
    std::memset(&s_mp, 0, sizeof s_mp);
}
