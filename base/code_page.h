// The show's strings are 8-bit text in the default Windows character set (code page 1252).
#pragma once
#include <cstdint>

// The Unicode character of an 8-bit code: Latin-1 except 0x80 … 0x9F, where code page 1252 has
// typographic marks (0x80 €, 0x93 “, 0x99 ™ …). Its five unassigned codes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same number, as Windows converts them.
char32_t Windows1252ToUnicode(uint8_t code);
