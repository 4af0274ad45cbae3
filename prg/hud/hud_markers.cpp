// The controlled-player markers (HUD slot 0): for each controller port that
// steers a player, a label (the port's tag, the user profile's name or the
// player's name) floating over him, and an arrow under it pointing at him,
// or out of the screen edge when he is off screen.  The label takes the
// controller's colour; the arrow is yellow for a cautioned player, white
// otherwise, and flashes for a port's attention code.  The markers move
// only when a refresh is asked for, and only in the match, training and
// network game modes.
#include <cstring>

#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_labels.h"
#include "prg/hud/hud_local.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_pending.h"
#include "prg/hud/label_set.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/bake_text.h"
#include "shell/shell_modes.h"

namespace {

// Places a label and an arrow for each controller port in three stages: readPort gathers the
// port's state, markerFromInput turns it into a kept Marker, and apply hands that to the HUD
// quads. Nothing moves until hudRequestMarkerRefresh sets s_refresh, which the slot's update uses
// up. A label is rebuilt only when its kind or key changes, and it must be ready before place
// runs, since its size decides where both rectangles go. hudMarkersBuild has to come first, as it
// creates the quads and the starting state.
enum : int32_t {
    PORTS = 8,
    QUAD_ARROW = 48,
    QUAD_LABEL = 56,
    NO_MARKER = 255,
    TEX_DOTS = 0,
    TEX_TAGS = 1,
    KIND_TAG = 0,
    KIND_PROFILE = 1,
    KIND_PLAYER = 2,
    DIR_ON_SCREEN = 0,
    DIR_TOP = 1,
    DIR_BOTTOM = 2,
    DIR_LEFT = 3,
    DIR_RIGHT = 4,
    MATCH_TYPE_SHOOTOUT = 7,
    MODE_MATCH = 8,
    MODE_TRAINING = 14,
    MODE_NETWORK = 15,
};
enum : uint32_t { FLAG_ACTIVE = 1u << 0, FLAG_SHOWN = 1u << 1, ATTENTION_SHIFT = 2 };
constexpr float ARROW_W = 14.0f, ARROW_H = 15.0f, TAG_W = 11.0f, TAG_H = 12.0f;
// The limits lie around a point near the middle of the screen, with y growing downwards. kLift
// raises the marker above the player's position, and kLabelScale shrinks baked text: 80 pixels
// wide become 60.
constexpr float kEdgeX = 236.0f, kTop = -198.0f, kBottom = 208.0f, kLift = 16.0f, kLabelScale = 0.75f;

const int16_t kArrowCells[5][4] = {
    {27, 103, 14, 15}, {41, 103, 14, 15}, {27, 103, 14, 15}, {69, 103, 14, 15}, {55, 103, 14, 15}};
// Refreshes between flashes of attention codes 1, 2 and 3.
const int16_t kBlinkPeriod[4] = {0, 12, 8, 4};

// One port's state for a single refresh. A colour of NO_MARKER means that the port has no marker
// and the other fields mean nothing; the attention code sits in flags from bit 2 up.
struct MarkerInput {
    int32_t colour;
    uint32_t flags;
    float x, y;
    int32_t arrowColour;
    int32_t controller;
    int32_t labelKind;
    int32_t labelA, labelB;
};

// Both rectangles are x, y, width and height relative to origin. labelGiven is the texture the
// quad last received, and markersOn is the overall switch, while present is worked out anew at
// each refresh.
struct Marker {
    float origin[4];
    float arrowRect[4];
    int32_t direction;
    int32_t arrowColour;
    int32_t labelKind, labelA, labelB;
    float labelUv[12];
    UiTexRef *labelTexture, *labelGiven;
    float labelRect[4];
    float labelW, labelH;
    int32_t labelColour;
    int16_t blinkCount, blinkActive;
    int32_t markersOn, present;
};

Marker s_markers[PORTS];
int32_t s_refresh;

int32_t clampedKind(int32_t k) { return k >= KIND_TAG && k <= KIND_PLAYER ? k : KIND_TAG; }

bool inShootout()
{
    // The phase is consulted only in match mode; the match type alone decides in the other modes.
    return gameSettings.matchType == MATCH_TYPE_SHOOTOUT ||
           (sysModeGet(0) == MODE_MATCH && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SHOOTOUT);
}

void labelFromBaked(Marker &m, const UiBakedText *b)
{
    // Without baked text the label shrinks to nothing and its texture is dropped, while the old
    // coordinates stay.
    if (!b) {
        m.labelTexture = nullptr;
        m.labelW = m.labelH = 0.0f;
        return;
    }
    m.labelTexture = uiBakedTextGetTexture(b);
    // Four corners of three values each, u, v and a constant 1, the layout that tagLabel also
    // writes.
    for (int32_t i = 0; i < 4; i++) {
        m.labelUv[3 * i] = b->uv[i][0];
        m.labelUv[3 * i + 1] = b->uv[i][1];
        m.labelUv[3 * i + 2] = 1.0f;
    }
    m.labelW = float(b->pixelWidth) * kLabelScale;
    m.labelH = float(b->pixelHeight) * kLabelScale;
}

// The port's tag: cell n of HUD texture 1.
void tagLabel(Marker &m, int32_t n)
{
    // Cells are 22 by 24 texels in a 512-texel texture and are drawn at half size, 11 by 12. For n
    // = 2 the cell runs from 336 to 358, so u goes from 0.65625 to about 0.699.
    float u0 = float(292 + 22 * n) / 512, u1 = float(314 + 22 * n) / 512;
    float v0 = 240.0f / 512, v1 = 264.0f / 512;
    const float uv[12] = {u0, v0, 1.0f, u1, v0, 1.0f, u0, v1, 1.0f, u1, v1, 1.0f};
    std::memcpy(m.labelUv, uv, sizeof uv);
    m.labelTexture = hudTexture(TEX_TAGS);
    m.labelW = TAG_W;
    m.labelH = TAG_H;
}

void buildLabel(Marker &m)
{
    if (m.labelKind == KIND_PROFILE)
        labelFromBaked(m, mflLabelSetEntry(hudLabelSet(HUD_LABEL_SET_PROFILES), m.labelA));
    else if (m.labelKind == KIND_PLAYER)
        labelFromBaked(m, mflNameLabel(m.labelB, m.labelA));
    else
        tagLabel(m, m.labelA);
}

MarkerInput readPort(int32_t n)
{
    MarkerInput in = {};
    // Must come before the other hudPort calls, which take no port number and work on the port
    // selected here.
    if (!hudPortSelect(n)) {
        in.colour = NO_MARKER;
        return in;
    }
    hudPortScreenPos(&in.x, &in.y);
    float h = hudDisplayHeight();
    // Converts y from display height to UI height: at display height 224 and UI height 448, y 50
    // becomes 100. The test avoids a division by zero.
    if (h > 0.0f)
        in.y *= uiScreenHeight() / h;
    in.colour = hudPortSide();
    in.flags = (hudPortActorActive() ? uint32_t(FLAG_ACTIVE) : 0u) | (hudPortActorShown() ? uint32_t(FLAG_SHOWN) : 0u);
    in.arrowColour = hudPortActorCautions() ? HUD_COLOUR_YELLOW : HUD_COLOUR_WHITE;
    in.controller = hudPortController();
    in.labelKind = clampedKind(hudProfileMarkerStyle(hudControllerSide(n)));
    if (in.labelKind == KIND_PROFILE) {
        in.labelA = in.colour;
    } else if (in.labelKind == KIND_PLAYER) {
        in.labelA = hudPortActorSlot();
        in.labelB = hudPortActorTeam();
    } else {
        in.labelA = in.controller;
    }
    // Masked to two bits, so that it stays within kBlinkPeriod; code 2 is stored in flags as 8.
    uint32_t code = uint32_t(hudPortAttentionCode(in.colour)) & 3;
    in.flags |= code << ATTENTION_SHIFT;
    return in;
}

// Flashes the arrow white for one refresh in every period. With code 3 the count is loaded with 4
// and falls to 0 over four refreshes, so the fifth is white again. The caller sets the normal
// colour before each call, which ends the flash. A new code waits for the running count, but code
// 0 clears it, so the next alert flashes at once.
void attention(Marker &m, int32_t code)
{
    if (code != 0 && m.blinkCount == 0) {
        m.blinkCount = kBlinkPeriod[code];
        m.arrowColour = HUD_COLOUR_WHITE;
        m.blinkActive = 1;
    } else if (code == 0 && m.blinkActive) {
        m.blinkCount = 0;
        m.blinkActive = 0;
    }
    if (m.blinkCount > 0)
        m.blinkCount--;
}

// Returns whether the point was clamped to an edge.
bool place(Marker &m, float x, float y)
{
    float yy = y - kLift;
    int32_t dir;
    bool clamped = true;
    // The sides are tested before top and bottom, so a corner counts as left or right. For x 300
    // and y -250 the direction is right and the point ends at 236, -198. A point exactly on a
    // limit counts as clamped.
    if (x >= kEdgeX) {
        dir = DIR_RIGHT;
        x = kEdgeX;
    } else if (x <= -kEdgeX) {
        dir = DIR_LEFT;
        x = -kEdgeX;
    } else if (yy <= kTop) {
        dir = DIR_TOP;
    } else if (yy >= kBottom) {
        dir = DIR_BOTTOM;
    } else {
        dir = DIR_ON_SCREEN;
        clamped = false;
    }
    yy = yy < kTop ? kTop : yy > kBottom ? kBottom : yy;
    m.direction = dir;
    m.origin[0] = x;
    m.origin[1] = yy;
    m.origin[2] = m.origin[3] = 0.0f;

    float w = m.labelW, h = m.labelH;
    float lx = -w / 2, ly = -h;
    // Pushes the label back inside the side limits. At x 230 with width 60 it would reach 260, so
    // lx goes from -30 to -54 and the right end lands on 236.
    if (x - w / 2 < -kEdgeX)
        lx += -kEdgeX - (x - w / 2);
    if (x + w / 2 > kEdgeX)
        lx -= (x + w / 2) - kEdgeX;
    if (yy - h / 2 < kTop)
        ly += kTop - (yy - h / 2);
    if (yy + h / 2 > kBottom)
        ly -= (yy + h / 2) - kBottom;
    m.labelRect[0] = lx;
    m.labelRect[1] = ly;
    m.labelRect[2] = w;
    m.labelRect[3] = h;

    // The arrow goes above the label at the top edge, beside it at the left and right edges, and
    // below it otherwise.
    float ax = -ARROW_W / 2 + 2, ay;
    if (dir == DIR_TOP) {
        ay = ly - ARROW_H - 1;
    } else {
        ay = (h - ARROW_H) / 2 - h + 1;
        if (dir == DIR_LEFT)
            ax = lx - ARROW_W - 1;
        else if (dir == DIR_RIGHT)
            ax = lx + w;
        else
            ay = ly + h + 2;
    }
    m.arrowRect[0] = ax;
    m.arrowRect[1] = ay;
    m.arrowRect[2] = ARROW_W;
    m.arrowRect[3] = ARROW_H;
    return clamped;
}

void markerFromInput(Marker &m, const MarkerInput &in, bool shootout)
{
    if (in.colour == NO_MARKER) {
        m.present = 0;
        return;
    }
    // A shootout goes by whether the player is shown, other play by whether he is active.
    bool active = shootout ? (in.flags & FLAG_SHOWN) != 0 : (in.flags & FLAG_ACTIVE) != 0;
    if (!m.markersOn || !active) {
        m.present = 0;
        return;
    }
    m.present = 1;
    m.arrowColour = in.arrowColour;
    attention(m, int32_t(in.flags >> ATTENTION_SHIFT) & 3);
    // Saves rebuilding the label at every refresh; it has to precede place, which reads the new
    // size.
    if (in.labelKind != m.labelKind || in.labelA != m.labelA || in.labelB != m.labelB) {
        m.labelKind = in.labelKind;
        m.labelA = in.labelA;
        m.labelB = in.labelB;
        buildLabel(m);
    }
    m.labelColour = in.colour;
    // place must stay the left operand: it does the positioning, and with the order reversed it
    // would run only in a shootout. There a marker clamped to an edge is hidden instead.
    if (place(m, in.x, in.y) && shootout)
        m.present = 0;
}

void apply(int32_t n)
{
    Marker &m = s_markers[n];
    uint8_t rgba[4];
    int32_t label = QUAD_LABEL + n, arrow = QUAD_ARROW + n;
    hudQuadSetPosition(label, m.origin);
    hudQuadSetRect(label, m.labelRect[0], m.labelRect[1], m.labelRect[2], m.labelRect[3]);
    hudColour(m.labelColour, rgba);
    hudQuadSetColor(label, rgba);
    // The texture is passed on only when it differs from the one the quad holds.
    if (m.labelTexture != m.labelGiven) {
        hudQuadSetTextureAt(label, m.labelTexture);
        m.labelGiven = m.labelTexture;
    }
    if (UiQuad *q = hudQuad(label))
        uiQuadSetUvNormalized(q, m.labelUv);
    hudQuadSetVisible(label, m.markersOn && m.present);

    hudQuadSetPosition(arrow, m.origin);
    hudQuadSetRect(arrow, m.arrowRect[0], m.arrowRect[1], m.arrowRect[2], m.arrowRect[3]);
    hudColour(m.arrowColour, rgba);
    hudQuadSetColor(arrow, rgba);
    const int16_t *c = kArrowCells[m.direction];
    hudQuadSetUvRect(arrow, c[0], c[1], c[2], c[3]);
    hudQuadSetVisible(arrow, m.markersOn && m.present);
}

void refresh()
{
    if (!s_refresh)
        return;
    // Several requests between two updates count as one.
    s_refresh = 0;
    bool shootout = inShootout();
    for (int32_t n = 0; n < PORTS; n++)
        markerFromInput(s_markers[n], readPort(n), shootout);
    // Runs for absent markers as well, because apply is what hides their quads.
    for (int32_t n = 0; n < PORTS; n++)
        apply(n);
}

}  // namespace

