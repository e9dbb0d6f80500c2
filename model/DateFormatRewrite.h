// Rewriting the stored reminders after the user changes the date format, so that no key or date
// text written before stays in the old format: the event date at the head of each key and the
// two dates of each block (next reminder date, event date) are read by the old format's rule
// and written in the new format, and the store is saved once. Owned by the reminder model; the
// options' save runs it over the controller's store.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace store {
class TQDB;
}

namespace model {

// A reminder left as it was: its key and why (the text that could not be read, or the key it
// would have taken that another reminder already has).
using TRewriteProblem = std::function<void(const std::string& key, const std::string& message)>;

struct TRewriteResult {
    int Rewritten = 0;  // reminders whose key or dates changed
    int LeftAsTheyWere = 0;
};

// Rewrites every reminder of the store (whatever its Filter; the Filter is kept) from the dates
// of `from` (read by TDateReading(from)) into `to`, which must be an offered format. A reminder
// whose key date or one of whose dates cannot be read, or whose new key would equal another
// reminder's key, is reported to onProblem and left exactly as it is. The changes are made
// together and saved once (SaveIndex, then Pack) when anything changed; store errors propagate.
TRewriteResult RewriteDateFormat(store::TQDB& store, std::string_view from, std::string_view to,
                                 const TRewriteProblem& onProblem);

}  // namespace model
