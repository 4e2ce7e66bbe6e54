// The console as the query loop sees it: bytes out, lines and keys in.
// One implementation per platform (posix/terminal_posix.cc,
// windows/terminal_win32.cc, dos/terminal_dos.cc, web/terminal_web.cc);
// nothing else in the program knows which it runs on.  Where the records
// lie is the record store's (records.h).

#ifndef CONSOLE_TERMINAL_H_
#define CONSOLE_TERMINAL_H_

// What termreadline and termreadkey return when standard input has ended.
constexpr int endofinput = -1;

// The key that ends a listing.
constexpr int esckey = 27;

// Sets the console up; called once before anything is written or read.
void termopen();

// Writes out what is still buffered and puts the console back as it was.
void termclose();

// Writes n bytes of code page 437 text; "\n" is a line end.  Output may be
// held back, but never past the moment the program waits for input.
void termwrite(const char* text, int n);

// Reads one line with the console's own line editing, and returns its length
// without the line end.  Only the first `capacity` bytes are stored; a longer
// line is read to its end and reported as `capacity` long.  At end of input
// with nothing read, returns endofinput; a last line without a line end is
// still a line.
int termreadline(char* line, int capacity);

// Reads one key without echo and without waiting for Enter, and returns its
// code, 0 to 255.  The ESC key alone gives esckey; a key that sends several
// bytes (an arrow, a function key, a non-ASCII character) counts as one key
// and gives some other code.  Returns endofinput when input has ended.
int termreadkey();

#endif  // CONSOLE_TERMINAL_H_
