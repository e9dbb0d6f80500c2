// The date reading of tools/DateReading.h over an open store, for the commands that write.
#include "store/QDB.h"
#include "tools/DateReading.h"

namespace tools {

const char* ReadDatesAsTheProgram(store::TQDB& store) {
    return ReadDatesAsTheProgram([&store](const std::function<bool(std::string_view)>& visit) {
        for (std::int32_t i = 0; i < store.Count() && visit(store.KeyAt(i)); ++i) {
        }
    });
}

}  // namespace tools
