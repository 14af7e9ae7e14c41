// Long work stays responsive: while the engine solves a model of a thousand
// head wells it yields once per equation row, and each yield draws a frame
// with the "Calculating..." box up.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/gui/shell_fixture.h"

namespace {

using gui_test::ShellTest;

std::size_t Dots(const std::vector<std::string>& lines) {
  std::size_t n = 0;
  for (const std::string& l : lines) n += static_cast<std::size_t>(std::count(l.begin(), l.end(), '.'));
  return n;
}

class LongWorkTest : public ShellTest {};

TEST_F(LongWorkTest, ASolveOfAThousandWellsDrawsAFrameForEveryRow) {
  constexpr int kWells = 1000;
  {
    std::ofstream f(dir_.path() + "/wells.dat");
    f << "aqui\nperm 10\nthic 20\nbase 0\nretu\nrefe\n5000 0 30\nretu\nwell\nhead\n";
    for (int i = 0; i < kWells; ++i) f << (i % 40) * 10 << ' ' << (i / 40) * 10 << ' ' << 25 + (i % 7) * 0.1 << " 0.2\n";
    f << "retu\n";
  }
  Start();
  Type("switch wells.dat");
  int frames = 0, withoutBox = 0;
  std::size_t maxTicksBetweenFrames = 0, lastDots = Dots(console_->Lines());
  view_->SetHeadlessFrame([&] {
    ++frames;
    if (!view_->IsProcessDialogShown() || view_->Messages().empty() ||
        view_->Messages().front() != "        Calculating...        ")
      ++withoutBox;
    // Each progress tick prints one dot after its yield: the dots printed
    // since the last frame are the rows solved without a frame between.
    const std::size_t dots = Dots(console_->Lines());
    maxTicksBetweenFrames = std::max(maxTicksBetweenFrames, dots - lastDots);
    lastDots = dots;
  });
  const std::size_t before = console_->Lines().size();
  Type("solv");
  EXPECT_GE(frames, kWells + 1);
  EXPECT_EQ(withoutBox, 0);
  EXPECT_LE(maxTicksBetweenFrames, 1u);
  // The solve ran to its end, and the box went with it.
  bool solved = false;
  for (std::size_t i = before; i < console_->Lines().size(); ++i)
    solved = solved || console_->Lines()[i].find("SOLVING   1001 EQUATIONS") != std::string::npos;
  EXPECT_TRUE(solved);
  EXPECT_FALSE(view_->IsProcessDialogShown());
}

}  // namespace
