// The names of listing-import's options that listing-fetch knows too: it
// reads the file as the import will, from the import's options that
// ./dev edition passes on to it.  Both programs take the names from here.

#ifndef IMPORT_OPTIONS_H_
#define IMPORT_OPTIONS_H_

namespace import::importoption {

// As CLI11 takes them: the short name, if any, then the long.
constexpr const char* format = "-f,--format";
constexpr const char* symbolcolumn = "--symbol-column";
constexpr const char* namecolumn = "--name-column";

}  // namespace import::importoption

#endif  // IMPORT_OPTIONS_H_
