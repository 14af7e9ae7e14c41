// The view's door as a property of the program itself, over random streams
// of user actions: the "+WL", "WL", "+P", "P" and "Z" tools' clicks and
// drags on the map, right clicks that highlight, pans with Ctrl held, the
// wheel, toolkit buttons, menus closed by a click elsewhere and by Escape,
// Edit > Delete Selected Objects answered Yes, typed one-line commands and
// module lines, then Project > Save As. The stream is played twice from the
// same model: once with the engine at rest before each action (each action
// given frames to settle, a typed command left by a click on a window that
// changes nothing), and once with the engine holding the model at random
// points just before an action: a command typed just before it (its Return
// and the action's first event in one frame or not), a module left waiting
// for its next line, a module that refuses to return (its mending lines
// typed only after the actions that follow), a grid or a solve typed just
// before it (the action's first press in the frame of its Return). The
// commands typed are the same in both runs; only their moments differ. The
// saved model files are the same bytes (their window line is the camera),
// and the captured frames show the same map and the same tool chosen in the
// Input toolkit.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gui/app/FileBrowser.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/model/Wells.h"
#include "gui/tools/Toolkit.h"
#include "gui/tools/ToolkitSetup.h"
#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/fake_host.h"
#include "tests/gui/window/events.h"
#include "tests/gui/window/layout.h"
#include "tests/gui/window/menu_bar_layout.h"
#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"

namespace door_property_window_test {

using window_test::Events;
using window_test::Image;
using window_test::kHeight;
using window_test::kWidth;

// ---------------------------------------------------------------------------
// The model, the map and the places the clicks land on
// ---------------------------------------------------------------------------

// The start-up file (its first line leaves the SWITCH menu it begins in):
// one layer with its reference point, the polygon SQ, four wells and the
// engine's window (-80, -140) to (120, 60), which the map fits to the
// program's window. Everything lies in the part of the map that
// no window covers: left of the tools' options windows at the centre and of
// the console at the lower right, right of the Input toolkit and the Layer
// window.
const char* const kStartUp =
    "retu\n"
    "aquifer\n  layer 1\n  global\n    base 0\n    perm 10\n    thick 10\n    por 0.3\n  ret\n"
    "reference\n  layer 1\n  1000 0 20\n  return\n"
    "polygon\n  input SQ\n  -115 -5\n  -75 -5\n  -75 35\n  -115 35\n  return\n"
    "well\n  give\n  -45 -30 50 0.1\n  -35 -60 50 0.1\n  -50 -90 50 0.1\n  -40 -120 50 0.1\n  return\n"
    "wind -80 -140 120 60\n";

struct Point {
  double x = 0, y = 0;
};
struct Pixel {
  int x = 0, y = 0;
};

// SQ's corners and the wells, as the start-up file enters them.
const Point kSquare[4] = {{-115, -5}, {-75, -5}, {-75, 35}, {-115, 35}};
const Point kWells[4] = {{-45, -30}, {-35, -60}, {-50, -90}, {-40, -120}};

// The map's part free of windows, in window pixels; menus drop over its top,
// so a click that closes one lands in its lower part.
constexpr int kLeft = 120, kRight = 420, kTop = 50, kBottom = 590, kBelowMenus = 330;

bool InPlay(Pixel p, int margin = 12) {
  return p.x >= kLeft + margin && p.x <= kRight - margin && p.y >= kTop + margin && p.y <= kBottom - margin;
}

// The camera as the actions move it: the model point at the map's centre
// and the model length of a pixel. It starts fitted to the engine's window;
// a pan moves the map with the pointer, a step of the wheel scales the
// visible height by 6 % about the centre (up: out).
struct Camera {
  double cx, cy, unitsPerPixel;
  Camera() {
    const window_test::View v(kWidth, kHeight, -80, -140, 120, 60);
    cx = v.cx;
    cy = v.cy;
    unitsPerPixel = v.unitsPerPixel;
  }
  Pixel PixelOf(Point p) const {
    return {static_cast<int>(std::lround(kWidth / 2 + (p.x - cx) / unitsPerPixel)),
            static_cast<int>(std::lround(kHeight / 2 - (p.y - cy) / unitsPerPixel))};
  }
  Point PointOf(Pixel q) const {
    return {cx + (q.x - kWidth / 2) * unitsPerPixel, cy - (q.y - kHeight / 2) * unitsPerPixel};
  }
  void Pan(Pixel from, Pixel to) {
    cx -= (to.x - from.x) * unitsPerPixel;
    cy += (to.y - from.y) * unitsPerPixel;
  }
  void Wheel(int steps) { unitsPerPixel *= 1.0 + 0.06 * steps; }
};

// Where the clicks land, from the program's own windows laid out off-screen.
struct Places {
  ImVec2 edit, deleteSelected, yes;   // Edit > Delete Selected Objects, its question's Yes
  ImVec2 project, saveAs, fileName;   // Project > Save As, the browser's File Name
  ImVec2 wellOk;                      // the new head-specified well's dialog
  ImVec2 console;                     // among the console's lines
  ImVec2 toolkitTitle;                // the Input toolkit's title bar
  std::vector<std::pair<std::string, ImVec2>> menus;  // menus opened and closed again
};

Places FindPlaces() {
  Places p;
  window_test::MenuBarLayout menus(kWidth, kHeight);
  const window_test::MenuBarLayout::DeletePlaces d = menus.DeleteSelected();
  p.edit = d.edit;
  p.deleteSelected = d.deleteSelected;
  p.yes = d.yes;
  p.project = menus.Menu("Project");
  p.saveAs = menus.Item("Project", "Save As");
  for (const char* menu : {"View", "Utilities", "Help"}) p.menus.emplace_back(menu, menus.Menu(menu));
  {
    window_test::Layout layout(kWidth, kHeight);
    aem::FileBrowser_c browser(true);
    browser.SetTypeFilters({".dat", ".DAT", ".*"});
    browser.Open();
    browser.SetTitle("Save As");
    p.fileName = layout.Find("Save As##filebrowser", {"File Name"}, [&] { browser.Display(); });
  }
  {
    window_test::Layout layout(kWidth, kHeight);
    gui_test::FakeHost host;
    aem::HeadWell_c well;
    well.OpenDialog();
    aem::WellDialogState record;
    p.wellOk = layout.Find("Head-Specified Well", {"OK"}, [&] { aem::HeadWellDialog(host, well, record); });
  }
  {
    // The toolkit as the program shows it, below the main menu bar: the
    // middle of its title bar, clear of its collapse arrow and close button.
    window_test::Layout layout(kWidth, kHeight);
    gui_test::FakeHost host;
    host.menuBar = true;
    aem::Toolkit_c input("Input"), results("Result");
    std::vector<std::unique_ptr<aem::Tool_c>> tools;
    aem::CreateTools(host, &input, &results, tools);
    bool open = true;
    layout.Frames([&] { input.Show(host, &open); }, 4);
    if (const ImGuiWindow* w = ImGui::FindWindowByName("Input"))
      p.toolkitTitle = ImVec2(w->Pos.x + w->Size.x / 2, w->Pos.y + w->TitleBarHeight() / 2);
    else
      p.toolkitTitle = ImVec2(-1, -1);
  }
  p.console = window_test::ConsoleLines(kWidth, kHeight);
  return p;
}

Pixel PixelOf(ImVec2 v) { return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))}; }
Pixel ButtonOf(const std::string& code) {
  const window_test::ToolButton b = window_test::InputToolButton(code);
  return {b.x, b.y};
}

