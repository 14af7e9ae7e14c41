// A session as a hydrogeologist works through it, played from an events
// file under a virtual display: the aquifer and its reference point set
// with "+GA" and its dialog, a river drawn with "+S" and given two head
// points with "+SD", three pumping wells put in with "+WL", the model
// solved from the Shortcuts window (the grid and the contours follow),
// heads asked for in the console, pathlines traced back from a well with
// the Results toolkit's trace tool, and the model saved with Project > Save
// As through the file browser. The saved file, read by the headless
// console driver, gives the heads the program printed; the captured map
// shows the contours and the pathlines where the model puts them. Wells put
// and dragged with the mouse are saved at the numbers a person would type.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/app/FileBrowser.h"
#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/CurviDialogs.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/model/Aquifers.h"
#include "gui/model/CUPoints.h"
#include "gui/model/Wells.h"
#include "gui/tools/Toolkit.h"
#include "gui/tools/WellTools.h"
#include "tests/gui/fake_host.h"
#include "tests/gui/window/events.h"
#include "tests/gui/window/layout.h"
#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"

namespace session_window_test {

using window_test::CurvePoint;
using window_test::Events;
using window_test::Image;
using window_test::Layout;
using window_test::View;

using window_test::kHeight;
using window_test::kWidth;
// The engine's window, typed first; the map fits it to the program's.
const View kView(kWidth, kHeight, -100, -60, 100, 60);

// The model. A confined aquifer (base 0, thickness 10, hydraulic
// conductivity 10, porosity 0.3) with head 20 at its reference point; a
// river bending south-east from (30, 8) to (75, 45) with heads 21 and 22 at
// two points on it; three wells each pumping 50. Every click on the map
// misses the windows: the console at the lower right, the tools' windows
// at the centre, the toolkit and the Layer window at the left.
const std::complex<double> kReference(-80, 40);
const std::complex<double> kRiver[3] = {{30, 8}, {60, 18}, {75, 45}};  // start, anchor, end
const double kRiverPoints[2][2] = {{-0.6, 21}, {0.6, 22}};             // chord coordinate, head
const std::complex<double> kWells[3] = {{-55, 30}, {-60, -15}, {-30, -35}};

// Points where the program and the driver are asked for the head.
const std::complex<double> kHeadPoints[] = {kReference, {0, 0}, {-60, -40}, {30, 30}, {50, 0}, {-20, 20}};

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

void Click(Events& e, ImVec2 at) { e.Click(static_cast<int>(at.x), static_cast<int>(at.y)).Idle(10); }
void Click(Events& e, std::complex<double> z) { e.Click(kView.Px(z.real()), kView.Py(z.imag())).Idle(5); }
void Click(Events& e, window_test::ToolButton b) { e.Click(b.x, b.y).Idle(5); }

// Where the session's clicks land, from the program's windows laid out
// off-screen.
struct Places {
  ImVec2 globalOk, wellOk, pointOk, givenWells, solve, projectMenu, saveAs, fileName, console;
};

// The main menu bar's Project menu as far as "Save As", and the Shortcuts
// window at the top right below the menu bar with its two buttons (the
// automatic plot after a grid leaves out "Plot").
void MenuBar() {
  if (!ImGui::BeginMainMenuBar()) return;
  if (ImGui::BeginMenu("Project")) {
    for (const char* item : {"Open", "Save", "Save As"}) ImGui::MenuItem(item);
    ImGui::EndMenu();
  }
  ImGui::EndMainMenuBar();
}
float MenuBarHeight() { return ImGui::GetTextLineHeight() + 2.0f * ImGui::GetStyle().FramePadding.y; }
void Shortcuts() {
  bool open = true;
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(kWidth), MenuBarHeight()), ImGuiCond_Always, ImVec2(1.0f, 0.0f));
  ImGui::Begin("Shortcuts", &open, ImGuiWindowFlags_AlwaysAutoResize);
  ImGui::Button({"Solve"});
  ImGui::SameLine();
  ImGui::Button("Grid");
  ImGui::End();
}

