#include "import/outfile.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace import {

namespace {

std::string errnotext() { return strerror(errno); }

#ifndef _WIN32
// Writes all the bytes to the descriptor; false with errno set if it
// cannot (a full disk, ENOSPC; a file-size limit, EFBIG).
bool writeall(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}
#endif

}  // namespace

std::string readall(const std::string& file) {
  FILE* f = file == "-" ? stdin : fopen(file.c_str(), "rb");
  if (!f) throw fileerror("cannot read " + file + ": " + errnotext());
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  bool bad = ferror(f);
  std::string why = errnotext();
  if (f != stdin) fclose(f);
  if (bad) throw fileerror("cannot read " + file + ": " + why);
  return text;
}

// The Windows build of listing-edition reads its file with readall and
// writes its folder itself: outfile, which is POSIX's, is not in it.
#ifndef _WIN32

outfile::outfile(const std::string& path, std::string bytes)
    : path_(path), bytes_(std::move(bytes)) {
  if (path == "-") return;
  target_ = resolve(path);
  struct stat st;
  bool exists = stat(target_.c_str(), &st) == 0;
  through_ = throughpath(target_) || (exists && !S_ISREG(st.st_mode));
  if (through_) return;
  // A file that holds the bytes already is left as it is, so that the
  // build has nothing to do again; it is told by its bytes, not its size.
  if (exists && static_cast<size_t>(st.st_size) == bytes_.size()) {
    try {
      if (readall(target_) == bytes_) return;
    } catch (const fileerror&) {
      // Unreadable: written anew.
    }
  }
  writetemp(exists ? st.st_mode & 07777 : 0);
}

outfile::~outfile() {
  if (!temp_.empty()) unlink(temp_.c_str());
}

void outfile::commit() {
  if (path_ == "-") {
    if (!writeall(STDOUT_FILENO, bytes_)) fail("standard output", errnotext());
  } else if (through_) {
    int fd = open(path_.c_str(), O_WRONLY | O_TRUNC | O_CREAT, 0666);
    if (fd < 0) fail(path_, errnotext());
    bool ok = writeall(fd, bytes_);
    std::string why = errnotext();
    if (close(fd) != 0 && ok) ok = false, why = errnotext();
    if (!ok) fail(path_, why);
  } else if (!temp_.empty()) {
    if (rename(temp_.c_str(), target_.c_str()) != 0) fail(path_, errnotext());
    temp_.clear();
  }
}

void outfile::fail(const std::string& path, const std::string& why) {
  throw fileerror("cannot write " + path + ": " + why);
}

bool outfile::throughpath(const std::string& p) {
  return p.compare(0, 5, "/dev/") == 0 || p.compare(0, 6, "/proc/") == 0;
}

// The file the path leads to through its symbolic links; a path of /dev or
// /proc is kept as it is, since its links (/dev/stdout to /proc/self/fd/1 to
// "pipe:[...]") name no file to replace.
std::string outfile::resolve(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; hops++) {
    struct stat st;
    if (throughpath(p) || lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::string link(PATH_MAX, '\0');
    ssize_t n = readlink(p.c_str(), link.data(), link.size());
    if (n < 0) fail(path, errnotext());
    link.resize(n);
    if (throughpath(link)) return link;
    size_t slash = p.rfind('/');
    p = link[0] == '/' || slash == std::string::npos ? link : p.substr(0, slash + 1) + link;
  }
  fail(path, strerror(ELOOP));
}

void outfile::writetemp(unsigned mode) {
  size_t slash = target_.rfind('/');
  std::string dir = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  std::string temp = dir + "." + target_.substr(dir.size()) + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) fail(path_, errnotext());
  temp_ = temp;
  if (mode == 0) {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = fchmod(fd, mode) == 0 && writeall(fd, bytes_) && fsync(fd) == 0;
  std::string why = errnotext();
  if (close(fd) != 0 && ok) ok = false, why = errnotext();
  if (!ok) {
    // Called from the constructor: the destructor will not remove it.
    unlink(temp_.c_str());
    temp_.clear();
    fail(path_, why);
  }
}

#endif  // _WIN32

}  // namespace import
