#include "tests/support/QtAccessibleNames.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QWidget>

namespace testing_support {
namespace {

bool IsPartOfControl(const QWidget& widget) {
    for (const QWidget* up = widget.parentWidget(); up; up = up->parentWidget()) {
        if (up->focusProxy() == &widget) return true;
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QTabBar*>(up))
            return true;
    }
    return false;
}

void Collect(QWidget& parent, std::vector<QWidget*>& controls) {
    const bool pages = qobject_cast<QStackedWidget*>(&parent) != nullptr;
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A window of its own (a menu, a pop-up) is not one of this window's controls; a page
        // not shown now is, as the user reaches it by its tab.
        if (!widget || widget->isWindow()) continue;
        if (widget->isHidden() && !pages) continue;
        if ((widget->focusPolicy() & Qt::TabFocus) && !IsPartOfControl(*widget))
            controls.push_back(widget);
        Collect(*widget, controls);
    }
}

QString NameOf(QWidget& control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&control);
    if (!face) return {};
    // On this desktop a combo box's name is the entry it shows; the reader says the label it is
    // labelled by before it, which is what tells it apart.
    if (face->role() == QAccessible::ComboBox) {
        for (const auto& [label, relation] : face->relations(QAccessible::Label)) {
            if (label) return label->text(QAccessible::Name).trimmed();
        }
    }
    return face->text(QAccessible::Name).trimmed();
}

QString Called(const QWidget& control) {
    return control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                          : control.objectName();
}

}  // namespace

std::map<std::string, std::string> AccessibleNames(QWidget& window) {
    std::vector<QWidget*> controls;
    Collect(window, controls);
    std::map<std::string, std::string> names;
    for (QWidget* control : controls)
        names[Called(*control).toStdString()] = NameOf(*control).toStdString();
    return names;
}

std::vector<std::string> AccessibleNameFaults(QWidget& window) {
    std::vector<QWidget*> controls;
    Collect(window, controls);
    std::vector<std::string> faults;
    std::map<QString, const QWidget*> named;
    for (QWidget* control : controls) {
        const QString name = NameOf(*control);
        if (name.isEmpty()) {
            faults.push_back((Called(*control) + QStringLiteral(": no name")).toStdString());
            continue;
        }
        const auto [it, added] = named.emplace(name.toCaseFolded(), control);
        if (!added) {
            faults.push_back((Called(*it->second) + QStringLiteral(" and ") + Called(*control) +
                              QStringLiteral(": both named \"") + name + u'"')
                                 .toStdString());
        }
    }
    return faults;
}

}  // namespace testing_support
