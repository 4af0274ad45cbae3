// Graphics device: the interface the graphics engine draws through.
#pragma once

#include <cstdint>
