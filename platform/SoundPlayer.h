// Plays event sounds without waiting: the call returns at once and the sound plays alongside; a
// new sound replaces one still playing; a file that cannot be played gives the desktop's default
// event sound. Tests install a recorder instead of making noise.
#pragma once

#include <string>

namespace platform {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Any length of file name is accepted whole.
    virtual void PlayAsync(const std::string& fileName) = 0;
};

SoundPlayer& soundPlayer();
// Installs a player (nullptr goes back to the desktop's). The caller keeps ownership.
void setSoundPlayerForTesting(SoundPlayer* player);

}  // namespace platform
