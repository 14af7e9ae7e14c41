// The STRING menu: typing geometry strings, the straight-segment tolerance,
// the open/closed default and the drawing switch; and the drawing of
// geometry strings.
#include <cmath>
#include <complex>
#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/strings.h"
#include "engine/numeric/numeric.h"
#include "engine/output/draw.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace st {

// Runs the interactive STRING menu and draws the stored geometry strings. STRING reads a command
// and dispatches it; INPU checks a key, begins a string in STTABLES and hands over to pointEntry,
// which appends elements to that last string. Errors travel through PARSESTATE.MISSING and ILLEGAL
// rather than return values, so the helpers test flagged() after parser calls. A string that fails
// during entry is removed as a whole. Drawing reads the same tables and breaks curved elements
// into short line pieces.
void errorLine(const std::string& text) { io::message(STREAM_ERROR, text); }
void messageLine(const std::string& text) { io::message(STREAM_MESSAGES, text); }
bool flagged() { return nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL); }

void banner() {
  io::messageSet(1, "\\\\\\  Module=STRING     Level=1     Routine=INPUT        ///");
  io::messageSet(2, std::string("<INPUT>(/KEY)<OPEN><CLOSED><STOL>[TOL]<DRAW>[<ON>/<OFF>]") + "<HELP><RESET><RETURN>");
  IOLINE(STREAM_MESSAGES, 2);
}

// The tolerance is negative at load and after STRESET, so the menu makes it positive both on entry
// and after RESE.
void positiveTolerance() { STSETTINGS.STOL = std::fabs(STSETTINGS.STOL); }

// Removes the string being typed (the last one).
void abandon() {
  // Lowering the count is enough: STBEGINSTRING works out the next first slot from the string
  // before, so the abandoned slots are used again.
  if (STTABLES.NUMSTR > 0) STTABLES.NUMSTR -= 1;
}

bool isComment() {
  for (int p = 1; p <= CMDLEN; ++p) {
    const char c = pr::commandChar(p);
    if (c == ' ') continue;
    // The first nonblank character decides; a blank line falls out of the loop and is not a
    // comment.
    return c == '*' || c == ';';
  }
  return false;
}

// "(X,Y)": one point per line; comment lines are read again. A missing or
// bad coordinate leaves a parser flag set.
void readPoint(std::complex<double>& z) {
  for (;;) {
    messageLine("(X,Y)");
    IOLINE(STREAM_INPUT, 1);
    PRTOKEN();
    if (pr::leaving()) {
      // Leaving in the middle of a point counts as an error, so pointEntry drops the whole string,
      // whereas leaving at the element prompt keeps the elements already stored.
      PARSESTATE.ILLEGAL = LTRUE;
      return;
    }
    if (isComment()) continue;
    break;
  }
  double xy[2] = {0.0, 0.0};
  PRGETD2(xy, 1);
  z = {xy[0], xy[1]};
}

// Reads the elements of the string just begun, until RETURN or an error.
void pointEntry() {
  const int s = STTABLES.NUMSTR;
  for (;;) {
    // Failures further down leave a flag set and continue, so the removal and the message happen
    // in this one place.
    if (flagged()) {
      errorLine("+++ERROR IN STRING INPUT FILE;  INPUT IGNORED+++");
      abandon();
      // The message above is the whole report of the error.
      PARSESTATE.MISSING = LFALSE;
      PARSESTATE.ILLEGAL = LFALSE;
      return;
    }
    messageLine("<TIP><CU><RETURN>");
    IOLINE(STREAM_INPUT, 1);
    PRTOKEN();
    if (pr::leaving()) {
      if (STTABLES.NUMENDNODE[s] == 0) abandon();
      return;
    }
    if (isComment()) continue;
    int key = 0;
    PRKEYWORD("TIP CU RETURN $", 1, key);
    if (flagged()) continue;
    const bool first = STTABLES.NUMENDNODE[s] == 0;
    // Later elements start where the previous one ended. With FIRSTEL 5 and two elements stored,
    // the last node is in slot 7.
    std::complex<double> start = first ? std::complex<double>() : STTABLES.NODE[STTABLES.FIRSTEL[s] + STTABLES.NUMEL[s]];
    std::complex<double> anchor, end;
    if (key == 1 || key == 2) {
      // The start is asked for the first element, the anchor for CU, the end for both kinds. Once
      // a flag is set the remaining prompts are skipped.
      if (first) readPoint(start);
      if (key == 2 && !flagged()) readPoint(anchor);
      if (!flagged()) readPoint(end);
      if (flagged()) continue;
      // Geometry the tables cannot hold (no chord, an anchor outside the
      // circle on the chord, full tables) abandons the string.
      if (!nv::isTrue(STADDELEMENT(key == 1 ? LTRUE : LFALSE, start, end, anchor))) {
        PARSESTATE.ILLEGAL = LTRUE;
      }
      continue;
    }
    if (first) abandon();
    return;
  }
}

