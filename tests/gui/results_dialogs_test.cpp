// The results dialogs' operations and the base map's arithmetic: the solve
// command's text, the grid kinds' codes, whether a grid belongs to a layer,
// the world file's messages, and the transform from two pairs of points.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <deque>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/app/Basemap.h"
#include "gui/app/FileBrowser.h"
#include "gui/dialogs/DialogRefusals.h"
#include "gui/dialogs/DialogState.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/model/GridKinds.h"
#include "gui/model/ShellSettings.h"
#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/interface.h"
#include "tests/gui/shell_fixture.h"

namespace {

using gui_test::ShellTest;

TEST(SolveCommand, DefaultsResetAndAccuracies) {
  struct Case {
    aem::SolveSettings s;
    const char* text;
  };
  const Case cases[] = {
      {{0.05f, 3, false}, "iterate 0.05 3"},
      {{0.05f, 3, true}, "zsolve 0.05 3"},
      {{0.001f, 10, false}, "iterate 0.001 10"},
      {{1e-7f, 1, false}, "iterate 1e-07 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(aem::SolveCommand(c.s), c.text);
}

TEST(GridKinds, TheirCodes) {
  auto codeOf = [](const std::string& label) {
    for (const aem::GridKind& k : aem::GridKinds())
      if (label == k.label) return static_cast<int>(k.code);
    return -1;
  };
  EXPECT_EQ(codeOf("Resistance to Surface Leakage (R-Resistance)"), 7);
  EXPECT_EQ(codeOf("Water Density"), 13);
  EXPECT_EQ(codeOf("Multi-Head"), 19);
  EXPECT_EQ(aem::GridKinds().size(), 19u);
}

class ResultsDialogTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
};

TEST_F(ResultsDialogTest, AGridBelongsToItsLayerAndForLeakageToItsBoundary) {
  struct Case {
    int kind, gridLayer, gridBoundary, layer, boundary;
    bool matches;
  };
  const Case cases[] = {
      {0, 2, 2, 3, 3, false}, {0, 2, 2, 2, 3, true},  // head: the layer alone
      {5, 2, 2, 2, 3, false}, {5, 2, 2, 2, 2, true},  // leakage: the boundary too
      {18, 1, 1, 1, 2, false},
  };
  for (const Case& c : cases) {
    view_->PutGridKindIndex(c.kind);
    view_->PutGridLayer(c.gridLayer, c.gridBoundary);
    EXPECT_EQ(aem::GridMatchesLayer(*view_, &c.layer, &c.boundary), c.matches) << c.kind << " " << c.layer << " " << c.boundary;
  }
}

TEST_F(ResultsDialogTest, SizesTypedAsZeroBecomeOne) {
  aem::PutGridSize(*view_, 0);
  EXPECT_EQ(view_->DialogsRecord().grid.settings.size, 1);
  aem::PutGridSize(*view_, -5);
  EXPECT_EQ(view_->DialogsRecord().grid.settings.size, 1);
  aem::PutGridSize(*view_, 100);
  aem::PutSolveIterations(*view_, 0);
  EXPECT_EQ(view_->DialogsRecord().solve.settings.iterations, 1);
  aem::PutSolveIterations(*view_, 3);
  aem::PutPlotContours(*view_, 0);
  EXPECT_EQ(view_->DialogsRecord().plot.settings.contours, 1);
  aem::PutPlotContours(*view_, 50);
}

TEST_F(ResultsDialogTest, TheWorldFileIsReadOrRefusedWithItsMessage) {
  struct Case {
    const char* text;
    bool ok;
    const char* error;
  };
  const Case cases[] = {
      {"2\n0\n0\n-2\n10\n20\n", true, ""},
      {"2 0 0 2 10 20", true, ""},
      {"2\n0\n0.1\n-2\n10\n20\n", false,
       "A non-zero rotation is specified in the basemap .pgw file, which is not supported by NUVEK."},
      {"2\n0\n0\n-2\n10\n", false, "Error getting y coordinate from .pgw file"},
      {"x", false, "Error getting x pixel dimension from .pgw file"},
      {"2\n0\n", false, "Error reading rotations from .pgw file"},
      {"0\n0\n0\n-2\n10\n20\n", false,
       "The pixel dimensions in the basemap .pgw file must be a positive x size and a non-zero y size."},
      {"2\n0\n0\n0\n10\n20\n", false,
       "The pixel dimensions in the basemap .pgw file must be a positive x size and a non-zero y size."},
  };
  for (const Case& c : cases) {
    dir_.write("map.pgw", c.text);
    double pixel[2] = {}, corner[2] = {};
    std::string error;
    EXPECT_EQ(aem::NuvekView::ReadWorldFile(dir_.path() + "/map.pgw", pixel, corner, error), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(error, c.error) << c.text;
    }
  }
  std::string error;
  double pixel[2] = {}, corner[2] = {};
  EXPECT_FALSE(aem::NuvekView::ReadWorldFile(dir_.path() + "/none.pgw", pixel, corner, error));
  EXPECT_EQ(error, "The file 'none.pgw' could not be opened from\n\n" + dir_.path() +
                       "\n\nA '.pgw' file specifying pixel dimensions and the upper-left coordinate of the map is "
                       "required to read in a basemap.\n");
}

// A solved model of Thiem's well with the engine's window about it.
class AutomaticPlotTest : public ResultsDialogTest {
 protected:
  void SetUp() override {
    ResultsDialogTest::SetUp();
    KeepFocus({"perm 10", "thic 10", "base 0", "retu", "refe", "1000 0 20", "retu", "well", "head",
               "0 0 15 0.1", "retu", "wind -100 -100 100 100", "solv"});
    Type("aqui");
    Plot();
  }
  // The frame's automatic plot; whether it drew into the contour batch.
  bool Plot() {
    const aem::GraphicsWindow* w = aem::TheGraphicsWindow();
    const unsigned before = w->Version(aem::GraphicsWindow::ContourBatch);
    view_->AutomaticPlot();
    return w->Version(aem::GraphicsWindow::ContourBatch) != before;
  }
  // A command with the answers to its questions.
  void Run(const std::string& command, std::deque<std::string> answers = {}) {
    KeepFocus(std::move(answers));
    Type(command);
  }
  // The frame that runs the stored commands and the one that reads the
  // engine's marks back after them.
  void Frames() {
    view_->FrameUpdate(0.0f);
    view_->FrameUpdate(0.0f);
  }
  std::size_t ContourLines() const {
    return aem::TheGraphicsWindow()->Lines(aem::GraphicsWindow::ContourBatch).size();
  }
};

// Each way of making a grid is followed by one plot at the dialog's levels.
TEST_F(AutomaticPlotTest, ANewGridIsPlottedOnce) {
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"typed", [this] { Run("grid 20"); }},
      {"grid dialog",
       [this] {
         ASSERT_TRUE(aem::MakeGrid(*view_));
         Frames();
       }},
      {"solve dialog",
       [this] {
         ASSERT_TRUE(aem::SolveEquations(*view_));
         Frames();
       }},
  };
  for (const Case& c : cases) {
    c.make();
    EXPECT_TRUE(view_->GridRedrawRequested()) << c.name;
    EXPECT_TRUE(Plot()) << c.name;
    EXPECT_GT(ContourLines(), 0u) << c.name;
    EXPECT_FALSE(Plot()) << c.name << ": plotted once";
  }
}

