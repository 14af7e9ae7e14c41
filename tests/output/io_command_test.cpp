// The IO command behind SAVE and READ, the grid answers, the layout file and
// the file transfer of the default grid file.
#include <algorithm>
#include <functional>

#include "engine/areas/areas.h"
#include "engine/command/files.h"
#include "engine/elements/droots.h"
#include "engine/command/parse.h"
#include "engine/command/sequence.h"
#include "tests/output/output_fixture.h"
#include "tests/output/solution_fixture.h"

using namespace nuvek;

namespace solution_test {
namespace {

const char* kReadPrompt = "<SOLUTION><GRID><BOTH><DIFGRID><RETURN>";
const char* kWritePrompt = "<SOLUTION><GRID><BOTH><RETURN>";
const char* kMain = "\\\\\\ Main Menu; Layer=   1 Level=0  Type <COMMAND> for Command Summary///";

Lines without(const Lines& out, const std::string& prefix) {
  Lines r;
  for (const std::string& l : out)
    if (l.rfind(prefix, 0) != 0) r.push_back(l);
  return r;
}

TEST(IoTranscript, TheDialogueOfSaveAndRead) {
  nuvek_test::TempDir dir;
  const auto t = nuvek_test::runConsole(
      {"SAVE", "", "X", "D", "SAVE", "solution", "one", "SAVE", "s", "two", "READ", "RETURN", "READ", "L", "one", "P",
       "two", "S", "one"},
      &dir);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines got = without(t.out, "MAX. NR.");
  // The main menu's banner and its command list come first; the dialogue
  // follows the first SAVE.
  auto at = std::find(got.begin(), got.end(), "SAVE");
  ASSERT_NE(at, got.end());
  const Lines tail(at, got.end());
  nuvek_test::Expect e;
  e << "SAVE" << kWritePrompt << " " << "+++ILLEGAL OR MISSING PARAMETERS+++" << "X" << "+++ ILLEGAL COMMAND IN IO +++"
    << kWritePrompt << "D" << "+++DIFGRID ALLOWED ONLY IN READ+++" << kMain;
  e << "SAVE" << kWritePrompt << "solution" << "<FILENAME><R>{to abort}" << "one" << "SOLUTION FILE HAS BEEN WRITTEN"
    << "PROJECT:  UNNAMED" << kMain;
  e << "SAVE" << kWritePrompt << "s" << "<FILENAME><R>{to abort}" << "two" << "SOLUTION FILE HAS BEEN WRITTEN"
    << "PROJECT:  UNNAMED" << kMain;
  e << "READ" << kReadPrompt << "RETURN" << kMain;
  e << "READ" << kReadPrompt << "L" << "PLEASE ENTER FILENAME; <R> TO ABORT" << "one"
    << "+++LAYOUT CANNOT BE READ; READ SOLUTION INSTEAD+++" << kReadPrompt << "P"
    << "PLEASE ENTER FILENAME; <R> TO ABORT" << "two" << "+++LAYOUT CANNOT BE READ; READ SOLUTION INSTEAD+++"
    << kReadPrompt << "S" << "PLEASE ENTER FILENAME; <R> TO ABORT" << "one" << "SOLUTION FILE HAS BEEN READ"
    << "PROJECT:  UNNAMED" << kMain << "STOP";
  EXPECT_EQ(tail, e.lines);
  EXPECT_EQ(dir.read("one"), dir.read("two"));
}

// ---------------------------------------------------------------------------
// Grids through IO
// ---------------------------------------------------------------------------

Lines gridModel() {
  return {"AQUI", "PERM 10", "THIC 10", "RETU", "REFE", "1000 0 20", "RETU", "WELL", "GIVE", "5 7 50 0.1", "RETU",
          "WIND -50 -50 50 50", "SOLV", "GRID 12"};
}

TEST_F(SolutionTest, AGridFileReadsBackBitForBit) {
  run(gridModel());
  const PlotState header = PLOTSTATE;
  const int n = PLOTSTATE.nx * PLOTSTATE.ny;
  ASSERT_GT(n, 0);
  const std::vector<float> values(nv::workGridR(), nv::workGridR() + n);
  run({"SAVE", "G", "g1"});
  std::fill(nv::workGridR(), nv::workGridR() + n, 0.0f);
  const Lines out = run({"RESE", "YES", "WIND -9 -9 9 9", "READ", "G", "g1"});
  EXPECT_EQ(count(out, "GRIDFILE HAS BEEN READ"), 1);
  EXPECT_EQ(std::memcmp(&PLOTSTATE, &header, sizeof header), 0);
  EXPECT_TRUE(std::equal(values.begin(), values.end(), nv::workGridR()));
}

TEST_F(SolutionTest, BothReadsTheModelAndTheGrid) {
  run(gridModel());
  const int n = PLOTSTATE.nx * PLOTSTATE.ny;
  const std::vector<float> values(nv::workGridR(), nv::workGridR() + n);
  const double h = FEHEADD(1, {3.0, -4.0});
  const Lines written = run({"SAVE", "B", "both"});
  EXPECT_EQ(count(written, "BOTH SOLUTION AND GRID HAVE BEEN WRITTEN TO FILE"), 1);
  std::fill(nv::workGridR(), nv::workGridR() + n, 0.0f);
  const Lines out = run({"RESE", "YES", "READ", "B", "both"});
  EXPECT_EQ(count(out, "BOTH SOLUTION AND GRID HAVE BEEN READ FROM FILE"), 1);
  EXPECT_EQ(WLTABLE.N, 1);
  EXPECT_EQ(FEHEADD(1, {3.0, -4.0}), h);
  EXPECT_TRUE(std::equal(values.begin(), values.end(), nv::workGridR()));
}

TEST_F(SolutionTest, DifgridSubtractsTheSameFileToZeroAndRefusesAnotherWindow) {
  run(gridModel());
  const int n = PLOTSTATE.nx * PLOTSTATE.ny;
  run({"SAVE", "G", "g1"});
  const Lines out = run({"READ", "D", "g1"});
  EXPECT_EQ(count(out, "GRIDFILE HAS BEEN SUBTRACTED FROM CURRENT GRID"), 1);
  EXPECT_TRUE(std::all_of(nv::workGridR(), nv::workGridR() + n, [](float v) { return v == 0.0f; }));
  // Another window: the five lines and the abandon.
  run({"WIND -60 -50 50 50", "GRID 12"});
  const std::vector<float> values(nv::workGridR(), nv::workGridR() + PLOTSTATE.nx * PLOTSTATE.ny);
  const Lines other = run({"READ", "D", "g1"});
  auto at = std::find(other.begin(), other.end(), "GRIDS TO BE SUBTRACTED DO NOT CORRESPOND:");
  ASSERT_NE(at, other.end());
  ASSERT_GE(other.end() - at, 6);
  EXPECT_EQ(at[5], "SUBTRACTION OF GRIDFILES ABANDONED");
  EXPECT_TRUE(std::equal(values.begin(), values.end(), nv::workGridR()));
}

// Without a current grid DIFGRID has nothing to subtract from: a grid file
// is refused with a message that says so, and a solution file as a file
// without a grid; nothing is subtracted and no window words of the file are
// printed.
TEST_F(SolutionTest, DifgridWithoutACurrentGridIsRefused) {
  const std::string noGrid = "+++NO GRID COMPUTED YET (GRID (NX) COMPUTES ONE); NOTHING TO SUBTRACT FROM+++";
  const std::string solution = "+++FILE WAS SAVED WITH SOLUTION; IT HOLDS NO GRID+++";
  Lines solved = gridModel();
  solved.pop_back();  // solved without a grid
  struct Case {
    const char* what;
    Lines script;  // solves without a grid and saves the file
    const char* file;
    std::string message;
  };
  const Case cases[] = {
      {"grid file, no grid computed", concat(solved, {"SAVE", "G", "d1"}), "d1", noGrid},
      {"solution file, no grid computed", concat(solved, {"SAVE", "S", "d2"}), "d2", solution},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run(concat({"RESE", "YES"}, c.script));
    ASSERT_FALSE(PLOTSTATE.nx > 0 && PLOTSTATE.ny > 0);
    const ModelBytes before = ModelBytes::now();
    const Lines out = run({"READ", "D", c.file, "R"});
    EXPECT_EQ(count(out, c.message), 1);
    EXPECT_EQ(count(out, "GRIDFILE HAS BEEN SUBTRACTED FROM CURRENT GRID"), 0);
    EXPECT_EQ(count(out, "GRIDS TO BE SUBTRACTED DO NOT CORRESPOND:"), 0);
    for (const std::string& l : out) EXPECT_EQ(l.find("SIZE  -1"), std::string::npos) << l;
    EXPECT_TRUE(ModelBytes::now() == before);
  }
}

// With another model in memory, titled and with a grid of its own, the READ
// of the file with the answer is refused with the message and the prompt
// comes again; the model, title, window, plot state, grid and coordinates
// stay as they were, byte for byte. The lines the READ wrote; `run` runs the
// main loop.
using Run = std::function<Lines(const Lines&)>;
Lines expectReadRefused(const Run& run, const char* answer, const std::string& file, const std::string& message) {
  run({"RESE", "YES", "REFE", "100 0 20", "RETU", "WELL", "GIVE", "3 4 50 0.5", "RETU",
       "WIND -7 -7 7 7", "SOLV", "TITL", "MYTITLE", "GRID 6"});
  const int n = PLOTSTATE.nx * PLOTSTATE.ny;
  EXPECT_GT(n, 0);
  const std::vector<float> values(nv::workGridR(), nv::workGridR() + std::max(n, 0));
  const ModelBytes before = ModelBytes::now();
  const Lines out = run({"READ", answer, file, "R"});
  auto at = std::find(out.begin(), out.end(), message);
  if (at == out.end() || out.end() - at < 3) {
    ADD_FAILURE() << "no refusal followed by the prompt";
  } else {
    EXPECT_EQ(at[1], kReadPrompt);
    EXPECT_EQ(at[2], "R");
  }
  EXPECT_EQ(count(out, message), 1);
  EXPECT_TRUE(ModelBytes::now() == before);
  EXPECT_TRUE(std::equal(values.begin(), values.end(), nv::workGridR()));
  return out;
}

// READ GRID and DIFGRID take a grid file only. A file saved with SOLUTION
// or BOTH, or no file of the engine's at all, is refused before anything is
// read of it: the model, the title, the window, the grid and its
// coordinates stay as they were, byte for byte, and the prompt comes again.
TEST_F(SolutionTest, AGridReadOfAFileThatIsNoGridFileIsRefusedAndCostsNothing) {
  const std::string solution = "+++FILE WAS SAVED WITH SOLUTION; IT HOLDS NO GRID+++";
  const std::string both = "+++FILE WAS SAVED WITH BOTH; READ BOTH INSTEAD+++";
  const std::string bothDif = "+++FILE WAS SAVED WITH BOTH; DIFGRID TAKES A FILE SAVED WITH GRID+++";
  const std::string none = "+++FILE HOLDS NO GRID+++";
  Lines bigGrid = gridModel();
  bigGrid.back() = "GRID 120";  // values over several blocks
  struct Case {
    const char* what;
    Lines model;        // the model saved
    const char* saved;  // the answer of SAVE; nullptr: a text file
    const char* read;   // the answer of READ
    std::string message;
  };
  const Case cases[] = {
      {"solution read as grid", gridModel(), "S", "G", solution},
      {"both read as grid", gridModel(), "B", "G", both},
      {"solution read as difgrid", gridModel(), "S", "D", solution},
      {"both read as difgrid", gridModel(), "B", "D", bothDif},
      {"both of several blocks read as grid", bigGrid, "B", "G", both},
      {"solution of a large grid read as difgrid", bigGrid, "S", "D", solution},
      {"text file read as grid", {}, nullptr, "G", none},
      {"text file read as difgrid", {}, nullptr, "D", none},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = "f" + std::to_string(++k);
    if (c.saved != nullptr) run(concat({"RESE", "YES"}, c.model, {"SAVE", c.saved, file}));
    else dir_.write(file, "GRID OF HEADS\n");
    const Lines out = expectReadRefused([this](const Lines& l) { return run(l); }, c.read, file, c.message);
    EXPECT_EQ(count(out, "GRIDFILE HAS BEEN READ"), 0);
    EXPECT_EQ(count(out, "GRIDFILE HAS BEEN SUBTRACTED FROM CURRENT GRID"), 0);
    EXPECT_EQ(count(out, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 0);
  }
}

// ---------------------------------------------------------------------------
// A file read as the other kind
// ---------------------------------------------------------------------------

// A file saved with SOLUTION ends with the window record, one saved with
// BOTH with the grid record; both records begin with the same 13 words. Read
// as the other kind, the file is refused and the model, window, plot state,
// grid and coordinates stay as they were, byte for byte; the prompt comes
// again.
TEST_F(SolutionTest, AFileReadAsTheOtherKindIsRefusedAndCostsNothing) {
  const std::string toBoth = "+++FILE WAS SAVED WITH BOTH; READ BOTH INSTEAD+++";
  const std::string toSolution = "+++FILE WAS SAVED WITH SOLUTION; READ SOLUTION INSTEAD+++";
  const std::string ioError = "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++";
  struct Case {
    const char* what;
    Lines model;         // the model saved
    const char* saved;   // the answer of SAVE
    const char* read;    // the answer of READ
    std::string message;
  };
  Lines bigGrid = gridModel();
  bigGrid.back() = "GRID 120";  // values over several blocks
  const Case cases[] = {
      {"grid, both read as solution", gridModel(), "B", "S", toBoth},
      {"grid, solution read as both", gridModel(), "S", "B", toSolution},
      {"grid of several blocks, both read as solution", bigGrid, "B", "S", toBoth},
      // Read as both, the solution file's window words announce a grid that
      // runs past the end of the file.
      {"grid of several blocks, solution read as both", bigGrid, "S", "B", ioError},
      // No grid (ny = 0) over 20 columns: the grid record still holds 20
      // x coordinates.
      {"empty model, both read as solution", {}, "B", "S", toBoth},
      {"empty model, solution read as both", {}, "S", "B", toSolution},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = "f" + std::to_string(++k);
    run(concat({"RESE", "YES"}, c.model, {"SAVE", c.saved, file}));
    const Lines out = expectReadRefused([this](const Lines& l) { return run(l); }, c.read, file, c.message);
    if (c.message != ioError) {
      EXPECT_EQ(count(out, ioError), 0);
    }
    EXPECT_EQ(count(out, "SOLUTION FILE HAS BEEN READ"), 0);
    EXPECT_EQ(count(out, "BOTH SOLUTION AND GRID HAVE BEEN READ FROM FILE"), 0);
  }
}

// With no grid points at all (nx = ny = 0) the grid record is the window
// record: both answers write the same bytes, and either reads them back.
TEST_F(SolutionTest, WithoutGridPointsEitherAnswerReadsTheFile) {
  Lines model = gridModel();
  model.pop_back();  // solved without a grid
  run(concat(model, {"SAVE", "S", "s", "SAVE", "B", "b"}));
  ASSERT_EQ(PLOTSTATE.nx, 0);
  ASSERT_EQ(PLOTSTATE.ny, 0);
  EXPECT_EQ(bytes("s"), bytes("b"));
  const double h = FEHEADD(1, {3.0, -4.0});
  struct Case {
    const char* answer;
    const char* file;
    const char* message;
  };
  const Case cases[] = {{"B", "s", "BOTH SOLUTION AND GRID HAVE BEEN READ FROM FILE"},
                        {"S", "b", "SOLUTION FILE HAS BEEN READ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const Lines out = run({"RESE", "YES", "READ", c.answer, c.file});
    EXPECT_EQ(count(out, c.message), 1);
    EXPECT_EQ(WLTABLE.N, 1);
    EXPECT_EQ(FEHEADD(1, {3.0, -4.0}), h);
    EXPECT_EQ(PLOTSTATE.x1, -50.0f);
    EXPECT_EQ(PLOTSTATE.y1, -50.0f);
    EXPECT_EQ(PLOTSTATE.x2, 50.0f);
    EXPECT_EQ(PLOTSTATE.y2, 50.0f);
    EXPECT_EQ(nuvek::out::gridKind(), 1);
  }
}

// The case of the field: a model with a head grid saved with BOTH and read
// with SOLUTION. The refusal prompts again; BOTH then reads the model, the
// window and the head grid, and DIFGRID of the grid saved alongside leaves
// zeros.
TEST_F(SolutionTest, AfterTheRefusalTheRightAnswerReadsTheFile) {
  run(gridModel());
  const int n = PLOTSTATE.nx * PLOTSTATE.ny;
  const std::vector<float> values(nv::workGridR(), nv::workGridR() + n);
  const double h = FEHEADD(1, {3.0, -4.0});
  run({"SAVE", "B", "both", "SAVE", "G", "grid"});
  const Lines out = run({"RESE", "YES", "READ", "S", "both", "B", "both", "WIND"});
  EXPECT_EQ(count(out, "+++FILE WAS SAVED WITH BOTH; READ BOTH INSTEAD+++"), 1);
  EXPECT_EQ(count(out, "BOTH SOLUTION AND GRID HAVE BEEN READ FROM FILE"), 1);
  EXPECT_EQ(count(out, "WINDOW X1 Y1 X2 Y2 = -5.00000E+01 -5.00000E+01  5.00000E+01  5.00000E+01"), 1);
  EXPECT_EQ(WLTABLE.N, 1);
  EXPECT_EQ(FEHEADD(1, {3.0, -4.0}), h);
  EXPECT_EQ(nuvek::out::gridKind(), 1);  // heads
  ASSERT_EQ(PLOTSTATE.nx * PLOTSTATE.ny, n);
  EXPECT_TRUE(std::equal(values.begin(), values.end(), nv::workGridR()));
  const Lines sub = run({"READ", "D", "grid"});
  EXPECT_EQ(count(sub, "GRIDFILE HAS BEEN SUBTRACTED FROM CURRENT GRID"), 1);
  EXPECT_TRUE(std::all_of(nv::workGridR(), nv::workGridR() + n, [](float v) { return v == 0.0f; }));
  EXPECT_EQ(PLOTSTATE.gridmax, 0.0f);
  EXPECT_EQ(PLOTSTATE.gridmin, 0.0f);
}

// A file with both cut at the end of one of its blocks, as an interrupted
// copy or a full disk leaves it: the model is whole, the grid record stops
// short. Read with either answer it fails with the I/O error, and the model,
// title, window, plot state, grid and coordinates stay as they were.
TEST_F(SolutionTest, AFileWithBothCutShortFailsWithEitherAnswer) {
  const std::string ioError = "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++";
  const std::size_t record = RSBLOCKBYTES + 8;  // a block with its two length words
  struct Case {
    const char* what;
    const char* grid;
    std::size_t blocks;  // the blocks kept
    const char* read;
  };
  const Case cases[] = {
      {"grid 100 cut after its first block, read as solution", "GRID 100", 1, "S"},
      {"grid 100 cut after its first block, read as both", "GRID 100", 1, "B"},
      {"grid 200 cut after its second block, read as solution", "GRID 200", 2, "S"},
      {"grid 200 cut after its second block, read as both", "GRID 200", 2, "B"},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines model = gridModel();
    model.back() = c.grid;
    const std::string whole = "whole" + std::to_string(++k), file = "cut" + std::to_string(k);
    run(concat({"RESE", "YES"}, model, {"SAVE", "B", whole}));
    std::vector<unsigned char> b = bytes(whole);
    ASSERT_GT(b.size(), c.blocks * record);
    b.resize(c.blocks * record);
    writeBytes(file, b);
    const Lines out = expectReadRefused([this](const Lines& l) { return run(l); }, c.read, file, ioError);
    EXPECT_EQ(count(out, "SOLUTION FILE HAS BEEN READ"), 0);
    EXPECT_EQ(count(out, "BOTH SOLUTION AND GRID HAVE BEEN READ FROM FILE"), 0);
  }
}

// A layout file, with or without its grid, is named for what it is by every
// read: a grid read is refused before anything is read, a model read fails
// on it. The model, window and grid stay as they were. The layout holds
// every kind of stroke: ponds, wells, line-sinks and area elements of single
// precision, a curvilinear string of double precision.
TEST_F(SolutionTest, ALayoutFileIsNamedByEveryRead) {
  const std::string layout = "+++FILE WAS SAVED WITH LAYOUT; IT HOLDS NO GRID+++";
  const std::string unreadable = "+++FILE WAS SAVED WITH LAYOUT; LAYOUT CANNOT BE READ+++";
  const std::string withGrid = "+++FILE WAS SAVED WITH LAYOUT AND GRID; LAYOUT CANNOT BE READ+++";
  const std::string withGridDif = "+++FILE WAS SAVED WITH LAYOUT AND GRID; DIFGRID TAKES A GRID FILE+++";
  const Lines strokes = {"AQUI", "PERM 10", "THIC 10", "RETU", "REFE", "1000 0 20", "RETU", "GIVE", "POND",
                         "30 -30 5 0.001", "RETU", "WELL", "GIVE", "5 7 50 0.1", "RETU", "LINE", "GIVE",
                         "-40 20 -10 40 2", "RETU", "AREL", "GIVE", "10 10 20 10 20 20 10 20 0.0001", "RETU",
                         "STRI", "OPEN", "INPUT RIVER", "CU", "-45 -45", "-20 -40", "0 -45", "RETURN", "RETU",
                         "CURE", "STRING RIVER", "HEAD", "ELEMENT 1 3 2", "BOUNDARY CONDITION", "-45 -45 19",
                         "0 -45 19", "RETURN", "RETU", "WIND -50 -50 50 50", "SOLV", "GRID 12"};
  const Lines out = run(concat(strokes, {"SAVE", "L", "lay", "SAVE", "P", "layg"}));
  ASSERT_EQ(count(out, "LAYOUT HAS BEEN WRITTEN TO FILE"), 1) << testing::PrintToString(out);
  ASSERT_EQ(count(out, "LAYOUT AND GRID HAVE BEEN WRITTEN TO FILE"), 1);
  struct Case {
    const char* read;
    const char* file;
    std::string message;
  };
  const Case cases[] = {
      {"G", "lay", layout},       {"D", "lay", layout},      {"S", "lay", unreadable}, {"B", "lay", unreadable},
      {"G", "layg", withGrid},    {"D", "layg", withGridDif}, {"S", "layg", withGrid},  {"B", "layg", withGrid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.read) + " " + c.file);
    run(concat({"RESE", "YES"}, strokes, {"TITL", "MYTITLE"}));
    const int n = PLOTSTATE.nx * PLOTSTATE.ny;
    ASSERT_GT(n, 0);
    const std::vector<float> values(nv::workGridR(), nv::workGridR() + n);
    const ModelBytes before = ModelBytes::now();
    const Lines read = run({"READ", c.read, c.file, "R"});
    auto at = std::find(read.begin(), read.end(), c.message);
    ASSERT_NE(at, read.end()) << testing::PrintToString(read);
    ASSERT_GE(read.end() - at, 2);
    EXPECT_EQ(at[1], kReadPrompt);
    EXPECT_EQ(count(read, "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), 0);
    EXPECT_TRUE(ModelBytes::now() == before);
    EXPECT_TRUE(std::equal(values.begin(), values.end(), nv::workGridR()));
  }
}

// ---------------------------------------------------------------------------
// Layout file
// ---------------------------------------------------------------------------

// The 4-byte words of the stream of a file.
std::vector<std::int32_t> streamWords(const std::vector<unsigned char>& b) {
  std::vector<std::int32_t> w;
  int records = 0;
  EXPECT_TRUE(output_test::recordWords(b, RSBLOCKBYTES, w, records));
  return w;
}

TEST_F(SolutionTest, TheLayoutHoldsPondsWellsAndLineSinksAsStrokes) {
  run({"AQUI", "LAYE 2", "RETU", "GIVE", "POND", "50 60 10 0.01", "RETU", "WELL", "LAYE 1", "GIVE", "1 2 10",
       "LAYE 2", "GIVE", "3 4 10", "RETU", "LINE", "LAYE 1", "GIVE", "0 0 10 0 5", "RETU", "WIND -100 -100 100 100"});
  ASSERT_EQ(LSTABLE.COUNT, 1);
  MODELSTATE.LAYER = 1;
  const Lines out = run({"SAVE", "L", "lay1"});
  EXPECT_EQ(count(out, "LAYOUT HAS BEEN WRITTEN TO FILE"), 1);
  using output_test::floatWord;
  const std::vector<std::int32_t> w = streamWords(bytes("lay1"));
  const std::vector<std::int32_t> strokes = {
      RSPOND, floatWord(50), floatWord(60), floatWord(10),            // the pond, layer 1 only
      RSWELL, floatWord(1),  floatWord(2),  RSWELL, floatWord(3), floatWord(4),  // every well
      RSMOVE, floatWord(0),  floatWord(0),  RSDRAW, floatWord(10), floatWord(0)};  // the line-sink
  ASSERT_GE(w.size(), strokes.size() + 78);
  EXPECT_TRUE(std::equal(strokes.begin(), strokes.end(), w.begin()));
  // The window record follows.
  EXPECT_EQ(w[strokes.size() + 4], floatWord(-100));
  // From layer 2: no pond, both wells, no line-sink.
  MODELSTATE.LAYER = 2;
  run({"SAVE", "P", "lay2"});
  const std::vector<std::int32_t> w2 = streamWords(bytes("lay2"));
  const std::vector<std::int32_t> strokes2 = {RSWELL, floatWord(1), floatWord(2), RSWELL, floatWord(3), floatWord(4)};
  EXPECT_TRUE(std::equal(strokes2.begin(), strokes2.end(), w2.begin()));
  // Then the grid record: the 13 header words first.
  EXPECT_EQ(w2[strokes2.size() + 4], floatWord(PLOTSTATE.x1));
}

// ---------------------------------------------------------------------------
// File transfer
// ---------------------------------------------------------------------------

void setName(const std::string& name) {
  std::memset(STRBUF, ' ', STRBUFLEN);
  std::memcpy(STRBUF, name.data(), name.size());
  PARSESTATE.STRLEN = static_cast<int>(name.size());
}

TEST_F(SolutionTest, TheDefaultGridFileTravelsThroughTheTransfer) {
  run(gridModel());
  const int n = PLOTSTATE.nx * PLOTSTATE.ny;
  const std::vector<float> values(nv::workGridR(), nv::workGridR() + n);
  GUSENDGRID();
  EXPECT_TRUE(dir_.exists("zydflt.ra"));
  std::fill(nv::workGridR(), nv::workGridR() + n, 0.0f);
  MNPRESOLVE();
  EXPECT_TRUE(std::equal(values.begin(), values.end(), nv::workGridR()));
}

// A grid of no points (a file with both saved before any grid, read back)
// has no values: it leaves no default grid file, and the one of an earlier
// grid goes, so that the next solve reads nothing and reports nothing. A
// default grid file without a record, as an earlier run left it, is nothing
// to read either.
TEST_F(SolutionTest, AGridOfNoPointsLeavesNoDefaultGridFile) {
  const std::string saving = "+++ERROR IN SAVING, PROCESS ABORTED+++";
  Lines solved = gridModel();
  solved.pop_back();  // solved without a grid
  run(concat(solved, {"SAVE", "B", "nogrid"}));
  ASSERT_EQ(PLOTSTATE.ny, 0);
  run({"GRID 12"});
  ASSERT_TRUE(dir_.exists("zydflt.ra"));
  const Lines read = run({"READ", "B", "nogrid"});
  ASSERT_EQ(count(read, "BOTH SOLUTION AND GRID HAVE BEEN READ FROM FILE"), 1) << testing::PrintToString(read);
  EXPECT_FALSE(dir_.exists("zydflt.ra"));
  Lines later = run({"SOLV", "GRID 12"});
  EXPECT_EQ(count(later, saving), 0) << testing::PrintToString(later);
  // The window's read of the default grid file: nothing read, nothing said.
  dir_.write("zydflt.ra", "");
  const int n = PLOTSTATE.nx * PLOTSTATE.ny;
  ASSERT_GT(n, 0);
  const std::vector<float> values(nv::workGridR(), nv::workGridR() + n);
  console_shell::takeLines();
  GULOADGRIDRA();
  EXPECT_TRUE(console_shell::takeLines().empty());
  EXPECT_TRUE(std::equal(values.begin(), values.end(), nv::workGridR()));
  later = run({"SOLV"});
  EXPECT_EQ(count(later, saving), 0) << testing::PrintToString(later);
}

TEST_F(SolutionTest, AnOpenFailureIsReportedOnOneLineOrOnFive) {
  struct Case {
    std::string name;
    int lines;
  };
  const Case cases[] = {{"nodir/abcdefghijklmnopqrstuvwxyz", 1}, {"nodir/abcdefghijklmnopqrstuvwxyz0", 5}};
  for (const Case& c : cases) {
    console_shell::takeLines();
    setName(c.name);
    int dir = RSWRITE, status = 0, kind = 0, n = 1769;
    RSFILEXFER(GRVALUESIO, nv::workGridR(), n, dir, status, kind);
    EXPECT_NE(status, 0);
    const Lines out = console_shell::takeLines();
    ASSERT_EQ(static_cast<int>(out.size()), c.lines) << c.name;
    EXPECT_EQ(out[0].rfind("+++ERROR ", 0), 0u);
    if (c.lines == 1) EXPECT_NE(out[0].find(" IN OPENING FILE " + c.name), std::string::npos);
    else EXPECT_EQ(out[1], c.name);
  }
}

TEST_F(SolutionTest, AFailedTransferIsNotHiddenByAGoodClose) {
  // A read of an empty file fails at its first block; the close is good.
  dir_.write("empty.ra", "");
  setName("empty.ra");
  int dir = RSREAD, status = 0, kind = 0, n = 1769;
  console_shell::takeLines();
  RSFILEXFER(GRVALUESIO, nv::workGridR(), n, dir, status, kind);
  EXPECT_NE(status, 0);
  EXPECT_EQ(count(console_shell::takeLines(), "+++ERROR IN SAVING, PROCESS ABORTED+++"), 1);
}

// ---------------------------------------------------------------------------
// The transient save
// ---------------------------------------------------------------------------

TEST_F(SolutionTest, EveryStepOfATransientSolveWritesAFileThatReadsBack) {
  run({"AQUI", "PERM 10", "THIC 10", "RETU", "REFE", "1000 0 20", "RETU", "WELL", "TWEL", "0 0", "50 0.2 0 0.1",
       "RETU", "NSTE 2", "TSTE 1", "TSAV steps", "TSOL", "0", "0"});
  ASSERT_TRUE(dir_.exists("steps.__1"));
  ASSERT_TRUE(dir_.exists("steps.__2"));
  const Lines out = run({"RESE", "YES", "READ", "S", "steps.__2"});
  EXPECT_EQ(count(out, "SOLUTION FILE HAS BEEN READ"), 1);
  EXPECT_EQ(WLTABLE.N, 1);
  EXPECT_EQ(MODELSTATE.ISTEP, 2);
}

}  // namespace

namespace {

TEST_F(SolutionTest, WithoutAFreeTemporaryUnitTheTransferOpensNothing) {
  int units[5];
  for (int& u : units) {
    int ignored = 0, status = 0;
    u = IOGETTMPLU(ignored, status);
    ASSERT_EQ(status, 0);
  }
  console_shell::takeLines();
  setName("never.ra");
  int dir = RSWRITE, status = 0, kind = 0, n = 1769;
  RSFILEXFER(GRVALUESIO, nv::workGridR(), n, dir, status, kind);
  EXPECT_NE(status, 0);
  EXPECT_FALSE(dir_.exists("never.ra"));
  EXPECT_EQ(console_shell::takeLines(), Lines{"+++TOO MANY TEMPORARY LOGICAL UNITS OPENED+++"});
  for (int& u : units) {
    int keep = 1, st = 0;
    IOFREETMPLU(u, keep, st);
  }
}

}  // namespace

namespace {

// Area elements are outlined where their kind and boundary are drawn;
// double-roots are drawn from their first point to their second.
TEST_F(SolutionTest, TheLayoutOutlinesDrawnAreaElementsAndDrawsDoubleRoots) {
  using output_test::floatWord;
  ArTable& A = ARTABLE;
  A.NAREL = 2;
  const scomplex corners[4] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  for (int e = 0; e < 2; ++e)
    for (int k = 0; k < 4; ++k) A.ARZCORNER[e][k] = corners[k] + scomplex(10.0f * static_cast<float>(e), 0.0f);
  // Element 1: resistance, top of layer 1 (drawn); element 2: given, top of
  // layer 1 (its drawing off).
  A.ARPTR[1][0][0][0] = 1;
  A.NAR[1][0][0] = 1;
  A.ARPTR[0][0][0][0] = 2;
  A.NAR[0][0][0] = 1;
  A.ARDRAWSW[2] = LTRUE;
  DRTABLE.COUNT = 1;
  DRTABLE.Z1[0] = {-5.0f, 1.0f};
  DRTABLE.Z2[0] = {-6.0f, 2.0f};
  MODELSTATE.LAYER = 1;
  run({"SAVE", "L", "areas"});
  std::vector<std::int32_t> w;
  int records = 0;
  ASSERT_TRUE(output_test::recordWords(bytes("areas"), RSBLOCKBYTES, w, records));
  std::vector<std::int32_t> strokes;
  for (int k = 0; k <= 4; ++k) {
    strokes.push_back(k == 0 ? RSMOVE : RSDRAW);
    strokes.push_back(floatWord(corners[k % 4].real()));
    strokes.push_back(floatWord(corners[k % 4].imag()));
  }
  for (std::int32_t v : {RSMOVE, floatWord(-5), floatWord(1), RSDRAW, floatWord(-6), floatWord(2)}) strokes.push_back(v);
  EXPECT_TRUE(std::equal(strokes.begin(), strokes.end(), w.begin()));
  // The window record follows at once.
  EXPECT_EQ(w[strokes.size()], PLOTSTATE.title[0]);
}

}  // namespace
}  // namespace solution_test
