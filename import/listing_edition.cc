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
#include <vector>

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
    "names the limit.  DIR is written whole or not at all; an earlier DIR is\n"
    "replaced.\n"
    "Exit status: 0 done, 1 the import, a download or a stub failed (nothing\n"
    "written), 2 bad usage.";

struct failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

// The stubs: beside the program in the build tree (build/stubs), or where
// the package installs them (lib/tickerlookup/stubs beside bin: one of them
// is an ELF program, which Debian keeps out of share).  On Windows, the
// archive's stubs\ beside listing-edition.exe.
fs::path stubsfolder() {
  std::error_code error;
#ifdef _WIN32
  std::wstring name(32768, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
  if (n == 0 || n >= name.size()) return {};
  fs::path self(name.substr(0, n));
#else
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
#endif
  for (const fs::path& p : {self.parent_path() / "stubs",
                            self.parent_path().parent_path() / "lib/tickerlookup/stubs"})
    if (fs::exists(p / "posix", error)) return p;
  return {};
}

struct product {
  std::string name;  // in DIR
  std::string bytes;
  bool program;
};

// The folder written whole: into a new folder beside it, then renamed into
// place, the earlier one out of the way first and removed after.
void writefolder(const fs::path& dir, const std::vector<product>& products) {
  fs::path parent = dir.parent_path().empty() ? fs::path(".") : dir.parent_path();
  std::string pattern = (parent / ("." + dir.filename().string() + ".XXXXXX")).string();
#ifdef _WIN32
  // No mkdtemp: a new name tried until one is free.
  fs::path work;
  for (unsigned i = 0; work.empty(); i++) {
    pattern.resize(pattern.size() - 6);
    pattern += std::to_string(100000 + (GetCurrentProcessId() * 7919 + i) % 900000);
    std::error_code error;
    if (fs::create_directory(pattern, error)) work = pattern;
    else if (error && error != std::errc::file_exists)
      throw failure("cannot write in " + parent.string() + ": " + error.message());
    if (i == 1000) throw failure("cannot write in " + parent.string());
  }
#else
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data()))
    throw failure("cannot write in " + parent.string() + ": " + strerror(errno));
  const fs::path work = name.data();
