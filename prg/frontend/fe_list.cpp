// The setting list's input and smooth scroll.
#include "prg/frontend/fe_list.h"

#include <cmath>

#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/ui/screen/conv_uiw.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

namespace {

// Turns one controller's input into cursor moves and value steps on a SettingList, and slides the
// list's body toward the row that should be on top. feListInput answers with one FE_LIST_ code per
// call and changes only the cursor, firstVisible and a row's working value. feListScroll reads
// firstVisible and moves the body sprite a step at a time, so input does not wait for the scroll
// to finish.
enum : int32_t {
    LAST_ROW = FE_LIST_ROWS - 1,
    // Scrolling keeps the cursor within the 14 rows shown.
    SHOWN_SPAN = FE_LIST_SHOWN - 1,
    WRAPPED_TO_BOTTOM = 12,
    CAREER_ROW_STOP = 3,
    SCROLL_JUMP = 30,        // pixels: a longer way is jumped at once
    SCROLL_JUMP_FRAME = 3,   // ... and so is the fourth frame of a move
    SCROLL_FRAMES = 4,
    // Sprite 6 (the clip frame): its box 32 is one row high.
    SPRITE_BODY = 0,
    SPRITE_CLIP = 6,
    BOX_ROW = 32,
};

int32_t inputOf(const int32_t *table) { return table[g_feInput.controller % FE_CONTROLLERS]; }

// The cursor and the top row back to the heading.
int32_t resetTo(SettingList *list, int32_t answer)
{
    list->cursor = 0;
    list->firstVisible = 0;
    return answer;
}

int32_t stepUp(SettingList *list, bool fresh)
{
    int32_t old = list->cursor, row = old;
    for (int32_t n = 0; n < FE_LIST_ROWS; n++) {
        row--;
        if (row < 0) {
            if (!fresh) {
                row = 0;   // held up stays on the heading
                break;
            }
            row = LAST_ROW;
        }
        if (feListRowIsStop(list, row))
            break;
    }
    list->cursor = int8_t(row);
    // Moving up yet landing lower means a wrap from the heading. Landing on row 16 puts the top
    // row at 3, so that row 16 is the last of the 14 shown; rows up to 12 need no scroll.
    if (row < list->firstVisible)
        list->firstVisible = float(row);
    else if (row > old && row > WRAPPED_TO_BOTTOM)
        list->firstVisible = float(row - SHOWN_SPAN);
    return old;
}

int32_t stepDown(SettingList *list, bool fresh)
{
    int32_t old = list->cursor, row = old;
    for (int32_t n = 0; n < FE_LIST_ROWS; n++) {
        row++;
        // Past the last row a fresh press wraps to the heading, while a held key stays on the row
        // it started from.
        if (row > LAST_ROW) {
            row = fresh ? 0 : old;
            break;
        }
        if (feListRowIsStop(list, row))
            break;
    }
    list->cursor = int8_t(row);
    if (row > list->firstVisible + float(SHOWN_SPAN))
        list->firstVisible = float(row - SHOWN_SPAN);
    if (row == 0)
        list->firstVisible = 0;
    return old;
}

// Left or right on a row other than the heading.
int32_t stepValue(SettingRow &r, bool raise)
{
    if (r.locked) {
        sndPlay(SD_ERROR);
        return FE_LIST_NONE;
    }
    // At a bound of a row that does not wrap, the value stays and no cue plays, but the answer is
    // still raise or lower.
    if (feSettingRowStep(&r, raise))
        sndPlay(SD_SELECT_02);
    return raise ? FE_LIST_RAISE : FE_LIST_LOWER;
}

}  // namespace

int32_t feSettingRowStep(SettingRow *r, bool raise)
{
    int16_t v = r->working;
    if (raise)
        r->working = v < r->workingMaximum ? int16_t(v + 1) : r->wrap ? r->workingMinimum : v;
    else
        r->working = v > r->workingMinimum ? int16_t(v - 1) : r->wrap ? r->workingMaximum : v;
    return r->working != v;
}

