// listing-edition: makes an edition's programs from a listing file with no
// compiler, by writing the records into the prebuilt programs (the stubs,
// console/recordplace.h) that the package installs.  The file is read by
// the same import as listing-import's; a failed import, a damaged stub or a
// failed write leaves nothing behind.  The Windows build (LOCAL_FILES_ONLY,
// cmake/windows.cmake) has no download: it reads local files only.

#include <CLI/CLI.hpp>
#ifndef LOCAL_FILES_ONLY
#include <curl/curl.h>
#endif
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/clifailure.h"
#include "import/edition.h"
#include "import/editionsource.h"
#ifndef LOCAL_FILES_ONLY
#include "import/fetch.h"
#endif
#include "import/fill.h"
#include "import/importcli.h"
#include "import/options.h"
#include "import/outfile.h"
#include "import/report.h"
#include "import/text.h"
#ifndef LOCAL_FILES_ONLY
#include "import/url.h"
#endif
#include "import/webpage.h"
#include "tickerlookup_version.h"

namespace fs = std::filesystem;

namespace {

#ifndef DOS_EXE_RECORDS
#define DOS_EXE_RECORDS 0
#endif
constexpr import::limits buildlimits = {LISTING_MOST_RECORDS, DOS_EXE_RECORDS};

constexpr const char* usage =
    "\n"
    "Writes into DIR (default: a folder named for the word, in lower case):\n"
    "  word            the POSIX program\n"
    "  word.exe        the Windows program\n"
    "  WORD.COM        the DOS program (WORD.EXE for more records than a .COM holds)\n"
    "  web/word/       the web page, a folder for a static host or file://\n"
    "  word-review.tsv what became of each row of the file\n"
    "  README.txt      where the records came from\n"
    "Each is the program the source tree's ./dev edition builds from the same file.\n"
    "A program whose form cannot hold the edition is left out with a line that\n"
    "names the limit, and one whose stub this build lacks with a line that says\n"
    "so (a platform named with --platform whose stub is not there fails).\n"
    "DIR is written whole or not at all.  A DIR that is there is replaced only\n"
    "if it is empty or an earlier listing-edition's (its README.txt says so, and\n"
    "it holds nothing else); any other is refused, as is a symbolic link, the\n"
    "current folder or a folder that holds it, and a new DIR whose folder is\n"
    "not there.\n"
    "Exit status: 0 done, 1 the import, a download or a stub failed or is not\n"
    "there (nothing written), 2 bad usage or a DIR refused (nothing written).";

struct failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Bad usage, which exits with status 2 where every other failure exits
// with 1.
struct badusage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

// The stubs: beside the program in the build tree (build/stubs), or where
// the package installs them (lib/tickerlookup/stubs beside bin: one of them
// is an ELF program, which Debian keeps out of share).  On Windows, the
// archive's stubs\ beside listing-edition.exe.  The folders they may be
// in, in the order they are looked in; none if the program cannot tell
// where it is itself.
std::vector<fs::path> stubsplaces() {
#ifdef _WIN32
  std::wstring name(32768, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
  if (n == 0 || n >= name.size()) return {};
  fs::path self(name.substr(0, n));
  return {self.parent_path() / "stubs"};
#else
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return {self.parent_path() / "stubs", self.parent_path().parent_path() / "lib/tickerlookup/stubs"};
#endif
}

// A file of DIR: a program, a file of the web page, the review or the README.
struct product {
  std::string name;  // in DIR
  std::string bytes;
  bool program;
};

// Whether `dir` is what an earlier listing-edition wrote, and so may be
// replaced: its README.txt begins as addreviewandreadme() writes it, and
// it holds nothing but the files the tool writes for the word that line
// names (those of any platform), with web/ holding only the page's folder,
// of the files of the page this tool's stub makes, and DOS/ only the DOS
// program.  Anything else in it, a symbolic link too, is the user's:
// `foreign` names the first found.
bool earlieredition(const fs::path& dir, const fs::path& stubs, std::string& foreign) {
  constexpr std::string_view made = " edition of tickerlookup, made by listing-edition ";
  std::string first;
  if (FILE* f = fopen((dir / "README.txt").string().c_str(), "rb")) {
    char line[200];
    if (fgets(line, sizeof line, f)) first = line;
    fclose(f);
  }
  if (first.size() < 8 + made.size() || first.compare(0, 4, "The ") != 0 ||
      first.compare(8, made.size(), made) != 0 ||
      !import::editionword(first.substr(4, 4))) {
    // Its README.txt, or else whatever comes first in it.
    std::error_code error;
    foreign.clear();
    if (fs::exists(fs::symlink_status(dir / "README.txt", error)))
      foreign = "README.txt";
    else
      for (const fs::directory_entry& e : fs::directory_iterator(dir, error)) {
        foreign = e.path().filename().string();
        break;
      }
    return false;
  }
  const std::string word = first.substr(4, 4), program = lower(word);
  foreign.clear();
  // Whether every entry of `folder` is `allowed` by its name and kind (a
  // symbolic link is one of its own); a folder allowed is looked into by
  // the test that allows it.
  std::error_code error;
  auto only = [&](const fs::path& folder, auto&& allowed) {
    for (const fs::directory_entry& e : fs::directory_iterator(folder, error)) {
      const std::string name = e.path().filename().string();
      const fs::file_type type = e.symlink_status().type();
      if (!allowed(name, type)) {
        // The deepest, where a folder it writes holds another file.
        if (foreign.empty()) foreign = e.path().lexically_relative(dir).generic_string();
        return false;
      }
    }
    return !error;
  };
  using ft = fs::file_type;
  std::vector<std::string> pagefiles;
  if (fs::exists(stubs / "web.stub", error)) {
    try {
      pagefiles = webpage::names(import::readall((stubs / "web.stub").string()), word);
    } catch (const webpage::damaged&) {
      // Told when the page is made.
    }
  }
  auto files = [&](const std::string& n, ft t) {
    return t == ft::regular && std::find(pagefiles.begin(), pagefiles.end(), n) != pagefiles.end();
  };
  return only(dir, [&](const std::string& n, ft t) {
    if (t == ft::directory) {
      if (n == "web")
        return only(dir / n, [&](const std::string& page, ft pt) {
          return page == program && pt == ft::directory && only(dir / n / page, files);
        });
      if (n == "DOS")
        return only(dir / n, [&](const std::string& exe, ft et) {
          return exe == word + ".EXE" && et == ft::regular;
        });
      return false;
    }
    return t == ft::regular &&
           (n == program || n == program + ".exe" || n == word + ".COM" || n == word + ".EXE" ||
            n == program + "-review.tsv" || n == "README.txt");
  });
}

// Refuses a DIR that the tool may not write: a new one whose folder is not
// there (which is the user's to make, not a failed write), one that is not
// a folder, a symbolic link (the folder it names is what the user would
// mean, but replacing the link would not give that), one that holds the
// current folder (which would be removed from under the user), and one
// that is neither empty nor an earlier listing-edition's.  Asked before
// anything is read or downloaded, and again just before the folder is
// replaced.
void checkreplaceable(const fs::path& dir, const fs::path& stubs) {
  std::error_code error;
  const fs::file_status st = fs::symlink_status(dir, error);
  const std::string named = dir.string();
  if (!fs::exists(st)) {
    const fs::path parent = dir.parent_path();
    if (parent.empty()) return;
    const fs::file_status pst = fs::status(parent, error);
    if (!fs::exists(pst))
      throw badusage(parent.string() + " is not there; make it first, or give -o a folder in one "
                     "that is");
    if (!fs::is_directory(pst))
      throw badusage(parent.string() + " is not a folder; give -o a folder in one that is");
    return;
  }
  if (fs::is_symlink(st))
    throw badusage(named + " is a symbolic link, which listing-edition does not replace; give -o "
                   "the folder itself or a new one");
  if (!fs::is_directory(st))
    throw badusage(named + " is there and is not a folder; give -o a new or empty folder");
  const fs::path whole = fs::canonical(dir, error), here = fs::current_path(error);
  if (!whole.empty() && !here.empty()) {
    auto [w, h] = std::mismatch(whole.begin(), whole.end(), here.begin(), here.end());
    if (w == whole.end())
      throw badusage(named + (h == here.end() ? " is the current folder" : " holds the current folder") +
                     ", which listing-edition does not replace; give -o a folder elsewhere, or "
                     "run it from another folder");
  }
  if (fs::is_empty(dir, error) && !error) return;
  std::string foreign;
  if (earlieredition(dir, stubs, foreign)) return;
  throw badusage(named + " is not a folder that listing-edition wrote" +
                 (foreign.empty() ? "" : " (it holds " + foreign + ")") +
                 ", and it replaces only its own earlier folder or an empty one; give -o a new "
                 "or empty folder, or move " + named + " away first");
}

// A new, empty folder beside `dir`, for its files to be written in before
// it takes dir's place.
fs::path workfolderfor(const fs::path& dir) {
  fs::path parent = dir.parent_path().empty() ? fs::path(".") : dir.parent_path();
  std::string pattern = (parent / ("." + dir.filename().string() + ".XXXXXX")).string();
#ifdef _WIN32
  // No mkdtemp: a new name tried until one is free.
  for (unsigned i = 0;; i++) {
    pattern.resize(pattern.size() - 6);
    pattern += std::to_string(100000 + (GetCurrentProcessId() * 7919 + i) % 900000);
    std::error_code error;
    if (fs::create_directory(pattern, error)) return pattern;
    if (error && error != std::errc::file_exists)
      throw failure("cannot write in " + parent.string() + ": " + error.message());
    if (i == 1000) throw failure("cannot write in " + parent.string());
  }
#else
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data()))
    throw failure("cannot write in " + parent.string() + ": " + strerror(errno));
  return name.data();
#endif
}

