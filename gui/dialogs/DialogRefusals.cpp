#include "gui/dialogs/DialogRefusals.h"

#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

constexpr const char* kRefusalTitle = "Error";

}  // namespace

bool LimitedNumber(const FieldNoteFn& note, const char* label, float* value, const char* dialog, const char* field) {
  return ImGuiInputNumber(label, value, note, 0, [dialog, field](double v) { return FieldRefusal(dialog, field, v); });
}

void RefuseAtOk(std::string* shown, const std::string& message) {
  *shown = message;
  ImGuiOpenPopupByName(kRefusalTitle);
}

void ShowRefusal(const std::string& shown) { ImGuiMessageModal(kRefusalTitle, shown, nullptr, nullptr); }

}  // namespace aem
