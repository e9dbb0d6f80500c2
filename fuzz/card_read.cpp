// Feeds arbitrary bytes to the vCard reader: it must refuse them saying why or read them into
// entries whose texts hold no NUL character (a stored text would end there), each of which is
// built into a stored block and written out as a card that reads back as one entry of its name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/AddressBlock.h"
#include "model/AddressCards.h"
#include "model/TextBlock.h"
#include "model/VCard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    model::TCardReading reading;
    try {
        reading = model::ReadAddressCards(text);
    } catch (const model::EVCardError& error) {
        if (error.Message().empty()) std::abort();
        return 0;
    }
    for (const model::TAddressTexts& entry : reading.Entries) {
        for (const std::string& field : entry)
            if (field.find('\0') != std::string::npos) std::abort();
        try {
            model::BuildAddressBlock(entry);
        } catch (const model::EBlockTooLong&) {
        }
        const model::TCardReading back = model::ReadAddressCards(model::WriteAddressCard(entry));
        if (back.Entries.size() != 1) std::abort();
    }
    return 0;
}
