// The round trip of a family against the headless driver: the model the
// shell sent to the engine, solved and listed in-process, against the same
// model typed as commands into nuvek_console. The engine's account of a
// model is the solve's report, the summaries of every family's table and
// the heads at a set of points, as CHEC lists them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/model/Point2d.h"
#include "tests/support/transcript.h"

namespace model_test {

using nuvek_test::Lines;
using nuvek_test::operator+;

// An aquifer of one layer with its reference point: the start of every
// round trip's model.
inline const Lines& BaseAquifer() {
  static const Lines lines = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU"};
  return lines;
}

// Further CHEC lines (a family's own values at points) go before the
// return.
inline Lines Account(const std::vector<aem::Point2d>& points, const Lines& checks = {}) {
  Lines lines = {"SOLV", "CHEC", "SUMM"};
  for (const aem::Point2d& p : points) {
    char text[80];
    std::snprintf(text, sizeof text, "HEAD %.6f %.6f", p.real(), p.imag());
    lines.push_back(text);
  }
  lines.insert(lines.end(), checks.begin(), checks.end());
  lines.push_back("RETU");
  return lines;
}

// The engine's lines from the echo of SOLV on, without bells and empty
// rows.
inline Lines FromSolve(const Lines& out) {
  Lines rows;
  for (const std::string& line : out) {
    std::string row;
    for (char c : line)
      if (c != '\a') row.push_back(c);
    if (!row.empty()) rows.push_back(row);
  }
  const auto at = std::find(rows.begin(), rows.end(), "SOLV");
  Lines tail(at, rows.end());
  if (!tail.empty() && tail.back() == "STOP") tail.pop_back();
  return tail;
}

// The in-process account (of the model the engine holds now) equals the
// driver's account of the typed model.
inline void ExpectSameAccount(const Lines& inProcess, const Lines& typedModel, const std::vector<aem::Point2d>& points,
                              const Lines& checks = {}) {
  const nuvek_test::Transcript t = nuvek_test::runConsole(typedModel + Account(points, checks));
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines shell = FromSolve(inProcess), driver = FromSolve(t.out);
  ASSERT_GT(shell.size(), points.size() + 3);
  EXPECT_EQ(nuvek_test::firstDifference(shell, driver), "");
}

}  // namespace model_test
