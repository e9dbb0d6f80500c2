// TApplicationBus: the program on the session bus under its well-known name, org.pellmark.Pellmark
// (the name of its desktop entry), for the desktop and for scripts. At /org/pellmark/Pellmark it
// offers org.freedesktop.Application (Activate brings the program up as a second start does;
// ActivateAction shows the window of that name; Open is refused, as the program opens no files)
// and org.pellmark.Pellmark1 (ShowWindow by name, the names in the Windows property). What a name
// shows is given by whoever makes the object (app/), so that this knows no window. Each request
// runs after its call has been answered, since a window may bring a loop of its own.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <utility>

// The calls it answers carry their context (QDBusContext) here, where the adaptors' errors go.
class TApplicationBus : public QObject, public QDBusContext {
    Q_OBJECT
  public:
    static constexpr const char* kServiceName = "org.pellmark.Pellmark";
    static constexpr const char* kObjectPath = "/org/pellmark/Pellmark";

    explicit TApplicationBus(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                             QObject* parent = nullptr);
    ~TApplicationBus() override;

    // What Activate does.
    std::function<void()> OnActivate;
    // A window shown by name (ShowWindow, ActivateAction), in the order the names are listed.
    void AddWindow(const QString& name, std::function<void()> show);
    QStringList WindowNames() const;

    // Exports the interfaces and takes the name. False, with the cause in error, when the bus
    // cannot be reached or another program holds the name; nothing is left on the bus then.
    bool Claim(QString& error);

    // The requests, as the adaptors pass them on. False for a name that is no window's.
    void Activate();
    bool ShowWindow(const QString& name);

  private:
    void Later(std::function<void()> step);

    QDBusConnection bus_;
    QList<std::pair<QString, std::function<void()>>> windows_;
    bool exported_ = false;
    bool named_ = false;
};

// org.freedesktop.Application.
class TFreedesktopApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
  public:
    explicit TFreedesktopApplicationAdaptor(TApplicationBus* application);

  public slots:
    void Activate(const QVariantMap& platformData);
    void ActivateAction(const QString& actionName, const QVariantList& parameter,
                        const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);

  private:
    TApplicationBus* application_;
};

// org.pellmark.Pellmark1: the program's own requests.
class TPellmarkBusAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.pellmark.Pellmark1")
    Q_PROPERTY(QStringList Windows READ Windows)
  public:
    explicit TPellmarkBusAdaptor(TApplicationBus* application);

    QStringList Windows() const { return application_->WindowNames(); }

  public slots:
    void ShowWindow(const QString& name);

  private:
    TApplicationBus* application_;
};

// The error a name of no window gets, naming those there are.
QString UnknownWindowText(const QString& name, const QStringList& known);