// The products as files of `work`; a failure names the file by where it
// was to be, in `dir`.
void writeproducts(const fs::path& work, const fs::path& dir,
                   const std::vector<product>& products) {
  for (const product& p : products) {
    fs::path path = work / p.name;
    fs::create_directories(path.parent_path());
    FILE* f = fopen(path.string().c_str(), "wb");
    bool ok = f && fwrite(p.bytes.data(), 1, p.bytes.size(), f) == p.bytes.size();
    ok = f && fclose(f) == 0 && ok;
    if (!ok) throw failure("cannot write " + (dir / p.name).string() + ": " + strerror(errno));
#ifndef _WIN32
    if (p.program) chmod(path.c_str(), 0755);
#endif
  }
#ifndef _WIN32
  // mkdtemp made it the owner's alone; a folder written whole is as any
  // other folder the user makes.
  chmod(work.c_str(), 0755 & ~[] { mode_t m = umask(0); umask(m); return m; }());
#endif
}

// The written folder renamed into dir's place, the earlier one out of the
// way first (and back if the rename fails) and removed after.
void replacefolder(const fs::path& work, const fs::path& dir, const fs::path& stubs) {
  std::error_code error;
  fs::path old;
  checkreplaceable(dir, stubs);
  if (fs::exists(fs::symlink_status(dir))) {
    old = work.string() + ".old";
    fs::rename(dir, old, error);
    if (error) throw failure("cannot replace " + dir.string() + ": " + error.message());
  }
  fs::rename(work, dir, error);
  if (error) {
    if (!old.empty()) fs::rename(old, dir);
    throw failure("cannot write " + dir.string() + ": " + error.message());
  }
  if (!old.empty()) fs::remove_all(old);
}

