// What a model file promises, tested as a property: models built over every
// family the window writes, through the tools and the dialogs' OK (and,
// for the families no tool adds, typed into the console, as a user would),
// with values at the edges (many digits, UTM coordinates, decimals whose
// floats have shorter ones, tiny and huge magnitudes, empty and long
// labels), chosen by seed, then edited: settings changed in an order the
// seed chooses, nodes of open and closed strings dragged with "S" (a
// closing node too). Saved, every line of the file fits the engine's 80
// characters; opened in a fresh program, and in one whose engine read
// another of the files first (and was reset), the engine's heads are the
// window's to every digit its listing prints; saved again, the file is the
// same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/command/decimals.h"
#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/PolygonArray.h"
#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/AquitardDialogs.h"
#include "gui/dialogs/CurviDialogs.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/dialogs/PolygonDialogs.h"
#include "gui/dialogs/VarelDialogs.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellSettings.h"
#include "gui/model/Polygons.h"
#include "gui/model/TypeTable.h"
#include "gui/model/Varels.h"
#include "gui/model/Wells.h"
#include "gui/tools/AquitardTools.h"
#include "gui/tools/CurviTools.h"
#include "gui/tools/ToolSettings.h"
#include "gui/tools/Toolkit.h"
#include "gui/tools/VarelTools.h"
#include "gui/tools/WellTools.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/start_state.h"
#include "tests/support/transcript.h"

namespace model_file_property_test {

using aem::Code;
using aem::Point2d;
using aem::Type;
using gui_test::ReadLines;
using gui_test::ShellTest;
using Lines = std::vector<std::string>;

// The model's origin in UTM coordinates: every place is an offset from it.
constexpr double kX = 4123000.0, kY = 5123000.0;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The values a seed draws: each kind from a pool of edge values.
class Edges {
 public:
  explicit Edges(unsigned seed) : m_rng(seed) {}

  // An offset from the origin of a place typed into a dialog: decimals whose
  // floats (at UTM size) have other shortest decimals, a float itself, more
  // digits than a float holds.
  double Offset(double near) { return near + Pick<double>({0.7, 0.75, 0.3456789, 0.1234567891, 0.25, 0.05}); }
  // A positive value of many digits, or a tiny or huge one.
  double Positive() { return Pick<double>({12.345678, 1234.5678, 0.12345678, 98765.432, 1.2345e-7, 3.75e-9, 1.2345678e8}); }
  // A head of many digits near the aquifer's.
  double Head(double around) { return around + Pick<double>({0.12345678, 1.5, 2.7182818, 0.0001234567, 3.25}); }
  // A strength: of many digits, tiny or huge, either sign.
  double Strength() {
    return Pick<double>({1234.5678, -98.765432, 1.2345e-7, -3.3e-9, 12345678.0, 0.1});
  }
  // A porosity or a value below 1 of many digits.
  double Fraction() { return Pick<double>({0.3, 0.12345678, 1.5e-7, 0.25}); }
  // A label: empty, of fourteen characters, with a blank, short, or one
  // with an underscore (a blank to the engine).
  std::string Label() { return Pick<std::string>({"", "abcdefghijklmn", "a b", "W", "river_left"}); }

 private:
  template <class T>
  T Pick(std::initializer_list<T> pool) {
    std::uniform_int_distribution<std::size_t> d(0, pool.size() - 1);
    return *(pool.begin() + static_cast<long>(d(m_rng)));
  }
  std::mt19937 m_rng;
};

class ModelFilePropertyTest : public ShellTest {
 protected:
  void SetUp() override {
    nuvek_test::keepStartState();
    ShellTest::SetUp();
    StartProgram();
  }
  void StartProgram() {
    Start();
    view_->SetInputMode();
    aem::GraphicsWindow* w = aem::TheGraphicsWindow();
    w->Canvas().Set(kX - 1200, kY - 1200, kX + 1200, kY + 1200);
    w->SetUnitsPerPixel(1.0);
  }
  void FreshProgram() {
    Restart();
    StartProgram();
  }
  std::string Path(const std::string& name) const { return dir_.path() + "/" + name; }
  aem::Toolkit_c& Kit() { return *view_->CurrentToolkit(); }
  void TypeAll(const Lines& lines) {
    KeepFocus(std::deque<std::string>(lines.begin() + 1, lines.end()));
    Type(lines.front());
  }
  // A click of the tool at an offset from the origin, the tool chosen first
  // unless it is current.
  void Click(const char* tool, double dx, double dy) {
    if (Kit().CurTool() == nullptr || std::string_view(Kit().CurTool()->Code()) != tool) {
      ASSERT_TRUE(Kit().SetCurTool(tool)) << tool;
    }
    Tap(kX + dx, kY + dy);
  }
  // The left button pressed and let go on the map at the point (the
  // gesture's door hands them to the current tool).
  void Tap(double x, double y) {
    view_->Gesture().Press(x, y, false);
    view_->Gesture().Release(x, y);
  }
  // A polygon drawn with "+P" through the offsets, closed on the first.
  aem::Polygon_c* Polygon(const std::vector<Point2d>& corners) {
    for (const Point2d& z : corners) Click("+P", z.real(), z.imag());
    Click("+P", corners[0].real(), corners[0].imag());
    return aem::PolygonAt(Container(), aem::NumPolygons(Container()) - 1);
  }
  aem::Polygon_c* Square(double dx, double dy, double size) {
    return Polygon({{dx, dy}, {dx, dy + size}, {dx + size, dy + size}, {dx + size, dy}});
  }
  // The layer's side made current (1 top, 0 bottom).
  void Side(int layer, int top) {
    Values().PutILayer(layer);
    Values().PutBoundary(top != 0 ? layer : layer + 1);
  }
  // A properties dialog opened on the object by its tool: its record as the
  // dialog's first frame fills it, the caller's changes, and OK.
  template <class Edit, class Object>
  void Ok(Object& object, Edit (*editOf)(const Object&), aem::OkResult (*apply)(const Edit&, Object&),
          const std::function<void(Edit&)>& type) {
    object.DialogStarted();
    object.Select();
    Edit edit = editOf(object);
    type(edit);
    const aem::OkResult result = apply(edit, object);
    EXPECT_TRUE(result.close) << result.field << ": " << result.message;
    view_->Dialogs().Forget(&object);
  }
  template <class List>
  static auto Last(const List& list) -> decltype(list[0]) {
    return list.Count() > 0 ? list[list.Count() - 1] : nullptr;
  }
  Point2d At(Edges& e, double dx, double dy) { return {kX + e.Offset(dx), kY + e.Offset(dy)}; }

