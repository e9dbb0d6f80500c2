// The audio service under the sound player: plays one file or the desktop's default event sound
// under the program's single sound slot, and tells when a file turned out to be unplayable after
// the play call had already returned. The real one is libcanberra; tests drive the player's choices
// through a recording backend. Owned by the sound player.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/SoundPlayer.h"

namespace platform {

class SoundBackend {
  public:
    // Called with the tag given to PlayFile when that file could not be played to its end for a
    // reason other than being cancelled. May come from any thread, but never from inside a call
    // into the backend, so the listener may call the backend again.
    using FailureListener = std::function<void(std::uint64_t tag)>;

    virtual ~SoundBackend() = default;
    virtual void SetFailureListener(FailureListener listener) = 0;
    // Stops whatever is playing in the slot.
    virtual void Cancel() = 0;
    // False when the file was refused at once; a backend that plays on a thread of its own may
    // take every file and report a refusal through the failure listener instead.
    virtual bool PlayFile(const std::string& path, std::uint64_t tag) = 0;
    virtual void PlayDefault() = 0;
};

// The libcanberra backend, one for the process and never destroyed (the audio service may still
// report on a sound while the program exits). Its calls return at once: the audio service is
// worked on a thread of the backend's own. The library is loaded and its context made on first
// use, so a program that never plays a sound never maps it nor connects to the sound server;
// without either every sound stays silent, and a file given to it is reported unplayable.
SoundBackend& canberraBackend();
// Another such backend over the library of that name, never destroyed either: for tests, which
// give it one that is not there (a sound it played would report its end to canberraBackend()).
SoundBackend& canberraBackendForTesting(const std::string& library);

// The player's rules over any backend: one sound at a time, the default sound for a name that
// does not lead to a playable file. The backend must outlive the player.
std::unique_ptr<SoundPlayer> makeSoundPlayer(SoundBackend& backend);

}  // namespace platform
