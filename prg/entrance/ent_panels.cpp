// The information panel manager (see ent_panels.h): which panels are open,
// the argument of the next open, the two exclusive pairs, the per-frame
// runner, and the state pair the panels draw between.
#include "prg/entrance/ent_panels.h"

#include "prg/entrance/ent_panel_local.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/people/squad.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/screen/scr_panel_text.h"

namespace {

// The two requests differ in how long they last: scnPanelTakeAny sees both but clears only the
// advance bit, while the finish bit stays until scnPanelTakeFlag0 takes it.
enum : uint32_t { FLAG_FINISH = 1u << 0, FLAG_ADVANCE = 1u << 1 };
enum : uint8_t { PANEL_QUEUE = 3 };
constexpr float PAIR_DEPTH = 65536.0f;

const ScnPanelOps kPanels[SCN_PANELS] = {
    {scnFixtureCaptionOpen, scnFixtureCaptionStep, scnFixtureCaptionClose},
    {scnConditionsPanelOpen, scnConditionsPanelStep, scnConditionsPanelClose},
    {scnOpeningCaptionOpen, scnOpeningCaptionStep, scnOpeningCaptionClose},
    {scnRefereePanelOpen, scnRefereePanelStep, scnRefereePanelClose},
    {scnSquadPanelOpenHome, scnSquadPanelStep, scnSquadPanelClose},
    {scnSquadPanelOpenAway, scnSquadPanelStep, scnSquadPanelClose},
    {scnFormationPanelOpenHome, scnFormationPanelStep, scnFormationPanelClose},
    {scnFormationPanelOpenAway, scnFormationPanelStep, scnFormationPanelClose},
    {scnGroupPanelOpen, scnGroupPanelStep, scnGroupPanelClose},
    {scnLeaguePanelOpen, scnLeaguePanelStep, scnLeaguePanelClose},
    {scnFirstLegPanelOpen, scnFirstLegPanelStep, scnFirstLegPanelClose},
    {scnFixtureBannerOpen, scnFixtureBannerStep, scnFixtureBannerClose},
};

struct PanelManager {
    uint32_t flags;
    uint32_t open;        // bit n: panel n is open
    int32_t argument;
    UiStatePair *pair;
};
PanelManager s_mgr;
const ScnPanelOps *s_table = kPanels;

// Panels count from 1 and table rows from 0, so callers must not pass 0; closeOne and scnPanelSet
// test the number first.
const ScnPanelOps &row(int32_t n) { return s_table[n - 1]; }

int32_t partnerOf(int32_t n)
{
    switch (n) {
    case 5: return 6;
    case 6: return 5;
    case 7: return 8;
    case 8: return 7;
    default: return 0;
    }
}

void closeOne(int32_t n)
{
    if (n >= 1 && n <= SCN_PANELS && row(n).close)
        row(n).close();
    s_mgr.open &= ~(1u << n);
}

bool isOpen(int32_t n) { return (s_mgr.open >> n) & 1u; }

}  // namespace

void scnPanelsInit()
{
    // The old pair is freed before the reset, which would lose its pointer. The reset covers
    // flags, open mask and argument but not s_table, so a swapped table stays in force.
    if (s_mgr.pair)
        uiStatePairFree(s_mgr.pair);
    s_mgr = PanelManager{};
    s_mgr.pair = uiStatePairCreate(PAIR_DEPTH, 0.0f);
    uiStatePairSetLayer(s_mgr.pair, PANEL_QUEUE);
    uiCompetitionReaderSet(scnCompetitionNow);
}

int32_t scnPanelSet(int32_t panel, int32_t on)
{
    if (panel < 0 || panel > SCN_PANELS)
        return 0;
    if (panel == 1 && (mtRuleGradeGet() == 1 || mtRuleGradeGet() == 2))
        panel = 12;
    // Closing a panel that is not open changes nothing and leaves the argument waiting for the
    // next open.
    if (!on && !isOpen(panel))
        return 0;
    if (on) {
        // The partner is closed before the new panel opens, so the two of a pair are not open
        // together. With 5 open, a request for 6 closes 5 and then sets bit 6.
        int32_t partner = partnerOf(panel);
        if (partner && isOpen(partner))
            closeOne(partner);
        if (!isOpen(panel) && panel >= 1 && row(panel).open) {
            // The bit is set whether or not the open function chose to show anything. One that
            // declined, such as the group panel outside a competition, is closed again when its
            // step returns 1.
            row(panel).open(s_mgr.argument);
            s_mgr.open |= 1u << panel;
        }
    } else {
        closeOne(panel);
    }
    // The argument serves one request only, and is used up even if the panel was already open.
    s_mgr.argument = 0;
    return 1;
}

void scnPanelArgSet(int32_t value) { s_mgr.argument = value; }
int32_t scnPanelArgGet() { return s_mgr.argument; }
uint32_t scnPanelOpenMask() { return s_mgr.open; }

void scnPanelsRun()
{
    for (int32_t n = 1; n <= SCN_PANELS; n++) {
        if (!isOpen(n) || !row(n).step)
            continue;
        // Panels run in rising number, so the lowest one gets first take of a request. Openness is
        // tested again because a step may itself have closed the panel; closing it twice would
        // call its close function twice.
        if (row(n).step() == 1 && isOpen(n))
            closeOne(n);
    }
}

void scnPanelsCloseAll()
{
    for (int32_t n = 0; n <= SCN_PANELS; n++)
        if (isOpen(n))
            closeOne(n);
}

void scnPanelsShutdown()
{
    // The panels close first, while the state pair they draw with still exists.
    scnPanelsCloseAll();
    if (s_mgr.pair)
        uiStatePairFree(s_mgr.pair);
    s_mgr.pair = nullptr;
    scnCaptionSetFree();
}

int32_t scnPanelTakeAny()
{
    int32_t any = (s_mgr.flags & (FLAG_FINISH | FLAG_ADVANCE)) != 0;
    s_mgr.flags &= ~FLAG_ADVANCE;
    return any;
}

int32_t scnPanelTakeFlag0()
{
    int32_t set = (s_mgr.flags & FLAG_FINISH) != 0;
    s_mgr.flags &= ~FLAG_FINISH;
    return set;
}

void scnPanelFlagsRaise(uint32_t bits) { s_mgr.flags |= bits & (FLAG_FINISH | FLAG_ADVANCE); }

const ScnPanelOps *scnPanelTableSwap(const ScnPanelOps *table)
{
    const ScnPanelOps *old = s_table;
    // The pointer is kept, not the rows, so the caller's table must stay alive until it is swapped
    // out. Swap with no panel open, as closing goes through the table then in force.
    s_table = table ? table : kPanels;
    return old;
}
