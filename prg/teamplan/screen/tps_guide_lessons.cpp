// The guide's lessons: one per topic, with the line-up lesson's variants
// for plain matches and for the shared squad of training, and the team
// strategy lesson's for plain matches.  Pages are messages of group 0x107;
// the scripts press one button word at a time on the side's screens,
// starting from the top menu's first item, 30 frames apart as a rule.
#include "prg/teamplan/screen/tps_guide.h"
#include "prg/teamplan/screen/tps_local.h"

namespace {

// Added to a page's number to form its message id, so PAGE + 0x1f is message 0x107001f.
constexpr uint32_t PAGE = 0x1070000;
constexpr uint32_t UP = TP_BTN_UP, DOWN = TP_BTN_DOWN, OK = TP_BTN_DECIDE, BACK = TP_BTN_BACK;

// Its first word is 0, so the lesson runner never starts it and goes to the next step once the
// page is confirmed. A null script is different: it marks the end of the lesson.
const InputScript kNoDemo[] = {{0, 0}};
// Each pair is a wait in frames and the word pressed when it is over; a word of 0 ends the script.
// The first DOWN comes on frame 30 and the end on frame 150, so the last press stays on view for
// 30 frames before the lesson goes on.
const InputScript kWalk[] = {{30, DOWN}, {30, DOWN}, {30, UP}, {30, UP}, {30, 0}};
// Has no BACK of its own and leaves the screens where it took them. The next step of kLesson2
// backs out with kBackBack, so the two belong together.
const InputScript kCursor[] = {{30, DOWN}, {30, OK}, {30, DOWN}, {30, 0}};
const InputScript kBackBack[] = {{30, BACK}, {30, BACK}, {30, 0}};
const InputScript kBack[] = {{30, BACK}, {30, 0}};
// Into a top-menu item and back out again.
const InputScript kLineup[] = {{30, DOWN}, {30, OK}, {30, OK}, {60, BACK}, {30, BACK}, {30, 0}};
// The number of DOWN presses picks the top-menu item, here and in the scripts below. A change in
// the menu's order means changing these counts.
const InputScript kFormation[] = {{30, DOWN}, {30, DOWN}, {30, OK}, {60, BACK}, {30, 0}};
// Goes one level deeper than kFormation, hence the second OK and the second BACK.
const InputScript kPreset[] = {{30, DOWN}, {30, DOWN}, {30, OK}, {30, OK}, {30, DOWN},
                               {30, DOWN}, {60, BACK}, {30, BACK}, {30, 0}};
const InputScript kStrategy[] = {{30, DOWN}, {30, DOWN}, {30, DOWN}, {30, OK}, {60, BACK}, {30, 0}};
const InputScript kSlots[] = {{30, DOWN}, {30, DOWN}, {30, DOWN}, {30, DOWN}, {30, OK}, {60, BACK}, {30, 0}};
const InputScript kPlayers[] = {{30, DOWN}, {30, DOWN}, {30, DOWN}, {30, DOWN},
                                {30, DOWN}, {30, OK},   {60, BACK}, {30, 0}};
const InputScript kSetPieces[] = {{30, DOWN}, {30, DOWN}, {30, DOWN}, {30, DOWN}, {30, DOWN},
                                  {30, DOWN}, {30, OK},   {60, BACK}, {30, 0}};
const InputScript kTemplates[] = {{30, DOWN}, {30, DOWN}, {30, DOWN}, {30, DOWN}, {30, DOWN},
                                  {30, DOWN}, {30, DOWN}, {30, OK},   {60, BACK}, {30, 0}};
// Into the stored plans, where the next page's script runs.
const InputScript kStored[] = {{30, DOWN}, {30, DOWN}, {30, DOWN}, {30, DOWN}, {30, DOWN},
                               {30, DOWN}, {30, DOWN}, {30, DOWN}, {30, OK},   {30, 0}};

// A step holds the window's placement, the message and the script. The last row's null script ends
// the lesson, and the runner steps forward until it meets one, so every list needs it.
const GuideLessonStep kLesson0[] = {
    {0, PAGE + 0x00, kNoDemo},
    {0, PAGE + 0x01, kWalk},
    {0, TP_GUIDE_CONFIRM, kNoDemo},
    {0, PAGE + 0x02, kNoDemo},
    {0, 0, nullptr},
};
// Placement 2 puts these pages over the squad list; 0 is the command menu and 1 the field board,
// as tpGuideOpen registers them.
const GuideLessonStep kLesson1[] = {
    {2, PAGE + 0x03, kNoDemo},
    {2, PAGE + 0x04, kNoDemo},
    {2, PAGE + 0x05, kNoDemo},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson2[] = {
    {0, PAGE + 0x06, kCursor},
    {0, PAGE + 0x07, kBackBack},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson3[] = {
    {0, PAGE + 0x08, kLineup},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson4[] = {
    {2, PAGE + 0x0b, kLineup},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson5[] = {
    {2, PAGE + 0x0c, kNoDemo},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson6[] = {
    {1, PAGE + 0x0d, kFormation},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson7[] = {
    {1, PAGE + 0x0e, kPreset},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson8[] = {
    {1, PAGE + 0x0f, kFormation},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson9[] = {
    {1, PAGE + 0x10, kNoDemo},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson10[] = {
    {0, PAGE + 0x11, kStrategy},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson11[] = {
    {0, PAGE + 0x13, kNoDemo},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson12[] = {
    {0, PAGE + 0x14, kNoDemo},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson13[] = {
    {0, PAGE + 0x15, kNoDemo},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson14[] = {
    {0, PAGE + 0x16, kNoDemo},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson15[] = {
    {0, PAGE + 0x17, kSlots},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson16[] = {
    {0, PAGE + 0x18, kNoDemo},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson17[] = {
    {2, PAGE + 0x19, kPlayers},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson18[] = {
    {2, PAGE + 0x1a, kNoDemo},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson19[] = {
    {1, PAGE + 0x1b, kNoDemo},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson20[] = {
    {0, PAGE + 0x1c, kTemplates},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson21[] = {
    {1, PAGE + 0x1d, kNoDemo},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson22[] = {
    {0, PAGE + 0x1e, kSetPieces},
    {0, 0, nullptr},
};
// The lesson begins with the single kicker set by tpGuideDemoPlanB. Confirming the second page
// puts in two kickers and mode 2, which is why that page stands by the board.
const GuideLessonStep kLesson23[] = {
    {0, PAGE + 0x1f, kSetPieces},
    {1, PAGE + 0x20, GuideScriptApplyPlan},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson24[] = {
    {0, PAGE + 0x21, kNoDemo},
    {0, 0, nullptr},
};
// Staying at the closing question moves on to the end row, so the lesson finishes normally; only
// the leave answer quits the guide.
const GuideLessonStep kLesson25[] = {
    {0, PAGE + 0x22, kNoDemo},
    {0, TP_GUIDE_CONFIRM, kNoDemo},
    {0, 0, nullptr},
};
// The order matters. The first script enters the stored plans and stays there, the second step
// fills the slots as its page opens and presses its buttons after the page is confirmed, and the
// third backs out.
const GuideLessonStep kLesson26[] = {
    {0, PAGE + 0x23, kStored},
    {0, PAGE + 0x24, GuideScriptLoadPlans},
    {0, PAGE + 0x25, kBack},
    {0, 0, nullptr},
};
// Replaces kLesson3 for kinds 0 and 1. The script is the same and only the page differs.
const GuideLessonStep kLesson3Match[] = {
    {0, PAGE + 0x09, kLineup},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson3Shared[] = {
    {0, PAGE + 0x0a, kLineup},
    {0, 0, nullptr},
};
const GuideLessonStep kLesson10Match[] = {
    {0, PAGE + 0x12, kStrategy},
    {0, 0, nullptr},
};
// The index is the topic number. tpGuideLessonPrepare picks the demonstration plan by the same
// numbers (1, 23 and 26), so moving a lesson here means changing them there.
const GuideLessonStep *const kLessons[TP_GUIDE_TOPICS] = {
    kLesson0, kLesson1, kLesson2, kLesson3, kLesson4, kLesson5, kLesson6, kLesson7, kLesson8, kLesson9, kLesson10,
    kLesson11, kLesson12, kLesson13, kLesson14, kLesson15, kLesson16, kLesson17, kLesson18, kLesson19, kLesson20,
    kLesson21, kLesson22, kLesson23, kLesson24, kLesson25, kLesson26,
};

}  // namespace

// The empty script that puts the demonstration plan back with two kickers,
// and the one that loads five teams' plans into the stored slots; the
// lesson runner knows both by their address.
const InputScript GuideScriptApplyPlan[] = {{0, 0}};
// Unlike the script above it has real presses, so it also runs as a demonstration, for 7 * 30 =
// 210 frames. A copy with the same contents would press the buttons but load no plans.
const InputScript GuideScriptLoadPlans[] = {{30, UP}, {30, UP}, {30, UP}, {30, OK}, {30, UP}, {30, OK}, {30, 0}};

const GuideLessonStep *tpGuideLesson(int32_t topic, int32_t kind)
{
    // A topic outside the table gets the first lesson, so the result is never null.
    if (topic < 0 || topic >= TP_GUIDE_TOPICS)
        return kLesson0;
    if ((kind == 0 || kind == 1) && topic == 3)
        return kLesson3Match;
    if ((kind == 0 || kind == 1) && topic == 10)
        return kLesson10Match;
    // Kinds 3 and 4 have a variant for topic 3 only; for topic 10 they fall through to the table,
    // as kind 2 does for both.
    if ((kind == 3 || kind == 4) && topic == 3)
        return kLesson3Shared;
    return kLessons[topic];
}
