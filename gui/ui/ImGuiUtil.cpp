// The window helpers in character cells.
#include "gui/ui/ImGuiUtil.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

namespace aem {

ImVec2 ImGuiCharSize() {
  const ImVec2 text = ImGui::CalcTextSize("EEEE");
  return ImVec2(std::round(text.x * 0.25f), std::round(ImGui::GetTextLineHeight()));
}

float ImGuiCharWidth() { return ImGuiCharSize().x; }
float ImGuiCharHeight() { return ImGuiCharSize().y; }
float ImGuiCharsWidth(float n) { return n * ImGuiCharWidth(); }
float ImGuiLinesHeight(float n) { return n * ImGuiCharHeight(); }

ImVec2 ImGuiCellsSize(float w, float h) {
  const ImVec2 cell = ImGuiCharSize();
  return ImVec2(w * cell.x, h * cell.y);
}

float ImGuiNumberWidth() { return ImGuiCharsWidth(13.2f); }

float ImGuiContentWidth() { return ImGui::GetWindowWidth() - 2.0f * ImGui::GetStyle().WindowPadding.x; }

void ImGuiButtonSize(ImVec2* out, int n, float width) {
  IM_ASSERT(n > 0);
  if (n <= 0) n = 1;
  if (width == 0.0f) width = ImGuiContentWidth();
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  *out = ImVec2((width - static_cast<float>(n - 1) * spacing) / static_cast<float>(n), 0.0f);
}

void ImGuiProgramStyle() {
  ImGuiStyle& style = ImGui::GetStyle();
  style.FrameRounding = 3.0f;
  style.ItemSpacing = ImVec2(11.0f, 7.0f);
  style.Colors[ImGuiCol_ModalWindowDimBg] = ImVec4(204.0f / 255.0f, 204.0f / 255.0f, 204.0f / 255.0f, 25.0f / 255.0f);
}

float ImGuiMenuBarHeight(bool menuBarShown) {
  if (!menuBarShown) return 0.0f;
  return ImGui::GetTextLineHeight() + 2.0f * ImGui::GetStyle().FramePadding.y;
}

void ImGuiSetNextWindowPosSize(ImVec2 pos, ImVec2 size, bool* reset, ImVec2 pivot) {
  const ImGuiCond cond = *reset ? ImGuiCond_Always : ImGuiCond_FirstUseEver;
  ImGui::SetNextWindowSize(size, cond);
  ImGui::SetNextWindowPos(pos, cond, pivot);
  *reset = false;
}

void ImGuiSetNextWindowPos(ImVec2 pos, bool* reset, ImVec2 pivot) {
  ImGui::SetNextWindowPos(pos, *reset ? ImGuiCond_Always : ImGuiCond_FirstUseEver, pivot);
  *reset = false;
}

void ImGuiPlaceNextWindow(ImVec2 pos, ImVec2 pivot) { ImGui::SetNextWindowPos(pos, ImGuiCond_Always, pivot); }

void ImGuiCenterNextWindow(bool* reset) {
  const ImVec2 centre = ImGui::GetMainViewport()->GetCenter();
  ImGuiSetNextWindowPos(centre, reset, ImVec2(0.5f, 0.5f));
}

void ImGuiInitialFocus() {
  if (!ImGui::IsWindowAppearing() || ImGui::IsAnyItemActive()) return;
  // The interface keeps the edit state (cursor, selection) of the last text
  // field after it closes and takes it up again for a field of the same id:
  // a dialog opened anew would start at the last one's cursor. Forgotten, the
  // field starts as the first dialog did, its text selected.
  GImGui->InputTextState.ID = 0;
  ImGui::SetKeyboardFocusHere();
}

float ImGuiCenteredTitle(std::string_view title) {
  const char* begin = title.data();
  const char* end = begin + title.size();
  const float width = ImGui::CalcTextSize(begin, end).x;
  ImGui::SetCursorPosX((ImGui::GetWindowWidth() - width) * 0.5f);
  ImGui::TextUnformatted(begin, end);
  return width;
}

float ImGuiCenteredLabelText(std::string_view label, std::string_view text) {
  std::string all(label);
  all.append(text);
  return ImGuiCenteredTitle(all);
}

float ImGuiCenteredLabelInt(std::string_view label, int value) {
  return ImGuiCenteredLabelText(label, std::to_string(value));
}

float ImGuiInputCoordinates(double* point, std::string_view label, const FieldNoteFn& note,
                            const PointRefusalFn& refusal) {
  ImGuiCenteredTitle(label.empty() ? std::string_view("Coordinates:") : label);
  const float field = ImGuiCharsWidth(24.0f);
  const char* names[2] = {"x", "y"};
  float width = 0.0f;
  for (int i = 0; i < 2; ++i) {
    width = field + ImGui::GetStyle().ItemInnerSpacing.x + ImGui::CalcTextSize(names[i]).x;
    ImGui::SetCursorPosX((ImGui::GetWindowWidth() - width) * 0.5f);
    ImGui::SetNextItemWidth(field);
    // Each field asks about the point it would make with the other's value.
    FieldRefusalFn pointRefusal;
    if (refusal)
      pointRefusal = [&refusal, point, i](double v) { return i == 0 ? refusal(v, point[1]) : refusal(point[0], v); };
    ImGuiInputNumber(names[i], &point[i], note, 0, pointRefusal);
  }
  return width;
}

const char* const kFieldNumberRefused =
    "a finite number no larger than 1e12 in magnitude is taken; the text typed is refused and the field keeps "
    "its value.";
const char* const kFieldNumberNote = "a finite number no larger than 1e12 in magnitude is taken";

namespace {

// The text of the value with the fewest significant digits that reads back
// to it. With that many digits the plain form is taken unless the exponent
// form is shorter: 50 shows "50", not "5e+01", and 1e12 "1e+12".
template <class T>
std::string ShortestText(T value, int maxDigits, T (*read)(const char*)) {
  char text[64];
  int digits = 1;
  for (;; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (digits == maxDigits || read(text) == value) break;
  }
  if (!std::isfinite(value) || value == 0) return text;
  char scientific[64];
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  if (exponent >= maxDigits + 3 || exponent < -maxDigits - 3) return text;
  char plain[64];
  std::snprintf(plain, sizeof plain, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
  if (read(plain) == value && std::strlen(plain) <= std::strlen(text)) return plain;
  return text;
}

double ReadDouble(const char* text) { return std::strtod(text, nullptr); }
float ReadFloat(const char* text) { return std::strtof(text, nullptr); }

}  // namespace

std::string ShortestNumberText(double value) { return ShortestText(value, 17, ReadDouble); }

std::string ShortestNumberText(float value) { return ShortestText(value, 9, ReadFloat); }

bool ParseFieldNumber(std::string_view text, double* value) {
  const std::string s(text);
  const char* begin = s.c_str();
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(begin, &end);
  if (end == begin || errno == ERANGE) return false;
  while (*end == ' ') ++end;
  if (*end != '\0' || !std::isfinite(v) || std::fabs(v) > kFieldLimit) return false;
  *value = v;
  return true;
}

namespace {

// The field's state between frames, kept by the user interface under keys
// made from the field's id: the value it had when it was entered (a double's
// bits in two ints), how its text stands (FieldText) and the frame it was
// last drawn in.
ImGuiID FieldKey(ImGuiID id, ImU32 part) { return ImHashData(&id, sizeof id, part + 1); }

enum FieldText : int {
  kTaken = 0,
  kNoNumber = 1,      // not a number a field takes
  kRefusedNumber = 2, // a number the field's refusal refuses
  kLeftRefused = 3,   // left with such a number while a press of the mouse goes on
};

void KeepEntryValue(ImGuiID id, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  ImGuiStorage* storage = ImGui::GetStateStorage();
  storage->SetInt(FieldKey(id, 0), static_cast<int>(static_cast<std::uint32_t>(bits)));
  storage->SetInt(FieldKey(id, 1), static_cast<int>(static_cast<std::uint32_t>(bits >> 32)));
}

double EntryValue(ImGuiID id) {
  const ImGuiStorage* storage = ImGui::GetStateStorage();
  const std::uint64_t low = static_cast<std::uint32_t>(storage->GetInt(FieldKey(id, 0)));
  const std::uint64_t high = static_cast<std::uint32_t>(storage->GetInt(FieldKey(id, 1)));
  const std::uint64_t bits = low | (high << 32);
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The refusal is told in the console's lines, where it stays to be read,
// rather than in a box that would hold up the dialog the field is in.
void NoteRefusedNumber(const FieldNoteFn& note, const char* label, const char* named, const std::string& reason) {
  std::string name(named != nullptr ? named : label);
  if (named == nullptr) name = name.substr(0, name.find("##"));
  const std::string text = (name.empty() ? std::string("A number field") : "The field \"" + name + "\"") +
                           ": " + reason;
  if (note) note(text);
  else std::cout << text << std::endl;
}

template <class T>
FieldText TextState(const char* text, const FieldRefusalFn& refusal) {
  double typed = 0.0;
  if (!ParseFieldNumber(text, &typed)) return kNoNumber;
  return refusal && !refusal(static_cast<double>(static_cast<T>(typed))).empty() ? kRefusedNumber : kTaken;
}

// The field's refused text goes: the value it was entered with comes back,
// and the note says why.
template <class T>
bool Refuse(T* value, ImGuiID id, const std::string& why, const FieldNoteFn& note, const char* label,
            const char* name) {
  const T entered = static_cast<T>(EntryValue(id));
  const bool changed = entered != *value;
  *value = entered;
  NoteRefusedNumber(note, label, name, why);
  return changed;
}

template <class T>
bool InputNumber(const char* label, T* value, const FieldNoteFn& note, ImGuiInputTextFlags flags,
                 const FieldRefusalFn& refusal, const char* name) {
  char text[64];
  std::snprintf(text, sizeof text, "%s", ShortestNumberText(*value).c_str());
  flags |= ImGuiInputTextFlags_CharsScientific | ImGuiInputTextFlags_AutoSelectAll;
  const bool edited = ImGui::InputText(label, text, sizeof text, flags);
  const ImGuiID id = ImGui::GetItemID();
  ImGuiStorage* storage = ImGui::GetStateStorage();
  const ImGuiID stateKey = FieldKey(id, 2), frameKey = FieldKey(id, 3);
  const int frame = ImGui::GetFrameCount();
  // A field that was not drawn in the frame before (its dialog closed with
  // it, Cancel pressed with a refused number) starts afresh: its number
  // went with the record it was typed into.
  if (storage->GetInt(frameKey, frame - 2) != frame - 1 && !ImGui::IsItemActive()) storage->SetInt(stateKey, kTaken);
  storage->SetInt(frameKey, frame);
  if (ImGui::IsItemActivated()) {
    // Entered again while its refused number waits, the field keeps the
    // value it had before that number.
    if (storage->GetInt(stateKey) == kLeftRefused) {
      storage->SetInt(stateKey, kRefusedNumber);
    } else {
      KeepEntryValue(id, static_cast<double>(*value));
      storage->SetInt(stateKey, kTaken);
    }
  }
  bool changed = false;
  if (edited) {
    double typed = 0.0;
    const bool taken = ParseFieldNumber(text, &typed);
    storage->SetInt(stateKey, TextState<T>(text, refusal));
    if (taken && static_cast<T>(typed) != *value) {
      *value = static_cast<T>(typed);
      changed = true;
    }
  }
  int state = storage->GetInt(stateKey);
  if (ImGui::IsItemDeactivated() && state == kNoNumber) {
    storage->SetInt(stateKey, kTaken);
    return Refuse(value, id, kFieldNumberRefused, note, label, name) || changed;
  }
  if (ImGui::IsItemDeactivated() && state == kRefusedNumber) state = kLeftRefused;
  if (state == kLeftRefused && !ImGui::IsItemActive() && !ImGuiPressGoesOn()) {
    // The refusal is asked of the number the field holds (a dialog's OK may
    // have told it already).
    const std::string why = refusal ? refusal(static_cast<double>(*value)) : std::string();
    state = kTaken;
    if (!why.empty()) changed = Refuse(value, id, why + " The field keeps its value.", note, label, name) || changed;
  }
  storage->SetInt(stateKey, state);
  return changed;
}

}  // namespace

bool ImGuiInputNumber(const char* label, float* value, const FieldNoteFn& note, ImGuiInputTextFlags flags,
                      const FieldRefusalFn& refusal, const char* name) {
  return InputNumber(label, value, note, flags, refusal, name);
}

bool ImGuiInputNumber(const char* label, double* value, const FieldNoteFn& note, ImGuiInputTextFlags flags,
                      const FieldRefusalFn& refusal, const char* name) {
  return InputNumber(label, value, note, flags, refusal, name);
}

bool ImGuiInputCount(const char* label, int* value) {
  // Read wide, so that a long text is not narrowed modulo 2^32 on its way.
  ImS64 wide = *value;
  const ImS64 step = 1, fast = 100;
  if (!ImGui::InputScalar(label, ImGuiDataType_S64, &wide, &step, &fast, "%lld")) return false;
  const auto narrowed = static_cast<int>(std::clamp<ImS64>(wide, INT_MIN, INT_MAX));
  if (narrowed == *value) return false;
  *value = narrowed;
  return true;
}

bool ImGuiPressGoesOn() {
  const ImGuiIO& io = ImGui::GetIO();
  return io.MouseDown[0] || io.MouseReleased[0];
}

bool ImGuiCheckedNumber(const char* label, float* value, const FieldNoteFn& note, const FieldRefusalFn& check,
                        std::string* shown) {
  // The field edits a copy: only a number the check takes reaches the value.
  float typed = *value;
  bool changed = false;
  if (ImGuiInputNumber(label, &typed, note)) {
    std::string why = check ? check(static_cast<double>(typed)) : std::string();
    if (why.empty()) {
      *value = typed;
      shown->clear();
      changed = true;
    } else {
      *shown = std::move(why);
    }
  }
  ImGuiFieldNote(*shown);
  return changed;
}

void ImGuiFieldNote(std::string_view text) {
  if (text.empty()) return;
  // On the item's own row: the rows below, and the buttons a user aims at,
  // stay where they were.
  ImGui::SameLine();
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.42f, 0.42f, 1.0f));
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopStyleColor();
}

void ImGuiOpenPopupByName(const char* name) { ImGui::OpenPopup(name); }

namespace {

bool BeginModal(const char* name) {
  ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  return ImGui::BeginPopupModal(name, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
}

void WrappedText(std::string_view text, float cells) {
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + ImGuiCharsWidth(cells));
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
}

// The box keeps the keyboard while it is open; closed, it gives the keyboard
// back to the window it came over at once, so that keys typed right after
// it (a line typed on in the console) reach that window.
void EndModal(bool close) {
  ImGui::SetWindowFocus();
  if (close) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}

bool EnterPressed() {
  if (!ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) return false;
  const int enter = ImGui::GetKeyIndex(ImGuiKey_Enter), keypad = ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter);
  return (enter >= 0 && ImGui::IsKeyPressed(enter, false)) || (keypad >= 0 && ImGui::IsKeyPressed(keypad, false));
}

}  // namespace

