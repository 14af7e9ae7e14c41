// Reals back from single precision: the decimal given for a float, or its
// shortest, as a double; and the decimals a model file gives.
#include "gui/ftran/FromSingle.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/command/decimals.h"

namespace aem {

double ShortestDouble(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  // std::to_chars in exponent form without a precision writes the fewest
  // significant digits that read back to the same float (the plain form
  // would keep every digit of a large whole number: 99999904 for
  // 9.99999e+07); from_chars reads them, unlike strtod, whatever the locale.
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, f, std::chars_format::scientific);
  double d = 0.0;
  const std::from_chars_result read = std::from_chars(text, written.ptr, d);
  // The decimal lies inside the float's rounding interval; its double is
  // checked all the same, so that the result always narrows to f.
  if (written.ec != std::errc() || read.ec != std::errc() || static_cast<float>(d) != f)
    return static_cast<double>(f);
  return d;
}

double FromSingle(double v) {
  // Beyond the range of a float (and for a NaN, which equals nothing) the
  // narrowing is no single value.
  if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return v;
  const float f = static_cast<float>(v);
  if (static_cast<double>(f) != v) return v;
  double given = 0.0;
  return nuvek::cmd::givenDecimal(f, given) ? given : ShortestDouble(f);
}

double FromDouble(double v) { return nuvek::cmd::isFloatNoise(v) ? ShortestDouble(static_cast<float>(v)) : v; }

double WrittenValue(double v, bool single) {
  if (single && std::fabs(v) <= static_cast<double>(FLT_MAX)) {
    const float f = static_cast<float>(v);
    double given = 0.0;
    switch (nuvek::cmd::decimalsGiven(f, given)) {
      case nuvek::cmd::DECIMALGIVEN: return given;
      case nuvek::cmd::DECIMALSMANY: return ShortestDouble(f);
      default: break;
    }
    // A value of the shell's own for a float no decimal stands for: a model
    // file that gives its text for the float must be written again.
    if (FromDouble(v) != ShortestDouble(f)) nuvek::cmd::lookedUpAsIs();
  }
  return FromDouble(v);
}

void NoteGiven(std::initializer_list<double> values) {
  for (double v : values) nuvek::cmd::noteDecimal(v);
}

// ---------------------------------------------------------------------------
// The decimals a model file gives
// ---------------------------------------------------------------------------

struct FileDecimals_c::Kept {
  nuvek::cmd::GivenDecimals decimals;
};

FileDecimals_c::FileDecimals_c() { nuvek::cmd::watchLookups(); }

FileDecimals_c::~FileDecimals_c() {
  nuvek::cmd::stopWatchingLookups();
  if (m_program != nullptr) nuvek::cmd::givenDecimals = m_program->decimals;
}

void FileDecimals_c::PutInForce() {
  if (m_program != nullptr) return;
  m_program = std::make_unique<Kept>();
  m_program->decimals = nuvek::cmd::givenDecimals;
  if (m_file != nullptr) nuvek::cmd::givenDecimals = m_file->decimals;
  else nuvek::cmd::forgetDecimals();
  m_file.reset();
}

namespace {

bool Parts(char c) { return c == ' ' || c == '=' || c == '(' || c == ')' || c == ',' || c == '\n' || c == '\t'; }

// The word as a number the engine's reader takes: a sign, digits with at
// most one point, an exponent with E or D. A word longer than the engine's
// line is none.
bool NumberWord(std::string_view word, double& v) {
  char text[96];
  if (word.size() >= sizeof text) return false;
  word.copy(text, word.size());
  const std::size_t size = word.size();
  std::size_t p = 0;
  if (p < size && (text[p] == '+' || text[p] == '-')) ++p;
  int digits = 0;
  const auto isDigit = [&](std::size_t at) { return at < size && std::isdigit(static_cast<unsigned char>(text[at])); };
  for (; isDigit(p); ++p) ++digits;
  if (p < size && text[p] == '.')
    for (++p; isDigit(p); ++p) ++digits;
  if (digits == 0) return false;
  if (p < size && (text[p] == 'e' || text[p] == 'E' || text[p] == 'd' || text[p] == 'D')) {
    text[p] = 'E';
    ++p;
    if (p < size && (text[p] == '+' || text[p] == '-')) ++p;
    const std::size_t exponent = p;
    while (isDigit(p)) ++p;
    if (p == exponent) return false;
  }
  if (p != size) return false;
  const std::from_chars_result read = std::from_chars(text, text + size, v);
  return read.ec == std::errc() && std::isfinite(v);
}

void NoteWords(std::string_view text, nuvek::cmd::GivenDecimals& decimals) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && Parts(text[i])) ++i;
    std::size_t end = i;
    while (end < text.size() && !Parts(text[end])) ++end;
    double v = 0.0;
    if (end > i && NumberWord(text.substr(i, end - i), v)) nuvek::cmd::noteDecimalIn(decimals, v);
    i = end;
  }
}

}  // namespace

bool FileDecimals_c::NoteText(std::string_view text) {
  if (m_program != nullptr) {
    NoteWords(text, nuvek::cmd::givenDecimals);
    return false;
  }
  if (m_file == nullptr) m_file = std::make_unique<Kept>();
  NoteWords(text, m_file->decimals);
  if (!m_watching) return false;
  m_watching = false;
  nuvek::cmd::stopWatchingLookups();
  return nuvek::cmd::sameLookups(nuvek::cmd::givenDecimals, m_file->decimals);
}

}  // namespace aem
