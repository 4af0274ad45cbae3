// A copy of the generated database whose rows a test changes before it is
// bound; the test's end binds the unchanged database again, so the other
// tests of the program see the data they expect.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"

class EditedDbTest : public ::testing::Test {
protected:
    static const std::vector<uint8_t> &pristine()
    {
        static std::vector<uint8_t> image;
        if (image.empty()) {
            DbGenOutput gen;
            if (dbGenerate(DB_GEN_DEFAULT_SEED, &gen))
                image = gen.image;
        }
        return image;
    }
    void SetUp() override
    {
        image_ = pristine();
        ASSERT_FALSE(image_.empty());
        ASSERT_TRUE(bind());
    }
    void TearDown() override { dbImageBind(pristine().data(), pristine().size()); }

    // Row n of a section of the copy (bind again after changing it).
    template <typename T>
    T *row(DbSection s, int n)
    {
        DbImageHeader h;
        std::memcpy(&h, image_.data(), sizeof h);
        return reinterpret_cast<T *>(image_.data() + h.sections[s].offset) + n;
    }
    bool bind() { return dbImageBind(image_.data(), image_.size()) != 0; }

    std::vector<uint8_t> image_;
};
