// How the command-line tools tell a bad command line: in one line that
// starts with the program's name, as their other messages do, where CLI11
// by itself prints its message bare and a second line after it.

#ifndef IMPORT_CLIFAILURE_H_
#define IMPORT_CLIFAILURE_H_

#include <CLI/CLI.hpp>

#include <string>

namespace import {

// "listing-edition: --platform: mac not in {posix,windows,dos,web}
// (listing-edition --help lists the options)".
inline void tellfailuresbyname(CLI::App& app) {
  app.failure_message([](const CLI::App* a, const CLI::Error& e) {
    return a->get_name() + ": " + e.what() + " (" + a->get_name() +
           " --help lists the options)\n";
  });
}

}  // namespace import

#endif  // IMPORT_CLIFAILURE_H_
