// The cost of one query's pass over a whole listing, as the query loop makes
// it: every record examined once, in order.

#include <benchmark/benchmark.h>

#include "console/query.h"
#include "console/texts.h"
#include "listings/listing.h"

namespace {

void pass(benchmark::State& state, const listing& l, const char* query) {
  const int n = textlength(query);
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < l.count; i++)
      found += contains(l.namentick[i], query, n);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * l.count);
}

}  // namespace

BENCHMARK_CAPTURE(pass, kolt_miss, edition_KOLT, "QQQQQ");
BENCHMARK_CAPTURE(pass, kolt_three_letters, edition_KOLT, "INC");
BENCHMARK_CAPTURE(pass, kolt_one_blank, edition_KOLT, " ");
BENCHMARK_CAPTURE(pass, bruv_miss, edition_BRUV, "QQQQQ");
BENCHMARK_CAPTURE(pass, bruv_three_letters, edition_BRUV, "INC");
BENCHMARK_CAPTURE(pass, bruv_one_blank, edition_BRUV, " ");
