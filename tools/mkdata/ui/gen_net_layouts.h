// The network client's address entry (language pack member 25): a backing
// with the three "." separators, four octet boxes of three digit slots each
// with the points of their up and down arrows, and a frame.
#pragma once

#include <string>

// Animations 0-5 are the six sprites, one cell each: 0 the backing (slots
// 0-2 the separators), 1-4 the octets (slots 0-2 their digits, boxes 0 and
// 1 the up and down arrows' points), 5 the frame.
std::string netAddrEntryLayoutText();
