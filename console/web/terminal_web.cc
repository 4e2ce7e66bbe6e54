// The console in a web page, compiled to WebAssembly with emscripten.
//
// The page (page.js) draws the terminal and hands the program its keys;
// the program writes UTF-8 to it and waits for keys through Asyncify, which
// lets the query loop's plain blocking reads give the browser back its event
// loop while they wait.  The page has no line discipline of its own, so the
// line read here does what a terminal's canonical mode does for the POSIX
// program: echo, Backspace, Ctrl-U (kill line), Enter, and Ctrl-D at an
// empty line as the end of input.  A listing's keys are never echoed, and
// those still waiting when it ends are dropped as the next prompt comes, as
// on a terminal: the query searched is always the one the screen shows.
//
// Ctrl-C at the prompt is a terminal's interrupt: the program ends there and
// then, without its farewell, as the console's does.  During a listing it
// is a key like any other.
//
// Keys reach the program as numbers: a character's Unicode code point, 27
// for Esc, 0 for a key that sends an escape sequence (an arrow, a function
// key), which the page has already taken as one key.

#include <emscripten.h>

#include "console/cp437.h"
#include "console/stream.h"
#include "console/terminal.h"
#include "console/utf8.h"
#include "listings/listing.h"

extern const listing EDITION;

// The page's side, in page.js: Module.pageopened, pageoutput, pagedropkeys,
// pagekey (a promise of the next key, of a line or of a listing),
// pageended, and pageinterrupted (a promise never kept: the program stops
// where it is).
EM_JS(void, pageopened, (const char* word, int count), {
  Module.pageopened(UTF8ToString(word, 4), count);
});
EM_JS(void, pageoutput, (const char* bytes, int n), {
  Module.pageoutput(HEAPU8.slice(bytes, bytes + n));
});
EM_JS(void, pagedropkeys, (), { Module.pagedropkeys(); });
EM_ASYNC_JS(int, pagekey, (int line), { return await Module.pagekey(line); });
EM_JS(void, pageended, (), { Module.pageended(); });
EM_ASYNC_JS(void, pageinterrupted, (), { await Module.pageinterrupted(); });

namespace {

// As much as a terminal's line discipline keeps of one line; what is typed
// beyond it is not taken.
constexpr int editcapacity = 255;

// The line discipline's keys, as a terminal's defaults have them.
constexpr int deletekey = 0x7F;     // Backspace, as terminals send it
constexpr int killkey = 0x15;       // Ctrl-U: the line typed so far
constexpr int eofkey = 0x04;        // Ctrl-D: at an empty line, the end of input
constexpr int interruptkey = 0x03;  // Ctrl-C

bool linesread = false;  // a listing may have left keys behind

// The next key of a line or of a listing, once everything written so far
// is out.
int key(bool line) {
  streamflush();
  return pagekey(line);
}

// The code page 437 byte of a typed character, or -1 if it has none.
int cp437byte(int code) {
  if (code >= 0x20 && code < 0x7F) return code;
  for (int i = 0; i < 128; i++)
    if (cp437unicode[i] == code) return 0x80 + i;
  return -1;
}

void echo(const char* text, int n) { termwrite(text, n); }

void erase(int& n) {
  if (n == 0) return;
  n--;
  echo("\b \b", 3);
}

}  // namespace

char streamoutbuf[16384];
const int streamoutsize = sizeof streamoutbuf;
// Input comes as keys, never through the stream.
char streaminbuf[1];
const int streaminsize = sizeof streaminbuf;

int platformwrite(const char* bytes, int n) {
  pageoutput(bytes, n);
  return n;
}

int platformread(char*, int) { return 0; }

bool platforminputready() { return false; }

void termopen() { pageopened(EDITION.exchange, EDITION.count); }

void termclose() {
  streamflush();
  pageended();
}

// The code page 437 bytes go out as UTF-8, as to a POSIX terminal whose
// locale is UTF-8.
void termwrite(const char* text, int n) {
  streamwriteutf8(text, n);
}

int termreadline(char* line, int capacity) {
  if (linesread) pagedropkeys();
  linesread = true;
  char edit[editcapacity];
  int n = 0;
  for (;;) {
    int k = key(true);
    if (k == endofinput) return n > 0 ? n : endofinput;
    if (k == interruptkey) {  // echoed as a terminal echoes it
      echo("^C", 2);
      streamflush();
      pageinterrupted();
    }
    if (k == '\r' || k == '\n') break;
    if (k == deletekey || k == '\b') {
      erase(n);
    } else if (k == killkey) {
      while (n > 0) erase(n);
    } else if (k == eofkey) {
      if (n == 0) return endofinput;
    } else {
      int b = cp437byte(k);
      if (b < 0 || n == editcapacity) continue;
      edit[n++] = static_cast<char>(b);
      echo(edit + n - 1, 1);
    }
  }
  echo("\n", 1);
  int length = n < capacity ? n : capacity;
  for (int i = 0; i < length; i++) line[i] = edit[i];
  return length;
}

int termreadkey() {
  int k = key(false);
  return k == endofinput || k == esckey || k < 256 ? k : 0;
}
