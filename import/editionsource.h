// The edition source listings/WORD.cc that listing-import writes, and the
// line that says where its records came from.

#ifndef IMPORT_EDITIONSOURCE_H_
#define IMPORT_EDITIONSOURCE_H_

#include <cstddef>
#include <string>
#include <vector>

namespace import {

// Where an edition came from, for its source's opening comment, so that the
// listing can be traced to its file and made again.
struct provenance {
  std::string file;     // as given on the command line; "-" for standard input
  size_t size = 0;      // of the file as read, in bytes
  std::string sha256;   // of the file as read, in hexadecimal
  long long modified = -1;  // the file's time, in seconds since 1970 UTC; -1: none
  std::string url, date;  // where and of when it was downloaded, if it was
  std::string options;  // the import options, as on a command line
};

// The one line "imported from symbols.txt; 888 bytes; SHA-256 ...; modified
// 2025-12-25T22:00:00Z; options --exchange N", in printable ASCII, that the
// source's comment line "// Source: " holds and the packages list: the
// file's name without its folder, its size, digest, where and of when it was
// downloaded if it was ("downloaded from URL; dated DATE"), its time (UTC),
// and the options ("none").
std::string sourceline(const provenance& p);

// The edition source listings/WORD.cc: the records as quoted 30-character
// literals, checked by the compiler, and the listing edition_WORD, after a
// comment that says where they came from: a line "// Downloaded from URL,
// dated DATE." for a downloaded file, and the Source line.
std::string editionsource(const std::string& word, const provenance& from,
                          const std::vector<std::string>& records);

}  // namespace import

#endif  // IMPORT_EDITIONSOURCE_H_
