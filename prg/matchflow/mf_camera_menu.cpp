// The camera menu of the command list: the camera kind, the followed
// controller and the swing setting (how far the camera turns to follow
// play instead of sliding), with a preview of the view cone swinging as the
// setting says.  Decide keeps the choice in the display options; back
// restores them; either way the choice reaches the camera when the list
// closes (the pause flow's camera copy and its changed flag).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/heap.h"
#include "prg/camera/cam_director.h"
#include "prg/data/option_data.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_menus.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_screens.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "snd/snd.h"

// Edits copies of the camera kind, swing and followed port held in mflPause, not the camera
// itself. mflCameraMenuOpen allocates the one menu record, loads the copies from camState and
// starts a step task; the bound handlers then change the copies and redraw. Decide and back both
// go through end, which marks the copies as changed and raises the close flag but leaves the
// record alive, because the step still uses it. The step returns that flag, and hudCamMenuClose
// tears down the menu and frees the record. Helpers that go through menu() need the record to
// exist.
CameraMenu *mflCameraMenuRecord;

namespace {

// Angles here count 65536 to a full turn: CONE_HALF is about 46 degrees and PREVIEW_STEP gives 256
// steps to a turn. The OPT_ values are byte positions in the display options, which onBack reads
// and hudCamMenuStoreOptions writes, so both must use the same ones.
enum : int32_t {
    ELEMENTS = 10,
    SLOT_KIND = 1,
    SLOT_FOLLOW = 2,
    SLOT_SWING = 3,
    ANIM_PANEL = 4,
    ANIM_PREVIEW = 5,
    ANIM_SWING = 8,
    ANIM_CURSOR = 1,
    BOX_ROW_KIND = 7,
    BOX_ROW_FOLLOW = 9,
    BOX_PREVIEW = 10,
    BOX_SWING = 11,
    SPRITE_PANEL = 0,
    SPRITE_PREVIEW = 1,
    SPRITE_SWING = 2,
    SPRITE_CURSOR = 3,
    KINDS = 13,
    FOLLOW_VALUES = 9,
    SWING_VALUES = 10,
    KIND_SPECIAL = 4,
    KIND_PLAYER = 12,
    UNLOCK_PLAYER_CAMERA = 8,
    UNLOCK_SPECIAL_CAMERA = 9,
    CONE_GROUP_KIND = 2,
    CONE_QUEUE = 3,
    CONE_HALF = 8448,
    PREVIEW_STEP = 256,
    OPT_KIND = 5,
    OPT_SWING = 6,
    OPT_FOLLOW = 7,
    PAL_CURRENT = 16,
    PAL_OTHER = 15,
};
constexpr MsgId MSG_JOIN = 0xe0018, MSG_NO_FOLLOW = 0xe0017, MSG_CONTROLLER = 0x6c0067, MSG_SWING_OFF = 0x6c0038;
constexpr float PI = 3.14159265358979f, CONE_RADIUS = 50.0f;

// The kinds' names (a second part after the joining message when
// non-zero) and whether the swing setting applies.
struct KindName {
    // With a variant the three texts are printed in a row: kind 1 shows 0xe0002, the joining
    // message, then 0xe0004.
    MsgId name, variant;
    uint8_t swing;
};
const KindName kKinds[KINDS] = {
    {0xe0002, 0xe0003, 1}, {0xe0002, 0xe0004, 1}, {0xe0002, 0xe0005, 1}, {0xe000a, 0, 1}, {0xe0015, 0, 0},
    {0xe000b, 0, 0},       {0xe0011, 0, 0},       {0xe0012, 0, 0},       {0xe000c, 0, 1}, {0xe0006, 0xe0007, 0},
    {0xe0006, 0xe0008, 0}, {0xe0006, 0xe0009, 0}, {0xe0016, 0, 0},
};

CameraMenu *menu() { return mflCameraMenuRecord; }
// These three return references into mflPause, so an assignment changes the pending choice at
// once, and the choice outlives the menu record.
uint8_t &kind() { return mflPause.cameraKindCopy; }
uint8_t &swing() { return mflPause.cameraSwingCopy; }
uint8_t &follow() { return mflPause.cameraFollowCopy; }

UiSprite *sprite(int32_t n) { return mflMenuSprite(&menu()->sprites, n); }

// Counts the pad slots whose port lies below MT_PAD_CPU_PORT.
int32_t humanSlots()
{
    int32_t n = 0;
    for (const PadSlot &s : mtPadSlots)
        n += s.port < MT_PAD_CPU_PORT ? 1 : 0;
    return n;
}

bool portUsed(int32_t port)
{
    for (const PadSlot &s : mtPadSlots)
        if (s.port == port)
            return true;
    return false;
}

// Exactly one human slot, and it steers no player.
bool noPlayer()
{
    if (humanSlots() != 1)
        return false;
    for (const PadSlot &s : mtPadSlots)
        if (s.port < MT_PAD_CPU_PORT)
            return s.actor == 255;
    return false;
}

// The player kind needs its unlock, exactly one human slot, and a player steered by that slot. The
// slot count is taken afresh on each call, while menu()->noPlayer is the answer found when the
// menu opened.
bool kindAllowed(int32_t k)
{
    if (k == KIND_PLAYER)
        return mflUnlockOwned(UNLOCK_PLAYER_CAMERA) && humanSlots() == 1 && !menu()->noPlayer;
    if (k == KIND_SPECIAL)
        return mflUnlockOwned(UNLOCK_SPECIAL_CAMERA) != 0;
    return true;
}

// Gives a single space for a missing or empty message, so the "%s" formats in drawTexts get a
// valid string.
const char *msgText(MsgId id)
{
    const char *s = uiMsgGetText(id);
    return s && *s ? s : " ";
}

void drawTexts()
{
    CameraMenu &m = *menu();
    // The remainder keeps the table index in range whatever byte the copy holds.
    const KindName &k = kKinds[kind() % KINDS];
    char name[96];
    if (k.variant)
        std::snprintf(name, sizeof name, "%s%s%s", msgText(k.name), msgText(MSG_JOIN), msgText(k.variant));
    else
        std::snprintf(name, sizeof name, "%s", msgText(k.name));
    mflMenuTextSet(&m.slots[SLOT_KIND], name);
    if (follow() >= CAM_FOLLOW_NONE) {
        mflMenuTextSetMsg(&m.slots[SLOT_FOLLOW], MSG_NO_FOLLOW);
    } else {
        mflMenuTextSetMsg(&m.slots[SLOT_FOLLOW], MSG_CONTROLLER);
        // Ports count from 0 but are shown from 1: port 0 appears as controller 1. The message
        // must be set first, since the number is formatted into it.
        mflMenuTextFormatInto(&m.slots[SLOT_FOLLOW], follow() + 1);
    }
    if (swing() == 0)
        mflMenuTextSetMsg(&m.slots[SLOT_SWING], MSG_SWING_OFF);
    else
        mflMenuTextSetNumber(&m.slots[SLOT_SWING], swing());
}

// Brings the whole menu in line with the copies and the current row; handlers call it after each
// change they make.
void draw()
{
    CameraMenu &m = *menu();
    float box[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(sprite(SPRITE_PANEL), box, uint16_t(m.row == 0 ? BOX_ROW_KIND : BOX_ROW_FOLLOW));
    mflMenuSpriteMoveTo(sprite(SPRITE_CURSOR), box[0], box[1]);
    drawTexts();
    // A kind without swing hides the gauge and both of its texts, yet the swing copy keeps its
    // value and shows again when a kind with swing is chosen.
    bool offered = kKinds[kind() % KINDS].swing != 0;
    uiSpriteGoToFrame(sprite(SPRITE_SWING), int16_t(swing() % SWING_VALUES));
    uiSpriteSetVisible(sprite(SPRITE_SWING), uint8_t(offered));
    mflMenuTextShow(&m.slots[SLOT_SWING], offered ? 1 : 0);
    mflMenuTextShow(&m.slots[SLOT_SWING + 1], offered ? 1 : 0);
    mflMenuTextSetColor(&m.slots[SLOT_SWING + 1], PAL_OTHER);
    // Under the player kind both rows take the refused colour, matching onRow, which then does not
    // switch rows.
    bool locked = kind() == KIND_PLAYER;
    mflMenuTextSetColor(&m.slots[SLOT_KIND], locked ? int32_t(MFL_PAL_REFUSED) : m.row == 0 ? int32_t(PAL_CURRENT) : int32_t(PAL_OTHER));
    mflMenuTextSetColor(&m.slots[SLOT_FOLLOW], locked ? int32_t(MFL_PAL_REFUSED) : m.row == 1 ? int32_t(PAL_CURRENT) : int32_t(PAL_OTHER));
}

// The eight fan quads of the cone from the centre, d - 8448 to d + 8448.
void drawCone(int32_t d)
{
    CameraMenu &m = *menu();
    for (int32_t i = 0; i < MFL_CAMERA_CONE_QUADS; i++) {
        UiQuad *q = m.cone[i];
        if (!q)
            continue;
        // Each quad spans 2112 units when there are eight. The end angle of one quad is the start
        // angle of the next, so the fan has no gaps: with d = 16384 the first runs from 7936 to
        // 10048.
        float a0 = float(d - CONE_HALF + 2 * CONE_HALF * i / MFL_CAMERA_CONE_QUADS) * 2.0f * PI / 65536.0f;
        float a1 = float(d - CONE_HALF + 2 * CONE_HALF * (i + 1) / MFL_CAMERA_CONE_QUADS) * 2.0f * PI / 65536.0f;
        float v[16];
        // The vertices are read back first because only x and y are replaced below; the other two
        // floats of each vertex must keep their values.
        uiQuadGetVertices(q, v);
        // The first two vertices both sit on the centre, which folds the quad into a triangle with
        // its other two corners on the arc.
        v[0] = v[4] = m.centre[0];
        v[1] = v[5] = m.centre[1];
        v[8] = m.centre[0] + CONE_RADIUS * std::cos(a0);
        v[9] = m.centre[1] - CONE_RADIUS * std::sin(a0);
        // The sine is subtracted because screen y grows downwards, so 16384, a quarter turn,
        // points up.
        v[12] = m.centre[0] + CONE_RADIUS * std::cos(a1);
        v[13] = m.centre[1] - CONE_RADIUS * std::sin(a1);
        uiQuadSetVertices(q, v);
    }
}

// Needs the panel sprite, whose preview box gives the centre and depth. The centre is stored
// before the group is created because step uses it even when that creation fails; the cone
// pointers then stay null and drawCone skips them.
void buildCone()
{
    CameraMenu &m = *menu();
    float box[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(sprite(SPRITE_PANEL), box, BOX_PREVIEW);
    m.centre[0] = box[0] + box[2] / 2;
    m.centre[1] = box[1] + box[3] / 2;
    m.centre[2] = uiSpriteGetBoxDepth(sprite(SPRITE_PANEL), BOX_PREVIEW);
    m.cone_group = uiGroupCreate();
    if (!m.cone_group)
        return;
    m.cone_group->kind = CONE_GROUP_KIND;
    uiGroupSetDepth(m.cone_group, m.centre[2]);
    uiGroupSetLayer(m.cone_group, CONE_QUEUE);
    uiGroupSetVisible(m.cone_group, 1);
    // Four bytes to a vertex: the two at the centre end in 255 and the two on the arc in 32, so
    // the cone fades towards its rim.
    const uint8_t colours[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 32, 255, 255, 255, 32};
    for (UiQuad *&q : m.cone) {
        q = uiGroupAddQuad(m.cone_group);
        if (!q)
            continue;
        uiQuadSetRect(q, m.centre[0], m.centre[1], 1, 1);
        uiQuadSetVertexColors(q, colours);
        uiQuadSetVisible(q, 1);
    }
    drawCone(16384);
}

// Shared ending of decide and back, called from inside the handler whose binding is id.
int32_t end(int32_t id, CueCode cue)
{
    CameraMenu &m = *menu();
    mflMenuUnbindTable(m.handles, MFL_CAMERA_HANDLERS, id);
    // The running handler's own binding is removed by the return value, so its handle is forgotten
    // here; otherwise the table unbinding in hudCamMenuClose would meet it again.
    for (int32_t &h : m.handles)
        h = h == id ? -1 : h;
    mflPause.cameraChanged = 1;
    m.close = 1;
    sndPlay(cue);
    return UI_BIND_UNBIND_STOP;
}

// Goes back to the stored display options, not to the camState values the menu opened with.
// Without options the edited copies stay, and end still marks them as changed.
int32_t onBack(int32_t, int32_t, int32_t, int32_t id)
{
    if (const uint8_t *d = optDisplayOptions()) {
        kind() = d[OPT_KIND];
        swing() = d[OPT_SWING];
        follow() = d[OPT_FOLLOW];
    }
    return end(id, SD_CANCEL);
}

int32_t onRow(int32_t, int32_t, int32_t, int32_t)
{
    CameraMenu &m = *menu();
    // The follow row is closed to the player kind, with no human slot, and when the only human
    // steers no player; the key is consumed without a sound.
    if (kind() == KIND_PLAYER || humanSlots() == 0 || m.noPlayer)
        return UI_BIND_CONSUME;
    m.row = 1 - m.row;
    sndPlay(SD_SELECT_01);
    draw();
    return UI_BIND_CONSUME;
}

int32_t change(int32_t d)
{
    mflCameraMenuChange(d);
    sndPlay(SD_SELECT_02);
    draw();
    return UI_BIND_CONSUME;
}

int32_t onLeft(int32_t, int32_t, int32_t, int32_t) { return change(-1); }
int32_t onRight(int32_t, int32_t, int32_t, int32_t) { return change(1); }

int32_t swingBy(int32_t d)
{
    if (!kKinds[kind() % KINDS].swing)
        return UI_BIND_CONSUME;
    // Adding SWING_VALUES before the remainder avoids a negative result, so the setting wraps: 0
    // down gives 9, and 9 up gives 0.
    swing() = uint8_t((swing() + d + SWING_VALUES) % SWING_VALUES);
    sndPlay(SD_SELECT_02);
    draw();
    return UI_BIND_CONSUME;
}

int32_t onSwingDown(int32_t, int32_t, int32_t, int32_t) { return swingBy(-1); }
int32_t onSwingUp(int32_t, int32_t, int32_t, int32_t) { return swingBy(1); }

// The preview: the camera slides less and turns more the higher the
// setting (a 256-frame period).
int32_t step(void *)
{
    CameraMenu &m = *menu();
    int32_t v = swing() % SWING_VALUES;
    // The mask wraps the phase at a full turn, reached every 256 calls.
    float s = std::sin(float((m.frames++ * PREVIEW_STEP) & 0xffff) * 2.0f * PI / 65536.0f);
    // Swing 0 turns 4096 units (22.5 degrees) to each side and slides 55; swing 9 turns 12851
    // (about 71 degrees) and slides 10. One sine drives both, so turn and slide stay in phase.
    int32_t w = 4096 + (9728 * v) / 10;
    int32_t d = int32_t(16384.0f - s * float(w));
    mflMenuSpriteMoveTo(sprite(SPRITE_PREVIEW), m.centre[0] + s * float(55 - 5 * v), m.centre[1]);
    const float rotation[3] = {0.0f, 0.0f, float(16384 - d) * 2.0f * PI / 65536.0f};
    uiSpriteSetRotation(sprite(SPRITE_PREVIEW), rotation);
    drawCone(d);
    return m.close;
}

void finish(void *) { hudCamMenuClose(); }

// The last value of an entry is a text slot for texts and a panel box for boxes and sprites. Text
// slot 4 is the one draw reaches as SLOT_SWING + 1.
const MenuElementDesc kElements[ELEMENTS] = {
    {ANIM_PANEL, MFL_EL_TEXT_WHITE, 0},
    {ANIM_PANEL, MFL_EL_TEXT, SLOT_KIND},
    {ANIM_PANEL, MFL_EL_TEXT, SLOT_FOLLOW},
    {ANIM_PANEL, MFL_EL_TEXT, SLOT_SWING},
    {ANIM_PANEL, MFL_EL_TEXT, 4},
    {ANIM_PANEL, MFL_EL_BOX, BOX_ROW_KIND},
    {ANIM_PANEL, MFL_EL_BOX, BOX_ROW_FOLLOW},
    {ANIM_PREVIEW, MFL_EL_SPRITE, BOX_PREVIEW},
    {ANIM_SWING, MFL_EL_SPRITE, BOX_SWING},
    {ANIM_CURSOR, MFL_EL_SPRITE, BOX_ROW_KIND},
};

}  // namespace

CameraMenu *mflCameraMenu() { return mflCameraMenuRecord; }

// Tests the pending copy, so it follows the choice while the menu is still being edited.
int32_t mflCameraKind9To11() { return kind() >= 9 && kind() <= 11 ? 1 : 0; }

// Moves the current row's value by d, 1 or -1, skipping choices that are not allowed; does nothing
// without a menu.
void mflCameraMenuChange(int32_t d)
{
    CameraMenu *m = menu();
    if (!m)
        return;
    if (m->row == 0) {
        int32_t k = kind();
        // With the player kind refused, stepping up from 11 passes 12 and lands on 0. If every
        // kind were refused, the 13 tries would come back to the starting kind.
        for (int32_t tries = 0; tries < KINDS; tries++) {
            k = (k + d + KINDS) % KINDS;
            if (kindAllowed(k))
                break;
        }
        kind() = uint8_t(k);
        return;
    }
    int32_t f = follow();
    for (int32_t tries = 0; tries < FOLLOW_VALUES; tries++) {
        f = (f + d + FOLLOW_VALUES) % FOLLOW_VALUES;
        // Following nobody is accepted without a pad check, so the search ends even when no port
        // is in use. With ports 0 and 2 in use, stepping up from 0 skips 1 and gives 2.
        if (f == CAM_FOLLOW_NONE || portUsed(f))
            break;
    }
    follow() = uint8_t(f);
}

// Works without an open menu: the kind comes from the caller, swing and follow from the copies.
// With no display options the copy and the changed flag are still set.
void hudCamMenuStoreOptions(uint8_t cameraKind)
{
    kind() = cameraKind;
    if (uint8_t *d = optDisplayOptions()) {
        d[OPT_KIND] = cameraKind;
        d[OPT_SWING] = swing();
        d[OPT_FOLLOW] = follow();
    }
    mflPause.cameraChanged = 1;
}

int32_t hudCamMenuCommit(int32_t, int32_t, int32_t, int32_t id)
{
    hudCamMenuStoreOptions(kind());
    if (!menu())
        return UI_BIND_UNBIND_STOP;
    return end(id, SD_DECIDE);
}

// Undoes mflCameraMenuOpen and may be called again, since a null record returns at once. Sprites,
// cone group and bindings go before memFree because their pointers and handles live in the record.
int32_t hudCamMenuClose()
{
    CameraMenu *m = menu();
    if (!m)
        return 1;
    uiBindingsResume();
    uiGroupDestroy(m->cone_group);
    mflMenuSpritesDestroy(&m->sprites);
    mflMenuUnbindTable(m->handles, MFL_CAMERA_HANDLERS, -1);
    if (mflSubMenu == m)
        mflSubMenu = nullptr;
    memFree(m);
    mflCameraMenuRecord = nullptr;
    mflCmdListSubMenuEnded();
    mflCmdListSetActive(0);
    return 1;
}

int32_t mflCameraMenuOpen(int32_t controller, int32_t, int32_t, int32_t)
{
    // One submenu at a time: an open camera menu or any other submenu refuses the command with the
    // error sound.
    if (menu() || mflSubMenu) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    // The zero fill matters: it selects the kind row, clears the close flag and leaves the cone
    // pointers null.
    auto *m = static_cast<CameraMenu *>(memCalloc(1, sizeof(CameraMenu)));
    if (!m) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    // Must be set before the elements and the cone are built, because buildCone and the sprite
    // helper find the record through it.
    mflCameraMenuRecord = m;
    mflSubMenu = m;
    m->controller = controller;
    mflCmdListSetActive(1);
    uiBindingsSuspend();
    sndPlay(SD_DECIDE);
    for (int32_t &h : m->handles)
        h = -1;
    static const MflMenuHandler kHandlers[MFL_CAMERA_HANDLERS] = {hudCamMenuCommit, onBack,  onRow,       onRow,
                                                                  onLeft,           onRight, onSwingDown, onSwingUp};
    mflMenuBindTable(controller, m->handles, kHandlers, MFL_CAMERA_HANDLERS);
    m->sprites = MenuSpriteList{0, MFL_CAMERA_SPRITES, m->spriteStore};
    mflMenuBuildElements(&m->sprites, m->slots, nullptr, mflPause.menuLayout, kElements, ELEMENTS);
    buildCone();
    // The copies must be loaded before draw, which shows them. A followed value above
    // CAM_FOLLOW_NONE is cut down to it before it is narrowed to a byte.
    kind() = camState.kind;
    swing() = camState.swingSetting;
    follow() = uint8_t(camState.followed > CAM_FOLLOW_NONE ? uint32_t(CAM_FOLLOW_NONE) : camState.followed);
    m->noPlayer = noPlayer() ? 1 : 0;
    draw();
    m->task = mflMenuStepTaskCreate(step, finish, nullptr);
    return UI_BIND_CONSUME;
}
