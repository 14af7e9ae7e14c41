// The engine's refusals as the model objects' setters return them.
#include "gui/model/Refusal.h"

namespace aem {

// Cuts engine text to its first clause and builds the refusal from what is left. Text that trims
// to nothing counts as no refusal, and its value is then reset to None.
Refusal RefusalOf(std::string_view engineText, RefusedValue value) {
  Refusal refusal{DialogRefusalText(engineText), value};
  if (!refusal) refusal.value = RefusedValue::None;
  return refusal;
}

std::string DialogRefusalText(std::string_view engineText) {
  const std::string_view frame = "+++";
  std::string_view text = engineText;
  if (text.substr(0, frame.size()) == frame) text.remove_prefix(frame.size());
  // Without a semicolon, find gives npos and substr keeps the whole text.
  text = text.substr(0, text.find(';'));
  if (text.size() >= frame.size() && text.substr(text.size() - frame.size()) == frame)
    text.remove_suffix(frame.size());
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return "";
  return std::string(frame) + std::string(text) + std::string(frame);
}

}  // namespace aem
