// The sound and picture of an event type: the file dialogs, "Test Sound", the preview and the
// errors of a picture that cannot be shown, "Delete Bitmap", help.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "editors/PictureFile.h"
#include "tests/editors/EventEditorFixture.h"

namespace editors_tests {
namespace {

using namespace std::string_literals;

class PictureTest : public EventEditorTest {
  protected:
    std::string WritePicture(const std::string& name, const char* format) {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const std::string path = dir_.File(name);
        EXPECT_TRUE(picture.save(QString::fromStdString(path), format));
        return path;
    }

    void PickPicture(const std::string& path) {
        dialogs_.ExpectOpenFile(QString::fromStdString(path));
        editor_->SpeedButton5Click();
    }
};

TEST_F(PictureTest, PickedPictureIsShownAndStored) {
    Start();
    editor_->sbAddClick();
    editor_->eName->setText("Bill");
    const std::string path = WritePicture("bill.bmp", "BMP");

    PickPicture(path);
    editor_->sbAcceptClick();

    EXPECT_FALSE(editor_->Image1->pixmap().isNull());
    EXPECT_LE(editor_->Image1->pixmap().width(), editor_->Image1->width());
    EXPECT_EQ(StoredBlock("Bill"), "\0Bill\0"s + path + "\0"s);
    const platform::OpenFileRequest& asked = dialogs_.LastOpenFileRequest();
    EXPECT_EQ(asked.nameFilters,
              (QStringList{"Picture Files (*.bmp *.BMP *.png *.PNG *.jpg *.JPG *.jpeg)",
                           "All Files (*)"}));
    EXPECT_EQ(asked.initialDirectory.toStdString(), dir_.Path().string());
}

TEST_F(PictureTest, DeleteBitmapClearsThePreviewAndStoresNoPicture) {
    Start();
    editor_->sbAddClick();
    editor_->eName->setText("Bill");
    PickPicture(WritePicture("bill.png", "PNG"));
    editor_->sbAcceptClick();
    ASSERT_FALSE(editor_->Image1->pixmap().isNull());

    editor_->SpeedButton1Click();

    EXPECT_TRUE(editor_->Image1->pixmap().isNull());
    EXPECT_TRUE(editor_->eBitmap->text().isEmpty());
    EXPECT_TRUE(editor_->Timer1->isActive());
    editor_->sbAcceptClick();
    EXPECT_EQ(StoredBlock("Bill"), "\0Bill\0\0"s);
}

TEST_F(PictureTest, ShowingATypeLoadsItsPicture) {
    Start();
    AddType("Alpha");
    editor_->sbAddClick();
    editor_->eName->setText("Beta");
    PickPicture(WritePicture("p.bmp", "BMP"));
    editor_->sbAcceptClick();

    ClickEntry(0);
    EXPECT_TRUE(editor_->Image1->pixmap().isNull()) << ListedNames()[0];
    ClickEntry(1);
    EXPECT_FALSE(editor_->Image1->pixmap().isNull()) << ListedNames()[1];
}

struct BadPictureCase {
    const char* name;
    const char* file;
    // What is made under that name: nothing, a FIFO, a folder, a link to a device, or a file
    // with these contents.
    enum { Nothing, Fifo, Folder, Device, Contents } kind;
    const char* contents;
    std::string (*message)(const std::string& path);
};

class BadPictureTest : public PictureTest, public ::testing::WithParamInterface<BadPictureCase> {
  protected:
    std::string MakeFile() {
        const std::string path = dir_.File(GetParam().file);
        if (GetParam().kind == BadPictureCase::Contents) {
            std::ofstream(path, std::ios::binary) << GetParam().contents;
        }
        // Nobody ever writes into the FIFO: a reader that waited for a writer would hang here.
        if (GetParam().kind == BadPictureCase::Fifo) {
            EXPECT_EQ(0, ::mkfifo(path.c_str(), 0600));
        }
        if (GetParam().kind == BadPictureCase::Folder) std::filesystem::create_directory(path);
        if (GetParam().kind == BadPictureCase::Device)
            std::filesystem::create_symlink("/dev/zero", path);
        return path;
    }
};

// Picked in the editor: the path is kept, the preview stays empty and the user is told why.
TEST_P(BadPictureTest, PickedFileIsKeptAndTheUserToldWhyItShowsNoPicture) {
    Start();
    const std::string path = MakeFile();
    dialogs_.ExpectOpenFile(QString::fromStdString(path));
    dialogs_.ExpectError(QString::fromStdString(GetParam().message(path)));

    editor_->SpeedButton5->click();

    EXPECT_TRUE(dialogs_.AllUsed());
    EXPECT_EQ(editor_->eBitmap->text().toStdString(), path);
    EXPECT_TRUE(editor_->Image1->pixmap().isNull());
    EXPECT_TRUE(editor_->Timer1->isActive()) << "the picked path is an unsaved change";
}

// Stored with a type: showing the type shows no picture and asks nothing.
TEST_P(BadPictureTest, StoredFileShowsNoPictureAndNoMessage) {
    Start();
    const std::string path = MakeFile();
    AddType("Alpha");
    const std::string block = "\0Beta\0"s + path + "\0"s;
    editor_->QDBEvents.AddItem(block.data(), static_cast<std::int32_t>(block.size()), "Beta");
    editor_->FileSave();
    Restart();

    ClickEntry(1);

    EXPECT_EQ(editor_->eBitmap->text().toStdString(), path);
    EXPECT_TRUE(editor_->Image1->pixmap().isNull());
    EXPECT_TRUE(editors::PictureOrNone(QString::fromStdString(path)).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPictureTest,
    ::testing::Values(
        BadPictureCase{"UnknownExtension", "notes.txt", BadPictureCase::Contents, "hello",
                       [](const std::string&) { return "Unknown picture file extension (.txt)"s; }},
        BadPictureCase{"Missing", "gone.bmp", BadPictureCase::Nothing, nullptr,
                       [](const std::string& path) { return "Cannot open file " + path; }},
        BadPictureCase{"Fifo", "pipe.png", BadPictureCase::Fifo, nullptr,
                       [](const std::string& path) { return "Cannot open file " + path; }},
        BadPictureCase{"Folder", "folder.png", BadPictureCase::Folder, nullptr,
                       [](const std::string& path) { return "Cannot open file " + path; }},
        BadPictureCase{"Device", "zero.png", BadPictureCase::Device, nullptr,
                       [](const std::string& path) { return "Cannot open file " + path; }},
        BadPictureCase{"NotAPicture", "broken.bmp", BadPictureCase::Contents,
                       "BM this is not a bitmap",
                       [](const std::string&) { return "Bitmap image is not valid"s; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventEditorTest, PickedSoundIsPlayedByTestSound) {
    Start();
    const std::string sound = dir_.File("ding.wav");
    dialogs_.ExpectOpenFile(QString::fromStdString(sound));

    editor_->SpeedButton8Click();
    editor_->Button2->click();

    EXPECT_EQ(editor_->eEventSound->text().toStdString(), sound);
    EXPECT_TRUE(editor_->Timer1->isActive());
    EXPECT_EQ(sound_.played, std::vector<std::string>{sound});
    const platform::OpenFileRequest& asked = dialogs_.LastOpenFileRequest();
    // Debian's own sounds are .oga files; every format the player plays is offered.
    EXPECT_EQ(asked.nameFilters,
              (QStringList{"Sound Files (*.oga *.ogg *.wav *.flac *.OGA *.OGG *.WAV *.FLAC)",
                           "All Files (*)"}));
    EXPECT_EQ(asked.initialDirectory, "/usr/share/sounds");
}

// A path is read in full: the window, when shown, makes room for it, and its tooltip is the path.
TEST_F(EventEditorTest, SoundAndPicturePathsShowWhole) {
    Start();
    const QString sound = "/usr/share/sounds/freedesktop/stereo/complete.oga";
    const QString picture = QString::fromStdString(dir_.File("party/cake.png"));
    dialogs_.ExpectOpenFile(sound);
    editor_->SpeedButton8->click();
    editor_->eBitmap->setText(picture);

    editor_->show();
    QApplication::processEvents();

    for (QLineEdit* field : {editor_->eEventSound, editor_->eBitmap}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_EQ(field->text(), field->toolTip());
        EXPECT_GE(field->contentsRect().width(),
                  field->fontMetrics().horizontalAdvance(field->text()));
    }
    editor_->SpeedButton1->click();
    EXPECT_TRUE(editor_->eBitmap->toolTip().startsWith("Only Enter A Bitmap")) << "the hint";
    editor_->hide();
}

TEST_F(EventEditorTest, CancelledSoundDialogKeepsTheSound) {
    Start();
    AddType("Bill", "/sounds/bill.wav");
    dialogs_.ExpectOpenFile(std::nullopt);

    editor_->SpeedButton8Click();

    EXPECT_EQ(editor_->eEventSound->text(), "/sounds/bill.wav");
    EXPECT_FALSE(editor_->Timer1->isActive());
}

TEST_F(EventEditorTest, TestSoundPassesALongPathWhole) {
    Start();
    const std::string longPath = "/sounds/" + std::string(600, 'x') + ".wav";
    editor_->eEventSound->setText(QString::fromStdString(longPath));

    editor_->Button2Click();

    EXPECT_EQ(sound_.played, std::vector<std::string>{longPath});
}

TEST_F(EventEditorTest, HelpAndClose) {
    Start();
    editor_->show();

    editor_->SpeedButton9->click();
    editor_->SpeedButton6->click();

    EXPECT_EQ(help_.contexts, std::vector<int>{4});
    EXPECT_FALSE(editor_->isVisible());
}

}  // namespace
}  // namespace editors_tests
