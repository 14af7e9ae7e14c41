// The DRAWSET command (PSET): colour or black and white, palettes, the pen
// tables behind the codes, manual pen changes, the text window, the page
// flag and the automatic clearing of contour plots.
#include <cstring>
#include <string>

#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"
#include "engine/output/draw.h"
#include "engine/output/output_internal.h"

namespace nuvek {

namespace {

// Runs the dialogue that edits the shared PLOTMODE record, one command line per pass, until RETU
// ends it. Each pass prints the menu, reads a line, turns word 1 into a Key and hands the
// remaining words to a small helper. A helper that refuses its parameters leaves the MISSING or
// ILLEGAL flag of PARSESTATE set or prints a message, and the loop goes on either way. The device
// name and the long format reach DVSETUP only when RETU calls leave(), while SCRE resets the
// device at once.
enum class Key {
  COLO = 1, BW, PRIN, SCRE, SING, DUAL, HELP, PALE, PMHI, PMTY, PLOT, PAGE, LDTY, LCTY, META, LONG, TEXT, MANC,
  DRIV, MOUS, AUTO, RETU
};

// A match yields the 1-based position of the word, which is cast straight to Key, so both lists
// must keep the order of the enumerators: MANC is word 18 here and enumerator 18.
constexpr const char* kList1 =
    "COLO BW PRIN SCRE SING DUAL HELP PALE PMHI PMTY PLOT PAGE LDTY LCTY META LONG TEXT MANC DRIV MOUS $";
constexpr const char* kList2 = "AUTO RETU $";
constexpr int kList1Count = 20;

constexpr const char* kIllegal = "+++ILLEGAL COMMAND IN DRAWSET+++";
constexpr const char* kMissing = "+++ILLEGAL OR MISSING PARAMETERS IN DRAWSET+++";
constexpr const char* kUnsupported = "+++THIS COMMAND IS NO LONGER SUPPORTED+++";

constexpr int kMarkerHeights[5] = {797, 1480, 2167, 2845, 3528};
constexpr int kPalettes[4][9] = {{600, 600, 0, 600, 0, 0, 0, 600, 0},
                                 {1000, 1000, 400, 1000, 400, 400, 400, 1000, 400},
                                 {600, 600, 600, 600, 0, 600, 0, 600, 600},
                                 {1000, 1000, 1000, 1000, 400, 1000, 400, 1000, 1000}};

void banner() {
  out::lines(STREAM_MESSAGES,
             {"\\\\\\  ROUTINE SET PLOT MODE" + fmt::nx(43) + "///",
              "<COLOR><BW><SINGLE><TEXT>(<ON>/<OFF>)[N]<DUAL><PRINTER><PLOTTER><SCREEN>",
              "<PALETTE>(CODE)<PMHI>(CODE,TYPE)<PMTYPE>(CODE,TYPE)<HELP><PAGE>(<ON>/<OFF>)",
              "<LONG>(<ON>/<OFF>)<META><RETURN><LDTYPE>(CODE,TYPE)<LCTYPE>(CODE,TYPE)",
              "<MANCOLOR>(<ON>/<OFF>)<MOUSE>(<ON>/<OFF>)<DRIVER><AUTOCLEARPLOT>(<ON>/<OFF>)"});
}

// Copies exactly 8 bytes without a terminator, so a shorter name needs its trailing blank, as in
// "DISPLAY ".
void setName(int which, const char* name) { std::memcpy(PLOTMODE.devname[which], name, 8); }

// An ON/OFF word 2 into the flag; a missing or unknown word changes nothing.
void onOff(int& flag) {
  int result = 0;
  const int on = PRONOFF(result, 2);
  if (nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL)) return;
  flag = on;
}

// Refuses the parameters with the loop's parameter line.
void refuse() {
  PARSESTATE.MISSING = LTRUE;
  PARSESTATE.ILLEGAL = LTRUE;
}

// Reads the code and type (or size) of words 2 and 3; false when either is
// missing, unreadable or below 1 (a code below 1 would index the count).
bool codeAndType(int& code, int& type) {
  code = PRGETINT(2);
  type = PRGETINT(3);
  if (nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL)) return false;
  if (code < 1 || type < 1) {
    refuse();
    return false;
  }
  return true;
}

// Element 0 is the number of codes in use, not the room in the table: with the initial 4 in
// linetypes, code 5 is refused although the array holds 10 entries.
bool codeWithinCount(int code, const int* table) {
  if (code <= table[0]) return true;
  io::message(STREAM_ERROR, "+++ONLY " + fmt::iw(table[0], 4) + " CODES SUPPORTED+++");
  return false;
}

// All checks come before the store, so a refused pair leaves the table as it was. LDTY 2 5 puts 5
// in linetypes[2].
void setType(int* table, int maxType) {
  int code = 0, type = 0;
  if (!codeAndType(code, type) || !codeWithinCount(code, table)) return;
  if (type > maxType) {
    io::message(STREAM_ERROR, "+++MAX NUMBER OF TYPES (=" + std::to_string(maxType) + ") EXCEEDED+++");
    return;
  }
  table[code] = type;
}

