// The cost of importing a listing file as large as a current exchange's
// (12,000 records' rows, testing/bigfixture.h): reading and making the
// records, and writing the edition source, for the symbol directory and for
// the company-ticker JSON.

#include <benchmark/benchmark.h>

#include "import/edition.h"
#include "import/editionsource.h"
#include "import/text.h"
#include "testing/bigfixture.h"

namespace {

const import::bigfixture& fixture() {
  static const import::bigfixture f = import::makebigfixture(12000);
  return f;
}

void importing(benchmark::State& state, const std::string& text) {
  import::readoptions o;
  for (auto _ : state) {
    import::edition e = import::importlisting(text, o);
    import::provenance from{"bench", text.size(), import::sha256hex(text), -1, "", "", ""};
    benchmark::DoNotOptimize(import::editionsource("BULK", from, e.records));
  }
  state.SetItemsProcessed(state.iterations() * fixture().records);
  state.SetBytesProcessed(state.iterations() * text.size());
}

void pipe12000(benchmark::State& state) { importing(state, fixture().pipe); }
void json12000(benchmark::State& state) { importing(state, fixture().json); }

}  // namespace

BENCHMARK(pipe12000)->Unit(benchmark::kMillisecond);
BENCHMARK(json12000)->Unit(benchmark::kMillisecond);
