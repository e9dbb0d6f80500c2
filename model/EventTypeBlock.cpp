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
    std::vector<std::string> texts = SplitTextBlock(block, 3);
    return {std::move(texts[0]), std::move(texts[1]), std::move(texts[2])};
}

}  // namespace model
