// Code page 437, the character set of everything the program writes, for
// displays that show Unicode instead.

#ifndef CONSOLE_CP437_H_
#define CONSOLE_CP437_H_

// The Unicode code points of the code page 437 characters 128 to 255; the
// bytes 0 to 127 are ASCII in both.
extern const unsigned short cp437unicode[128];

#endif  // CONSOLE_CP437_H_
