#pragma once
// The one place where the rendering layer makes up for calls of a newer Dear ImGui
// than Debian's 1.86.

// True while a modal popup of the user interface is open (ImGuiIsModalOpen).
// False when no user-interface context exists.
bool ImGuiIsModalOpen();

// True while a popup of the user interface (a menu, a modal) has been drawn in the current
// frame; a popup left open but no longer drawn does not count. False when no user-interface
// context exists.
bool ImGuiIsPopupShown();

namespace sre {
// The renderer's version check of the user-interface library, accepting the installed release (1.86 or later)
// and checking the data layout the way IMGUI_CHECKVERSION does. False when it does not match.
bool imguiCheckVersion();
// The version text of the linked Dear ImGui.
const char* imguiVersion();
}  // namespace sre
