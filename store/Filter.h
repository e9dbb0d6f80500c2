// The key filter of ListKeys: a pattern with a "<" mark that leaves the key's start open and a
// ">" mark that leaves its end open. Owned by the record store; the calendar and the editors
// build such patterns to list one month.
#pragma once

#include <string_view>

namespace store {

// True when key matches pattern: "<" anywhere opens the start (a leading one is removed), ">"
// anywhere in the rest opens the end (removed when the first one is the last character); what
// remains is compared exactly and case-sensitively, other marks taken literally. An empty
// remainder matches every key.
bool MatchesFilter(std::string_view pattern, std::string_view key, char left = '<',
                   char right = '>');

}  // namespace store
