#include "platform/SoundPlayer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "platform/SoundBackend.h"

namespace platform {

namespace {

// Checked before the audio service sees the name, so that the common faults (no file, a folder,
// no permission) give the default sound at once instead of silence.
bool isPlayableFile(const std::string& fileName) {
    if (fileName.empty()) return false;
    struct stat info {};
    return stat(fileName.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(fileName.c_str(), R_OK) == 0;
}

class EventSoundPlayer final : public SoundPlayer {
  public:
    explicit EventSoundPlayer(SoundBackend& backend) : backend_(backend) {
        backend_.SetFailureListener([this](std::uint64_t tag) { FallBack(tag); });
    }
    ~EventSoundPlayer() override { backend_.SetFailureListener(nullptr); }

    void PlayAsync(const std::string& fileName) override {
        std::lock_guard lock(mutex_);
        const std::uint64_t tag = ++current_;
        backend_.Cancel();
        if (!isPlayableFile(fileName)) {
            backend_.PlayDefault();
        } else if (!backend_.PlayFile(fileName, tag)) {
            PlayDefaultOnce(tag);
        }
    }

  private:
    void FallBack(std::uint64_t tag) {
        std::lock_guard lock(mutex_);
        // A failure of a sound that a newer one has replaced must not sound over the newer one.
        if (tag == current_) PlayDefaultOnce(tag);
    }

    // The service may report the same failure twice (refused at once and again when finishing).
    void PlayDefaultOnce(std::uint64_t tag) {
        if (fellBack_ == tag) return;
        fellBack_ = tag;
        backend_.PlayDefault();
    }

    SoundBackend& backend_;
    std::mutex mutex_;
    std::uint64_t current_ = 0;
    std::uint64_t fellBack_ = 0;
};

SoundPlayer* installed = nullptr;

}  // namespace

std::unique_ptr<SoundPlayer> makeSoundPlayer(SoundBackend& backend) {
    return std::make_unique<EventSoundPlayer>(backend);
}

SoundPlayer& soundPlayer() {
    if (installed) return *installed;
    // Never destroyed, like the backend it listens to.
    static SoundPlayer* real = makeSoundPlayer(canberraBackend()).release();
    return *real;
}

void setSoundPlayerForTesting(SoundPlayer* player) {
    installed = player;
}

}  // namespace platform
