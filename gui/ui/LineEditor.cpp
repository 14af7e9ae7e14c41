// The one-line text field: its editing and its drawing.
#include "gui/ui/LineEditor.h"

#include <imgui.h>
#include <imgui_internal.h>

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

std::size_t CharBefore(std::string_view text, std::size_t at) {
  if (at == 0) return 0;
  std::size_t i = at - 1;
  while (i > 0 && Continuation(text[i])) --i;
  return i;
}

std::size_t CharAfter(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  std::size_t i = at + 1;
  while (i < text.size() && Continuation(text[i])) ++i;
  return i;
}

// An offset within the text, at the start of its character.
std::size_t CharStart(std::string_view text, std::size_t at) {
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
    case LineKey::Paste:
    case LineKey::PointerPress:
    case LineKey::PointerDrag: break;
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
// The pointer on the line
// ---------------------------------------------------------------------------

float WidthTo(std::string_view text, std::size_t n, const CharWidth& width) {
  n = std::min(n, text.size());
  float x = 0.0f;
  for (std::size_t i = 0; i < n;) {
    const std::size_t next = CharAfter(text, i);
    x += width(text.substr(i, next - i));
    i = next;
  }
  return x;
}

// The first boundary whose character after it reaches past x with its
// nearer half.
std::size_t NearestBoundary(std::string_view text, float x, const CharWidth& width) {
  float at = 0.0f;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t next = CharAfter(text, i);
    const float w = width(text.substr(i, next - i));
    if (x <= at + w / 2.0f) return i;
    at += w;
    i = next;
  }
  return text.size();
}

void KeepCursorInSight(const LineEditor& line, LineFieldView& view, const CharWidth& width) {
  const float caret = WidthTo(line.Text(), line.Cursor(), width);
  if (caret - view.scroll > view.shown) view.scroll = caret - view.shown;
  if (caret < view.scroll) view.scroll = caret;
}

// The second click of a double click selects a word; a third is a click
// again, as in the interface's own fields.
void ApplyPointer(LineEditor& line, const TypedKey& pointer, LineFieldView& view, const CharWidth& width) {
  KeepCursorInSight(line, view, width);
  const std::size_t at = NearestBoundary(line.Text(), pointer.x - view.textLeft + view.scroll, width);
  if (pointer.key == LineKey::PointerDrag) line.PlaceCursor(at, true);
  else if (pointer.clicks > 0 && pointer.clicks % 2 == 0) line.SelectWordAt(at);
  else line.PlaceCursor(at, pointer.shift);
}

// ---------------------------------------------------------------------------
// The field on the screen
// ---------------------------------------------------------------------------

// The interface's default font at the size a window without a scale of its
// own draws it: the font a field's text is drawn in. It is looked up at each
// use, since a change of the display scale builds the fonts again.
CharWidth FieldCharWidth() {
  const ImGuiIO& io = ImGui::GetIO();
  const ImFont* font = io.FontDefault;
  if (font == nullptr && !io.Fonts->Fonts.empty()) font = io.Fonts->Fonts[0];
  if (font == nullptr) return [](std::string_view) { return 0.0f; };
  const float scale = io.FontGlobalScale * font->Scale;
  return [font, scale](std::string_view character) {
    unsigned int c = 0;
    ImTextCharFromUtf8(&c, character.data(), character.data() + character.size());
    return font->GetCharAdvance(static_cast<ImWchar>(c)) * scale;
  };
}

namespace {

// The characters of a text that show between `from` and `to` pixels of it:
// their first and last byte offsets, and where the first starts.
struct ShownPart {
  std::size_t first = 0, last = 0;
  float x = 0.0f;
};

ShownPart Shown(std::string_view text, float from, float to, const CharWidth& width) {
  ShownPart part;
  std::size_t i = 0;
  float x = 0.0f;
  for (; i < text.size(); i = CharAfter(text, i)) {
    const float w = width(text.substr(i, CharAfter(text, i) - i));
    if (x + w > from) break;
    x += w;
  }
  part.first = i;
  part.x = x;
  for (; i < text.size() && x < to; i = CharAfter(text, i)) x += width(text.substr(i, CharAfter(text, i) - i));
  part.last = i;
  return part;
}

}  // namespace

// Only the part of the text that shows is drawn, so that a long line costs
// a frame no more than a pass over it.
void DrawLineField(const LineEditor& line, float width, LineFieldView& view, bool focused) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 size(width, ImGui::GetFrameHeight());
  ImGui::InvisibleButton("##", size);
  view.left = at.x;
  view.top = at.y;
  view.right = at.x + size.x;
  view.bottom = at.y + size.y;
  view.textLeft = at.x + style.FramePadding.x;
  view.shown = std::max(size.x - 2.0f * style.FramePadding.x, 1.0f);
  view.drawn = true;
  const CharWidth charWidth = FieldCharWidth();
  KeepCursorInSight(line, view, charWidth);
  const std::string& text = line.Text();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(at, ImVec2(view.right, view.bottom), ImGui::GetColorU32(ImGuiCol_FrameBg), style.FrameRounding);
  const ImVec4 clip(view.textLeft, at.y, view.textLeft + view.shown, view.bottom);
  const ImVec2 origin(view.textLeft - view.scroll, at.y + style.FramePadding.y);
  const float lineHeight = ImGui::GetTextLineHeight();
  if (line.HasSelection()) {
    const auto [from, to] = line.Selection();
    const float x0 = std::max(origin.x + WidthTo(text, from, charWidth), clip.x);
    const float x1 = std::min(origin.x + WidthTo(text, to, charWidth), clip.z);
    if (x1 > x0)
      draw->AddRectFilled(ImVec2(x0, origin.y), ImVec2(x1, origin.y + lineHeight),
                          ImGui::GetColorU32(ImGuiCol_TextSelectedBg));
  }
  const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
  const ShownPart part = Shown(text, view.scroll, view.scroll + view.shown, charWidth);
  draw->AddText(nullptr, 0.0f, ImVec2(origin.x + part.x, origin.y), colour, text.data() + part.first,
                text.data() + part.last, 0.0f, &clip);
  if (focused) {
    const float x = origin.x + WidthTo(text, line.Cursor(), charWidth);
    draw->AddLine(ImVec2(x, origin.y), ImVec2(x, origin.y + lineHeight), colour);
  }
}

}  // namespace aem
