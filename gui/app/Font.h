// The program's embedded TrueType font (DejaVu Sans Mono, under a free
// licence, built into the program so that it needs no font at run time):
// the console's listings are fixed-width columns.
#pragma once

#include <cstddef>

namespace aem {

const unsigned char* EmbeddedFontData();
std::size_t EmbeddedFontSize();

}  // namespace aem
