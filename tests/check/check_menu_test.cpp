// The CHECK menu through the headless console: its banner, the point
// queries of a solved model against the closed form of uniform flow, the
// headings of repeated queries, the numerical derivative with its kept
// step, the layer and face settings, help, the project lines and the error
// lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/check/check_support.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace check_menu_test {

using namespace check_test;

// One confined layer k = 10, H = 10, base 0, reference head 20 at the origin
// and a uniform flow Q0 = 1 along +x: Omega = -Q0 z + C, C = k H (20 - 5).
// So Phi = 1500 - x, Psi = -y and the head is Phi / (k H) + H / 2.
const Lines kUniformModel = layerOne("0 0 20") + Lines{"GIVE", "UNIF 1 0", "RETU", "SOLV"};
double phi(double x) { return 1500.0 - x; }
double headAt(double x) { return phi(x) / 100.0 + 5.0; }

const std::string kOmegaHeading = "LAYER        X" + fmt::nx(12) + "Y" + fmt::nx(11) + "POT" + fmt::nx(10) + "PSI";
const std::string kHeadMeasHeading = kHeadHeading + fmt::nx(6) + "MEAS.HEAD" + fmt::nx(6) + "DIFF.";

std::string omegaRow(double x, double y) { return fmt::iw(1, 4) + E(x) + E(y) + E(phi(x)) + E(-y); }
std::string headRow(double x, double y) { return fmt::iw(1, 3) + E(x) + E(y) + E(headAt(x)); }

Lines discharge(double x, double y) {
  return {"LAYER, X , Y      " + fmt::iw(1, 3) + E(x) + E(y), "QX       , QY        " + E(1.0) + E(0.0)};
}
Lines dischargeWithApprox(double x, double y, double delta) {
  Lines l = discharge(x, y);
  l.push_back("QX APPROX, QY APPROX " + E(1.0) + E(0.0) + " DELTA " + E(delta));
  return l;
}

