// The one-line text field: its editing and its drawing.
#include "gui/ui/LineEditor.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace aem {

namespace {

// A line's history keeps this many steps; older ones are forgotten.
constexpr std::size_t kHistorySteps = 100;

// The byte offsets of the characters of a UTF-8 text: the start of the
// character before an offset, and of the one after it.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharBefore(const std::string& text, std::size_t at) {
  if (at == 0) return 0;
  std::size_t i = at - 1;
  while (i > 0 && Continuation(text[i])) --i;
  return i;
}

std::size_t CharAfter(const std::string& text, std::size_t at) {
  if (at >= text.size()) return text.size();
  std::size_t i = at + 1;
  while (i < text.size() && Continuation(text[i])) ++i;
  return i;
}

// An offset within the text, at the start of its character.
std::size_t CharStart(const std::string& text, std::size_t at) {
  at = std::min(at, text.size());
  while (at > 0 && at < text.size() && Continuation(text[at])) --at;
  return at;
}

// Characters of words: all but blanks and the delimiters (a character
// beyond ASCII is a word's).
bool InWord(char c) {
  if (c == ' ' || c == '\t' || c == '\0') return false;
  return std::strchr(",;()[]{}|", c) == nullptr;
}

}  // namespace

std::vector<TypedKey> PastedKeys(std::string_view text) {
  std::vector<TypedKey> keys;
  std::string line;
  const auto flush = [&] {
    if (!line.empty()) keys.push_back({LineKey::PastedText, line});
    line.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line.push_back(c);
      continue;
    }
    flush();
    keys.push_back({LineKey::Return, std::string()});
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  flush();
  return keys;
}

std::pair<std::size_t, std::size_t> LineEditor::Selection() const {
  return {std::min(m_anchor, m_cursor), std::max(m_anchor, m_cursor)};
}

std::string LineEditor::SelectedText() const {
  const auto [from, to] = Selection();
  return m_text.substr(from, to - from);
}

std::optional<std::string> LineEditor::Apply(const TypedKey& key) {
  switch (key.key) {
    case LineKey::Text: Insert(key.text, true); break;
    case LineKey::PastedText: Insert(key.text, false); break;
    case LineKey::Backspace: Erase(false, key.ctrl); break;
    case LineKey::Delete: Erase(true, key.ctrl); break;
    case LineKey::Left:
    case LineKey::Right:
    case LineKey::Home:
    case LineKey::End: Move(key.key, key.shift, key.ctrl); break;
    case LineKey::SelectAll:
      m_anchor = 0;
      m_cursor = m_text.size();
      m_typing = false;
      break;
    case LineKey::Copy:
      m_typing = false;
      if (HasSelection()) return SelectedText();
      break;
    case LineKey::Cut:
      if (HasSelection()) {
        std::string cut = SelectedText();
        Remember(false);
        const auto [from, to] = Selection();
        EraseRange(from, to);
        return cut;
      }
      break;
    case LineKey::Undo: Restore(m_undo, m_redo); break;
    case LineKey::Redo: Restore(m_redo, m_undo); break;
    case LineKey::Return:
    case LineKey::Paste: break;
  }
  return std::nullopt;
}

void LineEditor::Insert(std::string_view text, bool typed) {
  // Only what prints: a tab separates like a blank; other control
  // characters are no part of a line.
  std::string printable;
  for (char c : text) {
    if (c == '\t') printable.push_back(' ');
    else if (static_cast<unsigned char>(c) >= 32 && c != 127) printable.push_back(c);
  }
  if (printable.empty()) return;
  Remember(typed);
  const auto [from, to] = Selection();
  m_text.replace(from, to - from, printable);
  m_cursor = m_anchor = from + printable.size();
  m_typing = typed;
}

void LineEditor::Erase(bool forward, bool word) {
  std::size_t from = m_cursor, to = m_cursor;
  if (HasSelection()) {
    std::tie(from, to) = Selection();
  } else if (forward) {
    to = word ? WordStartAfter(m_cursor) : CharAfter(m_text, m_cursor);
  } else {
    from = word ? WordStartBefore(m_cursor) : CharBefore(m_text, m_cursor);
  }
  m_typing = false;
  if (from == to) return;
  Remember(false);
  EraseRange(from, to);
}

void LineEditor::EraseRange(std::size_t from, std::size_t to) {
  m_text.erase(from, to - from);
  m_cursor = m_anchor = from;
  m_typing = false;
}

// Left and Right without Shift close a selection at its start or end; with
// Ctrl they move a word from the cursor.
void LineEditor::Move(LineKey key, bool extend, bool word) {
  const bool collapse = HasSelection() && !extend && !word;
  std::size_t to = m_cursor;
  switch (key) {
    case LineKey::Left:
      to = collapse ? Selection().first : (word ? WordStartBefore(m_cursor) : CharBefore(m_text, m_cursor));
      break;
    case LineKey::Right:
      to = collapse ? Selection().second : (word ? WordStartAfter(m_cursor) : CharAfter(m_text, m_cursor));
      break;
    case LineKey::Home: to = 0; break;
    case LineKey::End: to = m_text.size(); break;
    default: break;
  }
  PlaceCursor(to, extend);
}

void LineEditor::PlaceCursor(std::size_t at, bool extend) {
  m_cursor = CharStart(m_text, at);
  if (!extend) m_anchor = m_cursor;
  m_typing = false;
}

