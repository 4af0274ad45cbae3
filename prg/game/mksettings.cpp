// mksettings [--if-missing] <path>: writes the default settings.dat in
// windowed form, for development and test installs.
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "shell/shell_settings.h"

int main(int argc, char **argv)
{
    bool ifMissing = argc == 3 && std::strcmp(argv[1], "--if-missing") == 0;
    if (argc != 2 && !ifMissing) {
        std::fprintf(stderr, "usage: mksettings [--if-missing] <settings.dat>\n");
        return 2;
    }
    const char *path = argv[argc - 1];
    struct stat st;
    if (ifMissing && stat(path, &st) == 0)
        return 0;
    if (!sysSettingsWriteWindowedDefaults(path))
        return 1;
    return 0;
}
