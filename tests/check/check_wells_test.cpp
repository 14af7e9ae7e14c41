// The well check: its banner and listings by range for every kind of well,
// the control-point residuals of a solved model, the summary, the range
// rules and their error lines, and LAYE, which moves the model's active
// layer and trims the range to the wells of the new layer; CHECK's SUMM
// and CONT over the wells and the reference points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/check/check_support.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using namespace check_test;

// Three confined layers, reference head 30 in each at (1000, 0). Layer 1:
// two given wells, three head wells, a multi-aquifer well over layers 1
// and 2 and a transient well; layer 2: one given well.
const Lines kWellModel = {"AQUI",      "PERM 10",           "THIC 10",      "BASE 0",           "LAYE 2",
                          "PERM 10",   "THIC 10",           "BASE -20",     "LAYE 3",           "PERM 20",
                          "THIC 5",    "BASE -40",          "RETU",         "LAYE 1",           "REFE",
                          "1000 0 30", "1000 0 30",         "1000 0 30",    "RETU",             "WELL",
                          "GIVE",      "100 0 50 0.3 [g1]", "200 0 60",     "HEAD",             "0 0 25 0.1 [h1]",
                          "0 300 26 0.2 [h2]", "300 300 27 0.2", "MULT 2",  "500 0 100 0.2 [m1]", "TWEL",
                          "-200 0 [t1]", "40 0.25 1",       "LAYE 2",       "GIVE",             "50 50 10",
                          "RETU",      "LAYE 1",            "SOLV"};



const std::string kRangeFirst = "+++YOU MUST SET THE RANGE FIRST+++";

const Lines kWellSummary = {"MAXIMUM NUMBER OF WELLS              :  1500",
                            "FACTOR FOR GIVEN DISCHARGE =   0.100000E+01",
                            " WELL SUMMARY - AQUIFER NR    1",
                            " TOTAL NUMBER OF WELLS               :     7",
                            " WITH GIVEN STRENGTH                 :     2",
                            " WITH HEAD SPECIFIED                 :     3",
                            " TIME DEPENDENT                      :     1",
                            " MULTI-AQUIFER                       :     1",
                            " WELL SUMMARY - AQUIFER NR    2",
                            " TOTAL NUMBER OF WELLS               :     1",
                            " WITH GIVEN STRENGTH                 :     1",
                            " WITH HEAD SPECIFIED                 :     0",
                            " TIME DEPENDENT                      :     0",
                            " MULTI-AQUIFER                       :     0"};