// The folder written whole: into a new folder beside it, then renamed into
// place.  Whatever fails, the new folder goes and dir is as it was.
void writefolder(const fs::path& dir, const fs::path& stubs, const std::vector<product>& products) {
  const fs::path work = workfolderfor(dir);
  try {
    writeproducts(work, dir, products);
    replacefolder(work, dir, stubs);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(work, ignored);
    throw;
  }
}

// What the command line asks for.
struct command {
  std::string word, file, dir;
  import::importcli import;
  std::string sourcename, url, contact, cacert;
  bool refresh = false;
  std::vector<std::string> platforms;  // none: all four
};

#ifdef LOCAL_FILES_ONLY
void adddownloadoptions(CLI::App& app, command& c) {
  // Kept as options so that their use is told plainly, not as an unknown one.
  app.add_option("--source", c.sourcename, "not in this build, which reads local files only")
      ->option_text("NAME");
  app.add_option("--url", c.url, "not in this build, which reads local files only")
      ->option_text("URL");
}
#else
void adddownloadoptions(CLI::App& app, command& c) {
  std::vector<std::string> names;
  for (const import::source& s : import::sources()) names.push_back(s.name);
  app.add_option("--source", c.sourcename, "download today's file of this public source (below)")
      ->check(CLI::IsMember(names))
      ->option_text("NAME");
  app.add_option("--url", c.url, "download the file of this URL")->option_text("URL");
  app.add_option("--contact", c.contact,
                 "the e-mail address a download names as its contact (default: "
                 "$TICKERLOOKUP_CONTACT), which some sources ask for")
      ->option_text("EMAIL");
  app.add_option("--cacert", c.cacert, "trust these certificates (PEM) instead of the system's")
      ->option_text("FILE");
  app.add_flag("--refresh", c.refresh, "download again even if today's file is kept");
}
#endif

