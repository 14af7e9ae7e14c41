// The toolkits' buttons in order: the Input toolkit's as the families'
// tools files register them, the Results toolkit's fixed here.
#include "gui/tools/ToolkitSetup.h"

#include <algorithm>
#include <string>

#include "gui/tools/BasicTools.h"

namespace aem {

namespace {

// Filled while the families' registration objects are constructed, in no
// particular order; the places give the order.
std::vector<InputToolPlace>& InputList() {
  static std::vector<InputToolPlace> list;
  return list;
}

template <int N>
Tool_c* Blank(Host_c& host, Toolkit_c* kit) {
  static const std::string code = "##" + std::to_string(N);
  return new BlankTool_c(code.c_str(), host, kit);
}

const ToolMaker kResultTools[] = {
    MakeTool<CrossTool_c>, Blank<8>, MakeTool<TraceTool_c>, Blank<9>, MakeTool<ZoomTool>, Blank<10>,
};

}  // namespace

InputToolRegistration::InputToolRegistration(std::initializer_list<InputToolPlace> buttons) {
  InputList().insert(InputList().end(), buttons.begin(), buttons.end());
}

std::vector<InputToolPlace> InputToolPlaces() {
  std::vector<InputToolPlace> places = InputList();
  std::stable_sort(places.begin(), places.end(),
                   [](const InputToolPlace& a, const InputToolPlace& b) { return a.place < b.place; });
  return places;
}

void CreateTools(Host_c& host, Toolkit_c* input, Toolkit_c* results, std::vector<std::unique_ptr<Tool_c>>& tools) {
  for (const InputToolPlace& button : InputToolPlaces()) tools.emplace_back(button.make(host, input));
  for (ToolMaker make : kResultTools) tools.emplace_back(make(host, results));
}

}  // namespace aem
