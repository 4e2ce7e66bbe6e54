// Reading a file whole, and writing one whole or not at all, for the host
// tools that make editions: listing-import's edition and list of rows not
// listed, listing-fetch's kept download.

#ifndef IMPORT_OUTFILE_H_
#define IMPORT_OUTFILE_H_

#include <stdexcept>
#include <string>

namespace import {

// A file that cannot be read or written: "cannot write PATH: why".
struct fileerror : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The whole file, or standard input for "-".
std::string readall(const std::string& file);

// One file to write, whole or not at all.  A regular file is written first
// to a temporary file beside it, and commit() renames that over it, so that
// until then, and whatever fails, the earlier file stays as it was.  A
// symbolic link is followed, and the file it leads to replaced so.  Any
// other path (a device, a FIFO, standard output, the files of /dev and
// /proc that stand for them) cannot be replaced: commit() writes through it.
// A file that holds the bytes already is left as it is.
class outfile {
 public:
  outfile(const std::string& path, std::string bytes);
  ~outfile();
  outfile(const outfile&) = delete;
  outfile& operator=(const outfile&) = delete;

  void commit();

 private:
  [[noreturn]] static void fail(const std::string& path, const std::string& why);
  static bool throughpath(const std::string& p);
  std::string resolve(const std::string& path);
  void writetemp(unsigned mode);

  std::string path_, target_, temp_;
  std::string bytes_;
  bool through_ = false;
};

}  // namespace import

#endif  // IMPORT_OUTFILE_H_
