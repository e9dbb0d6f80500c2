// Draws the program's icons: the main bell and the 13 frames of the tray animation, in which the
// bell rocks and rings. The PNGs it writes are committed, so a build never runs it; run it again
// after changing a picture: resources/tools/make_icons.sh builds and runs it.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kFrames = 13;
constexpr double kPi = 3.14159265358979323846;
// Rocking is kept small enough that the rim stays inside the square at every angle.
constexpr double kMaxAngle = 18.0;

struct Pose {
    double angle = 0;  // degrees, positive turns the bell clockwise
    double ring = 0;   // 0..1, how loudly the waves beside the bell show
    double glow = 0;   // 0..1, how much the bell's face is lit
};

// The bell in a unit square, drawn upright; the caller turns it about kPivot.
const QPointF kPivot(0.5, 0.42);

QPainterPath bellBody() {
    QPainterPath p;
    p.moveTo(0.17, 0.76);
    p.cubicTo(0.25, 0.70, 0.25, 0.60, 0.26, 0.46);
    p.cubicTo(0.27, 0.27, 0.38, 0.18, 0.50, 0.18);
    p.cubicTo(0.62, 0.18, 0.73, 0.27, 0.74, 0.46);
    p.cubicTo(0.75, 0.60, 0.75, 0.70, 0.83, 0.76);
    p.closeSubpath();
    return p;
}

QPainterPath bellRim() {
    QPainterPath p;
    p.addRoundedRect(QRectF(0.13, 0.73, 0.74, 0.09), 0.045, 0.045);
    return p;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(
        a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// Outline width in unit coordinates: one device pixel at tray sizes, a little more when large, so
// the shape stays readable on light and dark panels alike.
double outlineWidth(int size) {
    double px = size <= 16 ? 1.0 : size <= 24 ? 1.2 : size <= 32 ? 1.4 : size / 24.0;
    return px / size;
}

void drawWaves(QPainter& p, int size, const Pose& pose) {
    if (pose.ring <= 0.01) return;
    QColor wave(0xee, 0x4b, 0x1c);
    wave.setAlphaF(0.25 + 0.75 * pose.ring);
    QPen pen(wave, std::max(1.2, size / 14.0) / size, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Two arcs on the side the rim swings towards, one on the other, so the eye reads "ringing".
    bool right = pose.angle < 0;
    for (int side = 0; side < 2; ++side) {
        bool near = (side == 0) == right;
        int arcs = near ? 2 : 1;
        for (int k = 0; k < arcs; ++k) {
            double r = 0.36 + 0.10 * k;
            QRectF box(0.5 - r, 0.40 - r, 2 * r, 2 * r);
            // Qt angles: 0 at three o'clock, counter-clockwise, in sixteenths of a degree.
            int start = side == 0 ? -28 * 16 : (180 - 28) * 16;
            p.drawArc(box, start, 56 * 16);
        }
    }
}

void drawBell(QPainter& p, int size, const Pose& pose) {
    p.save();
    QTransform t;
    t.translate(kPivot.x(), kPivot.y());
    t.rotate(pose.angle);
    t.translate(-kPivot.x(), -kPivot.y());
    p.setTransform(t, true);

    const QColor outline(0x4a, 0x2c, 0x00);
    const QColor gold(0xf2, 0xb8, 0x1d);
    const QColor bright(0xff, 0xe0, 0x5a);
    const QColor shade(0xc9, 0x82, 0x0c);
    QPen pen(outline, outlineWidth(size));
    pen.setJoinStyle(Qt::RoundJoin);

    // The clapper hangs below the rim and lags behind the swing.
    double lag = -pose.angle / kMaxAngle * 0.05;
    p.setPen(pen);
    p.setBrush(mix(shade, gold, 0.4));
    p.drawEllipse(QPointF(0.5 + lag, 0.85), 0.075, 0.075);

    // Knob on top.
    p.setBrush(shade);
    p.drawEllipse(QPointF(0.5, 0.16), 0.065, 0.065);

    QLinearGradient face(0.26, 0, 0.74, 0);
    QColor lit = mix(gold, bright, pose.glow);
    face.setColorAt(0.0, shade);
    face.setColorAt(0.35, lit);
    face.setColorAt(0.55, mix(lit, QColor(Qt::white), 0.35 + 0.3 * pose.glow));
    face.setColorAt(1.0, shade);
    p.setBrush(face);
    p.drawPath(bellBody());
    p.setBrush(mix(shade, gold, 0.3));
    p.drawPath(bellRim());
    p.restore();
}

QImage render(int size, const Pose& pose) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size, size);
    drawWaves(p, size, pose);
    drawBell(p, size, pose);
    p.end();
    return img;
}

Pose framePose(int frame) {
    double phase = 2 * kPi * (frame - 1) / kFrames;
    Pose pose;
    pose.angle = kMaxAngle * std::sin(phase);
    pose.ring = std::fabs(std::sin(phase));
    pose.glow = 0.5 + 0.5 * std::cos(2 * phase);
    return pose;
}

bool save(const QImage& img, const QString& path) {
    if (img.save(path, "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons <resources/icons directory>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        ok &= save(render(size, Pose{}), QString("%1/pellmark_%2.png").arg(dir).arg(size));
    for (int frame = 1; frame <= kFrames; ++frame)
        for (int size : {16, 22, 24, 32})
            ok &= save(render(size, framePose(frame)),
                       QString("%1/ICON_%2_%3.png").arg(dir).arg(frame).arg(size));
    return ok ? 0 : 1;
}
