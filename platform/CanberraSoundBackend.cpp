#include <canberra.h>

#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/SoundBackend.h"

namespace platform {

namespace {

// Every sound of the program plays under this one id, so cancelling it stops whatever plays.
constexpr std::uint32_t kSoundId = 1;
// The freedesktop sound theme's plain alert, the nearest to a desktop's default beep.
constexpr const char* kDefaultEvent = "bell";

class CanberraSoundBackend final : public SoundBackend {
  public:
    void SetFailureListener(FailureListener listener) override {
        std::lock_guard lock(listenerMutex_);
        listener_ = std::move(listener);
    }

    void Cancel() override {
        if (ca_context* c = context()) ca_context_cancel(c, kSoundId);
    }

    bool PlayFile(const std::string& path, std::uint64_t tag) override {
        ca_context* c = context();
        if (!c) return false;
        ca_proplist* props = nullptr;
        if (ca_proplist_create(&props) != CA_SUCCESS) return false;
        ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, path.c_str());
        // Reminder sounds are the user's own files: stream them rather than fill the server's
        // sample cache with them.
        ca_proplist_sets(props, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
        int result =
            ca_context_play_full(c, kSoundId, props, &CanberraSoundBackend::finished,
                                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(tag)));
        ca_proplist_destroy(props);
        return result == CA_SUCCESS;
    }

    void PlayDefault() override {
        if (ca_context* c = context())
            ca_context_play(c, kSoundId, CA_PROP_EVENT_ID, kDefaultEvent,
                            CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
    }

  private:
    ca_context* context() {
        std::call_once(created_, [this] {
            if (ca_context_create(&context_) != CA_SUCCESS) {
                context_ = nullptr;
                return;
            }
            ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Pellmark",
                                    CA_PROP_APPLICATION_ID, "pellmark", nullptr);
        });
        return context_;
    }

    // Runs on the audio service's own thread, where calling back into the context is not allowed,
    // so the listener is called from a short-lived thread of its own.
    static void finished(ca_context*, std::uint32_t, int error, void* userdata) {
        if (error == CA_SUCCESS || error == CA_ERROR_CANCELED || error == CA_ERROR_DESTROYED)
            return;
        auto tag = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(userdata));
        try {
            std::thread([tag] {
                static_cast<CanberraSoundBackend&>(canberraBackend()).notify(tag);
            }).detach();
        } catch (const std::system_error&) {
            // Without a thread the default sound is skipped: silence is the lesser harm here.
        }
    }

    void notify(std::uint64_t tag) {
        FailureListener listener;
        {
            std::lock_guard lock(listenerMutex_);
            listener = listener_;
        }
        if (listener) listener(tag);
    }

    std::once_flag created_;
    ca_context* context_ = nullptr;
    std::mutex listenerMutex_;
    FailureListener listener_;
};

}  // namespace

SoundBackend& canberraBackend() {
    static CanberraSoundBackend* backend = new CanberraSoundBackend;
    return *backend;
}

}  // namespace platform