TEST(CheckMenu, PointQueriesOfUniformFlowAndTheirHeadings) {
  const Lines script = kUniformModel + Lines{"CHEC",        "OMEG 10 5",     "OMEG 20 5",     "HEAD 10 5",
                                             "OMEG 10 5",   "HEAD 10 5",     "HEAD 30 -5 18", "DISC 10 5",
                                             "DISC 10 5 1", "DISC 20 5",     "DISC 10 5 0",   "DISC 10 5",
                                             "NDIS 0 -5 0 5", "PERM 10 5",   "BASE 10 5",     "THIC 10 5",
                                             "LOWE 10 5",   "LEAK 10 5",     "LEAK 10 5 0.5", "TIM",
                                             "TSTE",        "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines b = checkBanner(1);
  Expect e;
  e << "CHEC" << b;
  e << "OMEG 10 5" << kOmegaHeading << omegaRow(10, 5) << b;
  e << "OMEG 20 5" << omegaRow(20, 5) << b;
  e << "HEAD 10 5" << kHeadHeading << headRow(10, 5) << b;
  e << "OMEG 10 5" << kOmegaHeading << omegaRow(10, 5) << b;
  e << "HEAD 10 5" << kHeadHeading << headRow(10, 5) << b;
  // A measured head on a repeated HEAD: no new heading, the five-column row.
  e << "HEAD 30 -5 18" << headRow(30, -5) + E(18.0) + E(headAt(30) - 18.0) << b;
  e << "DISC 10 5" << discharge(10, 5) << b;
  e << "DISC 10 5 1" << dischargeWithApprox(10, 5, 1.0) << b;
  e << "DISC 20 5" << dischargeWithApprox(20, 5, 1.0) << b;
  e << "DISC 10 5 0" << "DELTA MUST BE UNEQUAL TO ZERO FOR COMPUTING NUMERICAL DERIVATIVE" << b;
  e << "DISC 10 5" << dischargeWithApprox(10, 5, 1.0) << b;
  // Across the line from (0,-5) to (0,5), from its right (+x) to its left
  // side: -Q0 times the length.
  e << "NDIS 0 -5 0 5" << "FLUX= " + E(-10.0) + " RELATIVE ERROR (IN %) = " + E(0.0)
    << "LINE FROM " + E(0.0) + E(-5.0) + " TO " + E(0.0) + E(5.0) << b;
  e << "PERM 10 5" << "X,Y,HYDR.COND. " + E(10) + E(5) + E(10) << b;
  e << "BASE 10 5" << "X,Y,BASE ELEV. " + E(10) + E(5) + E(0) << b;
  e << "THIC 10 5" << "X,Y,THICKNESS  " + E(10) + E(5) + E(10) << b;
  e << "LOWE 10 5" << fmt::iw(1, 3) + E(10) + E(5) + E(0) << b;
  e << "LEAK 10 5"
    << "LAYER Top       X           Y         LEAKAGE" << fmt::iw(1, 3) + fmt::nx(6) + E(10) + E(5) + E(0) << b;
  e << "LEAK 10 5 0.5" << fmt::iw(1, 3) + fmt::nx(6) + E(10) + E(5) + E(0) + E(0.5) + E(-0.5) << b;
  e << "TIM" << "CURRENT TIME IS " + D(0.0) << b;
  e << "TSTE" << "TIME STEP IS    " + fmt::iw(0, 8) << b;
  e << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(from(t, "CHEC"), e.lines);
}

// NDIS resets EPS and NMAX at every use: the second NDIS without them lists
// what the first did, although the one between asked for one round.
TEST(CheckMenu, FlowAcrossALineUsesItsDefaultsEachTime) {
  // A well extracting 100 at the origin: 100 / 4 of it flows in across the
  // side x = 10, |y| <= 10 of the square around it, from the line's right
  // (outside) to its left.
  const Lines script = layerOne("1000 0 20") + Lines{"WELL", "GIVE", "0 0 100", "RETU", "SOLV", "CHEC",
                                                      "NDIS 10 -10 10 10", "NDIS 10 -10 10 10 0.01 1",
                                                      "NDIS 10 -10 10 10", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines out = from(t, "CHEC");
  std::vector<std::vector<double>> rows;
  for (size_t i = 0; i < out.size(); ++i)
    if (out[i].rfind("FLUX= ", 0) == 0) rows.push_back(numbers(out[i].substr(6, 13) + " " + out[i].substr(44)));
  ASSERT_EQ(rows.size(), 3u);
  // Default accuracy: the flow of the side to within 0.01 relative; the
  // change is printed in per cent.
  EXPECT_NEAR(rows[0][0], 25.0, 0.25);
  EXPECT_LT(rows[0][1], 1.0);
  // One refinement is coarser; the default run after it is the first again.
  EXPECT_NE(rows[1][0], rows[0][0]);
  EXPECT_EQ(rows[2], rows[0]);
}

TEST(CheckMenu, LayerAndFaceSettingsChangeNothingOfTheModel) {
  const Lines script = kUniformModel + Lines{"CHEC", "LAYE 0", "LAYE 7", "LAYE 3", "BOTT", "SUMM", "RETU", "CHEC",
                                             "LEAK 10 5", "TOP", "LEAK 10 5", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "CHEC" << checkBanner(1);
  e << "LAYE 0" << "+++layer number must be greater than 1; it is set to 1now+++" << checkBanner(1);
  e << "LAYE 7" << "+++layer number must be less than   7; it is set to   6 now+++" << checkBanner(6);
  // Layer 3 of a one-layer model is accepted as the check layer, and the
  // model keeps its one layer: the given summary lists layer 1 only.
  e << "LAYE 3" << checkBanner(3);
  e << "BOTT" << checkBanner(3, "Bot");
  e << "SUMM" << emptyAquitardSummary()
    << Lines{"GIVEN SUMMARY", "UNIFORM FLOW ADDED IN AQUIFER     1      : YES",
             "RAINFALL ADDED                           :  NO", "TOTAL NUMBER OF CIRCULAR PONDS           :   0",
             "MAXIMUM NUMBER OF CIRCULAR PONDS         :  20", "MAXIMUM NUMBER OF WELLS              :  1500",
             "FACTOR FOR GIVEN DISCHARGE =   0.100000E+01", "MAXIMUM NUMBER OF LINE-SINKS         :  1500"}
    << kArelSummary
    << Lines{"MAXIMUM NUMBER OF DOUBLE-ROOT ELEMENTS:  10", "DOUBLET SUMMARY:", "TOTAL NUMBER OF ELEMENTS :      0",
             "NUMBER OF ELEMENTS IN LAYER    1 EQUALS      0", "TOTAL NUMBER OF CURVILINEAR ELEMENT STRINGS   :   0"}
    << kBesselSummary << emptyAquitardSummary() << kVarelSummary << checkBanner(3, "Bot");
  // The active layer stayed 1; the face is kept from one visit to the next.
  e << "RETU" << mainMenu(1) << "CHEC" << checkBanner(1, "Bot");
  e << "LEAK 10 5"
    << "LAYER Bot       X           Y         LEAKAGE" << fmt::iw(1, 3) + fmt::nx(6) + E(10) + E(5) + E(0)
    << checkBanner(1, "Bot");
  e << "TOP" << checkBanner(1);
  e << "LEAK 10 5"
    << "LAYER Top       X           Y         LEAKAGE" << fmt::iw(1, 3) + fmt::nx(6) + E(10) + E(5) + E(0)
    << checkBanner(1);
  e << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(from(t, "CHEC"), e.lines);
}

TEST(CheckMenu, RefusedLinesHelpAndBlankLines) {
  const Lines script = {"CHEC", "FOO", "HEAD 1", "HEAD a 2", "OMEG 1 x", "LAYE", "LAYE 2.5", "NDIS 1 2 3",
                        "", "* a comment", "HELP", "RET"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines b = checkBanner(1);
  const std::string command = "+++ILLEGAL COMMAND IN CHECK+++";
  const std::string params = "+++ILLEGAL OR MISSING PARAMETERS IN CHECK+++";
  Expect e;
  e << "CHEC" << b << "FOO" << command << b << "HEAD 1" << params << b << "HEAD a 2" << command << b << "OMEG 1 x"
    << command << b << "LAYE" << params << b << "LAYE 2.5" << command << b << "NDIS 1 2 3" << params << b;
  // A blank line and a comment only redraw the banner.
  e << " " << b << "* a comment" << b;
  e << "HELP" << helpLines("ZyMnChck.hlp") << b << "RET" << mainMenu(1) << "STOP";
  EXPECT_EQ(from(t, "CHEC"), e.lines);
}

// The queries that compute with the values held even when a word is
// missing: LOWE at (0, 0), then the error line.
TEST(CheckMenu, LowerBoundaryComputesWithTheValuesHeld) {
  const Lines script = kUniformModel + Lines{"CHEC", "LOWE", "TIM 1", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "CHEC" << checkBanner(1) << "LOWE" << fmt::iw(1, 3) + E(0) + E(0) + E(0)
    << "+++ILLEGAL OR MISSING PARAMETERS IN CHECK+++" << checkBanner(1);
  e << "TIM 1" << "CURRENT TIME IS " + D(0.0) << checkBanner(1) << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(from(t, "CHEC"), e.lines);
}

// The queries of the aquitard and density data: with none entered the
// resistivities are 0, and the listings keep their layouts.
TEST(CheckMenu, AquitardAndDensityQueries) {
  const Lines script = kUniformModel + Lines{"CHEC",          "BOTT",          "RRES 10 5",      "RRES 10 5 3",
                                             "LRES 10 5 2",   "MRES 10 5",     "FWHE 10 5 1",    "FWHE 10 5 1 19",
                                             "DENS 1 2 3",    "SDIS 1 2 3",    "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines out = from(t, "CHEC");
  // Line k after the command's echo.
  auto at = [&](const std::string& command, size_t k) {
    const size_t i = static_cast<size_t>(std::find(out.begin(), out.end(), command) - out.begin()) + 1 + k;
    return i < out.size() ? out[i] : std::string();
  };
  const std::string row = fmt::iw(1, 3) + fmt::nx(6) + E(10) + E(5) + E(0);
  EXPECT_EQ(at("RRES 10 5", 0), "LAYER Bot       X           Y        RESISTIVITY");
  EXPECT_EQ(at("RRES 10 5", 1), row);
  // Repeated: no heading, measured minus computed.
  EXPECT_EQ(at("RRES 10 5 3", 0), row + E(3) + E(3));
  EXPECT_EQ(at("LRES 10 5 2", 0), "LAYER Bot       X           Y        RESISTIVITY   SPECIFIED    DIFF");
  EXPECT_EQ(at("LRES 10 5 2", 1), row + E(2) + E(2));
  // The boundary of the bottom face of layer 1 is 2.
  EXPECT_EQ(at("MRES 10 5", 0), "LAYER,BOUNDARY,X,Y " + fmt::iw(1, 6) + fmt::iw(2, 6) + fmt::nx(2) + D(10) + D(5));
  EXPECT_EQ(at("MRES 10 5", 1), "MULTI-RESISTANCE   " + fmt::nx(14) + D(0));
  // Without density data the head at any elevation is the head.
  EXPECT_EQ(at("FWHE 10 5 1", 0), "layer,x,y,z " + fmt::iw(1, 6) + D(10) + D(5) + D(1));
  EXPECT_EQ(at("FWHE 10 5 1", 1), "head " + D(headAt(10)));
  EXPECT_EQ(at("FWHE 10 5 1 19", 1), "head,meas.head,diff " + D(headAt(10)) + D(19) + D(19 - headAt(10)));
  EXPECT_EQ(at("DENS 1 2 3", 0), "density at (x,y,z)  " + D(1) + D(2) + D(3));
  EXPECT_EQ(at("DENS 1 2 3", 1).substr(0, 20), "is                  ");
  EXPECT_EQ(at("SDIS 1 2 3", 0), "LAYER, X ,Y ,Z      : " + fmt::iw(1, 4) + fmt::nx(2) + D(1) + D(2) + D(3));
  EXPECT_EQ(at("SDIS 1 2 3", 1).substr(0, 28), "       qx,qy,qz     : " + fmt::nx(6));
  EXPECT_EQ(numbers(at("SDIS 1 2 3", 1), 28).size(), 3u);
}

TEST(CheckMenu, ProjectLinesAtEntryUnlessUnnamed) {
  const auto t = nuvek_test::runConsole({"TITL", "my project", "CHEC", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "CHEC" << " " << " " << "Project: my project" << " " << " " << checkBanner(1) << "RETU" << mainMenu(1)
    << "STOP";
  EXPECT_EQ(from(t, "CHEC"), e.lines);
}

}  // namespace check_menu_test
