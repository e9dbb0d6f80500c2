#include "tests/calendar/GridFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace calendar_tests {

namespace {

void SendMouse(TDrawCalendar& grid, QEvent::Type type, int col, int row) {
    const QPointF local = grid.CellRect(col, row).center() + grid.contentsRect().topLeft();
    QMouseEvent event(type, local, grid.mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&grid, &event);
}

}  // namespace

GridTest::GridTest() {
    clock_.Set(2026, 12, 24, 10, 30);
}

void GridTest::ClickCell(TDrawCalendar& grid, int col, int row) {
    SendMouse(grid, QEvent::MouseButtonPress, col, row);
    SendMouse(grid, QEvent::MouseButtonRelease, col, row);
}

void GridTest::DoubleClickCell(TDrawCalendar& grid, int col, int row) {
    ClickCell(grid, col, row);
    SendMouse(grid, QEvent::MouseButtonDblClick, col, row);
    SendMouse(grid, QEvent::MouseButtonRelease, col, row);
}

void GridTest::PressKey(TDrawCalendar& grid, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&grid, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&grid, &release);
}

QImage GridTest::Render(TDrawCalendar& grid) {
    QImage image(grid.contentsRect().size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    grid.PaintGrid(painter);
    return image;
}

}  // namespace calendar_tests