TEST(WellCheck, ListingsOfEveryKind) {
  const Lines script = kWellModel + Lines{"CHEC",      "WELL",         "SUMM",      "RANG HEAD 1 3", "INPU",
                                          "RANG MULT 1", "INPU",       "DISC",      "RANG TIME 1",   "INPU",
                                          "DISC",      "RANG GIVE 1 5", "INPU",     "DISC",          "RETU",
                                          "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines out = from(t, "CHEC");
  ASSERT_GE(out.size(), 12u);
  EXPECT_EQ(Lines(out.begin() + 10, out.begin() + 13), wellBanner(1));

  // A block for each layer with wells (the total is the sum of the kinds).
  EXPECT_EQ(segment(out, "SUMM"), kWellSummary);

  EXPECT_EQ(segment(out, "INPU", 0),
            (Lines{"LAYER NUMBER =    1",
                   " NR             XW            YW          HEAD        RADIUS      LABEL",
                   fmt::iw(1, 4) + E(0) + E(0) + E(25) + E(0.1) + " [h1]",
                   fmt::iw(2, 4) + E(0) + E(300) + E(26) + E(0.2) + " [h2]",
                   fmt::iw(3, 4) + E(300) + E(300) + E(27) + E(0.2)}));

  // The multi-aquifer well: its layers, position and label; its discharge
  // per layer adds up to the total, and the heads at the well agree.
  EXPECT_EQ(segment(out, "INPU", 1),
            (Lines{"MULTI-AQUIFER WELL IN LAYERS    1 THROUGH    2", "AT " + E(500) + E(0) + " OF RADIUS " + E(0.2),
                   "AND WITH LABEL " + fmt::nx(14) + "[m1]"}));
  const Lines multi = segment(out, "DISC", 0);
  ASSERT_EQ(multi.size(), 4u);
  EXPECT_EQ(multi[0], "LAYER NUMBER    1");
  EXPECT_EQ(multi[1], "NR,NR OF AQUIFERS,DISCHARGE " + fmt::iw(1, 4) + " " + fmt::iw(2, 3) + E(100) + "  [m1]");
  const auto l1 = numbers(multi[2], 21), l2 = numbers(multi[3], 21);
  ASSERT_EQ(l1.size(), 3u);
  ASSERT_EQ(l2.size(), 3u);
  EXPECT_EQ(l1[0], 1.0);
  EXPECT_EQ(l2[0], 2.0);
  EXPECT_NEAR(l1[1] + l2[1], 100.0, 2e-4);
  EXPECT_GT(l1[1], 0.0);
  EXPECT_GT(l2[1], 0.0);
  EXPECT_EQ(multi[2].substr(0, 21), "LAYER,DISCHARGE,HEAD ");

  // The transient well: discharge and start time as entered.
  EXPECT_EQ(segment(out, "INPU", 2),
            (Lines{"LAYER NUMBER =    1", " NR           XW          YW   DISCHARGE    START T     RADIUS      LABEL",
                   fmt::iw(1, 4) + fmt::pew(-200, 12, 4) + fmt::pew(0, 12, 4) + fmt::pew(40, 12, 4) +
                       fmt::pew(1, 11, 4) + fmt::pew(0.25, 11, 4) + " [t1]"}));
  EXPECT_EQ(segment(out, "DISC", 1),
            (Lines{"LAYER NUMBER    1", "NR,DISCHARGE " + fmt::iw(1, 4) + fmt::ew(40, 14, 6) + " [t1]"}));

  // The given wells: the range is cut to the two there are.
  EXPECT_EQ(segment(out, "RANG GIVE 1 5"), (Lines{"+++END ADDRESS OUT OF RANGE, THERE ARE      2 SUCH WELLS+++"}));
  EXPECT_EQ(segment(out, "INPU", 3), (Lines{"LAYER NUMBER =    1", fmt::iw(1, 4) + E(100) + E(0) + E(0.3) + " [g1]",
                                            fmt::iw(2, 4) + E(200) + E(0) + E(0.3)}));
  EXPECT_EQ(segment(out, "DISC", 2),
            (Lines{"LAYER NUMBER    1", "NR,DISCHARGE " + fmt::iw(1, 4) + fmt::ew(50, 14, 6) + " [g1]",
                   "NR,DISCHARGE " + fmt::iw(2, 4) + fmt::ew(60, 14, 6)}));
  EXPECT_EQ(Lines(out.end() - 3, out.end()), (Lines{"RETU", mainMenu(1), "STOP"}));
}

// The control points of the solved model: every head well meets its head
// and the multi-aquifer well has one head in both its layers. CHECK's CONT
// lists the reference points first and every layer, the third (without
// wells) with its heading only.
TEST(WellCheck, ControlResidualsOfASolvedModel) {
  const Lines script = kWellModel + Lines{"CHEC", "WELL", "RANG HEAD 2 3", "CONT", "RANG MULT 1", "CONT",
                                          "RANG GIVE 1", "CONT", "RETU", "CONT", "SUMM", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines out = from(t, "CHEC");

  // Head wells 2 and 3 of the range: table numbers 4 and 5.
  const Lines heads = segment(out, "CONT", 0);
  ASSERT_EQ(heads.size(), 5u);
  EXPECT_EQ(heads[0], "CONTROL: WELL - LAYER NUMBER    1");
  const double given[] = {26.0, 27.0};
  const std::string rows[] = {"WELL NR, CONTROL POINT,LABEL     " + fmt::iw(4, 3) + E(0.2) + E(300) + "  [h2]",
                              "WELL NR, CONTROL POINT,LABEL     " + fmt::iw(5, 3) + E(300.2) + E(300)};
  for (int w = 0; w < 2; ++w) {
    EXPECT_EQ(heads[1 + 2 * w], rows[w]);
    const std::string& line = heads[2 + 2 * w];
    EXPECT_EQ(line.substr(0, 33), "COMPUTED HEAD,SPECIFIED HEAD,|ER|");
    const auto v = numbers(line, 33);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0], given[w], 1e-4);
    EXPECT_EQ(v[1], given[w]);
    EXPECT_LT(v[2], 1e-4);
  }

  const Lines multi = segment(out, "CONT", 1);
  ASSERT_EQ(multi.size(), 7u);
  EXPECT_EQ(multi[0], "CONTROL: WELL - LAYER NUMBER    1");
  for (int m = 0; m < 2; ++m) {
    EXPECT_EQ(multi[1 + 3 * m],
              "LAYER,WELL NR,COORDINATES(X,Y) " + fmt::iw(1 + m, 3) + fmt::iw(6 + m, 5) + E(500.2) + E(0));
    EXPECT_EQ(multi[2 + 3 * m], "LABEL                          [m1]");
    EXPECT_EQ(multi[3 + 3 * m].substr(0, 31), "HEAD,HEADBOTTOM,ABS DIFF       ");
    const auto v = numbers(multi[3 + 3 * m], 31);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0], v[1], 1e-4);
    EXPECT_LT(v[2], 1e-4);
  }

  // CONT wants a kind with control points.
  EXPECT_EQ(segment(out, "CONT", 2), (Lines{"+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++"}));

  const Lines all = segment(out, "CONT", 3);
  ASSERT_GE(all.size(), 6u);
  EXPECT_EQ(Lines(all.begin(), all.begin() + 5),
            (Lines{"REFERENCE CONTROL:", "LAYER       X           Y         CALC.HEAD    MEAS.HEAD",
                   fmt::iw(1, 4) + fmt::nx(2) + E(1000) + E(0) + E(30) + E(30),
                   fmt::iw(2, 4) + fmt::nx(2) + E(1000) + E(0) + E(30) + E(30),
                   fmt::iw(3, 4) + fmt::nx(2) + E(1000) + E(0) + E(30) + E(30)}));
  // Layer 1: three head wells (2 lines each), the multi-aquifer well (3 lines
  // per layer); layers 2 and 3: the heading only.
  const Lines wells(all.begin() + 5, all.end());
  ASSERT_EQ(wells.size(), 1u + 6u + 6u + 2u);
  EXPECT_EQ(wells[0], "CONTROL: WELL - LAYER NUMBER    1");
  EXPECT_EQ(wells[1], "WELL NR, CONTROL POINT,LABEL     " + fmt::iw(3, 3) + E(0.1) + E(0) + "  [h1]");
  EXPECT_EQ(wells[13], "CONTROL: WELL - LAYER NUMBER    2");
  EXPECT_EQ(wells[14], "CONTROL: WELL - LAYER NUMBER    3");

  // CHECK's SUMM: the given flow of the three layers, the wells, the
  // line-sinks' maximum (a model without line-sinks lists no layer), the
  // area elements' total and maximum, the double-roots and the doublets,
  // between the two aquitard summaries; the families not built yet add
  // nothing.
  Lines summary = emptyAquitardSummary();
  summary.insert(summary.end(), {"GIVEN SUMMARY", "UNIFORM FLOW ADDED IN AQUIFER     1      :  NO",
                   "UNIFORM FLOW ADDED IN AQUIFER     2      :  NO", "UNIFORM FLOW ADDED IN AQUIFER     3      :  NO",
                   "RAINFALL ADDED                           :  NO", "TOTAL NUMBER OF CIRCULAR PONDS           :   0",
                   "MAXIMUM NUMBER OF CIRCULAR PONDS         :  20"});
  summary.insert(summary.end(), kWellSummary.begin(), kWellSummary.end());
  summary.push_back("MAXIMUM NUMBER OF LINE-SINKS         :  1500");
  summary.insert(summary.end(), kArelSummary.begin(), kArelSummary.end());
  // The double-roots' maximum alone (there are none), and the doublets of
  // every layer.
  summary.insert(summary.end(), {"MAXIMUM NUMBER OF DOUBLE-ROOT ELEMENTS:  10", "DOUBLET SUMMARY:",
                                 "TOTAL NUMBER OF ELEMENTS :      0", "NUMBER OF ELEMENTS IN LAYER    1 EQUALS      0",
                                 "NUMBER OF ELEMENTS IN LAYER    2 EQUALS      0",
                                 "NUMBER OF ELEMENTS IN LAYER    3 EQUALS      0",
                                 "TOTAL NUMBER OF CURVILINEAR ELEMENT STRINGS   :   0"});
  summary.insert(summary.end(), kBesselSummary.begin(), kBesselSummary.end());
  const Lines aquitards = emptyAquitardSummary();
  summary.insert(summary.end(), aquitards.begin(), aquitards.end());
  summary.insert(summary.end(), kVarelSummary.begin(), kVarelSummary.end());
  EXPECT_EQ(segment(out, "SUMM"), summary);
}