// The engine's own contouring of the grid (a typed PLOT with chosen levels,
// or its Clear) raises the same mark: the user's plot is not replaced.
TEST_F(AutomaticPlotTest, TheEnginesContouringOfThatGridIsKept) {
  Run("grid 20");
  ASSERT_TRUE(Plot());
  Run("plot", {"17"});
  EXPECT_TRUE(view_->GridRedrawRequested());
  const std::size_t single = ContourLines();
  EXPECT_GT(single, 0u);
  EXPECT_FALSE(Plot());
  EXPECT_EQ(ContourLines(), single);
  EXPECT_FALSE(view_->GridRedrawRequested());
  Run("plot", {"c"});
  EXPECT_EQ(ContourLines(), 0u);
  EXPECT_FALSE(Plot());
  EXPECT_EQ(ContourLines(), 0u);
  // A grid made and contoured within one command is not plotted again.
  Run("grid 20", {"plot", "17"});
  EXPECT_FALSE(Plot());
}

// A grid typed while the console keeps the keyboard is contoured while the
// engine waits at its menu for the next line (the user sees it at once),
// and not again once the engine has left its call.
TEST_F(AutomaticPlotTest, AGridTypedIsPlottedWhileTheEngineWaitsAtItsMenu) {
  int requests = 0;
  bool plotted = false;
  console_->SetSubLoopHook([&] {
    if (++requests == 1) {
      console_->TypeLine("grid 20");
      return;
    }
    view_->FrameUpdate(0.0f);
    plotted = Plot();
    console_->SetFocused(false);
  });
  Type("wind -100 -100 100 100");
  EXPECT_EQ(requests, 2);
  EXPECT_TRUE(plotted);
  EXPECT_GT(ContourLines(), 0u);
  EXPECT_FALSE(Plot()) << "plotted again";
}

