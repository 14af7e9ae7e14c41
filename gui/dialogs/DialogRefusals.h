// What the properties dialogs share to refuse, at OK, the values the engine
// would refuse: the decision of OK, the check of a record's number fields
// against their rows of limits (gui/model/FieldLimits.h), the number field
// bound to its row, and the "Error" box that tells a refusal over the dialog.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "gui/model/FieldLimits.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

// What OK of a properties dialog decided: close it, or keep it open and show
// why (a refusal in the engine's words where the engine refuses).
struct OkResult {
  bool close = false;
  std::string message;
};

// A number field of an edit record and the name of its row.
template <class Edit>
using NumberField = std::pair<const char*, float Edit::*>;

// The refusal of the first of the record's fields that its row in the
// dialog's limits refuses; empty when the engine takes every one.
template <class Edit, class Fields>
std::string FirstRefusal(const char* dialog, const Edit& edit, const Fields& fields) {
  for (const auto& [field, member] : fields) {
    std::string why = FieldRefusal(dialog, field, static_cast<double>(edit.*member));
    if (!why.empty()) return why;
  }
  return "";
}
template <class Edit>
std::string FirstRefusal(const char* dialog, const Edit& edit, std::initializer_list<NumberField<Edit>> fields) {
  return FirstRefusal<Edit, std::initializer_list<NumberField<Edit>>>(dialog, edit, fields);
}

// The number field (label) of the dialog's field: a value its row refuses is
// refused as the field is left, and the field keeps the value it had; the
// refusal note goes to note.
bool LimitedNumber(const FieldNoteFn& note, const char* label, float* value, const char* dialog, const char* field);

// The refusal box over the open dialog: RefuseAtOk opens it with the text;
// ShowRefusal draws it, inside the dialog's popup, on every frame.
void RefuseAtOk(std::string* shown, const std::string& message);
void ShowRefusal(const std::string& shown);

}  // namespace aem
