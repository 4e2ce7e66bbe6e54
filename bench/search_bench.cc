// The cost of one query's pass over a whole listing, as the query loop makes
// it: from each match to the next until the listing's end, by each way of
// scanning this processor has, beside the floor of such a pass, the C
// library's memchr over the same records for a byte none holds; and of
// writing a whole listing's rows, through the program's own output path and,
// for comparison, as a plain C program writes them with stdio.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "console/records.h"
#include "console/scan.h"
#include "console/stream.h"
#include "console/table.h"
#include "console/terminal.h"
#include "console/texts.h"
#include "listings/listing.h"
#include "listings/record.h"

namespace {

int matches(const listing& l, const char* query, int n) {
  int found = 0;
  for (int i = nextmatch(l, 0, query, n); i < l.count; i = nextmatch(l, i + 1, query, n))
    found++;
  return found;
}

// The scan packs a listing at its first search, which is left out.
void pass(benchmark::State& state, const listing& l, const char* query) {
  const int n = textlength(query);
  matches(l, query, n);
  for (auto _ : state) benchmark::DoNotOptimize(matches(l, query, n));
  state.SetItemsProcessed(state.iterations() * l.count);
}

// The same by each way of scanning in turn: way k the benchmark's argument.
void passby(benchmark::State& state, const listing& l, const char* query) {
  const char* way = usescan(static_cast<int>(state.range(0)));
  if (!way) {
    state.SkipWithError("this processor has no such way");
    return;
  }
  state.SetLabel(way);
  pass(state, l, query);
  usescan(0);
}

// The floor: one memchr over the listing's records packed, for a byte that
// none of them holds.
void memchrfloor(benchmark::State& state, const listing& l) {
  std::string text;
  for (int i = 0; i < l.count; i++) text.append(l.namentick[i], record::width);
  for (auto _ : state) benchmark::DoNotOptimize(memchr(text.data(), 1, text.size()));
  state.SetItemsProcessed(state.iterations() * l.count);
}

// Standard output goes to /dev/null for as long as one of these lives, so
// that what is measured is the program's side of the writing.
class outputdiscarded {
 public:
  outputdiscarded() : saved_(dup(STDOUT_FILENO)) {
    fflush(stdout);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~outputdiscarded() {
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

const int rowbytes = rowleftlength + record::width + rowseparatorlength + rowrightlength;

// A query of one blank, which every record holds: the whole listing, row by
// row, through the terminal layer and its stream, as a pipe would get it.
void wholelisting(benchmark::State& state, const listing& l) {
  outputdiscarded discarded;
  termopen();
  for (auto _ : state) {
    for (int i = nextmatch(l, 0, " ", 1); i < l.count; i = nextmatch(l, i + 1, " ", 1))
      writerow(l.namentick[i]);
    streamflush();
  }
  state.SetBytesProcessed(state.iterations() * l.count * rowbytes);
}

// The same rows as a plain C program writes them, with memmem and a stdio
// stream of its own, fully buffered as one to a pipe is.
void plainwholelisting(benchmark::State& state, const listing& l) {
  FILE* out = fopen("/dev/null", "w");
  for (auto _ : state) {
    for (int i = 0; i < l.count; i++) {
      const char* r = l.namentick[i];
      if (!memmem(r, record::width, " ", 1)) continue;
      fputs(rowleft, out);
      fwrite(r, 1, rowseparatorpos, out);
      fputs(rowseparator, out);
      fwrite(r + rowseparatorpos, 1, record::width - rowseparatorpos, out);
      fputs(rowright, out);
    }
    fflush(out);
  }
  fclose(out);
  state.SetBytesProcessed(state.iterations() * l.count * rowbytes);
}

}  // namespace

BENCHMARK_CAPTURE(pass, kolt_miss, edition_KOLT, "QQQQQ");
BENCHMARK_CAPTURE(memchrfloor, kolt, edition_KOLT);
BENCHMARK_CAPTURE(pass, kolt_three_letters, edition_KOLT, "INC");
BENCHMARK_CAPTURE(pass, kolt_one_blank, edition_KOLT, " ");
BENCHMARK_CAPTURE(pass, bruv_miss, edition_BRUV, "QQQQQ");
BENCHMARK_CAPTURE(pass, bruv_three_letters, edition_BRUV, "INC");
BENCHMARK_CAPTURE(pass, bruv_one_blank, edition_BRUV, " ");
BENCHMARK_CAPTURE(wholelisting, kolt, edition_KOLT);
BENCHMARK_CAPTURE(plainwholelisting, kolt, edition_KOLT);

// T12K: 12,000 records made up for the size tests, as large as a current
// exchange's listing.
extern const listing edition_T12K;
BENCHMARK_CAPTURE(pass, t12k_miss, edition_T12K, "QQQQQ");
BENCHMARK_CAPTURE(memchrfloor, t12k, edition_T12K);
BENCHMARK_CAPTURE(passby, t12k_miss, edition_T12K, "QQQQQ")->DenseRange(0, 2);
BENCHMARK_CAPTURE(pass, t12k_three_letters, edition_T12K, "INC");
BENCHMARK_CAPTURE(pass, t12k_one_blank, edition_T12K, " ");