  void BuildAquifers(Edges& e);
  void BuildWells(Edges& e);
  void BuildAquitards(Edges& e, aem::Polygon_c* polygon);
  void BuildVarels(Edges& e);
  void BuildStrings(Edges& e);
  // A closed string for each of the types, with two data points.
  void BuildClosedStrings(Edges& e, const std::vector<int>& types);
  // A square ring of four elements drawn with "+S" from the offset; the
  // ring's index among the strings.
  int DrawRing(const Point2d& corner);
  void TypeTheRest(Edges& e);
  // A data point of the type added with "+SD" at the offset, on the string,
  // given the seed's values in its dialog; unless it may be refused, it
  // must be made.
  void AddDataPoint(Edges& e, int type, const Point2d& at, int string, bool mayRefuse = false);
  // The settings of new strings and their points, and the inhomogeneities'
  // doublets, changed one by one in the order the seed gives.
  void ChangeStringSettings(Edges& e, unsigned seed);
  void ChangeDoubletSettings(unsigned seed);
  // A node dragged with "S" from the offset to the offset; it must have
  // moved unless the window may refuse the drag.
  void DragNode(const Point2d& from, const Point2d& to, bool mayRefuse = false);
  void DragStringNodes();
  // A drag with "S" from the model point to the model point, in moves of
  // at most `step` units, each followed by a frame.
  void DragWithS(const Point2d& from, const Point2d& to, double step);
  // Strings drawn with "+S" and given data points with "+SD", then edited
  // with "S" in an order and with moves the seed draws.
  void EditStringsAtRandom(unsigned seed);

  // The heads the window's model gives, as the file's promise compares
  // them.
  Lines ExpectTheFileReadsBackAsItself(const std::string& name, int layers);
  // How an engine came to its state before the file is opened: it read
  // another of the files and was reset, or it read a file of settings
  // alone; the decimals given for floats by the other file kept, or let go.
  struct EngineState {
    const char* name;
    bool reset;
    bool keepDecimals;
  };
  // The file opened in a program whose engine read `other` first: the same
  // heads, and saved again the same bytes.
  void ExpectTheFileReadsTheSameAfter(const std::string& name, const std::string& other, const EngineState& state,
                                      int layers, const Lines& heads);
  // The three seeds' models built, saved and read back in fresh programs:
  // each file's name and heads.
  std::vector<std::pair<std::string, Lines>> BuildTheSeedsModels();

  // The heads the engine's CHECK HEAD lists at the probes of each layer, as
  // it prints them.
  Lines Heads(int layers) {
    const std::size_t from = console_->Lines().size();
    Lines check = {"chec"};
    for (int layer = 1; layer <= layers; ++layer) {
      check.push_back("laye " + std::to_string(layer));
      for (const Point2d& p : {Point2d(-700, 650), Point2d(50, -350), Point2d(150, 700), Point2d(950, -50)}) {
        char line[80];
        std::snprintf(line, sizeof line, "head %.1f %.1f", kX + p.real(), kY + p.imag());
        check.push_back(line);
      }
    }
    check.push_back("retu");
    TypeAll(check);
    Lines heads;
    for (const std::string& line : LinesFrom(from))
      if (line.rfind("  ", 0) == 0) heads.push_back(line);
    return heads;
  }
};

// ---------------------------------------------------------------------------
// The families
// ---------------------------------------------------------------------------

// Two layers: each one's global aquifer set with "+GA" and its dialog, and
// an inhomogeneity with "+AQ" (its doublets with it).
void ModelFilePropertyTest::BuildAquifers(Edges& e) {
  TypeAll({"aqui", "laye 2", "retu"});
  const double base2 = e.Head(-40.0), thick2 = 18.0 + e.Fraction(), base1 = base2 + thick2 + 1.0 + e.Fraction();
  for (int layer : {2, 1}) {
    Side(layer, 1);
    Click("+GA", -900, 100.0 * layer);
    aem::InfAquifer_c* a = aem::FindInfAquifer(Container(), layer);
    ASSERT_NE(a, nullptr);
    Ok<aem::AquiferEdit, aem::InfAquifer_c>(
        *a, aem::GlobalAquiferEditOf,
        [](const aem::AquiferEdit& edit, aem::InfAquifer_c& object) {
          return aem::ApplyGlobalAquifer(edit, object, aem::TheArrayContainer());
        },
        [&](aem::AquiferEdit& edit) {
          edit.position = At(e, -900, 100.0 * layer);
          edit.base = static_cast<float>(layer == 1 ? base1 : base2);
          edit.thick = static_cast<float>(layer == 1 ? 12.0 + e.Fraction() : thick2);
          edit.perm = static_cast<float>(layer == 1 ? 12.345678 : 3.1415927);
          edit.por = static_cast<float>(e.Fraction());
          edit.refHead = static_cast<float>(e.Head(base1 + 40.0));
        });
  }
  Side(1, 1);
  Square(100, 100, 200);
  Click("+AQ", 200, 200);
  aem::PolyAquifer_c* zone = Last(aem::PolyAquifers(Container()));
  ASSERT_NE(zone, nullptr);
  Ok<aem::AquiferEdit, aem::PolyAquifer_c>(*zone, aem::AquiferZoneEditOf, aem::ApplyAquiferZone,
                                           [&](aem::AquiferEdit& edit) {
                                             edit.position = At(e, 200, 200);
                                             edit.hasPerm = true;
                                             edit.perm = static_cast<float>(e.Positive() < 1 ? 0.5 : 25.123456);
                                           });
}

// Given-strength and head-specified wells with "+WL" and their dialogs.
void ModelFilePropertyTest::BuildWells(Edges& e) {
  Side(1, 1);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(Kit().SetCurTool("+WL"));
    auto& tool = static_cast<aem::AddWellTool_c&>(*Kit().CurTool());
    tool.m_mode = i % 2 == 0 ? aem::AddWellTool_c::kGivenWells : aem::AddWellTool_c::kHeadWells;
    Click("+WL", -300.0 + 100 * i, -300);
    const Point2d at = At(e, -300.0 + 100 * i, -300);
    const auto type = [&](aem::WellEdit& edit) {
      edit.position = at;
      edit.radius = static_cast<float>(e.Fraction());
      edit.label = e.Label();
    };
    if (i % 2 == 0) {
      aem::GivenWell_c* w = Last(aem::Wells(Container()).given.all);
      ASSERT_NE(w, nullptr);
      Ok<aem::WellEdit, aem::GivenWell_c>(*w, aem::GivenWellEditOf, aem::ApplyGivenWell, [&](aem::WellEdit& edit) {
        type(edit);
        edit.value = static_cast<float>(e.Strength());
      });
    } else {
      aem::HeadWell_c* w = Last(aem::Wells(Container()).head.all);
      ASSERT_NE(w, nullptr);
      Ok<aem::WellEdit, aem::HeadWell_c>(*w, aem::HeadWellEditOf, aem::ApplyHeadWell, [&](aem::WellEdit& edit) {
        type(edit);
        edit.value = static_cast<float>(e.Head(60.0));
      });
    }
  }
}

