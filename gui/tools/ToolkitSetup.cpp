// The toolkits' buttons in order. A family adds its tools here at their
// places; the Input toolkit's full order is "+GA", "GA", "+WL", "WL", "+P",
// "P", "+AQ", "AQ", "+AT", "AT", "+VA", "VA", "+S", "S", "+SD", "SD", "Z",
// "E".
#include "gui/tools/ToolkitSetup.h"

#include "gui/tools/AquiferTools.h"
#include "gui/tools/AquitardTools.h"
#include "gui/tools/BasicTools.h"
#include "gui/tools/CurviTools.h"
#include "gui/tools/PolygonTools.h"
#include "gui/tools/VarelTools.h"
#include "gui/tools/WellTools.h"

namespace aem {

namespace {

using Maker = Tool_c* (*)(Toolkit_c*);

template <class T>
Tool_c* Make(Toolkit_c* kit) {
  return new T(kit);
}

template <int N>
Tool_c* Blank(Toolkit_c* kit) {
  static const std::string code = "##" + std::to_string(N);
  return new BlankTool_c(code.c_str(), kit);
}

const Maker kInputTools[] = {
    Make<AddInfAQTool_c>, Make<MoveInfAQTool_c>,       // "+GA", "GA"
    Make<AddWellTool_c>, Make<MoveWellTool_c>,         // "+WL", "WL"
    Make<NewPolygonTool_c>, Make<PolygonJointTool_c>,  // "+P", "P"
    Make<AddPolyAQTool_c>, Make<MovePolyAQTool_c>,     // "+AQ", "AQ"
    Make<AddATTool_c>, Make<MoveATTool_c>,             // "+AT", "AT"
    Make<AddZYTool_c>, Make<MoveZYTool_c>,             // "+VA", "VA"
    Make<NewCurviTool_c>, Make<MoveCurviTool_c>,       // "+S", "S"
    Make<AddCUTool_c>, Make<MoveCUTool_c>,             // "+SD", "SD"
    Make<ZoomTool>,      Make<EditTool_c>,      // "Z", "E"
};

const Maker kResultTools[] = {
    Make<CrossTool_c>, Blank<8>, Make<TraceTool_c>, Blank<9>, Make<ZoomTool>, Blank<10>,
};

}  // namespace

void CreateTools(Toolkit_c* input, Toolkit_c* results, std::vector<std::unique_ptr<Tool_c>>& tools) {
  for (Maker make : kInputTools) tools.emplace_back(make(input));
  for (Maker make : kResultTools) tools.emplace_back(make(results));
}

}  // namespace aem