// The tools the stream chooses; a click on the chosen tool's button leaves
// no tool chosen.
const char* const kTools[] = {"+WL", "WL", "+P", "P", "Z"};

// ---------------------------------------------------------------------------
// The actions and the moments the engine holds the model
// ---------------------------------------------------------------------------

enum class Kind {
  ChooseTool,    // a click on a toolkit button
  AddWell,       // "+WL": a head-specified well, its dialog's OK
  DragWell,      // "WL": a well pressed, dragged and let go
  DragNode,      // "P": a polygon's node dragged
  ZoomDrag,      // "Z": the map dragged
  OutlineClick,  // "+P": the next corner of an outline, or the click that closes it
  RightClick,    // the current tool's right click: a well or a polygon highlighted
  Pan,           // a drag with Ctrl held
  Wheel,         // a step of the wheel over the map
  Menu,          // a menu opened, closed by a click on the map or by Escape
  Delete,        // Edit > Delete Selected Objects, Yes
  Typed          // lines typed into the console
};

struct Action {
  Kind kind = Kind::Menu;
  std::string code;              // ChooseTool: the button; Menu: the menu
  std::vector<Pixel> path;       // the click, or the drag from press to release
  int wheel = 0;                 // Wheel: its step (up zooms out)
  bool byEscape = false;         // Menu: closed by Escape
  std::vector<std::string> lines;  // Typed
};

enum class Busy {
  None,
  TypedJustBefore,  // a command typed, its line entered just before the action
  ModuleWaiting,    // a module entered and left waiting for its next line
  Refusing,         // a module that refuses to return until its data are mended
  LongWork          // a grid or a solve typed just before the action
};

struct Step {
  Busy busy = Busy::None;
  std::vector<std::string> busyLines;  // typed before the action (both runs)
  bool squeeze = false;                // the last Return and the action's first event in one frame
  std::vector<std::string> mend;       // Refusing: the lines that mend its data
  int span = 0;                        // Refusing: the actions made before the mending lines
  Action action;
};

