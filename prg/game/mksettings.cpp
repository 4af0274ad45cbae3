// mksettings [--if-missing] <path>: writes the default settings.dat in
// windowed form, for development and test installs.
#include <cstring>
#include <sys/stat.h>

#include "core/cmdline.h"
#include "shell/shell_settings.h"

static const char USAGE[] = "usage: mksettings [--if-missing] SETTINGS.DAT\n"
                            "Writes the default settings file (windowed) at SETTINGS.DAT;\n"
                            "with --if-missing, only when no file is there yet.\n";

// Arguments are parsed in full before the disk is touched, so a bad option writes nothing. Returns
// 0 when the file was written or deliberately left alone, 1 when the write failed.
int main(int argc, char **argv)
{
    if (toolAskedHelp(argc, argv))
        return toolUsage(USAGE, true);
    bool ifMissing = false;
    const char *path = nullptr;
    // A lone "-" has no second character, so it counts as a path; a second path is refused like an
    // unknown option.
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--if-missing"))
            ifMissing = true;
        else if (argv[i][0] == '-' && argv[i][1])
            return toolUnknownOption("mksettings", argv[i]);
        else if (path)
            return toolUnknownOption("mksettings", argv[i]);
        else
            path = argv[i];
    }
    if (!path)
        return toolUsage(USAGE, false);
    // Any existing entry, even a directory, counts as present; if stat fails for whatever reason,
    // the write is still tried.
    struct stat st;
    if (ifMissing && stat(path, &st) == 0)
        return 0;
    if (!sysSettingsWriteWindowedDefaults(path))
        return 1;
    return 0;
}
