// The DOS programs, run in DOSBox with redirected input and output, write
// exactly what the POSIX programs write for the same input, CR LF aside.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/testing.h"
#include "listings/listing.h"

namespace {

// Runs every input through the .COM program in one DOSBox start and returns
// the outputs in order.
std::vector<std::string> runindosbox(const std::string& com,
                                     const std::vector<std::string>& inputs) {
  char dir[] = "/tmp/dostestXXXXXX";
  if (!mkdtemp(dir)) return {};
  writefile(std::string(dir) + "/PROGRAM.COM", readfile(com));
  std::string autoexec = "mount c " + std::string(dir) + "\nc:\n";
  for (size_t i = 0; i < inputs.size(); i++) {
    std::string n = std::to_string(i);
    writefile(std::string(dir) + "/IN" + n + ".TXT", inputs[i]);
    autoexec += "PROGRAM.COM < IN" + n + ".TXT > OUT" + n + ".TXT\n";
  }
  writefile(std::string(dir) + "/dosbox.conf",
            "[sdl]\noutput=surface\n"
            "[dosbox]\nmemsize=4\n"
            "[cpu]\ncore=normal\ncycles=max\n"
            "[mixer]\nnosound=true\n"
            "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
            "[sblaster]\nsbtype=none\n[gus]\ngus=false\n[midi]\nmpu401=none\n"
            "[autoexec]\n" + autoexec + "exit\n");
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  runresult r = runpiped({"timeout", "300", "dosbox", "-conf",
                          std::string(dir) + "/dosbox.conf", "-noconsole"},
                         "");
  EXPECT_EQ(0, r.status) << r.out;
  std::vector<std::string> outputs;
  for (size_t i = 0; i < inputs.size(); i++)
    outputs.push_back(readfile(std::string(dir) + "/OUT" + std::to_string(i) + ".TXT"));
  std::filesystem::remove_all(dir);
  return outputs;
}

void expectsameasposix(const std::string& com, const std::string& posix,
                       const listing& l) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "dosbox is not installed";
  std::vector<std::string> inputs = portsessions(l.count);
  std::vector<std::string> outputs = runindosbox(com, inputs);
  ASSERT_EQ(inputs.size(), outputs.size());
  for (size_t i = 0; i < inputs.size(); i++) {
    std::string want = runpiped(posix, inputs[i]).out;
    std::string got = outputs[i];
    EXPECT_EQ(want, withoutcr(got)) << "input \"" << inputs[i].substr(0, 40) << '"';
    // Every line end is CR LF, as the DOS text stream writes it.
    EXPECT_EQ(std::string::npos, ("\n" + got).find("\n\n"));
    EXPECT_EQ(withoutcr(got).size() + std::count(want.begin(), want.end(), '\n'),
              got.size());
  }
}

}  // namespace

TEST(Dos, KoltComWritesWhatThePosixProgramWrites) {
  expectsameasposix(KOLT_PORT, KOLT_PROGRAM, edition_KOLT);
}

TEST(Dos, BruvComWritesWhatThePosixProgramWrites) {
  expectsameasposix(BRUV_PORT, BRUV_PROGRAM, edition_BRUV);
}
