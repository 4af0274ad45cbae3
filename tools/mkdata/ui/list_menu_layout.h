// The list menus' layout (layout 65565): placeholder art of our own with
// the animations, boxes and text slots the list widget indexes.  Apart from
// the screen kit's other layouts so that tests can build the real one.
#pragma once

#include <string>

std::string listMenuLayoutText();
