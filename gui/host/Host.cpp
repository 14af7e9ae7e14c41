// The registered host of the tools and dialogs.
#include "gui/host/Host.h"

#include <iostream>

namespace aem {

namespace {
Host_c* g_host = nullptr;
}  // namespace

// Without a console the line goes to standard output, where a run without a
// window shows it.
void Host_c::PrintLine(std::string_view text) { std::cout << text << std::endl; }

Host_c* Host() { return g_host; }
void SetHost(Host_c* host) { g_host = host; }
ArrayContainer_c* HostContainer() { return g_host != nullptr ? g_host->Container() : nullptr; }

}  // namespace aem