Places FindPlaces() {
  Places p;
  Layout layout(kWidth, kHeight);
  gui_test::FakeHost host;
  aem::InfAquifer_c aquifer;
  aquifer.OpenDialog();
  aem::AquiferDialogState aquiferRecord;
  p.globalOk = layout.Find("Global Aquifer Properties", {"OK"},
                           [&] { aem::GlobalAquiferDialog(host, aquifer, aquiferRecord); });
  aem::GivenWell_c well;
  well.OpenDialog();
  aem::WellDialogState wellRecord;
  p.wellOk = layout.Find("Given-Strength Well", {"OK"}, [&] { aem::GivenWellDialog(host, well, wellRecord); });
  std::unique_ptr<aem::CU_c> point(aem::CU_c::Create(6));
  point->OpenDialog();
  aem::CurviDialogState pointRecord;
  p.pointOk = layout.Find(point->DialogTitle(), {"OK"}, [&] { aem::CUPointDialog(host, *point, pointRecord); });
  aem::Toolkit_c kit("Input");
  aem::AddWellTool_c wells(host, &kit);
  p.givenWells = layout.Find("Add Wells", {"Add Given-Strength Wells"}, [&] { wells.ShowToolDialog(); });
  p.solve = layout.Find("Shortcuts", {"Solve"}, Shortcuts);
  p.projectMenu = layout.Find("##MainMenuBar", {"##menubar", "Project"}, MenuBar);
  layout.Click(MenuBar, p.projectMenu);
  p.saveAs = layout.Find("##Menu_00", {"Save As"}, MenuBar);
  aem::FileBrowser_c browser(true);
  browser.SetTypeFilters({".dat", ".DAT", ".*"});
  browser.Open();
  browser.SetTitle("Save As");
  p.fileName = layout.Find("Save As##filebrowser", {"File Name"}, [&] { browser.Display(); });
  p.console = window_test::ConsoleLines(kWidth, kHeight);
  return p;
}

// The session's events, from the first typed line to the end.
Events Session(const Places& at) {
  Events e;
  e.Type("WIND -100 -60 100 60").Idle(5);
  // "+GA": the reference point where clicked, then the dialog's fields in
  // the order the keyboard reaches them from Base: Base, Porosity,
  // Thickness, Hydraulic Cond., the point's x and y, Reference Head.
  Click(e, window_test::InputToolButton("+GA"));
  Click(e, kReference);
  e.Text("0").Tab().Text("0.3").Tab().Text("10").Tab().Text("10").Tab();
  e.Text(Number(kReference.real())).Tab().Text(Number(kReference.imag())).Tab().Text("20").Idle(3);
  Click(e, at.globalOk);
  // "+S": start node, anchor, end node; "+SD": a head point at each place
  // on the curve, its dialog's Head (after Width) typed.
  Click(e, window_test::InputToolButton("+S"));
  for (const std::complex<double>& z : kRiver) Click(e, z);
  Click(e, window_test::InputToolButton("+SD"));
  for (const auto& [X, head] : kRiverPoints) {
    Click(e, CurvePoint(kRiver[0], kRiver[1], kRiver[2], X));
    e.Idle(5).Tab().Text(Number(head)).Idle(3);
    Click(e, at.pointOk);
  }
  // "+WL" adding given-strength wells, each with its Strength (after Label
  // and Radius) typed.
  Click(e, window_test::InputToolButton("+WL"));
  Click(e, at.givenWells);
  for (const std::complex<double>& z : kWells) {
    Click(e, z);
    e.Idle(5).Tab().Tab().Text("50").Idle(3);
    Click(e, at.wellOk);
  }
  // Solve: the grid and the contours follow, the map turns to Results Mode.
  Click(e, at.solve);
  e.Idle(40);
  // The console's heads, and tracing set to go back in time.
  Click(e, at.console);
  e.Type("CHEC");
  for (const std::complex<double>& z : kHeadPoints) e.Type("HEAD " + Number(z.real()) + " " + Number(z.imag()));
  e.Type("RETU");
  for (const char* line : {"TRAC", "SET", "BACK ON", "RETU", "RETU"}) e.Type(line);
  // The trace tool: four pathlines back from points around the first well.
  Click(e, window_test::ResultsToolButton("TR"));
  for (const std::complex<double>& d : {std::complex<double>(2, 0), {0, 2}, {-2, 0}, {0, -2}}) {
    Click(e, kWells[0] + d);
    e.Idle(20);
  }
  // The map without the console.
  e.Idle(10).F(5).F(8).Idle(5);
  // Project > Save As, the name typed into the browser and entered.
  Click(e, at.projectMenu);
  Click(e, at.saveAs);
  Click(e, at.fileName);
  e.Type("session.dat").Idle(10);
  e.ShiftBackspace();
  return e;
}

