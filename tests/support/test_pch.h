// Headers nearly every test file includes, precompiled once for all test
// programs.  Only outside headers belong here: a project header in the
// precompiled set would rebuild every test on each change to it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