const char* const kKindNames[] = {"choose tool", "add well", "drag well", "drag node", "zoom drag", "outline click",
                                  "right click", "pan",       "wheel",     "menu",      "delete",    "typed"};
const char* const kBusyNames[] = {"", "typed just before", "module waiting", "refusing", "long work"};

std::string Describe(const std::vector<Step>& steps) {
  std::ostringstream text;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    text << i << ": ";
    if (s.busy != Busy::None) {
      text << "[" << kBusyNames[static_cast<int>(s.busy)];
      for (const std::string& l : s.busyLines) text << " | " << l;
      if (s.squeeze) text << " (squeezed)";
      if (s.busy == Busy::Refusing) text << "; mended after " << s.span << " action(s)";
      text << "] ";
    }
    const Action& a = s.action;
    text << kKindNames[static_cast<int>(a.kind)];
    if (!a.code.empty()) text << " " << a.code;
    for (Pixel p : a.path) text << " (" << p.x << "," << p.y << ")";
    if (a.kind == Kind::Wheel) text << " " << a.wheel;
    if (a.kind == Kind::Menu) text << (a.byEscape ? " by Escape" : " by a click");
    for (const std::string& l : a.lines) text << " | " << l;
    text << "\n";
  }
  return text.str();
}

// The actions of a seed, drawn over a model of what they do (the wells,
// polygons, outline and camera they leave), so that most clicks find what
// they aim at. What the program makes of them is the program's: the
// property compares two runs, not this model.
class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {
    for (Point w : kWells) wells_.push_back({w, false});
    polygons_.push_back({std::vector<Point>(std::begin(kSquare), std::end(kSquare)),
                         std::vector<Point>(std::begin(kSquare), std::end(kSquare)), false});
  }

  std::vector<Step> Steps(int count) {
    std::vector<Step> steps;
    int refusalLeft = 0;
    while (static_cast<int>(steps.size()) < count) {
      Step s;
      if (!steps.empty() && refusalLeft == 0 && Pick(2) == 0) DrawBusy(s, count - static_cast<int>(steps.size()));
      if (s.busy == Busy::Refusing) refusalLeft = s.span;
      // While the engine holds the model the user acts on the map, the
      // menus and the console rather than only choosing a tool. In a module
      // that refuses to return the console's lines are the module's: nothing
      // else is typed until its data are mended.
      s.action = DrawAction(s.busy != Busy::None || refusalLeft > 0, refusalLeft > 0);
      if (refusalLeft > 0) --refusalLeft;
      steps.push_back(s);
    }
    return steps;
  }

 private:
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  int Between(int lo, int hi) { return lo + Pick(hi - lo + 1); }

  // Typed lines begin with leaving a module left waiting.
  std::vector<std::string> Lines(std::vector<std::string> lines) {
    if (inModule_) lines.insert(lines.begin(), "RETU");
    inModule_ = false;
    return lines;
  }

  void DrawBusy(Step& s, int stepsLeft) {
    const int k = Pick(20);
    if (k < 8) {
      s.busy = Busy::TypedJustBefore;
      s.busyLines = TypedCommand();
      s.squeeze = Pick(2) == 0;
    } else if (k < 12) {
      s.busy = Busy::ModuleWaiting;
      s.busyLines = Lines({"AQUI", "PERM " + std::to_string(Between(8, 16))});
      inModule_ = true;
      s.squeeze = Pick(2) == 0;
    } else if (k < 15 && stepsLeft > 1) {
      // Layer 1's base above layer 2's top: the separating boundary would
      // have a negative thickness, and AQUIFER refuses to return until the
      // base is raised.
      s.busy = Busy::Refusing;
      s.busyLines = Lines({"AQUI", "LAYE 2", "GLOB", "BASE 0", "THIC 10", "LAYE 1", "GLOB", "BASE 5", "THIC 10",
                           "RETU"});
      s.mend = {"BASE 12", "RETU"};
      s.span = std::min(Between(1, 4), stepsLeft - 1);
    } else {
      s.busy = Busy::LongWork;
      s.busyLines = Lines({Pick(2) == 0 ? "GRID 40" : "SOLV"});
      s.squeeze = true;
    }
  }

  std::vector<std::string> TypedCommand() {
    if (Pick(3) == 0) return Lines({"AQUI", "PERM " + std::to_string(Between(8, 16)), "RETU"});
    const Point w = FreeWellPlace(true);
    wells_.push_back({w, false});
    char line[64];
    std::snprintf(line, sizeof line, "%d %d 30 0.1", static_cast<int>(w.x), static_cast<int>(w.y));
    return Lines({"WELL", "GIVE", line, "RETU"});
  }

  // A place for a new well at the lower middle of the free map, clear of
  // the other wells (by more than the tools' pick distance) and in sight:
  // whole numbers for a typed well, the point under a pixel for a click.
  Point FreeWellPlace(bool wholeNumbers) {
    std::vector<Point> free;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 12; ++j) {
        const Point p{-58.0 + 9 * i, -25.0 - 9 * j};
        bool clear = InPlay(camera_.PixelOf(p), 20);
        for (const Well& w : wells_) clear = clear && std::hypot(w.at.x - p.x, w.at.y - p.y) > 8;
        if (clear) free.push_back(p);
      }
    if (free.empty()) return {std::nan(""), 0};
    Point p = free[static_cast<std::size_t>(Pick(static_cast<int>(free.size())))];
    if (!wholeNumbers) p = camera_.PointOf(camera_.PixelOf(p));
    return p;
  }

  Action Choose(const std::string& code) {
    Action a;
    a.kind = Kind::ChooseTool;
    a.code = code;
    a.path = {ButtonOf(code)};
    tool_ = tool_ == code ? "" : code;
    return a;
  }

  // A drag from a pixel to another in four steps.
  static std::vector<Pixel> DragPath(Pixel from, Pixel to) {
    std::vector<Pixel> path;
    for (int k = 0; k <= 4; ++k)
      path.push_back({from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4});
    return path;
  }

  // An action; a substantive one acts with the tool chosen, or without one.
  Action DrawAction(bool substantive, bool inRefusal) {
    for (;;) {
      const int k = Pick(24);
      if (k < 3) {
        if (substantive) continue;
        return Choose(kTools[Pick(5)]);
      }
      if (k < 5) {
        // The new well's dialog is answered once it is seen: the click that
        // opens it is made with the engine at rest (a click on its OK made
        // before the dialog shows would land on what is there instead).
        if (substantive) continue;
        if (tool_ != "+WL") return Choose("+WL");
        const Point p = FreeWellPlace(false);
        if (std::isnan(p.x)) continue;
        Action a;
        a.kind = Kind::AddWell;
        a.path = {camera_.PixelOf(p)};
        wells_.push_back({p, false});
        return a;
      }
      if (k < 8) {
        if (tool_ != "WL") {
          if (substantive) continue;
          return Choose("WL");
        }
        std::vector<std::size_t> seen;
        for (std::size_t i = 0; i < wells_.size(); ++i)
          if (InPlay(camera_.PixelOf(wells_[i].at), 20)) seen.push_back(i);
        if (seen.empty()) continue;
        Well& w = wells_[seen[static_cast<std::size_t>(Pick(static_cast<int>(seen.size())))]];
        const Point target = FreeWellPlace(false);
        if (std::isnan(target.x)) continue;
        Action a;
        a.kind = Kind::DragWell;
        a.path = DragPath(camera_.PixelOf(w.at), camera_.PixelOf(target));
        w.at = target;
        return a;
      }
      if (k < 10) {
        if (polygons_.empty()) continue;
        if (tool_ != "P") {
          if (substantive) continue;
          return Choose("P");
        }
        Polygon& poly = polygons_[static_cast<std::size_t>(Pick(static_cast<int>(polygons_.size())))];
        const std::size_t n = static_cast<std::size_t>(Pick(static_cast<int>(poly.nodes.size())));
        // Each node stays within a few units of where it began: the
        // polygon keeps its shape.
        const Pixel from = camera_.PixelOf(poly.nodes[n]);
        Pixel to{from.x + Between(-12, 12), from.y + Between(-12, 12)};
        const Point at = camera_.PointOf(to);
        if (!InPlay(from) || !InPlay(to) || std::fabs(at.x - poly.home[n].x) > 5 || std::fabs(at.y - poly.home[n].y) > 5)
          continue;
        Action a;
        a.kind = Kind::DragNode;
        a.path = DragPath(from, to);
        poly.nodes[n] = at;
        return a;
      }
      if (k < 11) {
        if (tool_ != "Z") {
          if (substantive) continue;
          return Choose("Z");
        }
        Action a = Drag(Kind::ZoomDrag);
        if (a.path.empty()) continue;
        return a;
      }
      if (k < 13) {
        if (tool_ != "+P") {
          if (substantive) continue;
          return Choose("+P");
        }
        if (!OutlineClick()) continue;
        return outlineAction_;
      }
      if (k < 15) {
        Action a;
        a.kind = Kind::RightClick;
        if (tool_ == "WL" || tool_ == "+WL") {
          std::vector<std::size_t> seen;
          for (std::size_t i = 0; i < wells_.size(); ++i)
            if (InPlay(camera_.PixelOf(wells_[i].at), 20)) seen.push_back(i);
          if (seen.empty()) continue;
          Well& w = wells_[seen[static_cast<std::size_t>(Pick(static_cast<int>(seen.size())))]];
          a.path = {camera_.PixelOf(w.at)};
          w.highlighted = !w.highlighted;
          return a;
        }
        if ((tool_ == "P" || tool_ == "+P") && !polygons_.empty()) {
          Polygon& poly = polygons_[static_cast<std::size_t>(Pick(static_cast<int>(polygons_.size())))];
          Point centre;
          for (Point q : poly.nodes) centre = {centre.x + q.x / 4, centre.y + q.y / 4};
          a.path = {camera_.PixelOf(centre)};
          if (!InPlay(a.path[0])) continue;
          poly.selected = !poly.selected;
          return a;
        }
        if (substantive) continue;
        return Choose(Pick(2) == 0 ? "WL" : "P");
      }
      if (k < 16) {
        Action a = Drag(Kind::Pan);
        if (a.path.empty()) continue;
        return a;
      }
      if (k < 17) {
        Action a;
        a.kind = Kind::Wheel;
        a.wheel = zoom_ >= 2 ? -1 : zoom_ <= -2 ? 1 : (Pick(2) == 0 ? 1 : -1);
        zoom_ += a.wheel;
        a.path = {{Between(kLeft + 20, kRight - 20), Between(kTop + 20, kBottom - 20)}};
        camera_.Wheel(a.wheel);
        return a;
      }
      if (k < 20) {
        Action a;
        a.kind = Kind::Menu;
        a.code = kMenus[Pick(3)];
        a.byEscape = Pick(2) == 0;
        a.path = {{Between(kLeft + 20, kRight - 20), Between(kBelowMenus, kBottom - 20)}};
        return a;
      }
      if (k < 21) {
        Action a;
        a.kind = Kind::Delete;
        wells_.erase(std::remove_if(wells_.begin(), wells_.end(), [](const Well& w) { return w.highlighted; }),
                     wells_.end());
        polygons_.erase(
            std::remove_if(polygons_.begin(), polygons_.end(), [](const Polygon& p) { return p.selected; }),
            polygons_.end());
        return a;
      }
      if (inRefusal) continue;
      Action a;
      a.kind = Kind::Typed;
      a.lines = TypedCommand();
      return a;
    }
  }

  // A drag that pans the map (with Ctrl, or with "Z"), kept near where the
  // map began.
  Action Drag(Kind kind) {
    Action a;
    a.kind = kind;
    const Pixel from{Between(kLeft + 40, kRight - 40), Between(kTop + 40, kBottom - 40)};
    int dx = Between(-30, 30), dy = Between(-30, 30);
    if (std::abs(panned_.x + dx) > 50) dx = -dx;
    if (std::abs(panned_.y + dy) > 50) dy = -dy;
    const Pixel to{from.x + dx, from.y + dy};
    if (!InPlay(to)) return a;
    a.path = DragPath(from, to);
    panned_ = {panned_.x + dx, panned_.y + dy};
    camera_.Pan(from, to);
    return a;
  }

  // "+P": the next corner of the open outline (a new one in a free cell
  // below SQ), or the click on its first corner that closes it.
  bool OutlineClick() {
    if (outline_.empty()) {
      if (cells_ >= 2) return false;
      const double y = cells_ == 0 ? -27 : -77;
      ++cells_;
      outline_ = {{-112, y}, {-88, y}, {-88, y - 18}, {-112, y - 18}};
      outlineNext_ = 0;
    }
    outlineAction_ = Action{};
    outlineAction_.kind = Kind::OutlineClick;
    const bool closes = outlineNext_ == static_cast<int>(outline_.size());
    const Point at = closes ? outline_.front() : outline_[static_cast<std::size_t>(outlineNext_++)];
    outlineAction_.path = {camera_.PixelOf(at)};
    if (!InPlay(outlineAction_.path[0], 4)) {
      if (!closes) --outlineNext_;
      return false;
    }
    if (closes) {
      polygons_.push_back({outline_, outline_, false});
      outline_.clear();
    }
    return true;
  }

  static constexpr const char* kMenus[] = {"View", "Utilities", "Help"};

  std::mt19937 rng_;
  Camera camera_;
  struct Well {
    Point at;
    bool highlighted;
  };
  struct Polygon {
    std::vector<Point> nodes, home;
    bool selected;
  };
  std::vector<Well> wells_;
  std::vector<Polygon> polygons_;
  std::vector<Point> outline_;
  int outlineNext_ = 0, cells_ = 0;
  Action outlineAction_;
  std::string tool_;
  bool inModule_ = false;
  int zoom_ = 0;
  Pixel panned_;
};

