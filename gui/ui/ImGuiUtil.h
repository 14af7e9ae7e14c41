// Helpers that size, place and focus the user interface's windows in
// character cells, so that every window scales with the font. A cell is a
// quarter of the width of "EEEE" and one text line high, both rounded.
#pragma once

#include <imgui.h>

#include <functional>
#include <string>
#include <string_view>

namespace aem {

// The reason a value is refused; empty when it is taken.
using FieldRefusalFn = std::function<std::string(double)>;
// Where a number field's refusal note goes: the caller's console, one line a
// call (standard output when it is empty).
using FieldNoteFn = std::function<void(std::string_view line)>;

ImVec2 ImGuiCharSize();
float ImGuiCharWidth();
float ImGuiCharHeight();
// n cells wide, n lines high, w by h cells.
float ImGuiCharsWidth(float n);
float ImGuiLinesHeight(float n);
ImVec2 ImGuiCellsSize(float w, float h);
// The standard width of a number field: 13.2 cells.
float ImGuiNumberWidth();

// The size of each of n buttons sharing a row of the given width (the
// window's content width when 0).
void ImGuiButtonSize(ImVec2* out, int n, float width = 0.0f);
// The program's rounding, spacing and modal dimming of the current context.
void ImGuiProgramStyle();
// The window's width less twice its padding.
float ImGuiContentWidth();
// The height of the main menu bar when it is shown, else 0.
float ImGuiMenuBarHeight(bool menuBarShown);

// Size and position of the next window (with its pivot): always when *reset
// is set, else on the window's first use ever; then *reset is cleared.
void ImGuiSetNextWindowPosSize(ImVec2 pos, ImVec2 size, bool* reset, ImVec2 pivot = ImVec2(0.0f, 0.0f));
void ImGuiSetNextWindowPos(ImVec2 pos, bool* reset, ImVec2 pivot = ImVec2(0.0f, 0.0f));
void ImGuiPlaceNextWindow(ImVec2 pos, ImVec2 pivot = ImVec2(0.0f, 0.0f));
void ImGuiCenterNextWindow(bool* reset);
// Keyboard focus on the next item when the window appears and no item is
// active.
void ImGuiInitialFocus();

// Centred texts; each returns the width of what it drew.
float ImGuiCenteredTitle(std::string_view title);
float ImGuiCenteredLabelText(std::string_view label, std::string_view text);
float ImGuiCenteredLabelInt(std::string_view label, int value);
// A coordinate pair entry ("Coordinates:" when the label is empty) with the
// fields "x" and "y"; returns the width of one field with its label. With a
// refusal of points (the reason a point is refused, empty when it is
// taken), a coordinate that makes a refused point with the other one is
// refused as a number field with a refusal refuses its number. The fields'
// notes go to note.
using PointRefusalFn = std::function<std::string(double, double)>;
float ImGuiInputCoordinates(double* point, std::string_view label, const FieldNoteFn& note,
                            const PointRefusalFn& refusal = {});

// Number fields. A field shows the shortest text that reads back to the
// value kept, so that every value reads as itself and passing through a
// field never changes it. A value typed is stored as it is typed while it is
// a finite number no larger than kFieldLimit in magnitude; when the field is
// left with any other text, the value it had when it was entered comes back
// and a line given to note (the caller's console) says why. A field with a
// refusal (the reason a value is refused, empty when it is taken) refuses a
// number it refuses as it is left, in the same way and with the refusal's
// words. While a press of the mouse that left it goes on (a click on a
// dialog's OK or Apply: until the frame the button is released in), the
// number stays: OK and Apply judge what the field shows, the field being
// edited included. The note's line names the field by its name (the
// label's visible part when null; "A number field" when it has none). True
// when the value changed.
constexpr double kFieldLimit = 1e12;
bool ImGuiInputNumber(const char* label, float* value, const FieldNoteFn& note, ImGuiInputTextFlags flags = 0,
                      const FieldRefusalFn& refusal = {}, const char* name = nullptr);
bool ImGuiInputNumber(const char* label, double* value, const FieldNoteFn& note, ImGuiInputTextFlags flags = 0,
                      const FieldRefusalFn& refusal = {}, const char* name = nullptr);
// A whole-number field with its - and + buttons (steps of 1, and of 100
// with Ctrl), as the toolkit's own: a number typed beyond what an int holds
// is taken as the nearest an int holds, never wrapped round into another.
// True when the value changed.
bool ImGuiInputCount(const char* label, int* value);
// A press of the mouse goes on: its button is down, or was released in this
// frame (a button takes its click at the release, after the fields drawn
// before it).
bool ImGuiPressGoesOn();
// A number field of a value that a check may refuse and that no OK follows
// (an add tool's default value): a number the check takes is stored as it
// is typed; one it refuses leaves the value as it was, and the check's
// reason shows beside the field (kept in *shown until a number is taken).
// True when the value changed.
bool ImGuiCheckedNumber(const char* label, float* value, const FieldNoteFn& note, const FieldRefusalFn& check,
                        std::string* shown);
// A refusal shown in a window beside the item drawn last, on its row, in
// the colour of errors; nothing when it is empty.
void ImGuiFieldNote(std::string_view text);
// The shortest text that reads back to the value (as a float, as a double).
std::string ShortestNumberText(float value);
std::string ShortestNumberText(double value);
// The whole text (blanks around it aside) as a number a field takes.
bool ParseFieldNumber(std::string_view text, double* value);
// The text of the console line that refuses a number, after the field's
// name, and its first clause, which a dialog shows beside the field.
extern const char* const kFieldNumberRefused;
extern const char* const kFieldNumberNote;

// The modal popups of messages and questions, placed at the centre of the
// display when they appear, sized to their contents, without a close
// button. ImGuiOpenPopupByName opens one by its name.
void ImGuiOpenPopupByName(const char* name);
// The message box, its text wrapped at 54 cells. With *hasButton an "OK"
// button (Enter presses it while the box has the focus) closes it; without,
// it closes as soon as *keepOpen is false. Either flag may be null: without a
// button flag, or without a keep-open flag, the box has the "OK" button.
// True on the frame it closes.
bool ImGuiMessageModal(const char* name, std::string_view text, const bool* hasButton, const bool* keepOpen);
// The Yes/No question: 0 on the frame "Yes" is pressed, 1 for "No", else 2
// (also while the popup is not open).
int ImGuiYesNoModal(const char* name, std::string_view question);

// The wide message box: its text wrapped at 80 cells, an "OK" button.
void ImGuiWideMessageModal(const char* name, std::string_view text);
// The text centred in the window's width.
void ImGuiCenteredText(std::string_view text);
// The framed toggle button of the toolkits and the layer dialog: a frame
// of the separator-text border size around the button, in the border colour
// when *selected, and a more transparent button then. A size of (0, 0)
// fits the label. True when clicked; *selected has then been inverted.
bool ImGuiStyledButton(const char* label, bool* selected, ImVec2 size, float displayScale);
// The frame thickness of the styled buttons: the separator-text border
// size, 3 pixels at display scale 1.
float ImGuiSeparatorTextBorderSize(float displayScale);

// The tool tip of the last item, once the pointer has rested on the item for
// the delay. The time is the frames' time, as the interface's frame times
// add it up.
void ImGuiItemTooltip(const char* text, float delaySeconds);
// Taking the frame's Escape key: true once when it was pressed.
using TakeEscapeFn = std::function<bool()>;
// Escape closes the focused window only: the key is taken only there.
void CloseOnEscape(bool* open, const TakeEscapeFn& takeEscape);
// Whether the window of that name (a popup's name) was drawn visibly in the
// frame last ended: submitted, and past the frame in which the interface
// hides a new window while it fits the window's size to its contents.
bool ImGuiWindowOnScreen(const char* name);
// Frames in a row until the window of that name is on the screen, ten at
// most, so that a message shown before long work is seen before the work
// starts. A frame of the window costs about as much as a solve of a
// thousand equations; the box is up after two or three. drawOneFrame draws a
// whole frame, false when no window runs (no frame is drawn then).
void DrawFramesUntilOnScreen(const char* name, const std::function<bool()>& drawOneFrame);

}  // namespace aem
