// The squad lists' small pictures (see hud_flow.h): position badges by
// role class and by registered position, the status icon cells and the
// name label of a squad member.
#include "prg/hud/hud_flow.h"

#include "prg/hud/label_set.h"
#include "prg/ui/sprite/grp_group.h"

namespace {

const uint8_t kRoleBadges[14] = {0, 4, 2, 3, 7, 6, 9, 13, 12, 11, 14, 17, 19, 18};
const uint8_t kRegPosBadges[11] = {0, 3, 2, 4, 5, 9, 13, 10, 14, 17, 16};
const int16_t kStatusCells[MFL_STATUS_ICON_COUNT][2] = {
    {1, 1}, {17, 1}, {33, 1}, {49, 1}, {65, 1}, {1, 17}, {17, 17}, {33, 17}, {49, 17}, {65, 17}, {33, 33}, {17, 33},
    {1, 33},
};
enum : int16_t { STATUS_CELL = 15 };
enum : int32_t { NAME_LABEL_SET = 0, NAME_LABELS_PER_TEAM = 32, NAME_LABEL_LAST = 63 };

}  // namespace

int32_t mflRoleBadge(int32_t roleClass) { return roleClass >= 0 && roleClass < 14 ? kRoleBadges[roleClass] : 0; }
int32_t mflRegPosBadge(int32_t position) { return position >= 0 && position < 11 ? kRegPosBadges[position] : 0; }

int32_t mflStatusIconCell(int32_t icon, int16_t cell[4])
{
    if (icon < 0 || icon >= MFL_STATUS_ICON_COUNT)
        return 0;
    cell[0] = kStatusCells[icon][0];
    cell[1] = kStatusCells[icon][1];
    cell[2] = cell[3] = STATUS_CELL;
    return 1;
}

void mflNameLabelFit(UiQuad *quad, int32_t team, int32_t squadSlot)
{
    int32_t entry = team * NAME_LABELS_PER_TEAM + squadSlot;
    if (!quad || entry < 0 || entry > NAME_LABEL_LAST)
        return;
    const float *uv = nullptr;
    int32_t w = 0, h = 0;
    UiTexRef *tex = mflLabelSetGet(mflMatchLabelSet(NAME_LABEL_SET), entry, &uv, nullptr, &w, &h);
    if (!tex) {
        uiQuadSetVisible(quad, 0);
        return;
    }
    uiQuadSetTexture(quad, tex);
    if (uv)
        uiQuadSetUvNormalized(quad, uv);
    // No wider than the quad already is: a longer label is squeezed.
    float v[16];
    uiQuadGetVertices(quad, v);
    float width = v[4] - v[0];
    float shown = width > 0.0f && width < float(w) ? width : float(w);
    v[4] = v[0] + shown;
    v[12] = v[8] + shown;
    v[9] = v[1] + float(h);
    v[13] = v[5] + float(h);
    uiQuadSetVertices(quad, v);
}