// Resistance and head points on the top of layer 1 and resistivity points
// of the bed below it, with "+AT" and their dialogs.
void ModelFilePropertyTest::BuildAquitards(Edges& e, aem::Polygon_c* polygon) {
  ASSERT_NE(polygon, nullptr);
  const struct {
    int mode;
    int top;
    double dx;
  } points[] = {{Code(Type::ResAquitard), 1, -650}, {Code(Type::HeadAquitard), 1, -550}, {Code(Type::LeakyAquitard), 0, -600}};
  for (const auto& p : points) {
    Side(1, p.top);
    ASSERT_TRUE(Kit().SetCurTool("+AT"));
    static_cast<aem::AddATTool_c&>(*Kit().CurTool()).m_mode = p.mode;
    const std::size_t before = aem::Aquitards(Container()).m_numAquitards;
    Click("+AT", p.dx, -650);
    ASSERT_EQ(static_cast<std::size_t>(aem::Aquitards(Container()).m_numAquitards), before + 1);
    aem::ATValue_c* point = nullptr;
    if (p.mode == Code(Type::ResAquitard)) point = Last(aem::Aquitards(Container()).res.all);
    else if (p.mode == Code(Type::HeadAquitard)) point = Last(aem::Aquitards(Container()).head.all);
    else point = Last(aem::Aquitards(Container()).leaky.all);
    ASSERT_NE(point, nullptr);
    Ok<aem::ATEdit, aem::ATValue_c>(*point, aem::ATEditOf, aem::ApplyAquitardPoint, [&](aem::ATEdit& edit) {
      edit.position = At(e, p.dx, -650);
      edit.label = e.Label();
      edit.value = static_cast<float>(p.mode == Code(Type::HeadAquitard) ? e.Head(55.0) : 100.0 + e.Positive());
    });
  }
  Side(1, 1);
}

// Resistance, given and leaky elements with "+VA", and area elements of an
// AREL polygon, each through its dialog.
void ModelFilePropertyTest::BuildVarels(Edges& e) {
  const struct {
    int kind;
    int top;
    double dx;
  } elements[] = {{Code(Type::ResVarel), 1, -650}, {Code(Type::GivenVarel), 1, -350}, {Code(Type::LeakyVarel), 0, -50}};
  for (const auto& el : elements) {
    Side(1, 1);
    aem::Polygon_c* polygon = Square(el.dx - 100, 300, 200);
    ASSERT_NE(polygon, nullptr);
    Side(1, el.top);
    ASSERT_TRUE(Kit().SetCurTool("+VA"));
    static_cast<aem::AddZYTool_c&>(*Kit().CurTool()).m_kind = el.kind;
    Click("+VA", el.dx, 400);
    const Point2d at = At(e, el.dx, 400);
    aem::VarelStore& store = aem::Varels(Container());
    if (el.kind == Code(Type::ResVarel)) {
      Ok<aem::VarelEdit, aem::ZYRes_c>(*Last(store.res.all), aem::ResVarelEditOf, aem::ApplyResVarel,
                                       [&](aem::VarelEdit& edit) {
                                         edit.position = at;
                                         edit.label = e.Label();
                                         edit.resistance = static_cast<float>(e.Positive());
                                         edit.head = static_cast<float>(e.Head(50.0));
                                         edit.thickness = static_cast<float>(1.0 + e.Fraction());
                                       });
    } else if (el.kind == Code(Type::GivenVarel)) {
      Ok<aem::VarelEdit, aem::ZYGiven_c>(*Last(store.given.all), aem::GivenVarelEditOf, aem::ApplyGivenVarel,
                                         [&](aem::VarelEdit& edit) {
                                           edit.position = at;
                                           edit.label = e.Label();
                                           edit.strength = static_cast<float>(e.Strength() * 1e-6);
                                         });
    } else {
      Ok<aem::VarelEdit, aem::ZYLeaky_c>(*Last(store.leaky.all), aem::LeakyVarelEditOf, aem::ApplyLeakyVarel,
                                         [&](aem::VarelEdit& edit) {
                                           edit.position = at;
                                           edit.label = e.Label();
                                           edit.resistance = static_cast<float>(e.Positive());
                                           edit.porosity = static_cast<float>(e.Fraction());
                                         });
    }
  }
  // An area element: a quadrilateral keyed AREL.
  Side(1, 1);
  aem::Polygon_c* arel = Polygon({{250, 300}, {250, 480.5}, {430.25, 470}, {440, 310}});
  ASSERT_NE(arel, nullptr);
  arel->DialogStarted();
  ASSERT_TRUE(aem::ApplyPolygonKey(aem::KeyEdit{"AREL"}, &Container(), *arel).close);
  view_->Dialogs().Forget(arel);
  ASSERT_TRUE(Kit().SetCurTool("+VA"));
  static_cast<aem::AddZYTool_c&>(*Kit().CurTool()).m_kind = Code(Type::ResVarel);
  Click("+VA", 340, 390);
  aem::ZYRes_c* element = Last(aem::Varels(Container()).res.all);
  ASSERT_NE(element, nullptr);
  ASSERT_TRUE(element->IsAREL());
  Ok<aem::VarelEdit, aem::ZYRes_c>(*element, aem::ResVarelEditOf, aem::ApplyResVarel, [&](aem::VarelEdit& edit) {
    edit.label = e.Label();
    edit.resistance = static_cast<float>(e.Positive());
    edit.head = static_cast<float>(e.Head(50.0));
    edit.thickness = static_cast<float>(e.Fraction() + 2.0);
  });
}

