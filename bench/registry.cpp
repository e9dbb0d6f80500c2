// What the settings cost at start-up: reading the registry file and the forty-odd values the
// options load, and what one saved change costs (the whole file written beside, synced and
// renamed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "settings/RegFiles.h"

namespace {

// The values the program keeps, as the options dialog saves them.
std::vector<std::pair<std::string, settings::TVariant>> ProgramSettings() {
    std::vector<std::pair<std::string, settings::TVariant>> values = {
        {"ShowCalendar", true},
        {"ShowAddress", true},
        {"TheDateFormat", std::string("dd/mm/yyyy")},
        {"CalendarColor", std::int32_t{16776960}},
        {"PopupRemColor", std::int32_t{32768}},
        {"ShowReminder", true},
        {"EditBoxColor", static_cast<std::int32_t>(0x8000000F)},
        {"CloseOnNoReminder", false},
        {"FormColor", static_cast<std::int32_t>(0x8000000F)},
        {"KeyListColor", static_cast<std::int32_t>(0x8000000F)},
        {"KeyListFontColor", std::int32_t{0}}};
    for (const char* font : {"Name", "Number", "Text", "Header"}) {
        const std::string f = font;
        values.emplace_back(f + "FontColor", std::int32_t{128});
        values.emplace_back(f + "FontHeight", std::int32_t{-29});
        values.emplace_back(f + "FontName", std::string("Penguin"));
        values.emplace_back(f + "FontPitch", std::int32_t{0});
        values.emplace_back(f + "FontSize", std::int32_t{22});
        values.emplace_back(f + "IsBold", false);
        values.emplace_back(f + "IsItalic", false);
        values.emplace_back(f + "IsBoldItalic", false);
    }
    return values;
}

class ScratchFile {
  public:
    ScratchFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pellmark-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        path_ = (std::filesystem::path(dir_) / "registry.reg").string();
        platform::Registry registry(path_);
        settings::TRegFile reg(registry);
        reg.Key = "Software\\Pellmark";
        for (const auto& [name, value] : ProgramSettings()) reg.WriteValue(name, value);
    }
    ~ScratchFile() { std::filesystem::remove_all(dir_); }
    const std::string& Path() const { return path_; }

  private:
    std::string dir_;
    std::string path_;
};

// A start: the registry read from its file and every setting read through the component.
void BM_StartUpSettingsRead(benchmark::State& state) {
    ScratchFile file;
    const auto values = ProgramSettings();
    for (auto _ : state) {
        platform::Registry registry(file.Path());
        settings::TRegFile reg(registry);
        reg.Key = "Software\\Pellmark";
        settings::TVariant read;
        for (const auto& [name, value] : values) {
            reg.ReadValueDef(name, value, read);
            benchmark::DoNotOptimize(read);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_StartUpSettingsRead);

// One changed value, saved to the disk.
void BM_SaveOneChange(benchmark::State& state) {
    ScratchFile file;
    platform::Registry registry(file.Path());
    settings::TRegFile reg(registry);
    reg.Key = "Software\\Pellmark";
    std::int32_t colour = 0;
    for (auto _ : state) reg.WriteValue("FormColor", ++colour);
}
BENCHMARK(BM_SaveOneChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