void palette() {
  PlotMode& m = PLOTMODE;
  if (pr::wordExists(2)) {
    const int n = PRGETINT(2);
    // An unreadable number keeps the previous palette, which is then loaded again below.
    if (!nv::isTrue(PARSESTATE.ILLEGAL)) m.lastPalette = n;
  }
  // Numbers above 4 are taken as 4; below 1 (or none given yet) as 1.
  if (m.lastPalette > 4) m.lastPalette = 4;
  if (m.lastPalette < 1) m.lastPalette = 1;
  // After the clamping the row index is 0 to 3: number 7 becomes 4 and takes row 3, number 0 takes
  // row 0.
  std::memcpy(m.palette, kPalettes[m.lastPalette - 1], sizeof m.palette);
  m.colourMode = LTRUE;
  m.palettePending = LTRUE;
}

void markerHeight() {
  int code = 0, size = 0;
  if (!codeAndType(code, size) || !codeWithinCount(code, PLOTMODE.markersizes)) return;
  if (size > 5) {
    io::message(STREAM_ERROR, "+++ONLY 5 SIZES SUPPORTED+++");
    return;
  }
  // The table receives the height, not the size number: size 3 stores 2167.
  PLOTMODE.markersizes[code] = kMarkerHeights[size - 1];
}

void textWindow() {
  PlotMode& m = PLOTMODE;
  int result = 0;
  const int on = PRONOFF(result, 2);
  if (nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL)) return;
  if (!nv::isTrue(on)) {
    m.textOff = LTRUE;
    return;
  }
  // The window goes on before the count is read, so TEXT ON alone, or with a negative or
  // unreadable count, keeps the earlier number of lines.
  m.textOff = LFALSE;
  if (!pr::wordExists(3)) return;
  const int n = PRGETINT(3);
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  if (n < 0) {
    refuse();
    return;
  }
  m.textLines = n;
  if (n > 7) {
    io::message(STREAM_ERROR, "+++MAX NUMBER OF LINES (= " + fmt::iw(7, 2) + ") EXCEEDED; RESET TO MAX+++");
    m.textLines = 7;
  }
}

void leave() {
  for (int r = 0; r < 2; ++r) {
    // The 8 characters fill elements 11 to 18, the end of the 19-word record; the cast keeps
    // character codes above 127 from turning negative.
    for (int i = 0; i < 8; ++i) DVSETUP.rec[r][11 + i] = static_cast<unsigned char>(PLOTMODE.devname[r][i]);
  }
  DVSETUP.rec[0][0] = nv::isTrue(PLOTMODE.longFormat) ? 1 : 3;
}

}  // namespace

void DRAWSET() {
  PlotMode& m = PLOTMODE;
  for (;;) {
    out::passStart("pset#", kIllegal, kMissing);
    banner();
    out::readLine();
    int key = 0;
    if (!out::match(kList1, key)) {
      if (nv::isTrue(PARSESTATE.BLANK) || !pr::wordExists(1)) continue;
      // The failed search of the first list must not count against the second, so its flags are
      // cleared before the retry.
      pr::clearFlags();
      if (!out::match(kList2, key)) continue;
      // Positions in the second list continue after the first: AUTO is word 1 there and becomes
      // 21.
      key += kList1Count;
    }
    switch (static_cast<Key>(key)) {
      case Key::COLO:
        m.colourMode = LTRUE;
        setName(0, "DISPLAY2");
        break;
      case Key::BW:
        m.colourMode = LFALSE;
        setName(0, "DISPLAY ");
        break;
      case Key::SCRE:
        DVRESET();
        setName(0, nv::isTrue(m.colourMode) ? "DISPLAY2" : "DISPLAY ");
        break;
      case Key::PRIN:
      case Key::SING:
      case Key::DUAL:
      case Key::PLOT:
      case Key::META: io::message(STREAM_MESSAGES, kUnsupported); break;
      case Key::HELP: out::showHelp("DrawIBM.hlp"); break;
      case Key::PALE: palette(); break;
      case Key::PMHI: markerHeight(); break;
      case Key::PMTY: setType(m.markertypes, 6); break;
      case Key::PAGE: onOff(m.page); break;
      case Key::LDTY: setType(m.linetypes, 7); break;
      case Key::LCTY: setType(m.colortypes, 7); break;
      case Key::LONG: onOff(m.longFormat); break;
      case Key::TEXT: textWindow(); break;
      case Key::MANC: onOff(m.manualPen); break;
      case Key::DRIV: break;
      case Key::MOUS: {
        int ignored = 0;
        // The word is still checked as ON or OFF, but the result goes to a throwaway flag and no
        // setting changes.
        onOff(ignored);
        break;
      }
      case Key::AUTO: onOff(m.autoclear); break;
      case Key::RETU: leave(); return;
    }
  }
}

}  // namespace nuvek