void ModelFilePropertyTest::AddDataPoint(Edges& e, int type, const Point2d& at, int string, bool mayRefuse) {
  SCOPED_TRACE("a data point of type " + std::to_string(type));
  ASSERT_TRUE(Kit().SetCurTool("+SD"));
  static_cast<aem::AddCUTool_c&>(*Kit().CurTool()).m_sdType = type;
  Tap(kX + at.real(), kY + at.imag());
  aem::CurviString_c* s = aem::CurviStrings(Container()).String(string);
  ASSERT_NE(s, nullptr);
  aem::CU_c* point = nullptr;
  for (aem::CurviElement_c* element : s->Elements())
    for (aem::CU_c* p : element->BCPoints())
      if (p->DialogOpen()) point = p;
  // A refused point is told in the engine's words.
  if (point == nullptr && mayRefuse && !console_->Lines().empty() &&
      console_->Lines().back().find("+++") != std::string::npos)
    return;
  ASSERT_NE(point, nullptr);
  point->DialogStarted();
  point->Select();
  aem::CUEdit edit = aem::CUEditOf(*point);
  edit.width = static_cast<float>(1.0 + e.Fraction());
  for (std::size_t i = 0; i < edit.values.size(); ++i) {
    const std::string name = point->Fields()[i].label;
    const bool head = name.find("Head") != std::string::npos;
    edit.values[i] = static_cast<float>(head ? e.Head(45.0) : name == "Porosity" ? e.Fraction() : e.Positive());
  }
  edit.totalDischarge = static_cast<float>(e.Positive());
  const aem::OkResult result = aem::ApplyCUPoint(edit, *point);
  EXPECT_TRUE(result.close) << result.field << ": " << result.message;
  view_->Dialogs().Forget(point);
}

// A string of each boundary condition drawn with "+S", curved, and its
// data points added with "+SD" and given their values in their dialogs.
void ModelFilePropertyTest::BuildStrings(Edges& e) {
  Side(1, 1);
  for (int type = Code(Type::LeakyCU); type <= Code(Type::MResCU); ++type) {
    const double x = 300.0 + 60.0 * type;
    ASSERT_TRUE(Kit().SetCurTool("+S"));
    for (const Point2d& p : {Point2d(x, -500), Point2d(x + 17.5, -350), Point2d(x, -200)})
      Tap(kX + p.real(), kY + p.imag());
    for (double y : {-430.3, -270.7}) AddDataPoint(e, type, {x + 11.3, y}, type - 1);
  }
  Kit().SetCurTool("+P");
}

// A closed string of four straight elements drawn with "+S" (each element
// from its start through the middle to its end, the last ending on the
// first node), with a data point on two of its sides.
int ModelFilePropertyTest::DrawRing(const Point2d& corner) {
  const double x = corner.real(), y = corner.imag();
  const Point2d corners[] = {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}};
  EXPECT_TRUE(Kit().SetCurTool("+S"));
  for (int i = 0; i < 4; ++i) {
    const Point2d a = corners[i], b = corners[(i + 1) % 4];
    for (const Point2d& p : {a, 0.5 * (a + b), b}) Tap(kX + p.real(), kY + p.imag());
  }
  return aem::CurviStrings(Container()).GetNumCurviStrings() - 1;
}

void ModelFilePropertyTest::BuildClosedStrings(Edges& e, const std::vector<int>& types) {
  Side(1, 1);
  aem::ToolSettings& choices = view_->ToolChoices();
  const int mode = choices.newStringMode;
  choices.newStringMode = 1;
  for (int type : types) {
    const double x = 420.0 + 52.0 * (type - 1), y = 560.0;
    const int string = DrawRing({x, y});
    ASSERT_TRUE(aem::CurviStrings(Container()).String(string)->IsClosed() != 0) << type;
    AddDataPoint(e, type, {x + 40, y + 13.7}, string);
    AddDataPoint(e, type, {x + 21.3, y + 40}, string);
  }
  choices.newStringMode = mode;
  Kit().SetCurTool("+P");
}

void ModelFilePropertyTest::ChangeStringSettings(Edges& e, unsigned seed) {
  std::vector<std::function<void()>> steps = {
      [&] { Values().m_curviOrder = 4 + static_cast<int>(seed % 4); },
      [&] { Values().m_curviOverspec = 2.0 + e.Fraction(); },
      [&] { view_->Settings().cuDefaults.width = static_cast<float>(1.0 + e.Fraction()); },
      [&] { view_->Settings().cuDefaults.head = static_cast<float>(e.Head(45.0)); },
  };
  std::shuffle(steps.begin(), steps.end(), std::mt19937(seed));
  for (const auto& step : steps) step();
}

// The seeds' orders and overspecifications differ, so that a file read
// after another one meets the other one's settings in the engine.
void ModelFilePropertyTest::ChangeDoubletSettings(unsigned seed) {
  const int orders[] = {2, 6, 3}, overspecs[] = {12, 4, 8};
  const int order = orders[seed % 3], overspec = overspecs[seed % 3];
  std::vector<std::function<void(aem::DoubletSettings&)>> steps = {
      [&](aem::DoubletSettings& s) { s.order = order; }, [&](aem::DoubletSettings& s) { s.overspec = overspec; },
      [&](aem::DoubletSettings& s) { s.autoGenerate = seed % 2 == 1; }};
  std::shuffle(steps.begin(), steps.end(), std::mt19937(seed));
  for (const auto& step : steps) {
    aem::ShellSettings& settings = view_->Settings();
    aem::DoubletSettings wanted{settings.autoGenerateDoublets, settings.doubletOrder, settings.doubletOverspec};
    step(wanted);
    // A pair the engine refuses as it stands (an order against the
    // overspecification still held) changes nothing; the next step's pair
    // is judged as it stands then.
    const aem::Refusal refused = aem::PutDoubletSettings(settings, wanted, &Values());
    EXPECT_TRUE(!refused || refused.value != aem::RefusedValue::None) << refused.text;
  }
  view_->FrameUpdate(0.0f);
}

