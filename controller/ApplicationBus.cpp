#include "controller/ApplicationBus.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QTimer>

TApplicationBus::TApplicationBus(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {
    new TFreedesktopApplicationAdaptor(this);
    new TPellmarkBusAdaptor(this);
}

TApplicationBus::~TApplicationBus() {
    if (named_) bus_.unregisterService(kServiceName);
    if (exported_) bus_.unregisterObject(kObjectPath);
}

void TApplicationBus::AddWindow(const QString& name, std::function<void()> show) {
    windows_.append({name, std::move(show)});
}

QStringList TApplicationBus::WindowNames() const {
    QStringList names;
    for (const auto& window : windows_) names << window.first;
    return names;
}

bool TApplicationBus::Claim(QString& error) {
    if (!bus_.isConnected()) {
        error = "the session bus cannot be reached: " + bus_.lastError().message();
        return false;
    }
    // The object before the name: a call that comes with the name finds it there.
    exported_ = bus_.registerObject(kObjectPath, this);
    if (!exported_) {
        error = QString("the object %1 is taken on the session bus").arg(kObjectPath);
        return false;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus_.interface()->registerService(kServiceName, QDBusConnectionInterface::DontQueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
    named_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!named_) {
        const QString owner = bus_.interface()->serviceOwner(kServiceName).value();
        const uint pid = bus_.interface()->servicePid(kServiceName).value();
        error = reply.isValid() ? QString("another program (%1, process %2) holds the name %3")
                                      .arg(owner)
                                      .arg(pid)
                                      .arg(kServiceName)
                                : QString("the name %1 could not be taken: %2")
                                      .arg(kServiceName, reply.error().message());
        bus_.unregisterObject(kObjectPath);
        exported_ = false;
        return false;
    }
    return true;
}

void TApplicationBus::Later(std::function<void()> step) {
    QTimer::singleShot(0, this, std::move(step));
}

void TApplicationBus::Activate() {
    Later([this] {
        if (OnActivate) OnActivate();
    });
}

bool TApplicationBus::ShowWindow(const QString& name) {
    for (const auto& window : windows_) {
        if (window.first != name) continue;
        Later(window.second);
        return true;
    }
    return false;
}

QString UnknownWindowText(const QString& name, const QStringList& known) {
    return QString("Pellmark has no window named \"%1\"; it has %2.").arg(name, known.join(", "));
}

TFreedesktopApplicationAdaptor::TFreedesktopApplicationAdaptor(TApplicationBus* application)
    : QDBusAbstractAdaptor(application), application_(application) {}

void TFreedesktopApplicationAdaptor::Activate(const QVariantMap&) {
    application_->Activate();
}

void TFreedesktopApplicationAdaptor::ActivateAction(const QString& actionName,
                                                    const QVariantList& parameter,
                                                    const QVariantMap&) {
    // The program's actions are its windows; none takes a parameter.
    if (!parameter.isEmpty()) {
        application_->sendErrorReply(
            QDBusError::InvalidArgs,
            QString("The action \"%1\" takes no parameter.").arg(actionName));
        return;
    }
    if (!application_->ShowWindow(actionName))
        application_->sendErrorReply(QDBusError::InvalidArgs,
                                     UnknownWindowText(actionName, application_->WindowNames()));
}

void TFreedesktopApplicationAdaptor::Open(const QStringList&, const QVariantMap&) {
    application_->sendErrorReply(
        QDBusError::NotSupported,
        "Pellmark opens no files: its reminders, event types and addresses are kept "
        "in its data directory.");
}

TPellmarkBusAdaptor::TPellmarkBusAdaptor(TApplicationBus* application)
    : QDBusAbstractAdaptor(application), application_(application) {}

void TPellmarkBusAdaptor::ShowWindow(const QString& name) {
    if (!application_->ShowWindow(name))
        application_->sendErrorReply(QDBusError::InvalidArgs,
                                     UnknownWindowText(name, application_->WindowNames()));
}