bool ImGuiMessageModal(const char* name, std::string_view text, const bool* hasButton, const bool* keepOpen) {
  if (!BeginModal(name)) return false;
  // A box without a flag that keeps it open could never be read: it gets the
  // "OK" button, as does a caller that gives no button flag.
  const bool button = hasButton == nullptr || *hasButton || keepOpen == nullptr;
  const float frame = std::floor(ImGui::GetFrameHeight());
  if (!button) ImGui::Dummy(ImVec2(frame, frame));
  WrappedText(text, 54.0f);
  bool closed = false;
  if (button) {
    if (ImGui::Button("OK", ImVec2(ImGuiCharsWidth(17.0f), 0.0f)) || EnterPressed()) closed = true;
  } else {
    ImGui::Dummy(ImVec2(frame, frame));
    closed = !*keepOpen;
  }
  EndModal(closed);
  return closed;
}

int ImGuiYesNoModal(const char* name, std::string_view question) {
  if (!BeginModal(name)) return 2;
  WrappedText(question, 54.0f);
  int answer = 2;
  if (ImGui::Button("Yes", ImVec2(ImGuiCharsWidth(8.58f), 0.0f))) answer = 0;
  ImGui::SameLine();
  if (ImGui::Button("No", ImVec2(ImGuiCharsWidth(8.56f), 0.0f))) answer = 1;
  EndModal(answer != 2);
  return answer;
}