// ---------------------------------------------------------------------------
// The two runs' events
// ---------------------------------------------------------------------------

// The wheel has no line of its own in the events writer: a text event that
// names it stands in its place and becomes the wheel's documented line
// (type, time, window, device, x, y, direction) as the file is written.
const char* const kWheelMark = "@wheel ";

void WriteEvents(const Events& e, const std::string& path) {
  e.Write(path);
  std::ifstream in(path);
  std::string line, text;
  const std::string mark = std::string(" 771 0 1 \"") + kWheelMark;
  while (std::getline(in, line)) {
    const std::size_t at = line.find(mark);
    if (at != std::string::npos) {
      const int steps = std::atoi(line.c_str() + at + mark.size());
      line = line.substr(0, at) + " 1027 0 2 0 0 " + std::to_string(steps) + " 0 #wheel";
    }
    text += line + "\n";
  }
  in.close();
  std::ofstream(path) << text;
}

// Frames after an action at rest; frames after a typed command's last line
// before the click that leaves the console, and after that click. (No two
// such clicks follow one another: the console's click comes between, so
// that the interface never takes two for a double click on the title bar.)
constexpr int kSettle = 8, kBeforeLeaving = 4, kAfterLeaving = 6;
// Frames played after STOP before the backstop: a run that STOP ends never
// plays them.
constexpr int kStopFrames = 4000;