// A program whose exit goes ahead contours nothing: however large the grid,
// nobody would see it, and the program ends at once.
TEST_F(AutomaticPlotTest, NothingIsPlottedOnceTheExitGoesAhead) {
  Run("grid 20");
  ASSERT_TRUE(view_->GridRedrawRequested());
  view_->RequestExit();
  EXPECT_FALSE(Plot());
  EXPECT_EQ(ContourLines(), 0u);
}

// With the setting off nothing is plotted.
TEST_F(AutomaticPlotTest, OffByTheSetting) {
  view_->Settings().autoPlotAfterGrid = false;
  Run("grid 20");
  EXPECT_FALSE(Plot());
}

// Before any grid made by the user the engine holds the grid its set-up
// sized to the window: flat, of its selected quantity, hydraulic head at
// start. Its range is 0 to 0 and a plot of it draws no contour. A solve
// clears the engine's grid: a plot is then refused until a new grid.
TEST_F(ResultsDialogTest, BeforeAnyGridNothingIsPlotted) {
  aem::PlotSettings& plot = view_->DialogsRecord().plot.settings;
  plot = aem::PlotSettings{};
  EXPECT_EQ(plot.kindName, "None");
  aem::UpdatePlotGridInfo(*view_);
  EXPECT_EQ(plot.kindName, "Hydraulic Head");
  EXPECT_EQ(plot.minimum, 0.0f);
  EXPECT_EQ(plot.maximum, 0.0f);
  const aem::GraphicsWindow* w = aem::TheGraphicsWindow();
  const std::size_t boxes = view_->Messages().size();
  const std::size_t from = console_->Lines().size();
  EXPECT_TRUE(aem::PlotContours(*view_));
  EXPECT_EQ(view_->Messages().size(), boxes);
  EXPECT_EQ(LinesFrom(from).back(), "Number of contours plotted was 0");
  EXPECT_TRUE(w->Lines(aem::GraphicsWindow::ContourBatch).empty());

  KeepFocus({"perm 10", "thic 10", "base 0", "retu", "refe", "1000 0 20", "retu", "well", "head", "0 0 15 0.1",
             "retu", "solv"});
  Type("aqui");
  const unsigned contours = w->Version(aem::GraphicsWindow::ContourBatch);
  const std::size_t solved = view_->Messages().size();
  EXPECT_FALSE(aem::PlotContours(*view_));
  ASSERT_EQ(view_->Messages().size(), solved + 1);
  EXPECT_EQ(view_->Messages().back(), "Missing grid parameters for attempted plot.");
  EXPECT_EQ(view_->MessageNames().back(), "Error");
  EXPECT_EQ(w->Version(aem::GraphicsWindow::ContourBatch), contours);
  // The name follows the quantity the engine selects.
  KeepFocus({"leak", "retu"});
  Type("grid");
  EXPECT_EQ(plot.kindName, "Leakage");
  EXPECT_EQ(view_->GridKindIndex(), 5);
  plot = aem::PlotSettings{};
}

