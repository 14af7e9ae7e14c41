// Event recording and playback.
#include <imgui.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>

#include "sre/ImGuiCompat.hpp"
#include "sre/Log.hpp"
#include "sre/SDLRenderer.hpp"

namespace sre {

namespace eventfile {

namespace {
// Writes two hex digits for each byte without a short form (7 becomes \x07), because unquoteText
// reads exactly two after \x.
void escapeByte(std::string& out, unsigned char c) {
  switch (c) {
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
}

// Bytes from 0x80 up count as plain, so UTF-8 text stays readable in the recording; only control
// characters and DEL are escaped.
bool isPlain(unsigned char c) { return c >= 0x20 && c != 0x7F; }
}  // namespace

// Looks at the low byte of the key code only, so a key beyond that range shows an unrelated
// character: SDLK_F1, 0x4000003A, gives ':'. The result goes into the line's comment, which
// parseEvent does not read.
std::string keyCharText(int32_t sym) {
  unsigned char c = static_cast<unsigned char>(sym & 0xFF);
  std::string out;
  if (c == '\\') out = "\\\\";
  else if (c >= 0x20 && c < 0x7F) out = std::string(1, static_cast<char>(c));
  else escapeByte(out, c);
  return out;
}

// The text must be zero-terminated and not null. Escaping line breaks keeps an event on one line,
// which playback needs since it reads line by line. For example, a"b becomes "a\"b".
std::string quoteText(const char* text) {
  std::string out = "\"";
  for (const char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (!isPlain(c)) {
      escapeByte(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The inverse of quoteText. False means that the opening quote is missing or the stream ended
// before the closing one; text then holds what was read so far.
bool unquoteText(std::istream& in, std::string& text) {
  text.clear();
  char c;
  // Extraction with >> skips the space before the quote; the loop uses get() so that spaces inside
  // the text are kept.
  if (!(in >> c) || c != '"') return false;
  while (in.get(c)) {
    if (c == '"') return true;
    if (c != '\\') {
      text += c;
      continue;
    }
    if (!in.get(c)) return false;
    switch (c) {
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 'x': {
        char hex[3] = {0, 0, 0};
        // hex[2] stays zero and ends the string for strtol, so \x41 gives the byte 65, 'A'.
        if (!in.get(hex[0]) || !in.get(hex[1])) return false;
        text += static_cast<char>(std::strtol(hex, nullptr, 16));
        break;
      }
      // Covers \" and \\, where the character after the backslash stands for itself.
      default: text += c; break;
    }
  }
  return false;
}

// Builds one line without its line break: frame number, event type, the fields, then a comment
// after '#'. parseEvent reads the fields by position, so a change in their order or number here
// must be made there too, and older recordings would no longer match.
std::string formatEvent(int frame, const SDL_Event& e, bool modalOpen) {
  std::ostringstream s;
  s << frame << " ";
  const uint32_t t = e.type;
  if (t == SDL_QUIT) {
    s << t << " " << e.quit.timestamp << " #quit (end program)";
  } else if (t == SDL_WINDOWEVENT) {
    const auto& w = e.window;
    // The byte-sized fields are cast to int, here and below, because a stream would write them as
    // characters instead of numbers.
    s << t << " " << w.timestamp << " " << w.windowID << " " << int(w.event) << " " << int(w.padding1) << " "
      << int(w.padding2) << " " << int(w.padding3) << " " << w.data1 << " " << w.data2 << " #window event";
    if (w.event == 8) s << " (maximized)";
    else if (w.event == 7) s << " (minimized)";
    else if (w.event == 6) s << " (size changed)";
    else if (w.event == 9) s << " (restored)";
  } else if (t == SDL_KEYDOWN || t == SDL_KEYUP) {
    const auto& k = e.key;
    s << t << " " << k.timestamp << " " << k.windowID << " " << int(k.state) << " " << int(k.repeat) << " "
      << int(k.padding2) << " " << int(k.padding3) << " " << static_cast<uint32_t>(k.keysym.scancode) << " "
      << k.keysym.sym << " " << k.keysym.mod << " #key " << (k.state == 1 ? "pressed" : "released") << " '"
      << keyCharText(k.keysym.sym) << "' " << SDLRenderer::HotKeyName(k.keysym.sym);
  } else if (t == SDL_TEXTINPUT) {
    // A readable copy for the comment, without quotes. Line breaks are escaped here as well, since
    // a raw one would split the event into two lines.
    std::string typed;
    for (const char* p = e.text.text; *p; ++p) {
      unsigned char c = static_cast<unsigned char>(*p);
      if (isPlain(c)) typed += static_cast<char>(c);
      else escapeByte(typed, c);
    }
    s << t << " " << e.text.timestamp << " " << e.text.windowID << " " << quoteText(e.text.text) << " #text " << typed;
  } else if (t == SDL_MOUSEMOTION) {
    const auto& m = e.motion;
    s << t << " " << m.timestamp << " " << m.windowID << " " << m.which << " " << m.state << " " << m.x << " " << m.y
      << " " << m.xrel << " " << m.yrel << " #motion (" << (m.state == 1 ? "pressed" : "released") << ")";
  } else if (t == SDL_MOUSEBUTTONDOWN || t == SDL_MOUSEBUTTONUP) {
    const auto& b = e.button;
    s << t << " " << b.timestamp << " " << b.windowID << " " << b.which << " " << int(b.button) << " " << int(b.state)
      << " " << int(b.clicks) << " " << int(b.padding1) << " " << b.x << " " << b.y << " #button "
      << (b.state == 1 ? "PRESSED" : "RELEASED");
  } else if (t == SDL_MOUSEWHEEL) {
    const auto& w = e.wheel;
    s << t << " " << w.timestamp << " " << w.windowID << " " << w.which << " " << w.x << " " << w.y << " "
      << w.direction << " #wheel";
  } else if (t >= SDL_FINGERDOWN && t <= SDL_FINGERMOTION) {
    const auto& f = e.tfinger;
    s << t << " " << f.timestamp << " " << static_cast<int64_t>(f.touchId) << " " << static_cast<int64_t>(f.fingerId)
      << " " << f.x << " " << f.y << " " << f.dx << " " << f.dy << " " << f.pressure << " #tfinger";
  } else if (t >= SDL_JOYAXISMOTION && t <= SDL_JOYDEVICEREMOVED) {
    // No type number is written, so parseEvent finds '#' where it expects one and yields a zero
    // event for this frame.
    s << "#Joystick event NOT RECORDED";
  } else if (t >= SDL_CONTROLLERAXISMOTION && t <= SDL_CONTROLLERDEVICEREMAPPED) {
    s << "#Controller event NOT RECORDED";
  } else {
    s << "#no event" << (modalOpen ? " (possible modal dialog dimming)" : "");
  }
  return s.str();
}

// Returns false only when the line has no frame number. Other problems are reported through error
// with a true result, and e keeps the fields read up to then, so a caller has to test error.
bool parseEvent(const std::string& line, SDL_Event& e, int& frame, std::string& error) {
  std::memset(&e, 0, sizeof e);
  error.clear();
  std::istringstream in(line);
  if (!(in >> frame)) {
    error = "Error getting frame number from m_playbackStream";
    return false;
  }
  uint32_t type = 0;
  if (!(in >> type)) return true;  // "#no event" and the NOT RECORDED lines: a zero event
  e.type = type;
  // Reads the number through an int, since extracting into a uint8_t would take a single
  // character: "1" would become 49. If the extraction fails, the field keeps its zero.
  auto u8 = [&](uint8_t& v) {
    int x = 0;
    if (in >> x) v = static_cast<uint8_t>(x);
  };
  if (type == SDL_QUIT) {
    in >> e.quit.timestamp;
  } else if (type == SDL_WINDOWEVENT) {
    auto& w = e.window;
    in >> w.timestamp >> w.windowID;
    u8(w.event);
    u8(w.padding1);
    u8(w.padding2);
    u8(w.padding3);
    in >> w.data1 >> w.data2;
  } else if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
    auto& k = e.key;
    in >> k.timestamp >> k.windowID;
    u8(k.state);
    u8(k.repeat);
    u8(k.padding2);
    u8(k.padding3);
    uint32_t scancode = 0;
    in >> scancode >> k.keysym.sym;
    // The scancode is an enum, which a stream cannot extract, so it is read as a number and cast.
    k.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    uint32_t mod = 0;
    in >> mod;
    k.keysym.mod = static_cast<uint16_t>(mod);
  } else if (type == SDL_TEXTINPUT) {
    in >> e.text.timestamp >> e.text.windowID;
    std::string text;
    // A malformed text fails the stream, so that the check at the end reports it like a field that
    // is missing.
    if (in && !unquoteText(in, text)) in.setstate(std::ios::failbit);
    if (in) {
      // SDL's text field has 32 bytes: 31 for the text and one for the terminator, which the copy
      // below includes. A longer text is refused whole rather than cut, which could split a UTF-8
      // character.
      if (text.size() > 31) {
        error = "Text from playback stream too long for SDL";
        return true;
      }
      std::memcpy(e.text.text, text.c_str(), text.size() + 1);
    }
  } else if (type == SDL_MOUSEMOTION) {
    auto& m = e.motion;
    in >> m.timestamp >> m.windowID >> m.which >> m.state >> m.x >> m.y >> m.xrel >> m.yrel;
  } else if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
    auto& b = e.button;
    in >> b.timestamp >> b.windowID >> b.which;
    u8(b.button);
    u8(b.state);
    u8(b.clicks);
    u8(b.padding1);
    in >> b.x >> b.y;
  } else if (type == SDL_MOUSEWHEEL) {
    auto& w = e.wheel;
    in >> w.timestamp >> w.windowID >> w.which >> w.x >> w.y >> w.direction;
  } else if (type >= SDL_FINGERDOWN && type <= SDL_FINGERMOTION) {
    auto& f = e.tfinger;
    int64_t touch = 0, finger = 0;
    in >> f.timestamp >> touch >> finger >> f.x >> f.y >> f.dx >> f.dy >> f.pressure;
    f.touchId = touch;
    f.fingerId = finger;
  } else if (type >= SDL_JOYAXISMOTION && type <= SDL_JOYDEVICEREMOVED) {
    error = "Joystick event in m_playbackStream not processed";
    return true;
  } else if (type >= SDL_CONTROLLERAXISMOTION && type <= SDL_CONTROLLERDEVICEREMAPPED) {
    error = "Controller event in m_playbackStream not processed";
    return true;
  } else {
    error = "Encountered unknown event in m_playbackStream";
    return true;
  }
  // One check serves all branches, as a failed extraction leaves the stream failed for those after
  // it. The comment behind '#' is not read and cannot cause an error.
  if (!in) error = "Error reading event from m_playbackStream";
  return true;
}

}  // namespace eventfile

// ---------------------------------------------------------------- recorder

bool SDLRenderer::setupEventRecorder(bool& recordingEvents, bool& playingEvents, const std::string& name,
                                     std::string& error) {
  // The two arguments carry the caller's request and are cleared when it is refused; the members
  // tell what is already running. This method only prepares: startEventRecorder sets the members
  // afterwards through the start methods.
  bool& recording = recordingEvents;
  bool& playing = playingEvents;
  SRE_ASSERT(!(recordingEvents && playingEvents));
  SRE_ASSERT(!(m_recordingEvents && m_playingBackEvents));
  if (playing && !m_playingBackEvents) {
    if (m_recordingEvents) {
      error = "Attempted to play events while recording";
      playing = false;
      return false;
    }
    bool ok = readRecordedEvents(name, error);
    if (!ok) playing = false;
    return ok;
  }
  if (recording && !m_recordingEvents) {
    if (m_playingBackEvents) {
      error = "Attempted to record events while playing";
      recording = false;
      return false;
    }
    m_recordingFile = name;
    m_recordingStream = std::stringstream();
    // An existing file is refused, not overwritten. The opening below creates the file, which
    // shows before any event is recorded that it can be written, but also means that a second
    // setup with the same name is refused if recording has not started in between.
    if (std::ifstream(name)) {
      error = "Specified recording file '" + name + "' exists. Please move or delete the file.\n";
      recording = false;
      return false;
    }
    std::ofstream out(name);
    if (!out) {
      error = "Specified recording file '" + name + "' could not be opened for writing.\n";
      recording = false;
      return false;
    }
    return true;
  }
  return true;
}

// Setup has to succeed first: it fills the playback stream or sets the recording file's name,
// which the running recorder then uses.
bool SDLRenderer::startEventRecorder(bool& recording, bool& playing, const std::string& name, std::string& error) {
  if (!setupEventRecorder(recording, playing, name, error)) return false;
  if (recording) startRecordingEvents();
  else if (playing) startPlayingEvents();
  return true;
}

// Keeps a copy of the ImGui settings from the start of the recording, so that playback can begin
// with the same window layout. Loading from disk first makes the copy match the ini file. Without
// a context or an ini file name no new copy is made.
void SDLRenderer::startRecordingEvents() {
  m_recordingEvents = true;
  if (ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().IniFilename != nullptr) {
    ImGui::LoadIniSettingsFromDisk(ImGui::GetIO().IniFilename);
    size_t size = 0;
    const char* text = ImGui::SaveIniSettingsToMemory(&size);
    m_iniSize = size;
    // ImGui owns the returned text, so it is copied. The extra byte holds the terminator and is
    // not counted in m_iniSize, the number of bytes that reach the file.
    m_iniText.reset(new char[size + 1]);
    std::memcpy(m_iniText.get(), text, size);
    m_iniText[size] = '\0';
  }
}

void SDLRenderer::startPlayingEvents() {
  m_playingBackEvents = true;
  ResetMouseMotionLoggingForPlayback();
}

void SDLRenderer::recordEvent(const SDL_Event& e) {
  if (e.type >= SDL_JOYAXISMOTION && e.type <= SDL_JOYDEVICEREMOVED) {
    SRE_LOG_ERROR("Joystick 'record event' called but not processed");
  } else if (e.type >= SDL_CONTROLLERAXISMOTION && e.type <= SDL_CONTROLLERDEVICEREMAPPED) {
    SRE_LOG_ERROR("Controller 'record event' called but not processed");
  }
  // Joystick and controller events get a line too, after the logged error, but one without event
  // data.
  m_recordingStream << eventfile::formatEvent(m_frameNumber, e, ImGuiIsModalOpen()) << "\n";
}

// Puts the frame number into the recording without an event; on playback the line yields a zero
// event, like the last case of formatEvent.
void SDLRenderer::recordFrame() {
  m_recordingStream << m_frameNumber << " #no event" << (ImGuiIsModalOpen() ? " (possible modal dialog dimming)" : "")
                    << "\n";
}

// Can turn ok to false but does not set it to true, so an earlier failure of the caller survives a
// successful write. If the file cannot be opened, message is replaced by a text that repeats the
// settle error first, and the recorded events stay in memory.
void SDLRenderer::writeRecordingFile(std::string* message, bool settled, const std::string& settleMessage, bool& ok) {
  std::ofstream out(m_recordingFile, std::ios::trunc);
  if (!out) {
    ok = false;
    if (message) {
      std::string text;
      if (!settled) text = "1st error message: " + settleMessage + "\n 2nd error message: ";
      *message = text + "File '" + m_recordingFile + "' could not be opened to writing events to playback file.\n";
    }
    return;
  }
  out << "# File containing imgui.ini file and recorded SDL events for playback\n#\n";
  if (m_iniSize != 0 && m_iniText) {
    // readRecordedEvents depends on this layout: the first line without '#' is the size, exactly
    // one '#' line follows, then that many raw bytes. Another line in between would be taken as
    // part of the settings.
    out << "# imgui.ini size:\n" << m_iniSize << "\n# imgui.ini file:\n";
    out.write(m_iniText.get(), static_cast<std::streamsize>(m_iniSize));
  } else {
    out << "# No imgui.ini file loaded, using default window placement -- imgui.ini size:\n0\n#\n";
  }
  out << "# Recorded SDL events:\n# Format: frame_number event_data #comment\n";
  // A mouse motion to (100, 100) at frame 0, with no button held, precedes the recorded events:
  // type 1024, timestamp 0, window 2, mouse 0, state 0, then the position and a relative motion of
  // zero.
  out << "0 1024 0 2 0 0 100 100 0 0 #motion (released)\n";
  out << m_recordingStream.str();
  out.close();
  // Tested after close(), because buffered data may reach the disk only then and a failed write
  // would otherwise go unnoticed.
  if (!out) ok = false;
  m_recordingStream = std::stringstream();
}

bool SDLRenderer::stopRecordingEvents(std::string* message) {
  if (!m_recordingEvents) return true;
  bool ok = true;
  std::string settleMessage;
  // Runs while m_recordingEvents is still true and before the file is written, so that events
  // recorded during this call are still included. If it fails, the file is written nevertheless
  // and the result is false.
  bool settled = processKeyPressedAndMouseDownEvents(&settleMessage);
  if (!settled) {
    ok = false;
    if (message) *message = "While recording events to a file: " + settleMessage;
  }
  writeRecordingFile(message, settled, settleMessage, ok);
  m_recordingEvents = false;
  return ok;
}

bool SDLRenderer::stopRecordingEventsForFailure() {
  if (!m_recordingEvents) return true;
  // Releases of what is still held are written to the recording only: no event loop runs
  // and no application callback is called while the program is failing.
  for (int key : m_keysPressed) {
    SDL_Event e;
    // Fields that are not set below, such as timestamp and window, are recorded as zero.
    std::memset(&e, 0, sizeof e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    recordEvent(e);
  }
  if (m_mouseButtonDown) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_RELEASED;
    recordEvent(e);
  }
  bool ok = true;
  // With no message to fill, a failed write shows only in the returned value.
  writeRecordingFile(nullptr, true, std::string(), ok);
  m_recordingEvents = false;
  return ok;
}

// Reads the layout of writeRecordingFile: size, settings, events. Every failure returns before the
// ImGui settings or m_playbackStream are touched, so a refused file leaves both as they were.
bool SDLRenderer::readRecordedEvents(const std::string& name, std::string& error) {
  if (m_recordingEvents) {
    error = "Cannot read a recording while recording events";
    return false;
  }
  std::ifstream in(name);
  if (!in) {
    error = "File '" + name + "' could not be opened for events playback.\n";
    return false;
  }
  std::string line;
  bool found = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '#') continue;
    found = true;
    break;
  }
  if (!found) {
    // A file with nothing but '#' lines also counts as empty. A blank line does not: it ends the
    // search and then fails as a size.
    error = in.eof() ? "Events playback file is empty" : "Error reading first line from events playback file";
    return false;
  }
  uint64_t size = 0;
  {
    std::istringstream s(line);
    if (!(s >> size)) {
      error = "Error reading imgui.ini file size from events playback file";
      return false;
    }
  }
  if (size > 0) {
    if (!std::getline(in, line) || line.empty() || line[0] != '#') {
      error = "Expected '#' after reading imgui.ini file size from events playback file";
      return false;
    }
    // Read piece by piece: the size is the file's word, and a size larger than the file
    // must be refused without allocating it.
    std::string ini;
    char piece[4096];
    uint64_t left = size;
    while (left > 0 && in) {
      // A size of 10000 is read as 4096, 4096 and 1808 bytes. A short read fails the stream and
      // ends the loop with left above zero.
      const uint64_t want = left < sizeof piece ? left : sizeof piece;
      in.read(piece, static_cast<std::streamsize>(want));
      ini.append(piece, static_cast<std::size_t>(in.gcount()));
      left -= static_cast<uint64_t>(in.gcount());
    }
    if (left > 0) {
      error = "Error reading imgui.ini file from events playback file";
      return false;
    }
    // Without a context the settings are dropped, but they had to be read all the same to reach
    // the events behind them.
    if (ImGui::GetCurrentContext() != nullptr) ImGui::LoadIniSettingsFromMemory(ini.c_str(), ini.size());
  }
  std::ostringstream rest;
  rest << in.rdbuf();
  m_playbackStream = std::stringstream(rest.str());
  return true;
}

// Gives the frame number at the start of the next line without consuming it. At the end of the
// stream or before a '#' line it gives -99, which no number made of digits can equal.
int SDLRenderer::nextRecordedFramePeek() {
  std::string digits;
  while (true) {
    int c = m_playbackStream.peek();
    if (c == std::char_traits<char>::eof() || c < '0' || c > '9') break;
    digits += static_cast<char>(m_playbackStream.get());
  }
  // Peeking at the end sets stream state under which putback could fail, so it is cleared first.
  // The digits go back last one first: for 12, '2' and then '1', so that the next read sees 12
  // again.
  m_playbackStream.clear();
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) m_playbackStream.putback(*it);
  if (digits.empty()) return -99;
  return std::atoi(digits.c_str());
}

// Returns a zero event when no line is left. endOfStream is only ever set to true here, so the
// caller has to start it at false.
SDL_Event SDLRenderer::getNextRecordedEvent(bool& endOfStream) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  std::string line;
  bool got = false;
  while (std::getline(m_playbackStream, line)) {
    if (!line.empty() && line[0] == '#') continue;
    got = true;
    break;
  }
  if (!got) {
    if (m_playbackStream.eof()) endOfStream = true;
    else SRE_LOG_ERROR("Error getting line from m_playbackStream");
    return e;
  }
  int frame = 0;
  std::string error;
  eventfile::parseEvent(line, e, frame, error);
  if (!error.empty()) SRE_LOG_ERROR("%s", error.c_str());
  // The type survives, but timestamp, window and text are zeroed, so the event arrives as an empty
  // text input. After other errors the fields already read are kept.
  if (error == "Text from playback stream too long for SDL") {
    uint32_t type = e.type;
    std::memset(&e, 0, sizeof e);
    e.type = type;
  }
  return e;
}

