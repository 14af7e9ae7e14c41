#include "gui/dialogs/DialogRefusals.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <iostream>
#include <utility>

#include "gui/model/AEMObject.h"

namespace aem {

namespace {

// The fields' refusals as they are left: the console's line, and the
// field's note: the engine's words, or the field's own refusal of its text
// (`why` holds what the check said last: the field asks it of the number it
// refuses right before its line; empty when the text is no number the field
// takes). An own refusal while a press goes on holds that press.
FieldNoteFn Noting(const FieldNoteFn& sink, FieldNote& note, const char* field, const std::string& why,
                   bool& noted) {
  return [&sink, &note, field, &why, &noted](std::string_view line) {
    if (sink) sink(line);
    else std::cout << line << std::endl;
    note.field = field;
    note.text = why.empty() ? kFieldNumberNote : why;
    if (why.empty() && ImGuiPressGoesOn()) note.holdsPress = true;
    noted = true;
  };
}

}  // namespace

OkResult RefusedAt(const Refusal& refusal, const char* field) { return {false, refusal.text, field}; }

void FieldNote::Take(const OkResult& result) {
  if (result.close || result.field.empty()) {
    field.clear();
    text.clear();
    return;
  }
  field = result.field;
  text = result.message;
}

void FieldNote::Forget(const char* name) {
  if (field != name) return;
  field.clear();
  text.clear();
}

void FieldNote::Show(const char* name) const {
  if (!text.empty() && field == name) ImGuiFieldNote(text);
}

float FieldNote::Width() const {
  if (text.empty()) return 0.0f;
  return ImGui::GetStyle().ItemSpacing.x + ImGui::CalcTextSize(text.c_str()).x;
}

bool NotedNumber(const FieldNoteFn& sink, const char* label, float* value, FieldNote& note,
                 const FieldRefusalFn& check, const char* name, const char* tooltip) {
  const char* field = name != nullptr ? name : label;
  std::string why;
  bool noted = false;
  FieldRefusalFn asked;
  if (check) asked = [&check, &why](double v) { return why = check(v); };
  const bool changed = ImGuiInputNumber(label, value, Noting(sink, note, field, why, noted), 0, asked, name);
  if (tooltip != nullptr && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tooltip);
  if (changed && !noted) note.Forget(field);
  note.Show(field);
  return changed;
}

bool NotedLabel(std::string* label, FieldNote& note) {
  const bool changed = ImGui::InputText(kLabelNote, label);
  if (changed) note.Forget(kLabelNote);
  note.Show(kLabelNote);
  return changed;
}

OkResult LabelRefused(const std::string& label) {
  const Refusal refused = Element_c::LabelRefusal(label);
  return refused ? RefusedAt(refused, kLabelNote) : OkResult{true, "", ""};
}

float NotedCoordinates(const FieldNoteFn& sink, double* point, FieldNote& note, const PointRefusalFn& check,
                       std::string_view label) {
  const double typed[2] = {point[0], point[1]};
  std::string why;
  bool noted = false;
  PointRefusalFn asked;
  if (check) asked = [&check, &why](double x, double y) { return why = check(x, y); };
  const float width = ImGuiInputCoordinates(point, label, Noting(sink, note, kCoordinatesNote, why, noted), asked);
  if ((point[0] != typed[0] || point[1] != typed[1]) && !noted) note.Forget(kCoordinatesNote);
  note.Show(kCoordinatesNote);
  return width;
}

bool NotedButton(const char* label, const ImVec2& size, FieldNote& note) {
  const bool pressed = ImGui::Button(label, size) && !note.holdsPress;
  // The press a field's own refusal held is over once nothing of it goes on.
  if (!ImGuiPressGoesOn()) note.holdsPress = false;
  return pressed;
}

void NotedApplyOkCloseRow(bool* open, const std::function<bool()>& apply, const TakeEscapeFn& takeEscape,
                          FieldNote& note) {
  ImVec2 size;
  ImGuiButtonSize(&size, 3);
  if (NotedButton("Apply", size, note)) apply();
  ImGui::SameLine();
  if (NotedButton("OK", size, note) && apply()) *open = false;
  ImGui::SameLine();
  if (ImGui::Button("Close", size)) *open = false;
  CloseOnEscape(open, takeEscape);
  if (!*open) note = FieldNote{};
}

}  // namespace aem
