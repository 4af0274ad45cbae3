// Language settings: installed languages from the registry, the locale's
// default and the two settings.
#include "shell/lang_select.h"

#include <cstdio>
#include <string>

#include "plat/plat_sys.h"
#include "core/fatal.h"
#include "fs/loader.h"
#include "shell/shell_settings.h"

// Index by kind: 0 speech, 1 text.
static uint8_t s_language[2];

// Registry value names by language index, speech then text; null = none.
static const char *const s_speechValues[5] = {"lang_e", "lang_f", "lang_g", "lang_i", "lang_s"};
static const char *const s_textValues[5] = {"text_e", nullptr, nullptr, nullptr, "text_s"};

static int32_t kindIndex(int32_t kind) { return kind == LANG_KIND_TEXT ? 1 : 0; }

int32_t sysLanguageInstalled(int32_t kind, int32_t index)
{
    if (index < 0 || index >= 5)
        return 0;
    const char *name = kind == LANG_KIND_TEXT ? s_textValues[index] : s_speechValues[index];
    uint32_t v = 0;
    return name && sysRegReadDword(SYS_REGISTRY_KEY, name, &v) && v != 0 ? 1 : 0;
}

int32_t sysLanguageCount(int32_t kind)
{
    int32_t n = 0;
    for (int32_t i = 0; i < LANG_INDEX_COUNT; i++)
        n += sysLanguageInstalled(kind, i);
    return n;
}

// The user locale's primary language as a language index: German 2,
// Spanish 4, French 1, Italian 3, any other English.
static int32_t localeLanguageIndex()
{
    switch (platLocaleLanguage()) {
    case 7: return LANG_GERMAN;
    case 10: return LANG_SPANISH;
    case 12: return LANG_FRENCH;
    case 16: return LANG_ITALIAN;
    default: return LANG_ENGLISH;
    }
}

int32_t sysLanguageDefault(int32_t kind)
{
    int32_t want = localeLanguageIndex();
    if (sysLanguageInstalled(kind, want))
        return want;
    for (int32_t i = 0; i < LANG_INDEX_COUNT; i++)
        if (sysLanguageInstalled(kind, i))
            return i;
    return LANG_NONE_INSTALLED;
}

void sysLanguageSet(int32_t kind, int32_t index)
{
    int32_t k = kindIndex(kind);
    int32_t v = sysLanguageInstalled(k, index) ? index : sysLanguageDefault(k);
    s_language[k] = uint8_t(v);
}

int32_t sysLanguageGet(int32_t kind) { return s_language[kindIndex(kind)]; }

int32_t sysLanguageArchiveNumber(int32_t index) { return index + 1; }

int32_t sysLocaleUiLanguage()
{
    switch (platLocaleLanguage()) {
    case 7: return 4;
    case 10: return 3;
    case 12: return 2;
    case 17: return 0;
    case 19: return 6;
    case 22: return 7;
    default: return 1;
    }
}

int32_t sysLanguageTextIndex()
{
    int32_t l = s_language[1];
    return l >= 0 && l <= LANG_SPANISH ? l : LANG_ENGLISH;
}

// Why no text language counts as installed, as one line: each text
// language's registry value and what is wrong with it.
static std::string textLanguageProblem()
{
    std::string line = "no text language is installed:";
    const char *sep = " ";
    for (const char *name : s_textValues) {
        if (!name)
            continue;
        uint32_t v = 0;
        line += sep;
        line += sysRegReadDword(SYS_REGISTRY_KEY, name, &v) ? std::string(name) + " is 0" : platRegistryLastError();
        sep = "; ";
    }
    return line;
}

int32_t sysLanguageInstallCheck()
{
    // With no text language every text-language table would be read out of
    // range and no text archive could ever load: refuse as an incomplete
    // install instead of hanging on the first screen.
    if (sysLanguageCount(LANG_KIND_TEXT) == 0) {
        std::fprintf(stderr, "%s\n", textLanguageProblem().c_str());
        sysStartupRefusal("The game is not properly installed.");
    }
    return 1;
}

// The loader counts languages 1-5 (index + 1).
static int32_t fsInstalled(int32_t kind, int32_t language) { return sysLanguageInstalled(kind, language - 1); }
static int32_t fsCurrent(int32_t kind)
{
    int32_t l = sysLanguageGet(kind);
    return l >= 0 && l <= LANG_SPANISH ? l : 0;
}
static const FsLanguageSource s_fsSource = {fsInstalled, fsCurrent};

const FsLanguageSource *sysLanguageFsSource() { return &s_fsSource; }

void sysLanguageReset() { s_language[0] = s_language[1] = 0; }
