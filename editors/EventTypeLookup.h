// What the event-type editor offers the other windows: the names of the stored event types and
// a lookup of one by name, both read from its store alone, so that a lookup never changes what
// the editor shows. The reminder editor lists the names; the calendar, the scan and the alarms
// look types up for their pictures and sounds.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

// A stored event type's texts, as a lookup gives them (decoded for showing).
struct TEventTypeTexts {
    QString EventSound;  // the sound file, or empty
    QString Name;
    QString Bitmap;  // the picture file, or empty
};

class TEventTypeLookup {
  public:
    virtual ~TEventTypeLookup() = default;
    // The stored types' keys, in store order, as their stored bytes.
    virtual std::vector<std::string> EventTypeNames() = 0;
    // The stored type of that name, found as the store finds keys (without regard to case), or
    // nothing.
    virtual std::optional<TEventTypeTexts> FindEventType(const std::string& name) = 0;

  protected:
    TEventTypeLookup() = default;
    TEventTypeLookup(const TEventTypeLookup&) = default;
    TEventTypeLookup& operator=(const TEventTypeLookup&) = default;
};
