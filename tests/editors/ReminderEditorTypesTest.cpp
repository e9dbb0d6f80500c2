// The reminder editor's event-type list: the stored types shown through the stored-text unit
// whether the list was filled at the start or after the event-type editor announced a change,
// and a type picked from the list stored by the very bytes its store holds, so that a type from
// an older installation's file (Windows-1252) is found again by its reminders.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "editors/Events.h"
#include "tests/editors/ReminderEditorFixture.h"

namespace {

using editors_tests::ReminderEditorTest;

const std::string kOldType = "Caf\xE9";  // as the old program wrote it

QStringList ListedTypes(const QComboBox& types) {
    QStringList texts;
    for (int row = 0; row < types.count(); ++row) texts << types.itemText(row);
    return texts;
}

// Opens the list and clicks the entry, as the user picks a type.
void Pick(QComboBox& types, const QString& text) {
    const int row = types.findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    types.showPopup();
    QAbstractItemView& view = *types.view();
    const QRect place = view.visualRect(view.model()->index(row, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, place.center());
}

struct TypeListCase {
    const char* name;
    // What happens between the start and the pick.
    void (*before)(ReminderEditorTest& test, TfrmEventEditor& events);
};

class ReminderTypeList : public ReminderEditorTest,
                         public ::testing::WithParamInterface<TypeListCase> {};

TEST_P(ReminderTypeList, OldTypeIsShownDecodedAndStoredByItsOwnBytes) {
    StoreEventType("Birthday");
    StoreEventType(kOldType);
    StoreReminder(Weekly("31/12/2026", "Bins"));
    Start();
    GetParam().before(*this, *forms_.EventEditor);

    EXPECT_TRUE(ListedTypes(*editor_->cboType).contains(QStringLiteral("Caf\u00E9")))
        << ListedTypes(*editor_->cboType).join(u'|').toStdString();
    ClickEntry(0);
    Pick(*editor_->cboType, QStringLiteral("Caf\u00E9"));
    EXPECT_EQ(editor_->cboType->currentText().toStdString(), "Caf\u00E9");
    Click(editor_->btnAccept);

    const std::optional<model::TReminderFields> stored = Stored("31/12/2026 Bins");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->EventType, kOldType);
    EXPECT_TRUE(forms_.EventEditor->FindEventType(stored->EventType))
        << "the stored name finds its event type";
}

INSTANTIATE_TEST_SUITE_P(
    FilledAtStartOrAfterAnAccept, ReminderTypeList,
    ::testing::Values(TypeListCase{"AtStart", [](ReminderEditorTest&, TfrmEventEditor&) {}},
                      TypeListCase{"AfterTheEventEditorAccepted",
                                   [](ReminderEditorTest&, TfrmEventEditor& events) {
                                       events.sbAddClick();
                                       events.eName->setText(QStringLiteral("Dinner"));
                                       events.sbAcceptClick();
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReminderEditorTest, TypedNameThatIsNoListedTypeIsStoredAsTyped) {
    StoreEventType(kOldType);
    StoreReminder(Weekly("31/12/2026", "Bins"));
    Start();
    ClickEntry(0);
    editor_->cboType->lineEdit()->clear();
    Type(editor_->cboType, QStringLiteral("Caf"));
    QTest::sendKeyEvent(QTest::Click, editor_->cboType, Qt::Key_unknown, QStringLiteral("\u00E9s"),
                        Qt::NoModifier);
    Click(editor_->btnAccept);

    EXPECT_EQ(Stored("31/12/2026 Bins")->EventType, "Caf\u00E9s");
}

}  // namespace