class Writer {
 public:
  Writer(const Places& at, bool busy) : at_(at), busy_(busy) {}

  const Events& events() const { return e_; }

  void Write(const std::vector<Step>& steps) {
    int refusalLeft = 0;
    std::vector<std::string> mend;
    for (const Step& s : steps) {
      if (s.busy != Busy::None) {
        const bool refusing = s.busy == Busy::Refusing;
        if (!busy_) {
          TypeLines(s.busyLines, Return::Whole);
          if (refusing) TypeLines(s.mend, Return::Whole);
          Leave();
        } else if (refusing) {
          TypeLines(s.busyLines, Return::Whole);
          refusalLeft = s.span;
          mend = s.mend;
        } else {
          TypeLines(s.busyLines, s.busy == Busy::LongWork ? Return::AllWithAction
                                 : s.squeeze              ? Return::ReleaseWithAction
                                                          : Return::Whole);
        }
      }
      Do(s.action);
      if (refusalLeft > 0 && --refusalLeft == 0) {
        TypeLines(mend, Return::Whole);
        e_.Idle(kSettle);
      }
      e_.Idle(kSettle);
    }
    // Project > Save As, the file's name typed into the browser.
    ClickEach({{at_.project, 6}, {at_.saveAs, 10}, {at_.fileName, 3}});
    Type("out.dat");
    e_.Idle(10);
  }

