#include "app/display.hpp"

#include "app/wayland_probe.hpp"
#include "windows/diagnostic.hpp"

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace app {
namespace {

// How long a compositor may take to answer the first round trip; a live one answers at once.
constexpr std::chrono::seconds wayland_deadline{5};

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QtMessageHandler previous_handler = nullptr;
std::vector<HeldMessage>* held_messages = nullptr;

void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt found no usable platform; it would abort() next.
        windows::report(no_display_message);
        std::_Exit(EXIT_FAILURE);
    }
    if (held_messages != nullptr) {
        held_messages->push_back(
            {type, QString::fromUtf8(context.category ? context.category : ""), text});
    }
}

}  // namespace

bool missing_display()
{
    // With no platform named, this Qt starts its X11 platform (or a Wayland one, where the
    // session says so and the plugin exists); both need a display server's address.
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    const bool wayland_named = !environment("WAYLAND_DISPLAY").empty();
    if (platform.empty() && environment("DISPLAY").empty() && !wayland_named) {
        return true;
    }
    // Qt tries Wayland first when the platform says so or, with none named, when the session
    // names a compositor. If nothing listens there it goes on to the next platform or gives
    // up, and the guard below reports that; but something that accepts the connection without
    // answering as a compositor, or a compositor that lacks what a window needs, would make it
    // wait for ever, crash, or end the process without a word.
    const bool wayland_first = platform.empty()
                                   ? wayland_named || environment("XDG_SESSION_TYPE") == "wayland"
                                   : platform.starts_with("wayland");
    if (!wayland_first) {
        return false;
    }
    const WaylandProbe found = probe_wayland(wayland_deadline);
    return found == WaylandProbe::no_answer || found == WaylandProbe::no_window;
}

DisplayGuard::DisplayGuard()
{
    held_messages = new std::vector<HeldMessage>;
    previous_handler = qInstallMessageHandler(hold_message);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previous_handler);
    std::vector<HeldMessage> messages = std::move(*held_messages);
    delete held_messages;
    held_messages = nullptr;
    for (const HeldMessage& message : messages) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

}  // namespace app