void ModelFilePropertyTest::DragNode(const Point2d& from, const Point2d& to, bool mayRefuse) {
  const auto nodesAt = [&](const Point2d& at) {
    int n = 0;
    const aem::CurviStore& strings = aem::CurviStrings(Container());
    for (int i = 0; i < strings.GetNumCurviStrings(); ++i)
      for (const aem::CurviElement_c* e : strings.String(i)->Elements())
        for (const Point2d& z : {e->Node1(), e->Node2()}) n += std::abs(z - Point2d(kX, kY) - at) < 1e-6 ? 1 : 0;
    return n;
  };
  ASSERT_GT(nodesAt(from), 0);
  const std::size_t said = console_->Lines().size();
  ASSERT_TRUE(Kit().SetCurTool("S"));
  view_->Gesture().Press(kX + from.real(), kY + from.imag(), false);
  view_->Gesture().Move(kX + 0.5 * (from.real() + to.real()), kY + 0.5 * (from.imag() + to.imag()), false);
  view_->Gesture().Move(kX + to.real(), kY + to.imag(), false);
  view_->Gesture().Release(kX + to.real(), kY + to.imag());
  view_->FrameUpdate(0.0f);
  std::string words;
  for (const std::string& line : LinesFrom(said)) words += line + "\n";
  if (!mayRefuse) {
    EXPECT_EQ(nodesAt(from), 0) << "the node stayed: " << words;
  }
}

// The end node of the open strings of types 1 and 7; the closing node and
// an inner node of the closed strings of types 2 and 9, whose corners move
// where discontinuities are allowed (the continuous drag keeps a corner).
void ModelFilePropertyTest::DragStringNodes() {
  for (int type : {1, 7}) {
    const double x = 300.0 + 60.0 * type;
    DragNode({x, -200}, {x + 3.5, -193.25});
  }
  aem::ToolSettings& choices = view_->ToolChoices();
  const int mode = choices.stringEditMode;
  choices.stringEditMode = 1;
  for (int type : {2, 9}) {
    const double x = 420.0 + 52.0 * (type - 1), y = 560.0;
    // Far enough that the straight sides do not snap back onto their lines.
    DragNode({x, y}, {x - 12.5, y - 15.75});
    DragNode({x + 40, y + 40}, {x + 54.25, y + 46.5});
  }
  choices.stringEditMode = mode;
  Kit().SetCurTool("+P");
}

void ModelFilePropertyTest::DragWithS(const Point2d& from, const Point2d& to, double step) {
  ASSERT_TRUE(Kit().SetCurTool("S"));
  view_->Gesture().Press(from.real(), from.imag(), false);
  view_->FrameUpdate(0.0f);
  const int moves = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) / step)));
  for (int k = 1; k <= moves; ++k) {
    const Point2d q = from + (to - from) * (static_cast<double>(k) / moves);
    view_->Gesture().Move(q.real(), q.imag(), false);
    view_->FrameUpdate(0.0f);
  }
  view_->Gesture().Release(to.real(), to.imag());
  view_->FrameUpdate(0.0f);
}

void ModelFilePropertyTest::EditStringsAtRandom(unsigned seed) {
  Edges e(seed);
  std::mt19937 rng(seed);
  const auto draw = [&](double lo, double hi) {
    // The pointer's model point: a decimal of the pixel's step.
    return std::round(std::uniform_real_distribution<double>(lo, hi)(rng) * 4.0) / 4.0;
  };
  TypeAll({"aqui", "perm 10.3", "thic 10.7", "base 0.1", "retu", "refe", "4122000.3 5123000.7 60.1", "retu"});
  Side(1, 1);
  aem::ToolSettings& choices = view_->ToolChoices();
  // Bowed and straight open strings, their anchors where they are clicked.
  choices.newStringMode = 1;
  ASSERT_TRUE(Kit().SetCurTool("+S"));
  // A straight string on a slanted line: its inner nodes slide along it.
  const std::vector<std::vector<Point2d>> clicks = {
      {{-400, -300}, {-330 + draw(-5, 5), -250}, {-300, -180}, {-300, -180}, {-250, -90 + draw(-5, 5)}, {-180, -60}},
      {{100, -300}, {150, -275}, {200, -250}, {200, -250}, {250, -225}, {300, -200}, {300, -200}, {350, -175}, {400, -150}},
      {{-300, 200}, {-220, 200 + draw(10, 30)}, {-150, 200}, {-150, 200}, {-70, 200 + draw(-30, -10)}, {0, 200}}};
  for (const auto& string : clicks)
    for (const Point2d& p : string) Tap(kX + p.real(), kY + p.imag());
  const int ring = DrawRing({300.0, 100.0});
  choices.newStringMode = 0;
  // Data points on the curves (a chord coordinate of an element, 1 its end
  // node), at the pixel nearest.
  const aem::CurviStore& strings = aem::CurviStrings(Container());
  const int head = Code(Type::HeadCU), res = Code(Type::ResCU), ldis = Code(Type::LdisCU);
  for (const auto& [type, string, element, X] :
       {std::tuple{head, 0, 0, draw(-0.5, 0.5)}, std::tuple{head, 0, 1, 1.0}, std::tuple{ldis, 1, 1, draw(-0.5, 0.5)},
        std::tuple{ldis, 1, 2, 0.9}, std::tuple{res, 2, 0, draw(-0.5, 0.5)}, std::tuple{res, ring, 0, draw(-0.5, 0.5)},
        std::tuple{res, ring, 3, 1.0}}) {
    const Point2d at = strings.String(string)->Element(element)->CurvePoint(X) - Point2d(kX, kY);
    AddDataPoint(e, type, {std::round(at.real() * 4.0) / 4.0, std::round(at.imag() * 4.0) / 4.0}, string, true);
  }
  view_->FrameUpdate(0.0f);
  for (int edit = 0; edit < 12; ++edit) {
    const int n = strings.GetNumCurviStrings();
    const aem::CurviString_c* s = strings.String(static_cast<int>(rng() % static_cast<unsigned>(n)));
    const int elements = s->NumElements();
    const aem::CurviElement_c* element = s->Element(static_cast<int>(rng() % static_cast<unsigned>(elements)));
    const aem::CurviString_c* other = strings.String(static_cast<int>(rng() % static_cast<unsigned>(n)));
    choices.stringEditMode = static_cast<int>(rng() % 3);
    const double reach = rng() % 2 == 0 ? 60.0 : 15.0;
    const Point2d offset(draw(-reach, reach), draw(-reach, reach));
    switch (rng() % 4) {
      case 0: DragWithS(element->Node1(), element->Node1() + offset, 15.0); break;
      case 1: DragWithS(element->Node2(), element->Node2() + offset, 15.0); break;
      case 2: DragWithS(element->CurveMidpoint(), element->CurveMidpoint() + 0.6 * offset, 8.0); break;
      default:
        // An end dropped onto an end of another string (or its own start).
        DragWithS(s->Element(elements - 1)->Node2(), other->Element(0)->Node1() + Point2d(draw(-3, 3), 0), 25.0);
    }
  }
  choices.stringEditMode = 0;
  Kit().SetCurTool("+P");
}