void hudMarkersBuild()
{
    std::memset(s_markers, 0, sizeof s_markers);
    s_refresh = 0;
    for (int32_t n = 0; n < PORTS; n++) {
        Marker &m = s_markers[n];
        m.labelKind = clampedKind(hudProfileMarkerStyle(hudControllerSide(n)));
        // Values no port gives: the first refresh builds the real label.
        m.labelA = m.labelB = -1;
        // Gives the tag quads a texture and a size from the start; the other kinds begin empty, at
        // size 0, until a refresh builds their label.
        if (m.labelKind == KIND_TAG)
            tagLabel(m, n);
        m.arrowColour = HUD_COLOUR_WHITE;
        m.direction = DIR_ON_SCREEN;
        m.arrowRect[2] = ARROW_W;
        m.arrowRect[3] = ARROW_H;
        hudQuadCreate(QUAD_ARROW + n, 0, 0, ARROW_W, ARROW_H, hudQuadList(), hudTexture(TEX_DOTS));
        hudQuadSetVisible(QUAD_ARROW + n, 0);
        hudQuadCreate(QUAD_LABEL + n, 0, 0, m.labelW, m.labelH, hudQuadList(), m.labelTexture);
        m.labelGiven = m.labelTexture;
        hudQuadSetVisible(QUAD_LABEL + n, 0);
        m.markersOn = m.present = 1;
    }
    hudRegisterSlot(HUD_SLOT_MARKERS, refresh, nullptr);
    hudSetSlotHandlers(HUD_SLOT_MARKERS, hudSetMarkersShown, nullptr);
}

