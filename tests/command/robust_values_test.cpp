// Numbers and geometry a user can type that once gave NaN, infinity, a
// fatal stop or half-stored elements, run through the headless console in a
// fresh directory: a refusal with a message and the model kept, the limit or
// a finite value where the field has one, and "SINGULAR" where it has none.
// No result may print as NaN or infinity.
#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/command/menu_lines.h"

using namespace nuvek;

namespace robust_values_test {

using menu_test::Lines;
using nuvek_test::contains;
using nuvek_test::count;

const Lines kModel = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU"};

using nuvek_test::operator+;

struct ConsoleRun {
  Lines script;
  nuvek_test::Transcript t;
};

ConsoleRun run(const Lines& script) {
  ConsoleRun r{script, nuvek_test::runConsole(script)};
  EXPECT_EQ(r.t.exitCode, 0) << r.t.err;
  EXPECT_FALSE(r.t.out.empty());
  if (!r.t.out.empty()) {
    EXPECT_EQ(r.t.out.back(), "STOP");
  }
  return r;
}

// The lines the program wrote that print NaN or infinity as a number (the
// echoes of the typed lines are left out).
Lines nonFinite(const ConsoleRun& r) {
  const std::set<std::string> typed(r.script.begin(), r.script.end());
  static const std::regex word("(^|[^A-Za-z])[-+]?(NaN|nan|Infinity|inf)([^A-Za-z]|$)");
  Lines hits;
  for (const auto& l : r.t.out)
    if (!typed.count(l) && std::regex_search(l, word)) hits.push_back(l);
  return hits;
}

// The line after the first one equal to line, or "" when there is none.
std::string after(const Lines& out, const std::string& line, int skip = 1) {
  for (size_t i = 0; i < out.size(); ++i)
    if (out[i] == line) return i + skip < out.size() ? out[i + skip] : std::string();
  return std::string();
}

// The numbers of a listed line, in order.
std::vector<double> numbers(const std::string& line) {
  static const std::regex number("[-+]?[0-9]*\\.[0-9]+E[-+][0-9]+");
  std::vector<double> v;
  for (std::sregex_iterator i(line.begin(), line.end(), number), end; i != end; ++i) v.push_back(std::stod(i->str()));
  return v;
}

// The count of the CHECK summary line that starts with text.
int summaryCount(const Lines& out, const std::string& text) {
  for (const auto& l : out)
    if (l.rfind(text, 0) == 0) return std::stoi(l.substr(l.find(':') + 1));
  return -1;
}

const std::string ARELSUMMARY = "TOTAL NUMBER OF AREA ELEMENTS";
// The solve's counts of unknowns when no element but the reference point
// has one.
const Lines kNoUnknowns = {"WELLS,LINE-SINKS,ARELS     0     0     0", "DROOTS,DOUBLETS,CURELS         0     0     0"};
const Lines kArelCount = {"CHEC", "AREL", "SUMM", "RETU", "RETU"};

// --- Curvilinear strings: no fatal stop --------------------------------------

// The anchor (0, 0) of the chord from (0, -5) to (50, 0) lies on the circle
// that has the chord as diameter, where the angles of the element's ends
// put |G| a rounding above 1/2: the element is taken and the field is finite.
TEST(RobustValues, CurvilinearAnchorOnTheCircleOfItsChordIsTaken) {
  const ConsoleRun r = run(kModel + Lines{"GIVE", "UNIF 1 0.2", "RETU", "STRI", "INPU W", "CU", "0 -5", "0 0", "50 0",
                                   "RETURN", "RETU", "SD", "STRI W", "IMPE", "BOUNDARY", "10 0 1", "RETURN", "RETU",
                                   "SOLV", "CHEC", "HEAD 10 10", "DISC 25 -2", "RETU"});
  EXPECT_EQ(count(r.t.out, "+++NO SOLUTION; THE MODEL IS KEPT AND ITS LAST SOLUTION IS OUT OF DATE+++"), 0);
  EXPECT_EQ(numbers(after(r.t.out, "HEAD 10 10", 2)).size(), 3u);
  EXPECT_EQ(numbers(after(r.t.out, "DISC 25 -2", 2)).size(), 2u);
  EXPECT_EQ(nonFinite(r), Lines());
}

// A tip element has a free end: inside a string, or in a closed one, the
// string is refused when a curvilinear string is laid on it, and the model
// solves without it.
TEST(RobustValues, CurvilinearStringWithAnInnerTipIsRefused) {
  struct Case {
    const char* what;
    Lines geometry;
    std::string condition, data;
    std::string refusal;  // "" when the string is taken
  };
  const Case cases[] = {
      {"tip inside an open string",
       {"INPU W", "CU", "0 0", "50 5", "100 0", "TIP", "150 0", "CU", "175 5", "200 0", "RETURN"}, "LDIS",
       "50 0 1 2", "+++ELEMENT    2 IS A TIP BUT NOT AN END OF AN OPEN STRING; STRING IGNORED+++"},
      {"tip in a closed string",
       {"CLOS", "INPU W", "TIP", "0 0", "100 0", "CU", "50 30", "0 0", "RETURN"}, "IMPE", "50 0 1",
       "+++ELEMENT    1 IS A TIP BUT NOT AN END OF AN OPEN STRING; STRING IGNORED+++"},
      {"tips at both ends of an open string",
       {"INPU W", "TIP", "0 0", "50 0", "CU", "75 5", "100 0", "TIP", "150 0", "RETURN"}, "LDIS", "25 0 1 2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ConsoleRun r = run(kModel + Lines{"STRI"} + c.geometry +
                             Lines{"RETU", "SD", "STRI W", c.condition, "BOUNDARY", c.data, "RETURN", "RETU", "SOLV"});
    if (!c.refusal.empty()) {
      EXPECT_EQ(after(r.t.out, c.condition), c.refusal);
    }
    // Refused, the string leaves the reference point alone to solve for.
    EXPECT_EQ(contains(r.t.out, kNoUnknowns[1]), !c.refusal.empty());
    EXPECT_EQ(nonFinite(r), Lines());
  }
}

// --- Bessel wells ------------------------------------------------------------

// A well whose radius covers a corner of its boundary is refused; a well off
// the corners is taken and gives finite values.
TEST(RobustValues, BesselWellOnABoundaryCornerIsRefused) {
  const std::string refusal = "+++A BOUNDARY CORNER LIES WITHIN THE RADIUS OF THE WELL; WELL REFUSED+++";
  struct Case {
    std::string well;
    bool refused;
  };
  for (const Case& c : {Case{"0 0 25 0.3", true}, Case{"60 -60 25 0.3", true}, Case{"0.2 0.1 25 0.3", true},
                        Case{"0.5 0 25 0.3", false}, Case{"10 -20 25 0.3", false}}) {
    SCOPED_TRACE(c.well);
    const ConsoleRun r = run(kModel + Lines{"WARE", "MANU", "LAMB 20", "BOUN", "0 0", "60 -60", "GIVE", c.well, "RETU",
                                     "RETU", "SOLV", "CHEC", "HEAD 500 0", "DISC 100 100", "HEAD 10 -5", "RETU"});
    EXPECT_EQ(after(r.t.out, c.well) == refusal, c.refused);
    EXPECT_EQ(numbers(after(r.t.out, "HEAD 500 0", 2)).size(), 3u);
    EXPECT_EQ(nonFinite(r), Lines());
  }
}

// The far series of a side converges only beyond its unit circle: a far-field
// radius of 1 or less is refused by the well-area and Bessel-well levels.
TEST(RobustValues, WellAreaFarFieldRadiusMustExceedOne) {
  const Lines polygon = {"POLY", "INPU SQ", "-100 -100", "100 -100", "100 100", "-100 100", "RETU", "RETU"};
  const ConsoleRun r = run(kModel + polygon +
                    Lines{"WARE", "FAR -1", "FAR 1", "FAR 2", "MANU", "FAR 0.5 5", "FAR 3 5", "RETU", "POLY SQ",
                          "WELL", "0 0 300", "RESI 400", "BOUN 1", "RETU", "RETU", "SOLV", "CHEC", "HEAD 100 0",
                          "DISC 100 0", "RETU"});
  EXPECT_EQ(after(r.t.out, "FAR -1"), "+++ILLEGAL OR MISSING PARAMETERS IN WAREL+++");
  EXPECT_EQ(after(r.t.out, "FAR 1"), "+++ILLEGAL OR MISSING PARAMETERS IN WAREL+++");
  EXPECT_NE(after(r.t.out, "FAR 2"), "+++ILLEGAL OR MISSING PARAMETERS IN WAREL+++");
  EXPECT_EQ(after(r.t.out, "FAR 0.5 5"), "++++ILLEGAL OR MISSING PARAMETERS++++");
  EXPECT_NE(after(r.t.out, "FAR 3 5"), "++++ILLEGAL OR MISSING PARAMETERS++++");
  EXPECT_EQ(numbers(after(r.t.out, "HEAD 100 0", 2)).size(), 3u);
  EXPECT_EQ(nonFinite(r), Lines());
}

// --- Singular points of the field ---------------------------------------------

// At the end of a head line-sink the specific discharge is infinite: SDIS
// lists it as singular, as DISC does, also a hair beside the end; away from
// the ends it lists numbers.
TEST(RobustValues, SpecificDischargeAtALineSinkEndIsSingular) {
  const ConsoleRun r = run(kModel + Lines{"LINE", "HEAD", "367.219 141.031 373.848 14.0063 16.9065", "RETU", "SOLV",
                                          "CHEC", "DISC 367.219 141.031", "SDIS 367.219 141.031 5",
                                          "SDIS 367.21900000662902 141.03099987297531 -26.2345",
                                          "SDIS 367.219 100 5", "RETU"});
  const std::string singular = "       qx,qy,qz     :            SINGULAR     SINGULAR";
  EXPECT_EQ(after(r.t.out, "DISC 367.219 141.031", 2), "QX       , QY             SINGULAR     SINGULAR");
  EXPECT_EQ(after(r.t.out, "SDIS 367.219 141.031 5", 2).substr(0, singular.size()), singular);
  EXPECT_EQ(after(r.t.out, "SDIS 367.21900000662902 141.03099987297531 -26.2345", 2).substr(0, singular.size()),
            singular);
  std::string away = after(r.t.out, "SDIS 367.219 100 5", 2);
  std::replace(away.begin(), away.end(), 'D', 'E');  // the listing's exponent letter
  EXPECT_EQ(numbers(away).size(), 3u) << away;
  EXPECT_EQ(nonFinite(r), Lines());
}

// At the end of a drain in uniform flow the discharge is infinite: listed as
// singular. A lone impermeable wall along the flow carries no strength, and
// at its end the discharge is the uniform flow itself.
TEST(RobustValues, DoubleRootEndPointDischargeIsSingularOrItsLimit) {
  const Lines flow = {"GIVE", "UNIF 1 0", "RETU"};
  ConsoleRun r = run(kModel + flow + Lines{"DROO", "DRAI", "0 0 100 0", "RETU", "SOLV", "CHEC", "DISC 100 0", "DISC 0 0",
                                    "RETU"});
  EXPECT_EQ(after(r.t.out, "DISC 100 0", 2), "QX       , QY             SINGULAR     SINGULAR");
  EXPECT_EQ(after(r.t.out, "DISC 0 0", 2), "QX       , QY             SINGULAR     SINGULAR");
  EXPECT_EQ(nonFinite(r), Lines());
  r = run(kModel + flow + Lines{"DROO", "IMPE", "0 50 100 50", "RETU", "SOLV", "CHEC", "DISC 0 50", "RETU"});
  const std::vector<double> q = numbers(after(r.t.out, "DISC 0 50", 2));
  ASSERT_EQ(q.size(), 2u);
  EXPECT_NEAR(q[0], 1.0, 1e-5);
  EXPECT_NEAR(q[1], 0.0, 1e-5);
  EXPECT_EQ(nonFinite(r), Lines());
}

// Two walls in a T: the control point of the first wall is the end of the
// second, where the normal discharge is singular in a flow and 0 without one.
TEST(RobustValues, DoubleRootTJunctionControlPointIsListedSingular) {
  const Lines walls = {"DROO", "IMPE", "0 0 100 0", "50 0 50 80", "RETU", "SOLV", "CHEC", "CONT", "RETU"};
  ConsoleRun r = run(kModel + walls);
  EXPECT_EQ(after(r.t.out, "X,Y   5.00000E+01  0.00000E+00"), "QN  -0.00000E+00");
  EXPECT_EQ(nonFinite(r), Lines());
  r = run(kModel + Lines{"GIVE", "UNIF 1 0.5", "RETU"} + walls);
  EXPECT_EQ(after(r.t.out, "X,Y   5.00000E+01  0.00000E+00"), "QN      SINGULAR");
  EXPECT_EQ(nonFinite(r), Lines());
}

// The flow across a line that starts at the end of a line-sink of strength
// sigma, square to it: with a the line-sink's length and L the line's,
// sigma/(4 pi) [L ln(1 + a^2/L^2) + 2 a atan(L/a)] (the integral of the
// normal discharge sigma/(4 pi) ln(1 + a^2/y^2) over 0 < y < L).
TEST(RobustValues, FlowAcrossALineFromALineSinkEndIsFinite) {
  const ConsoleRun r = run(kModel + Lines{"LINE", "GIVE", "0 0 100 0 2", "RETU", "SOLV", "CHEC",
                                   "NDIS 100 0 100 100 0.000001 12", "NDIS 100 0 100 100", "RETU"});
  const double a = 100.0, L = 100.0, sigma = 2.0;
  const double exact = sigma / (4 * M_PI) * (L * std::log(1 + a * a / (L * L)) + 2 * a * std::atan(L / a));
  const std::vector<double> fine = numbers(after(r.t.out, "NDIS 100 0 100 100 0.000001 12"));
  ASSERT_EQ(fine.size(), 2u);
  EXPECT_NEAR(fine[0], exact, 0.005 * exact);
  // With the default four halvings the estimate is coarse but finite.
  EXPECT_EQ(numbers(after(r.t.out, "NDIS 100 0 100 100")).size(), 2u);
  EXPECT_EQ(nonFinite(r), Lines());
}

// --- Resistances and levels ------------------------------------------------------

// A resistance line-sink at the base: the aquifer is dry at its control
// point and the linearised law has no transmissivity; its row is listed dry.
TEST(RobustValues, LineSinkResistanceLevelAtTheBaseIsListedDry) {
  for (const std::string level : {"0", "-5"}) {
    SCOPED_TRACE(level);
    const ConsoleRun r = run(kModel + Lines{"LINE", "RESI", "-75 -382 -68 -390 181 " + level + " 4.6", "RETU", "SOLV", "CHEC",
                                     "CONT", "RETU"});
    const std::string row = after(r.t.out, "NR    XCONTROL   YCONTROL  DPHI/RHO-DFI/C (FI-FIO)/C  LEAKAGE");
    EXPECT_EQ(row.substr(0, 39), "  1 -7.1500E+01 -3.8600E+02         DRY");
    EXPECT_EQ(numbers(row).size(), 4u);
    EXPECT_EQ(nonFinite(r), Lines());
  }
}

// Resistances divide the leakage: 0, -0 and negative ones are refused for
// every kind of area element, and nothing is stored.
TEST(RobustValues, AreaElementResistancesMustBePositive) {
  const std::string corners = "221.67 293.86 231.52 293.86 231.52 372.55 221.67 372.55 ";
  const Lines entries[] = {
      {"MRES", corners + "-0 21.6 30.5 32.5 17.6"}, {"MRES", corners + "0 21.6 30.5 32.5 17.6"},
      {"MRES", corners + "5 0 30.5 32.5 17.6"},     {"MRES", corners + "5 -2 30.5 32.5 17.6"},
      {"RESI", corners + "0 21.9"},                 {"RESI", corners + "-100 21.9"},
      {"LEAK", corners + "-0"},
  };
  for (const Lines& e : entries) {
    SCOPED_TRACE(e[1]);
    const ConsoleRun r = run(kModel + Lines{"AREL"} + e + Lines{"RETU", "SOLV"} + kArelCount);
    EXPECT_EQ(after(r.t.out, e[1]), "+++ILLEGAL OR MISSING PARAMETERS IN AREL+++");
    EXPECT_EQ(summaryCount(r.t.out, ARELSUMMARY), 0);
    EXPECT_EQ(nonFinite(r), Lines());
  }
  const ConsoleRun r = run(kModel + Lines{"AREL", "MRES", corners + "0.5 21.6 30.5 32.5 17.6", "RETU"} + kArelCount);
  EXPECT_EQ(summaryCount(r.t.out, ARELSUMMARY), 1);
}

// A multi-resistance varel takes its resistance from the aquitard data at
// every solve: without data at its point it is refused as a resistance
// varel without data is. Typed resistances of 0 or less are refused too.
TEST(RobustValues, VarelResistancesMustExistAndBePositive) {
  const Lines polygon = {"POLY", "INPU BIG", "600 -600", "600 600", "-600 600", "RETU"};
  const Lines noData = {"+++YOU MUST ENTER RESISTIVITIES FIRST FOR THIS ELEMENT; PLEASE",
                        "   ENTER THE MODULE AQUITARD FOR THAT PURPOSE+++"};
  ConsoleRun r = run(kModel + polygon + Lines{"ZYAR", "POLY BIG", "MRES", "432.282 12.6943", "RETU", "SOLV"});
  EXPECT_EQ(after(r.t.out, "432.282 12.6943"), noData[0]);
  EXPECT_EQ(count(r.t.out, noData[1]), 1);
  EXPECT_EQ(nonFinite(r), Lines());
  for (const std::string& line : {std::string("RESI"), std::string("LEAK")}) {
    for (const std::string& values : {std::string("0 20"), std::string("-5 20"), std::string("-0 0.3")}) {
      SCOPED_TRACE(line + " " + values);
      const std::string point = "100 100 " + values;
      r = run(kModel + polygon + Lines{"ZYAR", "POLY BIG", line, point, "RETU", "SOLV"});
      EXPECT_EQ(after(r.t.out, point), "+++ILLEGAL OR MISSING PARAMETERS IN VAREL+++");
      EXPECT_EQ(nonFinite(r), Lines());
    }
  }
}

// The far-field distance of the area elements must be positive (at 0 or
// below the far series is taken at its centre), the corner tolerance not
// negative (the general form is then taken at a corner).
TEST(RobustValues, AreaElementFarFieldAndCornerToleranceAreBounded) {
  const std::string refused = "+++ ILLEGAL OR MISSING PARAMETERS IN AREL +++";
  const ConsoleRun r = run(kModel + Lines{"AREL", "RARF -1", "RARF 0", "RART -0.1", "RART 0", "RARF 2", "LEAK",
                                   "0 0 20 0 20 10 0 10 100", "RETU", "SOLV", "CHEC", "CONT", "HEAD 0 0", "RETU"});
  for (const char* typed : {"RARF -1", "RARF 0", "RART -0.1"}) EXPECT_TRUE(contains(r.t.out, typed));
  EXPECT_EQ(count(r.t.out, refused), 3);
  EXPECT_EQ(numbers(after(r.t.out, "HEAD 0 0", 2)).size(), 3u);
  EXPECT_EQ(nonFinite(r), Lines());
}

// --- Numbers out of range ------------------------------------------------------

// A base or system base beyond 1e12 in magnitude is refused; the aquifer
// keeps its base and lists finite values.
TEST(RobustValues, BaseBeyondTheLargestElevationIsRefused) {
  struct Case {
    std::string typed;
    std::string refusal;
  };
  const Case cases[] = {
      {"BASE -1e308", "+++BASE OUT OF RANGE; VALUE IGNORED+++"},
      {"BASE 1.5E12", "+++BASE OUT OF RANGE; VALUE IGNORED+++"},
      {"SYSB -1e300", "+++SYSTEM BASE OUT OF RANGE; VALUE IGNORED+++"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const ConsoleRun r = run(Lines{"AQUI", "BASE -3", c.typed, "RETU", "CHEC", "LOWE 0 0", "BASE 0 0", "RETU"});
    EXPECT_EQ(after(r.t.out, c.typed), c.refusal);
    const std::vector<double> base = numbers(after(r.t.out, "BASE 0 0"));
    ASSERT_EQ(base.size(), 3u);
    EXPECT_EQ(base[2], -3.0);
    EXPECT_EQ(nonFinite(r), Lines());
  }
  const ConsoleRun r = run(Lines{"AQUI", "BASE -1e12", "RETU", "CHEC", "BASE 0 0", "RETU"});
  EXPECT_EQ(numbers(after(r.t.out, "BASE 0 0")).at(2), -1e12);
}

// A coordinate beyond 1e12 is an unreadable word wherever a point is read:
// the element is refused with its module's message and nothing is stored.
TEST(RobustValues, HugeCoordinatesAreRefused) {
  struct Case {
    const char* what;
    Lines lines;
    std::string typed;  // the line whose refusal follows it
    std::string refusal;
  };
  const Case cases[] = {
      {"line-sink", {"LINE", "HEAD", "-280 3.4e38 -317 3.4e38 14", "RETU"}, "-280 3.4e38 -317 3.4e38 14",
       "+++ILLEGAL OR MISSING PARAMETERS IN LINESINK+++"},
      {"well", {"WELL", "GIVE", "2e12 0 100 0.1", "RETU"}, "2e12 0 100 0.1",
       "+++ILLEGAL OR MISSING PARAMETERS IN WELL+++"},
      {"area element", {"AREL", "GIVE", "0 0 20 0 20 10 0 -1e20 0.001", "RETU"}, "0 0 20 0 20 10 0 -1e20 0.001",
       "+++ILLEGAL OR MISSING PARAMETERS IN AREL+++"},
      {"doublet", {"DOUB", "ELEM", "1e13 0", "RETU"}, "1e13 0", "+++illegal or missing parameters in dbinput+++"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ConsoleRun r = run(kModel + c.lines + Lines{"SOLV", "CHEC", "CONT", "HEAD 0 0", "RETU"});
    EXPECT_EQ(after(r.t.out, c.typed), c.refusal);
    for (const auto& none : kNoUnknowns) EXPECT_TRUE(contains(r.t.out, none));
    EXPECT_EQ(nonFinite(r), Lines());
  }
}

// --- Refused input leaves nothing half-stored ----------------------------------

// A corner line of the five-line form that is no point refuses the whole
// element, as the one-line form does; so does a bad position of a transient
// well, whose values stand on a second line.
TEST(RobustValues, BadLineOfAMultiLineEntryRefusesTheEntry) {
  ConsoleRun r = run(Lines{"AREL", "LEAK", "268.83 33.60", "abc 33.6", "279.53 78.97", "268.83 78.97", "17 0.3", "RETU"} +
              kArelCount);
  EXPECT_EQ(after(r.t.out, "17 0.3"), "+++ILLEGAL OR MISSING PARAMETERS IN AREL+++");
  EXPECT_EQ(summaryCount(r.t.out, ARELSUMMARY), 0);
  r = run(Lines{"AREL", "LEAK", "268.83 33.60", "279.53 33.6", "279.53 78.97", "268.83 78.97", "17 0.3", "RETU"} +
          kArelCount);
  EXPECT_EQ(summaryCount(r.t.out, ARELSUMMARY), 1);
  r = run(kModel + Lines{"WELL", "TWEL", "5 abc", "100 0.1 0", "RETU", "CHEC", "WELL", "SUMM", "RETU", "RETU"});
  EXPECT_EQ(after(r.t.out, "100 0.1 0"), "+++ILLEGAL OR MISSING PARAMETERS IN WELL+++");
  EXPECT_EQ(count(r.t.out, " TIME DEPENDENT                      :     1"), 0);
}

// A given varel whose second point was refused holds one point: it is
// dropped as an entry of one point is.
TEST(RobustValues, GivenVarelLeftWithOnePointIsDropped) {
  const ConsoleRun r = run(Lines{"POLY", "INPU SQ", "-100 -100", "100 -100", "100 100", "-100 100", "RETU", "VARE",
                          "POLY SQ", "GIVE", "50 7 3", "500 500 1", "RETU"});
  EXPECT_TRUE(contains(r.t.out, "+++ELEMENTS OF GIVEN STRENGTH MUST HAVE MORE THAN 1 CONTROL POINT"));
  EXPECT_EQ(count(r.t.out, "solving for given varel strengths;      2 equations"), 0);
}

}  // namespace robust_values_test
