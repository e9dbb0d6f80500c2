#include "app/GraphicalSession.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

QtMessageHandler g_previous = nullptr;
std::vector<std::string>* g_held = nullptr;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", TGraphicalSessionCheck::Explanation().c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (g_held) {
        g_held->push_back(message.toStdString());
        return;
    }
    if (g_previous) g_previous(type, context, message);
}

}  // namespace

TGraphicalSessionCheck::TGraphicalSessionCheck() {
    g_held = new std::vector<std::string>;
    g_previous = qInstallMessageHandler(Handle);
}

TGraphicalSessionCheck::~TGraphicalSessionCheck() {
    qInstallMessageHandler(g_previous);
    // The platform opened: what Qt said meanwhile was no explanation of a failure.
    for (const std::string& line : *g_held) std::fprintf(stderr, "%s\n", line.c_str());
    delete g_held;
    g_held = nullptr;
}

std::string TGraphicalSessionCheck::Explanation() {
    const std::string display = Env("DISPLAY");
    const std::string wayland = Env("WAYLAND_DISPLAY");
    const std::string platform = Env("QT_QPA_PLATFORM");
    std::string why;
    if (!platform.empty())
        why = "the platform \"" + platform + "\" could not be started";
    else if (display.empty() && wayland.empty())
        why = "no display is set (neither DISPLAY nor WAYLAND_DISPLAY)";
    else
        why = "the display " + (wayland.empty() ? display : wayland) + " could not be opened";
    return "Pellmark needs a graphical session: " + why + ".";
}