// What --help says after the options: the sources where this build
// downloads, the formats, and what is written.
std::string footer() {
#ifdef LOCAL_FILES_ONLY
  return std::string(import::importoption::formatshelp) + usage;
#else
  return "Sources (--source NAME, format, URL):\n" + import::sourcetable() + "\n" +
         import::importoption::formatshelp + usage;
#endif
}

void addoptions(CLI::App& app, command& c) {
  app.set_version_flag("--version", "listing-edition (tickerlookup) " TICKERLOOKUP_VERSION,
                       "print the version and exit");
  // CLI11 on Windows takes /x as an option; a path such as /data/file is
  // a FILE there too.
  app.allow_windows_style_options(false);
  app.add_option("WORD", c.word, "the edition's word, four letters or digits, as banner line 4 shows it")
      ->required();
  app.add_option("FILE", c.file, "the listing file, or - for standard input");
  app.add_option("-o,--output", c.dir, "the folder to write (default: the word in lower case)")
      ->option_text("DIR");
  import::addimportoptions(app, c.import);
  adddownloadoptions(app, c);
  app.add_option("--platform", c.platforms,
                 "make only this platform's program: posix, windows, dos or web (the "
                 "page); may be given more than once (default: all four)")
      ->check(CLI::IsMember({"posix", "windows", "dos", "web"}))
      ->option_text("NAME");
  app.footer(footer());
}

// The edition's word, in capitals, once the command line is known to ask
// for one listing and one edition; the output folder named for it unless
// given.
std::string checkusage(command& c) {
  std::optional<std::string> w = import::editionword(c.word);
  if (!w)
    throw badusage("bad edition word \"" + c.word +
                   "\": it is four letters or digits, as banner line 4 has room for four");
  const bool downloads = !c.sourcename.empty() || !c.url.empty();
#ifdef LOCAL_FILES_ONLY
  if (downloads)
    throw badusage("this build reads local files only, it cannot download (--source, --url): "
                   "download the listing file first and give it as FILE");
#endif
  if (c.file.empty() == !downloads)
    throw badusage(downloads ? "give a FILE or a download (--source, --url), not both"
                             : "give the listing FILE, or --source NAME or --url URL");
  if (!c.sourcename.empty() && !c.url.empty()) throw badusage("give --source or --url, not both");
  if (c.dir.empty()) c.dir = lower(*w);
  // DIR by its own name, so that "out/" is the folder out, beside which
  // the new one is written; otherwise as the user gave it, for the messages.
#ifdef _WIN32
  constexpr const char* separators = "/\\";
#else
  constexpr const char* separators = "/";
#endif
  while (c.dir.size() > 1 && strchr(separators, c.dir.back())) c.dir.pop_back();
  return *w;
}