  // The end of the run: the pointer away from the map and the toolkit, the
  // frame captured, STOP typed into the console. The capture and the
  // console's line wait behind whatever the door hands back, so the run
  // ends once all of it is done, and no sooner; Shift+Backspace, which is
  // heard ahead of everything, stops a run that STOP did not end.
  void Finish() {
    e_.Idle(10).Move(static_cast<int>(kWidth) - 300, 8).Idle(5);
    e_.F(8).Idle(5);
    ClickAt(PixelOf(at_.console));
    e_.Idle(2);
    Type("STOP");
    e_.Idle(kStopFrames).ShiftBackspace();
  }

 private:
  enum class Return { Whole, ReleaseWithAction, AllWithAction };

  // The action's first event; after a line whose Return waits for it, in
  // one frame with the Return's release (or with its press and release).
  void Lead(const std::function<void(Events&)>& first) {
    if (pending_ == Return::Whole) {
      first(e_);
      return;
    }
    const Return pending = pending_;
    pending_ = Return::Whole;
    e_.OneFrame([&](Events& f) {
      if (pending == Return::AllWithAction) f.Down(SDLK_RETURN, SDL_SCANCODE_RETURN);
      f.Up(SDLK_RETURN, SDL_SCANCODE_RETURN);
      first(f);
    });
  }
  void ClickAt(Pixel p, int button = 1) {
    Press(p, button);
    e_.Button(p.x, p.y, false, button).Idle(4);
  }
  // Clicks one after another, each followed by the frames that what it
  // opens needs.
  void ClickEach(std::initializer_list<std::pair<ImVec2, int>> clicks) {
    for (const auto& [at, frames] : clicks) {
      ClickAt(PixelOf(at));
      e_.Idle(frames);
    }
  }
  // The pointer brought to a pixel and a button pressed there, a frame
  // later; after a long work's line, both in the frame of its Return.
  void Press(Pixel p, int button = 1) {
    if (pending_ == Return::AllWithAction) {
      pending_ = Return::Whole;
      e_.OneFrame([&](Events& f) {
        f.Down(SDLK_RETURN, SDL_SCANCODE_RETURN).Up(SDLK_RETURN, SDL_SCANCODE_RETURN);
        f.Move(p.x, p.y).Button(p.x, p.y, true, button);
      });
      return;
    }
    Lead([&](Events& f) { f.Move(p.x, p.y); });
    e_.Idle(1).Button(p.x, p.y, true, button);
  }
  // A line typed into the focused field (its text in one frame) and
  // entered.
  void Type(const std::string& line) {
    e_.Text(line).Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  }
  void TypeLines(const std::vector<std::string>& lines, Return last) {
    ClickAt(PixelOf(at_.console));
    e_.Idle(2);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) Type(lines[i]);
    const std::string& line = lines.back();
    if (last == Return::Whole) {
      Type(line);
      return;
    }
    e_.Text(line);
    if (last == Return::ReleaseWithAction) e_.Down(SDLK_RETURN, SDL_SCANCODE_RETURN);
    pending_ = last;
  }
  // A click on the toolkit's title bar: the console lets the keyboard go
  // and the engine climbs out, nothing else changes.
  void Leave() {
    e_.Idle(kBeforeLeaving);
    ClickAt(PixelOf(at_.toolkitTitle));
    e_.Idle(kAfterLeaving);
  }
  // A drag along the path, its button pressed at the path's start.
  void Drag(const std::vector<Pixel>& path) {
    const Pixel b = path.back();
    Press(path.front());
    for (std::size_t k = 1; k < path.size(); ++k) e_.Move(path[k].x, path[k].y, true).Idle(1);
    e_.Button(b.x, b.y, false).Idle(4);
  }

  void Do(const Action& a) {
    switch (a.kind) {
      case Kind::ChooseTool:
      case Kind::OutlineClick: ClickAt(a.path.front()); break;
      case Kind::AddWell:
        ClickAt(a.path.front());
        e_.Idle(6);
        ClickAt(PixelOf(at_.wellOk));
        e_.Idle(6);
        break;
      case Kind::DragWell:
      case Kind::DragNode:
      case Kind::ZoomDrag: Drag(a.path); break;
      case Kind::RightClick: ClickAt(a.path.front(), 3); break;
      case Kind::Pan:
        Lead([](Events& f) { f.Down(SDLK_LCTRL, SDL_SCANCODE_LCTRL); });
        e_.Idle(1);
        Drag(a.path);
        e_.Up(SDLK_LCTRL, SDL_SCANCODE_LCTRL).Idle(2);
        break;
      case Kind::Wheel:
        Lead([&](Events& f) { f.Move(a.path.front().x, a.path.front().y); });
        e_.Idle(1).Text(kWheelMark + std::to_string(a.wheel)).Idle(3);
        break;
      case Kind::Menu: {
        const auto menu = std::find_if(at_.menus.begin(), at_.menus.end(),
                                       [&](const auto& m) { return m.first == a.code; });
        ClickAt(PixelOf(menu->second));
        e_.Idle(6);
        if (a.byEscape) {
          e_.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE).Idle(4);
        } else {
          ClickAt(a.path.front());
        }
        break;
      }
      case Kind::Delete: ClickEach({{at_.edit, 6}, {at_.deleteSelected, 10}, {at_.yes, 6}}); break;
      case Kind::Typed:
        TypeLines(a.lines, Return::Whole);
        Leave();
        break;
    }
  }

  const Places& at_;
  bool busy_;
  Events e_;
  Return pending_ = Return::Whole;
};

