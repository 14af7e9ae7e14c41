// The editing of a one-line text field: its text, the cursor and the
// selection, the keys that edit them (typing, erasing and moving by
// character or by word, extending the selection with Shift, selecting all,
// copying and cutting) and an undo history of the line.
//
// The editor is pure state: the console feeds it the keys of its ordered
// queue and draws it (DrawLineField), and the tests feed it tables of keys.
// Offsets are byte offsets into the UTF-8 text, always at a character's
// start; a word is a run of characters other than blanks and the
// delimiters , ; ( ) [ ] { } |.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace aem {

// One entry of the keyboard's stream for a line: typed text, or a key that
// ends, edits or moves in the line. PastedText is one line of a pasted text
// (read from the clipboard when Paste came to its turn); Paste itself and
// Return are the queue's, never the editor's.
enum class LineKey : std::int32_t {
  Text,
  Return,
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  SelectAll,
  Copy,
  Cut,
  Paste,
  PastedText,
  Undo,
  Redo
};

struct TypedKey {
  LineKey key = LineKey::Text;
  std::string text;
  // Shift extends the selection with a move; Ctrl moves or erases a word.
  bool shift = false;
  bool ctrl = false;
};

// The keys that a pasted text types: each of its lines' text, and a Return
// for each line end ("\r\n", "\n" or "\r"), each where it stands; the text
// after the last line end stays in the line.
std::vector<TypedKey> PastedKeys(std::string_view text);

class LineEditor {
 public:
  const std::string& Text() const { return m_text; }
  std::size_t Cursor() const { return m_cursor; }
  // Where the selection started; the selection runs between it and the
  // cursor (none when they are the same).
  std::size_t Anchor() const { return m_anchor; }
  bool HasSelection() const { return m_anchor != m_cursor; }
  // The selection's first and last offsets (start <= end).
  std::pair<std::size_t, std::size_t> Selection() const;
  std::string SelectedText() const;

  // One key of the stream (Return and Paste excepted, which do nothing
  // here). Returns the text that Copy or Cut puts on the clipboard, if any.
  std::optional<std::string> Apply(const TypedKey& key);

  // The pointer: the cursor to an offset (extending the selection, or
  // starting afresh), or the word around an offset selected.
  void PlaceCursor(std::size_t at, bool extend);
  void SelectWordAt(std::size_t at);

  // The line handed on: its text; the editor is left empty, with no
  // history (the next line starts afresh).
  std::string Take();

 private:
  struct State {
    std::string text;
    std::size_t cursor = 0;
    std::size_t anchor = 0;
  };
  // Replaces the selection by text (what prints of it); `typed` joins a run
  // of typed text into one step of the history.
  void Insert(std::string_view text, bool typed);
  void Erase(bool forward, bool word);
  void Move(LineKey key, bool extend, bool word);
  void EraseRange(std::size_t from, std::size_t to);
  // Keeps the state before an edit in the history (once for a typed run).
  void Remember(bool typed);
  void Restore(std::vector<State>& from, std::vector<State>& to);
  std::size_t WordStartBefore(std::size_t at) const;
  std::size_t WordStartAfter(std::size_t at) const;

  std::string m_text;
  std::size_t m_cursor = 0;
  std::size_t m_anchor = 0;
  std::vector<State> m_undo;
  std::vector<State> m_redo;
  // The last edit was typed text, which the next typed text joins.
  bool m_typing = false;
};

// Draws the editor as a text field of the given width in the current
// window: its frame, the selection, the text scrolled (*scroll, pixels) to
// keep the cursor in sight, and the cursor when `focused`. A press on it
// places the cursor at the character boundary nearest to the pointer (with
// Shift: extends the selection there), dragging extends the selection, and
// a double click selects the word.
void DrawLineField(LineEditor& line, float width, float* scroll, bool focused, bool shiftHeld);

}  // namespace aem
