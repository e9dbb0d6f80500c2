// The display settings saved in one run of the program are on its windows in the next, from the
// start-up on, without the options dialog being opened or saved again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

#include "app/ApplicationForms.h"
#include "calendar/pikdate.h"
#include "controller/RemList.h"
#include "editors/DataInput.h"
#include "editors/Events.h"
#include "settings/ui/options.h"
#include "tests/app/ApplicationFormsFixture.h"

namespace {

using app_tests::ApplicationFormsTest;

TEST_F(ApplicationFormsTest, SavedColoursAndFontsAreBackAfterARestart) {
    {
        TApplicationForms first;
        TfrmOptions& options = *first.Forms().Options;
        options.BuildPages();
        options.Shape4->setBrushColor(0x00204060);  // forms
        options.Shape3->setBrushColor(0x0000FFFF);  // edit boxes: yellow
        options.Shape6->setBrushColor(0x00000080);  // pop-up: maroon
        settings::TFontValue header = options.lblHeader->Font();
        header.Name = "DejaVu Serif";
        options.lblHeader->setFontValue(header);
        options.btnSaveChanges->setEnabled(true);
        options.btnSaveChanges->click();
    }

    TApplicationForms next;
    const TForms& forms = next.Forms();
    const QColor formColour(0x60, 0x40, 0x20);
    for (QWidget* window : std::initializer_list<QWidget*>{forms.Options, forms.EventEditor,
                                                           forms.PickADate, forms.Database})
        EXPECT_EQ(window->palette().color(QPalette::Window), formColour)
            << window->objectName().toStdString();
    EXPECT_EQ(forms.Database->cboType->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(forms.ListOfRems->RemList->palette().color(QPalette::Base), QColor(0x80, 0, 0));
    forms.EventEditor->BuildWindow();
    EXPECT_EQ(forms.EventEditor->eName->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(forms.Options->Values.HeaderFont.Name, "DejaVu Serif");
    EXPECT_FALSE(forms.Options->PagesBuilt()) << "the start-up builds no page";
}

}  // namespace
