// Made-up test data that is the same on every machine: a small fixed
// pseudo-random sequence (xorshift) and the helpers the generators of the
// large test editions share.  Host code, for the tests only.

#ifndef TESTING_FIXTURESEQUENCE_H_
#define TESTING_FIXTURESEQUENCE_H_

#include <stddef.h>
#include <stdint.h>

#include <string>

struct fixturesequence {
  explicit fixturesequence(uint32_t seed) : state(seed) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  size_t below(size_t n) { return next() % n; }
  // n upper-case letters.
  std::string letters(int n) {
    std::string t;
    for (int i = 0; i < n; i++) t += static_cast<char>('A' + below(26));
    return t;
  }
  // One of the words, any as likely.
  template <size_t n>
  const char* pick(const char* const (&words)[n]) {
    return words[below(n)];
  }
  uint32_t state;
};

#endif  // TESTING_FIXTURESEQUENCE_H_
