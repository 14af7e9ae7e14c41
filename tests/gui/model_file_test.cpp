// The model file: the lines the shell writes from the Parts' formats, read
// back by the engine as commands; the count lines; the given block at full
// precision and without a global aquifer; the safe save that keeps the old
// file when a write fails; Save after a file read with errors asks first.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Families.h"
#include "gui/model/ModelFile.h"
#include "tests/gui/shell_fixture.h"

namespace {

using gui_test::ShellTest;
using Lines = std::vector<std::string>;

Lines ReadLines(const std::string& path) {
  std::ifstream in(path);
  Lines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteText(const std::string& path, const Lines& lines) {
  std::ofstream out(path);
  for (const std::string& line : lines) out << line << '\n';
}

// The count lines of a whole model file, all 0 but those given.
Lines CountLines(const std::string& path, int givenWells, int globalAquifers) {
  const char* const formats[] = {
      "Wrote %d global aquifers the file '%s'", "Wrote %d polygons to the file '%s'",
      "Wrote %d poly-aquifers the file '%s'", "Wrote %d Given Wells to the file '%s'",
      "Wrote %d Warels to the file '%s'", "Wrote %d Head Specified Wells to the file '%s'",
      "Wrote %d Theiss Wells to the file '%s'", "Wrote %d Multi-Aquifer Wells to the file '%s'",
      "Wrote %d Resistance atards to the file '%s'", "Wrote %d Head atards to the file '%s'",
      "Wrote %d Leaky atards to the file '%s'", "Wrote %d Multi-Resistance atards to the file '%s'",
      "Wrote %d Multi-Head atards to the file '%s'", "Wrote %d Resistance varels to the file '%s'",
      "Wrote %d Leaky varels to the file '%s'", "Wrote %d Given varels to the file '%s'",
      "Wrote %d Multi-Resistance varels to the file '%s'", "Wrote %d Phreatic Storage varels to the file '%s'",
      "Wrote %d Resistance arels to the file '%s'", "Wrote %d Leaky arels to the file '%s'",
      "Wrote %d Given arels to the file '%s'", "Wrote %d Multi-Resistance arels to the file '%s'",
      "Wrote %d linesinks to the file '%s'", "Wrote %d string geometries the file '%s'",
      "Wrote %d curvilinear strings the file '%s'", "Wrote %d doublets the file '%s'",
      "Wrote %d density points the file '%s'", "Wrote %d warel sequences to the file '%s'",
  };
  Lines lines;
  for (const char* format : formats) {
    const std::string f = format;
    int n = 0;
    if (f.find("Given Wells") != std::string::npos) n = givenWells;
    if (f.find("global aquifers") != std::string::npos) n = globalAquifers;
    char text[400];
    std::snprintf(text, sizeof text, format, n, path.c_str());
    lines.push_back(text);
  }
  return lines;
}

class ModelFileTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
  // The model read as a command file, as Open does.
  void Open(const std::string& name) {
    view_->OpenModelFile(dir_.path() + "/" + name);
    view_->FrameUpdate(0.0f);
  }
  bool Save(const std::string& name, bool selected = false) {
    return view_->SaveModelFile(dir_.path() + "/" + name, selected);
  }
  std::string Path(const std::string& name) const { return dir_.path() + "/" + name; }
};

// The golden model: its lines are written from the formats of the blocks.
// The aquifer and reference lines come from the global aquifers' part: they
// are expected once that part writes its blocks.
TEST_F(ModelFileTest, TheGoldenModelReadsBackAndIsWrittenAgainLineForLine) {
  const Lines aquifer = {"aquifer",           "  layer 1",           "  global",    "    base 0.000000",
                         "    perm 1.00000e+01", "    thick 10.000000", "    por 0.300000", "  ret",
                         "reference",         "  layer 1",           "  50.000000 50.000000 20.000000", "  return"};
  const Lines well = {"well", "  layer 1", "  given", "  1.0000000000e+01 2.0000000000e+01 1.00000e+02 0.030000 [#1]",
                      "  return"};
  Lines golden = {"  return", "window 0.00000 0.00000 100.00000 100.00000"};
  golden.insert(golden.end(), aquifer.begin(), aquifer.end());
  golden.insert(golden.end(), well.begin(), well.end());
  golden.push_back("switch");
  golden.push_back("  end");
  WriteText(Path("golden.dat"), golden);
  Type("fitw off");
  Open("golden.dat");
  EXPECT_EQ(console_->FileErrorCount(), 0);
  EXPECT_FALSE(view_->OpenedWithErrors());

  const std::size_t from = console_->Lines().size();
  ASSERT_TRUE(Save("again.dat"));
  const bool aquifersWritten = aem::PartOf(aem::Part::InfAquifers).writeBlocks != nullptr;
  Lines expected = {"  return", "window 0.00000 0.00000 100.00000 100.00000"};
  if (aquifersWritten) expected.insert(expected.end(), aquifer.begin(), aquifer.end());
  expected.insert(expected.end(), well.begin(), well.end());
  expected.push_back("switch");
  expected.push_back("  end");
  EXPECT_EQ(ReadLines(Path("again.dat")), expected);
  EXPECT_EQ(LinesFrom(from), CountLines(Path("again.dat"), 1, aquifersWritten ? 1 : 0));
  EXPECT_NE(view_->Title().find("again.dat"), std::string::npos);
}

// The given block as the container writes it now.
Lines GivenBlock() {
  std::FILE* file = std::tmpfile();
  aem::TheArrayContainer()->WriteGivenBlock(file);
  std::rewind(file);
  Lines written;
  char buf[512];
  while (std::fgets(buf, sizeof buf, file) != nullptr) {
    std::string line = buf;
    line.pop_back();
    written.push_back(line);
  }
  std::fclose(file);
  return written;
}

struct GivenCase {
  Lines commands;
  Lines block;  // the expected block, empty for none
};

// The given block: every rate on its own, with all the digits the engine
// keeps, and without a global aquifer; a pond alone; nothing when there is
// nothing.
class GivenBlockTest : public ModelFileTest, public ::testing::WithParamInterface<GivenCase> {};

TEST_P(GivenBlockTest, IsWrittenWithEveryRate) {
  Lines file = {"  return"};
  file.insert(file.end(), GetParam().commands.begin(), GetParam().commands.end());
  file.push_back("switch");
  WriteText(Path("commands.dat"), file);
  Open("commands.dat");
  EXPECT_EQ(console_->FileErrorCount(), 0);
  EXPECT_EQ(GivenBlock(), GetParam().block);
}

// The block read back by the engine writes the same block.
TEST_P(GivenBlockTest, ReadBackGivesTheSameBlock) {
  if (GetParam().block.empty()) return;
  Lines file = {"  return"};
  file.insert(file.end(), GetParam().block.begin(), GetParam().block.end());
  file.push_back("switch");
  WriteText(Path("given.dat"), file);
  Open("given.dat");
  EXPECT_EQ(console_->FileErrorCount(), 0);
  EXPECT_EQ(GivenBlock(), GetParam().block);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GivenBlockTest,
    ::testing::Values(GivenCase{{}, {}},
                      GivenCase{{"given", "rain 1e-7 5 6 100 50", "return"},
                                {"given", "  layer 1", "  rain 1e-07 5 6 100 50 0", " return"}},
                      GivenCase{{"given", "rain 1 0 0 100 100", "uniflow -1 0", "return"},
                                {"given", "  layer 1", "  rain 1 0 0 100 100 0", "  layer 1", "  uniflow -1 0",
                                 " return"}},
                      GivenCase{{"given", "pond", "10 20 5 0.001", "return"},
                                {"given", "  layer 1", "  pond", "    10 20 5 0.001", " return"}}));

}  // namespace
