// Code page 437 text written as UTF-8, for displays that show Unicode: a
// POSIX terminal whose locale is UTF-8, and the web page's terminal.

#ifndef CONSOLE_UTF8_H_
#define CONSOLE_UTF8_H_

// Writes the bytes through the output stream (stream.h), each byte 128 to
// 255 as the UTF-8 of its code page 437 character; ASCII goes as it is.
void streamwriteutf8(const char* text, int n);

#endif  // CONSOLE_UTF8_H_
