#include "model/EventTypeBlock.h"

#include <array>

#include "model/TextBlock.h"

namespace model {

std::string EventTypeKey(const std::string& name) {
    return StoreKeyText(name);
}

std::string BuildEventBlock(const TEventTypeFields& fields) {
    const std::array<BlockField, 3> row{{
        {"sound file", fields.EventSound},
        {"event type name", fields.Name},
        {"picture file", fields.Bitmap},
    }};
    return BuildTextBlock(row);
}

TEventTypeFields ParseEventBlock(std::string_view block) {
    const std::vector<std::string_view> texts = SplitTextBlock(block, 3);
    return {std::string(texts[0]), std::string(texts[1]), std::string(texts[2])};
}

}  // namespace model