// Collects lines as long as the frame number stays the same. With lines for frames 5, 5 and 6, one
// call returns two events and leaves m_nextRecordedFrame at 6. A stream that begins with '#'
// lines, as written by writeRecordingFile, peeks as -99 at first, so its opening motion event
// comes back alone if another event line follows.
std::vector<SDL_Event> SDLRenderer::getRecordedEventsForNextFrame() {
  std::vector<SDL_Event> result;
  m_nextRecordedFrame = nextRecordedFramePeek();
  bool end = false;
  while (true) {
    // The end shows only when a read finds no line. After the last event the peek gives -99 and
    // playback stays on; the next call then returns a single zero event and switches playback off.
    result.push_back(getNextRecordedEvent(end));
    int p = nextRecordedFramePeek();
    if (p != m_nextRecordedFrame) {
      if (!end) {
        m_nextRecordedFrame = p;
        return result;
      }
      break;
    }
    if (end) break;
  }
  m_playingBackEvents = false;
  return result;
}

void SDLRenderer::ManageMouseMotionLoggingForPlayback() {
  // With the last motion at frame 100, frame 110 still keeps the state and frame 111 forgets it.
  if (m_motionCount > 0 && m_frameNumber - m_lastMotionFrame > 10) {
    m_motionKnown = false;
    m_motionCount = 0;
  }
}

// m_lastMotionFrame can keep its old value, since the method above looks at it only when
// m_motionCount is above zero.
void SDLRenderer::ResetMouseMotionLoggingForPlayback() {
  m_motionKnown = false;
  m_motionCount = 0;
}

}  // namespace sre
