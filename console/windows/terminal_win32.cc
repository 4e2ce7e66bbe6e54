// The console on Windows.
//
// To a console the text goes out as UTF-16 through the code page 437 table,
// so the box characters show whatever the console's code page; to a file or
// pipe it goes out as the raw code page 437 bytes.  Either way each line end
// is CR LF, as a Windows text stream writes it.
//
// Lines are read from a console in its own line mode, with echo and editing;
// for the one-key wait the console is put into character mode without echo
// or Ctrl-C processing, and back at once after the key; keys left over when
// a listing ends are dropped.  From a file or pipe lines and keys are the
// next bytes of the same stream.
//
// A read or write that fails ends the program with a line on standard error
// that names what failed, and status 1.

#include <windows.h>

#include "console/cp437.h"
#include "console/stream.h"
#include "console/terminal.h"

namespace {

HANDLE input, output;
bool consoleinput = false, consoleoutput = false, pipeinput = false;
DWORD savedmode;                  // the console input mode to put back
volatile LONG inkeymode = 0;
bool listed = false;              // a key was read since the last line

// The character Ctrl-C types.
constexpr WCHAR ctrlc = 3;

// Ctrl-C or Ctrl-Break while a line is typed ends the program at once, as
// it does on the other consoles.  During a key wait Ctrl-C is a key: a
// console that still reports it as a signal (wine's, on a terminal) has it
// handed back as the key it is.  Ctrl-Break ends the program there too,
// with the console's mode put back first.
BOOL WINAPI onbreak(DWORD event) {
  if (inkeymode && event == CTRL_C_EVENT) {
    INPUT_RECORD key = {};
    key.EventType = KEY_EVENT;
    key.Event.KeyEvent.bKeyDown = TRUE;
    key.Event.KeyEvent.wRepeatCount = 1;
    key.Event.KeyEvent.wVirtualKeyCode = 'C';
    key.Event.KeyEvent.uChar.UnicodeChar = ctrlc;
    DWORD written;
    WriteConsoleInputW(input, &key, 1, &written);
    return TRUE;
  }
  if (inkeymode) SetConsoleMode(input, savedmode);
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
    ExitProcess(STATUS_CONTROL_C_EXIT);
  return FALSE;  // closing the console: the default handling ends us
}

bool iskeyonitsown(WORD vk) {
  switch (vk) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_CAPITAL:
    case VK_NUMLOCK: case VK_SCROLL: case VK_LWIN: case VK_RWIN:
      return false;  // a modifier pressed alone is not a key yet
  }
  return true;
}

// One key-down event from the console; a character of two UTF-16 halves
// (a surrogate pair) counts once.
int consolekey() {
  bool secondhalf = false;
  for (;;) {
    INPUT_RECORD r;
    DWORD n;
    if (!ReadConsoleInputW(input, &r, 1, &n) || n == 0) return endofinput;
    if (r.EventType != KEY_EVENT || !r.Event.KeyEvent.bKeyDown) continue;
    WORD vk = r.Event.KeyEvent.wVirtualKeyCode;
    if (!iskeyonitsown(vk)) continue;
    // Some consoles (wine's on a terminal) report Esc without its character.
    if (vk == VK_ESCAPE) return esckey;
    WCHAR ch = r.Event.KeyEvent.uChar.UnicodeChar;
    if (secondhalf && ch >= 0xDC00 && ch < 0xE000) return 0;
    if (ch >= 0xD800 && ch < 0xDC00) {
      secondhalf = true;
      continue;
    }
    if (ch == 0) return 0;  // arrows, function keys: no character
    return ch < 0x100 ? ch : 0;
  }
}

// The program's name without its folder and .exe, to begin its messages.
void addname(char* text, int& n) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  DWORD start = length;
  while (start > 0 && path[start - 1] != '\\' && path[start - 1] != '/') start--;
  if (length - start > 4 && lstrcmpiA(path + length - 4, ".exe") == 0) length -= 4;
  for (DWORD i = start; i < length; i++) text[n++] = path[i];
}