int32_t feListRowIsStop(const SettingList *list, int32_t row)
{
    if (row == 0)
        return 1;
    if (row < 0 || row >= FE_LIST_ROWS)
        return 0;
    const SettingRow &r = list->rows[row];
    if (r.visible && !r.locked)
        return 1;
    // This row stays reachable even when locked or hidden; stepValue still refuses to change it
    // while it is locked.
    return row == CAREER_ROW_STOP && sysModeGet(0) == SYS_MODE_CAREER &&
           gameSettings.matchType == FE_MATCH_TYPE_CAREER;
}

int32_t feListInput(SettingList *list)
{
    int32_t act = inputOf(g_feInput.action), move = inputOf(g_feInput.listMove);
    int32_t press = inputOf(g_feInput.dirPress);
    // Away from the heading, decide and cancel take two presses: the first only returns the cursor
    // to row 0, the second answers done or back.
    if (act == FE_ACT_DECIDE) {
        sndPlay(SD_DECIDE);
        return list->cursor == 0 ? FE_LIST_DONE : resetTo(list, FE_LIST_DECIDE_ROW);
    }
    if (act == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        return list->cursor == 0 ? FE_LIST_BACK : resetTo(list, FE_LIST_CANCEL_ROW);
    }
    if (move == FE_MOVE_UP || move == FE_MOVE_DOWN) {
        bool up = move == FE_MOVE_UP;
        int32_t old = up ? stepUp(list, press == FE_PRESS_UP) : stepDown(list, press == FE_PRESS_DOWN);
        if (list->cursor != old)
            sndPlay(SD_SELECT_01);
        return up ? FE_LIST_UP : FE_LIST_DOWN;
    }
    if (move == FE_MOVE_LEFT || move == FE_MOVE_RIGHT) {
        bool raise = move == FE_MOVE_RIGHT;
        if (list->cursor <= 0 || list->cursor >= FE_LIST_ROWS)
            return raise ? FE_LIST_RAISE : FE_LIST_LOWER;
        return stepValue(list->rows[list->cursor], raise);
    }
    return FE_LIST_NONE;
}

float feListScrollStep(float current, float target, float rowHeight, uint8_t *counter)
{
    if (current == target)
        return current;
    float y;
    // With a row height of 20, a move from 0 to -20 goes -5, -10, -15 and then, at counter 3,
    // lands on -20 exactly. Assigning the target itself is what ends the move, since the test
    // above is for equality.
    if (*counter == SCROLL_JUMP_FRAME || int32_t(std::fabs(target - current)) > SCROLL_JUMP)
        y = target;
    else
        y = target > current ? current + rowHeight / 4 : current - rowHeight / 4;
    *counter = uint8_t((*counter + 1) % SCROLL_FRAMES);
    return y;
}

void feListScroll(SettingList *list)
{
    if (!list->sprites || !list->sprites[SPRITE_BODY] || !list->sprites[SPRITE_CLIP])
        return;
    float box[4] = {0, 0, 0, 0}, pos[4];
    uiwBoxRect(list->sprites[SPRITE_CLIP], box, BOX_ROW);
    float h = box[3], target = -(h * list->firstVisible);
    uiwSpriteGetPos(list->sprites[SPRITE_BODY], pos);
    if (pos[1] == target)
        return;
    pos[1] = feListScrollStep(pos[1], target, h, &list->scrollFrame);
    uiwSpriteSetPos(list->sprites[SPRITE_BODY], UiwPos{pos[0], pos[1], pos[2], pos[3]});
    // The test keeps the divisor above zero. With 17 rows and top row 3 the bar is at 3 / (17 -
    // 14) = 1, its end.
    if (list->rowCount > float(FE_LIST_SHOWN))
        feScrollBarSetPos(list->firstVisible / (list->rowCount - float(FE_LIST_SHOWN)));
}
