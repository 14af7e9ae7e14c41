// The string check: the geometry strings of a range of string numbers,
// their nodes and anchors, element flags and mapping data, and their
// drawing.
#include <algorithm>
#include <complex>
#include <string>

#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/strings.h"
#include "engine/output/draw.h"

namespace nuvek {

namespace ck {

// Lists and draws geometry strings for a chosen range of string numbers. STCHECK runs the loop:
// stRange fills STRCHECKRANGE, and the node, mapping and drawing commands then walk from its START
// to stLast. The node and mapping listings refuse to run until SET is true, while the drawing uses
// the range as it stands. Elements and nodes are numbered through all strings, so each string is
// reached by its first element and its element count.
const menu::Frame kStrings = {"check#string#", "+++ILLEGAL COMMAND IN STRING-CHECK++",
                       "+++ILLEGAL OR MISSING PARAMETERS IN STRING-CHECK+++"};

// Positions in kStringKeywords counted from 1; the two must keep the same order.
enum StringKey { ST_SUMM = 1, ST_RANG, ST_NODE, ST_LAYO, ST_PAGE, ST_HELP, ST_MISC, ST_RETU };
constexpr char kStringKeywords[] = "SUMM RANG NODE LAYO PAGE HELP MISC RETU $";
static_assert(menu::ends(kStringKeywords, ST_RETU, "RETU"));

void stBanner() {
  io::messageSet(1, "\\\\\\  Module=CHECK;  Level=2  Routine=STRING-CHECK   ///");
  io::messageSet(2, std::string("<SUMMARY><RANGE>STRING1[STRING2]") + "<NODES><LAYOUT><PAGE><HELP><RETURN>");
  IOLINE(STREAM_MESSAGES, 2);
}

void stOut(const std::string& text) { io::message(STREAM_OUTPUT, text); }

std::string stPoint(const std::complex<double>& z) { return fmt::pew(z.real(), 16, 8) + fmt::pew(z.imag(), 16, 8); }

// The strings of the range that exist: a range kept from before a reset can
// name strings that are gone.
int stLast() { return std::min({STRCHECKRANGE.END, STGETNUMSTR(), ST_MAXSTRINGS}); }

// A refused word returns before anything is stored, so the former range survives. After that the
// new numbers are stored even if a test fails, and only SET is withdrawn. The three tests are
// independent: with 5 strings, RANG 7 gives both the start and the end message, and RANG 0 becomes
// 1 to 0 and fails the last test.
void stRange() {
  const int nr1 = PRGETINT(2);
  const int nr2 = pr::wordExists(3) ? PRGETINT(3) : nr1;
  if (nv::flagged()) return;
  StCheckRange& r = STRCHECKRANGE;
  r.START = nr1 >= 1 ? nr1 : 1;
  r.END = nr2;
  r.SET = LTRUE;
  const int count = STGETNUMSTR();
  if (r.START > count) {
    errorLine("+++START ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(count, 4) + " STRINGS+++");
    r.SET = LFALSE;
  }
  if (r.END > count) {
    errorLine("+++END ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(count, 4) + " STRINGS+++");
    r.SET = LFALSE;
  }
  if (r.END < r.START) {
    errorLine("+++START ADDRESS " + fmt::iw(r.START, 4) + " MUST BE LESS OR EQUAL TO END" + " ADDRESS " +
              fmt::iw(r.END, 4) + "+++");
    r.SET = LFALSE;
  }
}

// True means the command must stop, and the message has then been given.
bool stNeedRange() {
  if (nv::isTrue(STRCHECKRANGE.SET)) return false;
  errorLine("+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++");
  return true;
}

// A string of n elements has n + 1 nodes, f to f + n, since element e begins at node e. With f =
// 11 and n = 3, node 11 prints as START, 12 and 13 as NODE 2 and 3, and 14 as END.
void stNodes() {
  if (stNeedRange()) return;
  for (int s = std::max(STRCHECKRANGE.START, 1); s <= stLast(); ++s) {
    const int f = STGETFIRSTEL(s);
    const int n = STGETNUMEL(s);
    char key[ST_KEYLEN];
    STGETKEY(key, s);
    stOut("STRING NUMBER:" + fmt::iw(s, 4) + "  KEY:" + std::string(key, ST_KEYLEN));
    stOut("                            X               Y");
    if (n >= 1) stOut("START  NODE  " + fmt::nx(7) + stPoint(STGETNODE(f)));
    for (int i = 1; i <= n; ++i) {
      const int e = f + i - 1;
      if (i >= 2) stOut("NODE         " + fmt::iw(i, 4) + fmt::nx(3) + stPoint(STGETNODE(e)));
      // Tip elements get no anchor line.
      if (!nv::isTrue(STGETELTIP(e))) stOut("ANCHOR POINT " + fmt::iw(i, 4) + fmt::nx(3) + stPoint(STGETANCHOR(e)));
    }
    stOut("END    NODE  " + fmt::nx(7) + stPoint(STGETNODE(f + n)));
  }
}

void stMisc() {
  if (stNeedRange()) return;
  for (int s = std::max(STRCHECKRANGE.START, 1); s <= stLast(); ++s) {
    const int f = STGETFIRSTEL(s);
    const int n = STGETNUMEL(s);
    stOut("POINTER TO FIRST ELEMENT:" + fmt::iw(s, 4) + fmt::iw(f, 4));
    stOut("NUMBER OF END NODES:     " + fmt::iw(s, 4) + fmt::iw(STGETNUMENDNODE(s), 4));
    stOut("NUMBER OF ELEMENTS:      " + fmt::iw(s, 4) + fmt::iw(n, 4));
    stOut("OPEN ELEMENT:            " + fmt::iw(s, 4) + fmt::lw(nv::isTrue(STGETOPEN(s)), 4));
    for (int e = f; e <= f + n - 1; ++e) {
      const bool tip = nv::isTrue(STGETELTIP(e));
      stOut("TIP ELEMENT:             " + fmt::iw(s, 4) + fmt::iw(e, 4) + fmt::lw(tip, 4));
      stOut("STRAIGHT ELEMENT:        " + fmt::iw(s, 4) + fmt::iw(e, 4) + fmt::lw(nv::isTrue(STGETELSTRAIGHT(e)), 4));
      // BIG G and DYMIMA are listed for elements other than tips, so a tip ends after its two
      // flags.
      if (tip) continue;
      const std::complex<double> g = STGETELBIGG(e);
      stOut("BIG G:                   " + fmt::iw(s, 4) + fmt::iw(e, 4) + fmt::pew(g.real(), 14, 6) +
            fmt::pew(g.imag(), 14, 6));
      stOut("DYMIMA:                  " + fmt::iw(s, 4) + fmt::iw(e, 4) + fmt::pew(STGETELDYMIMA(e), 14, 6));
    }
  }
}

// Does not ask for SET: after a refused RANG 2 9 with 5 strings it draws 2 to 5. With no strings
// at all it calls PLBEGIN and leaves.
void stLayout() {
  if (STGETNUMSTR() <= 0) {
    PLBEGIN();
    return;
  }
  DRAWIN();
  int colour = 1;
  PLPENCOLOR(colour);
  for (int s = std::max(STRCHECKRANGE.START, 1); s <= stLast(); ++s) STDRAWSTRING(s);
  IOWAITLINE();
  PLRESET();
}

}  // namespace ck

void STSUMM() { ck::stOut("NUMBER OF STRINGS ENTERED: " + fmt::iw(STGETNUMSTR(), 4)); }

// No needsRange is registered here, so a new command that walks the range must call stNeedRange
// itself, as stNodes and stMisc do.
void STCHECK() {
  ck::Loop(ck::kStrings, ck::kStringKeywords, ck::stBanner)
      .help("ZyStChck.hlp")
      .summary(STSUMM)
      .layout(ck::stLayout)
      .range(ck::stRange)
      .run([](int key) {
        if (key == ck::ST_NODE) ck::stNodes();
        else if (key == ck::ST_MISC) ck::stMisc();
      });
}

}  // namespace nuvek
