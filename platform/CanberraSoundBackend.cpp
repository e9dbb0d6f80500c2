#include <canberra.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/SharedLibrary.h"
#include "platform/SoundBackend.h"

namespace platform {

namespace {

// Every sound of the program plays under this one id, so cancelling it stops whatever plays.
constexpr std::uint32_t kSoundId = 1;
// The freedesktop sound theme's plain alert, the nearest to a desktop's default beep.
constexpr const char* kDefaultEvent = "bell";
constexpr const char* kCanberraLibrary = "libcanberra.so.0";

// The libcanberra functions the backend calls. The library (with the sound server's client and
// the decoders it brings) is loaded on the first sound instead of at start-up.
struct CanberraLibrary {
    decltype(&::ca_context_create) ca_context_create;
    decltype(&::ca_context_change_props) ca_context_change_props;
    decltype(&::ca_context_play) ca_context_play;
    decltype(&::ca_context_play_full) ca_context_play_full;
    decltype(&::ca_context_cancel) ca_context_cancel;
    decltype(&::ca_proplist_create) ca_proplist_create;
    decltype(&::ca_proplist_sets) ca_proplist_sets;
    decltype(&::ca_proplist_destroy) ca_proplist_destroy;
};

#define PELLMARK_CA_RESOLVE(library, calls, name) library.Resolve(#name, calls.name)

// Raises std::runtime_error naming what is missing.
CanberraLibrary LoadCanberra(const std::string& name) {
    const SharedLibrary library(name);
    CanberraLibrary calls{};
    PELLMARK_CA_RESOLVE(library, calls, ca_context_create);
    PELLMARK_CA_RESOLVE(library, calls, ca_context_change_props);
    PELLMARK_CA_RESOLVE(library, calls, ca_context_play);
    PELLMARK_CA_RESOLVE(library, calls, ca_context_play_full);
    PELLMARK_CA_RESOLVE(library, calls, ca_context_cancel);
    PELLMARK_CA_RESOLVE(library, calls, ca_proplist_create);
    PELLMARK_CA_RESOLVE(library, calls, ca_proplist_sets);
    PELLMARK_CA_RESOLVE(library, calls, ca_proplist_destroy);
    return calls;
}

#undef PELLMARK_CA_RESOLVE

// All calls into libcanberra happen on one worker thread of this backend: connecting to the sound
// server and opening a file can take a while, and the caller is the user-interface thread.
class CanberraSoundBackend final : public SoundBackend {
  public:
    explicit CanberraSoundBackend(std::string library) : libraryName_(std::move(library)) {}

    void SetFailureListener(FailureListener listener) override {
        std::lock_guard lock(listenerMutex_);
        listener_ = std::move(listener);
    }

    void Cancel() override {
        // Whatever still waits to be played would be cancelled at once: drop it unplayed.
        Post([this] { Call([this](ca_context* c) { ca_->ca_context_cancel(c, kSoundId); }); },
             true);
    }

    // Always takes the file; a refusal by the audio service comes through the failure listener.
    bool PlayFile(const std::string& path, std::uint64_t tag) override {
        Post([this, path, tag] {
            if (!PlayFileNow(path, tag)) Notify(tag);
        });
        return true;
    }

    void PlayDefault() override {
        Post([this] {
            Call([this](ca_context* c) {
                ca_->ca_context_play(c, kSoundId, CA_PROP_EVENT_ID, kDefaultEvent,
                                     CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
            });
        });
    }

  private:
    using Task = std::function<void()>;

    void Post(Task task, bool dropWaiting = false) {
        std::lock_guard lock(queueMutex_);
        if (!StartWorker()) return;  // no thread to be had: stay silent rather than block
        if (dropWaiting) queue_.clear();
        queue_.push_back(std::move(task));
        wake_.notify_one();
    }

    bool StartWorker() {
        if (workerStarted_) return true;
        try {
            std::thread([this] { Run(); }).detach();
            workerStarted_ = true;
        } catch (const std::system_error&) {
        }
        return workerStarted_;
    }

    void Run() {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(queueMutex_);
                wake_.wait(lock, [this] { return !queue_.empty(); });
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }

    // Runs on the worker only. The library is loaded and the context made on first use, so
    // start-up never pays for them; when either cannot be had, every sound stays silent (a
    // missing library is said once on standard error).
    template <typename Action>
    void Call(Action action) {
        if (!created_) {
            created_ = true;
            try {
                ca_.emplace(LoadCanberra(libraryName_));
            } catch (const std::runtime_error& error) {
                std::fprintf(stderr, "Pellmark: event sounds stay silent: %s\n", error.what());
            }
            if (ca_ && ca_->ca_context_create(&context_) == CA_SUCCESS) {
                ca_->ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Pellmark",
                                             CA_PROP_APPLICATION_ID, "pellmark", nullptr);
            } else {
                context_ = nullptr;
            }
        }
        if (context_) action(context_);
    }

    bool PlayFileNow(const std::string& path, std::uint64_t tag) {
        int result = CA_ERROR_STATE;
        Call([&](ca_context* c) {
            ca_proplist* props = nullptr;
            if (ca_->ca_proplist_create(&props) != CA_SUCCESS) return;
            ca_->ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, path.c_str());
            // Reminder sounds are the user's own files: stream them rather than fill the
            // server's sample cache with them.
            ca_->ca_proplist_sets(props, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
            result = ca_->ca_context_play_full(
                c, kSoundId, props, &CanberraSoundBackend::Finished,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(tag)));
            ca_->ca_proplist_destroy(props);
        });
        return result == CA_SUCCESS;
    }

    // Runs on the audio service's own thread, where calling back into the context is not allowed:
    // the failure is handed to the worker.
    static void Finished(ca_context*, std::uint32_t, int error, void* userdata) {
        if (error == CA_SUCCESS || error == CA_ERROR_CANCELED || error == CA_ERROR_DESTROYED)
            return;
        auto tag = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(userdata));
        auto& backend = static_cast<CanberraSoundBackend&>(canberraBackend());
        backend.Post([&backend, tag] { backend.Notify(tag); });
    }

    void Notify(std::uint64_t tag) {
        FailureListener listener;
        {
            std::lock_guard lock(listenerMutex_);
            listener = listener_;
        }
        if (listener) listener(tag);
    }

    std::mutex queueMutex_;
    std::condition_variable wake_;
    std::deque<Task> queue_;
    bool workerStarted_ = false;
    const std::string libraryName_;
    // Worker only:
    bool created_ = false;
    std::optional<CanberraLibrary> ca_;
    ca_context* context_ = nullptr;

    std::mutex listenerMutex_;
    FailureListener listener_;
};

}  // namespace

SoundBackend& canberraBackend() {
    static CanberraSoundBackend* backend = new CanberraSoundBackend(kCanberraLibrary);
    return *backend;
}

SoundBackend& canberraBackendForTesting(const std::string& library) {
    return *new CanberraSoundBackend(library);
}

}  // namespace platform
