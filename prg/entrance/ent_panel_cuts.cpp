// Which information panels the entrance cuts open and close: by the
// entrance kind and the current cut code, the fixture panels by the
// competition, panel 6 halfway through the long stadium cut and the two
// formation panels in turn.
#include "prg/entrance/ent_panels.h"

#include "prg/entrance/ent_work.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "shell/shell_modes.h"

namespace {

// Turns the entrance's current cut into calls that switch information panels on or off.
// scnCutPanels makes the main choice: it leaves at once outside the entrance mode, then goes by
// cut code and entrance kind, and hands the wider choices to fixtureCodes and fixturePanels.
// scnCutPanelMidway adds the second squad panel during code 2, and scnCutFormationPanels walks
// through the two formation panels.
enum : int32_t {
    P_FIXTURE = 1, P_CONDITIONS = 2, P_OPENING = 3, P_REFEREE = 4, P_SQUAD_HOME = 5, P_SQUAD_AWAY = 6,
    P_FORMATION_HOME = 7, P_FORMATION_AWAY = 8, P_GROUP = 9, P_LEAGUE = 10, P_FIRST_LEG = 11,
    KIND_NONE = 10, KIND_ALONE = 4, KIND_SHORT_FIRST = 9,
    CLASS_LEAGUE = 0, CLASS_GROUPS = 2,
    RULES_TIE = 2,
    MIDWAY_SLACK = 6,
};

bool inEntrance() { return sysModeGet(0) == SYS_MODE_ENTRANCE; }

void set(int32_t panel, int32_t on, int32_t argument = 0)
{
    // Written on every call, with 0 as the default, so an argument given for an earlier panel does
    // not carry over to this one.
    scnPanelArgSet(argument);
    scnPanelSet(panel, on);
}

bool leagueRound(const EntranceCompetition &c)
{
    return c.cls == CLASS_LEAGUE && c.round != 0 && c.kind != 21 && c.kind != 25;
}

bool fixtureTest()
{
    EntranceCompetition c = scnEntranceCompetition();
    return c.cls == CLASS_GROUPS || leagueRound(c);
}

void fixturePanels(int32_t on)
{
    // Closing takes all three down without asking for the competition, so it does not matter which
    // of them was opened.
    if (!on) {
        set(P_GROUP, 0);
        set(P_LEAGUE, 0);
        set(P_CONDITIONS, 0);
        return;
    }
    EntranceCompetition c = scnEntranceCompetition();
    if (c.cls == CLASS_GROUPS)
        set(P_GROUP, 1);
    else if (leagueRound(c))
        set(P_LEAGUE, 1, int32_t(gameSettings.frameRate) * entWork.cutSeconds);
    else
        set(P_CONDITIONS, 1, 0);
}

bool awayGoalsTie() { return matchRules.kind == RULES_TIE && mtTieIsSecondLeg() && mtTieAwayGoalsDouble() == 1; }

bool shortVersion() { return (entWork.flags & ENT_F_SHORT) != 0; }

// Codes 7-10: the first-leg result, else the opening caption in the short
// version and the conditions under the fixture test.
void fixtureCodes(uint16_t kind, int32_t on)
{
    // The first-leg panel replaces the other two. The same tests run again for closing, so the
    // rules and flags must not change in between, or a different panel is addressed.
    if (awayGoalsTie()) {
        set(P_FIRST_LEG, on);
        return;
    }
    if (shortVersion())
        set(P_OPENING, on);
    bool matchType = kind == 0 || kind == 8;
    if ((!matchType || gameSettings.matchType != 0) && fixtureTest())
        set(P_CONDITIONS, on);
}

int32_t cutLength() { return scnCutFrameLimit(); }

}  // namespace

void scnCutPanels(int32_t on)
{
    if (!inEntrance())
        return;
    uint16_t kind = entWork.kind;
    if (kind >= KIND_NONE)
        return;
    uint8_t code = scnCurrentCode();
    switch (code) {
    case 1: set(P_OPENING, on); return;
    case 2:
        set(P_SQUAD_HOME, on, cutLength() / 2);
        // Code 2 opens side 0 alone; scnCutPanelMidway opens side 1 later, which leaves just its
        // closing to do here.
        if (!on)
            set(P_SQUAD_AWAY, 0);
        return;
    case 3: set(P_FIXTURE, on); return;
    case 4:
        if (kind == KIND_SHORT_FIRST) {
            if (shortVersion())
                set(P_OPENING, on);
            set(P_CONDITIONS, on);
        } else if ((kind == 0 || kind == 8) && gameSettings.matchType == 0) {
            set(P_CONDITIONS, on);
        } else {
            fixturePanels(on);
        }
        return;
    case 7: case 8: case 9: case 10:
        // This kind gets its captions at code 4, so these four codes pass it by.
        if (kind != KIND_SHORT_FIRST)
            fixtureCodes(kind, on);
        return;
    case 16: case 18: set(P_SQUAD_HOME, on); return;
    case 17: case 19: set(P_SQUAD_AWAY, on); return;
    case 21: set(P_REFEREE, on); return;
    default: return;
    }
}

void scnCutPanelMidway()
{
    if (!inEntrance() || entWork.kind > 9 || entWork.kind == KIND_ALONE || scnCurrentCode() != 2)
        return;
    // A limit of 300 frames gives 153. The equality opens the panel at that one count, and the
    // same number becomes its argument.
    int32_t half = (cutLength() + MIDWAY_SLACK) / 2;
    if (entWork.cutFrames == half)
        set(P_SQUAD_AWAY, 1, half);
}

void scnCutFormationPanels(int32_t at)
{
    switch (at) {
    case 0: set(P_FORMATION_HOME, 1); return;
    case 1:
        set(P_FORMATION_HOME, 0);
        set(P_FORMATION_AWAY, 1);
        return;
    default: set(P_FORMATION_AWAY, 0); return;
    }
}