// The stubs' folder, or why there is none: where they were looked for, by
// full path, as a copy of the program taken elsewhere finds none.
fs::path findstubs() {
  const std::vector<fs::path> places = stubsplaces();
  std::error_code error;
  for (const fs::path& p : places)
    if (fs::exists(p / "posix", error)) return p;
  if (places.empty())
    throw failure("the prebuilt programs it fills are not found: it cannot tell which folder "
                  "it is in itself");
  std::string looked;
  for (size_t i = 0; i < places.size(); i++)
    looked += (i == 0 ? "" : i + 1 == places.size() ? " nor in " : ", ") + places[i].string();
#ifdef _WIN32
  throw failure("the prebuilt programs it fills are not there: not in " + looked +
                "; run the listing-edition.exe of the archive, in the folder beside its stubs");
#else
  throw failure("the prebuilt programs it fills are not there: not in " + looked +
                "; run the installed listing-edition, or put its folder of stubs beside this "
                "copy");
#endif
}

#ifndef LOCAL_FILES_ONLY
// Where downloads are kept: the user's cache, as listing-fetch keeps them
// in the source tree's build/downloads for ./dev edition.
std::string cachefolder() {
  const char* cache = getenv("XDG_CACHE_HOME");
  const char* home = getenv("HOME");
  return cache && *cache ? std::string(cache) + "/tickerlookup"
         : home && *home ? std::string(home) + "/.cache/tickerlookup"
                         : std::string(".");
}

// The command that makes the same edition from the file once the user has
// downloaded it: this one, with FILE for the download's options.
std::string againwithfile(const command& c, const CLI::App& app) {
  std::string s = "listing-edition " + c.word + " FILE";
  for (const CLI::Option* opt : app.get_options()) {
    if (opt->count() == 0 || opt->get_positional() || opt->get_lnames().empty()) continue;
    const std::string& name = opt->get_lnames().front();
    if (name == "source" || name == "url" || name == "contact" || name == "cacert" ||
        name == "refresh")
      continue;
    if (opt->get_items_expected_max() == 0) {
      s += " --" + name;
      continue;
    }
    for (const std::string& v : opt->results())
      s += (name == "output" ? " -o " : " --" + name + " ") + import::shellword(v);
  }
  return s;
}

// Downloads the listing of --source or --url, which becomes the FILE read.
// A request the command line cannot make (a bad URL, no contact where the
// source asks for one) is bad usage; a failed download is not.
void download(command& c, const CLI::App& app, import::provenance& from) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  import::fetchrequest settings;
  settings.contact = c.contact.empty() && getenv("TICKERLOOKUP_CONTACT")
                         ? getenv("TICKERLOOKUP_CONTACT")
                         : c.contact;
  settings.cacert = c.cacert;
  settings.refresh = c.refresh;
  settings.dir = cachefolder();
  import::fetchrequest r;
  try {
    r = c.url.empty() ? import::requestfor(*import::sourcenamed(c.sourcename), settings)
                      : import::requestforurl(c.url, settings);
  } catch (const import::fetcherror& e) {
    throw badusage(e.what());
  }
  std::string problem = import::contactproblem(r.contact, r.needscontact);
  if (!problem.empty())
    throw badusage(problem + "; give one with --contact EMAIL or the TICKERLOOKUP_CONTACT "
                             "environment variable");
  // A source's file is read as its own format, unless the user names one.
  if (c.import.format == "detect" && r.reading.fmt == import::format::json)
    c.import.format = "json";
  import::download d;
  try {
    d = import::fetch(r);
  } catch (const std::exception& e) {
    throw failure("cannot download " + import::shownurl(r.url) + ": " + e.what() +
                  "; download it yourself and run " + againwithfile(c, app));
  }
  c.file = d.path;
  from.url = d.url;
  from.date = d.date;
}
#endif

