// The iCalendar code linked in (pellmark-qdb-ics, the tests, the fuzz target): always at hand.
#include "exchange/CalendarCodec.h"

namespace exchange {

const TCalendarCodec& CalendarCodec() {
    static constexpr TCalendarCodec kLinked{&PellmarkWriteCalendar, &PellmarkReadCalendar};
    return kLinked;
}

}  // namespace exchange
