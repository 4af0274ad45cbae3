// Languages: installed languages from the registry file, the locale's
// default, the start-up page and the options pages with a scripted window.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "plat/plat_sys.h"
#include "core/fatal.h"
#include "prg/ui/screen/scr_loading.h"
#include "shell/lang_select.h"
#include "shell/shell_hooks.h"
#include "shell/shell_modes.h"

namespace {

// Thrown by the fatal hook that SetUp installs, so a fatal refusal unwinds to the test as a
// catchable exception carrying the hook's text.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the scripted page did, in order.
std::vector<std::string> g_log;
// The service lambdas capture nothing, so what they share has to live at namespace scope. This
// flag is set by open, cleared by close and read by the closed query.
bool g_windowOpen;
// A copy of the last page opened, so tests can still check its title, rows and grey flags after
// the screen has closed it.
SysLanguageWindow g_window;

// Both arguments are long, so formats must use %ld or %lx; a format that uses fewer simply ignores
// the rest. Lines longer than 95 characters are cut.
void logf(const char *fmt, long a = 0, long b = 0)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    g_log.push_back(buf);
}

class LangTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's registry file.
    std::string regPath;

    void SetUp() override
    {
        regPath = "/tmp/tl_lang_" + std::to_string(getpid()) + ".ini";
        sysHooksReset();
        sysModeHandlersReset();
        sysModesReset();
        sysLanguageServicesReset();
        sysLanguageReset();
        g_log.clear();
        g_windowOpen = false;
        SysLanguageServices &s = g_sysLanguageServices;
        s.windowOpen = [](const SysLanguageWindow *w) {
            g_window = *w;
            g_windowOpen = true;
            // The logged number is the row the cursor starts on, so "open 1" means the page opened
            // on its second row.
            logf("open %ld", w->cursor);
        };
        s.windowCursor = [](int32_t o) { logf("cursor %ld", o); };
        s.windowClose = [] {
            g_windowOpen = false;
            logf("close");
        };
        // Answers 1 before a page has been opened as well as after a close, because the flag
        // starts false.
        s.windowClosed = []() -> int32_t { return g_windowOpen ? 0 : 1; };
        s.msgLoad = [](int32_t f, int32_t a, int32_t) { logf("msgLoad %ld area %ld", f, a); };
        s.msgUnload = [](int32_t f) { logf("msgUnload %ld", f); };
        s.texPackLoad = [](int32_t, int32_t b) { logf("texPackLoad %ld", b); };
        s.texPackUnload = [] { logf("texPackUnload"); };
        s.screensLoadMsg1 = [] { logf("screensLoadMsg1"); };
        // Cues are logged in hexadecimal without a prefix, which is the form the expected "se ..."
        // lines use.
        s.sePlay = [](uint32_t cue) { logf("se %lx", long(cue)); };
        // The log puts kind before language, the reverse of the parameter order. This and the poll
        // below answer 1 at once, so no frames go by waiting on an archive.
        s.archiveLoad = [](int32_t, int32_t language, int32_t kind) -> int32_t {
            logf("archive kind %ld language %ld", kind, language);
            return 1;
        };
        s.archivePoll = []() -> int32_t { return 1; };
        s.voiceMixSet = [](int32_t l) { logf("voiceMix %ld", l); };
        sysSetFatalHook([](int32_t, const char *text) { throw Refused(text); });
    }

    void TearDown() override
    {
        // The hook and both overrides outlive a test unless cleared, and the registry path is
        // dropped before its file is removed.
        sysSetFatalHook(nullptr);
        platRegistrySetPath(nullptr);
        platSetLocaleOverride(nullptr);
        std::remove(regPath.c_str());
        sysLanguageServicesReset();
        sysLanguageReset();
    }

    // Replaces the whole file, so a second call in one test forgets the languages of the first. A
    // failed open leaves only this helper, and the calling test carries on.
    void install(const char *values, const char *locale = "C")
    {
        FILE *f = std::fopen(regPath.c_str(), "w");
        ASSERT_TRUE(f);
        std::fprintf(f, "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\ninstalldir=/tmp/\n%s", values);
        std::fclose(f);
        platRegistrySetPath(regPath.c_str());
        platSetLocaleOverride(locale);
    }

    // Runs the screen until it finishes, pressing `script[i]` (a binding
    // button, or -1 for nothing) on frame i.
    int runScreen(const std::vector<int> &script, int maxFrames = 50)
    {
        // Gives the zero-based frame on which the screen finished, or -1 if it was still running
        // after maxFrames; callers therefore assert a result of at least 0. Input goes in before
        // the step, so a press counts on its own frame.
        for (int frame = 0; frame < maxFrames; frame++) {
            // Testing for >= 0 keeps button 0 usable. Frames past the end of the script run with
            // no input.
            if (frame < int(script.size()) && script[size_t(frame)] >= 0)
                sysLanguageScreenInput(0, script[size_t(frame)], LANG_INPUT_PRESSED);
            if (sysLanguageScreenStep())
                return frame;
        }
        return -1;
    }

    // Matches a whole log line at any position. Tests that care about order compare g_log itself.
    bool logged(const std::string &what) const
    {
        for (const auto &l : g_log)
            if (l == what)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(LangTest, InstalledLanguagesAndDefaults)
{
    // The locale's language wins if installed: de_DE picks German speech, but English text because
    // only that is there. An unmatched locale falls to an installed language, as pt_BR does to
    // English. In the last row a value of 0 counts as not installed, and lang_j and text_f add
    // nothing to the counts.
    struct Case {
        const char *values, *locale;
        int32_t speechDefault, textDefault, speechCount, textCount;
    } cases[] = {
        {"lang_e=1\nlang_g=1\ntext_e=1\n", "de_DE.UTF-8", LANG_GERMAN, LANG_ENGLISH, 2, 1},
        {"lang_e=1\ntext_e=1\n", "pt_BR.UTF-8", LANG_ENGLISH, LANG_ENGLISH, 1, 1},
        {"lang_f=1\nlang_i=1\ntext_s=1\n", "C", LANG_FRENCH, LANG_SPANISH, 2, 1},
        {"lang_e=1\nlang_s=1\ntext_e=1\ntext_s=1\n", "es_ES.UTF-8", LANG_SPANISH, LANG_SPANISH, 2, 2},
        {"lang_e=0\ntext_e=0\nlang_j=1\ntext_f=1\n", "C", LANG_NONE_INSTALLED, LANG_NONE_INSTALLED, 0, 0},
    };
    for (const Case &c : cases) {
        install(c.values, c.locale);
        SCOPED_TRACE(std::string(c.values) + " " + c.locale);
        EXPECT_EQ(sysLanguageDefault(LANG_KIND_SPEECH), c.speechDefault);
        EXPECT_EQ(sysLanguageDefault(LANG_KIND_TEXT), c.textDefault);
        EXPECT_EQ(sysLanguageCount(LANG_KIND_SPEECH), c.speechCount);
        EXPECT_EQ(sysLanguageCount(LANG_KIND_TEXT), c.textCount);
        // Setting an uninstalled language falls back to the default.
        sysLanguageSet(LANG_KIND_TEXT, LANG_ITALIAN);
        // Italian text is installed in none of the rows. In the last one the fallback is
        // LANG_NONE_INSTALLED, and the index must still be usable.
        EXPECT_EQ(sysLanguageGet(LANG_KIND_TEXT), c.textDefault);
        // Tables of text languages are never indexed out of range.
        EXPECT_GE(sysLanguageTextIndex(), 0);
        EXPECT_LE(sysLanguageTextIndex(), LANG_SPANISH);
    }
    // Speech languages run from 0 to 4, so 5 is the first number past the end.
    install("lang_e=1\ntext_e=1\n");
    for (int32_t bad : {-1, 5, 8, 9, 100})
        EXPECT_EQ(sysLanguageInstalled(LANG_KIND_SPEECH, bad), 0) << bad;
    // Archive numbers are one above the language number: Spanish is 4 and its archive 5.
    EXPECT_EQ(sysLanguageArchiveNumber(LANG_SPANISH), 5);
}

TEST_F(LangTest, LocaleScreenLanguage)
{
    // Only the language half of the locale counts, so es_MX gives 3. The result ignores what is
    // installed: de_DE gives 4 with English text alone. it_IT and C share 1.
    struct { const char *locale; int32_t ui; } cases[] = {
        {"de_DE", 4}, {"es_MX", 3}, {"fr_CA", 2}, {"ja_JP", 0}, {"nl_NL", 6}, {"pt_PT", 7}, {"it_IT", 1}, {"C", 1},
    };
    for (const auto &c : cases) {
        install("text_e=1\n", c.locale);
        EXPECT_EQ(sysLocaleUiLanguage(), c.ui) << c.locale;
    }
}

TEST_F(LangTest, NoTextLanguageRefusesToStart)
{
    // Speech alone is not enough to start. Spanish text alone is, even beside English speech.
    install("lang_e=1\n");
    EXPECT_THROW(sysLanguageInstallCheck(), Refused);
    install("lang_e=1\ntext_s=1\n");
    EXPECT_EQ(sysLanguageInstallCheck(), 1);
}

TEST_F(LangTest, OneTextLanguageSkipsTheStartupPage)
{
    install("lang_e=1\nlang_g=1\ntext_e=1\n", "de_DE.UTF-8");
    sysModeSet(0, SYS_MODE_LANGUAGE);
    ASSERT_GE(runScreen({}), 0);
    EXPECT_FALSE(logged("open 0"));
    EXPECT_EQ(sysLanguageGet(LANG_KIND_TEXT), LANG_ENGLISH);
    // Speech still follows the German locale although no page was shown.
    EXPECT_EQ(sysLanguageGet(LANG_KIND_SPEECH), LANG_GERMAN);
    EXPECT_EQ(sysLanguageScreenPurpose(), LANG_PURPOSE_NONE);
}

TEST_F(LangTest, StartupPageSwitchesToSpanish)
{
    install("lang_e=1\nlang_s=1\ntext_e=1\ntext_s=1\n", "es_ES.UTF-8");
    // English is put in force against a Spanish locale, yet the page opens on row 1: the starting
    // cursor follows the locale's default.
    sysLanguageSet(LANG_KIND_TEXT, LANG_ENGLISH);
    sysLanguageSet(LANG_KIND_SPEECH, LANG_ENGLISH);
    sysModeSet(0, SYS_MODE_LANGUAGE);
    // Frames: module, idle wait, bindings and load wait, page opens; decide.
    ASSERT_GE(runScreen({-1, -1, -1, -1, LANG_BTN_DECIDE}), 0);
    EXPECT_EQ(g_window.titleMsg, 0x340084u);
    ASSERT_EQ(g_window.rows, 2);
    EXPECT_EQ(g_window.rowMsg[1], 0x340044u);
    EXPECT_EQ(g_window.rowGrey[1], 0);
    // The order matters here: the page closes first, both archives are requested, and the old
    // messages and textures are unloaded before the new ones load. Language 5 is Spanish's archive
    // number, while voiceMix gets the plain 4.
    const std::vector<std::string> want = {
        "open 1", "se 8c008000", "close",
        "archive kind 1 language 5", "archive kind 0 language 5",
        "msgUnload 0", "msgUnload 1", "texPackUnload",
        "msgLoad 0 area 1", "screensLoadMsg1", "texPackLoad 3", "voiceMix 4",
    };
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(sysLanguageGet(LANG_KIND_TEXT), LANG_SPANISH);
    EXPECT_EQ(sysLanguageGet(LANG_KIND_SPEECH), LANG_SPANISH);
    // The shared resources are named in the new language from now on (the
    // kit's language stays the one set at start-up).
    for (uint32_t n : {118u, 119u, 122u, 123u})
        EXPECT_EQ(uiLangResourceId(n), uiLangResourceIdFor(n, LANG_SPANISH)) << n;
    // Without this, the loop above would also pass if the ids did not depend on the language.
    EXPECT_NE(uiLangResourceId(123), uiLangResourceIdFor(123, LANG_ENGLISH));
}

TEST_F(LangTest, ChoosingTheLanguageInForceReloadsNothing)
{
    install("lang_e=1\ntext_e=1\ntext_s=1\n", "C");
    sysModeSet(0, SYS_MODE_LANGUAGE);
    // Down then up again; then decide on English.
    ASSERT_GE(runScreen({-1, -1, -1, -1, LANG_BTN_DOWN, LANG_BTN_UP, LANG_BTN_DECIDE}), 0);
    // Each move plays its sound before the cursor line. Deciding on row 0 logs no archive, message
    // or texture work, but the voice mix is still set.
    const std::vector<std::string> want = {"open 0", "se 8c008002", "cursor 1", "se 8c008002", "cursor 0",
                                           "se 8c008000", "close", "voiceMix 0"};
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(sysLanguageGet(LANG_KIND_TEXT), LANG_ENGLISH);
}

TEST_F(LangTest, SpeechPageSkipsGreyLanguagesAndCancelRestores)
{
    install("lang_e=1\nlang_g=1\nlang_s=1\ntext_e=1\n", "C");
    sysLanguageSet(LANG_KIND_SPEECH, LANG_GERMAN);
    sysModeSet(0, SYS_MODE_SELECT);
    sysLanguageScreenSetPurpose(LANG_PURPOSE_SPEECH);
    // Next twice (German -> Spanish -> English, wrapping past the grey
    // Italian and French), previous once (back to Spanish), then cancel.
    ASSERT_GE(runScreen({-1, -1, -1, -1, LANG_BTN_DOWN, LANG_BTN_DOWN, LANG_BTN_UP, LANG_BTN_CANCEL}), 0);
    EXPECT_EQ(g_window.titleMsg, 0x340086u);
    ASSERT_EQ(g_window.rows, 5);
    // Unlike the text page, which lists two rows, this one lists all five languages and greys
    // those not installed, here 1 and 3.
    const uint8_t grey[5] = {0, 1, 0, 1, 0};
    for (int o = 0; o < 5; o++)
        EXPECT_EQ(g_window.rowGrey[o], grey[o]) << o;
    // The cursor goes from 2 to 4, wraps to 0, then wraps back to 4. Cancel moves it to 2, the
    // language in force at opening, before closing, and the mix is set to 2 again.
    const std::vector<std::string> want = {
        "open 2", "se 8c008002", "cursor 4", "se 8c008002", "cursor 0", "se 8c008002", "cursor 4",
        "se 8c008001", "cursor 2", "close", "voiceMix 2",
    };
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(sysLanguageGet(LANG_KIND_SPEECH), LANG_GERMAN);
}

TEST_F(LangTest, SpeechPageDecideSwitchesTheSoundArchive)
{
    install("lang_e=1\nlang_s=1\ntext_e=1\n", "C");
    sysModeSet(0, SYS_MODE_SELECT);
    sysLanguageScreenSetPurpose(LANG_PURPOSE_SPEECH);
    // One press up from English, row 0, wraps to Spanish, row 4, since the rows between are grey.
    ASSERT_GE(runScreen({-1, -1, -1, -1, LANG_BTN_UP, LANG_BTN_DECIDE}), 0);
    EXPECT_TRUE(logged("archive kind 0 language 5"));
    // Kind 1 goes with the text language, which stays English, so only the speech archive changes.
    EXPECT_FALSE(logged("archive kind 1 language 5"));
    EXPECT_EQ(sysLanguageGet(LANG_KIND_SPEECH), LANG_SPANISH);
    EXPECT_EQ(sysLanguageGet(LANG_KIND_TEXT), LANG_ENGLISH);
}

TEST(LangAction, FirstMatchInThePagesOrderWins)
{
    // Shifting and OR-ing both promote to int, hence the casts back to uint16_t in the braced
    // rows.
    auto bit = [](int b) { return uint16_t(1u << b); };
    struct Case {
        uint16_t pressed, repeated;
        LangAction want;
    } cases[] = {
        {uint16_t(bit(5) | bit(0)), 0, LANG_ACT_DECIDE},     // decide hides previous
        {uint16_t(bit(6) | bit(5)), 0, LANG_ACT_DECIDE},
        {bit(6), bit(1), LANG_ACT_CANCEL},
        {uint16_t(bit(13) | bit(0)), 0, LANG_ACT_OTHER},      // an unused button hides previous
        {0, bit(0), LANG_ACT_PREVIOUS},
        {bit(1), bit(0), LANG_ACT_PREVIOUS},                  // repeated previous before pressed next
        {bit(1), 0, LANG_ACT_NEXT},
        {bit(4), 0, LANG_ACT_OTHER},
        {0, 0, LANG_ACT_NONE},
        {0, bit(5), LANG_ACT_NONE},                           // decide only counts when newly pressed
    };
    for (const Case &c : cases) {
        // Word 0 holds new presses and word 1 repeats. With next pressed and previous repeating,
        // the words are 2 and 1 and the answer is previous: both words are tried for one action
        // before the next action is considered.
        const uint16_t words[LANG_INPUT_MODES] = {c.pressed, c.repeated, 0, 0};
        EXPECT_EQ(sysLanguageAction(words), c.want) << c.pressed << " " << c.repeated;
    }
}
