// The host's own answers: the layer, messages and lines without a program.
#include "gui/host/Host.h"

#include <iostream>

#include "gui/model/NuvekValues.h"

namespace aem {

int Host_c::Layer() {
  const Values_c* values = Values();
  return values != nullptr ? values->Layer() : 1;
}

void Host_c::ShowMessage(std::string_view text, std::string_view title) {
  ShowUserMessage(text, title, false, true, true, nullptr);
}

// Without a console the line goes to standard output, where a run without a
// window shows it.
void Host_c::PrintLine(std::string_view text) { std::cout << text << std::endl; }

}  // namespace aem