// The families no tool adds, typed: multi-aquifer and transient wells,
// line-sinks of every kind, ponds, rain and uniform flow, multi-resistance
// and multi-head aquitard points, multi-resistance elements, density
// points.
void ModelFilePropertyTest::TypeTheRest(Edges& e) {
  const auto at = [&](double dx, double dy) {
    char text[80];
    std::snprintf(text, sizeof text, "%.10g %.10g", kX + e.Offset(dx), kY + e.Offset(dy));
    return std::string(text);
  };
  const auto v = [](double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return std::string(text);
  };
  const std::string label = "[" + e.Label() + "]";
  TypeAll({"well", "laye 1", "multi 2", at(600, 500) + " " + v(e.Strength()) + " 0.25 " + label, "twell",
           at(700, 500) + " [t]", v(e.Strength()) + " 0.3 0.7 " + v(e.Fraction()), "retu",
           "line", "laye 1", "give", at(-500, 900) + " " + at(-400, 950) + " " + v(e.Strength() * 1e-3) + " " + label,
           "head", at(-300, 900) + " " + at(-200, 950) + " " + v(e.Head(55.0)), "resi",
           at(-100, 900) + " " + at(0, 950) + " " + v(e.Positive()) + " " + v(e.Head(50)) + " 2.5",
           "mres", at(100, 900) + " " + at(200, 950) + " 100.5 200.25 " + v(e.Head(45)) + " " + v(e.Head(50)) + " 1.5",
           "retu",
           "given", "pond", at(800, 800) + " 25.5 " + v(e.Fraction() * 1e-3), "rain " + v(e.Fraction() * 1e-4) + " " +
           at(0, 0) + " 900.5 450.25 " + v(e.Head(20)), "uniflow " + v(e.Fraction() * 1e-2) + " 30.7", "return",
           "poly", "inpu VM", at(-1000, -1100), at(-1000, -900), at(-800, -900), at(-800, -1100), "retu",
           "atar", "laye 1", "top", "poly VM", "mres", at(-950, -1050), v(100 + e.Positive()) + " 25.3", "retu",
           "mfhe", at(-950, -1050), "30.1 " + v(e.Head(40)), "retu", "retu",
           "vare", "laye 1", "top", "poly VM", "mres", at(-900, -1000) + " 1.1 " + label, "retu",
           "vden", "laye 1", "inpu", at(900, 100) + " 5.7 " + v(1000 + e.Fraction()), "retu"});
}

// ---------------------------------------------------------------------------
// The property
// ---------------------------------------------------------------------------

// The model saved as name.dat: every line fits; solved, and opened in a
// fresh program and solved, the same heads; saved again, the same bytes
// (the lines that differ said).
Lines ModelFilePropertyTest::ExpectTheFileReadsBackAsItself(const std::string& name, int layers) {
  const Lines first = ReadLines(Path(name + ".dat"));
  for (const std::string& line : first) EXPECT_LE(line.size(), 80u) << line;
  Type("solv");
  const Lines heads = Heads(layers);
  EXPECT_FALSE(heads.empty());

  FreshProgram();
  view_->OpenModelFile(Path(name + ".dat"));
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(console_->FileErrorCount(), 0);
  for (const std::string& line : console_->Lines()) EXPECT_EQ(line.find("+++"), std::string::npos) << line;
  Type("solv");
  EXPECT_EQ(Heads(layers), heads);
  EXPECT_TRUE(view_->SaveModelFile(Path(name + "-again.dat"), false));
  const Lines again = ReadLines(Path(name + "-again.dat"));
  for (const std::string& line : again) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_EQ(Bytes(Path(name + "-again.dat")), Bytes(Path(name + ".dat")));
  for (std::size_t i = 0; i < std::min(first.size(), again.size()); ++i)
    if (first[i] != again[i]) ADD_FAILURE() << "line " << i + 1 << ": " << first[i] << " / " << again[i];
  return heads;
}

void ModelFilePropertyTest::ExpectTheFileReadsTheSameAfter(const std::string& name, const std::string& other,
                                                           const EngineState& state, int layers, const Lines& heads) {
  SCOPED_TRACE(name + " read after " + other + " (" + state.name + ")");
  FreshProgram();
  view_->OpenModelFile(Path(other + ".dat"));
  view_->FrameUpdate(0.0f);
  ASSERT_EQ(console_->FileErrorCount(), 0);
  if (state.reset) {
    TypeAll({"rese", "y"});
    view_->FrameUpdate(0.0f);
  }
  if (!state.keepDecimals) nuvek::cmd::forgetDecimals();
  const std::size_t from = console_->Lines().size();
  view_->OpenModelFile(Path(name + ".dat"));
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(console_->FileErrorCount(), 0);
  for (const std::string& line : LinesFrom(from)) EXPECT_EQ(line.find("+++"), std::string::npos) << line;
  Type("solv");
  EXPECT_EQ(Heads(layers), heads);
  EXPECT_TRUE(view_->SaveModelFile(Path(name + "-after-" + other + ".dat"), false));
  const Lines first = ReadLines(Path(name + ".dat")), again = ReadLines(Path(name + "-after-" + other + ".dat"));
  EXPECT_EQ(again, first);
  for (std::size_t i = 0; i < std::min(first.size(), again.size()); ++i)
    if (first[i] != again[i]) ADD_FAILURE() << "line " << i + 1 << ": " << first[i] << " / " << again[i];
}

std::vector<std::pair<std::string, Lines>> ModelFilePropertyTest::BuildTheSeedsModels() {
  std::vector<std::pair<std::string, Lines>> files;
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Edges e(seed);
    BuildAquifers(e);
    BuildWells(e);
    Side(1, 1);
    BuildAquitards(e, Square(-700, -700, 200));
    BuildVarels(e);
    ChangeStringSettings(e, seed);
    BuildStrings(e);
    // Every condition a closed string takes (not a left discharge, below).
    std::vector<int> closed;
    for (int type = Code(Type::LeakyCU); type <= Code(Type::MResCU); ++type)
      if (type != Code(Type::LdisCU)) closed.push_back(type);
    BuildClosedStrings(e, closed);
    TypeTheRest(e);
    view_->FrameUpdate(0.0f);
    // Edits after building.
    ChangeDoubletSettings(seed);
    DragStringNodes();
    for (const std::string& line : console_->Lines()) EXPECT_EQ(line.find("+++"), std::string::npos) << line;
    // Every family the window writes has its block.
    const std::string name = "model" + std::to_string(seed);
    EXPECT_TRUE(view_->SaveModelFile(Path(name + ".dat"), false));
    const Lines first = ReadLines(Path(name + ".dat"));
    for (const char* block : {"aquifer", "polygon", "atard", "well", "string", "curel", "varel", "arel", "vdens",
                              "linesink", "given"})
      EXPECT_NE(std::find(first.begin(), first.end(), block), first.end()) << block;
    files.emplace_back(name, ExpectTheFileReadsBackAsItself(name, 2));
    FreshProgram();
  }
  // A file of the settings alone that the seeds' files give otherwise.
  std::ofstream(Path("settings.dat")) << "aqui\norde 2\nover 12\nretu\n";
  return files;
}

