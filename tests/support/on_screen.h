#pragma once

#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

// For the tests that also run on a real X display (tests/tools/run_on_display.sh): whether they do, and where the X
// server has a window, read with xwininfo, whatever Qt believes.

inline bool onRealDisplay() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

// Where the X server has `window`'s own area (its frame not included); the origin when xwininfo cannot tell.
inline QPoint placeOnTheXServer(const QWidget& window) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    if (!xwininfo.waitForFinished(5000)) return {};
    const QString report = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    const auto coordinate = [&report](const char* axis) {
        const QRegularExpression line(QStringLiteral("Absolute upper-left %1:\\s+(-?\\d+)").arg(QLatin1String(axis)));
        return line.match(report).captured(1).toInt();
    };
    return QPoint(coordinate("X"), coordinate("Y"));
}
