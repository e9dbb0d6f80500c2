// The address book's vCard exchange over books of 1,000, 10,000 and 100,000 entries: export-vcf's
// walk, a card at a time straight from the store file (model/AddressCardExport.h), beside the
// windows' way of reading every entry from the open store and writing the whole file; and the
// reading of the same number of cards as a phone writes them (a mobile, a home and a work number
// each), as import-vcf reads them. The books are built once in a fresh folder under /tmp.
//
//   bench_vcards --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench/ReminderStores.h"
#include "model/AddressCardExport.h"
#include "model/AddressCards.h"
#include "platform/Collation.h"
#include "store/QDB.h"
#include "store/StoreWalk.h"

namespace {

const std::filesystem::path& BenchDir() {
    static const std::filesystem::path dir = bench::MakeBenchDir("vcards");
    return dir;
}

model::TAddressTexts EntryOf(int i) {
    char name[48];
    std::snprintf(name, sizeof name, "Person %07d Example", i);
    model::TAddressTexts t;
    t[model::atName] = name;
    t[model::atHomeAddress1] = std::to_string(i % 500) + " Main Street";
    t[model::atHomeAddress1 + 2] = "Springfield";
    t[model::atHomeTelephone] = "905-666-" + std::to_string(1000 + i % 9000);
    t[model::atBusinessTelephone] = "905-777-" + std::to_string(1000 + i % 9000);
    t[model::atHomeEmail] = "person" + std::to_string(i) + "@example.org";
    t[model::atNotes] = "Met at the conference; call after six.";
    return t;
}

// The store file of a book of n entries, added in an order that is not the key order.
const std::string& BookOf(int n) {
    static std::map<int, std::string> built;
    std::string& path = built[n];
    if (!path.empty()) return path;
    path = (BenchDir() / ("address-" + std::to_string(n) + ".qdb")).string();
    store::TQDB addresses;
    addresses.OpenFile(path);
    std::vector<model::TAddressTexts> entries;
    for (int i = 0; i < n; ++i) entries.push_back(EntryOf((i * 7919) % n));
    model::ImportAddresses(addresses, entries, false);
    addresses.Close();
    return path;
}

void BM_ExportStreamed(benchmark::State& state) {
    platform::setCollationLocaleForTesting("en_US");
    const std::string& path = BookOf(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const store::StoreWalk walk(path);
        bytes = 0;
        model::WriteStoredAddressCards(walk, "3.0",
                                       [&bytes](std::string_view card) { bytes += card.size(); });
    }
    state.counters["cards"] = static_cast<double>(state.range(0));
    state.counters["MB out"] = static_cast<double>(bytes) / 1e6;
}

void BM_ExportWholeFromOpenStore(benchmark::State& state) {
    platform::setCollationLocaleForTesting("en_US");
    const std::string& path = BookOf(static_cast<int>(state.range(0)));
    store::TQDB addresses;
    addresses.OpenFile(path);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = model::WriteAddressCards(model::StoredAddresses(addresses)).size();
    addresses.Close();
    state.counters["MB out"] = static_cast<double>(bytes) / 1e6;
}

void BM_ReadPhoneCards(benchmark::State& state) {
    std::string file;
    for (int i = 0; i < state.range(0); ++i)
        file += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Person " + std::to_string(i) +
                "\r\nN:" + std::to_string(i) +
                ";Person;;;\r\nTEL;type=CELL;type=VOICE;type=pref:905-555-1234\r\n"
                "TEL;type=HOME;type=VOICE:905-666-1234\r\nTEL;type=WORK;type=VOICE:905-777-1234\r\n"
                "EMAIL;type=INTERNET;type=HOME:p@example.org\r\nEND:VCARD\r\n";
    for (auto _ : state) benchmark::DoNotOptimize(model::ReadAddressCards(file));
    state.counters["MB in"] = static_cast<double>(file.size()) / 1e6;
}

BENCHMARK(BM_ExportStreamed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWholeFromOpenStore)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPhoneCards)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(BenchDir());
    return 0;
}