TEST_F(ModelFilePropertyTest, SavedOpenedAndSavedAgainIsTheSameFileWithTheSameHeads) {
  const std::vector<std::pair<std::string, Lines>> files = BuildTheSeedsModels();
  // Each file read in an engine that read the one before it first, or the
  // file of settings: the engine's state but the decimals it was given.
  const EngineState states[] = {{"another model, reset", true, false}, {"a file of settings", false, false}};
  for (const EngineState& state : states)
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string other = state.reset ? files[(i + files.size() - 1) % files.size()].first : "settings";
      ExpectTheFileReadsTheSameAfter(files[i].first, other, state, 2, files[i].second);
    }
}

// The decimals the engine was given for floats go with a reset of the
// model: a file read after another one whose numbers narrow to the same
// floats with other decimals (4122100.05 and 4122100, one float at this
// size) is written with its own decimals again.
TEST_F(ModelFilePropertyTest, AFileReadsTheSameAfterAnotherFilesDecimals) {
  const std::vector<std::pair<std::string, Lines>> files = BuildTheSeedsModels();
  const EngineState state = {"another model, reset, its decimals kept", true, true};
  for (std::size_t i = 0; i < files.size(); ++i)
    ExpectTheFileReadsTheSameAfter(files[i].first, files[(i + files.size() - 1) % files.size()].first, state, 2,
                                   files[i].second);
}

// A ring takes no left-discharge data point (the engine's string input
// refuses a closed string of that condition): "+SD" refuses it where it is
// made, in the engine's words, and the file saved reads back as itself.
TEST_F(ModelFilePropertyTest, ARingRefusesALeftDischargePointWhereItIsMade) {
  Edges e(6);
  BuildAquifers(e);
  Side(1, 1);
  aem::ToolSettings& choices = view_->ToolChoices();
  const int mode = choices.newStringMode;
  choices.newStringMode = 1;
  const int ring = DrawRing({420.0, 560.0});
  choices.newStringMode = mode;
  aem::CurviString_c* s = aem::CurviStrings(Container()).String(ring);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->IsClosed(), 0);
  const std::size_t from = console_->Lines().size();
  ASSERT_TRUE(Kit().SetCurTool("+SD"));
  static_cast<aem::AddCUTool_c&>(*Kit().CurTool()).m_sdType = Code(Type::LdisCU);
  Tap(kX + 460.0, kY + 573.7);
  EXPECT_EQ(s->NumBCPoints(), 0);
  bool told = false;
  for (const std::string& line : LinesFrom(from))
    told = told || line.find("+++CLOSED LEFT DISCHARGE SPECIFIED ELEMENTS ARE NOT IMPLEMENTED+++") != std::string::npos;
  EXPECT_TRUE(told);
  Kit().SetCurTool("+P");
  view_->FrameUpdate(0.0f);
  ASSERT_TRUE(view_->SaveModelFile(Path("ldis.dat"), false));
  ExpectTheFileReadsBackAsItself("ldis", 2);
}

// The closing node of a closed string whose first and last elements are
// bowed, a data point on it, dragged with "S" to drop places around it (two
// units a pixel): each drop the window takes leaves a file the engine reads
// whole, with no data point ignored; a drop that would make the engine
// ignore one is refused.
TEST_F(ModelFilePropertyTest, AClosingNodeDraggedBetweenBowedElementsReadsBackWhole) {
  Edges e(7);
  BuildAquifers(e);
  const auto at = [](const Point2d& p) {
    char text[80];
    std::snprintf(text, sizeof text, "%.10g %.10g", kX + p.real(), kY + p.imag());
    return std::string(text);
  };
  TypeAll({"stri", "closed", "input RC", "cu", at({0.1, 0.2}), at({150.3, -30.7}), at({300.3, 0.2}), "cu",
           at({300.3, 200.45}), at({300.3, 400.7}), "cu", at({150.2, 400.7}), at({0.1, 400.7}), "cu",
           at({-40.3, 200.45}), at({0.1, 0.2}), "return", "retu", "cure", "layer 1", "string RC", "head",
           "element 1 6 4", "element 2 6 4", "element 3 6 4", "element 4 6 4", "boundary condition",
           at({150.2, -29.9}) + " 50 1", at({300.3, 200.45}) + " 50 1", "return", "retu"});
  view_->FrameUpdate(0.0f);
  const int string = aem::CurviStrings(Container()).GetNumCurviStrings() - 1;
  AddDataPoint(e, Code(Type::HeadCU), {0.1, 0.2}, string);
  // Two units a pixel: the tools' pick distance is 20 units.
  aem::TheGraphicsWindow()->SetUnitsPerPixel(2.0);
  Point2d node(0.1, 0.2);
  int drop = 0, taken = 0;
  for (const Point2d& step : {Point2d(-8, -8), Point2d(8, -8), Point2d(-8, 8), Point2d(6, 10), Point2d(10, 0)}) {
    SCOPED_TRACE("drop " + std::to_string(++drop));
    DragNode(node, node + step, true);
    const Point2d now = aem::CurviStrings(Container()).String(string)->Element(0)->Node1() - Point2d(kX, kY);
    taken += std::abs(now - node) > 1.0 ? 1 : 0;
    node = now;
    const std::string name = "closing" + std::to_string(drop) + ".dat";
    ASSERT_TRUE(view_->SaveModelFile(Path(name), false));
    const nuvek_test::Transcript read = nuvek_test::runConsole({"swit " + Path(name)});
    for (const std::string& line : read.out) EXPECT_EQ(line.find("IS IGNORED"), std::string::npos) << line;
  }
  EXPECT_GT(taken, 0);
}

