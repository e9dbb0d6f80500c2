// Stored bytes shown as text in a window: UTF-8 when they are valid UTF-8, else Windows-1252 (the
// rule of platform/TextEncoding.h). What every window that shows a stored text reads it with.
#pragma once

#include <QString>
#include <string_view>

namespace platform {

QString TextOfStored(std::string_view bytes);

}  // namespace platform
