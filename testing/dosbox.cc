/*
 * Builds a temporary folder that DOSBox mounts as drive C:, and turns a list of runs into one
 * batch script whose results come back as files in that folder. Each run's index is part of its
 * file names, so the runs share one start of DOSBox without mixing their input or output. Text
 * becomes keys through the scan code table, and keys become the byte file that KEYS types from.
 * The files have to be read before the folder is removed.
 */
#include "testing/dosbox.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>

#include "testing/testing.h"

namespace {

// As many keys as KEYS.COM holds for one run.
constexpr size_t maxkeys = 8192;

// The scan code of the key that types c on a US keyboard, or 0.
unsigned scancode(char c) {
  // Indexed by scan code, from 1 (Esc) to 35h (/); 0 where no character is.
  static const std::string keyboard(
      "\0\x1b" "1234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./", 54);
  if (c == ' ') return 0x39;
  // c is a copy, so doskeys still puts the control character in the low byte: "\x03" is looked up
  // as 'c', found at 2Eh, and gives the key 2E03h. Backspace, Tab and Enter have places of their
  // own in the table.
  if (c >= 1 && c <= 26 && !(c == '\b' || c == '\t' || c == '\r'))
    c = static_cast<char>('a' + c - 1);  // Ctrl and a letter
  size_t at = keyboard.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))), 1);
  return at == std::string::npos ? 0 : static_cast<unsigned>(at);
}

}  // namespace

std::string keyfile(const std::vector<doskey>& keys) {
  std::string bytes;
  // Low byte first: dosup, 48E0h, is written as E0h, 48h.
  for (doskey k : keys) bytes += {static_cast<char>(k & 0xFF), static_cast<char>(k >> 8)};
  return bytes;
}

std::vector<doskey> doskeys(const std::string& text) {
  std::vector<doskey> keys;
  for (char c : text)
    keys.push_back(static_cast<doskey>(scancode(c) << 8 | static_cast<unsigned char>(c)));
  return keys;
}

dosfolder makedosfolder(const std::string& program) {
  char dir[] = "/tmp/dosboxXXXXXX";
  if (!mkdtemp(dir)) return {};
  dosfolder f{std::string(dir) + "/", "PROGRAM"};
  for (char c : std::filesystem::path(program).extension().string())
    f.program += static_cast<char>(std::toupper(c));
  writefile(f.path + f.program, readfile(program));
  writefile(f.path + "KEYS.COM", readfile(DOS_BUILD_DIR "/keys.com"));
  writefile(f.path + "LOWMEM.COM", readfile(DOS_BUILD_DIR "/lowmem.com"));
  return f;
}

std::vector<std::string> dosboxcommand(const dosfolder& f, const std::string& autoexec,
                                       const std::string& conf) {
  // conf comes before [autoexec], since that section takes the rest of the file as commands. Both
  // conf and autoexec must end their last line themselves.
  writefile(f.path + "dosbox.conf",
            "[sdl]\noutput=surface\n"
            "[dosbox]\nmemsize=4\n"
            "[cpu]\ncore=normal\ncycles=max\n"
            "[mixer]\nnosound=true\n"
            "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
            "[sblaster]\nsbtype=none\n[gus]\ngus=false\n[midi]\nmpu401=none\n" +
                conf + "[autoexec]\nmount c " + f.path + "\nc:\n" + autoexec + "exit\n");
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A program left waiting for input that never comes ends here.
  return {"timeout", "120", "dosbox", "-conf", f.path + "dosbox.conf", "-noconsole"};
}

std::vector<dosresult> runindosbox(const std::string& program,
                                   const std::vector<dosrun>& runs) {
  dosfolder f = makedosfolder(program);
  const std::string& at = f.path;
  std::string autoexec;
  for (size_t i = 0; i < runs.size(); i++) {
    const dosrun& run = runs[i];
    std::string n = std::to_string(i);
    std::string command = f.program;
    if (run.memory)
      command = "LOWMEM " + std::to_string(run.memory) + " ERR" + n + ".TXT " + f.program;
    if (run.keys.empty()) {
      writefile(at + "IN" + n + ".TXT", run.input);
      command += " < IN" + n + ".TXT";
    } else {
      // A failed check here is reported, but the run still goes ahead.
      EXPECT_LE(run.keys.size(), maxkeys);
      writefile(at + "KEYS" + n + ".BIN", keyfile(run.keys));
      autoexec += "KEYS KEYS" + n + ".BIN\n";
    }
    autoexec += command + " > OUT" + n + ".TXT\n";
    // The shell makes the file of a redirection whether or not the IF holds.
    autoexec += "IF NOT ERRORLEVEL 1 ECHO 0 > STATUS" + n + ".TXT\n";
  }
  runresult r = runpiped(dosboxcommand(f, autoexec), "");
  EXPECT_EQ(0, r.status) << r.out;

  std::vector<dosresult> results;
  for (size_t i = 0; i < runs.size(); i++) {
    std::string n = std::to_string(i);
    // IF NOT ERRORLEVEL 1 holds only for exit status 0, so a STATUS file left empty by the
    // redirection counts as failed.
    results.push_back({readfile(at + "OUT" + n + ".TXT"), readfile(at + "ERR" + n + ".TXT"),
                       readfile(at + "STATUS" + n + ".TXT").substr(0, 1) != "0"});
  }
  std::filesystem::remove_all(at);
  return results;
}
