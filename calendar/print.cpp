#include "calendar/print.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, bool italic, int y) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(19);
    font.setBold(true);
    font.setItalic(italic);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    label->move(96, y);
    label->adjustSize();
    return label;
}
}  // namespace

TfrmPrintWait::TfrmPrintWait(QWidget* parent) : QWidget(parent) {
    setObjectName("frmPrintWait");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(354, 108);
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Raised);
    Bevel1->setGeometry(rect());
    Label1 = MakeLabel(this, "Label1", "Preparing to print", false, 16);
    Label2 = MakeLabel(this, "Label2", "Please Wait.....", true, 56);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
