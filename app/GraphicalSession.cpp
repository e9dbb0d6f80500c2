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
        const std::vector<std::string> none;
        std::fprintf(stderr, "%s\n",
                     TGraphicalSessionCheck::Explanation(g_held ? *g_held : none).c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (g_held) {
        g_held->push_back(message.toStdString());
        return;
    }
    if (g_previous) g_previous(type, context, message);
}

// The platform plugin Qt said it could not find, or "".
std::string MissingPlugin(const std::vector<std::string>& qtSaid) {
    static const std::string kNotFound = "Could not find the Qt platform plugin \"";
    for (const std::string& line : qtSaid) {
        const std::size_t at = line.find(kNotFound);
        if (at == std::string::npos) continue;
        const std::size_t start = at + kNotFound.size();
        const std::size_t end = line.find('"', start);
        if (end != std::string::npos) return line.substr(start, end - start);
    }
    return "";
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

std::string TGraphicalSessionCheck::Explanation(const std::vector<std::string>& qtSaid) {
    const std::string plugin = MissingPlugin(qtSaid);
    if (plugin == "wayland")
        return "Pellmark needs Qt's Wayland platform plugin, which is not installed (Debian "
               "package qt6-wayland).";
    if (plugin == "xcb")
        return "Pellmark needs Qt's X11 platform plugin, which is not installed (Debian package "
               "qt6-qpa-plugins).";
    if (!plugin.empty())
        return "Pellmark needs a graphical session: Qt has no platform \"" + plugin + "\".";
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
