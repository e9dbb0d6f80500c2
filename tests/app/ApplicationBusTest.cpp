// The program's name on the session bus, through QtDBus on a bus of the test's own: it is taken by
// the program in the user's data directory only, one program holds it, and what a desktop or a
// script asks over org.freedesktop.Application and org.pellmark.Pellmark1 is done, after the
// answer, or refused with the cause in words.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusVariant>
#include <filesystem>

#include "app/DataDirectory.h"
#include "controller/ApplicationBus.h"
#include "tests/support/QtPrivateBus.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PrivateBus;
using testing_support::RunEventsUntil;

TEST(UserDataDirectory, IsTheFolderTheMenuEntryStartsIn) {
    testing_support::TempDir dir;
    const fs::path data = dir.Path() / "share" / "pellmark";
    fs::create_directories(data);
    fs::create_directories(dir.Path() / "home" / ".local" / "share" / "pellmark");
    fs::create_directory_symlink(data, dir.Path() / "link");
    const std::string share = (dir.Path() / "share").string();
    const std::string home = (dir.Path() / "home").string();
    EXPECT_TRUE(IsUserDataDirectory(data, share.c_str(), home.c_str()));
    // The same folder by another path.
    EXPECT_TRUE(IsUserDataDirectory(dir.Path() / "link", share.c_str(), home.c_str()));
    EXPECT_TRUE(IsUserDataDirectory(data / ".." / "pellmark", share.c_str(), home.c_str()));
    // Without XDG_DATA_HOME (or with a relative one) the user's folder is under HOME.
    EXPECT_FALSE(IsUserDataDirectory(data, nullptr, home.c_str()));
    EXPECT_TRUE(IsUserDataDirectory(dir.Path() / "home" / ".local" / "share" / "pellmark",
                                    "relative", home.c_str()));
    // Another data directory, one not made yet, or no user folder at all.
    EXPECT_FALSE(IsUserDataDirectory(dir.Path() / "share", share.c_str(), home.c_str()));
    EXPECT_FALSE(IsUserDataDirectory(dir.Path() / "missing", share.c_str(), home.c_str()));
    EXPECT_FALSE(IsUserDataDirectory(data, nullptr, nullptr));
}

constexpr char kApplication[] = "org.freedesktop.Application";
constexpr char kOwn[] = "org.pellmark.Pellmark1";

class ApplicationBusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!bus_.Skipped().isEmpty()) GTEST_SKIP() << bus_.Skipped().toStdString();
        application_ = std::make_unique<TApplicationBus>(bus_.Service());
        application_->OnActivate = [this] { shown_ << "activated"; };
        for (const char* name : {"calendar", "alarm"})
            application_->AddWindow(name, [this, name] { shown_ << name; });
        QString error;
        ASSERT_TRUE(application_->Claim(error)) << error.toStdString();
    }

    // A call by the well-known name, as a script makes it.
    QDBusMessage Call(const QString& interface, const QString& method,
                      const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            TApplicationBus::kServiceName, TApplicationBus::kObjectPath, interface, method);
        call.setArguments(arguments);
        return bus_.Call(call);
    }
    QDBusMessage Own(const QString& method, const QVariantList& arguments) {
        return Call(kOwn, method, arguments);
    }

    PrivateBus bus_;
    std::unique_ptr<TApplicationBus> application_;
    QStringList shown_;
};

TEST_F(ApplicationBusTest, DoesWhatIsAskedAfterTheAnswer) {
    struct Request {
        const char* interface;
        const char* method;
        QVariantList arguments;
        const char* shown;
    };
    const QVariantMap platform{{"desktop-startup-id", "x"}};
    const Request requests[] = {
        {kApplication, "Activate", {platform}, "activated"},
        {kApplication, "ActivateAction", {"alarm", QVariantList(), platform}, "alarm"},
        {kOwn, "ShowWindow", {"calendar"}, "calendar"},
    };
    for (const Request& request : requests) {
        shown_.clear();
        const QDBusMessage reply = Call(request.interface, request.method, request.arguments);
        ASSERT_EQ(QDBusMessage::ReplyMessage, reply.type())
            << request.method << ": " << reply.errorMessage().toStdString();
        EXPECT_TRUE(RunEventsUntil([&] { return !shown_.isEmpty(); })) << request.method;
        EXPECT_EQ(QStringList{request.shown}, shown_) << request.method;
    }
}

TEST_F(ApplicationBusTest, RefusesWhatItCannotDoSayingWhy) {
    struct Refusal {
        const char* interface;
        const char* method;
        QVariantList arguments;
        const char* error;
        const char* says;
    };
    const Refusal refusals[] = {
        {kOwn,
         "ShowWindow",
         {"printer"},
         "org.freedesktop.DBus.Error.InvalidArgs",
         "\"printer\"; it has calendar, alarm."},
        {kApplication,
         "ActivateAction",
         {"printer", QVariantList(), QVariantMap()},
         "org.freedesktop.DBus.Error.InvalidArgs",
         "\"printer\"; it has calendar, alarm."},
        {kApplication,
         "ActivateAction",
         {"alarm", QVariantList{QVariant::fromValue(QDBusVariant(1))}, QVariantMap()},
         "org.freedesktop.DBus.Error.InvalidArgs",
         "takes no parameter"},
        {kApplication,
         "Open",
         {QStringList{"file:///tmp/a.ics"}, QVariantMap()},
         "org.freedesktop.DBus.Error.NotSupported",
         "opens no files"},
    };
    for (const Refusal& refusal : refusals) {
        const QDBusMessage reply = Call(refusal.interface, refusal.method, refusal.arguments);
        ASSERT_EQ(QDBusMessage::ErrorMessage, reply.type()) << refusal.method;
        EXPECT_EQ(refusal.error, reply.errorName()) << refusal.method;
        EXPECT_TRUE(reply.errorMessage().contains(refusal.says))
            << reply.errorMessage().toStdString();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringList(), shown_);
}

TEST_F(ApplicationBusTest, ListsItsWindows) {
    QDBusMessage get =
        QDBusMessage::createMethodCall(TApplicationBus::kServiceName, TApplicationBus::kObjectPath,
                                       "org.freedesktop.DBus.Properties", "Get");
    get.setArguments({"org.pellmark.Pellmark1", "Windows"});
    const QDBusMessage reply = bus_.Call(get);
    ASSERT_EQ(QDBusMessage::ReplyMessage, reply.type()) << reply.errorMessage().toStdString();
    EXPECT_EQ((QStringList{"calendar", "alarm"}),
              reply.arguments().at(0).value<QDBusVariant>().variant().toStringList());
}

TEST_F(ApplicationBusTest, OneProgramHoldsTheName) {
    TApplicationBus second(bus_.Connect("second-program"));
    QString error;
    EXPECT_FALSE(second.Claim(error));
    EXPECT_TRUE(error.contains("another program")) << error.toStdString();
    EXPECT_TRUE(error.contains(TApplicationBus::kServiceName)) << error.toStdString();
    // The first one is still the one asked.
    EXPECT_EQ(QDBusMessage::ReplyMessage, Own("ShowWindow", {"alarm"}).type());
    EXPECT_TRUE(RunEventsUntil([&] { return shown_ == QStringList{"alarm"}; }));
    // Once it has gone the name is free again.
    application_.reset();
    EXPECT_TRUE(second.Claim(error)) << error.toStdString();
}

}  // namespace
