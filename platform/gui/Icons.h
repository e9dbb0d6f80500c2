// The program's pictures as icons: its own bell and the 13 frames of the tray animation, each
// built from the PNGs in the program's resources at every size drawn (16, 22, 24, 32 pixels and,
// for the bell, larger), so the desktop picks a crisp one, and the style's standard pictures the
// buttons show. Used by the tray icon and the windows.
#pragma once

#include <QIcon>
#include <QStyle>

namespace platform {

inline constexpr int kAnimationFrames = 13;

// The bell at every size; its pictures are read when it is first drawn, so that giving it to a
// window that is never shown costs nothing.
QIcon pellmarkIcon();
// The bell at the tray sizes only (16 to 32 pixels): what the notification area shows, without
// the desktop sizes, which it never draws.
QIcon pellmarkTrayIcon();
// The application style's standard picture, read from the style when it is first drawn.
QIcon standardIcon(QStyle::StandardPixmap which);
// The animation picture number n (1 to kAnimationFrames); a number outside that range gives a null
// icon rather than a wrong picture.
QIcon animationFrame(int n);

}  // namespace platform
