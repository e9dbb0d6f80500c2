// A window's handler table: each of its controls paired with the window's handler for it, all
// connected in one place. A button runs its handler when clicked, a menu item or other action
// when triggered.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace platform {

template <typename Window, typename Control, std::size_t N>
void ConnectHandlers(Window& window, const std::pair<Control*, void (Window::*)()> (&table)[N]) {
    for (const auto& [control, handler] : table) {
        const auto run = [&window, h = handler] { (window.*h)(); };
        if constexpr (std::is_base_of_v<QAction, Control>)
            QObject::connect(control, &QAction::triggered, &window, run);
        else
            QObject::connect(control, &QAbstractButton::clicked, &window, run);
    }
}

}  // namespace platform
