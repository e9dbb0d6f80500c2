// What a screen reader gets for a window's controls: each control the user can reach with the
// keyboard and its accessible name (through QAccessible, as the desktop's accessibility bridge
// reads it), and the faults a reader would stumble on (a control without a name, two controls of
// one window under the same name).
#pragma once

#include <map>
#include <string>
#include <vector>

class QWidget;

namespace testing_support {

// The name of each focusable control of `window` (on every page of its tab and stacked widgets),
// by the control's object name. Parts of a control (a combo box's edit, a tab bar's scroll
// buttons) are left out: the reader takes them with the control.
std::map<std::string, std::string> AccessibleNames(QWidget& window);

// "<object name>: no name" and "<a> and <b>: both named <name>", empty when every control is
// named and told apart from the others.
std::vector<std::string> AccessibleNameFaults(QWidget& window);

}  // namespace testing_support
