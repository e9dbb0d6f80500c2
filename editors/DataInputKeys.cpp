// The reminder editor's list filters (one month, all, a typed month) and its form-wide keyboard:
// moving in the list, adding and deleting, Enter and Escape.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include "editors/DataInput.h"
#include "editors/DeleteQuestion.h"
#include "model/DateText.h"
#include "model/MonthFilter.h"
#include "platform/gui/Dialogs.h"
#include "store/QDB.h"

namespace {

const QString kNotAMonth = QStringLiteral("Not a Valid Month!!");

}  // namespace

void TfrmDatabase::ShowMonth(const std::string& month) {
    const std::optional<std::string> filter = model::MonthFilter(DateFormat(), month);
    if (!filter) return;
    Store().setFilter(*filter);
    FillKeyList();
}

void TfrmDatabase::sbMonthClick() {
    ShowMonth(model::FormatDateText("mm", model::Now()));
    filterButtons_ = FilterButtons::Month;
    MirrorFilterButtons();
}

void TfrmDatabase::sbAllClick() {
    Store().setFilter({});
    FillKeyList();
    filterButtons_ = FilterButtons::All;
    MirrorFilterButtons();
}

void TfrmDatabase::sbDateClick() {
    const std::optional<QString> answer = platform::dialogs().InputBox(
        QStringLiteral("Enter A Month"), QStringLiteral("e.g 12"), QStringLiteral("month"));
    if (!answer || *answer == QStringLiteral("month")) return;
    bool number = false;
    const int month = answer->toInt(&number);
    if (!number || month < 1 || month > 12) {
        platform::dialogs().Message(kNotAMonth);
        return;
    }
    const QString text = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    try {
        ShowMonth(text.toStdString());
    } catch (const std::exception&) {
        platform::dialogs().Message(kNotAMonth);
        return;
    }
    filterButtons_ = FilterButtons::None;
    monthCaption_ = text;
    MirrorFilterButtons();
}

bool TfrmDatabase::FocusUsesArrows() const {
    const QWidget* focused = focusWidget();
    if (!focused) return false;
    return focused == KeyList || qobject_cast<const QLineEdit*>(focused) ||
           qobject_cast<const QPlainTextEdit*>(focused) ||
           qobject_cast<const QAbstractSpinBox*>(focused) ||
           qobject_cast<const QComboBox*>(focused) || qobject_cast<const QRadioButton*>(focused);
}

void TfrmDatabase::MoveSelection(int row) {
    // A move loads another reminder; unsaved edits are never thrown away by one.
    if (Blinking()) return;
    RememberListPosition();
    SelectRow(row);
    ShowSelectedReminder();
    StopBlinking();
}

void TfrmDatabase::FormKeyDown(QKeyEvent& key) {
    BuildWindow();
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    const bool onKeypad = modifiers.testFlag(Qt::KeypadModifier);
    if (onKeypad && (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        // The shortcuts do what their buttons do, and only while the buttons are offered.
        if (key.key() == Qt::Key_0 && btnAdd->isEnabled()) {
            key.accept();
            btnAddClick();
        } else if ((key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma) &&
                   btnDelete->isEnabled()) {
            // The keypad's decimal key gives a comma in some keyboard layouts.
            key.accept();
            if (editors::ConfirmDelete(SelectedKey())) {
                DeleteSelectedReminder();
            } else if (!Blinking()) {
                ShowSelectedReminder();
            }
        }
        return;
    }
    if (modifiers & ~Qt::KeypadModifier) return;
    const QWidget* focused = focusWidget();
    if (key.key() == Qt::Key_Escape) {
        key.accept();
        if (AddingMode || Blinking()) {
            SpeedButton5Click();
        } else {
            close();
        }
    } else if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
               (qobject_cast<const QLineEdit*>(focused) ||
                qobject_cast<const QComboBox*>(focused))) {
        key.accept();
        btnAcceptClick();
    }
}

void TfrmDatabase::FormKeyUp(QKeyEvent& key) {
    BuildWindow();
    if (key.isAutoRepeat() || (key.modifiers() & ~Qt::KeypadModifier)) return;
    const int last = KeyCount() - 1;
    switch (key.key()) {
        case Qt::Key_Up:
            if (FocusUsesArrows() || Blinking()) return;
            MoveSelection(SelectedRow() - 1);
            if (SelectedKey().empty()) {
                SelectRow(0);
                ShowSelectedReminder();
            }
            break;
        case Qt::Key_Down:
            if (FocusUsesArrows()) return;
            MoveSelection(std::min(SelectedRow() + 1, last));
            break;
        case Qt::Key_PageUp:
            if (focusWidget() == mDescription) return;
            MoveSelection(0);
            break;
        case Qt::Key_PageDown:
            if (focusWidget() == mDescription) return;
            MoveSelection(last);
            break;
        default:
            break;
    }
}

bool TfrmDatabase::eventFilter(QObject* watched, QEvent* event) {
    if (!WindowBuilt()) return QWidget::eventFilter(watched, event);
    listInput_.Filter(watched, event);
    if (keyPreview_.Filter(
            *this, watched, event, [this](QKeyEvent& key) { FormKeyDown(key); },
            [this](QKeyEvent& key) { FormKeyUp(key); }))
        return true;
    if (watched == cboType->view() && event->type() == QEvent::Show) {
        StartBlinking();  // the type list opened
    }
    return QWidget::eventFilter(watched, event);
}
