// The desktop's conventions that every window of the program follows: it shows the program's
// bell, Escape closes or cancels it, a dialog that is not meant to be resized offers no maximise
// button, its frame is wide enough for its title, and a window brought up comes on top.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class WindowSize { Resizable, Fixed };

// Gives the window the bell and makes Escape, pressed anywhere in it where no control takes it
// for itself (an open list closes first), run `close` (the window's own close or cancel command,
// so that whatever that command does first is done). A Fixed window
// asks for a frame without maximise and minimise buttons; as not every desktop honours that, it
// should also keep its size fixed (a layout with QLayout::SetFixedSize).
void FollowDesktopConventions(QWidget& window, std::function<void()> close,
                              WindowSize size = WindowSize::Resizable);

// Shows the window, raises it over the program's others and gives it the focus: what every
// command that brings a window up does.
void ShowOnTop(QWidget& window);

// The title as the desktop shows it: followed by the program's name.
QString ShownTitle(const QString& title);
// The width a window needs for its frame to show the whole title as shown: the text in the title
// font, the window icon and the frame's buttons beside it.
int WidthForTitle(const QString& title);

}  // namespace platform