void hudSetMarkersShown(int32_t b)
{
    if (hudBootMode())
        return;
    for (int32_t n = 0; n < PORTS; n++) {
        Marker &m = s_markers[n];
        // Only the value 1 switches the markers on, and their quads reappear at the next refresh.
        // Any other value hides them at once.
        if (b == 1) {
            m.markersOn = m.present = 1;
        } else {
            m.markersOn = m.present = 0;
            hudQuadSetVisible(QUAD_ARROW + n, 0);
            hudQuadSetVisible(QUAD_LABEL + n, 0);
        }
    }
}

void hudRequestMarkerRefresh()
{
    int32_t mode = sysModeGet(0);
    // In other modes the request is dropped, not kept for later.
    if (mode == MODE_MATCH || mode == MODE_TRAINING || mode == MODE_NETWORK)
        s_refresh = 1;
}

void hudMarkersLabelsReset()
{
    for (int32_t n = 0; n < PORTS; n++) {
        Marker &m = s_markers[n];
        m.labelKind = KIND_TAG;
        // Key and label are set together. If the next refresh reads the same key the label stands;
        // otherwise it is rebuilt.
        m.labelA = n;
        m.labelB = 0;
        tagLabel(m, n);
    }
}

int32_t hudMarkerDirection(int32_t n) { return n >= 0 && n < PORTS ? s_markers[n].direction : 0; }

void hudMarkerRects(int32_t n, float origin[2], float label[4], float arrow[4])
{
    // A port out of range leaves the caller's arrays untouched. Each array may be null; label and
    // arrow are given relative to origin.
    if (n < 0 || n >= PORTS)
        return;
    const Marker &m = s_markers[n];
    if (origin) {
        origin[0] = m.origin[0];
        origin[1] = m.origin[1];
    }
    if (label)
        std::memcpy(label, m.labelRect, sizeof m.labelRect);
    if (arrow)
        std::memcpy(arrow, m.arrowRect, sizeof m.arrowRect);
}
