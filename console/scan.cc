#include "console/scan.h"

#include "listings/record.h"

// The records are searched as one text, at many places at once: a place is
// a candidate when it holds the query's first byte and, n - 1 bytes on, its
// last, which in a miss is all there is to look at; only a candidate is
// compared whole and checked to lie within one record.  On x86-64 that is
// 16 places a step with SSE2, which every such processor has, or 32 with
// AVX2 where the processor has it; elsewhere 8 a step in a 64-bit word.
//
// This file builds with the portable sources' flags (no system headers), so
// it uses the compiler's own builtins and vector types.

namespace {

constexpr int width = record::width;

// Finds the first place from p to last (p + n - 1 < the bytes' size) that
// holds the query within one record, and returns it, or -1.
using scanner = long (*)(const char* bytes, long p, long last, const char* query, int n);

// A query is short, and most candidates differ at once: a loop of its own
// costs less than a call of memcmp.
bool equal(const char* bytes, const char* query, int n) {
  for (int i = 0; i < n; i++)
    if (bytes[i] != query[i]) return false;
  return true;
}

bool holdsat(const char* bytes, long p, const char* query, int n) {
  return p % width + n <= width && equal(bytes + p, query, n);
}

long scanbytes(const char* bytes, long p, long last, const char* query, int n) {
  for (; p <= last; p++)
    if (bytes[p] == query[0] && holdsat(bytes, p, query, n)) return p;
  return -1;
}

// Eight places a step: a byte of first ^ at p, or of final ^ at p + n - 1,
// is zero where the byte matches, and the two or-ed have a zero byte only
// where both do.  Such a word's places are then tried one by one.
long scanwords(const char* bytes, long p, long last, const char* query, int n) {
  using word = unsigned long long;
  constexpr word ones = ~word{0} / 255, highs = ones << 7;
  const word first = ones * static_cast<unsigned char>(query[0]);
  const word final = ones * static_cast<unsigned char>(query[n - 1]);
  for (; p + 8 <= last + 1; p += 8) {
    word x, y;
    __builtin_memcpy(&x, bytes + p, 8);
    __builtin_memcpy(&y, bytes + p + n - 1, 8);
    const word z = (x ^ first) | (y ^ final);
    if (((z - ones) & ~z & highs) == 0) continue;
    const long at = scanbytes(bytes, p, p + 7, query, n);
    if (at >= 0) return at;
  }
  return scanbytes(bytes, p, last, query, n);
}

struct way {
  const char* name;
  scanner scan;
};

#if defined(__x86_64__)

// holdsat at a candidate of a vector step, whose first and last bytes are
// known to match.
bool holdsbetween(const char* bytes, long p, const char* query, int n) {
  return p % width + n <= width && (n <= 2 || equal(bytes + p + 1, query + 1, n - 2));
}

// Tries the candidates of a step, bit i for place p + i.
long trybits(unsigned bits, const char* bytes, long p, const char* query, int n) {
  for (; bits != 0; bits &= bits - 1) {
    const long at = p + __builtin_ctz(bits);
    if (holdsbetween(bytes, at, query, n)) return at;
  }
  return -1;
}

using v16 = char __attribute__((vector_size(16)));
using v32 = char __attribute__((vector_size(32)));

long scansse2(const char* bytes, long p, long last, const char* query, int n) {
  const v16 first = v16{} + query[0], final = v16{} + query[n - 1];
  for (; p + 16 <= last + 1; p += 16) {
    v16 x, y;
    __builtin_memcpy(&x, bytes + p, 16);
    __builtin_memcpy(&y, bytes + p + n - 1, 16);
    const unsigned bits =
        __builtin_ia32_pmovmskb128(reinterpret_cast<v16>((x == first) & (y == final)));
    if (bits == 0) continue;
    const long at = trybits(bits, bytes, p, query, n);
    if (at >= 0) return at;
  }
  return scanbytes(bytes, p, last, query, n);
}

// The candidates of the 32 places from at: -1 bytes where they are.
[[gnu::target("avx2"), gnu::always_inline]] inline v32 candidates(const char* at, v32 first,
                                                                 v32 final, int n) {
  v32 x, y;
  __builtin_memcpy(&x, at, 32);
  __builtin_memcpy(&y, at + n - 1, 32);
  return reinterpret_cast<v32>((x == first) & (y == final));
}

// Four steps of 32 places at a time, taken one by one only where one of
// them has a candidate: a miss then costs about two instructions a place.
// The upper halves of the registers are cleared before the candidates are
// tried, or the SSE code after would wait on them.
[[gnu::target("avx2")]] long scanavx2(const char* bytes, long p, long last,
                                      const char* query, int n) {
  const v32 first = v32{} + query[0], final = v32{} + query[n - 1];
  for (; p + 128 <= last + 1; p += 128) {
    const char* at = bytes + p;
    const v32 any = candidates(at, first, final, n) | candidates(at + 32, first, final, n) |
                    candidates(at + 64, first, final, n) | candidates(at + 96, first, final, n);
    if (__builtin_ia32_pmovmskb256(any) != 0) break;
  }
  unsigned bits = 0;
  for (; p + 32 <= last + 1 && bits == 0; p += 32)
    bits = __builtin_ia32_pmovmskb256(candidates(bytes + p, first, final, n));
  __builtin_ia32_vzeroupper();
  if (bits == 0) return scansse2(bytes, p, last, query, n);
  const long at = trybits(bits, bytes, p - 32, query, n);
  return at >= 0 ? at : scanavx2(bytes, p, last, query, n);
}

// One record's places at once, in two steps that overlap by two bytes and
// read none past the record: no branch a byte, which the next match's place
// would make hard to foretell.
bool recordholds(const char* record, const char* query, int n) {
  const v16 first = v16{} + query[0], final = v16{} + query[n - 1];
  v16 a, b;
  __builtin_memcpy(&a, record, 16);
  __builtin_memcpy(&b, record + 14, 16);
  auto places = [&](v16 c) {
    return static_cast<unsigned>(__builtin_ia32_pmovmskb128(reinterpret_cast<v16>(a == c))) |
           static_cast<unsigned>(__builtin_ia32_pmovmskb128(reinterpret_cast<v16>(b == c))) << 14;
  };
  // A last byte at place p + n - 1 of the record, shifted to place p: only
  // places where the query fits in the record are left.  A query of one
  // byte, its first and last, is found at its first place.
  if (n == 1) return places(first) != 0;
  for (unsigned bits = places(first) & places(final) >> (n - 1); bits != 0; bits &= bits - 1)
    if (n <= 2 || equal(record + __builtin_ctz(bits) + 1, query + 1, n - 2)) return true;
  return false;
}

const way ways[] = {{"avx2", scanavx2}, {"sse2", scansse2}, {"words", scanwords}};

// AVX2, and the system saving the upper halves of the registers: asked of
// the processor itself, since the compiler's __builtin_cpu_supports links
// in a start-up routine that every run would pay for, searching or not.
bool hasavx2() {
  unsigned a, b, c, d;
  asm("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "a"(0));
  if (a < 7) return false;
  asm("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "a"(1));
  if (!(c & 1u << 27)) return false;  // no XGETBV
  unsigned low, high;
  asm("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  if ((low & 6) != 6) return false;  // XMM and YMM state
  asm("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "a"(7), "c"(0));
  return b & 1u << 5;
}

// The first way is the fastest: the first the processor has.
bool processorhas(const way& w) { return w.scan != scanavx2 || hasavx2(); }

#else

const way ways[] = {{"words", scanwords}};
bool processorhas(const way&) { return true; }

bool recordholds(const char* record, const char* query, int n) {
  return scanbytes(record, 0, width - n, query, n) >= 0;
}

#endif

scanner chosen = nullptr;

}  // namespace

int nextpacked(const char* records, int count, int from, const char* query, int n) {
  if (from >= count) return count;
  if (n == 0) return from;
  if (n > width) return count;
  // Where matches are many, as for a query of one letter, the next is most
  // often the very record the search starts at, which is quicker to try on
  // its own than to set a scan going for.
  const char* bytes = records + static_cast<long>(from) * width;
  if (recordholds(bytes, query, n)) return from;
  if (!chosen) usescan(0);
  const long at = chosen(bytes, width, static_cast<long>(count - from) * width - n, query, n);
  return at < 0 ? count : from + static_cast<int>(at / width);
}

const char* usescan(int k) {
  for (const way& w : ways) {
    if (!processorhas(w) || k-- > 0) continue;
    chosen = w.scan;
    return w.name;
  }
  return nullptr;
}