// The rows of CHECK's HEAD in a transcript: the layer, x, y and head.
std::vector<std::string> HeadRows(const std::vector<std::string>& out) {
  std::vector<std::string> rows;
  for (const std::string& line : out)
    if (line.size() == 42 && line.rfind("  1 ", 0) == 0) rows.push_back(line);
  return rows;
}
double HeadOf(const std::string& row) { return std::stod(row.substr(row.rfind(' '))); }

// The points of the pathlines the console reported: the line after each
// line that begins with the heading.
std::vector<std::complex<double>> PathlinePoints(const std::vector<std::string>& out, const std::string& heading) {
  std::vector<std::complex<double>> points;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i].rfind(heading, 0) != 0) continue;
    double x = 0, y = 0;
    if (std::sscanf(out[i + 1].c_str(), " X,Y,Z : %lf %lf", &x, &y) == 2) points.emplace_back(x, y);
  }
  return points;
}

const std::array<int, 3> kContour = {0, 130, 130}, kPathline = {255, 0, 255};

// A pixel of the colour within n pixels of the point of the map.
bool Near(const Image& img, std::complex<double> z, std::array<int, 3> colour, int n) {
  for (int i = -n; i <= n; ++i)
    for (int j = -n; j <= n; ++j)
      if (window_test::Near(img.At(kView.Px(z.real()) + i, kView.Py(z.imag()) + j), colour, 20)) return true;
  return false;
}

// A pathline drawn to its end: its colour within two pixels of the printed
// end (the end's rounding to a pixel and the line's half width). Where a
// contour or the river crosses there, drawn over the path's last pixels,
// the colour may show only beyond that line: within two pixels plus the
// widest line the map's pens draw (three pixels).
bool DrawnToItsEnd(const Image& img, std::complex<double> end) {
  if (Near(img, end, kPathline, 2)) return true;
  bool crossed = false;
  for (int i = -2; i <= 2; ++i)
    for (int j = -2; j <= 2; ++j) {
      const std::array<int, 3> p = img.At(kView.Px(end.real()) + i, kView.Py(end.imag()) + j);
      crossed = crossed || !window_test::Near(p, {0, 0, 0}, 20);
    }
  return crossed && Near(img, end, kPathline, 2 + 3);
}

// Contour pixels along the segment from a to b.
bool ContourBetween(const Image& img, std::complex<double> a, std::complex<double> b) {
  for (double t = 0; t <= 1; t += 0.002)
    if (window_test::Near(img.At(kView.Px((a + t * (b - a)).real()), kView.Py((a + t * (b - a)).imag())), kContour, 20)) return true;
  return false;
}