// The run of word characters, or of others, around the offset (of the
// character before it at the line's end).
void LineEditor::SelectWordAt(std::size_t at) {
  at = CharStart(m_text, at);
  m_typing = false;
  if (m_text.empty()) {
    m_cursor = m_anchor = 0;
    return;
  }
  if (at == m_text.size()) at = CharBefore(m_text, at);
  const bool word = InWord(m_text[at]);
  std::size_t from = at, to = CharAfter(m_text, at);
  while (from > 0 && InWord(m_text[CharBefore(m_text, from)]) == word) from = CharBefore(m_text, from);
  while (to < m_text.size() && InWord(m_text[to]) == word) to = CharAfter(m_text, to);
  m_anchor = from;
  m_cursor = to;
}

std::size_t LineEditor::WordStartBefore(std::size_t at) const {
  while (at > 0 && !InWord(m_text[CharBefore(m_text, at)])) at = CharBefore(m_text, at);
  while (at > 0 && InWord(m_text[CharBefore(m_text, at)])) at = CharBefore(m_text, at);
  return at;
}

std::size_t LineEditor::WordStartAfter(std::size_t at) const {
  while (at < m_text.size() && InWord(m_text[at])) at = CharAfter(m_text, at);
  while (at < m_text.size() && !InWord(m_text[at])) at = CharAfter(m_text, at);
  return at;
}

void LineEditor::Remember(bool typed) {
  m_redo.clear();
  if (typed && m_typing) return;
  m_undo.push_back({m_text, m_cursor, m_anchor});
  if (m_undo.size() > kHistorySteps) m_undo.erase(m_undo.begin());
}

void LineEditor::Restore(std::vector<State>& from, std::vector<State>& to) {
  m_typing = false;
  if (from.empty()) return;
  to.push_back({m_text, m_cursor, m_anchor});
  State s = std::move(from.back());
  from.pop_back();
  m_text = std::move(s.text);
  m_cursor = s.cursor;
  m_anchor = s.anchor;
}

std::string LineEditor::Take() {
  std::string text = std::move(m_text);
  *this = LineEditor();
  return text;
}

// ---------------------------------------------------------------------------
// The field on the screen
// ---------------------------------------------------------------------------

namespace {

// The character boundary nearest to x pixels from the text's start.
std::size_t NearestOffset(const std::string& text, float x) {
  const auto widthTo = [&text](std::size_t n) { return ImGui::CalcTextSize(text.data(), text.data() + n).x; };
  std::size_t best = 0;
  for (std::size_t i = 0; i < text.size(); i = CharAfter(text, i)) {
    const std::size_t next = CharAfter(text, i);
    if (x > (widthTo(i) + widthTo(next)) / 2.0f) best = next;
  }
  return best;
}

// The pointer on the field: a press places the cursor (Shift extends the
// selection, a double click selects a word), and the pointer moved with the
// button held extends the selection to it.
void PointerOnField(LineEditor& line, float textLeft, bool shiftHeld) {
  const ImGuiIO& io = ImGui::GetIO();
  const auto pointed = [&] { return NearestOffset(line.Text(), io.MousePos.x - textLeft); };
  if (ImGui::IsItemActivated()) {
    if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) line.SelectWordAt(pointed());
    else line.PlaceCursor(pointed(), shiftHeld);
  } else if (ImGui::IsItemActive() && io.MouseDown[ImGuiMouseButton_Left] &&
             (io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f)) {
    line.PlaceCursor(pointed(), true);
  }
}

}  // namespace

void DrawLineField(LineEditor& line, float width, float* scroll, bool focused, bool shiftHeld) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 size(width, ImGui::GetFrameHeight());
  ImGui::InvisibleButton("##", size);
  const float left = at.x + style.FramePadding.x;
  const float inner = std::max(size.x - 2.0f * style.FramePadding.x, 1.0f);
  PointerOnField(line, left - *scroll, shiftHeld);
  const std::string& text = line.Text();
  const auto widthTo = [&text](std::size_t n) { return ImGui::CalcTextSize(text.data(), text.data() + n).x; };
  const float caret = widthTo(line.Cursor());
  if (caret - *scroll > inner) *scroll = caret - inner;
  if (caret < *scroll) *scroll = caret;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y), ImGui::GetColorU32(ImGuiCol_FrameBg),
                      style.FrameRounding);
  const ImVec4 clip(left, at.y, left + inner, at.y + size.y);
  const ImVec2 origin(left - *scroll, at.y + style.FramePadding.y);
  const float lineHeight = ImGui::GetTextLineHeight();
  if (line.HasSelection()) {
    const auto [from, to] = line.Selection();
    const float x0 = std::max(origin.x + widthTo(from), clip.x), x1 = std::min(origin.x + widthTo(to), clip.z);
    if (x1 > x0)
      draw->AddRectFilled(ImVec2(x0, origin.y), ImVec2(x1, origin.y + lineHeight),
                          ImGui::GetColorU32(ImGuiCol_TextSelectedBg));
  }
  const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
  draw->AddText(nullptr, 0.0f, origin, colour, text.data(), text.data() + text.size(), 0.0f, &clip);
  if (focused) {
    const float x = origin.x + caret;
    draw->AddLine(ImVec2(x, origin.y), ImVec2(x, origin.y + lineHeight), colour);
  }
}

}  // namespace aem
