// The sound and picture of an event type: the file dialogs, "Test Sound", the preview and the
// errors of a picture that cannot be shown, "Delete Bitmap", help.
#include <gtest/gtest.h>

#include <QImage>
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
              QStringList{"Picture Files (*.bmp *.BMP *.png *.PNG *.jpg *.JPG *.jpeg)"});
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
    const char* contents;  // nullptr: the file does not exist
    std::string (*message)(const std::string& path);
};

class BadPictureTest : public PictureTest, public ::testing::WithParamInterface<BadPictureCase> {};

TEST_P(BadPictureTest, RaisesThePictureErrorWithTheTextAlreadySet) {
    Start();
    const std::string path = dir_.File(GetParam().file);
    if (GetParam().contents) std::ofstream(path, std::ios::binary) << GetParam().contents;
    dialogs_.ExpectOpenFile(QString::fromStdString(path));

    try {
        editor_->SpeedButton5Click();
        FAIL() << "the picture was taken";
    } catch (const platform::Exception& error) {
        EXPECT_EQ(error.Message(), GetParam().message(path));
    }

    EXPECT_EQ(editor_->eBitmap->text().toStdString(), path);
    EXPECT_TRUE(editor_->Image1->pixmap().isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPictureTest,
    ::testing::Values(
        BadPictureCase{"UnknownExtension", "notes.txt", "hello",
                       [](const std::string&) { return "Unknown picture file extension (.txt)"s; }},
        BadPictureCase{"Missing", "gone.bmp", nullptr,
                       [](const std::string& path) { return "Cannot open file " + path; }},
        BadPictureCase{"NotAPicture", "broken.bmp", "BM this is not a bitmap",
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
    EXPECT_EQ(asked.nameFilters, QStringList{"Wave Files (*.wav *.WAV)"});
    EXPECT_EQ(asked.initialDirectory, "/usr/share/sounds");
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