void ImGuiWideMessageModal(const char* name, std::string_view text) {
  if (!BeginModal(name)) return;
  WrappedText(text, 80.0f);
  EndModal(ImGui::Button("OK", ImVec2(ImGuiCharsWidth(17.0f), 0.0f)) || EnterPressed());
}

void ImGuiCenteredText(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  ImGui::SetCursorPosX((ImGui::GetWindowWidth() - ImGui::CalcTextSize(begin, end).x) / 2.0f);
  ImGui::TextUnformatted(begin, end);
}

float ImGuiSeparatorTextBorderSize(float displayScale) { return std::round(3.0f * displayScale); }

bool ImGuiStyledButton(const char* label, bool* selected, ImVec2 size, float displayScale) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const float b = ImGuiSeparatorTextBorderSize(displayScale);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, std::round(0.15f * ImGuiCharWidth()));
  size = ImVec2(std::round(size.x), std::round(size.y));
  if (size.x == 0.0f && size.y == 0.0f) {
    const ImVec2 text = ImGui::CalcTextSize(label, nullptr, true);
    size = ImVec2(text.x + 2.0f * style.FramePadding.x + 2.0f * b, text.y + 2.0f * style.FramePadding.y + 2.0f * b);
  }
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const ImVec2 q(p.x + size.x, p.y + size.y);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImU32 band = ImGui::GetColorU32(*selected ? ImGuiCol_Border : ImGuiCol_Button);
  draw->AddRectFilled(p, ImVec2(q.x, p.y + b), band);
  draw->AddRectFilled(ImVec2(p.x, q.y - b), q, band);
  draw->AddRectFilled(p, ImVec2(p.x + b, q.y), band);
  draw->AddRectFilled(ImVec2(q.x - b, p.y), q, band);
  int colors = 0;
  if (*selected) {
    ImVec4 c = ImGui::GetStyleColorVec4(ImGuiCol_Button);
    c.w -= 0.4f;
    ImGui::PushStyleColor(ImGuiCol_Button, c);
    ++colors;
  }
  ImGui::SetCursorScreenPos(ImVec2(p.x + b, p.y + b));
  const bool clicked = ImGui::Button(label, ImVec2(size.x - 2.0f * b, size.y - 2.0f * b));
  if (clicked) *selected = !*selected;
  ImGui::PopStyleColor(colors);
  ImGui::PopStyleVar(2);
  // The layout moves past the whole frame; the button stays the last item,
  // so that hover and clicks are asked of it.
  ImGui::SetCursorScreenPos(p);
  ImGui::ItemSize(ImRect(p, q));
  return clicked;
}

void ImGuiItemTooltip(const char* text, float delaySeconds) {
  if (!ImGui::IsItemHovered()) return;
  // This release of the library has no hover delay of its own: its timer of
  // the hovered item (restarted whenever another item, or none, is under the
  // pointer) measures the rest.
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  if (g.HoveredId != 0 && g.HoveredId == g.LastItemData.ID && g.HoveredIdTimer >= delaySeconds)
    ImGui::SetTooltip("%s", text);
}

void CloseOnEscape(bool* open, const TakeEscapeFn& takeEscape) {
  if (!ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) return;
  if (takeEscape()) *open = false;
}

bool ImGuiWindowOnScreen(const char* name) {
  const ImGuiWindow* window = ImGui::FindWindowByName(name);
  return window != nullptr && window->Active && !window->Hidden && !window->SkipItems;
}

void DrawFramesUntilOnScreen(const char* name, const std::function<bool()>& drawOneFrame) {
  for (int i = 0; i < 10; ++i) {
    if (!drawOneFrame() || ImGuiWindowOnScreen(name)) return;
  }
}

}  // namespace aem