TEST(SessionWindow, AModelBuiltWithTheToolsSolvedTracedAndSaved) {
  const Places at = FindPlaces();
  const std::pair<const char*, ImVec2> items[] = {
      {"Global Aquifer Properties OK", at.globalOk}, {"Given-Strength Well OK", at.wellOk},
      {"Head-Specified SD point OK", at.pointOk},    {"Add Given-Strength Wells", at.givenWells},
      {"Shortcuts Solve", at.solve},                 {"Project", at.projectMenu},
      {"Project > Save As", at.saveAs},              {"File Name", at.fileName}};
  for (const auto& [what, p] : items) ASSERT_GE(p.x, 0.0f) << what << " is found";
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Session(at).Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  // The solve the Shortcuts window queued, the grid after it.
  EXPECT_TRUE(window_test::Has(r.out, "iterate 0.05 3"));
  EXPECT_TRUE(window_test::Has(r.out, "grid 100"));
  // The saved file: the dialogs' values, the wells and the river.
  const std::string path = dir.path() + "/session.dat";
  for (const std::string& line : {"Wrote 1 global aquifers the file '" + path + "'",
                                  "Wrote 3 Given Wells to the file '" + path + "'",
                                  "Wrote 1 string geometries the file '" + path + "'"})
    EXPECT_TRUE(window_test::Has(r.out, line)) << line;
  ASSERT_TRUE(dir.exists("session.dat"));
  const std::vector<std::string> file = nuvek_test::splitLines(dir.read("session.dat"));
  for (const char* line : {"    base 0.000000", "    perm 1.00000e+01", "    thick 10.000000", "    por 0.300000",
                           "  -80.000000 40.000000 20.000000", "  given"})
    EXPECT_TRUE(window_test::Has(file, line)) << line;
  int wells = 0, heads = 0;
  for (const std::string& line : file) {
    wells += line.find(" 5.00000e+01 0.030000 [#") != std::string::npos ? 1 : 0;
    heads += line.find(" 21.000000 ") != std::string::npos || line.find(" 22.000000 ") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(wells, 3);
  EXPECT_EQ(heads, 2);

  // The heads the program printed; the reference point keeps its head.
  const std::vector<std::string> printed = HeadRows(r.out);
  ASSERT_EQ(printed.size(), std::size(kHeadPoints));
  EXPECT_DOUBLE_EQ(HeadOf(printed[0]), 20.0);
  // The saved file read by the headless driver and solved as the program
  // solved it gives the same heads.
  std::vector<std::string> script = file;
  script.insert(script.end(), {"iterate 0.05 3", "CHEC"});
  for (const std::complex<double>& z : kHeadPoints)
    script.push_back("HEAD " + Number(z.real()) + " " + Number(z.imag()));
  script.push_back("RETU");
  const nuvek_test::Transcript t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  EXPECT_EQ(HeadRows(t.out), printed);

  // The map: four pathlines back in time from beside the first well, each
  // drawn from its start (whose marker covers the first pixels) and, where
  // it ends on the map, to its end.
  const std::vector<std::complex<double>> starts = PathlinePoints(r.out, "STARTING POINT OF PATHLINE (TRACING BACKWARD");
  const std::vector<std::complex<double>> ends = PathlinePoints(r.out, "ENDPOINT OF PATHLINE");
  ASSERT_EQ(starts.size(), 4u);
  ASSERT_EQ(ends.size(), 4u);
  const Image img = window_test::ReadPng(dir.path() + "/capture/1.png");
  ASSERT_EQ(img.w, static_cast<int>(kWidth));
  ASSERT_EQ(img.h, static_cast<int>(kHeight));
  for (std::size_t i = 0; i < starts.size(); ++i) {
    EXPECT_LT(std::abs(starts[i] - kWells[0]), 3.0);
    EXPECT_TRUE(Near(img, starts[i], kPathline, 6)) << "pathline " << i << " at its start";
    if (kView.Px(ends[i].real()) > 3 && kView.Py(ends[i].imag()) > 3 && kView.Py(ends[i].imag()) < kHeight - 3) {
      EXPECT_TRUE(DrawnToItsEnd(img, ends[i])) << "pathline " << i << " at its end";
    }
  }
  // The contours: fifty levels across the grid's range of heads (within
  // 19 to 23 here) lie less than 0.1 apart, so a segment whose ends'
  // heads differ by more than that crosses a contour.
  const std::pair<int, int> segments[] = {{2, 5}, {5, 3}, {0, 5}};
  for (const auto& [a, b] : segments) {
    ASSERT_GT(std::abs(HeadOf(printed[static_cast<std::size_t>(a)]) - HeadOf(printed[static_cast<std::size_t>(b)])),
              0.1);
    EXPECT_TRUE(ContourBetween(img, kHeadPoints[a], kHeadPoints[b])) << a << " to " << b;
  }
  if (const char* keep = std::getenv("NUVEK_SCREENSHOT"))
    std::filesystem::copy_file(dir.path() + "/capture/1.png", keep, std::filesystem::copy_options::overwrite_existing);
}

// The x and y of the model file's well lines under the keyword line ("  x
// y ..." up to the block's "  return").
std::vector<std::pair<double, double>> WellPoints(const std::vector<std::string>& file, const std::string& keyword) {
  std::vector<std::pair<double, double>> points;
  bool in = false;
  for (const std::string& line : file) {
    if (line == keyword) in = true;
    if (line == "  return") in = false;
    double x = 0, y = 0;
    if (in && std::sscanf(line.c_str(), " %lf %lf", &x, &y) == 2) points.emplace_back(x, y);
  }
  return points;
}

// A window pixel and the model point under it, rounded to the pixel's
// decimal step. In the engine's window (-80, -140) to (120, 60) a pixel is
// 0.32 wide: the step is 0.1, and the pixel (px, py) lies at x = 20 + (px -
// 565) 0.32, y = -40 + (312.5 - py) 0.32 (worked by hand), off the step
// and off its half, so that the rounding has one answer.
struct Place {
  int px, py;
  double x, y;
};
constexpr Place kPut = {191, 301, -99.7, -36.3};       // -99.68, -36.32
constexpr Place kPicked = {251, 221, -80.5, -10.7};    // -80.48, -10.72
constexpr Place kDropped = {263, 232, -76.6, -14.2};   // -76.64, -14.24

// Wells put with "+WL" and dragged with "WL" hold the numbers a person
// would type, not the noise of single precision (-99.68000030517578): the
// saved file reads back as the doubles nearest to those decimals.
TEST(SessionWindow, WellsPutAndDraggedWithTheMouseAreSavedAtThePixelsDecimalStep) {
  const Places at = FindPlaces();
  for (ImVec2 p : {at.wellOk, at.givenWells, at.projectMenu, at.saveAs, at.fileName}) ASSERT_GE(p.x, 0.0f);
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  window_test::TypeAquiferAndLeaveTheConsole(e);
  Click(e, window_test::InputToolButton("+WL"));
  Click(e, at.givenWells);
  for (const Place& p : {kPut, kPicked}) {
    e.Click(p.px, p.py).Idle(5);
    Click(e, at.wellOk);
  }
  // The second well pressed, dragged with the button held and let go.
  Click(e, window_test::InputToolButton("WL"));
  e.Move(kPicked.px, kPicked.py).Idle(1).Button(kPicked.px, kPicked.py, true).Idle(2);
  e.Move((kPicked.px + kDropped.px) / 2, (kPicked.py + kDropped.py) / 2, true).Idle(2);
  e.Move(kDropped.px, kDropped.py, true).Idle(2).Button(kDropped.px, kDropped.py, false).Idle(10);
  Click(e, at.projectMenu);
  Click(e, at.saveAs);
  Click(e, at.fileName);
  e.Type("wells.dat").Idle(10);
  e.ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string file = dir.read("wells.dat");
  const auto points = WellPoints(nuvek_test::splitLines(file), "  given");
  ASSERT_EQ(points.size(), 2u) << file;
  EXPECT_EQ(points[0], std::make_pair(kPut.x, kPut.y)) << file;
  EXPECT_EQ(points[1], std::make_pair(kDropped.x, kDropped.y)) << file;
  // The window line holds the canvas, 1130 by 625 pixels of 0.32 about
  // (20, -40), at the pixel's decimal step.
  const std::vector<std::string> lines = nuvek_test::splitLines(file);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "window -160.80000 -140.00000 200.80000 60.00000"), lines.end())
      << file;
}

}  // namespace session_window_test
