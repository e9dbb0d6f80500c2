// Where the tool's commands write their text: standard output or error as a file descriptor
// (FdSink), or a string (StringSink, for the tests and the benchmarks). Neither is a C++ stream:
// a stream's first construction sets up the C++ locales, which costs the reading program more
// than a small report. Owned by the tool.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace tools {

class TextSink {
  public:
    virtual ~TextSink() = default;

    // Whether anything was written through this sink.
    bool AnyWritten() const { return written_; }
    // Hands on what is held back (FdSink buffers; the others write at once).
    virtual void Flush() {}
    // Flush, then whether everything written so far reached its place.
    virtual bool Good() { return true; }

    TextSink& operator<<(std::string_view text) {
        if (!text.empty()) {
            written_ = true;
            Put(text);
        }
        return *this;
    }
    TextSink& operator<<(const char* text) { return *this << std::string_view(text); }
    TextSink& operator<<(const std::string& text) { return *this << std::string_view(text); }
    TextSink& operator<<(char c) { return *this << std::string_view(&c, 1); }
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) TextSink& operator<<(
        Number number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }

  protected:
    virtual void Put(std::string_view text) = 0;

  private:
    bool written_ = false;
};

// Writes to a file descriptor: held in a buffer of 64 KiB and written when it fills, on Flush
// and at destruction, or unbuffered (every piece written at once, as standard error wants it).
// A failed write (a closed pipe, a full disk) drops the text, as the C++ streams do, and Good()
// tells of it.
class FdSink final : public TextSink {
  public:
    enum class Buffering { Buffered, Unbuffered };
    FdSink(int fd, Buffering buffering) : fd_(fd), buffered_(buffering == Buffering::Buffered) {}
    ~FdSink() override { Flush(); }
    FdSink(const FdSink&) = delete;
    FdSink& operator=(const FdSink&) = delete;

    void Flush() override;
    bool Good() override;

  protected:
    void Put(std::string_view text) override;

  private:
    void WriteOut(std::string_view text);

    int fd_;
    bool buffered_;
    bool failed_ = false;
    std::string held_;
};

// Appends to a string.
class StringSink final : public TextSink {
  public:
    explicit StringSink(std::string& to) : to_(to) {}

  protected:
    void Put(std::string_view text) override { to_ += text; }

  private:
    std::string& to_;
};

}  // namespace tools
