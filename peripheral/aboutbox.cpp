#include "peripheral/aboutbox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "peripheral/cbox.h"
#include "platform/gui/Icons.h"
#include "platform/gui/WindowConventions.h"

#ifndef PELLMARK_VERSION
#error "PELLMARK_VERSION comes from the project version in CMake"
#endif

const char* PellmarkVersion() {
    return PELLMARK_VERSION;
}

namespace {

QStringList credits() {
    return {
        "Pellmark",
        "remembers your dates for you",
        "",
        "Built with Qt 6",
        "Event sounds: libcanberra",
        "and the freedesktop sound theme",
        "Word order: ICU",
        "",
        "The bell was drawn for Pellmark",
        "",
        "Thank you for using Pellmark!",
    };
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("About Pellmark"));
    platform::FollowDesktopConventions(
        *this, [this] { reject(); }, platform::WindowSize::Fixed);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setPixmap(platform::pellmarkIcon().pixmap(64, 64));

    ProductName = new QLabel("Pellmark", this);
    ProductName->setObjectName("ProductName");
    QFont big = ProductName->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    ProductName->setFont(big);

    Version = new QLabel(tr("Version %1").arg(PellmarkVersion()), this);
    Version->setObjectName("Version");
    Comments = new QLabel(tr("A reminder program for the notification area"), this);
    Comments->setObjectName("Comments");

    CreditBox = new TCreditBox(this);
    CreditBox->SetLines(credits());
    auto* frame = new QFrame(this);
    frame->setObjectName("Panel1");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(CreditBox);

    btnOK = new QPushButton(tr("&OK"), this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(ProductName);
    texts->addWidget(Version);
    texts->addWidget(Comments);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    // The box is as wide as its contents, but never narrower than its title.
    layout->addSpacerItem(new QSpacerItem(platform::WidthForTitle(windowTitle()), 0,
                                          QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TAboutBox* TAboutBox::ShowNew(QWidget* parent) {
    auto* box = new TAboutBox(parent);
    box->show();
    return box;
}