void input() {
  GUREFRESHCU();
  int yes = LTRUE;
  CUSETSTRLINK(yes);
  PRGETSTR(2);
  if (flagged()) return;
  int len = PRLENTRIM2(STRBUFLEN, STRBUF);
  if (len > ST_KEYLEN) {
    errorLine("+++MAXIMUM LENGTH OF KEY IS " + fmt::iw(ST_KEYLEN, 5) + " CHARACTERS; ENTRY TRUNCATED" + "+++");
    len = ST_KEYLEN;
  }
  if (pr::keyFault(STRBUF, len) == pr::KeyFault::Numeric) {
    errorLine(std::string("+++THE FIRST CHARACTER OF A KEY MUST NOT BE A NUMBER, ") + "PLEASE RE-ENTER+++");
    return;
  }
  char key[ST_KEYLEN];
  // Blank padding matters because STFINDKEY compares all 32 characters; stray bytes after a short
  // key would hide a duplicate.
  std::memset(key, ' ', ST_KEYLEN);
  std::memcpy(key, STRBUF, static_cast<size_t>(len));
  int found = LFALSE, n = 0;
  STFINDKEY(found, n, key);
  if (nv::isTrue(found)) {
    io::messageSet(1, "+++THE KEY " + std::string(key, ST_KEYLEN) + " IS A DUPLICATE; ");
    io::messageSet(2, "IT MATCHES WITH STRING NR " + fmt::iw(n, 8) + "+++");
    IOLINE(STREAM_ERROR, 2);
    return;
  }
  int codes[ST_KEYLEN];
  for (int i = 0; i < ST_KEYLEN; ++i) codes[i] = static_cast<unsigned char>(key[i]);
  if (!nv::isTrue(STBEGINSTRING(codes, ST_KEYLEN, STSETTINGS.OPENDEFAULT))) {
    errorLine("+++MAXIMUM NUMBER OF STRINGS REACHED; INPUT OF THIS STRING IS ABORTED+++");
    return;
  }
  pointEntry();
}

void tolerance() {
  if (pr::wordExists(2)) {
    const double value = PRGETDBLE(2);
    if (flagged()) {
      PARSESTATE.ILLEGAL = LTRUE;
      return;
    }
    // Stored after the flag test, so a bad number leaves the old tolerance; a minus sign is
    // dropped.
    STSETTINGS.STOL = std::fabs(value);
  }
  messageLine("TOLERANCE FOR STRAIGHT LINE SEGMENTS: " + fmt::pew(STSETTINGS.STOL, 13, 5));
}

void drawSwitch() {
  if (pr::wordExists(2)) {
    int which = 0;
    // The answer is held back until the flags are checked, so a bad word leaves the switch as it
    // was.
    const int on = PRONOFF(which, 2);
    if (flagged() || nv::isTrue(PARSESTATE.BLANK)) {
      PARSESTATE.ILLEGAL = LTRUE;
      PARSESTATE.MISSING = LTRUE;
      return;
    }
    STSETTINGS.DRAWSTRINGS = on;
  }
  messageLine(nv::isTrue(STSETTINGS.DRAWSTRINGS) ? "PLOTTING OF STRINGS IN LAYOUT ENABLED"
                                            : "PLOTTING OF STRINGS IN LAYOUT DISABLED");
}

void showHelp() {
  std::memset(STRBUF, ' ', STRBUFLEN);
  const char* name = "ZyStIn.hlp";
  const int n = static_cast<int>(std::strlen(name));
  std::memcpy(STRBUF, name, static_cast<size_t>(n));
  PARSESTATE.STRLEN = n;
  IOSHOWFILE(1);
}

}  // namespace st