[[noreturn]] void fail(const char* what) {
  DWORD err = GetLastError();
  if (inkeymode) SetConsoleMode(input, savedmode);
  char text[1024];
  int n = 0;
  addname(text, n);
  for (const char* p = ": cannot "; *p; p++) text[n++] = *p;
  for (const char* p = what; *p; p++) text[n++] = *p;
  text[n++] = ':';
  text[n++] = ' ';
  n += FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                      nullptr, err, 0, text + n, sizeof text - n - 2, nullptr);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ')) n--;
  text[n++] = '\r';
  text[n++] = '\n';
  DWORD written;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, n, &written, nullptr);
  ExitProcess(1);
}

int writeconsole(const char* bytes, int n) {
  WCHAR wide[1024];
  int done = 0;
  while (done < n) {
    int chunk = n - done < 1024 ? n - done : 1024;
    for (int i = 0; i < chunk; i++) {
      unsigned char c = static_cast<unsigned char>(bytes[done + i]);
      wide[i] = c < 0x80 ? c : cp437unicode[c - 0x80];
    }
    DWORD written;
    if (!WriteConsoleW(output, wide, chunk, &written, nullptr))
      fail("write to standard output");
    done += chunk;
  }
  return n;
}

}  // namespace

// Output goes out in writes of up to 64 KB, so a whole listing into a file
// or pipe takes a handful of system calls.
char streamoutbuf[65536];
const int streamoutsize = sizeof streamoutbuf;
char streaminbuf[4096];
const int streaminsize = sizeof streaminbuf;

int platformwrite(const char* bytes, int n) {
  if (consoleoutput) return writeconsole(bytes, n);
  DWORD written;
  if (!WriteFile(output, bytes, n, &written, nullptr)) fail("write to standard output");
  return static_cast<int>(written);
}

int platformread(char* bytes, int n) {
  DWORD got = 0;
  if (consoleinput) {
    SetLastError(ERROR_SUCCESS);
    BOOL ok = ReadConsoleA(input, bytes, n, &got, nullptr);
    // Ctrl-C aborts the read; onbreak, on its own thread, ends the program.
    if (got == 0 && GetLastError() == ERROR_OPERATION_ABORTED) Sleep(INFINITE);
    if (!ok) fail("read from standard input");
    return static_cast<int>(got);
  }
  // A pipe whose other end has closed is the end of input, not a failure.
  if (!ReadFile(input, bytes, n, &got, nullptr) && GetLastError() != ERROR_BROKEN_PIPE &&
      GetLastError() != ERROR_HANDLE_EOF)
    fail("read from standard input");
  return static_cast<int>(got);
}

bool platforminputready() {
  if (consoleinput) return false;
  if (!pipeinput) return true;  // a file: never a wait
  DWORD available = 0;
  return PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr) &&
         available > 0;
}

void termopen() {
  input = GetStdHandle(STD_INPUT_HANDLE);
  output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode;
  consoleinput = GetConsoleMode(input, &mode);
  consoleoutput = GetConsoleMode(output, &mode);
  pipeinput = GetFileType(input) == FILE_TYPE_PIPE;
  if (consoleinput) SetConsoleCtrlHandler(onbreak, TRUE);
}

void termwrite(const char* text, int n) { streamputcrlf(text, n); }

int termreadkey() {
  if (!consoleinput || streamended()) return streambyte();
  streamflush();
  if (!GetConsoleMode(input, &savedmode)) return streambyte();
  inkeymode = 1;
  SetConsoleMode(input, savedmode & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                      ENABLE_PROCESSED_INPUT));
  int c = consolekey();
  SetConsoleMode(input, savedmode);
  inkeymode = 0;
  listed = true;
  return c;
}

// Keys left from a listing were meant for it, not for the next query: they
// go before the prompt is out, so that all that is typed at it is kept.
int termreadline(char* line, int capacity) {
  if (listed) FlushConsoleInputBuffer(input);
  listed = false;
  return streamreadline(line, capacity);
}

void termclose() { streamflush(); }
