// Buffered bytes in and out over the platform's plain read and write calls:
// the part of the console that every terminal implementation shares.  It
// also reads lines: streamreadline is termreadline without whatever a
// console needs done around the read, which each terminal adds.
//
// Output is gathered and written out whenever input is about to be waited
// for, so a person sees everything before the program waits, while a script
// through a pipe costs few system calls.

#ifndef CONSOLE_STREAM_H_
#define CONSOLE_STREAM_H_

// Supplied by each terminal implementation.  Where the platform can say so,
// a read or write that fails does not return: the implementation reports it
// and ends the program.  One that does return a failure ends that stream.
int platformwrite(const char* bytes, int n);  // bytes written, < 1 on error
int platformread(char* bytes, int n);         // bytes read, < 1 at the end
bool platforminputready();                    // a read would not wait

// Also supplied by each terminal implementation: the room output is
// gathered in and input read ahead into, each as large as suits the
// platform (a DOS program has one 64 KB segment for everything).
extern char streamoutbuf[];
extern const int streamoutsize;
extern char streaminbuf[];
extern const int streaminsize;

// Output.  streamwrite takes a run of bytes at once, streamput one byte;
// streamputcrlf writes each line end as CR LF, as the DOS and Windows text
// streams do.
void streamwrite(const char* bytes, int n);
void streamput(char c);
void streamputcrlf(const char* text, int n);
void streamflush();
// Room for n bytes (at most streamoutsize) after the output gathered, for
// the caller to fill: for bytes composed in place rather than copied in.
char* streamroom(int n);

// Input.  streambyte gives the next byte, or endofinput for good once input
// has ended.  streamreadline reads a line as termreadline promises.
int streambyte();
int streamreadline(char* line, int capacity);

// The next byte already read in, or -1 if none is; and a way to give one
// byte back.  For implementations that read keys around the buffer.
int streambuffered();
void streamunread(char c);
bool streamended();

#endif  // CONSOLE_STREAM_H_
