// The editing of a one-line text field: its text, the cursor and the
// selection, the keys that edit them (typing, erasing and moving by
// character or by word, extending the selection with Shift, selecting all,
// copying and cutting) and an undo history of the line.
//
// The editor is pure state: the console feeds it the keys and the pointer's
// presses and drags of its ordered queue and draws it (DrawLineField), and
// the tests feed it tables of keys.
// Offsets are byte offsets into the UTF-8 text, always at a character's
// start; a word is a run of characters other than blanks and the
// delimiters , ; ( ) [ ] { } |.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace aem {

// One entry of the input stream for a line: typed text, a key that ends,
// edits or moves in the line, or the pointer pressed on the line or dragged
// from such a press. PastedText is one line of a pasted text (read from the
// clipboard when Paste came to its turn); Paste itself and Return are the
// queue's, never the editor's. The pointer's entries hold where the pointer
// was, which becomes an offset of the line only when their turn comes
// (ApplyPointer).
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
  Redo,
  PointerPress,
  PointerDrag
};

struct TypedKey {
  LineKey key = LineKey::Text;
  std::string text;
  // Shift extends the selection with a move or a press; Ctrl moves or
  // erases a word.
  bool shift = false;
  bool ctrl = false;
  // The pointer's entries: its x on the screen (pixels), and for a press
  // the number of the click in a run of quick clicks at one place (the
  // second is a double click).
  float x = 0.0f;
  int clicks = 0;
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

// The width of one character of a line as a field draws it (pixels), given
// the character's bytes.
using CharWidth = std::function<float(std::string_view character)>;

// Where a field showed its line when it was last drawn (screen pixels): its
// frame, where its text starts when not scrolled, how wide a part of the
// text it shows, and how far the text is scrolled to keep the cursor in
// sight.
struct LineFieldView {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  float textLeft = 0.0f;
  float shown = 1.0f;
  float scroll = 0.0f;
  bool drawn = false;
  bool Contains(float x, float y) const { return drawn && x >= left && x < right && y >= top && y < bottom; }
};

// The width of the text's first n bytes, and the character boundary nearest
// to x pixels from the text's start: each one pass over the characters up
// to there, so that a click costs what the line's length costs, not more.
float WidthTo(std::string_view text, std::size_t n, const CharWidth& width);
std::size_t NearestBoundary(std::string_view text, float x, const CharWidth& width);

// The scroll a draw of the line gives: the one the field had, moved just
// enough to show the cursor.
void KeepCursorInSight(const LineEditor& line, LineFieldView& view, const CharWidth& width);

// A pointer entry of the queue, on the line as it stands when its turn
// comes (all keys before it applied), in the field as a draw of that line
// shows it: a press places the cursor at the character boundary nearest to
// the pointer (with Shift it extends the selection there), a double click
// selects the word there, and a drag extends the selection to the pointer.
void ApplyPointer(LineEditor& line, const TypedKey& pointer, LineFieldView& view, const CharWidth& width);

// The widths of the characters of the interface's font, as a field draws
// them (an interface must run).
CharWidth FieldCharWidth();

// Draws the editor as a text field of the given width in the current
// window: its frame, the selection, the part of the text that shows
// (scrolled to keep the cursor in sight), and the cursor when `focused`.
// The view keeps where the field and its text were drawn; the pointer acts
// on the field through the console's queue (ApplyPointer), not here.
void DrawLineField(const LineEditor& line, float width, LineFieldView& view, bool focused);

}  // namespace aem
