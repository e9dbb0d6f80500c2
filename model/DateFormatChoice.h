// The date format a start chooses when the settings hold none of the offered formats: a first
// start, a stored empty format, or a reminder store that arrives without its settings. Pure: the
// keys of the reminder store go in, one of the offered formats comes out; reading and storing
// the choice belongs to the settings. Owned by the reminder model.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/DateText.h"

namespace model {

// The offered format with the system's order of day, month and year and "/", which stands for
// the system's date separator.
const char* SystemDateFormat();

// Among the offered formats that read the date at the head of every key (by their own order and
// separator alone), the one SystemDateFormat() gives if it is among them, else one in the
// system's order, else the first in the options' order. A key that no offered format reads holds
// no date to choose by and is left out. When none reads every other key, and for a store without
// dates, SystemDateFormat().
const char* ChooseDateFormat(const std::vector<std::string>& keys);

// The same choice made key by key, without keeping the keys: Add every key (in any order: the
// choice does not depend on it), then Format(). A reader over a large store stops as soon as
// Settled() says that no further key can change the outcome.
class TDateFormatChoice {
  public:
    TDateFormatChoice();
    void Add(std::string_view key);
    // True once the formats still reading every key are at most SystemDateFormat(), which is then
    // the outcome whatever the other keys hold (a key that format fails leaves none, and none
    // gives it too). It stays true once it is.
    bool Settled() const;
    const char* Format() const;

  private:
    std::array<TDateReading, kOfferedDateFormats.size()> readings_;
    // The formats that read every key so far.
    std::array<bool, kOfferedDateFormats.size()> readsAll_;
};

// The format to use for a stored "TheDateFormat" (absent: nullptr): the offered format it names,
// letters in either case; for anything else (absent, empty, not offered) the first-start
// choice for the keys.
const char* DateFormatToUse(const std::string* stored, const std::vector<std::string>& keys);

}  // namespace model