// The edition of the listing FILE, with the build's limits; and where it
// came from, for the README and the web page.
import::edition readlisting(const command& c, const CLI::App& app, import::provenance& from) {
  const import::readoptions o = import::readingfor(c.import, c.file);
  const std::string text = import::readall(c.file);
  import::edition e = import::importlisting(text, o);
  import::requirelimits(e, buildlimits, o.file);
  from.file = c.file;
  from.size = text.size();
  from.sha256 = import::sha256hex(text);
  struct stat st;
  if (c.file != "-" && stat(c.file.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    from.modified = st.st_mtime;
  from.options = import::importoptions(app);
  return e;
}

// Why a platform cannot be made: the build that made these stubs made none
// of its own (as one without MinGW-w64, the DOS tools or the web pages).
std::string withoutstub(const fs::path& stubs, const char* name, const char* what) {
  return "no stub for " + std::string(what) + " (" + name + ") in " + stubs.string();
}

std::string namedwithoutstub(const fs::path& stubs, const char* platform, const char* name,
                             const char* what) {
  return "--platform " + std::string(platform) + ": " + withoutstub(stubs, name, what) +
         "; this build of listing-edition cannot make it";
}

// A platform named with --platform whose stub is not there, told before
// anything is read or downloaded.  (The DOS .EXE's stub, which only an
// edition too big for a .COM needs, is asked for once the edition is known.)
void requirestubs(const fs::path& stubs, const std::vector<std::string>& platforms) {
  const struct {
    const char *platform, *name, *what;
  } needed[] = {{"windows", "windows.exe", "the Windows program"},
                {"dos", "dos.com", "the DOS .COM program"},
                {"web", "web.stub", "the web page"}};
  std::error_code error;
  for (const auto& n : needed)
    if (std::find(platforms.begin(), platforms.end(), n.platform) != platforms.end() &&
        !fs::exists(stubs / n.name, error))
      throw failure(namedwithoutstub(stubs, n.platform, n.name, n.what));
}

// The edition's programs made from the stubs, as the build's would be: a
// damaged stub fails the whole, an edition past a program's limit leaves
// that program out, with a note that says why.
struct making {
  const fs::path stubs;
  const std::string word;     // in capitals
  const std::string program;  // in lower case, the programs' name
  const import::edition& e;
  std::vector<product> products;
  std::string notes;

  const std::vector<std::string>& platforms;  // none: all four

  // The stub of this name, where there is one: a build without MinGW-w64,
  // the DOS tools or the web pages makes no stub of theirs.  Where there is
  // none, a platform the user named is a failure, and one of all four is
  // left out with a line that says why.
  std::optional<std::string> stub(const char* name, const char* platform, const char* what,
                                  const std::string& out) {
    std::error_code error;
    if (fs::exists(stubs / name, error)) return import::readall((stubs / name).string());
    if (!platforms.empty()) throw failure(namedwithoutstub(stubs, platform, name, what));
    notes += withoutstub(stubs, name, what) + "; " + out + " is left out.\n";
    return std::nullopt;
  }

  void make(fill::form f, const std::string& stubname, const std::string& bytes,
            const std::string& out) {
    try {
      products.push_back({out, fill::fillstub(f, bytes, word, e.records), true});
    } catch (const fill::stuberror& x) {
      throw failure((stubs / stubname).string() + ": " + x.what());
    } catch (const fill::limiterror& x) {
      notes += std::string(x.what()) + "; " + out + " is left out.\n";
    }
  }

  // A .COM where the edition fits one, else a .EXE.
  void dos() {
    auto com = stub("dos.com", "dos", "the DOS .COM program", "the DOS program");
    if (!com) return;
    unsigned long most = 0;
    try {
      most = fill::stubmost(fill::form::com, *com);
    } catch (const fill::stuberror& x) {
      throw failure((stubs / "dos.com").string() + ": " + x.what());
    }
    if (e.records.size() <= most) make(fill::form::com, "dos.com", *com, word + ".COM");
#ifdef _WIN32
    // Windows' names know no case: WORD.EXE beside word.exe would be one
    // file, so there the DOS program has a folder of its own.
    else if (auto exe = stub("dos.exe", "dos", "the DOS .EXE program", "DOS/" + word + ".EXE"))
      make(fill::form::exe, "dos.exe", *exe, "DOS/" + word + ".EXE");
#else
    else if (auto exe = stub("dos.exe", "dos", "the DOS .EXE program", word + ".EXE"))
      make(fill::form::exe, "dos.exe", *exe, word + ".EXE");
#endif
  }

  // The web page, web/<word>/, where its stub is: filled by the page's
  // own code (import/webpage.h), which the site's edition maker shares.
  void page(const import::provenance& from) {
    auto web = stub("web.stub", "web", "the web page", "web/" + program + "/");
    if (!web) return;
    try {
      for (const webpage::file& f :
           webpage::folder(*web, {word, e.records, webpage::origin(import::sourceline(from))}))
        products.push_back({"web/" + program + "/" + f.name, f.bytes, false});
    } catch (const webpage::damaged& x) {
      throw failure((stubs / "web.stub").string() + ": " + x.what());
    }
  }

  // Each platform's asked for (every one, if none is).  The POSIX stub is
  // always there: its folder is found by it.
  void programs(const import::provenance& from) {
    auto wanted = [&](const char* p) {
      return platforms.empty() || std::find(platforms.begin(), platforms.end(), p) != platforms.end();
    };
    if (wanted("posix")) make(fill::form::elf, "posix", *stub("posix", "posix", "", ""), program);
    if (wanted("windows"))
      if (auto windows = stub("windows.exe", "windows", "the Windows program", program + ".exe"))
        make(fill::form::pe, "windows.exe", *windows, program + ".exe");
    if (wanted("dos")) dos();
    if (wanted("web")) page(from);
  }

  // Beside the programs: what became of each row, and a README that says
  // where the records came from.
  void addreviewandreadme(const import::provenance& from) {
    products.push_back({program + "-review.tsv", import::reviewlist(e), false});
    products.push_back(
        {"README.txt",
         "The " + word + " edition of tickerlookup, made by listing-edition " TICKERLOOKUP_VERSION
         " from a listing file; " + std::to_string(e.records.size()) + " records.\n" +
             (from.url.empty() ? "" : "Downloaded from " + from.url + ", dated " + from.date + ".\n") +
             "Source: " + import::sourceline(from) + "\n"
             "What became of each row of the file: " + program + "-review.tsv.\n",
         false});
  }
};

// As listing-import's summary with --review: the counts, then where the
// review is; then what DIR holds.
void tellwritten(const making& m, const std::string& dir) {
  printf("%s\n%sWhat became of each row: %s/%s-review.tsv.\n",
         import::summary(m.e, m.program + "-review.tsv").c_str(), m.notes.c_str(), dir.c_str(),
         m.program.c_str());
  printf("Written to %s/:", dir.c_str());
  for (const product& p : m.products)
    if (p.program) printf(" %s", p.name.c_str());
  if (fs::exists(fs::path(dir) / "web" / m.program)) printf(" web/%s/", m.program.c_str());
  printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Makes an edition's programs from a listing file, with no compiler: the "
               "records written into the prebuilt programs.",
               "listing-edition"};
  command c;
  addoptions(app, c);
  import::tellfailuresbyname(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  try {
    const std::string word = checkusage(c);
#ifdef SIGXFSZ
    // A file-size limit ends a write with EFBIG, which is reported like
    // any other failure, rather than the program with a signal.
    signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef _WIN32
    // The listing's bytes as they are on standard input too: no CR LF made LF.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    const fs::path stubs = findstubs();
    checkreplaceable(c.dir, stubs);
    requirestubs(stubs, c.platforms);
    import::provenance from;
#ifndef LOCAL_FILES_ONLY
    if (!c.sourcename.empty() || !c.url.empty()) download(c, app, from);
#endif
    const import::edition e = readlisting(c, app, from);
    making m{stubs, word, lower(word), e, {}, {}, c.platforms};
    m.programs(from);
    m.addreviewandreadme(from);
    writefolder(c.dir, stubs, m.products);
    tellwritten(m, c.dir);
    return 0;
  } catch (const badusage& e) {
    fprintf(stderr, "listing-edition: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    fprintf(stderr, "listing-edition: %s\n", e.what());
    return 1;
  }
}