// Sessions of string edits with the tools, drawn by seed: nodes (closing
// nodes too), handles and joins dragged with "S" in every string-edit mode,
// on strings that carry data points. Whatever the tools took or refused,
// every data point the window holds is one the engine keeps, as the window
// sends the strings and as it reads the file saved; the file opened in a
// fresh program and saved again is the same bytes.
TEST_F(ModelFilePropertyTest, StringEditSessionsReadBackAsThemselves) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    EditStringsAtRandom(seed);
    if (HasFatalFailure()) return;
    const aem::CurviStore& strings = aem::CurviStrings(Container());
    int points = 0;
    for (int i = 0; i < strings.GetNumCurviStrings(); ++i) {
      EXPECT_TRUE(strings.String(i)->IgnoredDataPoints().empty()) << strings.String(i)->Name();
      points += strings.String(i)->NumBCPoints();
    }
    const std::string name = "edits" + std::to_string(seed);
    ASSERT_TRUE(view_->SaveModelFile(Path(name + ".dat"), false));
    FreshProgram();
    view_->OpenModelFile(Path(name + ".dat"));
    view_->FrameUpdate(0.0f);
    for (const std::string& line : console_->Lines()) EXPECT_EQ(line.find("+++"), std::string::npos) << line;
    int read = 0;
    for (int i = 0; i < aem::CurviStrings(Container()).GetNumCurviStrings(); ++i)
      read += aem::CurviStrings(Container()).String(i)->NumBCPoints();
    EXPECT_EQ(read, points);
    ASSERT_TRUE(view_->SaveModelFile(Path(name + "-again.dat"), false));
    const Lines first = ReadLines(Path(name + ".dat")), again = ReadLines(Path(name + "-again.dat"));
    EXPECT_EQ(Bytes(Path(name + "-again.dat")), Bytes(Path(name + ".dat")));
    for (std::size_t i = 0; i < std::min(first.size(), again.size()); ++i)
      if (first[i] != again[i]) ADD_FAILURE() << "line " << i + 1 << ": " << first[i] << " / " << again[i];
    FreshProgram();
  }
}

// Three layers with chains of well-area elements under given wells: the
// wells added with "+WL" and their dialogs, the polygon with "+P", the
// aquitard points with "+AT" and their dialogs, the chains typed.
TEST_F(ModelFilePropertyTest, WellAreaElementsReadBackAsThemselves) {
  std::vector<std::pair<std::string, Lines>> files;
  for (unsigned seed : {4u, 5u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Edges e(seed);
    const auto v = [](double value) {
      char text[40];
      std::snprintf(text, sizeof text, "%.9g", value);
      return std::string(text);
    };
    TypeAll({"aqui", "laye 3", "perm " + v(e.Positive() < 1 ? 5.3 : 5.1234567), "thic 10.7", "base 0.1", "laye 2",
             "perm 5.3", "thic 10.7", "base 20.9", "laye 1", "perm 10.3", "thic 10.7", "base 40.3", "retu", "refe",
             "4124000.3 5123000.7 60.1", "laye 2", "4124000.3 5123000.7 60.1", "laye 3", "4124000.3 5123000.7 60.1",
             "retu"});
    Side(1, 1);
    aem::Polygon_c* square = Square(-100, -100, 200);
    ASSERT_NE(square, nullptr);
    ASSERT_TRUE(Kit().SetCurTool("+AT"));
    static_cast<aem::AddATTool_c&>(*Kit().CurTool()).m_mode = Code(Type::ResAquitard);
    Click("+AT", 0, 0);
    Ok<aem::ATEdit, aem::ATValue_c>(*Last(aem::Aquitards(Container()).res.all), aem::ATEditOf,
                                    aem::ApplyAquitardPoint, [&](aem::ATEdit& edit) {
                                      edit.position = At(e, 0, 0);
                                      edit.value = static_cast<float>(400.0 + e.Positive() * 1e-3);
                                      edit.label = e.Label();
                                    });
    std::vector<Point2d> wells;
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(Kit().SetCurTool("+WL"));
      static_cast<aem::AddWellTool_c&>(*Kit().CurTool()).m_mode = aem::AddWellTool_c::kGivenWells;
      Click("+WL", -50.0 + 70 * i, 30);
      wells.push_back(At(e, -50.0 + 70 * i, 30));
      Ok<aem::WellEdit, aem::GivenWell_c>(*Last(aem::Wells(Container()).given.all), aem::GivenWellEditOf,
                                          aem::ApplyGivenWell, [&](aem::WellEdit& edit) {
                                            edit.position = wells.back();
                                            edit.radius = 0.3f;
                                            edit.value = 100.5f + 10.0f * static_cast<float>(i);
                                            edit.label = e.Label();
                                          });
    }
    const auto at = [](const Point2d& p) {
      char text[80];
      std::snprintf(text, sizeof text, "%.10g %.10g", p.real(), p.imag());
      return std::string(text);
    };
    const std::string key = square->Name();
    TypeAll({"atar", "poly " + key, "fhea", at(At(e, 10, 10)) + " 65.1", "retu", "atar", "laye 1", "lkup off",
             "poly " + key, "lres", at(At(e, 0, 5)) + " " + v(800 + e.Positive() * 1e-3), "retu", "atar", "laye 2",
             "lkup off", "poly " + key, "lres", at(At(e, 5, 0)) + " 900.3", "retu", "ware", "laye 1", "poly " + key,
             "well", at(wells[0]) + " 100.5 0.3", "resi auto", "boun 1", "boun 2", "boun 3", "retu", "poly " + key,
             "well", at(wells[1]) + " 110.5 0.3", "resi auto", "boun 1", "boun 2", "retu", "retu"});
    view_->FrameUpdate(0.0f);
    for (const std::string& line : console_->Lines()) EXPECT_EQ(line.find("+++"), std::string::npos) << line;
    const std::string name = "warels" + std::to_string(seed);
    ASSERT_TRUE(view_->SaveModelFile(Path(name + ".dat"), false));
    const Lines first = ReadLines(Path(name + ".dat"));
    EXPECT_NE(std::find(first.begin(), first.end(), "warel"), first.end());
    files.emplace_back(name, ExpectTheFileReadsBackAsItself(name, 3));
    FreshProgram();
  }
  const EngineState state = {"another model, reset", true, false};
  ExpectTheFileReadsTheSameAfter(files[0].first, files[1].first, state, 3, files[0].second);
  ExpectTheFileReadsTheSameAfter(files[1].first, files[0].first, state, 3, files[1].second);
}

}  // namespace model_file_property_test
