// The stored event type (Events.qdb): its key is the type's name, its block the three texts
// sound file, name and picture file. The event-type editor builds and reads it through these
// functions; the calendar and the sound lookup read it. Owned by the reminder model.
#pragma once

#include <string>
#include <string_view>

namespace model {

struct TEventTypeFields {
    std::string EventSound;  // full path of a wave file, or empty
    std::string Name;        // the whole name, not cut
    std::string Bitmap;      // full path of a picture file, or empty
};

// The key of a type: its name cut to the store's key length.
std::string EventTypeKey(const std::string& name);

// Raises EBlockTooLong (model/TextBlock.h) when the three texts do not fit into one item.
std::string BuildEventBlock(const TEventTypeFields& fields);
// Bytes after the third text are ignored.
TEventTypeFields ParseEventBlock(std::string_view block);

}  // namespace model
