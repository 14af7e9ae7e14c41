// A program's top-level window on the display (DISPLAY), as a person and a
// window manager see it: the colour of one of its pixels, and the close
// that a window manager's close button asks for (WM_DELETE_WINDOW). The
// window is named by its X id, as xdotool prints it.
#pragma once

#include <array>
#include <string>

namespace nuvek_test {

// The pixel at (x, y) of the window, as r, g, b; false when the display or
// the window cannot be read.
bool WindowPixel(const std::string& window, int x, int y, std::array<int, 3>& rgb);

// Asks the window to close as a window manager's close button does; false
// when the display cannot be reached.
bool CloseWindow(const std::string& window);

// A round trip to the display on a connection of its own, made once the
// display has taken what the test sent it (xdotool's keys, a close): the
// display takes a new client only between its passes, each of which ends
// by writing out what it holds for its clients, so the events sent before
// are then in their programs' sockets, also a stopped program's. False
// when the display cannot be reached.
bool DisplaySettled();

}  // namespace nuvek_test