TEST(BasemapTransform, FromPointsAndApplied) {
  const aem::BasemapTransform t = aem::TransformFromPoints(0, 0, 10, 10, 10, 10, 30, 30);
  EXPECT_FLOAT_EQ(t.scale, 2.0f);
  EXPECT_FLOAT_EQ(t.translation.x, 10.0f);
  EXPECT_FLOAT_EQ(t.translation.y, 10.0f);
  aem::BasemapTransform apply;
  apply.scale = 2.0f;
  apply.translation = glm::vec3(10.0f, 0.0f, 0.0f);
  glm::vec3 location, scaling;
  aem::ApplyBasemapTransform(apply, glm::vec3(5, 7, -0.3f), glm::vec3(3, 4, 1), location, scaling);
  EXPECT_FLOAT_EQ(location.x, 20.0f);
  EXPECT_FLOAT_EQ(location.y, 14.0f);
  EXPECT_FLOAT_EQ(scaling.x, 6.0f);
  EXPECT_FLOAT_EQ(scaling.y, 8.0f);
  EXPECT_FLOAT_EQ(scaling.z, 1.0f);
  // Applied again, from the loaded place: nothing accumulates.
  aem::ApplyBasemapTransform(aem::BasemapTransform{}, glm::vec3(5, 7, -0.3f), glm::vec3(3, 4, 1), location, scaling);
  EXPECT_FLOAT_EQ(location.x, 5.0f);
  EXPECT_FLOAT_EQ(scaling.x, 3.0f);
  EXPECT_EQ(aem::LimitBrightness(200), 150);
  EXPECT_EQ(aem::LimitBrightness(-5), 0);
}

// ---------------------------------------------------------------------------
// Refusals
// ---------------------------------------------------------------------------

