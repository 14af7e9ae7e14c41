// Helpers of the check tests: the menus' texts as the console shows them,
// the transcript from a line on, numbers read back from listing rows, and
// scripts that build small models through the console.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace check_test {

using nuvek_test::Lines;

using nuvek_test::Expect;

inline std::string E(double v) { return fmt::pew(v, 13, 5); }
inline std::string D(double v) { return fmt::pdw(v, 13, 5); }

inline Lines checkBanner(int layer, const std::string& face = "Top") {
  return {"\\\\\\  Module=CHECK; Layer " + fmt::iw(layer, 4) + "," + face + " Level=1  Routine=INPUT             ///",
          "<SUMMARY><AQUIFER><ATARD><GIVEN><REFERENCE><WELL><VAREL><AREL><DROOT><STRING>",
          "<SD/CUREL><POLYGON><WAREL><LINESINK><DOUBLET><LAYER>(N)<HEAD>(X,Y)[MEAS.HEAD]",
          "<VDENS><LOWERBOUNDARY>(X,Y)<CONTROL><OMEGA>(X,Y)<LEAKAGE>(X,Y)[MEAS.LEAKAGE])",
          "<FWHEAD>(X,Y,Z)[MEAS]<DISCHARGE(X,Y)[DELTA]<RETURN><PERM>(X,Y)<THICKNESS>(X,Y)",
          "<TOP><BOTTOM><BASE>(X,Y)<NDISCHARGE>(X1,Y1,X2,Y2)[EPS][NMAX]<TRACE><HELP>",
          "<RRESISTANCE>(X,Y)[MEASURED]<LRESISTANCE>(X,Y)[MEASURED]<DENSITY>(X,Y,Z)",
          "<SDISCHARGE>(X,Y,Z)<TIME><TSTEP>"};
}

// The aquitard summary of a model without aquitard data: CHECK's SUMM
// prints it first and again after the well-area elements.
inline Lines emptyAquitardSummary() {
  return {"MAXIMUM NUMBER OF AQUITARD POINTS          :     1000",
          "MAXIMUM NUMBER OF AQUITARD POLYGONS        :      300",
          "MAXIMUM NUMBER OF SIDES PER POLYGON        :      100",
          "MAXIMUM NUMBER OF THE SUM OF POINTS*VALUES :    5000",
          "AQUITARD SUMMARY",
          "TOTAL NUMBER OF AQUITARD DATA POINTS                         :   0",
          "TOTAL NUMBER OF POLYGONS                                     :   0"};
}

inline Lines wellBanner(int layer) {
  return {"\\\\\\  Module=CHECK  Layer " + fmt::iw(layer, 4) + "   Level=2    Routine=WELL CHECK        ///",
          "<SUMMARY><LAYER>(NR)<RANGE>(<GIVEN>/<HEAD>/<TIME><MULTI>),NR1)[NR2]<HELP>",
          "<CONTROL><INPUT><DISCHARGE><LAYOUT><PAGE><RETURN>"};
}

inline Lines referenceBanner() {
  return {"\\\\\\  Module=CHECK               Level=2    Routine=REFERENCE CHECK   ///",
          "<CONTROL><CONSTANTS><RETURN>"};
}

inline Lines givenBanner(int layer) {
  return {"\\\\\\  Module=CHECK; Layer=" + fmt::iw(layer, 4) + "   Level=2    Routine=GIVEN CHECK'       ///",
          "<SUMMARY><UNIFLO><RAIN><POND><RETURN>"};
}

// The area-element summary of a model without area elements.
const Lines kArelSummary = {
    "AREL SUMMARY", std::string("TOTAL NUMBER OF AREA ELEMENTS                    ") + "           :" + fmt::iw(0, 4),
    std::string("MAXIMUM NUMBER OF AREA ELEMENTS                  ") + "           :" + fmt::iw(3000, 4)};

// The varel summary of a model without varels: the totals 0 and the
// maximum, no layer lines.
const Lines kVarelSummary = {
    "VAREL SUMMARY", std::string("TOTAL NUMBER OF VAREL ELEMENTS                   ") + "           :" + fmt::iw(0, 4),
    std::string("TOTAL NUMBER OF POLYGONS                          ") + "           :" + fmt::iw(0, 4),
    std::string("MAXIMUM NUMBER OF VAREL ELEMENTS                 ") + "           :" + fmt::iw(2000, 4)};

// The Bessel-well element summary of a model without Bessel-well elements.
const Lines kBesselSummary = {"WELL-AREA ELEMENT SUMMARY:",
                              "MAXIMUM NUMBER OF ELEMENTS=     1 EACH WITH A MAX OF     1 SIDES"};

// The heading of the HEAD listing.
const std::string kHeadHeading = "LAYER" + fmt::nx(6) + "X" + fmt::nx(13) + "Y" + fmt::nx(12) + "HEAD";

// The refusal of a check that needs the range first.
const std::string kRange = "+++YOU MUST SET THE RANGE FIRST+++";

inline std::string mainMenu(int layer) {
  return "\\\\\\ Main Menu; Layer=" + fmt::iw(layer, 4) + " Level=0  Type <COMMAND> for Command Summary///";
}

// The console lines from the first line equal to `start` on (after `skip`
// earlier occurrences).
inline Lines from(const nuvek_test::Transcript& t, const std::string& start, int skip = 0) {
  auto at = t.out.begin();
  for (;;) {
    at = std::find(at, t.out.end(), start);
    if (at == t.out.end() || skip-- == 0) break;
    ++at;
  }
  return Lines(at, t.out.end());
}

using nuvek_test::helpLines;

inline bool isBanner(const std::string& line) { return line.rfind("\\\\\\  Module=CHECK", 0) == 0; }

// The lines a command wrote: from its echo (the n-th one) to the next banner
// of a check menu (or to the next line that starts with `banner`).
inline Lines segment(const Lines& out, const std::string& command, int n = 0, const std::string& banner = "") {
  auto at = out.begin();
  for (;;) {
    at = std::find(at, out.end(), command);
    if (at == out.end()) return {"<no " + command + ">"};
    if (n-- == 0) break;
    ++at;
  }
  Lines l;
  const auto ends = [&](const std::string& line) {
    return banner.empty() ? isBanner(line) : line.rfind(banner, 0) == 0;
  };
  for (++at; at != out.end() && !ends(*at); ++at) l.push_back(*at);
  return l;
}

// The numbers of a listing row (D exponents read as E), after `skip`
// characters of text.
inline std::vector<double> numbers(const std::string& line, size_t skip = 0) {
  std::string s = line.substr(std::min(skip, line.size()));
  std::replace(s.begin(), s.end(), 'D', 'E');
  std::istringstream in(s);
  std::vector<double> v;
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

// Distance of v from the nearest value where the 1PE13.5 field would round
// differently, in units of the field's last digit.
inline double roundingMargin(double v) {
  const std::string s = fmt::pew(v, 13, 5);
  const int exponent = std::atoi(s.substr(s.size() - 3).c_str());
  double scaled = std::abs(v) / std::pow(10.0, exponent - 5);
  return std::abs((scaled - std::floor(scaled)) - 0.5);
}

// One confined layer (k 10, H 10, base 0) with its reference point, through
// the AQUIFER and REFERENCE commands.
inline Lines layerOne(const std::string& reference) {
  return {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", reference, "RETU"};
}

using nuvek_test::operator+;

}  // namespace check_test