namespace {

// The values must follow the order of the words in kStringKeys, because the position found by
// menu::match is cast to this type.
enum class StringKey { INPU = 1, STOL, COMM, OPEN, CLOS, DRAW, RESE, HELP, RETU };
constexpr const char* kStringKeys = "INPU STOL COMM OPEN CLOS DRAW RESE HELP RETU $";
static_assert(menu::ends(kStringKeys, static_cast<int>(StringKey::RETU), "RETU"), "STRING keywords");

constexpr menu::Frame kStringFrame = {"string#", "+++ILLEGAL COMMAND IN STRING+++",
                                      "+++ILLEGAL OR MISSING PARAMETERS IN STRING+++"};

}  // namespace

void STRING() {
  pr::clearFlags();
  st::positiveTolerance();
  for (menu::Loop loop(kStringFrame);;) {
    loop.read([] { st::banner(); });
    int key = 0;
    if (!menu::match(kStringKeys, key)) continue;
    switch (static_cast<StringKey>(key)) {
      case StringKey::INPU: st::input(); break;
      case StringKey::STOL: st::tolerance(); break;
      case StringKey::COMM: break;
      case StringKey::OPEN: STSETTINGS.OPENDEFAULT = LTRUE; break;
      case StringKey::CLOS: STSETTINGS.OPENDEFAULT = LFALSE; break;
      case StringKey::DRAW: st::drawSwitch(); break;
      case StringKey::RESE:
        if (nv::isTrue(PRYESNO())) {
          STRESET();
          CURESET();
          st::positiveTolerance();
        }
        break;
      case StringKey::HELP: st::showHelp(); break;
      case StringKey::RETU: SVINVALID(); return;
    }
  }
}

void STDRAWSTRING(const int& n) {
  int attribute = 5;
  PLSETATTR(attribute);
  const int first = STTABLES.FIRSTEL[n];
  for (int k = 1; k <= STTABLES.NUMEL[n]; ++k) {
    const int e = first + k - 1;
    const std::complex<double> z1 = STTABLES.NODE[e], z2 = STTABLES.NODE[e + 1];
    // Tips are stored as straight too, so they take this branch, and the divisions by g below are
    // meant for curved elements.
    if (nv::isTrue(STTABLES.STRAIGHT[e])) {
      PLDRAW(static_cast<float>(z1.real()), static_cast<float>(z1.imag()), 0);
      PLDRAW(static_cast<float>(z2.real()), static_cast<float>(z2.imag()), 1);
      continue;
    }
    // 201 points of the curve zeta = Z + G (Z^2 - 1), zeta = -1 .. 1; of the
    // two roots the one on the element's side within its bulge.
    const std::complex<double> g = STTABLES.BIGG[e];
    const double dymima = STTABLES.DYMIMA[e];
    for (int i = 0; i <= 200; ++i) {
      const double zeta = -1.0 + 0.01 * i;
      // For G = 0.25i and zeta = 0 this root is 3.464i up to sign, which gives the solutions
      // 3.732i and 0.268i; DYMIMA is 0.268, so the second is drawn.
      const std::complex<double> root = std::sqrt((1.0 / g) * (1.0 / g + 4.0 * zeta) + 4.0);
      std::complex<double> Z = -1.0 / (2.0 * g) + 0.5 * root;
      // The 0.0001 margin keeps rounding from rejecting the right root at the top of the bulge,
      // where its height equals DYMIMA.
      if ((dymima > 0.0 && Z.imag() > dymima + 0.0001) || (dymima < 0.0 && Z.imag() < dymima - 0.0001)) {
        Z = -1.0 / (2.0 * g) - 0.5 * root;
      }
      std::complex<double> z;
      NMZGLOBAL(z, Z, z1, z2);
      PLDRAW(static_cast<float>(z.real()), static_cast<float>(z.imag()), i == 0 ? 0 : 1);
    }
  }
}

void STDRAWALL() {
  // The switch governs drawing of the whole set; STDRAWSTRING itself does not look at it.
  if (!nv::isTrue(STSETTINGS.DRAWSTRINGS)) return;
  for (int n = 1; n <= STTABLES.NUMSTR; ++n) STDRAWSTRING(n);
}

void STDRAW() { STDRAWALL(); }

}  // namespace nuvek
