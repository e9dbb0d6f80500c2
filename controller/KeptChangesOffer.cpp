#include "controller/KeptChangesOffer.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <set>

#include "model/BlockTexts.h"
#include "model/NameMerge.h"
#include "model/ReminderBlock.h"
#include "model/ReminderMerge.h"
#include "platform/Files.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/StoredText.h"
#include "store/KeptChanges.h"
#include "store/QDB.h"

namespace controller {

namespace {

namespace fs = std::filesystem;

constexpr int kNamesShown = 10;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A key or text as the store holds it.
QString Stored(const std::string& bytes) {
    return platform::TextOfStored(bytes);
}

bool NamedLike(const std::string& storePath, const char* name) {
    return QString::fromStdString(fs::path(storePath).filename().string())
               .compare(name, Qt::CaseInsensitive) == 0;
}

// What the kept version adds, changes or deletes against what it was made from (the base, or
// without one the file as it is now), each by its key (a reminder's holds its date, so that a
// move on reads as the old date deleted and the new one added).
QStringList ChangedNames(const store::TStoreItems& from, const store::TStoreItems& ours) {
    std::map<std::string, const std::string*> before;
    for (const store::TStoreItem& item : from) before[item.Key] = &item.Bytes;
    QStringList names;
    std::set<std::string> seen;
    for (const store::TStoreItem& item : ours) {
        seen.insert(item.Key);
        const auto was = before.find(item.Key);
        if (was == before.end() || *was->second != item.Bytes) names << Stored(item.Key);
    }
    for (const store::TStoreItem& item : from)
        if (!seen.count(item.Key)) names << Stored(item.Key) + " (deleted)";
    return names;
}

// Every program to run that the kept reminders hold, each once.
QStringList ProgramsOf(const store::TStoreItems& reminders) {
    QStringList programs;
    for (const store::TStoreItem& item : reminders) {
        const auto texts = model::SplitBlockTexts(item.Bytes, model::kReminderTextCount);
        if (!texts) continue;
        const QString program = Stored(texts->Texts[1]).trimmed();
        if (!program.isEmpty() && !programs.contains(program)) programs << program;
    }
    return programs;
}

QString OfferText(const store::TKeptChanges& kept, const store::TStoreItems& theirs) {
    QString text = QString(
                       "When Pellmark last ran, it could not write some changes to the file "
                       "%1, and kept them in %2.")
                       .arg(Q(kept.StorePath), Q(kept.Folder));
    QStringList names = ChangedNames(kept.Base ? *kept.Base : theirs, kept.Ours);
    if (!names.isEmpty()) {
        const qsizetype more = names.size() - kNamesShown;
        if (more > 0) names = names.mid(0, kNamesShown) << QString("and %1 more").arg(more);
        text += "\n\nThey add, change or delete:\n    " + names.join("\n    ");
    }
    if (NamedLike(kept.StorePath, "reminder.qdb")) {
        const QStringList programs = ProgramsOf(kept.Ours);
        if (!programs.isEmpty())
            text += "\n\nTheir reminders run these programs:\n    " + programs.join("\n    ");
    }
    text += QString(
                "\n\nMerge them into %1 now? No keeps them aside in %2, to be offered again "
                "at the next start.")
                .arg(Q(kept.StorePath), Q(kept.Folder));
    return text;
}

// Merges the keep into store and writes it back; the keep is removed once that is done.
void Merge(store::TQDB& store, const store::TKeptChanges& kept, const store::TStoreItems& theirs,
           const store::TMergeRules& rules) {
    const store::TMergeResult result = store::MergeStoreItems(
        kept.Base ? *kept.Base : store::TStoreItems{}, theirs, kept.Ours, rules);
    store::HoldItems(store, result.Items);
    store.SaveIndex();
    store.Pack();
    platform::RemoveKept(kept.Folder);
    const std::string told = store::DescribeMerge(kept.StorePath, result.Notices);
    if (!told.empty()) platform::dialogs().Message(Q(told));
}

void Offer(const fs::path& dataFolder, const store::TKeptChanges& kept,
           const std::function<store::TQDB*(const std::string& path)>& openStore,
           const std::function<void(store::TQDB& store)>& merged) {
    const store::TMergeRules& rules = MergeRulesFor(kept.StorePath);
    store::TQDB* store = openStore(kept.StorePath);
    std::unique_ptr<store::TQDB> closed;
    try {
        if (!store) {
            closed = std::make_unique<store::TQDB>();
            closed->setKeepFolder(dataFolder.string());
            closed->OpenFile(kept.StorePath);
            store = closed.get();
        }
        const store::TStoreItems theirs = store::ItemsOf(*store);
        if (platform::dialogs().Confirm(OfferText(kept, theirs)) != platform::DialogAnswer::Yes) {
            if (closed) closed->Discard();
            return;
        }
        Merge(*store, kept, theirs, rules);
        if (closed)
            closed->Close();
        else
            merged(*store);
    } catch (const std::exception& error) {
        if (closed) closed->Discard();
        platform::dialogs().Error(
            QApplication::applicationDisplayName(),
            QString("Pellmark could not merge the changes kept in %1 into the file %2:\n%3.\n\n"
                    "They stay where they are, and are offered again at the next start.")
                .arg(Q(kept.Folder), Q(kept.StorePath), Q(error.what())));
    }
}

}  // namespace

const store::TMergeRules& MergeRulesFor(const std::string& storePath) {
    static const store::TMergeRules byKeys;
    if (NamedLike(storePath, "reminder.qdb")) return model::ReminderMergeRules();
    if (NamedLike(storePath, "Events.qdb")) return model::EventTypeMergeRules();
    if (NamedLike(storePath, "address.qdb")) return model::AddressMergeRules();
    return byKeys;
}

void OfferKeptChanges(const fs::path& dataFolder,
                      const std::function<store::TQDB*(const std::string& path)>& openStore,
                      const std::function<void(store::TQDB& store)>& merged) {
    const std::string folder = platform::FullPath(dataFolder.string());
    for (const std::string& keep : store::KeptChangeFolders(folder)) {
        store::TKeptChanges kept;
        try {
            kept = store::ReadKeptChanges(keep);
        } catch (const std::exception& error) {
            platform::dialogs().Message(
                QString("Pellmark found changes kept in %1 by an earlier run but does not "
                        "read them: %2.")
                    .arg(Q(keep), Q(error.what())));
            continue;
        }
        // Another data folder's keep waits for a start there.
        if (fs::path(kept.StorePath).parent_path() != fs::path(folder)) continue;
        Offer(dataFolder, kept, openStore, merged);
    }
}

}  // namespace controller