// ---------------------------------------------------------------------------
// A run and what it leaves
// ---------------------------------------------------------------------------

struct Played {
  window_test::Outcome outcome;
  std::string model;  // the saved file's bytes
  Image frame;
  bool saved = false, capturedAfterSave = false, stoppedAfterCapture = false;
};

Played Play(const Events& e, const std::string& name) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  dir.write("Initaem.dat", kStartUp);
  WriteEvents(e, dir.path() + "/events.txt");
  Played r;
  r.outcome = window_test::RunNuvek(dir);
  r.saved = dir.exists("out.dat");
  if (r.saved) r.model = dir.read("out.dat");
  r.frame = window_test::ReadPng(dir.path() + "/capture/1.png");
  // The file's lines in the console come before the captured frame's: the
  // capture came once everything kept at the door had been done.
  const std::vector<std::string>& out = r.outcome.out;
  const auto saveLine = std::find_if(out.begin(), out.end(),
                                     [](const std::string& l) { return l.find("out.dat") != std::string::npos; });
  const auto captured = std::find(out.begin(), out.end(), "CAPTURED IMAGE #1");
  r.capturedAfterSave = saveLine != out.end() && captured != out.end() && saveLine < captured;
  // STOP, typed last, ended the run after the capture: nothing the door
  // held was cut off by the backstop.
  r.stoppedAfterCapture = captured != out.end() && std::find(captured, out.end(), "STOP") != out.end() &&
                          !window_test::Has(out, "Stopping program with Backpace + Shift");
  if (const char* keep = std::getenv("NUVEK_SCREENSHOTS")) {
    for (const char* file : {"events.txt", "out.txt", "out.dat", "capture/1.png"})
      if (dir.exists(file))
        std::filesystem::copy_file(dir.path() + "/" + file, std::string(keep) + "/" + name + "-" +
                                   std::filesystem::path(file).filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
  }
  return r;
}

