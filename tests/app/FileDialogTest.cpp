// The file dialog behind every Import, Export and PDF print: a file to read is opened, a file to
// be written is saved, and the caller, not the dialog, asks before one that exists is replaced.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/gui/Dialogs.h"

namespace {

QFileDialog* OpenFileDialog() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

struct DialogCase {
    const char* name;
    bool mustExist;
    QFileDialog::AcceptMode mode;
    const char* button;
};

class FileDialogTest : public ::testing::TestWithParam<DialogCase> {
  protected:
    QTemporaryDir dir_;
};

TEST_P(FileDialogTest, OffersOpenOrSave) {
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Pick");
    request.initialDirectory = dir_.path();
    request.mustExist = GetParam().mustExist;
    QFileDialog::AcceptMode mode{};
    QString button;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = OpenFileDialog();
        ASSERT_NE(nullptr, dialog);
        mode = dialog->acceptMode();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(nullptr, buttons);
        QPushButton* accept = buttons->button(
            mode == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
        if (accept) button = accept->text().remove('&');
        dialog->reject();
    });

    EXPECT_FALSE(platform::QtDialogs().OpenFile(request));
    EXPECT_EQ(GetParam().mode, mode);
    EXPECT_EQ(QString::fromLatin1(GetParam().button), button);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, FileDialogTest,
    ::testing::Values(DialogCase{"FileToRead", true, QFileDialog::AcceptOpen, "Open"},
                      DialogCase{"FileToWrite", false, QFileDialog::AcceptSave, "Save"}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST(FileDialogReplace, AnExistingFileIsHandedBackWithoutAQuestionOfItsOwn) {
    // The exports ask "... exists already. Replace it?" themselves; a second question from the
    // dialog would ask the user twice.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reminders.ics"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    platform::OpenFileRequest request;
    request.initialDirectory = dir.path();
    request.mustExist = false;

    bool asked = false;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = OpenFileDialog();
        ASSERT_NE(nullptr, dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nullptr, name);
        name->setText(path);
        // A question would come up modally over the dialog once it is accepted.
        QTimer::singleShot(0, [&] {
            if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = true;
                question->button(QMessageBox::Yes)->click();
            }
        });
        QTest::keyClick(name, Qt::Key_Return);
    });

    const std::optional<QString> chosen = platform::QtDialogs().OpenFile(request);

    EXPECT_FALSE(asked);
    EXPECT_EQ(chosen, std::optional<QString>(path));
}

}  // namespace
