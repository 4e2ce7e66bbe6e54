// The console on DOS, through the services of interrupt 21h:
//   40h  write to standard output (handle 1), so that output can be redirected;
//   3Fh  read standard input (handle 0): on the console a whole line with
//        DOS's own editing and Ctrl-C handling, else the redirected file;
//   07h  one key from the console without echo, Enter or Ctrl-C action;
//   4400h  tells whether standard input is a character device (the console,
//        a serial line, ...) or a file, and whether it is the console.
// Line ends go out as CR LF, and a Ctrl-Z ends the input, as they do in a
// DOS text stream.  A write that fails ends the program with a line on
// standard error (handle 2) and exit status 1.

#include "console/stream.h"
#include "console/terminal.h"

namespace {

bool consoleinput = false;  // keys come through 07h
bool deviceinput = false;   // reading may wait for a person
bool ctrlzread = false;

// Ctrl-Z, the end of a file made with COPY CON.
constexpr char ctrlz = 0x1A;

struct registers {
  unsigned ax, bx, cx, dx;
};

// Calls DOS with the given registers; false if DOS reports an error.
bool dos(registers& r) {
  bool failed;
  asm volatile("int $0x21"
               : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx),
                 "=@ccc"(failed)
               :
               : "memory");
  return !failed;
}

void say(const char* text) {
  unsigned n = 0;
  while (text[n]) n++;
  registers r = {0x4000, 2, n, static_cast<unsigned>(reinterpret_cast<unsigned long>(text))};
  dos(r);
}

// Output that cannot all be written has nowhere else to go, and a run cut
// short must not look like one that went well: one line says what failed,
// and the program ends with status 1.  DOS takes a write to a full disk
// short without an error; any other failure has its error code.
[[noreturn]] void writefailed(unsigned error) {
  say("Cannot write to standard output: ");
  if (error == 0) {
    say("the disk is full.\r\n");
  } else {
    char code[] = "00000.\r\n";
    char* digit = code + 5;
    do *--digit = static_cast<char>('0' + error % 10);
    while ((error /= 10) != 0);
    say("DOS error ");
    say(digit);
  }
  registers r = {0x4C01, 0, 0, 0};
  dos(r);
  __builtin_unreachable();
}

int consolekey() {
  registers r = {0x0700, 0, 0, 0};
  dos(r);
  return r.ax & 0xFF;
}

}  // namespace

// The compiler may emit calls to these for copies and clearing.  A copy is
// the string instruction: one step a byte.
extern "C" {
void* memcpy(void* to, const void* from, unsigned n) {
  void* t = to;
  asm volatile("rep movsb (%%esi), %%es:(%%edi)" : "+D"(t), "+S"(from), "+c"(n) : : "memory");
  return to;
}
void* memmove(void* to, const void* from, unsigned n) {
  char* t = static_cast<char*>(to);
  const char* f = static_cast<const char*>(from);
  if (t < f) return memcpy(to, from, n);
  while (n--) t[n] = f[n];
  return to;
}
void* memset(void* to, int c, unsigned n) {
  char* t = static_cast<char*>(to);
  while (n--) *t++ = static_cast<char>(c);
  return to;
}
int memcmp(const void* a, const void* b, unsigned n) {
  const unsigned char* x = static_cast<const unsigned char*>(a);
  const unsigned char* y = static_cast<const unsigned char*>(b);
  for (; n--; x++, y++)
    if (*x != *y) return *x < *y ? -1 : 1;
  return 0;
}
}

// Small: the program, its listing, these and the stack share one 64 KB
// segment.
char streamoutbuf[1024];
const int streamoutsize = sizeof streamoutbuf;
char streaminbuf[1024];
const int streaminsize = sizeof streaminbuf;

int platformwrite(const char* bytes, int n) {
  registers r = {0x4000, 1, static_cast<unsigned>(n),
                 static_cast<unsigned>(reinterpret_cast<unsigned long>(bytes))};
  if (!dos(r)) writefailed(r.ax & 0xFFFF);
  int written = static_cast<int>(r.ax & 0xFFFF);
  if (written < n) writefailed(0);
  return written;
}

// Input ends at a Ctrl-Z (1Ah), which ends a file made with COPY CON and is
// typed at the console to end input; nothing after it is read.
int platformread(char* bytes, int n) {
  if (ctrlzread) return 0;
  registers r = {0x3F00, 0, static_cast<unsigned>(n),
                 static_cast<unsigned>(reinterpret_cast<unsigned long>(bytes))};
  if (!dos(r)) return -1;
  int got = static_cast<int>(r.ax & 0xFFFF);
  for (int i = 0; i < got; i++) {
    if (bytes[i] == ctrlz) {
      ctrlzread = true;
      return i;
    }
  }
  return got;
}

// A file is always ready; a character device (the console, or a terminal on
// a serial line: CTTY AUX, KOLT < COM1) may make the user wait.
bool platforminputready() { return !deviceinput; }

void termopen() {
  // Device information: bit 7 a character device, bit 0 the console input.
  registers r = {0x4400, 0, 0, 0};
  bool known = dos(r);
  deviceinput = known && (r.dx & 0x80);
  consoleinput = known && (r.dx & 0x81) == 0x81;
}

void termwrite(const char* text, int n) { streamputcrlf(text, n); }

int termreadkey() {
  if (!consoleinput || streamended()) return streambyte();
  streamflush();
  int c = consolekey();
  // An extended key (an arrow, a function key) comes as 0 and its scan
  // code: one key, as it is on the other consoles.
  if (c == 0) consolekey();
  return c;
}

int termreadline(char* line, int capacity) {
  return streamreadline(line, capacity);
}

void termclose() { streamflush(); }
