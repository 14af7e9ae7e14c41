// The data point's dialog: layer, position, width and the values of its
// type, edited in single precision; OK stores what changed. A data point has
// no label: the engine's input of string data holds none. The string's
// key dialog checks the key with the container before it takes it.
#include "gui/dialogs/CurviDialogs.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/dialogs/ShellDialogs.h"
#include "gui/host/Host.h"
#include "gui/model/CurviStrings.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// The data points' dialogs of every type share one placement.
constexpr const char* kPointPlacement = "String Data Point";

bool IsQDrain(const CU_c& point) { return point.TypeCode() == Code(Type::QDrainCU); }

// The name of the field of the value a refusal of the point's setter names:
// the width, or the field of the record's member.
std::string FieldOfValue(CU_c& point, RefusedValue value) {
  for (const CUField& f : point.Fields())
    if (value != RefusedValue::Width && CUValueOf(f.slot) == value) return f.label;
  return "Width";
}

}  // namespace

CUEdit CUEditOf(CU_c& point) {
  CUEdit edit;
  edit.position = point.Position();
  edit.width = static_cast<float>(point.Width());
  for (double v : point.Values()) edit.values.push_back(static_cast<float>(v));
  if (IsQDrain(point)) edit.totalDischarge = static_cast<float>(static_cast<CUQDrain_c&>(point).TotalDischarge());
  return edit;
}

OkResult ApplyCUPoint(const CUEdit& edit, CU_c& point) {
  const std::vector<double> values(edit.values.begin(), edit.values.end());
  if (Refusal refused = point.PutValues(static_cast<double>(edit.width), values)) {
    const std::string field = FieldOfValue(point, refused.value);
    return RefusedAt(refused, field.c_str());
  }
  point.Deselect();
  if (edit.position != point.Position()) point.PutUpdate(1);
  if (IsQDrain(point))
    static_cast<CUQDrain_c&>(point).PutTotalDischarge(static_cast<double>(edit.totalDischarge));
  point.RegisterUpdate();
  point.CloseDialog();
  point.Rehome();
  return {true, "", ""};
}

StringKeyEdit StringKeyEditOf(const CurviString_c& string) { return StringKeyEdit{string.Name()}; }

StringKeyResult ApplyStringKey(const StringKeyEdit& edit, CurviString_c& string, const CurviStore* store) {
  StringKeyResult result;
  if (store == nullptr) return result;
  if (Refusal refused = string.PutKey(*store, edit.key)) {
    result.message = refused.text;
    return result;
  }
  string.AEMObject_c::Deselect();
  string.RegisterUpdate();
  string.Rehome();
  string.CloseDialog();
  result.close = true;
  return result;
}

void CUPointDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  auto& point = static_cast<CU_c&>(object);
  const char* title = point.DialogTitle();
  CurviDialogState* state = FamilyRecord<CurviDialogState>(record);
  if (state == nullptr) return;
  CUEdit& edit = state->cu;
  if (point.DialogStarting()) {
    point.DialogStarted();
    point.Select();
    edit = CUEditOf(point);
    ImGuiOpenPopupByName(title);
  }
  ImGuiCenterNextWindow(state->CentreFlag(kPointPlacement));
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  ImGuiCenteredLabelInt("Layer ", point.Layer());
  NotedCoordinates(host.LineSink(), reinterpret_cast<double*>(&edit.position), state->note);
  ImGui::Separator();
  ImGui::PushItemWidth(ImGuiNumberWidth());
  // The engine keeps no label of a data point, so the dialog offers none to
  // type: the row shows the label of the point's string, which it keeps.
  std::string stringName = point.GetString() != nullptr ? point.GetString()->Name() : "";
  ImGui::InputText("String", &stringName, ImGuiInputTextFlags_ReadOnly);
  ImGuiInitialFocus();
  // Each value is checked as the point's setter checks it, the others as
  // the point has them.
  const auto check = [&point](int value) {
    return [&point, value](double v) { return point.ValueRefusal(value, v).text; };
  };
  NotedNumber(host.LineSink(), "Width", &edit.width, state->note, check(0));
  const std::vector<CUField> fields = point.Fields();
  for (std::size_t i = 0; i < fields.size() && i < edit.values.size(); ++i)
    NotedNumber(host.LineSink(), fields[i].label, &edit.values[i], state->note, check(static_cast<int>(i) + 1));
  if (IsQDrain(point)) NotedNumber(host.LineSink(), "Total Discharge", &edit.totalDischarge, state->note);
  ImGui::PopItemWidth();
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  if (NotedButton("OK", size, state->note)) {
    const OkResult result = ApplyCUPoint(edit, point);
    state->note.Take(result);
    if (result.close) ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

void StringKeyDialog(Host_c&, AEMObject_c& object, DialogRecord& record) {
  auto& string = static_cast<CurviString_c&>(object);
  CurviDialogState* state = FamilyRecord<CurviDialogState>(record);
  if (state == nullptr) return;
  StringKeyEdit& edit = state->stringKey;
  if (string.DialogStarting()) {
    string.DialogStarted();
    string.AEMObject_c::Select();
    edit = StringKeyEditOf(string);
    ImGuiOpenPopupByName("String Key");
  }
  ImGuiCenterNextWindow(state->CentreFlag("String Key"));
  if (!ImGui::BeginPopupModal("String Key", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
  const float width = std::max(ImGui::CalcTextSize("Number of Sides: n").x,
                               ImGui::CalcTextSize(edit.key.c_str()).x + 2 * spacing);
  ImGui::PushItemWidth(width);
  ImGuiInitialFocus();
  ImGui::InputTextWithHint("##", "key", &edit.key);
  ImGui::PopItemWidth();
  ImVec2 size;
  ImGuiButtonSize(&size, 1, width);
  if (ImGui::Button("OK", size)) {
    StringKeyResult result = ApplyStringKey(edit, string, CurviStrings());
    if (result.close) {
      ImGui::CloseCurrentPopup();
    } else {
      state->keyMessage = std::move(result.message);
      ImGuiOpenPopupByName("String Error");
    }
  }
  const bool ok = true;
  ImGuiMessageModal("String Error", state->keyMessage, &ok, nullptr);
  ImGui::EndPopup();
}

// The family's properties dialogs by the types they edit, with the maker of
// their record.
constexpr DialogRecordMaker kMakeRecord = MakeRecord<CurviDialogState>;
const ShellDialogRegistration kCurviDialogRegistration({
    {Type::LeakyCU, CUPointDialog, kMakeRecord},
    {Type::ImpermCU, CUPointDialog, kMakeRecord},
    {Type::CrackCU, CUPointDialog, kMakeRecord},
    {Type::DrainCU, CUPointDialog, kMakeRecord},
    {Type::QDrainCU, CUPointDialog, kMakeRecord},
    {Type::HeadCU, CUPointDialog, kMakeRecord},
    {Type::GivenCU, CUPointDialog, kMakeRecord},
    {Type::LdisCU, CUPointDialog, kMakeRecord},
    {Type::ResCU, CUPointDialog, kMakeRecord},
    {Type::MResCU, CUPointDialog, kMakeRecord},
    {Type::String, StringKeyDialog, kMakeRecord},
});

}  // namespace aem
