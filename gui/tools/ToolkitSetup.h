// The tools of the two toolkits, made in their button order. Each family's
// tools file registers its Input-toolkit buttons with one registration
// object at its end; the Results toolkit's buttons are fixed.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace aem {

class Host_c;
class Tool_c;
class Toolkit_c;

using ToolMaker = Tool_c* (*)(Host_c&, Toolkit_c*);

template <class T>
Tool_c* MakeTool(Host_c& host, Toolkit_c* kit) {
  return new T(host, kit);
}

// An Input-toolkit button: its place (the toolkit shows the buttons by
// rising place, two to a row) and the maker of its tool.
struct InputToolPlace {
  int place;
  ToolMaker make;
};

// A family's Input-toolkit buttons. One namespace-scope const object at the
// end of the family's tools file adds them to the program's list before
// main runs; nothing reads the list before main.
class InputToolRegistration {
 public:
  explicit InputToolRegistration(std::initializer_list<InputToolPlace> buttons);
};

// Every registered Input-toolkit button, by rising place.
std::vector<InputToolPlace> InputToolPlaces();

// Each tool joins its toolkit as it is made, handed the host; the caller
// owns them.
void CreateTools(Host_c& host, Toolkit_c* input, Toolkit_c* results, std::vector<std::unique_ptr<Tool_c>>& tools);

}  // namespace aem
