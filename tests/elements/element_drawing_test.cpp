// The line-sinks and the superblock boxes on the drawing device: the strokes
// that reach the shell once a plot has begun, and the label records of the
// layout file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/elements/linesinks.h"
#include "engine/elements/superblocks.h"
#include "engine/output/draw.h"
#include "tests/elements/linesinks_fixture.h"

using namespace nuvek;

namespace element_drawing_test {

using ls_test::Lines;
using ls_test::LsTest;
using ls_test::operator+;

const Lines kAquifer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "LAYE 2", "PERM 10", "THIC 10", "BASE -20",
                        "RETU", "LAYE 1", "REFE", "1000 0 20", "1000 0 20", "RETU"};

class ElementDrawing : public LsTest {
 protected:
  // Begins a plot and drops what the beginning drew (a fresh console shell
  // records no drawing until asked to).
  void begin() {
    console_shell::state().recordDrawing = true;
    PLBEGIN();
    drawing();
  }
  static Lines drawing() {
    Lines d;
    d.swap(console_shell::state().drawing);
    return d;
  }
  // Only the strokes: moves, draws and markers.
  static Lines strokes(const Lines& d) {
    Lines s;
    for (const auto& l : d)
      if (l.rfind("move ", 0) == 0 || l.rfind("draw ", 0) == 0 || l.rfind("marker ", 0) == 0) s.push_back(l);
    return s;
  }
};

TEST_F(ElementDrawing, LineSinksOfALayerAreDrawnKindByKindInTheCurrentPen) {
  run(kAquifer + Lines{"LINE", "MRES", "5 6 7 8 5 10 17 18 2", "HEAD", "0 0 100 0 18", "GIVE", "1 2 3 4 0.5",
                       "RESI", "-1 -2 -3 -4 5 18 3", "LAYE 2", "GIVE", "50 50 60 60 1", "RETU"});
  begin();
  int layer = 1;
  LSDRAW(layer);
  const Lines d = drawing();
  // Given, head, resistance and multi-resistance, whatever the order of entry.
  EXPECT_EQ(strokes(d), (Lines{"move 1 2", "draw 3 4", "move 0 0", "draw 100 0", "move -1 -2", "draw -3 -4",
                               "move 5 6", "draw 7 8"}));
  // No pen is chosen here: every stroke goes with the colour of the pen the
  // plot began with.
  for (const auto& l : d) {
    if (l.rfind("pen ", 0) == 0) {
      EXPECT_EQ(l, "pen 8");
    }
  }
  layer = 2;
  LSDRAW(layer);
  EXPECT_EQ(strokes(drawing()), (Lines{"move 50 50", "draw 60 60"}));
  // Layers outside the table draw nothing.
  for (int L : {0, 3, 9, -1}) {
    LSDRAW(L);
    EXPECT_TRUE(drawing().empty()) << L;
  }
}

TEST_F(ElementDrawing, SuperblockBoxesDrawTheirGridAndCentresOnlyWhenAskedTo) {
  run(kAquifer);
  auto sb = [](const Lines& lines) {
    nuvek_test::freshConsole();
    nuvek_test::runCommand(SUPERBLOCK, lines);
  };
  sb({"BWIN 0 0 4 2", "XBOX 2", "SOLV"});
  ASSERT_EQ(SBNBOXES(), 2);
  begin();
  SBDRAW();
  EXPECT_TRUE(strokes(drawing()).empty());  // the draw flag is off

  sb({"DRAW ON"});
  ASSERT_TRUE(nv::isTrue(SBTABLE.DRAW));
  begin();
  SBDRAW();
  // Two boxes of width 2: the left edge and the line right of each column,
  // the bottom edge and the line above the row, a marker at each centre
  // (attribute 2: the '+' symbol).
  EXPECT_EQ(strokes(drawing()), (Lines{"move 0 0", "draw 0 2", "move 2 0", "draw 2 2", "move 4 0", "draw 4 2",
                                       "move 0 0", "draw 4 0", "move 0 2", "draw 4 2", "marker 1 1 +",
                                       "marker 3 1 +"}));
}

}  // namespace element_drawing_test
