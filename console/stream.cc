#include "console/stream.h"

#include "console/terminal.h"

namespace {

int outlen = 0;  // bytes gathered in streamoutbuf

// Input read in (streaminbuf) but not yet taken as a line or key.
int inpos = 0;
int inlen = 0;
bool ended = false;

bool fillin() {
  if (ended) return false;
  if (!platforminputready()) streamflush();
  int n = platformread(streaminbuf, streaminsize);
  if (n < 1) {
    ended = true;
    return false;
  }
  inpos = 0;
  inlen = n;
  return true;
}

}  // namespace

// The copy is the compiler's memcpy: the C library's, or on DOS the one
// that terminal_dos.cc supplies.
void streamwrite(const char* bytes, int n) {
  while (n > 0) {
    if (outlen == streamoutsize) streamflush();
    int chunk = streamoutsize - outlen;
    if (chunk > n) chunk = n;
    __builtin_memcpy(streamoutbuf + outlen, bytes, chunk);
    outlen += chunk;
    bytes += chunk;
    n -= chunk;
  }
}

void streamput(char c) {
  if (outlen == streamoutsize) streamflush();
  streamoutbuf[outlen++] = c;
}

// Each run up to a line end goes in whole, then CR LF for the line end.
void streamputcrlf(const char* text, int n) {
  int start = 0;
  for (int i = 0; i < n; i++) {
    if (text[i] != '\n') continue;
    streamwrite(text + start, i - start);
    streamwrite("\r\n", 2);
    start = i + 1;
  }
  streamwrite(text + start, n - start);
}

char* streamroom(int n) {
  if (outlen + n > streamoutsize) streamflush();
  char* at = streamoutbuf + outlen;
  outlen += n;
  return at;
}

void streamflush() {
  const char* p = streamoutbuf;
  while (outlen > 0) {
    int n = platformwrite(p, outlen);
    if (n < 1) break;  // nowhere left to write to: nothing more to be done
    p += n;
    outlen -= n;
  }
  outlen = 0;
}

int streambyte() {
  if (inpos == inlen && !fillin()) return endofinput;
  return static_cast<unsigned char>(streaminbuf[inpos++]);
}

int streamreadline(char* line, int capacity) {
  int n = 0;  // length so far, counted no further than capacity + 1
  int c, prev = endofinput;
  while ((c = streambyte()) != '\n') {
    if (c == endofinput) {
      if (prev == endofinput) return endofinput;
      break;
    }
    if (n < capacity) line[n] = static_cast<char>(c);
    if (n <= capacity) n++;
    prev = c;
  }
  if (c == '\n' && prev == '\r') n--;
  return n < capacity ? n : capacity;
}

int streambuffered() {
  if (inpos == inlen) return -1;
  return static_cast<unsigned char>(streaminbuf[inpos++]);
}

void streamunread(char c) {
  if (inpos > 0) {
    streaminbuf[--inpos] = c;
  } else if (inlen == 0) {
    streaminbuf[0] = c;
    inlen = 1;
  }
}

bool streamended() { return ended; }
