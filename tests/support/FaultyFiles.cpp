#include "tests/support/FaultyFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace testing_support {

class FaultyFileSystem::FaultyFile final : public platform::File {
  public:
    FaultyFile(FaultyFileSystem& owner, std::unique_ptr<platform::File> real, std::string path)
        : owner_(owner), real_(std::move(real)), path_(std::move(path)) {}

    const std::string& Path() const override { return path_; }
    std::size_t Read(void* buffer, std::size_t n) override { return real_->Read(buffer, n); }
    std::size_t Write(const void* buffer, std::size_t n) override {
        bool fail = false;
        std::size_t allowed = owner_.Allow(path_, n, fail);
        std::size_t done = allowed ? real_->Write(buffer, allowed) : 0;
        owner_.written_ += static_cast<std::int64_t>(done);
        error_ = fail ? platform::kDiskFull : real_->WriteError();
        errno_ = fail ? ENOSPC : real_->WriteErrno();
        return done;
    }
    int WriteError() const override { return error_; }
    int WriteErrno() const override { return errno_; }
    void Seek(std::int64_t position) override { real_->Seek(position); }
    std::int64_t Position() override { return real_->Position(); }
    std::int64_t Size() override { return real_->Size(); }
    void Sync() override {
        owner_.Count(Op::Sync);
        real_->Sync();
        owner_.durable_[path_] = real_->Size();
    }

  private:
    FaultyFileSystem& owner_;
    std::unique_ptr<platform::File> real_;
    std::string path_;
    int error_ = 0;
    int errno_ = 0;
};

void FaultyFileSystem::Heal() {
    failures_.clear();
    fullFolders_.clear();
    spaceLeft_ = -1;
    halfWayAt_ = -1;
}

void FaultyFileSystem::Crash() {
    for (const auto& [path, length] : durable_) {
        if (real_.Exists(path) && real_.Stamp(path).size > length) {
            if (::truncate(path.c_str(), length) != 0) throw std::runtime_error("truncate " + path);
        }
    }
}

void FaultyFileSystem::Count(Op op, const std::string& path) {
    int n = ++counts_[op];
    auto f = failures_.find(op);
    if (f != failures_.end() && f->second.at == n) {
        const Failure failure = f->second;
        failures_.erase(f);
        // With an errno the failure reads as a real one would, naming the file.
        if (failure.err != 0)
            throw platform::FileError(failure.code, path + ": " + std::strerror(failure.err), path,
                                      failure.err);
        throw platform::FileError(failure.code, "injected failure");
    }
}

std::size_t FaultyFileSystem::Allow(const std::string& path, std::size_t n, bool& fail) {
    ++writes_;
    std::size_t allowed = n;
    if (fullFolders_.count(std::filesystem::path(path).parent_path().string())) {
        fail = true;
        return 0;
    }
    if (writes_ == halfWayAt_) {
        allowed = n / 2;
        fail = true;
    }
    if (spaceLeft_ >= 0 && static_cast<std::int64_t>(allowed) > spaceLeft_) {
        allowed = static_cast<std::size_t>(spaceLeft_);
        fail = true;
    }
    if (spaceLeft_ >= 0) spaceLeft_ -= static_cast<std::int64_t>(allowed);
    return allowed;
}

std::unique_ptr<platform::File> FaultyFileSystem::OpenExclusive(const std::string& path,
                                                                platform::OpenMode mode) {
    Count(Op::OpenExclusive, path);
    bool existed = real_.Exists(path);
    auto file = real_.OpenExclusive(path, mode);
    if (mode == platform::OpenMode::Create || !existed) {
        durable_[path] = 0;
    } else if (!durable_.count(path)) {
        durable_[path] = file->Size();
    }
    return std::make_unique<FaultyFile>(*this, std::move(file), path);
}

std::unique_ptr<platform::File> FaultyFileSystem::CreateUnique(const std::string& dir,
                                                               const std::string& prefix,
                                                               std::string& path) {
    Count(Op::CreateUnique, dir);
    auto file = real_.CreateUnique(dir, prefix, path);
    durable_[path] = 0;
    return std::make_unique<FaultyFile>(*this, std::move(file), path);
}

std::unique_ptr<platform::File> FaultyFileSystem::CreateNew(const std::string& path) {
    Count(Op::CreateNew, path);
    auto file = real_.CreateNew(path);
    durable_[path] = 0;
    return std::make_unique<FaultyFile>(*this, std::move(file), path);
}

void FaultyFileSystem::Remove(const std::string& path) {
    Count(Op::Remove, path);
    real_.Remove(path);
    durable_.erase(path);
}

void FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
    Count(Op::Rename, from);
    real_.Rename(from, to);
    auto d = durable_.find(from);
    if (d != durable_.end()) {
        durable_[to] = d->second;
        durable_.erase(from);
    } else {
        durable_.erase(to);
    }
}

}  // namespace testing_support