TEST(WellCheck, RangeRulesAndErrorLines) {
  const Lines script = kWellModel + Lines{"CHEC",        "WELL",       "INPU",       "DISC",        "RANG HEAD 2 5",
                                          "INPU",        "RANG HEAD 5", "RANG GIVE 0", "INPU",        "RANG FOO 1",
                                          "RANG HEAD",   "RANG HEAD x", "LAYE x",     "BOGUS",       "CONT",
                                          "HELP",        "PAGE",       "LAYO",       "any line",    "RETU",
                                          "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines b = wellBanner(1);
  const std::string params = "+++ILLEGAL OR MISSING PARAMETERS IN WELL-CHECK+++";
  const std::string command = "+++ILLEGAL COMMAND IN WELL-CHECK+++";
  Expect e;
  e << "WELL" << b;
  // Without a range INPU and DISC list nothing; the next pass says why.
  e << "INPU" << kRangeFirst << b << "DISC" << kRangeFirst << b;
  e << "RANG HEAD 2 5" << "+++END ADDRESS OUT OF RANGE, THERE ARE      3 SUCH WELLS+++" << b;
  e << "INPU"
    << "LAYER NUMBER =    1"
    << " NR             XW            YW          HEAD        RADIUS      LABEL"
    << fmt::iw(2, 4) + E(0) + E(300) + E(26) + E(0.2) + " [h2]" << fmt::iw(3, 4) + E(300) + E(300) + E(27) + E(0.2)
    << b;
  // A start beyond the wells: the START line only.
  e << "RANG HEAD 5" << "+++START ADDRESS OUT OF RANGE, THERE ARE      3 SUCH WELLS+++" << b;
  // Start 0 becomes 1 with the end 0: an empty range.
  e << "RANG GIVE 0" << b << "INPU" << "LAYER NUMBER =    1" << b;
  e << "RANG FOO 1" << command << b << "RANG HEAD" << params << b << "RANG HEAD x" << command << b;
  e << "LAYE x" << command << b << "BOGUS" << command << b;
  e << "CONT" << "+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++" << b;
  e << "HELP" << helpLines("ZyWlChck.hlp") << b << "PAGE" << b;
  // LAYO draws and waits for a line.
  e << "LAYO" << "any line" << b;
  e << "RETU" << checkBanner(1) << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(from(t, "WELL", 1), e.lines);
}

// LAYE makes the layer the model's active layer and trims the range of
// every kind, the multi-aquifer wells too, to the wells there; a layer
// beyond the model's layers is added only when the user says so.
TEST(WellCheck, LayerMovesTheActiveLayerAndTrimsTheRange) {
  const Lines script = kWellModel + Lines{"CHEC", "WELL", "RANG MULT 1", "LAYE 2", "INPU", "LAYE 1", "RANG HEAD 2 3",
                                          "LAYE 2", "DISC", "RANG GIVE 1", "LAYE 4", "NO", "INPU", "RETU", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "WELL" << wellBanner(1) << "RANG MULT 1" << wellBanner(1) << "LAYE 2" << wellBanner(2);
  e << "INPU" << kRangeFirst << wellBanner(2) << "LAYE 1" << wellBanner(1);
  e << "RANG HEAD 2 3" << wellBanner(1) << "LAYE 2" << wellBanner(2) << "DISC" << kRangeFirst << wellBanner(2);
  e << "RANG GIVE 1" << wellBanner(2);
  e << "LAYE 4" << "YOU ARE ATTEMPTING TO ADD A NEW LAYER (NUMBER  4) TO THE MODEL..."
    << "ARE YOU SURE? PLEASE ANSWER YES OR NO" << "NO" << "NO ACTION TAKEN"
    << "LAYER CHANGE CANCELLED, ACTIVE AQUIFER RESTORED TO LAYER  2" << wellBanner(2);
  e << "INPU" << "LAYER NUMBER =    2" << fmt::iw(1, 4) + E(50) + E(50) + E(0.3) << wellBanner(2);
  // CHECK keeps its own layer; the main menu shows the new active layer.
  e << "RETU" << checkBanner(1) << "RETU" << mainMenu(2) << "STOP";
  EXPECT_EQ(from(t, "WELL", 1), e.lines);
}

// A multi-aquifer well whose top layer is 2: its listing names the layers it
// spans, 2 through 3 (not its number of layers), its sections add up to its
// total, and the heads of its layers agree at the well. A layer number below
// 1 is refused and one above the deepest possible layer ends at layer 6: the
// loop never lists a layer the tables do not hold, and the range, which has
// no wells there, is cleared.
TEST(WellCheck, AMultiAquiferWellBelowTheTopLayerAndLayerNumbersOutOfBounds) {
  const Lines script = kWellModel + Lines{"WELL", "LAYE 2", "MULT 2", "700 0 50 0.2 [m2]", "RETU", "LAYE 1",
                                          "SOLV", "CHEC", "WELL", "LAYE 2", "RANG MULT 1", "INPU", "DISC",
                                          "LAYE 0", "LAYE 9", "YES", "INPU", "RETU", "CONT", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines out = from(t, "CHEC");
  EXPECT_EQ(segment(out, "INPU", 0),
            (Lines{"MULTI-AQUIFER WELL IN LAYERS    2 THROUGH    3", "AT " + E(700) + E(0) + " OF RADIUS " + E(0.2),
                   "AND WITH LABEL " + fmt::nx(14) + "[m2]"}));
  const Lines multi = segment(out, "DISC");
  ASSERT_EQ(multi.size(), 4u);
  EXPECT_EQ(multi[0], "LAYER NUMBER    2");
  EXPECT_EQ(multi[1], "NR,NR OF AQUIFERS,DISCHARGE " + fmt::iw(1, 4) + " " + fmt::iw(2, 3) + E(50) + "  [m2]");
  const auto l2 = numbers(multi[2], 21), l3 = numbers(multi[3], 21);
  ASSERT_EQ(l2.size(), 3u);
  ASSERT_EQ(l3.size(), 3u);
  EXPECT_EQ(l2[0], 2.0);
  EXPECT_EQ(l3[0], 3.0);
  EXPECT_NEAR(l2[1] + l3[1], 50.0, 1e-4);
  // The heads printed are those at the well's centre (inside its screen the
  // well adds nothing): equal transmissivities of 100 in both layers.
  EXPECT_NEAR(l2[2], l3[2], 2e-4);

  // The banner after each LAYE shows the loop layer: 2 kept after LAYE 0,
  // 6 after LAYE 9.
  auto bannerAfter = [&](const std::string& command) {
    const Lines l = segment(out, command);
    auto next = std::find(out.begin(), out.end(), command);
    next += static_cast<long>(l.size()) + 1;
    return next < out.end() ? *next : std::string("<none>");
  };
  EXPECT_EQ(bannerAfter("LAYE 0"), wellBanner(2)[0]);
  EXPECT_EQ(bannerAfter("LAYE 9"), wellBanner(6)[0]);
  EXPECT_EQ(segment(out, "INPU", 1), Lines{kRangeFirst});
  // CHECK's CONT lists the model's layers, at most six.
  const Lines control = segment(out, "CONT");
  EXPECT_EQ(std::count_if(control.begin(), control.end(),
                          [](const std::string& l) { return l.rfind("CONTROL: WELL - LAYER NUMBER", 0) == 0; }),
            6);
  EXPECT_EQ(control.back(), "CONTROL: WELL - LAYER NUMBER    6");
}

// A range kept from a visit in another layer is listed only as far as the
// wells of the layer go.
TEST(WellCheck, AKeptRangeReadsNoPositionBeyondTheLayersWells) {
  const Lines script = kWellModel + Lines{"CHEC", "WELL", "RANG GIVE 1 2", "RETU", "RETU", "LAYE 2", "CHEC", "WELL",
                                          "INPU", "DISC", "RETU", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines out = from(t, "WELL", 2);
  EXPECT_EQ(segment(out, "INPU"), (Lines{"LAYER NUMBER =    2", fmt::iw(1, 4) + E(50) + E(50) + E(0.3)}));
  EXPECT_EQ(segment(out, "DISC"), (Lines{"LAYER NUMBER    2", "NR,DISCHARGE " + fmt::iw(1, 4) + fmt::ew(10, 14, 6)}));
}

TEST(WellCheck, ModelWithoutWells) {
  const Lines script = layerOne("1000 0 20") + Lines{"CHEC", "WELL", "SUMM", "RANG HEAD 1", "CONT", "LAYO", "RETU",
                                                      "CONT", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "WELL" << wellBanner(1) << "SUMM" << "MAXIMUM NUMBER OF WELLS              :  1500"
    << "FACTOR FOR GIVEN DISCHARGE =   0.100000E+01" << wellBanner(1);
  e << "RANG HEAD 1" << "+++START ADDRESS OUT OF RANGE, THERE ARE      0 SUCH WELLS+++" << wellBanner(1);
  // Nothing to control; LAYO without wells only starts a new drawing.
  e << "CONT" << wellBanner(1) << "LAYO" << wellBanner(1) << "RETU" << checkBanner(1);
  // CHECK's CONT: the reference row of the one layer, computed before any
  // solution, and no well lines.
  const Lines out = from(t, "WELL");
  ASSERT_GE(out.size(), e.lines.size() + 5);
  EXPECT_EQ(Lines(out.begin(), out.begin() + static_cast<long>(e.lines.size())), e.lines);
  const size_t k = e.lines.size();
  EXPECT_EQ(out[k], "CONT");
  EXPECT_EQ(out[k + 1], "REFERENCE CONTROL:");
  const auto v = numbers(out[k + 3]);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 1000.0);
  EXPECT_EQ(v[2], 0.0);
  EXPECT_EQ(v[4], 20.0);
  // Computed without a solution: the warning follows.
  EXPECT_EQ(out[k + 4], "WARNING:  THE SOLUTION IS OUT OF DATE; THESE RESULTS USE THE LAST STRENGTHS");
  EXPECT_TRUE(isBanner(out[k + 5]));
}

}  // namespace
