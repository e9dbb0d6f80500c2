// Scaffolding while the record store is being written: an always-empty store with the final
// interface, so that code against store/QDB.h links. Not the finished store.
#include "store/QDB.h"

namespace platform {
class File {
  public:
    virtual ~File() = default;
};
class FileSystem {};
}  // namespace platform

namespace store {
class TIndexList {};
class TCacheList {};
struct TQDB::Stamp {};

std::string QDBMessage(int, const std::string&) {
    return {};
}
void RaiseFileError(int, int, const std::string&) {
    throw EQDBFileError("not built yet");
}
void RaiseIndexError(int, const std::string&) {
    throw EQDBIndexError("not built yet");
}
void RaiseListError(int) {
    throw EQDBListError("not built yet");
}

static platform::FileSystem scaffoldFiles;
TQDB::TQDB(platform::FileSystem* files) : Files_(files ? *files : scaffoldFiles) {}
TQDB::~TQDB() = default;
void TQDB::setFileName(const std::string&) {}
void TQDB::setFilter(const TKey& pattern) {
    Filter_ = pattern;
}
std::int32_t TQDB::CacheSize() const {
    return 16384;
}
void TQDB::setCacheSize(std::int32_t) {}
int TQDB::CacheFrequency() const {
    return 0;
}
void TQDB::setCacheFrequency(int) {}
void TQDB::setItemIndex(std::int32_t) {}
void TQDB::AddItem(const void*, std::int32_t, const TKey&) {
    RaiseFileError(-1, 2, FileName_);
}
void TQDB::GetItem(void*) {}
void TQDB::ChangeItem(const void*, std::int32_t) {}
void TQDB::DeleteItem() {}
bool TQDB::FindKey(const TKey&) {
    return false;
}
void TQDB::ListKeys(std::vector<std::string>& list) {
    list.clear();
}
void TQDB::SaveIndex() {}
void TQDB::Pack() {}
void TQDB::Close() {}
std::int32_t TQDB::CacheUsed() const {
    return 0;
}
std::int32_t TQDB::CacheHits() const {
    return 0;
}
std::int32_t TQDB::CacheReads() const {
    return 0;
}
std::int64_t TQDB::DataBytes() const {
    return 0;
}
std::int64_t TQDB::LiveBytes() const {
    return 0;
}
}  // namespace store
