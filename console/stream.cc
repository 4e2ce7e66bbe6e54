#include "console/stream.h"

#include "console/terminal.h"

namespace {

char outbuf[1024];
int outlen = 0;

// Input read in but not yet taken as a line or key.
char inbuf[1024];
int inpos = 0;
int inlen = 0;
bool ended = false;

bool fillin() {
  if (ended) return false;
  if (!platforminputready()) streamflush();
  int n = platformread(inbuf, sizeof inbuf);
  if (n < 1) {
    ended = true;
    return false;
  }
  inpos = 0;
  inlen = n;
  return true;
}

}  // namespace

void streamput(char c) {
  if (outlen == sizeof outbuf) streamflush();
  outbuf[outlen++] = c;
}

void streamputcrlf(const char* text, int n) {
  for (int i = 0; i < n; i++) {
    if (text[i] == '\n') streamput('\r');
    streamput(text[i]);
  }
}

void streamflush() {
  const char* p = outbuf;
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
  return static_cast<unsigned char>(inbuf[inpos++]);
}

int termreadline(char* line, int capacity) {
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
  return static_cast<unsigned char>(inbuf[inpos++]);
}

void streamunread(char c) {
  if (inpos > 0) {
    inbuf[--inpos] = c;
  } else if (inlen == 0) {
    inbuf[0] = c;
    inlen = 1;
  }
}

bool streamended() { return ended; }

void termclose() { streamflush(); }