// In section mode (or while a section is typed in) the grid, the contour
// plot and the base map are refused with their messages, and nothing is
// queued for the engine or opened.
TEST_F(ResultsDialogTest, SectionModeRefusesGridPlotAndBasemap) {
  struct Case {
    const char* name;
    bool inSection, sectionInput;
    std::function<void()> act;
    const char* message;
  };
  aem::NuvekView* v = view_;
  const Case cases[] = {
      {"grid", true, false, [v] { EXPECT_FALSE(aem::MakeGrid(*v)); }, "Cannot create a grid while in section mode."},
      {"plot", true, false, [v] { EXPECT_FALSE(aem::PlotContours(*v)); },
       "Contour plots cannot be generated while in section mode."},
      {"basemap in section mode", true, false, [v] { v->RunMenuItem("Project", "Load Basemap"); },
       "A basemap cannot be loaded while in section mode."},
      {"basemap during section input", false, true, [v] { v->RunMenuItem("Project", "Load Basemap"); },
       "A basemap cannot be loaded while in section mode."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console_->SetInSection(c.inSection);
    console_->SetSectionInput(c.sectionInput);
    const std::size_t boxes = view_->Messages().size();
    const std::size_t lines = console_->Lines().size();
    c.act();
    ASSERT_EQ(view_->Messages().size(), boxes + 1);
    EXPECT_EQ(view_->Messages().back(), c.message);
    EXPECT_EQ(view_->MessageNames().back().rfind("Error", 0), 0u);
    EXPECT_TRUE(view_->CurrentFileBrowser() == nullptr || !view_->CurrentFileBrowser()->IsOpened());
    view_->FrameUpdate(0.0f);
    EXPECT_EQ(console_->Lines().size(), lines) << "a command ran";
    console_->SetInSection(false);
    console_->SetSectionInput(false);
  }
}

// The plot's end value without an increment is refused and switched off;
// with one it stays. A solve with a layer whose aquifer properties were
// never entered is refused, naming the layer, and queues nothing.
TEST_F(ResultsDialogTest, TheResultsDialogsRefuseIncompleteSettings) {
  struct Case {
    const char* name;
    std::function<bool()> act;  // whether the operation went ahead
    const char* message;        // null: none
  };
  // Two layers, the first entered with its reference point.
  KeepFocus({"laye 2", "laye 1", "perm 10", "thic 10", "base 0", "retu", "refe", "1000 0 20", "retu"});
  Type("aqui");
  aem::PlotSettings& plot = view_->DialogsRecord().plot.settings;
  const Case cases[] = {
      {"end value without increment",
       [&] {
         plot.incrementOn = false;
         plot.endOn = true;
         aem::CheckPlotEndValue(*view_);
         return plot.endOn;
       },
       "End value cannot be specified without an increment."},
      {"end value with increment",
       [&] {
         plot.incrementOn = true;
         plot.endOn = true;
         aem::CheckPlotEndValue(*view_);
         return plot.endOn;
       },
       nullptr},
      {"second layer not set", [this] { return aem::SolveEquations(*view_); },
       "Global Aquifer properties for Layer 2 are not set.\n\nUse the Layer and +GA tools to set before solving."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t boxes = view_->Messages().size();
    const bool went = c.act();
    EXPECT_EQ(went, c.message == nullptr);
    ASSERT_EQ(view_->Messages().size(), boxes + (c.message != nullptr ? 1 : 0));
    if (c.message == nullptr) continue;
    EXPECT_EQ(view_->Messages().back(), c.message);
    EXPECT_EQ(view_->MessageNames().back().rfind("Error", 0), 0u);
  }
  // The refused solve queued no command.
  const std::size_t lines = console_->Lines().size();
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(console_->Lines().size(), lines);
  plot = aem::PlotSettings{};
}

// ---------------------------------------------------------------------------
// The settings windows in frames of the user interface
// ---------------------------------------------------------------------------

// The solve, grid and contour windows and the base map's transform window,
// drawn in frames as a user types and clicks.
class SettingsWindowsTest : public ResultsDialogTest {
 protected:
  void Frame() { ui_.Frame(draw_); }
  void Click(ImVec2 at) { ui_.Click(at, draw_); }
  ImVec2 Find(const char* window, const char* label) { return ui_.FindItem(window, label, draw_); }
  // The window shown afresh, moved where the whole of it is on the display.
  void Show(const std::function<void(bool*)>& show, const char* window) {
    open_ = true;
    draw_ = [this, show] { show(&open_); };
    for (int i = 0; i < 3; ++i) Frame();
    ui_.Frame([&] {
      draw_();
      ImGui::SetWindowPos(window, ImVec2(20.0f, 30.0f));
    });
    for (int i = 0; i < 2; ++i) Frame();
  }
  // The window and its child regions are as wide as their widest rows: a
  // note beside a field is not cut off.
  static void ExpectNothingCut(const char* window) {
    const ImGuiWindow* w = ImGui::FindWindowByName(window);
    ASSERT_NE(w, nullptr);
    for (const ImGuiWindow* r : ImGui::GetCurrentContext()->Windows) {
      if (r->RootWindow != w || !r->Active) continue;
      EXPECT_LE(r->ContentSizeIdeal.x + 2.0f * r->WindowPadding.x, r->Size.x + 1.0f) << r->Name;
    }
  }

  // The width of the item of that label: the run of pixels along its row
  // over which the pointer hovers it (0 when it is not found).
  float ItemWidth(const char* window, const char* label) {
    const ImVec2 at = Find(window, label);
    const ImGuiWindow* w = ImGui::FindWindowByName(window);
    if (at.x < 0.0f || w == nullptr) return 0.0f;
    float first = -1.0f, last = -1.0f;
    for (float x = w->Pos.x; x < w->Pos.x + w->Size.x; x += 1.0f) {
      ImGui::GetIO().MousePos = ImVec2(x, at.y);
      Frame();
      const ImGuiContext& g = *ImGui::GetCurrentContext();
      if (g.HoveredWindow == nullptr || g.HoveredId != ImHashStr(label, 0, g.HoveredWindow->ID)) continue;
      if (first < 0.0f) first = x;
      last = x;
    }
    return first < 0.0f ? 0.0f : last - first + 1.0f;
  }

  gui_test::Interface ui_;
  bool open_ = false;
  std::function<void()> draw_;
};

// A number field of a settings window: the window, how it is shown, what
// shows the field (a choice clicked first; none when null), the field's
// label and its name, and what its Apply and OK run, seen from outside: the
// error boxes shown, the commands queued (they run on the next frame).
struct SettingsField {
  const char* window;
  std::function<void(aem::NuvekView&, bool*)> show;
  const char* choice;
  const char* label;
  const char* name;
};

void PrintTo(const SettingsField& f, std::ostream* os) { *os << f.window << ", " << f.name; }

const SettingsField kSettingsFields[] = {
    {"Solve Equations", [](aem::NuvekView& v, bool* open) { aem::ShowSolveDialog(v, open); }, nullptr,
     "Solution Accuracy", "Solution Accuracy"},
    {"Plot Contours", [](aem::NuvekView& v, bool* open) { aem::ShowPlotDialog(v, open); }, "Specify Contour Values",
     "Start Value", "Start Value"},
    {"Transform Basemap", [](aem::NuvekView& v, bool* open) { v.ShowTransformBasemapDialog(open); }, nullptr,
     "##ScaleFac", "Scale Factor"},
    {"Transform Basemap", [](aem::NuvekView& v, bool* open) { v.ShowTransformBasemapDialog(open); },
     "Calculate Transformation from Points", "x1 ", "x1"},
};

class EverySettingsField : public SettingsWindowsTest, public ::testing::WithParamInterface<SettingsField> {};

// Typed and Apply or OK clicked at once, so that the press leaves the
// field: a text the field refuses (a number beyond its limit, or no number)
// keeps the window open and runs nothing (no command queued, no plot, no
// transform of the base map, which is not even loaded); the reason stands
// beside the field, whole, and the console's line names the field. A value
// typed in the field then takes the note away.
TEST_P(EverySettingsField, ApplyOrOkRightAfterATextTheFieldRefusesRunsNothing) {
  const SettingsField& f = GetParam();
  aem::NuvekView* v = view_;
  const auto show = [v, &f](bool* open) { f.show(*v, open); };
  if (f.choice != nullptr) {
    Show(show, f.window);
    const ImVec2 choice = Find(f.window, f.choice);
    ASSERT_GE(choice.x, 0.0f) << f.choice;
    Click(choice);
  }
  int retyped = 1;
  for (const char* typed : {"1e13", "-"}) {
    for (const char* button : {"Apply", "OK"}) {
      SCOPED_TRACE(std::string(typed) + ", " + button);
      Show(show, f.window);
      const ImVec2 at = Find(f.window, button);
      ASSERT_GE(at.x, 0.0f) << button;
      const std::size_t boxes = view_->Messages().size();
      const float width = ItemWidth(f.window, f.label);
      ASSERT_GT(width, 0.0f) << f.label;
      ASSERT_TRUE(ui_.TypeInto(f.window, f.label, typed, draw_)) << f.label;
      const std::size_t lines = console_->Lines().size();
      EXPECT_NO_THROW(Click(at));
      Frame();
      EXPECT_TRUE(open_);
      EXPECT_EQ(view_->Messages().size(), boxes);
      ASSERT_EQ(console_->Lines().size(), lines + 1);
      EXPECT_EQ(console_->Lines().back(), std::string("The field \"") + f.name + "\": " + aem::kFieldNumberRefused);
      view_->FrameUpdate(0.0f);
      EXPECT_EQ(console_->Lines().size(), lines + 1) << "a command ran";
      const aem::DialogsState& record = view_->DialogsRecord();
      const aem::FieldNote& note = std::string(f.window) == "Solve Equations" ? record.solve.note
                                   : std::string(f.window) == "Plot Contours" ? record.plot.note
                                                                                : record.transformBasemap.note;
      EXPECT_EQ(note.field, f.name);
      EXPECT_EQ(note.text, aem::kFieldNumberNote);
      for (int i = 0; i < 3; ++i) Frame();
      ExpectNothingCut(f.window);
      // The note widens the window; the field keeps its width.
      EXPECT_EQ(ItemWidth(f.window, f.label), width);
      // A number typed in the field takes the note away.
      ASSERT_TRUE(ui_.TypeInto(f.window, f.label, std::to_string(++retyped).c_str(), draw_));
      EXPECT_EQ(note.text, "");
      open_ = false;
      Frame();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, EverySettingsField, ::testing::ValuesIn(kSettingsFields),
                         [](const ::testing::TestParamInfo<SettingsField>& row) {
                           std::string name;
                           for (const char* c : {row.param.window, row.param.name})
                             for (; *c != '\0'; ++c)
                               if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// The whole-number fields of the settings windows take a number typed
// beyond what an int holds as the largest it holds: 4294967302 was wrapped
// round into 6, 99999999999 into 1215752191.
TEST_F(SettingsWindowsTest, ACountTypedBeyondAnIntIsTheLargestNotWrappedRound) {
  aem::NuvekView* v = view_;
  aem::DialogsState& record = view_->DialogsRecord();
  struct Count {
    const char* window;
    std::function<void(bool*)> show;
    const char* label;
    const int* value;
  };
  const Count counts[] = {
      {"Grid Size and Type", [v](bool* open) { aem::ShowGridDialog(*v, open); }, "Grid Size", &record.grid.settings.size},
      {"Solve Equations", [v](bool* open) { aem::ShowSolveDialog(*v, open); }, "Maximum Number of Iterations",
       &record.solve.settings.iterations},
      {"Plot Contours", [v](bool* open) { aem::ShowPlotDialog(*v, open); }, "##Number of Contours",
       &record.plot.settings.contours},
  };
  for (const Count& c : counts) {
    for (const char* typed : {"12", "4294967302", "99999999999", "7"}) {
      SCOPED_TRACE(std::string(c.label) + " typed " + typed);
      Show(c.show, c.window);
      ASSERT_TRUE(ui_.TypeInto(c.window, c.label, typed, draw_));
      Frame();
      EXPECT_EQ(*c.value, std::strlen(typed) < 3 ? std::atoi(typed) : INT_MAX);
      open_ = false;
      Frame();
    }
  }
}

// A value the field takes, typed and OK clicked at once, goes ahead: the
// solve is queued with it and the window closes.
TEST_F(SettingsWindowsTest, OkRightAfterAGoodValueSolvesWithIt) {
  aem::NuvekView* v = view_;
  // The aquifer entered with its reference point: the layer is ready.
  KeepFocus({"perm 10", "thic 10", "base 0", "retu", "refe", "1000 0 20", "retu"});
  Type("aqui");
  view_->Settings().autoGridAfterSolve = false;
  Show([v](bool* open) { aem::ShowSolveDialog(*v, open); }, "Solve Equations");
  const ImVec2 ok = Find("Solve Equations", "OK");
  ASSERT_GE(ok.x, 0.0f);
  ASSERT_TRUE(ui_.TypeInto("Solve Equations", "Solution Accuracy", "0.001", draw_));
  const std::size_t boxes = view_->Messages().size();
  Click(ok);
  Frame();
  EXPECT_FALSE(open_);
  EXPECT_EQ(view_->Messages().size(), boxes) << ::testing::PrintToString(view_->Messages());
  EXPECT_EQ(view_->DialogsRecord().solve.settings.accuracy, 0.001f);
  const std::size_t lines = console_->Lines().size();
  view_->FrameUpdate(0.0f);
  const std::vector<std::string> ran = LinesFrom(lines);
  EXPECT_NE(std::find(ran.begin(), ran.end(), "iterate 0.001 3"), ran.end()) << ::testing::PrintToString(ran);
}

}  // namespace
