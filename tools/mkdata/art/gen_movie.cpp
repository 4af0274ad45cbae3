// The opening movie: a few seconds of pictures drawn by code and a tone,
// encoded to MPEG-1 and scrambled into the game's movie file, "dat/opmov".
#include "tools/mkdata/mkdata.h"
#include "prg/frontend/movie_ff.h"

namespace {

bool genMovie(MkOut &out)
{
    std::vector<uint8_t> file;
    if (frontOpeningMovieMake(&file) != 0) {
        mkError("encoding the opening movie failed");
        return false;
    }
    return mkWriteFile(out, "dat/opmov", file);
}

}  // namespace

MKDATA_STEP("opening movie", genMovie);