// The tool drawn chosen in the Input toolkit: the button whose face (beside
// its code) differs from the others'; "" for none, "?" when more differ.
std::string ChosenTool(const Image& img) {
  gui_test::FakeHost host;
  aem::Toolkit_c input("Input"), results("Result");
  std::vector<std::unique_ptr<aem::Tool_c>> tools;
  aem::CreateTools(host, &input, &results, tools);
  std::vector<std::pair<std::string, std::array<int, 3>>> faces;
  for (const aem::Tool_c* tool : input.Tools()) {
    const window_test::ToolButton b = window_test::InputToolButton(tool->Code());
    faces.emplace_back(tool->Code(), img.At(b.x - 14, b.y - 7));
  }
  std::string chosen;
  for (const auto& [code, face] : faces) {
    const auto same = std::count_if(faces.begin(), faces.end(), [&](const auto& f) { return f.second == face; });
    if (same > 1) continue;
    chosen = chosen.empty() ? code : "?";
  }
  return chosen;
}

// Pixels that differ in a rectangle of the two frames.
int Differing(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += a.At(x, y) != b.At(x, y) ? 1 : 0;
  return n;
}

// The first line where two files differ, with the lines about it.
std::string FirstDifference(const std::string& a, const std::string& b) {
  const std::vector<std::string> la = nuvek_test::splitLines(a), lb = nuvek_test::splitLines(b);
  std::size_t i = 0;
  while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
  std::ostringstream text;
  text << "line " << i + 1 << " (at rest | busy):\n";
  for (std::size_t k = i >= 3 ? i - 3 : 0; k < i + 4 && (k < la.size() || k < lb.size()); ++k)
    text << (k == i ? "> " : "  ") << (k < la.size() ? la[k] : "-") << "  |  " << (k < lb.size() ? lb[k] : "-")
         << "\n";
  return text.str();
}

class DoorPropertyWindowTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(DoorPropertyWindowTest, TheSameActionsAtRestAndAroundEngineWorkGiveTheSameFileCameraAndTool) {
  const Places at = FindPlaces();
  for (ImVec2 p : {at.edit, at.deleteSelected, at.yes, at.project, at.saveAs, at.fileName, at.wellOk, at.toolkitTitle})
    ASSERT_GE(p.x, 0.0f) << "a place the stream clicks is found";
  for (const auto& [menu, p] : at.menus) ASSERT_GE(p.x, 0.0f) << menu;

  const std::vector<Step> steps = Generator(GetParam()).Steps(20);
  SCOPED_TRACE("the actions:\n" + Describe(steps));
  Writer rest(at, false), busy(at, true);
  rest.Write(steps);
  busy.Write(steps);
  rest.Finish();
  busy.Finish();

  const std::string seed = "door" + std::to_string(GetParam());
  const Played r = Play(rest.events(), seed + "-rest");
  const Played b = Play(busy.events(), seed + "-busy");
  for (const Played* run : {&r, &b}) {
    const char* which = run == &r ? "at rest" : "busy";
    ASSERT_EQ(run->outcome.exitCode, 0) << which << ": " << run->outcome.err;
    ASSERT_TRUE(run->saved) << which << ": the model was not saved";
    ASSERT_TRUE(run->capturedAfterSave) << which << ": the frame was captured before the model was saved";
    ASSERT_TRUE(run->stoppedAfterCapture) << which << ": STOP did not end the run after the capture";
    ASSERT_EQ(run->frame.w, static_cast<int>(kWidth)) << which;
  }
  EXPECT_EQ(b.model, r.model) << FirstDifference(r.model, b.model);
  // The camera and the model drawn: the map where the stream acts, right of
  // the toolkit's border (whose colour tells which window has the focus);
  // the current tool: the toolkit's buttons.
  EXPECT_EQ(Differing(r.frame, b.frame, kLeft - 15, 25, kRight + 20, static_cast<int>(kHeight)), 0) << "the map";
  EXPECT_EQ(ChosenTool(b.frame), ChosenTool(r.frame)) << "the tool chosen";
  const window_test::ToolButton first = window_test::InputToolButton("+GA");
  EXPECT_EQ(Differing(r.frame, b.frame, first.x - 20, first.y - 14, first.x + 62, 300), 0) << "the toolkit";
}

INSTANTIATE_TEST_SUITE_P(Seeds, DoorPropertyWindowTest, ::testing::Range(1u, 11u));

}  // namespace door_property_window_test
