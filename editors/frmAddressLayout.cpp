// The address book's controls and their layout: the bar of record buttons, the list of names,
// title and name, and the Home, Business and Notes pages. Every control is named after its
// component and carries an accessible name taken from the label beside it, with its page where
// the same label is on both address pages.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "editors/AcceptRim.h"
#include "editors/frmAddress.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Icons.h"
#include "settings/ui/Shape.h"

namespace {

QToolButton* MakeBarButton(QWidget* parent, const char* name, const QString& caption,
                           QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(QString(caption).remove(QLatin1Char('&')));
    button->setAccessibleName(button->toolTip());
    button->setIcon(platform::standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

QPushButton* MakeCopyButton(QWidget* parent, const char* name, const QString& hint,
                            const QString& accessibleName) {
    auto* button = new QPushButton(QStringLiteral("COPY"), parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAccessibleName(accessibleName);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, std::size_t n, const QString& accessibleName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Edit%1").arg(n));
    edit->setAccessibleName(accessibleName);
    return edit;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

void TAddress::BuildLayout() {
    KeyList = new QListWidget(this);
    KeyList->setObjectName("KeyList");
    KeyList->setAccessibleName(QStringLiteral("Names"));
    KeyList->setSelectionMode(QAbstractItemView::SingleSelection);
    KeyList->setMinimumWidth(160);
    KeyList->setMaximumWidth(240);

    btnAdd = MakeBarButton(this, "btnAdd", QStringLiteral("&Add A New Item"), QStyle::SP_FileIcon);
    btnDelete = MakeBarButton(this, "btnDelete", QStringLiteral("&Delete This Item"),
                              QStyle::SP_DialogDiscardButton);
    btnAccept = MakeBarButton(this, "btnAccept", QStringLiteral("A&ccept Changes/Entry"),
                              QStyle::SP_DialogApplyButton);
    QWidget* acceptHolder = editors::FrameAcceptButton(*btnAccept, Shape1);
    SpeedButton5 = MakeBarButton(this, "SpeedButton5", QStringLiteral("Cancel Chan&ges"),
                                 QStyle::SP_DialogCancelButton);
    SpeedButton4 = MakeBarButton(this, "SpeedButton4", QStringLiteral("Show Address Book &Help"),
                                 QStyle::SP_DialogHelpButton);
    SpeedButton2 = MakeBarButton(this, "SpeedButton2", QStringLiteral("C&lose Address Book"),
                                 QStyle::SP_DialogCloseButton);

    btnImport = MakeBarButton(this, "btnImport", QStringLiteral("&Import vCards..."),
                              QStyle::SP_DialogOpenButton);
    btnExport = MakeBarButton(this, "btnExport", QStringLiteral("E&xport vCards..."),
                              QStyle::SP_DialogSaveButton);

    auto* bar = new QFrame(this);
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Raised);
    auto* barLayout = new QHBoxLayout(bar);
    for (QWidget* w : {static_cast<QWidget*>(btnAdd), static_cast<QWidget*>(btnDelete),
                       acceptHolder, static_cast<QWidget*>(SpeedButton5)})
        barLayout->addWidget(w);
    barLayout->addStretch(1);
    for (QWidget* w : {SpeedButton4, SpeedButton2}) barLayout->addWidget(w);

    Edit[model::atTitle] = MakeEdit(this, 9, QStringLiteral("Title"));
    Edit[model::atTitle]->setMaximumWidth(90);
    Edit[model::atName] = MakeEdit(this, 1, QStringLiteral("Name"));
    auto* top = new QHBoxLayout;
    top->addWidget(MakeLabel(this, QStringLiteral("&Title"), Edit[model::atTitle]));
    top->addWidget(Edit[model::atTitle]);
    top->addWidget(MakeLabel(this, QStringLiteral("&Name"), Edit[model::atName]));
    top->addWidget(Edit[model::atName], 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setAccessibleName(QStringLiteral("Pages"));

    // The two address pages differ only in their fields and their buttons.
    struct AddressPage {
        QString caption;
        std::size_t firstLine, telephone, fax, email, webPage;
        const char* copyAddress;
        const char* copyEmail;
        const char* copyWebPage;
    };
    const AddressPage pages[] = {
        {QStringLiteral("Home"), model::atHomeAddress1, model::atHomeTelephone, model::atHomeFax,
         model::atHomeEmail, model::atHomeWebPage, "Button5", "Button1", "Button2"},
        {QStringLiteral("Business"), model::atBusinessAddress1, model::atBusinessTelephone,
         model::atBusinessFax, model::atBusinessEmail, model::atBusinessWebPage, "Button6",
         "Button3", "Button4"},
    };
    std::array<QPushButton*, 6> copies{};
    for (std::size_t p = 0; p < 2; ++p) {
        const AddressPage& page = pages[p];
        auto* sheet = new QWidget(PageControl1);
        sheet->setObjectName(p == 0 ? "TabSheet1" : "TabSheet2");
        auto* grid = new QGridLayout(sheet);
        for (std::size_t line = 0; line < 5; ++line) {
            const std::size_t n = page.firstLine + line;
            Edit[n] = MakeEdit(
                sheet, n + 1, QStringLiteral("%1 Address line %2").arg(page.caption).arg(line + 1));
            if (line == 0)
                grid->addWidget(MakeLabel(sheet, QStringLiteral("Address"), Edit[n]), 0, 0);
            grid->addWidget(Edit[n], static_cast<int>(line), 1);
        }
        copies[p * 3] =
            MakeCopyButton(sheet, page.copyAddress, QStringLiteral("Copy Address to clipboard."),
                           QStringLiteral("Copy %1 Address").arg(page.caption));
        grid->addWidget(copies[p * 3], 0, 2);
        const std::pair<std::size_t, QString> rows[] = {
            {page.telephone, QStringLiteral("Telephone")},
            {page.fax, QStringLiteral("FAX")},
            {page.email, QStringLiteral("E-Mail")},
            {page.webPage, QStringLiteral("Web Page")}};
        int row = 5;
        for (const auto& [n, caption] : rows) {
            Edit[n] = MakeEdit(sheet, n + 1, page.caption + QLatin1Char(' ') + caption);
            grid->addWidget(MakeLabel(sheet, caption, Edit[n]), row, 0);
            grid->addWidget(Edit[n], row, 1);
            ++row;
        }
        copies[p * 3 + 1] = MakeCopyButton(sheet, page.copyEmail,
                                           QStringLiteral("Copy E-Mail address to clipboard."),
                                           QStringLiteral("Copy %1 E-Mail").arg(page.caption));
        copies[p * 3 + 2] = MakeCopyButton(sheet, page.copyWebPage,
                                           QStringLiteral("Copy WWW address to clipboard."),
                                           QStringLiteral("Copy %1 Web Page").arg(page.caption));
        grid->addWidget(copies[p * 3 + 1], 7, 2);
        grid->addWidget(copies[p * 3 + 2], 8, 2);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(row, 1);
        PageControl1->addTab(sheet, page.caption);
    }
    Button5 = copies[0];
    Button1 = copies[1];
    Button2 = copies[2];
    Button6 = copies[3];
    Button3 = copies[4];
    Button4 = copies[5];

    auto* notes = new QWidget(PageControl1);
    notes->setObjectName("TabSheet3");
    Memo1 = new QPlainTextEdit(notes);
    Memo1->setObjectName("Memo1");
    Memo1->setAccessibleName(QStringLiteral("Notes"));
    Memo1->setTabChangesFocus(true);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->addWidget(Memo1);
    PageControl1->addTab(notes, QStringLiteral("Notes"));

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(PageControl1, 1);
    // The exchange with contact programs goes with the list it fills, under it.
    auto* left = new QVBoxLayout;
    left->addWidget(KeyList, 1);
    for (QToolButton* button : {btnImport, btnExport}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        left->addWidget(button);
    }
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(body, 1);
}
