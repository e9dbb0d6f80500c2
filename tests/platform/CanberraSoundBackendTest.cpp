// The event-sound backend where libcanberra cannot be loaded: nothing plays and nothing breaks,
// each file given to it is reported unplayable (so the player falls back as for any failure),
// and the missing library is said once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/SoundBackend.h"

namespace {

TEST(CanberraSoundBackendTest, WithoutTheLibraryFilesAreReportedUnplayableAndTheLackSaidOnce) {
    platform::SoundBackend& backend =
        platform::canberraBackendForTesting("libpellmark-no-canberra.so.0");
    std::mutex mutex;
    std::condition_variable reported;
    std::vector<std::uint64_t> failed;
    backend.SetFailureListener([&](std::uint64_t tag) {
        std::lock_guard lock(mutex);
        failed.push_back(tag);
        reported.notify_one();
    });

    testing::internal::CaptureStderr();
    backend.Cancel();
    backend.PlayDefault();
    EXPECT_TRUE(backend.PlayFile("/no/such/sound.wav", 7));
    backend.PlayDefault();
    EXPECT_TRUE(backend.PlayFile("/no/such/sound.wav", 8));
    {
        std::unique_lock lock(mutex);
        reported.wait_for(lock, std::chrono::seconds(10), [&] { return failed.size() >= 2; });
    }
    const std::string said = testing::internal::GetCapturedStderr();
    backend.SetFailureListener(nullptr);

    EXPECT_EQ(failed, (std::vector<std::uint64_t>{7, 8}));
    EXPECT_EQ(0u, said.rfind("Pellmark: event sounds stay silent: cannot load "
                             "libpellmark-no-canberra.so.0: ",
                             0))
        << said;
    EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
}

}  // namespace
