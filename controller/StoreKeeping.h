// What the controller offers a window with a record store of its own (the address book): the
// store opened, written back and closed with every failure told to the user, and watched for
// another program's writes, which are merged in.
#pragma once

#include <functional>
#include <string>

namespace store {
class TQDB;
}

class TStoreKeeping {
  public:
    virtual ~TStoreKeeping() = default;
    // Whether the store is open afterwards; a failure was told.
    virtual bool OpenStore(store::TQDB& store, const std::string& path) = 0;
    // Whether the store was written back and closed; a failure was told and it stays open.
    virtual bool CloseStore(store::TQDB& store) = 0;
    // Another program's writes to the store's file are merged in, then merged runs.
    virtual void WatchWrites(store::TQDB& store, std::function<void()> merged) = 0;

  protected:
    TStoreKeeping() = default;
    TStoreKeeping(const TStoreKeeping&) = default;
    TStoreKeeping& operator=(const TStoreKeeping&) = default;
};
