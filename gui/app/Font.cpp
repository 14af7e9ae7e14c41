// The font file's bytes, taken into the object file by the assembler.
#include "gui/app/Font.h"

#ifndef NUVEK_FONT_FILE
#error "NUVEK_FONT_FILE names the TrueType file to embed"
#endif

extern "C" {
extern const unsigned char nuvek_font_begin[];
extern const unsigned char nuvek_font_end[];
}

__asm__(".section .rodata\n"
        ".balign 16\n"
        ".global nuvek_font_begin\n"
        "nuvek_font_begin:\n"
        ".incbin \"" NUVEK_FONT_FILE "\"\n"
        ".global nuvek_font_end\n"
        "nuvek_font_end:\n"
        ".byte 0\n"
        ".previous\n");

namespace aem {

const unsigned char* EmbeddedFontData() { return nuvek_font_begin; }
std::size_t EmbeddedFontSize() { return static_cast<std::size_t>(nuvek_font_end - nuvek_font_begin); }

}  // namespace aem
