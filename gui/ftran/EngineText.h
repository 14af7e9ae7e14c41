// Engine strings back to text: one 32-bit character code per element with a
// separate count, as the engine wrappers and the callbacks receive them.
#pragma once

#include <string>

namespace aem {

// The low byte of each of the first n codes (none when n <= 0); trailing
// blanks and zero codes are kept.
inline std::string EngineStringToString(const int* codes, int n) {
  std::string s;
  if (n <= 0) return s;
  s.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(codes[i] & 0xFF);
  return s;
}

}  // namespace aem