#endif
  try {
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
    chmod(work.c_str(), 0755 & ~[] { mode_t m = umask(0); umask(m); return m; }());
#endif
    std::error_code error;
    fs::path old;
    if (fs::exists(fs::symlink_status(dir))) {
      if (!fs::is_directory(fs::symlink_status(dir)))
        throw failure(dir.string() + " is there and is not a folder");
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
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(work, ignored);
    throw;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Makes an edition's programs from a listing file, with no compiler: the "
               "records written into the prebuilt programs.",
               "listing-edition"};
  app.set_version_flag("--version", "listing-edition (tickerlookup) " TICKERLOOKUP_VERSION,
                       "print the version and exit");
  // CLI11 on Windows takes /x as an option; a path such as /data/file is
  // a FILE there too.
  app.allow_windows_style_options(false);
  std::string word, file, dir;
  import::importcli cli;
  app.add_option("WORD", word, "the edition's word, four letters or digits, as banner line 4 shows it")
      ->required();
  app.add_option("FILE", file, "the listing file, or - for standard input");
  app.add_option("-o,--output", dir, "the folder to write (default: the word in lower case)")
      ->option_text("DIR");
  import::addimportoptions(app, cli);
  std::string sourcename, url, contact, cacert;
#ifdef LOCAL_FILES_ONLY
  // Kept as options so that their use is told plainly, not as an unknown one.
  app.add_option("--source", sourcename, "not in this build, which reads local files only")
      ->option_text("NAME");
  app.add_option("--url", url, "not in this build, which reads local files only")
      ->option_text("URL");
#else
  bool refresh = false;
  std::vector<std::string> names;
  for (const import::source& s : import::sources()) names.push_back(s.name);
  app.add_option("--source", sourcename, "download today's file of this public source (below)")
      ->check(CLI::IsMember(names))
      ->option_text("NAME");
  app.add_option("--url", url, "download the file of this URL")->option_text("URL");
  app.add_option("--contact", contact,
                 "the e-mail address a download names as its contact (default: "
                 "$TICKERLOOKUP_CONTACT), which some sources ask for")
      ->option_text("EMAIL");
  app.add_option("--cacert", cacert, "trust these certificates (PEM) instead of the system's")
      ->option_text("FILE");
  app.add_flag("--refresh", refresh, "download again even if today's file is kept");
#endif
  std::vector<std::string> platforms;
  app.add_option("--platform", platforms,
                 "make only this platform's program: posix, windows, dos or web (the "
                 "page); may be given more than once (default: all four)")
      ->check(CLI::IsMember({"posix", "windows", "dos", "web"}))
      ->option_text("NAME");
#ifdef LOCAL_FILES_ONLY
  app.footer(std::string(import::importoption::formatshelp) + usage);
#else
  app.footer("Sources (--source NAME, format, URL):\n" + import::sourcetable() + "\n" +
             import::importoption::formatshelp + usage);
#endif
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  auto bad = [](const std::string& why) {
    fprintf(stderr, "listing-edition: %s\n", why.c_str());
    return 2;
  };
  std::optional<std::string> w = import::editionword(word);
  if (!w)
    return bad("bad edition word \"" + word +
               "\": it is four letters or digits, as banner line 4 has room for four");
  const bool downloads = !sourcename.empty() || !url.empty();
#ifdef LOCAL_FILES_ONLY
  if (downloads)
    return bad("this build reads local files only, it cannot download (--source, --url): "
               "download the listing file first and give it as FILE");
#endif
  if (file.empty() == !downloads)
    return bad(downloads ? "give a FILE or a download (--source, --url), not both"
                         : "give the listing FILE, or --source NAME or --url URL");
  if (!sourcename.empty() && !url.empty()) return bad("give --source or --url, not both");
  if (dir.empty()) dir = lower(*w);

#ifdef SIGXFSZ
  signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  try {
    const fs::path stubs = stubsfolder();
    if (stubs.empty())
#ifdef _WIN32
      throw failure("the prebuilt programs it fills are not there: the folder stubs "
                    "beside this program");
#else
      throw failure("the prebuilt programs it fills are not there: lib/tickerlookup/stubs "
                    "beside the folder of this program");
#endif
    import::provenance from;
#ifndef LOCAL_FILES_ONLY
    if (downloads) {
      curl_global_init(CURL_GLOBAL_DEFAULT);
      import::fetchrequest r;
      try {
        r = url.empty() ? import::requestfor(*import::sourcenamed(sourcename))
                        : import::requestforurl(url);
      } catch (const import::fetcherror& e) {
        return bad(e.what());
      }
      if (contact.empty() && getenv("TICKERLOOKUP_CONTACT")) contact = getenv("TICKERLOOKUP_CONTACT");
      std::string problem = import::contactproblem(contact, r.needscontact);
      if (!problem.empty())
        return bad(problem + "; give one with --contact EMAIL or the TICKERLOOKUP_CONTACT "
                             "environment variable");
      r.contact = contact;
      r.cacert = cacert;
      r.refresh = refresh;
      const char* cache = getenv("XDG_CACHE_HOME");
      const char* home = getenv("HOME");
      r.dir = cache && *cache ? std::string(cache) + "/tickerlookup"
              : home && *home ? std::string(home) + "/.cache/tickerlookup"
                              : std::string(".");
      if (cli.format == "detect") cli.format = r.reading.fmt == import::format::json ? "json" : cli.format;
      import::download d = import::fetch(r);
      file = d.path;
      from.url = d.url;
      from.date = d.date;
    }
#endif
    const import::readoptions o = import::readingfor(cli, file);
    const std::string text = import::readall(file);
    const import::edition e = import::importlisting(text, o);
    import::requirelimits(e, buildlimits, o.file);
    from.file = file;
    from.size = text.size();
    from.sha256 = import::sha256hex(text);
    struct stat st;
    if (file != "-" && stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      from.modified = st.st_mtime;
    from.options = import::importoptions(app);

    const std::string program = lower(*w);
    auto wanted = [&](const char* p) {
      return platforms.empty() || std::find(platforms.begin(), platforms.end(), p) != platforms.end();
    };
    std::vector<product> products;
    std::string notes;
    auto stub = [&](const char* name) -> std::optional<std::string> {
      std::error_code error;
      if (!fs::exists(stubs / name, error)) return std::nullopt;
      return import::readall((stubs / name).string());
    };
    auto make = [&](fill::form f, const std::string& stubname, const std::string& bytes,
                    const std::string& out) {
      try {
        products.push_back({out, fill::fillstub(f, bytes, *w, e.records), true});
      } catch (const fill::stuberror& x) {
        throw failure((stubs / stubname).string() + ": " + x.what());
      } catch (const fill::limiterror& x) {
        notes += std::string(x.what()) + "; " + out + " is left out.\n";
      }
    };
    if (wanted("posix")) make(fill::form::elf, "posix", *stub("posix"), program);
    auto windows = stub("windows.exe");
    if (wanted("windows") && windows) make(fill::form::pe, "windows.exe", *windows, program + ".exe");
    auto com = wanted("dos") ? stub("dos.com") : std::nullopt;
    if (com) {
      unsigned long most = 0;
      try {
        most = fill::stubmost(fill::form::com, *com);
      } catch (const fill::stuberror& x) {
        throw failure((stubs / "dos.com").string() + ": " + x.what());
      }
      if (e.records.size() <= most) make(fill::form::com, "dos.com", *com, *w + ".COM");
#ifdef _WIN32
      // Windows' names know no case: WORD.EXE beside word.exe would be one
      // file, so there the DOS program has a folder of its own.
      else if (auto exe = stub("dos.exe")) make(fill::form::exe, "dos.exe", *exe, "DOS/" + *w + ".EXE");
#else
      else if (auto exe = stub("dos.exe")) make(fill::form::exe, "dos.exe", *exe, *w + ".EXE");
#endif
    }
    // The web page, web/<word>/, where its stub is: filled by the page's
    // own code (import/webpage.h), which the site's edition maker shares.
    if (auto web = wanted("web") ? stub("web.stub") : std::nullopt) {
      try {
        for (const webpage::file& f :
             webpage::folder(*web, {*w, e.records, webpage::origin(import::sourceline(from))}))
          products.push_back({"web/" + program + "/" + f.name, f.bytes, false});
      } catch (const webpage::damaged& x) {
        throw failure((stubs / "web.stub").string() + ": " + x.what());
      }
    }
    products.push_back({program + "-review.tsv", import::reviewlist(e), false});
    products.push_back(
        {"README.txt",
         "The " + *w + " edition of tickerlookup, made by listing-edition " TICKERLOOKUP_VERSION
         " from a listing file; " + std::to_string(e.records.size()) + " records.\n" +
             (from.url.empty() ? "" : "Downloaded from " + from.url + ", dated " + from.date + ".\n") +
             "Source: " + import::sourceline(from) + "\n"
             "What became of each row of the file: " + program + "-review.tsv.\n",
         false});
    writefolder(dir, products);
    // As listing-import's summary with --review: the counts, then where the
    // review is.
    printf("%s\n%sWhat became of each row: %s/%s-review.tsv.\n",
           import::summary(e, program + "-review.tsv").c_str(), notes.c_str(), dir.c_str(),
           program.c_str());
    printf("Written to %s/:", dir.c_str());
    for (const product& p : products)
      if (p.program) printf(" %s", p.name.c_str());
    if (fs::exists(fs::path(dir) / "web" / program)) printf(" web/%s/", program.c_str());
    printf("\n");
    return 0;
#ifndef LOCAL_FILES_ONLY
  } catch (const import::fetcherror& e) {
    fprintf(stderr, "listing-edition: %s\n", e.what());
    return 1;
#endif
  } catch (const std::exception& e) {
    fprintf(stderr, "listing-edition: %s\n", e.what());
    return 1;
  }
}
